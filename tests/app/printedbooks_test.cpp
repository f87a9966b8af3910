// Every volume of every book printed as the print dialog prints it by
// default, and the PDF's text read back by poppler's pdftotext, a reader the
// project did not write, word by word against the book's sources: each
// mark after its own letter, each word in its book's letters (and a
// quotation in the other language's), whole and in the book's order. And
// every poem's page read back by `pdftotext -layout`, which keeps the
// columns of a line where they stand: each verse in its two columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/kxtavlinfo.h"
#include "librarymodel.h"
#include "platform/profile.h"
#include "printpdf.h"
#include "shell/kxtvllang.h"
#include "sourcereader.h"
#include "support/commandoutput.h"
#include "support/ground/servicesground.h"
#include "support/pdfwords.h"

namespace {

using testing_support::DecodeUtf8;
using testing_support::EncodeUtf8;
using testing_support::PrintedWords;

// The words of a volume's sources, without their markup: the paragraphs'
// own in `text`, in their order; and apart what a reader may take out of
// the order of the page: each hemistich of a poem in `verse` (two stand on
// a line, which a reader takes for columns) and the footnotes' in `notes`
// (set in the text, smaller, which a reader takes out of the line).
void SourceWords(const builder::Volume& volume, std::vector<std::string>* text,
                 std::vector<std::vector<std::string>>* verse, std::vector<std::string>* notes) {
  for (const builder::Paragraph& p : volume.paragraphs) {
    std::string body = p.text;
    for (std::size_t at = body.find("[^"); at != std::string::npos; at = body.find("[^", at)) {
      const std::size_t end = body.find(']', at);
      if (end == std::string::npos) break;
      for (const std::string& w : PrintedWords(body.substr(at + 2, end - at - 2))) notes->push_back(w);
      body.replace(at, end - at + 1, " ");
    }
    for (std::size_t at = body.find("[#"); at != std::string::npos; at = body.find("[#", at)) {
      const std::size_t end = body.find(']', at);
      if (end == std::string::npos) break;
      body.replace(at, end - at + 1, " ");
    }
    for (const char* group : {"{h ", "{q "})
      for (std::size_t at = body.find(group); at != std::string::npos; at = body.find(group, at))
        body.replace(at, 3, " ");
    if (p.kind != builder::ParagKind::kPoem) {
      for (const std::string& w : PrintedWords(body)) text->push_back(w);
      continue;
    }
    for (std::size_t at = 0; at <= body.size();) {
      const std::size_t end = std::min(body.find_first_of("/\n", at), body.size());
      verse->push_back(PrintedWords(body.substr(at, end - at)));
      at = end + 1;
    }
  }
}

// A word of a `pdftotext -layout` line and the columns it spans.
struct Placed {
  std::string word;
  int from = 0, to = 0;
};

// The words of a line, each where it stands: the direction marks and
// embeddings pdftotext writes take no column.
std::vector<Placed> LineWords(std::string_view line) {
  std::vector<Placed> words;
  std::u32string word;
  int column = 0, start = 0;
  const auto end = [&] {
    for (const std::string& w : PrintedWords(EncodeUtf8(word))) words.push_back({w, start, column - 1});
    word.clear();
  };
  for (const char32_t c : DecodeUtf8(line)) {
    if (c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)) continue;
    if (testing_support::InPrintedWord(c) || c == 0x200D || c == 0x066C) {
      if (word.empty()) start = column;
      word += c;
    } else {
      end();
    }
    ++column;
  }
  end();
  return words;
}

// A line of `pdftotext -layout` and the page it is on: each page lays its
// text out on a grid of its own.
struct Line {
  int page = 0;
  std::vector<Placed> words;
};

struct Printout {
  std::vector<Line> whole, left, right;
};

// The poems of a volume's sources, each verse its hemistichs' words (a
// note's left out).
struct Verse {
  std::vector<std::string> first, second;
  std::string text;
};
std::vector<std::vector<Verse>> Poems(const builder::Volume& volume) {
  std::vector<std::vector<Verse>> poems;
  for (const builder::Paragraph& p : volume.paragraphs) {
    if (p.kind != builder::ParagKind::kPoem) continue;
    std::string body = p.text;
    for (std::size_t at = body.find("[^"); at != std::string::npos; at = body.find("[^", at))
      body.erase(at, body.find(']', at) - at + 1);
    std::vector<Verse>& poem = poems.emplace_back();
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = std::min(body.find('\n', at), body.size());
      const std::string line = body.substr(at, end - at);
      const std::size_t slash = line.find('/');
      EXPECT_NE(slash, std::string::npos) << "a verse of two hemistichs: " << line;
      if (slash != std::string::npos)
        poem.push_back({PrintedWords(line.substr(0, slash)), PrintedWords(line.substr(slash + 1)), line});
      at = end + 1;
    }
  }
  return poems;
}

const builder::Library& Sources() {
  static const builder::Library library = [] {
    builder::Library l;
    builder::SourceReader reader;
    EXPECT_TRUE(reader.ReadFolder(TAVELON_LIBRARY_SOURCES, &l) && reader.Finish(&l)) << reader.Error();
    return l;
  }();
  return library;
}

class PrintedBooks : public ground::ServicesGround {
 protected:
  void SetUp() override {
    ServicesGround::SetUp();
    KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  }

  // The words of a printed volume, as pdftotext reads them.
  std::vector<std::string> VolumeWords(int book, int section) {
    const std::string pdf = folder / ("book" + std::to_string(book) + "-" + std::to_string(section) + ".pdf");
    std::string error;
    EXPECT_GT(app::PrintVolumeToPdf(provider, book, section, pdf, &error), 0) << error;
    return PrintedWords(testing_support::PdfText(pdf));
  }

  // A volume printed at `zoom` percent, as `pdftotext -layout` places its
  // words: its whole pages, and the halves left and right of their middle.
  Printout Print(int book, int section, int zoom) {
    platform::AppProfile().WriteInt("Print", "Size", zoom);
    const std::string pdf = folder / ("book" + std::to_string(book) + "-" + std::to_string(section) + ".pdf");
    std::string error;
    EXPECT_GT(app::PrintVolumeToPdf(provider, book, section, pdf, &error), 0) << error;
    // pdftotext crops in points; the page is A4 and its margins even.
    const auto lines = [&](const std::string& crop) {
      const std::string text =
          testing_support::CommandOutput("pdftotext -layout -enc UTF-8 " + crop + " " + pdf + " -");
      std::vector<Line> out;
      int page = 1;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (text[at] == '\f') ++page;
        out.push_back({page, LineWords(std::string_view(text).substr(at, end - at))});
        at = end + 1;
      }
      return out;
    };
    return {lines(""), lines("-x 0 -y 0 -W 297 -H 842"), lines("-x 298 -y 0 -W 298 -H 842")};
  }

  KxTavlInfo provider{std::string(TAVELON_LIBRARY_DIR) + "/"};
};

// The words of `words` read in their order in `printed` from `at` on: where
// the last one stands, or printed.size() with the first word missing in
// `missing`.
std::size_t ReadInOrder(const std::vector<std::string>& words, const std::vector<std::string>& printed, std::size_t at,
                        std::string* missing) {
  std::size_t last = at;
  for (const std::string& w : words) {
    while (at < printed.size() && printed[at] != w) ++at;
    if (at == printed.size()) {
      *missing = w;
      return at;
    }
    last = at++;
  }
  return last;
}

std::string Around(const std::vector<std::string>& printed, std::size_t at) {
  std::string around;
  for (std::size_t i = at > 4 ? at - 4 : 0; i < at + 5 && i < printed.size(); ++i) around += printed[i] + " ";
  return around;
}

TEST_F(PrintedBooks, EveryVolumeReadsBackWordByWordAsItsSourcesWriteIt) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const builder::Library& library = Sources();
  ASSERT_EQ(library.books.size(), 75u);
  int failures = 0;
  const auto fail = [&](const std::string& message) {
    ADD_FAILURE() << message;
    ++failures;
  };
  for (const auto& [number, book] : library.books) {
    for (std::size_t v = 0; v < book.volumes.size() && failures < 20; ++v) {
      const std::string where = "book " + std::to_string(number) + ", volume " + std::to_string(v + 1) + ": ";
      std::vector<std::string> text;
      std::vector<std::vector<std::string>> verse;
      std::vector<std::string> notes;
      SourceWords(book.volumes[v], &text, &verse, &notes);
      const std::vector<std::string> printed = VolumeWords(number, static_cast<int>(v));
      // The paragraphs' words, whole and in their order, and each
      // hemistich's in its order.
      std::string missing;
      std::size_t at = 0;
      for (const std::string& w : text) {
        const std::size_t found = ReadInOrder({w}, printed, at, &missing);
        if (found == printed.size()) break;
        at = found + 1;
      }
      if (!missing.empty()) {
        fail(where + "\"" + missing + "\" is not read back where the text reads \"" + Around(printed, at) + "\"");
        continue;
      }
      for (const std::vector<std::string>& words : verse)
        if (ReadInOrder(words, printed, 0, &missing) == printed.size())
          fail(where + "\"" + missing + "\" of a hemistich is not read back in its order");
      // Every word as often as the sources write it. Beside them a printout
      // holds the report header (before the text on the first page), the
      // page captions (the book's titles, the volume's name, the page
      // word) and page numbers.
      const std::size_t first = ReadInOrder({text.front()}, printed, 0, &missing);
      std::set<std::string> captions(printed.begin(), printed.begin() + static_cast<long>(first));
      for (const std::string* caption : {&book.title, &book.shortTitle, &book.volumes[v].name})
        for (const std::string& w : PrintedWords(*caption)) captions.insert(w);
      for (const std::string& w : PrintedWords("\u0635\u0641\u062D\u0647 \u0635\u0641\u062D\u0629")) captions.insert(w);
      std::map<std::string, int> left;
      for (const std::string& w : printed) ++left[w];
      for (const std::string& w : text) --left[w];
      for (const std::vector<std::string>& words : verse)
        for (const std::string& w : words) --left[w];
      for (const std::string& w : notes) --left[w];
      for (const auto& [w, n] : left) {
        if (n < 0)
          fail(where + "\"" + w + "\" is read back " + std::to_string(-n) + " times less than the sources write it");
        if (n > 0 && !captions.count(w) && w.find_first_not_of("0123456789") != std::string::npos)
          fail(where + "\"" + w + "\" is read back " + std::to_string(n) + " times more than the sources write it");
      }
    }
  }
}

// How a poem's verses stand, as the page layout chose for the poem. Side
// by side: each verse on a line of its own, its second hemistich left of
// its first with room between them, each wholly in its half of the page
// (read from the half alone). One a line, where two of the poem's widest
// hemistichs do not fit beside each other: the first, then the second
// from the page's left edge, each on lines of its own (several when it is
// wider than the page).
enum class Layout { SideBySide, OneALine };

// A line between a poem's lines: an empty one, or a page's header.
bool Between(const Line& line) {
  return std::all_of(line.words.begin(), line.words.end(),
                     [](const Placed& w) { return w.word.find_first_not_of("0123456789") == std::string::npos; });
}

// The lines from `at` on that hold `words` and nothing else, in their
// order, the lines between a poem's lines passed over: the first and the
// last, or none.
std::optional<std::pair<std::size_t, std::size_t>> Span(const std::vector<Line>& lines, std::size_t at,
                                                        const std::vector<std::string>& words) {
  while (at < lines.size() && Between(lines[at])) ++at;
  const std::size_t first = at;
  std::size_t done = 0;
  for (; at < lines.size() && done < words.size(); ++at) {
    if (Between(lines[at]) && at > first) continue;
    const std::vector<Placed>& line = lines[at].words;
    if (line.size() > words.size() - done) return std::nullopt;
    for (const Placed& w : line)
      if (w.word != words[done++]) return std::nullopt;
  }
  if (done < words.size()) return std::nullopt;
  return std::pair{first, at - 1};
}

// The words of a line in its order: the second hemistich's, then the
// first's.
std::vector<std::string> SideBySideWords(const Verse& v) {
  std::vector<std::string> words = v.second;
  words.insert(words.end(), v.first.begin(), v.first.end());
  return words;
}

// The first lines from `at` on, within `within` lines, that hold `words`
// and nothing else; none when no lines do.
std::optional<std::pair<std::size_t, std::size_t>> Seek(const std::vector<Line>& lines, std::size_t at,
                                                        const std::vector<std::string>& words,
                                                        std::size_t within = SIZE_MAX) {
  for (std::size_t end = within == SIZE_MAX ? lines.size() : std::min(lines.size(), at + within); at < end; ++at)
    if (!Between(lines[at]))
      if (const auto span = Span(lines, at, words)) return span;
  return std::nullopt;
}

// Where the reading of a printout has got to, in its whole pages and in
// their halves.
struct Reading {
  std::size_t whole = 0, left = 0, right = 0;
};

// The failures of a poem's verses as the printout holds them, read from
// `cursor` on, which is left after the poem; `layout` the one the poem
// took, as its first verse shows.
std::vector<std::string> Misplaced(const std::vector<Verse>& poem, const Printout& printout, Reading& cursor,
                                   Layout* layout) {
  // Columns an edge may be off by: pdftotext rounds places to its grid.
  constexpr int kSlack = 2;
  std::vector<std::string> failures;
  const std::vector<Line>& lines = printout.whole;
  const auto together = Seek(lines, cursor.whole, SideBySideWords(poem[0]));
  const auto apart = Seek(lines, cursor.whole, poem[0].first);
  *layout = together && together->first == together->second && (!apart || together->first <= apart->first)
                ? Layout::SideBySide
                : Layout::OneALine;
  if (!together && !apart) return {poem[0].text + ": its first hemistich stands on no lines of its own"};
  cursor.whole = *layout == Layout::SideBySide ? together->first : apart->first;
  for (const Verse& v : poem) {
    if (*layout == Layout::SideBySide) {
      // On one line, the first hemistich in the half right of the page's
      // middle, the second in the half left of it.
      const auto line = Span(lines, cursor.whole, SideBySideWords(v));
      const auto right = Seek(printout.right, cursor.right, v.first);
      const auto left = Seek(printout.left, cursor.left, v.second);
      if (!line || line->first != line->second) {
        failures.push_back(v.text + ": its hemistichs do not stand on a line of their own, the first right");
        break;
      }
      if (!right || right->first != right->second || !left || left->first != left->second) {
        failures.push_back(v.text + ": its hemistichs do not stand each in its half of the page");
        break;
      }
      const std::vector<Placed>& words = lines[line->first].words;
      if (words[v.second.size() - 1].to + kSlack >= words[v.second.size()].from)
        failures.push_back(v.text + ": no room between its hemistichs");
      cursor = {line->second + 1, left->second + 1, right->second + 1};
      continue;
    }
    // The first on lines of its own, then the second on the next ones, from
    // the page's left edge.
    const auto first = Span(lines, cursor.whole, v.first);
    const auto second = first ? Span(lines, first->second + 1, v.second) : std::nullopt;
    if (!first || !second) {
      failures.push_back(v.text + ": its hemistichs do not stand on lines of their own, the first before");
      break;
    }
    if (second->first == second->second && lines[second->first].words.front().from > kSlack)
      failures.push_back(v.text + ": its second hemistich is not flush left");
    cursor.whole = second->second + 1;
  }
  return failures;
}

// Every poem of the library, at the print dialog's zoom and at two and
// four times it, where hemistichs no longer fit beside each other and then
// no longer on a line. pdftotext rounds where it places a run of
// right-to-left text by the characters it holds, so a column's edge is
// checked by the half of the page the run stands in, not by its place.
TEST_F(PrintedBooks, EveryVerseStandsInItsColumnsInEveryLayout) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const builder::Library& library = Sources();
  for (const int zoom : {100, 200, 400}) {
    std::map<Layout, int> layouts;
    int verses = 0;
    for (const auto& [number, book] : library.books) {
      for (std::size_t v = 0; v < book.volumes.size(); ++v) {
        const std::vector<std::vector<Verse>> poems = Poems(book.volumes[v]);
        if (poems.empty()) continue;
        SCOPED_TRACE("book " + std::to_string(number) + ", volume " + std::to_string(v + 1) + ", zoom " +
                     std::to_string(zoom));
        const Printout printout = Print(number, static_cast<int>(v), zoom);
        Reading cursor;
        for (const std::vector<Verse>& poem : poems) {
          Layout layout = Layout::SideBySide;
          for (const std::string& failure : Misplaced(poem, printout, cursor, &layout)) ADD_FAILURE() << failure;
          ++layouts[layout];
          verses += static_cast<int>(poem.size());
        }
      }
    }
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    EXPECT_GT(verses, 300);
    // One poem's hemistichs are too wide for two to a line even at the
    // dialog's zoom (book 73's, of sixteen syllables); at twice it none fit.
    EXPECT_EQ(layouts[Layout::OneALine], zoom == 100 ? 1 : layouts[Layout::OneALine] + layouts[Layout::SideBySide]);
  }
}

}  // namespace
