#pragma once
// Figures that tell whether a library reads like one: how many of its
// sentences and footnote lines are its own and which sentence recurs most,
// whether its titles and briefs differ, and whether each commentary passage
// quotes the base paragraph it is tied to.
#include <set>
#include <string>
#include <vector>

#include "librarymodel.h"

namespace builder {

struct LibraryStatistic {
  int sentences = 0, distinct_sentences = 0;
  std::string most_repeated;  // UTF-8 without markup
  int most_repeated_count = 0;
  int footnote_lines = 0, distinct_footnote_lines = 0;
  int books = 0, distinct_titles = 0, distinct_short_titles = 0;
  int distinct_briefs = 0, distinct_briefs_ar = 0;  // of the two brief sets
  int passages = 0;                                 // commentary passages tied to a base paragraph
  std::vector<SourcePos> unquoting;                 // those that quote no words of it
};

// The text of a paragraph without its markup; its footnote lines go to `notes`.
std::string PlainText(const std::string& markup, std::vector<std::string>* notes);

// A paragraph's sentences: its plain text cut after . ? ! ؟ (not after an
// ellipsis) and at line ends.
std::vector<std::string> Sentences(const std::string& plain);

// Measures the books of `only` (every book when it is empty). A passage
// counts as quoting when one of its «...» quotations (pieces around "..."
// each) stands in the plain text of its base paragraph.
LibraryStatistic MeasureLibrary(const Library& library, const std::set<int>& only = {});

std::string DescribeStatistic(const LibraryStatistic& s);

}  // namespace builder
