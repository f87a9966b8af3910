// Pagination and pages: margins, breaks, verse, headers and footers, and a
// page drawing exactly the lines that were counted for it.
#include "view/kxpagemanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/glyphclasses.h"
#include "printtestsupport.h"

namespace {

using view::KxPageBreak;

class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override { printtest::RegisterPrintFonts(); }
  int Paginate(const std::string& text, platform::SIZE paper = printtest::kA4) {
    text_ = text;
    stream_.SetBuffer(text_.data(), text_.size());
    pages_.Begin(dc_.get(), &stream_, margins_, paper);
    pages_.Body().SetGlyphObserver([this](const view::KxDrawnGlyph& g) { rec_.glyphs.push_back(g); });
    return pages_.Paginate();
  }
  // Draws every page: each draws what was counted and stays above the
  // bottom margin.
  void DrawAll() {
    for (int n = 1; n <= pages_.GetPageCount(); ++n) {
      rec_.glyphs.clear();
      ASSERT_TRUE(pages_.PrintPage(n));
      EXPECT_EQ(pages_.LinesDrawn(), pages_.LinesCounted(n)) << "page " << n;
      for (const auto& g : rec_.glyphs) EXPECT_LE(g.baseline, 2970 - margins_.bottom) << "page " << n;
    }
    EXPECT_EQ(pages_.Mismatches(), 0);
  }

  std::string text_;
  std::unique_ptr<platform::PrinterDC> dc_ = printtest::LayoutDC();
  KxStream stream_;
  view::KxMargins margins_;
  view::KxPageManager pages_;
  printtest::Recorder rec_;
};

TEST_F(PageLayout, MarginsThatLeaveNoRoomAreCorrectedAndWrittenBack) {
  struct Case {
    platform::SIZE paper;
    view::KxMargins given, want;
  };
  const Case cases[] = {
      {{300, 2970}, {200, 150, 150, 250}, {200, 200, 200, 250}},
      {{2100, 400}, {300, 200, 200, 300}, {200, 200, 200, 250}},
      {{2100, 2970}, {100, 120, 130, 140}, {100, 120, 130, 140}},
  };
  for (const Case& c : cases) {
    margins_ = c.given;
    Paginate("x\\p}", c.paper);
    EXPECT_EQ(margins_, c.want);
  }
}

TEST_F(PageLayout, AnEmptyTextIsOnePage) {
  EXPECT_EQ(Paginate(""), 1);
  EXPECT_EQ(pages_.Breaks(), (std::vector<KxPageBreak>{{0, 0}, {0, 1}}));
  DrawAll();
}

TEST_F(PageLayout, AParagraphTallerThanTwoPagesBreaksOnEveryPage) {
  std::string text = "\\lr\\fa13@";
  for (int i = 0; i < 100; ++i) text += "line\n";
  const int pages = Paginate(text + "\\p}");
  ASSERT_GE(pages, 3);
  const auto& breaks = pages_.Breaks();
  for (std::size_t i = 1; i < breaks.size(); ++i) {
    EXPECT_EQ(breaks[i].block, 0);
    EXPECT_GT(breaks[i].lines, breaks[i - 1].lines);
  }
  EXPECT_EQ(breaks.back().lines, 101);
  DrawAll();
}

TEST_F(PageLayout, ThePageNumberReplacesTheFirstPercentOnly) {
  Paginate("\\he\\ho% and %\\@@\\hvE%\\@@x\\p}");
  EXPECT_EQ(pages_.HeaderText(1), "1 and %");
  EXPECT_EQ(pages_.HeaderText(12), "E21");  // digits reversed for right-to-left markup
  EXPECT_TRUE(pages_.HeaderOn());
  EXPECT_FALSE(pages_.FooterOn());
}

TEST_F(PageLayout, WithHeadersOffTheBodyStartsAtTheTopMargin) {
  Paginate("\\lr\\fa13@\\gs80@word\\p}");
  rec_.glyphs.clear();
  ASSERT_TRUE(pages_.PrintPage(1));
  ASSERT_FALSE(rec_.glyphs.empty());
  EXPECT_EQ(rec_.glyphs[0].baseline, margins_.top + 80 * 3 / 4);
}

TEST_F(PageLayout, NoLimitOnPagesHeadersOrFooters) {
  // Each paragraph is taller than half a page: one a page.
  std::string text = "\\gs1500@";
  for (int i = 0; i < 1100; ++i) text += "\\lr\\fa13@p\\p}";
  EXPECT_EQ(Paginate(text), 1100);
  rec_.glyphs.clear();
  EXPECT_TRUE(pages_.PrintPage(1100));
  EXPECT_EQ(rec_.Count('p'), 1);
  const std::string longHeader(800, 'h');
  const std::string longFooter(300, 'f');
  Paginate("\\fe\\he\\ho" + longHeader + "%\\@@\\fo" + longFooter + "%\\@@x\\p}");
  EXPECT_EQ(pages_.HeaderText(1), longHeader + "1");
  EXPECT_GE(pages_.FooterText(1).size(), longFooter.size());
}

TEST_F(PageLayout, ANarrowCoupletSharesALineRightHemistichFirst) {
  const std::string right = printtest::PrintText("دل");
  const std::string left = printtest::PrintText("جان");
  Paginate("\\pb" + right + "\\p}" + left + "\\p}\\pe");
  const auto& blocks = pages_.Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(blocks[0].sharesLine);
  EXPECT_EQ(blocks[0].hemistich, 1);
  EXPECT_EQ(blocks[1].hemistich, 2);
  rec_.glyphs.clear();
  ASSERT_TRUE(pages_.PrintPage(1));
  std::erase_if(rec_.glyphs, [](const view::KxDrawnGlyph& g) { return g.code == glyph::kPrintKashida; });
  const std::size_t n = right.size();
  ASSERT_EQ(rec_.glyphs.size(), n + left.size());
  EXPECT_EQ(rec_.glyphs[0].baseline, rec_.glyphs[n].baseline);
  EXPECT_GT(rec_.glyphs[n - 1].x, rec_.glyphs[n].x) << "the right hemistich stands right of the left one";
  EXPECT_GT(rec_.glyphs[n - 1].x, 1050);
  EXPECT_LT(rec_.glyphs[n].x, 1050);
}

TEST_F(PageLayout, WideHemistichsPrintOnSuccessiveLinesFlushRightAndFlushLeft) {
  std::string right, left;
  for (int i = 0; i < 5; ++i) right += printtest::PrintText("سخن بسیار گفتم ");
  for (int i = 0; i < 5; ++i) left += printtest::PrintText("شنیدم بسیار ");
  Paginate("\\pb" + right + "\\p}" + left + "\\p}\\pe");
  const auto& blocks = pages_.Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FALSE(blocks[0].sharesLine);
  rec_.glyphs.clear();
  ASSERT_TRUE(pages_.PrintPage(1));
  const auto& first = rec_.glyphs.front();
  const auto& last = rec_.glyphs.back();
  EXPECT_LT(first.baseline, last.baseline);
  DrawAll();
}

// A printed poem is read by the screen's rule, whatever form its ends take:
// a couplet's hemistichs stand on one line, the first right of the page's
// middle and the second left of it, and a verse of its own stands across
// the middle on a line of its own. Each place is a hemistich's column (R,
// L, C) and the number of its line.
TEST_F(PageLayout, EachVerseStandsInItsColumnsWhateverFormItsEndsTake) {
  const std::string wide = "سخن بسیار گفتم سخن بسیار گفتم سخن بسیار گفتم سخن بسیار گفتم";
  struct Case {
    const char* what;
    std::vector<std::string> items;  // words, or the markup of an end
    const char* places;
  } cases[] = {
      {"the library's: a hemistich end after the first, a verse end after the second",
       {"دل", "\\p}", "جان", "\\pl", "مهر", "\\p}", "ماه", "\\pl", "سرو", "\\p}", "باغ", "\\pl"},
       "R0 L0 R1 L1 R2 L2"},
      {"an end after each hemistich and then the verse's",
       {"دل", "\\p}", "جان", "\\p}\\pl", "مهر", "\\p}", "ماه", "\\p}\\pl"},
       "R0 L0 R1 L1"},
      {"hemistich ends alone", {"دل", "\\p}", "جان", "\\p}", "مهر", "\\p}", "ماه", "\\p}"}, "R0 L0 R1 L1"},
      {"a verse of its own between couplets",
       {"دل", "\\p}", "جان", "\\pl", "گل", "\\pl", "مهر", "\\p}", "ماه", "\\pl"},
       "R0 L0 C1 R2 L2"},
      {"the poem's end ends an open couplet", {"دل", "\\p}", "جان", "\\p}", "مهر", "\\p}", "ماه"}, "R0 L0 R1 L1"},
      {"wide hemistichs: one a line, flush right and flush left",
       {wide, "\\p}", wide, "\\pl", wide, "\\p}", wide, "\\pl"},
       "R0 L1 R2 L3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "\\pb";
    std::vector<std::size_t> sizes;
    for (const std::string& item : c.items) {
      if (item[0] == '\\') {
        text += item;
        continue;
      }
      const std::string printed = printtest::PrintText(item);
      sizes.push_back(printed.size());
      text += printed;
    }
    ASSERT_EQ(Paginate(text + "\\pe\\lr\\fa13@after\\p}"), 1);
    rec_.glyphs.clear();
    ASSERT_TRUE(pages_.PrintPage(1));
    EXPECT_EQ(pages_.LinesDrawn(), pages_.LinesCounted(1));
    EXPECT_EQ(pages_.Mismatches(), 0);
    std::erase_if(rec_.glyphs, [](const view::KxDrawnGlyph& g) { return g.code == glyph::kPrintKashida; });
    ASSERT_GE(rec_.glyphs.size(), std::accumulate(sizes.begin(), sizes.end(), std::size_t{0}));
    std::vector<int> baselines;
    std::string places;
    std::size_t at = 0;
    for (const std::size_t n : sizes) {
      int left = INT_MAX, right = INT_MIN;
      const int baseline = rec_.glyphs[at].baseline;
      for (std::size_t k = at; k < at + n; ++k) {
        EXPECT_EQ(rec_.glyphs[k].baseline, baseline) << "a hemistich on one line";
        left = std::min(left, rec_.glyphs[k].x);
        right = std::max(right, rec_.glyphs[k].x);
      }
      at += n;
      if (baselines.empty() || baselines.back() != baseline) baselines.push_back(baseline);
      const int middle = (left + right) / 2 - 1050;
      if (!places.empty()) places += ' ';
      places += middle > 30 ? 'R' : middle < -30 ? 'L' : 'C';
      places += std::to_string(baselines.size() - 1);
    }
    EXPECT_EQ(places, c.places);
    EXPECT_TRUE(std::is_sorted(baselines.begin(), baselines.end()));
    EXPECT_GT(rec_.glyphs.back().baseline, baselines.back()) << "the text after the poem follows it";
  }
}

// A hemistich fills its column with kashidas, but the last line of one
// wider than the page ends where its words do: a word or two stretched
// across the page read as none.
TEST_F(PageLayout, AHemistichWiderThanThePageEndsItsLastLineUnstretched) {
  std::string wide;
  for (int i = 0; i < 13; ++i) wide += printtest::PrintText("سخن بسیار گفتم ");
  Paginate("\\pb" + wide + "\\p}" + printtest::PrintText("دل") + "\\pl\\pe");
  ASSERT_GE(pages_.Blocks().size(), 1u);
  const int lines = pages_.Blocks()[0].lines;
  ASSERT_GE(lines, 2);
  rec_.glyphs.clear();
  ASSERT_TRUE(pages_.PrintPage(1));
  std::vector<int> baselines;
  std::map<int, int> kashidas;
  for (const auto& g : rec_.glyphs) {
    if (baselines.empty() || baselines.back() != g.baseline) baselines.push_back(g.baseline);
    if (g.code == glyph::kPrintKashida) ++kashidas[g.baseline];
  }
  for (int line = 0; line + 1 < lines; ++line) EXPECT_GT(kashidas[baselines[line]], 0) << "line " << line;
  EXPECT_EQ(kashidas[baselines[lines - 1]], 0);
}

// A narrow couplet that meets the page's end goes to the next page whole:
// its right hemistich counts no height of its own, and must not overrun.
TEST_F(PageLayout, ACoupletAtThePageEndMovesToTheNextPage) {
  const std::string couplet = "\\pb" + printtest::PrintText("دل") + "\\p}" + printtest::PrintText("جان") + "\\p}\\pe";
  std::string text = "\\gs100@";
  for (int i = 0; i < 25; ++i) text += "\\lr\\fa13@line\\p}" + couplet;
  const int pages = Paginate(text);
  EXPECT_GE(pages, 2);
  DrawAll();
}

// Paragraphs that open with a character, a font change or a line feed,
// verse and paragraph ends before it: every page draws the lines counted.
TEST_F(PageLayout, EveryPageDrawsTheLinesThatWereCounted) {
  std::string text = "\\he\\hoHeader %\\@@\\hvHeader %\\@@\\fe";
  const std::string persian = printtest::PrintText(
      "این متن برای آزمودن شکستن سطرها در صفحه‌های چاپی است ");
  for (int i = 0; i < 40; ++i) {
    text += "\\fs" + std::to_string(10 + i % 30) + "@";
    for (int j = 0; j < i % 7 + 1; ++j) text += persian;
    text += "\\p}";
    if (i % 5 == 0) text += "\\pb" + persian + "\\p}" + persian + persian + "\\p}\\pe";
    if (i % 3 == 0) text += "\n" + persian + "\\p}";
  }
  ASSERT_GE(Paginate(text), 3);
  DrawAll();
}

}  // namespace
