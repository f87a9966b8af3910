// The print layout of one paragraph: the reader of the markup, line breaks,
// kashidas, alignment, colours, shades and leaders, watched glyph by glyph.
#include "view/kxparagraphmanager.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"
#include "printtestsupport.h"
#include "support/scratchfolder.h"
#include "view/kxmarkupreader.h"

namespace {

using view::KxMarkupReader;
using view::KxMarkupToken;

// Tokens are taken one by one and matched in order, so a command that swallowed too much or too
// little input would shift each later comparison. What cannot be read still yields one unknown
// token, and reading goes on right behind it.
TEST(MarkupReader, ReadsCommandsInEitherCaseAndSkipsWhatItCannotRead) {
  const std::string text = "\\FA3@\\fa4@\\qq\\fs@x\\\\\\hoab%\\@@\\xx.\\pv1@2@3@4@";
  KxStream s(text.data(), text.size());
  KxMarkupReader r;
  r.Bind(&s);
  struct Want {
    int kind, code;
    std::vector<int> numbers;
    std::string text;
  };
  // The command letters match in either case: \FA3@ and \fa4@ give the same code with 3 and 4. The
  // header's text stops at "ab%", and the \@@ behind it yields no token of its own. The closing
  // character with code 0 is what Next gives at the end of the input.
  const std::vector<Want> wants = {
      {view::kMarkCharFormat, 18, {3}, ""},
      {view::kMarkCharFormat, 18, {4}, ""},
      {view::kMarkUnknown, 0, {}, ""},
      {view::kMarkUnknown, 0, {}, ""},  // a size without digits
      {view::kMarkChar, 'x', {}, ""},
      {view::kMarkChar, '\\', {}, ""},
      {view::kMarkHeaderFooter, 41, {}, "ab%"},
      {view::kMarkPen, 30, {'.'}, ""},
      {view::kMarkParaFormat, 14, {1, 2, 3, 4}, ""},
      {view::kMarkChar, 0, {}, ""},
  };
  for (const Want& w : wants) {
    const KxMarkupToken t = r.Next();
    EXPECT_EQ(t.kind, w.kind) << "at " << t.start;
    EXPECT_EQ(t.code, w.code) << "at " << t.start;
    EXPECT_EQ(t.numbers, w.numbers) << "at " << t.start;
    EXPECT_EQ(t.text, w.text);
  }
}

// Each layout test goes through the same steps: Bind the markup, FormatLines to break and measure
// it, seek back to the start, then DrawLines while the recorder collects the glyphs. The recorder
// is not cleared by Bind, so a test that binds in a loop clears it itself.
class ParagraphLayout : public ::testing::Test {
 protected:
  void SetUp() override { printtest::RegisterPrintFonts(); }
  // Binds `text` on a context of the given colour depth.
  view::KxParagraphManager& Bind(const std::string& text, bool color = true) {
    // The stream is given a pointer and a length, while callers often pass a temporary string. The
    // member keeps those bytes alive for the later formatting and drawing.
    text_ = text;
    dc_ = printtest::LayoutDC(color);
    stream_.SetBuffer(text_.data(), text_.size());
    // Lengths are in tenths of a millimetre, so 2100 by 2970 is an A4 page.
    manager_.Begin(dc_.get(), &stream_, margins_, 2100, 2970);
    rec_.Watch(manager_);
    manager_.ResetFormat();
    return manager_;
  }
  // No face is passed: the answer depends on the font manager's current font, so a test asks only
  // after binding its markup.
  int Width(int code) const { return foundation::TheParaFontManager().GetCharWidth(code); }

  std::string text_;
  std::unique_ptr<platform::PrinterDC> dc_;
  KxStream stream_;
  view::KxMargins margins_;
  view::KxParagraphManager manager_;
  printtest::Recorder rec_;
};

// The word has no space to break at, so it must be split between letters. Such a line reports a
// slack of 0, even if a narrow strip stays free at its end.
TEST_F(ParagraphLayout, AWordLongerThanTheLineBreaksWithNoSlackAndEveryLineFits) {
  auto& m = Bind("\\lr\\fa13@\\fs14@" + std::string(120, 'M') + "\\p}");
  m.FormatLines(320);
  ASSERT_GT(m.LineCount(), 2);
  EXPECT_EQ(m.Lines()[0].slack, 0);
  // Formatting has read the stream, and drawing reads the same markup again, so it must be set
  // back to the start.
  stream_.Seek(0);
  m.DrawLines(0, 0, 1, INT_MAX, 320);
  EXPECT_EQ(rec_.Count('M'), 120);
  const int mWidth = Width('M');

  for (const auto& g : rec_.glyphs) {
    // A glyph's x is its left edge, so the right-hand check has to add the width of the M.
    EXPECT_GE(g.x, margins_.left);
    EXPECT_LE(g.x + mWidth, margins_.left + 320) << "a glyph past the line's end";
  }
}

TEST_F(ParagraphLayout, KashidasGoToTheLettersNearestTheLineEndNeverAboveTheSlackAndNotOnTheLastLine) {
  std::string words;
  for (int i = 0; i < 12; ++i) words += "سلام بر شما ";
  auto& m = Bind(printtest::PrintText(words) + "\\p}");
  m.FormatLines(900);
  ASSERT_GE(m.LineCount(), 3);
  // The lines are copied before drawing, so the slacks compared below are those that were
  // measured.
  const std::vector<view::KxPrintLine> lines = m.Lines();
  stream_.Seek(0);
  m.DrawLines(0, 0, 1, INT_MAX, 900);
  const std::string& set = glyph::KashidaLetters();
  const int kw = Width(glyph::kPrintKashida);
  // With a width of zero, the bounds on the slack below would prove nothing.
  ASSERT_GT(kw, 0);
  // Glyphs by line (baselines differ per line).
  std::vector<std::vector<view::KxDrawnGlyph>> byLine;
  // Glyphs arrive line by line, so a changed baseline is enough to open a new group.
  for (const auto& g : rec_.glyphs) {
    if (byLine.empty() || byLine.back().back().baseline != g.baseline) byLine.emplace_back();
    byLine.back().push_back(g);
  }
  ASSERT_EQ(byLine.size(), lines.size());
  for (std::size_t i = 0; i < byLine.size(); ++i) {
    std::vector<int> counts;  // kashidas after each letter that may take them, in reading order
    int total = 0;
    for (std::size_t j = 0; j < byLine[i].size(); ++j) {
      const int code = byLine[i][j].code;
      if (code == glyph::kPrintKashida) {
        // A kashida belongs to the nearest earlier letter that may take one; a line must not begin
        // with a kashida that has no such letter.
        ASSERT_FALSE(counts.empty());
        ++counts.back();
        ++total;
      } else if (set.find(static_cast<char>(code)) != std::string::npos) {
        counts.push_back(0);
      }
    }
    const bool last = i + 1 == byLine.size();
    if (last) {
      EXPECT_EQ(total, 0) << "the last line is not stretched";
      continue;
    }
    EXPECT_GT(total, 0) << "line " << i;
    EXPECT_LE(total * kw, lines[i].slack) << "line " << i;
    // The space left over stays below one kashida per letter plus one more. With a width of 10, a
    // slack of 45 and three letters, the total may be at most 4, and this check asks for at least
    // 1, since 20 is more than 45 - 30.
    EXPECT_GT((total + 1) * kw, lines[i].slack - kw * static_cast<int>(counts.size())) << "line " << i;
    // In turns from the end: never fewer nearer the end, never two apart.
    for (std::size_t j = 1; j < counts.size(); ++j) EXPECT_LE(counts[j - 1], counts[j]) << "line " << i;
    // Four kashidas over three letters give 1, 1, 2 in reading order. As the counts never fall
    // along the line, comparing the first with the last covers every pair.
    EXPECT_LE(counts.back() - counts.front(), 1) << "line " << i;
  }
}

// The right-aligned position is the reference. With a slack of 700, the centred word starts 350
// further left and the left-aligned one 700.
TEST_F(ParagraphLayout, AlignmentShiftsARightToLeftLineBySlack) {
  const std::string word = printtest::PrintText("کتاب");
  int x[3] = {};
  int slack = 0;
  const char* aligns[3] = {"\\ar", "\\ac", "\\al"};
  for (int a = 0; a < 3; ++a) {
    rec_.glyphs.clear();
    auto& m = Bind(std::string(aligns[a]) + word + "\\p}");
    m.FormatLines(1000);
    // Word and width are the same in all three rounds, so the slack of the last round serves for
    // the comparison.
    slack = m.Lines()[0].slack;
    stream_.Seek(0);
    m.DrawLines(0, 0, 1, 1, 1000);
    ASSERT_FALSE(rec_.glyphs.empty());
    x[a] = rec_.glyphs[0].x;
  }
  ASSERT_GT(slack, 100);
  EXPECT_EQ(x[1], x[0] - slack / 2);
  EXPECT_EQ(x[2], x[0] - slack);
}

// The colour table is tested first by itself, then through drawn glyphs on both kinds of device.
TEST_F(ParagraphLayout, MonochromePrintsBlackButWhiteAndMarksPrintInColourSix) {
  view::KxPrintColors mono, colour;
  mono.SetDeviceColors(2);
  colour.SetDeviceColors(256);
  for (int n : {0, 2, 4, 6, 19, 29, 45}) EXPECT_EQ(mono.Get(n), platform::RGB(0, 0, 0)) << n;
  EXPECT_EQ(mono.Get(1), platform::RGB(255, 255, 255));
  EXPECT_EQ(colour.Get(6), platform::RGB(255, 0, 0));
  EXPECT_EQ(colour.Get(39), platform::RGB(10, 110, 255));
  EXPECT_EQ(colour.Get(80), platform::RGB(0, 0, 0));  // outside the table
  colour.Push(1);
  for (int i = 0; i < 12; ++i) colour.Push(2);
  platform::COLORREF c = 0;
  int popped = 0;
  while (colour.Pop(c)) ++popped;
  // Thirteen colours are pushed and only kMaxSaved come back. The last one popped is the first one
  // pushed, so a push beyond the limit is dropped and does not displace the oldest. The failing
  // Pop that ends the loop must leave c as it was.
  EXPECT_EQ(popped, view::KxPrintColors::kMaxSaved);
  EXPECT_EQ(c, 1u);

  // A zero-width glyph: a vowel mark over a letter.
  int mark = -1;
  // Rows with a second code point are passed over, so the byte found stands for one mark alone.
  for (const glyph::GlyphRow& row : glyph::GlyphRows())
    if (row.kind == glyph::GlyphKind::Mark && row.printByte() >= 32 && row.printByte() < 256 && row.cp2 == 0) {
      mark = row.printByte();
      break;
    }
  ASSERT_GT(mark, 0);
  for (const bool colourDevice : {true, false}) {
    rec_.glyphs.clear();
    auto& m = Bind("\\fa0@\\cf2@" + printtest::PrintText("ب") + std::string(1, static_cast<char>(mark)) + "\\p}",
                   colourDevice);
    ASSERT_EQ(Width(mark), 0);
    m.FormatLines(1000);
    stream_.Seek(0);
    m.DrawLines(0, 0, 1, 1, 1000);
    ASSERT_EQ(rec_.glyphs.size(), 2u);
    // The letter follows \cf2@ and is blue, while the mark takes colour 6, red, whatever the
    // text's colour. On the monochrome device both become black.
    EXPECT_EQ(rec_.glyphs[0].color, colourDevice ? platform::RGB(0, 0, 255) : platform::RGB(0, 0, 0));
    EXPECT_EQ(rec_.glyphs[1].color, colourDevice ? platform::RGB(255, 0, 0) : platform::RGB(0, 0, 0));
  }
}

// A joined yeh with the hamza above is one letter, yeh with hamza above:
// it prints as that letter's glyph (the tooth without the yeh's dots) in
// the text's colour, never as the yeh with a hamza in the marks' colour;
// a vowel on it is still a mark. The line is measured as it is drawn: a
// line aligned to its far side ends at the margin.
TEST_F(ParagraphLayout, AJoinedYehWithHamzaPrintsAsOneLetterInTheTextsColour) {
  // Finds the print byte of one code point in one joining form. Pairs, aliases and Arabic readings
  // are skipped because they could match the same code point; -1 means that no row fits.
  const auto form = [](char32_t cp, glyph::GlyphForm f) {
    for (const glyph::GlyphRow& row : glyph::GlyphRows())
      if (row.cp == cp && row.cp2 == 0 && row.form == f && row.role != glyph::GlyphRole::ArabicReading &&
          row.role != glyph::GlyphRole::Alias)
        return row.printByte();
    return -1;
  };
  const int medial = form(0x626, glyph::GlyphForm::Medi), initial = form(0x626, glyph::GlyphForm::Init);
  const int hamza = form(0x654, glyph::GlyphForm::None);
  const int yehs[] = {form(0x6CC, glyph::GlyphForm::Medi), form(0x6CC, glyph::GlyphForm::Init)};
  ASSERT_GE(medial, 32);
  ASSERT_GE(initial, 32);
  ASSERT_GE(hamza, 32);
  const struct {
    const char* words;
    int letter;
  } cases[] = {
      {"\u0646\u0627\u0626\u0628", initial},              // نائب: after alef, ئ starts a group
      {"\u0633\u0626\u0644", medial},                     // سئل
      {"\u0645\u0633\u0627\u0626\u0650\u0644", initial},  // مسائِل: a kasra under it
  };
  for (const char* face : {"\\fa0@", "\\fa4@"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(face) + " " + c.words);
      rec_.glyphs.clear();
      const std::string text = printtest::PrintText(c.words);
      // The stored text must still hold the hamza as a byte of its own; otherwise the joining in
      // the layout would not be exercised.
      ASSERT_NE(text.find(static_cast<char>(hamza)), std::string::npos) << "stored as joined yeh and hamza";
      auto& m = Bind(std::string(face) + "\\al\\cf2@" + text + "\\p}");
      m.FormatLines(1000);
      stream_.Seek(0);
      m.DrawLines(0, 0, 1, 1, 1000);
      ASSERT_FALSE(rec_.glyphs.empty());
      EXPECT_EQ(rec_.Count(c.letter), 1);
      EXPECT_EQ(rec_.Count(hamza), 0);
      for (const int yeh : yehs) EXPECT_EQ(rec_.Count(yeh), 0) << "the dotted yeh";
      for (const auto& g : rec_.glyphs) {
        const bool vowel = Width(g.code) == 0 && g.code != hamza;
        EXPECT_EQ(g.color, vowel ? platform::RGB(255, 0, 0) : platform::RGB(0, 0, 255)) << "glyph " << g.code;
      }
      const auto leftmost = std::min_element(rec_.glyphs.begin(), rec_.glyphs.end(),
                                             [](const auto& a, const auto& b) { return a.x < b.x; });
      // This ties measuring to drawing. If the word were measured as 210 but drawn 200 wide on a
      // line of 1000, the slack would be 790 and the leftmost glyph would stand 10 to the right of
      // the margin.
      EXPECT_EQ(leftmost->x, margins_.left);
    }
}

TEST_F(ParagraphLayout, AZeroWidthNonJoinerTakesNoRoomInAnyOwnFace) {
  // The print text has one byte for each of the three characters here, so index 2 is the
  // non-joiner. The unsigned cast keeps a high byte from becoming a negative code.
  const auto zwnj = static_cast<std::uint8_t>(printtest::PrintText("\u0645\u06CC\u200C")[2]);
  ASSERT_EQ(glyph::PrintDrawCodePoint(zwnj), U'\u200C');
  for (const int face : {0, 1, 2, 3, 4, 6, 9}) {
    Bind("\\fa" + std::to_string(face) + "@x\\p}");
    EXPECT_EQ(Width(zwnj), 0) << "face " << face;
  }
}

TEST_F(ParagraphLayout, LeadersFillBetweenTheMarksWhicheverWasSetFirst) {
  int counts[2] = {};
  int spans[2][2] = {};
  // The first form sets mark 1 at the start and mark 2 at 900; the second sets mark 1 at 900 and
  // goes back to 0 for mark 2. The same dots must fill the gap either way.
  const std::string forms[2] = {"\\lr\\fa13@\\x1\\lm900@\\x2\\xx.\\p}", "\\lr\\fa13@\\lm900@\\x1\\lm0@\\x2\\xx.\\p}"};
  for (int i = 0; i < 2; ++i) {
    rec_.glyphs.clear();
    auto& m = Bind(forms[i]);
    m.FormatLines(1000);
    stream_.Seek(0);
    m.DrawLines(0, 0, 1, 1, 1000);
    counts[i] = rec_.Count('.');
    int lo = INT_MAX, hi = INT_MIN;
    for (const auto& g : rec_.glyphs) {
      lo = std::min(lo, g.x);
      hi = std::max(hi, g.x);
    }
    spans[i][0] = lo;
    spans[i][1] = hi;
  }
  EXPECT_GT(counts[0], 10);
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(spans[0][0], spans[1][0]);
  EXPECT_EQ(spans[0][1], spans[1][1]);
  EXPECT_LE(spans[0][0], margins_.left);
}

TEST_F(ParagraphLayout, AParagraphKeepsAllItsLines) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "a\n";
  auto& m = Bind("\\lr\\fa13@" + text + "\\p}");
  m.FormatLines(1000);
  // Each of the 1200 newlines ends a line, and what follows the last one up to the paragraph's end
  // counts as one more.
  EXPECT_EQ(m.LineCount(), 1201);
}

// Shades paint the paragraph's rectangle grey; other values paint nothing.
TEST_F(ParagraphLayout, ShadesPaintTheirGreyAndOtherValuesNothing) {
  // A folder of its own: the test runs at once in other trees and checkouts.
  const testing_support::ScratchFolder scratch;
  const std::filesystem::path dir = scratch.Path();
  // The grey is 255 less the shade's percentage, rounded: 10 gives 229.5, so 230, and 30 gives
  // 178.5, so 179. The values 25 and 0 leave the paper white at 255.
  const std::pair<int, int> cases[] = {{10, 230}, {20, 204}, {30, 179}, {40, 153}, {50, 128}, {25, 255}, {0, 255}};
  for (const auto& [shade, grey] : cases) {
    const std::string png = (dir / "page%d.png").string();
    // Real pixels are needed here, so the test sets up the manager on an image device itself and
    // does not use Bind.
    auto dc = platform::PrinterDC::ForImages(png, {2100, 2970}, 50);
    text_ = "\\pt" + std::to_string(shade) + "@\\lr\\fa13@Shade\\p}";
    stream_.SetBuffer(text_.data(), text_.size());
    manager_.Begin(dc.get(), &stream_, margins_, 2100, 2970);
    ASSERT_GT(dc->StartDoc("shade"), 0);
    ASSERT_GT(dc->StartPage(), 0);
    manager_.ResetFormat();
    const platform::RECT frame = manager_.DrawLines(0, 500, 1, 1, 1700);
    // The document is ended before the page's image is opened, so that the file is complete when
    // read.
    ASSERT_GT(dc->EndDoc(), 0);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir / "page1.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(s);
    // A point inside the frame, right of the word: 50 dpi is 254/50 tenths a pixel.
    const int px = (frame.right - 50) * 50 / 254, py = (frame.top + 10) * 50 / 254;
    // The stride counts bytes, so the row's offset is added before the cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                             py * cairo_image_surface_get_stride(s));
    // Red, green and blue are equal in a grey, so the lowest byte alone tells the shade.
    EXPECT_EQ(static_cast<int>(row[px] & 0xFF), grey) << "shade " << shade;
    cairo_surface_destroy(s);
  }
}

}  // namespace
