// The text view's pictures to look at, written under the build tree's
// screens/: a Persian page of the library justified with kashida, with
// footnote links and couplets; an English paragraph justified with gaps; a
// selection with highlights and mark images; the caret's paragraph
// coloured; a background image with colour blocks; Persian, Arabic and
// English text flowing beside pictures. Each also checks a few things the
// picture must show.
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// A little flag of one colour on a grey pole as a picture|mask mark image.
std::unique_ptr<KxBmp> Flag(COLORREF colour) {
  return viewtest::MaskedImage(
      7, 14, [=](int x, int) { return x == 0 ? RGB(60, 60, 60) : colour; },
      [](int x, int y) { return x == 0 || (y < 7 && x <= 7 - y / 2); });
}

// A pale paper of fine horizontal lines.
std::unique_ptr<KxBmp> Paper() {
  return viewtest::ImageOf(32, 32, [](int x, int y) {
    const int shade = y % 8 == 0 ? 222 : 246 - (x + y) % 5;
    return RGB(shade, shade - 2, shade - 12);
  });
}

// The pages' look: dark text on a warm page, marks in red, links blue.
KxPalette PagePalette() {
  KxPalette p;
  p[0] = KxColor(120, 0, 120);
  p[1] = KxColor(255, 248, 214);
  p[2] = KxColor(190, 0, 0);
  p[3] = KxColor(20, 20, 60);
  p[4] = KxColor(252, 250, 242);
  p[5] = KxColor(170, 90, 90);
  p[6] = KxColor(110, 110, 120);
  p[7] = KxColor(120, 80, 40);
  p[8] = KxColor(0, 70, 200);
  p[9] = KxColor(50, 80, 160);
  p[10] = KxColor(255, 210, 210);
  p[11] = KxColor(255, 255, 255);
  return p;
}

}  // namespace

class ViewScreensTest : public ViewWindowTest {
 protected:
  KxStrParag parags;
};

TEST_F(ViewScreensTest, APersianPageWithKashidaFootnoteLinksAndCouplets) {
  book.SetBook(46);
  // Wide enough for two hemistichs side by side.
  MakeItem(nullptr, "BookView", 2, {20, 20, 760, 580});
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(false);
  Show();
  // The page that ends with the book's first poem.
  std::int32_t poem = 0;
  while (poem < book.GetParagCount() && book.GetParagText(poem).find("\\s") == std::string_view::npos) ++poem;
  ASSERT_LT(poem, book.GetParagCount());
  ASSERT_TRUE(item->GoTo(std::max(0, poem - 2), 0, true));
  for (int i = 0; i < 20 && View()->Engine().GetLastVisLine() < View()->Data().FindParagLine(poem, false); ++i)
    View()->ScrollLineDown();
  PumpUntilIdle();
  WriteScreen("view-persian-page");
  // Footnote links, in the link colour.
  int links = 0;
  for (const KxRectSense& s : View()->Data().Senses()) links += s.kind == KxRectSense::kLink;
  EXPECT_GE(links, 1);
  // A couplet line: two hemistichs with the gap between them.
  bool couplet = false;
  for (int i = View()->Engine().GetFirstVisLine(); i <= View()->Engine().GetLastVisLine(); ++i) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    for (int k = 1; k < line.count; ++k) couplet = couplet || line.Entry(k + 1).x - line.Entry(k).x > 40;
  }
  EXPECT_TRUE(couplet);
}

TEST_F(ViewScreensTest, AnEnglishParagraphJustifiedWithGaps) {
  viewtest::AddEnglish(
      parags, {"\\FA reader opens a book at the page where the last reading stopped. The view lays out only the "
               "paragraphs that fill the window, and every line but a paragraph's last is stretched to the full "
               "width of the text, the slack spread over the gaps between its words.",
               "\\FThe same view shows Persian and Arabic text right to left, where the slack is drawn as kashida "
               "between joined letters instead."});
  MakeItem(&parags);
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(false);
  Show();
  WriteScreen("view-english-paragraph");
  const KxLineInfo& first = View()->Data().GetLineInfo(0);
  EXPECT_EQ(first.Entry(first.count).x, View()->State().GetSize().cx - 40) << "justified to the width";
}

TEST_F(ViewScreensTest, ASelectionHighlightsAndMarkImagesOnOneCharacter) {
  MakeItem();
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(false);
  const auto mark = Flag(RGB(220, 40, 40)), bookmark = Flag(RGB(40, 160, 40)), annot = Flag(RGB(40, 90, 220));
  item->SetMarkImage(mark.get());
  item->SetBookmarkImage(bookmark.get());
  item->SetAnnotMarkImage(annot.get());
  Show();
  Focus();
  // A highlight, then two overlapping ones, in paragraph 1.
  KxVDataManager& data = View()->Data();
  const auto wordAt = [&](std::int32_t line, int word) {
    // Just after the word-th blank of the line.
    KxVPos pos(1, line, 0);
    const KxLineInfo& info = data.GetLineInfo(data.FindLineInfo(pos));
    for (int k = 0, blanks = 0; k < info.count && blanks < word; ++k)
      if (info.Entry(k).character == ' ' && ++blanks == word) pos.charInLine = k + 1;
    data.SetAbsoluteFromLine(pos);
    return pos;
  };
  data.AddHilit(wordAt(0, 0), wordAt(0, 2), KxColor(255, 236, 120), 1);
  data.AddHilit(wordAt(1, 0), wordAt(1, 3), KxColor(150, 230, 150), 2);
  data.AddHilit(wordAt(1, 2), wordAt(1, 5), KxColor(160, 200, 255), 3);
  // Three marks on one character: the start of a word on paragraph 1's third line.
  const KxVPos at = wordAt(2, 1);
  View()->Data().InsertMark(at, 1);
  View()->Data().InsertBookmark(at, 1);
  View()->Data().InsertAnnotMark(at, 1);
  View()->Refresh(false);
  // A selection over two paragraphs.
  ASSERT_TRUE(View()->GoToPos(KxVPos(2, 1, 12), false));
  for (int i = 0; i < 5; ++i) Key(VK_DOWN, {VK_SHIFT});
  ASSERT_TRUE(View()->HasSelection());
  std::int32_t first = 0, last = 0;
  View()->GetSelParagRange(first, last);
  EXPECT_EQ(first, 2);
  EXPECT_GT(last, first);
  PumpUntilIdle();
  WriteScreen("view-selection-marks");
  WriteZoom("view-selection-marks-zoom", {480, 170, 640, 200}, 5);
  int images = 0;
  for (const KxRectSense& s : View()->Data().Senses())
    images += s.kind == KxRectSense::kBookmark || s.kind == KxRectSense::kAnnotMark;
  EXPECT_EQ(images, 2);
  // Where two highlights cover a character, it is white.
  KxColor colour;
  ASSERT_TRUE(data.HilitAtPos(wordAt(1, 2), colour));
  EXPECT_EQ(colour, foundation::kWhite);
}

TEST_F(ViewScreensTest, TheCaretsParagraphInItsOwnColours) {
  MakeItem();
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(true);
  Show();
  Focus();
  ASSERT_TRUE(View()->GoTo(2, 1, false));
  PumpUntilIdle();
  WriteScreen("view-current-paragraph");
  const int line = View()->Data().FindParagLine(2, true);
  int top = 0;
  for (int i = View()->Engine().GetFirstVisLine(); i < line; ++i) top += View()->Data().GetLineInfo(i).height;
  const POINT inside = OnScreen({3, top + 2}), before = OnScreen({3, top - 3});
  Screen::Get().Composite();
  EXPECT_EQ(ToColorRef(Screen::Get().Frame().At(inside.x, inside.y)), PagePalette()[1]);
  EXPECT_EQ(ToColorRef(Screen::Get().Frame().At(before.x, before.y)), PagePalette()[4]);
}

// A wide picture at a Persian paragraph's start leaves room for a short
// word a line (the longer third goes below it), a small one stands inside
// an Arabic paragraph's first line, and an English paragraph flows beside
// a third.
TEST_F(ViewScreensTest, PersianArabicAndEnglishTextBesidePictures) {
  const auto figure = [](int width, int height, platform::COLORREF colour) {
    return viewtest::MaskedImage(width, height, [=](int x, int y) {
      return x < 2 || y < 2 || x >= width - 2 || y >= height - 2 ? RGB(60, 60, 60) : colour;
    });
  };
  const auto wide = figure(470, 80, RGB(150, 190, 150)), small = figure(70, 60, RGB(200, 170, 120)),
             english = figure(160, 70, RGB(150, 170, 210));
  MakeItem(&parags);
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(false);
  Show();
  for (KxImage* image :
       {static_cast<KxImage*>(wide.get()), static_cast<KxImage*>(small.get()), static_cast<KxImage*>(english.get())})
    View()->AddBitmap(image);
  const std::string picture = "\\B\\000\\000\\000\\000\\";
  parags.AddParag("\\F" + picture + "000" +
                  viewtest::Markup("{دانش چراغ نویسندگان است و خرد راه است و کتاب سخن میگوید و خوانندگان هر "
                                   "دو از آن بهره میبرند و دانش چراغ راه است و خرد کتاب است و سخن دانش چراغ است و "
                                   "خرد راه است و کتاب سخن میگوید}"));
  parags.AddParag("\\G\\001\\F" + viewtest::Markup("{العلم نور يهدي القلوب }") + picture + "001" +
                  viewtest::Markup("{والكتاب صديق لا يخون من يقرؤه ويحفظ أسراره والعلم نور يهدي القلوب والكتاب "
                                   "صديق لا يخون من يقرؤه ويحفظ أسراره والعلم نور يهدي القلوب}"));
  viewtest::AddEnglish(parags, {"\\F" + picture + "002" +
                                "A picture stands beside the text, and the lines beside it start past its edge and "
                                "are stretched to the end of the line, while the lines below it have the whole "
                                "width of the text again, as every line but a paragraph's last."});
  View()->SetSource(&parags, true, false);
  PumpUntilIdle();
  WriteScreen("view-text-beside-pictures");
  const KxVState& state = View()->State();
  const int width = state.GetSize().cx - state.GetRightMargin() - state.GetLeftMargin();
  int pushed = 0;
  for (int i = View()->Engine().GetFirstVisLine(); i <= View()->Engine().GetLastVisLine(); ++i) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    for (int k = 0; k < line.count; ++k) {
      pushed += (line.Entry(k).flags & KxGlyphEntry::kGap) != 0;
      if (line.Entry(k).character != ' ') {
        EXPECT_LE(line.Entry(k + 1).x, width) << "line " << i << " entry " << k;
      }
    }
  }
  EXPECT_GE(pushed, 6) << "lines beside the three pictures";
  // The caret walks down through the line that holds only the room beside
  // the wide picture, and back.
  const KxLineInfo& besideOnly = View()->Data().GetLineInfo(2);
  EXPECT_EQ(besideOnly.count, 0);
  EXPECT_GE(besideOnly.top + besideOnly.height, 80) << "down to the picture's bottom";
  Focus();
  for (int i = 0; i < 4; ++i) Key(VK_DOWN);
  EXPECT_EQ(View()->GetCaret().parag, 0);
  EXPECT_GE(View()->GetCaret().line, 3);
  for (int i = 0; i < 4; ++i) Key(VK_UP);
  EXPECT_EQ(View()->GetCaret().parag, 0);
  EXPECT_EQ(View()->GetCaret().line, 0);
}

TEST_F(ViewScreensTest, ABackgroundImageWithColourBlocks) {
  MakeItem();
  item->SetPalette(0, PagePalette());
  item->SetCurParagMode(false);
  const auto paper = Paper();
  item->SetBackImage(paper.get());
  item->SetColourBlocks(true);
  Show();
  WriteScreen("view-background-blocks");
  // The page caption is a colour group: its characters' boxes are solid,
  // the paper shows beside it and below.
  const KxLineInfo& captionLine = View()->Data().GetLineInfo(0);
  const int right = View()->State().GetSize().cx - View()->State().GetRightMargin();
  const int middle = right - captionLine.Entry(captionLine.count / 2).x - 1;
  const POINT caption = OnScreen({middle, 1}), beside = OnScreen({4, 1});
  Screen::Get().Composite();
  EXPECT_EQ(ToColorRef(Screen::Get().Frame().At(caption.x, caption.y)), RGB(255, 255, 255))
      << "the background of the group's own palette";
  EXPECT_NE(ToColorRef(Screen::Get().Frame().At(beside.x, beside.y)), RGB(255, 255, 255));
  const int firstHeight = View()->Data().GetLineInfo(0).height;
  const int second = firstHeight + View()->Data().GetLineInfo(1).height + 8;
  const POINT paperAt = OnScreen({4, second});
  EXPECT_NE(ToColorRef(Screen::Get().Frame().At(paperAt.x, paperAt.y)), PagePalette()[4]);
}
