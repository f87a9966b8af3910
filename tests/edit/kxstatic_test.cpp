// Labels: lines placed in their bands, lines cut to fit with the
// continuation mark, alignment from the reading side, and the pooled label
// letting go of its text.
#include "edit/editfixture.h"
#include "edit/kxstatic.h"
#include "platform/screen.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/textout.h"

using namespace edittest;
using namespace platform;

namespace {

// kStaticFont is paired with language indices 0 and 1, kEnglishFont with index 2. Bands computed
// from LineHeight match a label only when both use the same pair.
constexpr int kStaticFont = 89;
constexpr int kEnglishFont = 2;

// The box of the pixels that are not the background inside a window's
// rectangle (screen coordinates), between two rows of its client.
RECT Ink(Window& w, int fromRow, int toRow) {
  // The frame holds what was last composited, so this must come before any pixel is read.
  Screen::Get().Composite();
  const RECT r = w.GetWindowRect();
  // The box starts inverted. With no ink, left and top stay INT32_MAX and right and bottom stay
  // -1, so an upper bound on left or a lower bound on right also proves that something was drawn.
  RECT box{INT32_MAX, INT32_MAX, -1, -1};
  for (int y = r.top + fromRow; y < r.top + toRow && y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (ToColorRef(Screen::Get().Frame().At(x, y)) != RGB(255, 255, 255)) {
        // Edges are relative to the window's top left corner, and right and bottom are exclusive:
        // a single pixel at column 5 gives left 5 and right 6.
        box.left = std::min(box.left, x - r.left);
        box.right = std::max(box.right, x - r.left + 1);
        box.top = std::min(box.top, y - r.top);
        box.bottom = std::max(box.bottom, y - r.top + 1);
      }
  return box;
}

// The language is an index into foundation::kAllLanguages, as in Make, not a foundation::Language
// value.
int LineHeight(int font, int language) {
  KxFontRecord record;
  toolkit::Services::Get().LoadFont(font, foundation::kAllLanguages[language], record);
  return record.height;
}

}  // namespace

// Makes labels as children of the host, black on the white that Ink takes for background. The
// caller owns the label. Negative hm and vm shrink the place of the text.
class StaticTest : public EditTest {
 protected:
  std::unique_ptr<KxStatic> Make(const std::string& text, int language, int alignment, RECT rect, int hm = 0,
                                 int vm = 0) {
    const int font = language == 2 ? kEnglishFont : kStaticFont;
    auto label = std::make_unique<KxStatic>(text.c_str(), font, foundation::kAllLanguages[language], foundation::kWhite,
                                            foundation::kBlack, alignment, nullptr, hm, vm);
    EXPECT_TRUE(label->Create(0, rect, &host, 40));
    // Lets pending messages run, so that a test can measure the label's ink at once.
    PumpUntilIdle();
    return label;
  }
};

TEST_F(StaticTest, TheLastLineTakesTheRestOfTheLabelAndIsCentredInIt) {
  const int h = LineHeight(kEnglishFont, 2);
  // The label is three lines high for two lines of text, so the last line has a band of 2h.
  // Centred in it, the line starts at h + h/2: with h = 20 the band is 20 to 60 and the line takes
  // 30 to 50.
  auto label = Make("Top\nBottom", 2, KxStatic::kCentre, {20, 20, 300, 20 + 3 * h});
  const RECT first = Ink(*label, 0, h);
  const RECT second = Ink(*label, h, 3 * h);
  EXPECT_LT(first.top, h);
  EXPECT_GE(second.top, h + h / 2);
  EXPECT_LT(second.bottom, h + h / 2 + h + 1);
}

TEST_F(StaticTest, ALineTooWideIsCutAtItsReadingEndWithTheMark) {
  struct Case {
    int language;
    std::string text, mark;
  } cases[] = {
      {2, "A label much wider than the place it was given on the screen", "..."},
      {0, Glyphs("برچسبی بسیار پهن‌تر از جایی که در صفحه دارد", 1), "\xB8\xB8\xB8"},
      {1, Glyphs("عنوان أعرض بكثير من مكانه على الشاشة", 1), "\xB8\xB8\xB8"}};
  for (const Case& c : cases) {
    auto label = Make(c.text, c.language, KxStatic::kRight, {20, 20, 140, 50});
    ASSERT_TRUE(label->Text());
    const std::string& kept = *label->Text();
    // Keeps size() - 3 below from wrapping around, and requires some of the text to survive beside
    // the mark.
    ASSERT_GT(kept.size(), 3u);
    EXPECT_EQ(kept.substr(kept.size() - 3), c.mark) << c.language;
    EXPECT_EQ(kept.substr(0, kept.size() - 3), c.text.substr(0, kept.size() - 3)) << "the reading start stays";
    KxFontRecord font;
    toolkit::Services::Get().LoadFont(c.language == 2 ? kEnglishFont : kStaticFont,
                                      foundation::kAllLanguages[c.language], font);
    // 120 is the label's width, 140 - 20; the mark has to fit in it together with the text kept.
    EXPECT_LE(toolkit::TextWidth(kept, font, foundation::kAllLanguages[c.language]), 120) << c.language;
  }
}

TEST_F(StaticTest, ACentredLineTooWideStartsFromTheReadingSideAndSoDoTheLinesAfterIt) {
  // Lines fitted to a wide label, which then becomes narrower: a size
  // change does not fit them again.
  const int h = LineHeight(kEnglishFont, 2);
  auto english = Make("Wide enough to overflow\nShort", 2, KxStatic::kCentre, {20, 20, 420, 20 + 2 * h});
  english->MoveWindow(20, 20, 120, 2 * h, true);
  PumpUntilIdle();
  EXPECT_LE(Ink(*english, 0, h).left, 2);
  // The short line would fit centred. It starts at the left only because the line before it was
  // too wide.
  EXPECT_LE(Ink(*english, h, 2 * h).left, 2) << "the short line too";
  const int ph = LineHeight(kStaticFont, 0);
  auto persian = Make(Glyphs("سطری که از جای خودش پهن‌تر است", 1) + "\n" + Glyphs("کوتاه", 1),
                      0, KxStatic::kCentre, {20, 20, 420, 20 + 2 * ph});
  persian->MoveWindow(20, 20, 120, 2 * ph, true);
  PumpUntilIdle();
  // Persian reads from the right, so the lines start at the right edge of the 120 pixels. Centred,
  // the short word would end at 60 plus half its width, and would reach 100 only if it were 80
  // wide.
  EXPECT_GE(Ink(*persian, 0, ph).right, 118);
  EXPECT_GE(Ink(*persian, ph, 2 * ph).right, 100) << "not centred";
}

TEST_F(StaticTest, RightAlignmentOfATooWideEnglishLineShowsItsEnd) {
  const int h = LineHeight(kEnglishFont, 2);
  // The line is fitted to 500 - 2 * 60 = 380 pixels. Narrowing the window to 240 then leaves it a
  // place from 60 to 180, which the checks below measure.
  auto english = Make("0123456789012345678901234567890123", 2, KxStatic::kRight, {20, 20, 520, 20 + h}, -60);
  english->MoveWindow(20, 20, 240, h, true);
  PumpUntilIdle();
  const RECT ink = Ink(*english, 0, h);
  EXPECT_GE(ink.left, 60) << "nothing outside the line's place";
  EXPECT_LE(ink.right, 180);
  EXPECT_GE(ink.right, 170);
}

TEST_F(StaticTest, APooledLabelLetsGoOfItsTextWhenDetached) {
  KxTabStatic item(bank.get(), 20, 20, 200, 50, "Caption", kEnglishFont, foundation::Language::English,
                   foundation::kWhite, foundation::kBlack, KxStatic::kLeft, nullptr, 0, 0, 8, false);
  item.Create(&host);
  // This pointer is used again after item.Destroy(), so the test relies on the pooled window
  // outliving the item's use of it.
  auto* label = dynamic_cast<KxStatic*>(item.GetWindow());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text().value_or(""), "Caption");
  EXPECT_EQ(item.SetText("Other"), 1);
  EXPECT_EQ(label->Text().value_or(""), "Other");
  item.Destroy();
  // Checks for no text at all, which differs from an empty one; value_or("") would hide the
  // difference. From here SetText answers 0 and stores nothing, where it answered 1 while
  // attached.
  EXPECT_FALSE(label->Text());
  EXPECT_EQ(label->SetText("Ignored"), 0);
  EXPECT_FALSE(label->Text());
}

TEST_F(StaticTest, MarginsShrinkEachLinesPlace) {
  const int h = LineHeight(kEnglishFont, 2);
  auto label = Make("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 2, KxStatic::kLeft, {20, 20, 200, 20 + h + 10}, -2, -1);
  const RECT ink = Ink(*label, 0, h + 10);
  EXPECT_GE(ink.left, 2);
  // The label is 180 wide and its margin 2, so the place ends at 178; one more pixel is allowed.
  EXPECT_LE(ink.right, 180 - 2 + 1);
}
