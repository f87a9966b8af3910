#pragma once
// A synthetic library for the search benchmark: 75 books of paragraphs whose
// words are drawn with a Zipf distribution from a Persian word list, folded
// once so that every engine indexes the same tokens. Our engine gets them in
// the glyph encoding; words that its fold-matching would merge are left out
// so that every engine counts the same hits.

#include <cstdint>
#include <string>
#include <vector>

struct BenchLibrary {
  std::vector<std::string> utf8;    // vocabulary, folded, as UTF-8 (FTS5, Xapian)
  std::vector<std::string> bytes;   // the same words in the glyph encoding (ours)
  std::vector<uint32_t> byRank;     // word id of each frequency rank, most frequent first
  std::vector<uint32_t> tokens;     // word ids of the whole library in reading order
  std::vector<uint32_t> unitStart;  // first token of each unit, plus the end
  std::vector<int32_t> bookStarts;  // first unit of each of the 75 books

  int32_t UnitCount() const { return int32_t(unitStart.size()) - 1; }
  int BookOf(int32_t unit) const;
  std::string UnitText(int32_t unit) const;  // UTF-8, words separated by blanks
};

// Reads the word list (hunspell .dic, UTF-8) and generates about totalWords
// words; false with a reason when the word list is missing or too small.
bool MakeBenchLibrary(const std::string& wordList, uint64_t totalWords, uint32_t seed, BenchLibrary& out,
                      std::string& error);

// Writes a complete library of about totalWords words into outFolder: the
// sample library's sources (builderSources: books, writers, help) with every
// book's text replaced by the synthetic paragraphs, built by the library
// builder, beside the fonts and skins of the built sample library
// (sampleLibrary). False with a reason.
//
// The times of its stages in seconds: the synthetic text made, the whole
// library builder run, and the word index writer alone fed the same words
// (the index part of the builder's work, timed in the same run so the two
// compare under the same load).
struct BenchLibraryTimes {
  double generate = 0, builder = 0, indexWriter = 0;
};
bool WriteBenchLibrary(const std::string& builderSources, const std::string& sampleLibrary,
                       const std::string& outFolder, uint64_t totalWords, std::string& error,
                       BenchLibraryTimes* times = nullptr);
