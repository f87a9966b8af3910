// Painting the text view, checked by pixels at known places: selection and
// highlight colours, mark images, the caret's paragraph, the background
// image and colour blocks, kashida and gaps, poems, links and figures.
#include "foundation/glyphtable.h"
#include "toolkit/kxrgn.h"
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// A picture of two stripes, each 8 pixels wide.
std::unique_ptr<KxBmp> Stripes(COLORREF left, COLORREF right) {
  return viewtest::ImageOf(16, 16, [=](int x, int) { return x < 8 ? left : right; });
}

bool IsLetterGlyph(int d) {
  const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(d));
  return row && row->kind == glyph::GlyphKind::Letter;
}

// An initial or medial form: the letter joins the one after it.
bool JoinsTheNextLetter(int d) {
  const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(d));
  return row && row->join == glyph::Joining::Dual &&
         (row->form == glyph::GlyphForm::Init || row->form == glyph::GlyphForm::Medi);
}

}  // namespace

class ViewPaintTest : public ViewWindowTest {
 protected:
  // Text coordinates of entry k of a visible line: its box across the band.
  RECT EntryBox(int lineIndex, int k) const {
    const KxView& view = *View();
    const KxLineInfo& line = view.Data().GetLineInfo(lineIndex);
    int top = 0;
    for (int i = view.Engine().GetFirstVisLine(); i < lineIndex; ++i) top += view.Data().GetLineInfo(i).height;
    const KxVPos pos(line.parag, 0);
    const int x0 = line.Entry(k).x, x1 = line.Entry(k + 1).x;
    if (view.Data().GetParagLanguage(pos) == foundation::Language::English) {
      const int left = view.Data().GetParagLeftMargin(pos);
      return {left + x0, top, left + x1, top + line.height};
    }
    const int right = view.State().GetSize().cx - view.Data().GetParagRightMargin(pos);
    return {right - x1, top, right - x0, top + line.height};
  }
  // Of the picture composed last.
  COLORREF TextPixel(int x, int y) const {
    const POINT s = OnScreen({x, y});
    return ToColorRef(Screen::Get().Frame().At(s.x, s.y));
  }
  // Pixels of a text-coordinate rectangle that are not `background`.
  int InkIn(const RECT& r, COLORREF background) const {
    Screen::Get().Composite();
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ink += TextPixel(x, y) != background;
    return ink;
  }
  bool HasColourIn(const RECT& r, COLORREF colour) const {
    Screen::Get().Composite();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (TextPixel(x, y) == colour) return true;
    return false;
  }

  // A view of the one paragraph `markup` (in `rows`) in the test palette,
  // drawn as the current paragraph wherever the caret is; not yet shown.
  void MakeOneParagraph(KxStrParag& rows, const std::string& markup) {
    rows.AddParag(viewtest::Markup(markup));
    MakeItem(&rows);
    item->SetPalette(0, palette);
    item->SetCurParagMode(false);
  }

  KxStrParag parags;
  const KxPalette palette = viewtest::TestPalette();
};

TEST_F(ViewPaintTest, AWrappedLinkGivesOneSenseRectanglePerLine) {
  viewtest::AddEnglish(parags, {"Before it \\k\\007\\000\\000\\000a link that runs on and on over the end of the line "
                                "and further still into the next one and ends\\E here."});
  MakeItem(&parags);
  Show();
  std::vector<RECT> rects;
  for (const KxRectSense& s : View()->Data().Senses())
    if (s.kind == KxRectSense::kLink && s.id == 7) rects.push_back(s.rect);
  // The link covers all three lines of the paragraph.
  ASSERT_EQ(View()->Data().GetLineCount(), 3);
  ASSERT_EQ(rects.size(), 3u);
  int top = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rects[static_cast<std::size_t>(i)].top, top) << i;
    top += View()->Data().GetLineInfo(i).height;
    EXPECT_EQ(rects[static_cast<std::size_t>(i)].bottom, top) << i;
  }
  const int left = View()->State().GetLeftMargin();
  EXPECT_GT(rects[0].left, left) << "the link starts inside the first line";
  EXPECT_EQ(rects[1].left, left);
  EXPECT_EQ(rects[2].left, left);
  EXPECT_LT(rects[2].right, rects[1].right) << "and ends inside the last";
}

TEST_F(ViewPaintTest, EveryMarkIsDrawnApartFromTheLetterItSitsOn) {
  // A vowel that touches its letter reads as part of it: the fatha of a
  // tatweel and of an isolated final ع was lost in the letter, while the
  // marks of the words beside them showed.
  MakeOneParagraph(parags, "{ضاعَ ـَم ـِت فوقَ غيثٍ}");
  Show();
  Screen::Get().Composite();
  ASSERT_EQ(View()->Data().GetLineCount(), 1);
  const KxLineInfo& line = View()->Data().GetLineInfo(0);
  const RECT band{0, 0, View()->State().GetSize().cx, line.height};
  const auto inBand = [&](int x, int y) {
    return x >= band.left && x < band.right && y >= band.top && y < band.bottom;
  };
  int marked = 0;
  for (int k = 0; k < line.count; ++k) {
    const KxGlyphEntry& entry = line.Entry(k);
    if (!entry.diacritic1) continue;
    ++marked;
    const RECT box = EntryBox(0, k);
    int markPixels = 0, touching = 0;
    for (int y = band.top; y < band.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        if (TextPixel(x, y) != palette[2]) continue;
        ++markPixels;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            touching += inBand(x + dx, y + dy) && TextPixel(x + dx, y + dy) == palette[3];
      }
    EXPECT_GT(markPixels, 0) << "no mark over entry " << k << " (glyph " << int{entry.character} << ")";
    EXPECT_EQ(touching, 0) << "the mark of entry " << k << " meets its letter (glyph " << int{entry.character} << ")";
  }
  EXPECT_EQ(marked, 5);
}

TEST_F(ViewPaintTest, SelectionAndHighlightsColourTheirCellsOverlapsAreWhite) {
  viewtest::AddEnglish(parags, {"alpha beta gamma delta epsilon"});
  MakeItem(&parags);
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  Show();
  Focus();
  // Highlights over 0..8 and 6..14, then a selection over 20..24.
  for (int i = 0; i < 9; ++i) Key(VK_RIGHT, {VK_SHIFT});
  ASSERT_GT(item->AddHilitFromSelection(KxColor(255, 0, 0)), 0);
  ASSERT_TRUE(View()->GoToPos(KxVPos(0, 6), false));
  for (int i = 0; i < 9; ++i) Key(VK_RIGHT, {VK_SHIFT});
  ASSERT_GT(item->AddHilitFromSelection(KxColor(0, 0, 255)), 0);
  ASSERT_TRUE(View()->GoToPos(KxVPos(0, 20), false));
  for (int i = 0; i < 5; ++i) Key(VK_RIGHT, {VK_SHIFT});
  Screen::Get().Composite();
  auto at = [&](int k) {
    const RECT box = EntryBox(0, k);
    return TextPixel((box.left + box.right) / 2, box.top + 1);
  };
  EXPECT_EQ(at(2), RGB(255, 0, 0));
  EXPECT_EQ(at(7), RGB(255, 255, 255)) << "two highlights";
  EXPECT_EQ(at(12), RGB(0, 0, 255));
  EXPECT_EQ(at(17), palette[4]);
  EXPECT_EQ(at(22), palette[9]);
  EXPECT_TRUE(HasColourIn(EntryBox(0, 24), palette[11])) << "selected text";
  EXPECT_TRUE(HasColourIn(EntryBox(0, 17), palette[3]));
}

TEST_F(ViewPaintTest, AMarkABookmarkAndAnAnnotationOnOneCharacterStandSideBySide) {
  viewtest::AddEnglish(parags, {"alpha beta gamma"});
  MakeItem(&parags);
  item->SetPalette(0, palette);
  const auto mark = viewtest::MaskedImage(6, 10, RGB(255, 0, 0));
  const auto bookmark = viewtest::MaskedImage(6, 10, RGB(0, 160, 0));
  const auto annot = viewtest::MaskedImage(6, 10, RGB(0, 0, 255));
  item->SetMarkImage(mark.get());
  item->SetBookmarkImage(bookmark.get());
  item->SetAnnotMarkImage(annot.get());
  Show();
  KxVDataManager& data = View()->Data();
  ASSERT_TRUE(data.InsertMark(KxVPos(0, 6), 1));
  ASSERT_TRUE(data.InsertBookmark(KxVPos(0, 6), 2));
  ASSERT_TRUE(data.InsertAnnotMark(KxVPos(0, 6), 3));
  View()->Refresh(false);
  PumpUntilIdle();
  // Layout kept room for the three before "beta".
  const KxLineInfo& line = data.GetLineInfo(0);
  EXPECT_EQ(line.Entry(6).flags & (KxGlyphEntry::kMark | KxGlyphEntry::kBookmark | KxGlyphEntry::kAnnotMark),
            KxGlyphEntry::kMark | KxGlyphEntry::kBookmark | KxGlyphEntry::kAnnotMark);
  // Left of the character, leftward: mark, bookmark, annotation.
  const RECT beta = EntryBox(0, 6);
  const int y = (beta.top + beta.bottom) / 2;
  const int edge = beta.left + View()->State().GetCurFontRecord().secondCorrection;
  Screen::Get().Composite();
  EXPECT_EQ(TextPixel(edge - 3, y), RGB(255, 0, 0));
  EXPECT_EQ(TextPixel(edge - 9, y), RGB(0, 160, 0));
  EXPECT_EQ(TextPixel(edge - 15, y), RGB(0, 0, 255));
  EXPECT_NE(TextPixel(edge - 21, y), RGB(0, 0, 255));
  int bookmarks = 0, annots = 0;
  for (const KxRectSense& s : data.Senses()) {
    if (s.kind == KxRectSense::kBookmark && s.id == 2) ++bookmarks;
    if (s.kind == KxRectSense::kAnnotMark && s.id == 3) ++annots;
  }
  EXPECT_EQ(bookmarks, 1);
  EXPECT_EQ(annots, 1);
}

TEST_F(ViewPaintTest, RightToLeftMarkImagesLieRightOfTheirCharacter) {
  viewtest::AddPersian(parags, 1, 1);
  MakeItem(&parags);
  item->SetPalette(0, palette);
  const auto bookmark = viewtest::MaskedImage(6, 10, RGB(0, 160, 0));
  const auto annot = viewtest::MaskedImage(6, 10, RGB(0, 0, 255));
  item->SetBookmarkImage(bookmark.get());
  item->SetAnnotMarkImage(annot.get());
  Show();
  const KxLineInfo& line0 = View()->Data().GetLineInfo(0);
  int word = 0;
  while (line0.Entry(word).character != ' ') ++word;
  ++word;  // the second word's first character
  View()->Data().InsertBookmark(KxVPos(0, word), 5);
  View()->Data().InsertAnnotMark(KxVPos(0, word), 6);
  View()->Refresh(false);
  PumpUntilIdle();
  const RECT box = EntryBox(0, word);
  const int y = (box.top + box.bottom) / 2;
  const int edge = box.right - View()->State().GetCurFontRecord().firstCorrection;
  Screen::Get().Composite();
  EXPECT_EQ(TextPixel(edge + 3, y), RGB(0, 160, 0));
  EXPECT_EQ(TextPixel(edge + 9, y), RGB(0, 0, 255));
}

TEST_F(ViewPaintTest, OnlyTheCaretsParagraphTakesTheCurrentColours) {
  viewtest::AddEnglish(parags, {"first paragraph", "second paragraph", "third paragraph"});
  MakeItem(&parags);
  item->SetPalette(0, palette);
  Show();
  Focus();
  Key(VK_DOWN);
  ASSERT_EQ(View()->GetCaret().parag, 1);
  const int width = View()->State().GetSize().cx;
  const RECT first = EntryBox(0, 0), second = EntryBox(1, 0), third = EntryBox(2, 0);
  Screen::Get().Composite();
  EXPECT_EQ(TextPixel(width - 5, first.top + 2), palette[4]);
  EXPECT_EQ(TextPixel(width - 5, second.top + 2), palette[1]);
  EXPECT_EQ(TextPixel(2, second.top + 2), palette[1]);
  EXPECT_EQ(TextPixel(width - 5, third.top + 2), palette[4]);
  const RECT line1{0, first.top, width / 2, first.bottom}, line2{0, second.top, width / 2, second.bottom};
  EXPECT_TRUE(HasColourIn(line2, palette[3]));
  EXPECT_FALSE(HasColourIn(line2, palette[6]));
  EXPECT_TRUE(HasColourIn(line1, palette[6]));
  EXPECT_FALSE(HasColourIn(line1, palette[3]));
  // Without the mode every paragraph is alike.
  item->SetCurParagMode(false);
  item->Refresh(false);
  PumpUntilIdle();
  Screen::Get().Composite();
  EXPECT_EQ(TextPixel(width - 5, second.top + 2), palette[4]);
  EXPECT_TRUE(HasColourIn(line1, palette[3]));
}

TEST_F(ViewPaintTest, TheBackgroundImageStaysWithTheViewColourGroupsMayBeSolid) {
  viewtest::AddEnglish(parags, {"plain words \\i\\002in a colour group\\E and plain again"});
  MakeItem(&parags);
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  const auto image = Stripes(RGB(200, 230, 200), RGB(230, 200, 200));
  item->SetBackImage(image.get(), {3, 0});
  Show();
  const int top = View()->State().GetTopMargin();
  // Below the text, and in the top margin: the stripes, shifted by the origin.
  const RECT firstBox = EntryBox(0, 0);
  const int below = firstBox.bottom + 10;
  Screen::Get().Composite();
  for (int x : {0, 4, 5, 12, 13, 100}) {
    const COLORREF expected = (x + 3) % 16 < 8 ? RGB(200, 230, 200) : RGB(230, 200, 200);
    EXPECT_EQ(TextPixel(x, below), expected) << "x " << x;
    EXPECT_EQ(TextPixel(x, -top + 3), expected) << "margin x " << x;
  }
  // Inside the group the image shows too, until colour blocks are on.
  const RECT group = EntryBox(0, 14);
  auto bandColour = [&] {
    Screen::Get().Composite();
    return TextPixel(group.left + 1, group.top + 1);
  };
  EXPECT_NE(bandColour(), palette[4]);
  item->Destroy();
  item->SetColourBlocks(true);
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(bandColour(), palette[4]);
  const RECT plain = EntryBox(0, 2);
  EXPECT_NE(TextPixel(plain.left + 1, plain.top + 1), palette[4]);
}

TEST_F(ViewPaintTest, JustifiedPersianStretchesWithKashidaEnglishWithGaps) {
  viewtest::AddPersian(parags, 1, 3);
  viewtest::AddEnglish(parags, {"\\FJustified English text runs over several lines so that the first of them has "
                                "to be stretched to the full width of the view."});
  // A Persian paragraph with a Latin run in its first line (stored reversed).
  const std::string sentence =
      "{از آداب نوشتن و خواندن سخن می‌رود و یاران گفته‌ها را به یاد "
      "می‌سپرند.} ";
  parags.AddParag(viewtest::Markup("{در این فصل}\\G\\002 txet nitaL a \\G\\000" + sentence + sentence + sentence));
  MakeItem(&parags);
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  Show();
  // The widest kashida of the Persian paragraph's full lines.
  int index = 0, widest = 0, stretch = -1;
  for (int i = 0; i < View()->Data().FindParagLine(0, false); ++i) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    for (int k = 0; k < line.count; ++k)
      if (line.Entry(k).character != ' ' && line.Entry(k).stretch > stretch) {
        index = i;
        widest = k;
        stretch = line.Entry(k).stretch;
      }
  }
  const KxLineInfo& persian = View()->Data().GetLineInfo(index);
  ASSERT_GE(stretch, 3);
  const RECT box = EntryBox(index, widest);
  const int baseline = box.top + persian.ascent;
  // The stretch lies on the entry's left; the kashida runs along the baseline there.
  const RECT kashida{box.left + 1, baseline - 3, box.left + stretch - 1, baseline + 1};
  EXPECT_GT(InkIn(kashida, palette[4]), stretch / 2);
  // The English line reaches across the whole width; the slack widens the
  // gaps between its words, which stay empty, and no letter.
  const int english = View()->Data().FindParagLine(1, true);
  const KxLineInfo& line = View()->Data().GetLineInfo(english);
  const int width = View()->State().GetSize().cx - 2 * 20;
  EXPECT_EQ(line.Entry(line.count).x, width);
  int stretched = 0, blank = -1;
  for (int k = 0; k < line.count; ++k) {
    if (line.Entry(k).stretch <= 0) continue;
    EXPECT_EQ(line.Entry(k).character, ' ') << "entry " << k;
    ++stretched;
    if (blank < 0) blank = k;
  }
  EXPECT_GT(stretched, 3);
  ASSERT_GE(blank, 0);
  const RECT gap = EntryBox(english, blank);
  EXPECT_EQ(InkIn({gap.left + 1, gap.top, gap.right - 1, gap.bottom}, palette[4]), 0);
  // A Latin run in the Persian paragraph widens its gaps too, without kashida.
  const int mixedIndex = View()->Data().FindParagLine(2, true);
  ASSERT_GE(mixedIndex, 0);
  const KxLineInfo& mixed = View()->Data().GetLineInfo(mixedIndex);
  int latin = -1;
  for (int k = 0; k < mixed.count && latin < 0; ++k)
    if (mixed.Entry(k).character == ' ' && mixed.Entry(k).stretch > 0) latin = k;
  ASSERT_GE(latin, 0);
  const RECT latinGap = EntryBox(mixedIndex, latin);
  EXPECT_EQ(InkIn({latinGap.left + 1, latinGap.top, latinGap.right - 1, latinGap.bottom}, palette[4]), 0);
}

TEST_F(ViewPaintTest, KashidaJoinsAStretchedLetterToTheNextAndNeverFollowsALetterThatDoesNotJoin) {
  // Alef, dal and reh join no letter after them: دانش must not read دلنش,
  // را برای not رابرای, الطالب not للطالب.
  std::string text;
  for (int i = 0; i < 8; ++i) text += "{دانش را برای الطالب} ";
  // A narrow view, so that the lines have much to stretch.
  parags.AddParag(viewtest::Markup(text));
  MakeItem(&parags, "BookView", 2, {40, 30, 340, 530});
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  item->SetAlignment(0);
  Show();
  const int lines = View()->Data().GetLineCount();
  ASSERT_GE(lines, 3);
  // The band along the baseline where joining strokes run.
  const auto band = [&](int i) {
    const RECT box = EntryBox(i, 0);
    const int baseline = box.top + View()->Data().GetLineInfo(i).ascent;
    return std::pair{baseline - 4, baseline + 2};
  };
  // Unjustified, each pair of a letter that does not join and the letter
  // after it, from the next letter's right edge to the first one's left:
  // its pixels, and the blank columns that part them.
  struct Pair {
    int line, k;
    std::vector<COLORREF> pixels;
  };
  std::vector<Pair> pairs;
  const auto pixelsOf = [&](int i, int k) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    const RECT first = EntryBox(i, k), next = EntryBox(i, k + 1);
    const int from = first.left - (next.Width() - std::max<int>(0, line.Entry(k + 1).stretch));
    const int to = first.left + first.Width() - std::max<int>(0, line.Entry(k).stretch);
    const auto [top, bottom] = band(i);
    std::vector<COLORREF> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = from; x < to; ++x) pixels.push_back(TextPixel(x, y));
    return std::tuple{pixels, from, to};
  };
  Screen::Get().Composite();
  for (int i = 0; i + 1 < lines; ++i) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    for (int k = 0; k + 1 < line.count; ++k) {
      const int c = line.Entry(k).character;
      if (!IsLetterGlyph(c) || JoinsTheNextLetter(c) || !IsLetterGlyph(line.Entry(k + 1).character)) continue;
      auto [pixels, from, to] = pixelsOf(i, k);
      const auto [top, bottom] = band(i);
      int blankColumns = 0;
      for (int x = from; x < to; ++x) {
        bool blank = true;
        for (int y = top; y < bottom; ++y) blank = blank && TextPixel(x, y) == palette[4];
        blankColumns += blank;
      }
      EXPECT_GT(blankColumns, 0) << "letters " << c << " and " << int{line.Entry(k + 1).character} << " stand apart";
      pairs.push_back({i, k, pixels});
    }
  }
  ASSERT_GE(pairs.size(), 20u);
  // Justified, such a pair is drawn as it was: nothing in its gap.
  item->Destroy();
  item->SetAlignment(3);
  item->Create(&host);
  PumpUntilIdle();
  ASSERT_EQ(View()->Data().GetLineCount(), lines);
  Screen::Get().Composite();
  int changed = 0;
  for (const Pair& pair : pairs) {
    const KxLineInfo& line = View()->Data().GetLineInfo(pair.line);
    const auto [pixels, from, to] = pixelsOf(pair.line, pair.k);
    if (pixels == pair.pixels) continue;
    ++changed;
    ADD_FAILURE() << "line " << pair.line << ": ink after letter " << int{line.Entry(pair.k).character}
                  << " towards letter " << int{line.Entry(pair.k + 1).character} << " (stretched "
                  << line.Entry(pair.k + 1).stretch << ")";
  }
  EXPECT_EQ(changed, 0);
  // The stretch of a letter that joins the next runs on the baseline
  // between the two, column by column.
  int stretched = 0;
  for (int i = 0; i + 1 < lines; ++i) {
    const KxLineInfo& line = View()->Data().GetLineInfo(i);
    const auto [top, bottom] = band(i);
    for (int k = 0; k < line.count; ++k) {
      const int stretch = line.Entry(k).stretch;
      if (stretch <= 0 || line.Entry(k).character == ' ') continue;
      EXPECT_TRUE(JoinsTheNextLetter(line.Entry(k).character)) << "letter " << int{line.Entry(k).character};
      ++stretched;
      const RECT box = EntryBox(i, k);
      for (int x = box.left; x < box.left + stretch; ++x)
        EXPECT_TRUE(HasColourIn({x, top, x + 1, bottom}, palette[3]))
            << "line " << i << " letter " << int{line.Entry(k).character} << " column " << x - box.left;
    }
  }
  EXPECT_GE(stretched, 10);
}

TEST_F(ViewPaintTest, CoupletsAsTheLibraryWritesThemStandSideBySide) {
  // Verse after verse: first hemistich, hemistich end, second hemistich, verse end.
  const std::string h1 = viewtest::Markup("{دل را به دانش روشن کن}"),
                    h2 = viewtest::Markup("{که جان از خرد یابد توان}");
  const std::string h3 = viewtest::Markup("{چو شب رفت روز آید}"), h4 = viewtest::Markup("{نماند به یک حال جهان}");
  parags.AddParag("\\s" + h1 + "\\z" + h2 + "\\Z" + h3 + "\\z" + h4 + "\\Z\\E");
  MakeItem(&parags);
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  Show();
  ASSERT_EQ(View()->Data().GetLineCount(), 2) << "a line a couplet";
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    const KxLineInfo& line = View()->Data().GetLineInfo(index);
    // The gap entry between the hemistichs spans the middle, empty.
    int gap = -1;
    for (int k = 1; k < line.count && gap < 0; ++k)
      if (line.Entry(k + 1).x - line.Entry(k).x > 30) gap = k;
    ASSERT_GT(gap, 0);
    const RECT middle = EntryBox(index, gap);
    EXPECT_EQ(InkIn({middle.left + 4, middle.top, middle.right - 4, middle.bottom}, palette[4]), 0);
    // Both hemistichs' last characters are drawn in their own boxes.
    EXPECT_GT(InkIn(EntryBox(index, gap - 1), palette[4]), 0);
    EXPECT_GT(InkIn(EntryBox(index, line.count - 1), palette[4]), 0);
    EXPECT_GT(InkIn(EntryBox(index, gap + 1), palette[4]), 0);
  }
}

TEST_F(ViewPaintTest, FiguresAreDrawnInTheFigureColourOverTheText) {
  // A 40 x 12 frame at (10, 3) from the paragraph's origin (code 120 on).
  viewtest::AddEnglish(parags, {"\\O\\001Framed \\b\\010\\000\\003\\000\\040\\000\\012\\000text."});
  MakeItem(&parags);
  item->SetPalette(0, palette);
  Show();
  ASSERT_EQ(View()->Figures().size(), 1u);
  const int left = View()->State().GetLeftMargin() + 10;
  Screen::Get().Composite();
  EXPECT_EQ(TextPixel(left, 3), palette[7]);
  EXPECT_EQ(TextPixel(left + 20, 3), palette[7]);
  EXPECT_EQ(TextPixel(left + 39, 8), palette[7]);
  EXPECT_EQ(TextPixel(left + 20, 14), palette[7]);
  EXPECT_EQ(View()->Figures()[0].kind, KxFigureInfo::kRectangle);
}

TEST_F(ViewPaintTest, ARowRegionShiftsRightToLeftLinesLeft) {
  viewtest::AddPersian(parags, 1, 1);
  MakeItem(&parags);
  item->SetPalette(0, palette);
  item->SetCurParagMode(false);
  item->SetAlignment(0);
  // Rows end 100 pixels short of the text area's right edge (the view's
  // width less its two-pixel border).
  const int area = kViewRect.right - kViewRect.left - 4;
  KxRgn rows;
  rows.SetRect({0, 0, area - 100, 2000});
  item->SetRowRegion(&rows);
  Show();
  const int width = View()->State().GetSize().cx;
  const RECT rightStrip{width - View()->State().GetRightMargin() - 60, 0, width - View()->State().GetRightMargin(),
                        View()->Data().GetLineInfo(0).height};
  EXPECT_EQ(InkIn(rightStrip, palette[4]), 0) << "the line's start moved left";
  const RECT shifted{rightStrip.left - 100, rightStrip.top, rightStrip.right - 100, rightStrip.bottom};
  EXPECT_GT(InkIn(shifted, palette[4]), 0);
  item->SetRowRegion(nullptr);
  item->Destroy();
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_GT(InkIn(rightStrip, palette[4]), 0);
}

TEST_F(ViewPaintTest, TextAJumpBackWouldCoverIsCutBeforeTheColumn) {
  // A list of captions in columns: a red title longer than the 40 pixels
  // its column gives it, then a black word placed by a jump back to 40.
  struct Case {
    std::string markup;
    bool english;
  };
  const Case cases[] = {
      {"\\f\\255\\000\\000{تدبیر منزل دهستانی}\\E\\j\\040\\000{باب}", false},
      {"\\G\\002\\f\\255\\000\\000Householding\\E\\j\\040\\000Chapter", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    KxStrParag rows;
    MakeOneParagraph(rows, c.markup);
    item->SetAlignment(0);  // at the line's start
    item->SetFlag1(true);
    Show();
    const KxLineInfo& line = View()->Data().GetLineInfo(0);
    ASSERT_EQ(View()->Data().GetLineCount(), 1);
    const int width = View()->State().GetSize().cx;
    const int start = c.english ? View()->State().GetLeftMargin() : width - View()->State().GetRightMargin();
    Screen::Get().Composite();
    int redFar = -1, ink = 0;  // the red pixel furthest from the line's start
    for (int y = 0; y < line.height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF at = TextPixel(x, y);
        if (at == RGB(255, 0, 0)) redFar = std::max(redFar, c.english ? x - start : start - x);
        ink += at == RGB(0, 0, 0);
      }
    EXPECT_GT(ink, 0) << "the word the jump placed";
    // The title is cut, its dots short of the column (in the wide English
    // face only the dots are left).
    EXPECT_GT(redFar, 10);
    EXPECT_LT(redFar, 40);
    item.reset();
  }
}

// A footnote sign closes its link with no blank after it: a word glued to
// it still stands a gap apart, in both directions of text, while a full stop
// stays against the sign.
TEST_F(ViewPaintTest, AWordAfterALinkStandsAGapApartFromItsSign) {
  struct Case {
    std::string markup;
    bool english;
    bool word;  // a word follows the sign (else a full stop)
  };
  const Case cases[] = {
      {"{مزاجی}\\k\\001\\000\\000\\000{**}\\E{است}", false, true},
      {"{مزاجی}\\k\\001\\000\\000\\000{**}\\E{.}", false, false},
      {"\\G\\002temper\\k\\001\\000\\000\\000**\\Eis", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    KxStrParag rows;
    MakeOneParagraph(rows, c.markup);
    Show();
    ASSERT_EQ(View()->Data().GetLineCount(), 1);
    const int height = View()->Data().GetLineInfo(0).height;
    const int width = View()->State().GetSize().cx;
    Screen::Get().Composite();
    // The columns the sign's ink covers, and the text's ink nearest to them
    // on the side the reading goes on to.
    int signFrom = width, signTo = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (TextPixel(x, y) == palette[8]) signFrom = std::min(signFrom, x), signTo = std::max(signTo, x);
    ASSERT_LE(signFrom, signTo) << "the sign is drawn";
    int gap = width;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF at = TextPixel(x, y);
        if (at != palette[3] && at != palette[6]) continue;
        if (c.english && x > signTo) gap = std::min(gap, x - signTo - 1);
        if (!c.english && x < signFrom) gap = std::min(gap, signFrom - x - 1);
      }
    if (c.word)
      EXPECT_GE(gap, 3);
    else
      EXPECT_LE(gap, 2);
    item.reset();
  }
}

// A view whose item asks for transition painting brings each new page in
// through an effect and ends on the same picture as a plain paint; a paint
// that comes while the effect runs draws without one.
TEST_F(ViewPaintTest, ATransitionPaintEndsOnThePlainPaintsPicture) {
  RECT r{};
  auto picture = [&r] {
    Screen::Get().Composite();
    std::vector<platform::Pixel> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Screen::Get().Frame().At(x, y) & 0xFFFFFF);
    return pixels;
  };
  MakeItem();
  Show();
  r = View()->GetWindowRect();
  const auto plain = picture();
  Hide();
  // What the effect starts from differs from the page in every pixel.
  host.GetDC()->FillSolidRect(kViewRect, RGB(1, 2, 3));
  ASSERT_FALSE(picture() == plain);
  item->SetTransitionPaint(true);
  Show();
  EXPECT_TRUE(picture() == plain);
}
