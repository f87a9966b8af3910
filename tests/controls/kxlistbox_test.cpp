// The list box as a direct window over lists of given rows: which rows it
// holds and moves through, keys, the mouse and the wheel, range marking,
// columns, cells cut to their width, formatted rows with colours and hot
// spots, and hostile rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/kxlistbox.h"
#include "foundation/fonttable.h"
#include "foundation/glyphtext.h"
#include "foundation/kxmemcollect.h"
#include "foundation/latinorder.h"
#include "platform/bitmap.h"
#include "toolkit/textout.h"
#include "controlsfixture.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/toolkitservices.h"

using namespace platform;
using controlstest::ControlsTest;
using controlstest::NumberedRows;
using controlstest::RowList;
using toolkittest::Recorder;
using toolkittest::Shot;

namespace {

constexpr int kPersianFont = 84;
constexpr int kEnglishFont = 1;

// Column colours that tell the row states apart.
constexpr KxColor kNormal{250, 250, 250}, kNormalText{0, 0, 0};
constexpr KxColor kIdle{200, 200, 200}, kFocusBar{0, 0, 160}, kMarked{20, 140, 20};

void Colors(KxColor (&c)[12]) {
  const KxColor all[12] = {
      kNormal,   kNormalText,        foundation::kRed,    kIdle,   foundation::kBlack, foundation::kRed,
      kFocusBar, foundation::kWhite, foundation::kYellow, kMarked, foundation::kWhite, foundation::kWhite};
  std::copy(std::begin(all), std::end(all), std::begin(c));
}

class ListBoxTest : public ControlsTest {
 protected:
  // A direct list 300 wide showing ten rows, at (20, 20) on the host, with
  // its own scroll bar; the listener hears every event.
  KxListBox* Make(RowList& rows, bool centred = false, int language = 2, int columns = 0) {
    const foundation::Language shown = foundation::kAllLanguages[language];
    list = std::make_unique<KxListBox>(&rows, language == 2 ? kEnglishFont : kPersianFont, nullptr, centred, shown, 0,
                                       language == 2 ? kPersianFont : kEnglishFont);
    KxColor c[12];
    Colors(c);
    for (int i = 0; i < columns; ++i) list->AddColumn(language == 2 ? 1 : 2, 150, -1, shown, c, -1);
    EXPECT_TRUE(list->Create(0, {20, 20, 320, 220}, &host, 300));
    const int h = list->RowHeight();
    list->MoveWindow(20, 20, 300, 10 * h, true);
    listener.Make();
    list->AddInform(&listener, 0x7FFF);
    list->SetCurRow(0);
    PumpUntilIdle();
    return list.get();
  }
  std::vector<int> Events() const { return listener.Events(WM_LIST_NOTIFY); }
  int Count(int event) const {
    const std::vector<int> e = Events();
    return static_cast<int>(std::count(e.begin(), e.end(), event));
  }
  void Press(int key, int times = 1) {
    for (int i = 0; i < times; ++i) InjectKeyPress(key);
    PumpUntilIdle();
  }
  // The centre of row `entry` on the screen.
  POINT RowPoint(int entry) const {
    const RECT r = list->GetWindowRect();
    return {r.left + 150, r.top + entry * list->RowHeight() + list->RowHeight() / 2};
  }
  // Pixels of a colour inside a rectangle of the list's client area.
  int PixelsOf(const Shot& shot, RECT r, COLORREF color) const {
    const RECT w = list->GetWindowRect();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += shot.At(w.left + x, w.top + y) == color;
    return n;
  }

  std::unique_ptr<KxListBox> list;
  Recorder listener;
};

TEST_F(ListBoxTest, HoldsOnlyTheRowsThatFit) {
  RowList rows(NumberedRows(100000));
  Make(rows);
  EXPECT_EQ(list->VisibleRows(), 10);
  EXPECT_EQ(list->GetCount(), 10);
  list->SetCurRow(99990);
  EXPECT_EQ(list->TopRow(), 99990);
  EXPECT_EQ(list->GetCount(), 10);
  EXPECT_EQ(list->GetItemData(9), 99999);
  EXPECT_EQ(list->SetCurRow(100000), 0);
  EXPECT_EQ(list->SetCurRow(-1), 0);
  EXPECT_EQ(list->GetCurRow(), 99990);
}

TEST_F(ListBoxTest, MovesWithAndWithoutTheCentredOption) {
  struct Case {
    int rows;
    bool centred;
    int go;     // SetCurRow first
    int downs;  // then Down presses
    int key;    // then this key (0: none)
    int top, entry, events8;
  };
  const Case cases[] = {
      // Down on the last visible entry loads one row at the bottom.
      {30, false, 0, 10, 0, 1, 9, 10},
      // 25 rows, top 15, current 20: Page Down loads from row 24.
      {25, false, 15, 5, VK_NEXT, 24, 0, 6},
      {25, false, 15, 5, VK_PRIOR, 5, 5, 6},
      {40, false, 3, 0, VK_END, 39, 0, 1},
      {40, false, 30, 0, VK_HOME, 0, 0, 1},
      // Centred: row 50 is the fifth entry; row 2 loads from row 0.
      {100, true, 50, 0, 0, 46, 4, 0},
      {100, true, 2, 0, 0, 0, 2, 0},
      {100, true, 50, 1, 0, 46, 5, 1},
  };
  for (const Case& c : cases) {
    RowList rows(NumberedRows(c.rows));
    Make(rows, c.centred);
    list->SetFocus();
    list->SetCurRow(c.go);
    PumpUntilIdle();
    listener.log.clear();
    Press(VK_DOWN, c.downs);
    if (c.key) Press(c.key);
    EXPECT_EQ(list->TopRow(), c.top) << c.rows << " rows, " << c.go << " + " << c.downs << " key " << c.key;
    EXPECT_EQ(list->GetCurSel(), c.entry) << c.rows << " rows, " << c.go << " + " << c.downs << " key " << c.key;
    EXPECT_EQ(list->GetCurRow(), list->TopRow() + list->GetCurSel());
    EXPECT_EQ(Count(KxListBox::kMoved), c.events8) << c.rows << " rows, " << c.go << " + " << c.downs;
    list.reset();
  }
}

TEST_F(ListBoxTest, OnTheLastRecordNothingMovesButTheMoveIsTold) {
  RowList rows(NumberedRows(12));
  Make(rows);
  list->SetCurRow(11);
  listener.log.clear();
  list->Move(KxListBox::kNextRow, 0);
  EXPECT_EQ(list->GetCurRow(), 11);
  EXPECT_EQ(list->TopRow(), 11);
  EXPECT_EQ(Events(), std::vector<int>{KxListBox::kMoved});
}

TEST_F(ListBoxTest, ShiftArrowsMarkARangeAndCtrlAMarksEverything) {
  RowList rows(NumberedRows(30));
  Make(rows);
  list->SetOptions(0, 0, 0, 0, 0, 0, 1);
  list->SetFocus();
  list->SetCurRow(4);
  PumpUntilIdle();
  InjectKey(VK_SHIFT, true);
  Press(VK_DOWN, 3);
  InjectKey(VK_SHIFT, false);
  PumpUntilIdle();
  for (int row = 2; row <= 9; ++row) EXPECT_EQ(list->IsMarked(row), row >= 4 && row <= 7) << row;
  // A plain key ends the extension; the range stays until the next click.
  Press(VK_UP);
  EXPECT_TRUE(list->IsMarked(5));
  InjectKey(VK_CONTROL, true);
  Press('A');
  InjectKey(VK_CONTROL, false);
  PumpUntilIdle();
  EXPECT_EQ(list->RangeAnchor(), 0);
  EXPECT_EQ(list->RangeEnd(), 29);
  EXPECT_TRUE(list->IsMarked(0) && list->IsMarked(29));
  // A plain click makes anchor and end the clicked row: nothing is marked.
  InjectClick(RowPoint(3));
  PumpUntilIdle();
  EXPECT_EQ(list->RangeAnchor(), list->TopRow() + 3);
  EXPECT_EQ(list->RangeEnd(), list->TopRow() + 3);
  EXPECT_FALSE(list->IsMarked(list->RangeAnchor()));
  EXPECT_EQ(list->GetCurRow(), list->TopRow() + 3);
}

TEST_F(ListBoxTest, ARangeIsMarkedInEitherOrderAndDrawnInItsColours) {
  RowList rows(NumberedRows(30));
  Make(rows, false, 2, 1);
  list->SetOptions(0, 0, 0, 0, 0, 0, 1);
  list->SetCurRow(0);
  // Anchor 5 and end 2 through a drag from row 5 up to row 2.
  InjectMouseButton(WM_LBUTTONDOWN, RowPoint(5));
  InjectMouseMove(RowPoint(2));
  InjectMouseButton(WM_LBUTTONUP, RowPoint(2));
  PumpUntilIdle();
  EXPECT_EQ(list->RangeAnchor(), 5);
  EXPECT_EQ(list->RangeEnd(), 2);
  list->Invalidate(true);
  PumpUntilIdle();
  const Shot shot;
  const int h = list->RowHeight();
  for (int row = 0; row < 8; ++row) {
    const bool marked = row >= 2 && row <= 5;
    EXPECT_EQ(shot.At(list->GetWindowRect().left + 280, list->GetWindowRect().top + row * h + 1),
              marked                     ? COLORREF(kMarked)
              : row == list->GetCurSel() ? COLORREF(kFocusBar)
                                         : COLORREF(kNormal))
        << row;
  }
}

TEST_F(ListBoxTest, TheCurrentRowShowsTheFocus) {
  RowList rows(NumberedRows(30));
  Make(rows, true, 2, 1);
  list->SetCurRow(9);
  Window other;
  other.Create("", "other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {400, 400, 410, 410}, &host);
  other.SetFocus();
  PumpUntilIdle();
  const int y = list->GetCurSel() * list->RowHeight();
  const RECT w = list->GetWindowRect();
  {
    const Shot shot;
    EXPECT_EQ(shot.At(w.left + 280, w.top + y + 2), COLORREF(kIdle));
    EXPECT_EQ(shot.At(w.left, w.top + y), COLORREF(kIdle)) << "no focus frame";
  }
  list->SetFocus();
  PumpUntilIdle();
  const Shot shot;
  EXPECT_EQ(shot.At(w.left + 280, w.top + y + 2), COLORREF(kFocusBar));
  // The frame's two colours alternate with the coordinate.
  const COLORREF odd = RGB(20, 230, 240), even = RGB(220, 30, 240);
  EXPECT_EQ(shot.At(w.left, w.top + y), even) << "the top edge follows x";
  EXPECT_EQ(shot.At(w.left + 1, w.top + y), odd);
  EXPECT_EQ(shot.At(w.left, w.top + y + 1), ((y + 1) & 1) ? odd : even) << "the left edge follows y";
}

TEST_F(ListBoxTest, TwoWheelNotchesMoveTwoRows) {
  RowList rows(NumberedRows(30));
  Make(rows);
  list->SetFocus();
  list->SetCurRow(5);
  PumpUntilIdle();
  listener.log.clear();
  InjectWheel(RowPoint(1), -240);
  PumpUntilIdle();
  EXPECT_EQ(list->GetCurRow(), 7);
  EXPECT_EQ(Count(KxListBox::kMoved), 2);
  InjectWheel(RowPoint(1), 120);
  PumpUntilIdle();
  EXPECT_EQ(list->GetCurRow(), 6);
}

TEST_F(ListBoxTest, EnterEscapeAndDoubleClickAreTold) {
  RowList rows(NumberedRows(30));
  Make(rows);
  list->SetFocus();
  PumpUntilIdle();
  listener.log.clear();
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(Events(), (std::vector<int>{KxListBox::kEnter, KxListBox::kEscape}));
  InjectClick(RowPoint(2));
  InjectClick(RowPoint(2));
  PumpUntilIdle();
  EXPECT_EQ(Count(KxListBox::kDoubleClick), 1);
  EXPECT_EQ(list->GetCurRow(), 2);
}

TEST_F(ListBoxTest, ColumnsSplitRowsAtTheSeparator) {
  RowList rows({"abc\\Cdef", "abc", "abc\\Cdef\\Cghi"});
  Make(rows, false, 2, 2);
  PumpUntilIdle();
  const Shot shot;
  const int h = list->RowHeight();
  auto ink = [&](int row, int left, int right) {
    return PixelsOf(shot, {left, row * h, right, row * h + h}, kNormalText);
  };
  EXPECT_GT(ink(0, 0, 150), 0);
  EXPECT_GT(ink(0, 150, 300), 0);
  EXPECT_GT(ink(1, 0, 150), 0);
  EXPECT_EQ(ink(1, 150, 300), 0) << "the second cell of a one-segment row is empty";
  // The third segment of a row in two columns is dropped: the second cell
  // shows "def" only, as wide as in row 0.
  EXPECT_EQ(PixelsOf(shot, {150, 2 * h, 300, 3 * h}, foundation::kBlack), ink(0, 150, 300));
}

TEST_F(ListBoxTest, PlainCellsAreCutWithTheEllipsisOfTheirLanguage) {
  RowList rows({"x"});
  Make(rows, false, 2, 1);
  const KxFontRecord& english = list->ColumnFont(0);
  int full = 0, drawn = 0;
  const std::string cut =
      list->FitPlainCell(std::string(60, 'W'), english, foundation::Language::English, 120, full, drawn);
  ASSERT_GE(cut.size(), 5u);
  EXPECT_EQ(cut.substr(cut.size() - 5), " ... ");
  EXPECT_LE(drawn, 120);
  EXPECT_GT(full, 120);
  EXPECT_EQ(list->FitPlainCell("WW", english, foundation::Language::English, 120, full, drawn), "WW");
  // A Persian cell ends, in reading order, with the dots of the glyph
  // encoding between blanks.
  KxFontRecord persian;
  ASSERT_TRUE(fonts.GetFont(kPersianFont, persian, foundation::FontLock::No, foundation::Language::Persian));
  const std::string rtl =
      list->FitPlainCell(std::string(80, '\xA1'), persian, foundation::Language::Persian, 100, full, drawn);
  EXPECT_EQ(rtl.substr(rtl.size() - 5), std::string(" \xB8\xB8\xB8 "));
  EXPECT_LE(drawn, 100);
  // Texts longer than a cell holds are cut to 199 bytes first.
  EXPECT_EQ(
      list->FitPlainCell(std::string(500, 'i'), english, foundation::Language::English, 100000, full, drawn).size(),
      199u);
}

TEST_F(ListBoxTest, AListWithoutColumnsShowsOneAsWideAsItself) {
  for (int language : {0, 2}) {
    RowList rows({"x"});
    Make(rows, false, language, 0);
    EXPECT_EQ(list->ColumnCount(), 1);
    EXPECT_EQ(list->ColumnWidth(0), 300);
    EXPECT_EQ(list->ColumnAlignment(0), language == 2 ? 1 : 2);
    KxColor c[12];
    Colors(c);
    const foundation::Language shown = foundation::kAllLanguages[language];
    for (int i = 1; i < 9; ++i) EXPECT_EQ(list->AddColumn(1, 10, -1, shown, c, -1), 1);
    EXPECT_EQ(list->AddColumn(1, 10, -1, shown, c, -1), 0) << "a tenth column";
    EXPECT_EQ(list->ColumnCount(), 9);
    list.reset();
  }
}

class FormattedListTest : public ListBoxTest {
 protected:
  KxListBox* MakeFormatted(RowList& rows, bool hotSpots) {
    Make(rows, false, 2, 1);
    list->SetOptions(1, 0, 0, 0, 0, hotSpots, 0);
    list->Invalidate(true);
    PumpUntilIdle();
    return list.get();
  }
};

TEST_F(FormattedListTest, ColourCodesColourTheirTextOnly) {
  RowList rows({"\\f\\255\\000\\000word\\E rest", "plain"});
  MakeFormatted(rows, false);
  const Shot shot;
  const int h = list->RowHeight();
  EXPECT_GT(PixelsOf(shot, {0, 0, 300, h}, RGB(255, 0, 0)), 0);
  EXPECT_GT(PixelsOf(shot, {0, 0, 300, h}, kNormalText), 0);
  EXPECT_EQ(PixelsOf(shot, {0, h, 300, 2 * h}, RGB(255, 0, 0)), 0);
}

TEST_F(FormattedListTest, AHotSpotSpansItsWordAndIsReplacedWhenTheRowIsDrawnAgain) {
  RowList rows({"ab \\k\\000\\000\\000\\017word\\E cd", "x"});
  MakeFormatted(rows, true);
  ASSERT_EQ(list->HotSpots().size(), 1u);
  const KxHotkeySense spot = list->HotSpots()[0];
  EXPECT_EQ(spot.id, 17u);
  EXPECT_EQ(spot.rect.top, 0);
  EXPECT_EQ(spot.rect.bottom, list->RowHeight());
  const KxFontRecord& font = list->ColumnFont(0);
  EXPECT_EQ(spot.rect.Width(), font.font->CharWidth('w') + font.font->CharWidth('o') + font.font->CharWidth('r') +
                                   font.font->CharWidth('d') - 4 * (font.firstCorrection + font.secondCorrection));
  list->Invalidate(true);
  PumpUntilIdle();
  EXPECT_EQ(list->HotSpots().size(), 1u);
  // The pointer over it, a press and a release.
  listener.log.clear();
  const RECT w = list->GetWindowRect();
  const POINT over{w.left + (spot.rect.left + spot.rect.right) / 2, w.top + 3};
  InjectMouseMove(over);
  InjectClick(over);
  InjectMouseMove({w.left + 290, w.top + 3});
  PumpUntilIdle();
  const std::vector<int> e = Events();
  EXPECT_NE(std::find(e.begin(), e.end(), KxListBox::kOverHotSpot), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), KxListBox::kHotSpotDown), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), KxListBox::kHotSpotUp), e.end());
  EXPECT_EQ(e.back(), KxListBox::kOffHotSpots);
  EXPECT_EQ(list->HotSpotId(), 17u);
}

// A formatted cell wider than its column keeps its reading start in sight
// and loses its reading end to the continuation mark, whatever the
// column's alignment: a centred Persian cell lost its first words past the
// column's right edge (the chart table's names read from their middle).
// The first letter is red: it shows whenever the cell starts in sight.
TEST_F(FormattedListTest, ACutCellKeepsItsStartWhateverItsAlignment) {
  struct Case {
    int language, alignment;
    bool longText;
  };
  std::vector<Case> cases;
  for (const int language : {0, 2})
    for (const int alignment : {0, 1, 2})
      for (const bool longText : {false, true}) cases.push_back({language, alignment, longText});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " alignment " << c.alignment
                                    << (c.longText ? " long" : " short"));
    const char letter = c.language == 2 ? 'W' : '\xA1';
    const std::string row =
        "\\f\\255\\000\\000" + std::string(1, letter) + "\\E" + std::string(c.longText ? 60 : 3, letter);
    RowList rows({row});
    const foundation::Language shown = foundation::kAllLanguages[c.language];
    list = std::make_unique<KxListBox>(&rows, c.language == 2 ? kEnglishFont : kPersianFont, nullptr, false, shown, 0,
                                       c.language == 2 ? kPersianFont : kEnglishFont);
    KxColor colours[12];
    Colors(colours);
    list->AddColumn(c.alignment, 150, -1, shown, colours, -1);
    list->AddColumn(c.alignment, 150, -1, shown, colours, -1);
    list->SetOptions(1, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(list->Create(0, {20, 20, 320, 220}, &host, 300));
    list->SetCurRow(0);
    list->Invalidate(true);
    PumpUntilIdle();
    const Shot shot;
    const int h = list->RowHeight();
    EXPECT_GT(PixelsOf(shot, {0, 0, 150, h}, RGB(255, 0, 0)), 0) << "the cell's first letter is out of sight";
    list.reset();
  }
}

TEST_F(FormattedListTest, HostileRowsDrawWhatTheyCan) {
  std::string deep;
  for (int i = 0; i < 150; ++i) deep += "\\f\\255\\000\\000";
  deep += "AAAA";
  for (int i = 0; i < 150; ++i) deep += "\\E";
  deep += "BBBB";
  RowList rows({deep, "abc\\f\\255", std::string(300, 'x') + "\\k\\000", "\\q\\12tail"});
  MakeFormatted(rows, true);
  const Shot shot;
  const int h = list->RowHeight();
  // Pushes past the hundredth are not kept, and their closings are not
  // taken for the earlier ones: the last text is in the column's colour.
  EXPECT_GT(PixelsOf(shot, {0, 0, 300, h}, RGB(255, 0, 0)), 0);
  EXPECT_GT(PixelsOf(shot, {0, 0, 300, h}, kNormalText), 0);
  // Parameters past the end: the row ends there.
  EXPECT_GT(PixelsOf(shot, {0, h, 300, 2 * h}, kNormalText), 0);
  EXPECT_EQ(PixelsOf(shot, {0, h, 300, 2 * h}, RGB(255, 0, 0)), 0);
  EXPECT_TRUE(list->HotSpots().empty());
  // Unknown code letters are reported while measuring and skipped.
  EXPECT_NE(std::find_if(reports.begin(), reports.end(),
                         [](const std::string& r) { return r.find("Format Symbol: \\q") != std::string::npos; }),
            reports.end());
}

}  // namespace

// A Persian or Arabic face has no Latin letters (in the screen layout their
// bytes are Arabic letters), so a list draws a Latin run in the English
// face: a history's entries with the Latin letters their collection keeps
// beside them, and an editor face's storage glyphs, whose ASCII letters are
// Latin. The row holds its text from the right, the run reversed.
TEST_F(ListBoxTest, LatinWordsOfPersianRowsAreDrawnInTheEnglishFace) {
  const std::string row = glyph::Utf8ToGlyphs("کتاب notes").glyphs;
  ASSERT_NE(row.find("seton"), std::string::npos);
  struct Case {
    int font;
    bool marked;  // the collection keeps the row's Latin letters
  };
  for (const Case c : {Case{kPersianFont, true}, Case{71, false}}) {
    SCOPED_TRACE(c.font);
    KxMemCollect rows(10, 0, nullptr);
    rows.AddRecent(row, foundation::CollectFull::EvictLast);
    if (c.marked) rows.KeepLatin(row, glyph::StorageLatinLetters(row));
    list = std::make_unique<KxListBox>(&rows, c.font, nullptr, false, foundation::Language::Persian, 0, kEnglishFont);
    ASSERT_TRUE(list->Create(0, {20, 20, 320, 220}, &host, 300));
    PumpUntilIdle();
    // The English face's "notes" somewhere in the row, pixel for pixel.
    KxFontRecord english;
    ASSERT_TRUE(fonts.GetFont(foundation::LatinFaceFitting(list->ColumnFont(0).height), english,
                              foundation::FontLock::No, foundation::Language::English));
    const int w = toolkit::TextWidth("notes", english, foundation::Language::English), h = english.height;
    auto scratch = Bitmap::Create(w, h);
    DC dc;
    dc.SelectBitmap(scratch);
    dc.FillSolidRect({0, 0, w, h}, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    toolkit::TextOut(&dc, 0, 0, "notes", english, foundation::Language::English);
    const Shot shot;
    const RECT r = list->GetWindowRect();
    const COLORREF paper = shot.At(r.left + 1, r.top + 1);
    int best = w * h;
    for (int y = r.top - h; y < r.top + list->RowHeight(); ++y)
      for (int x = r.left; x + w <= r.right; ++x) {
        int differing = 0;
        for (int py = 0; py < h; ++py)
          for (int px = 0; px < w; ++px) {
            const bool ink = ToColorRef(scratch->At(px, py)) != RGB(255, 255, 255);
            const bool inRow = y + py >= r.top && y + py < r.top + list->RowHeight();
            differing += ink != (inRow && shot.At(x + px, y + py) != paper);
          }
        best = std::min(best, differing);
      }
    EXPECT_EQ(best, 0) << w << "x" << h;
    list.reset();
  }
}

// F1 in a list box shows the help topic it was made with; a list made
// without one, or with one the help does not hold, leaves the key to the
// windows around it (whose help is the nearest there is).
TEST_F(ListBoxTest, F1ShowsTheTopicOfTheHelpIdItWasMadeWith) {
  struct Help : toolkit::ContextHelp {
    std::vector<int> topics;
    void ShowTopic(int topic) override { topics.push_back(topic); }
    void ShowPopup(int, POINT) override {}
    bool HasTopic(int topic) const override { return topic == 1025; }
  } help;
  toolkit::Services::Get().help = &help;
  RowList rows(NumberedRows(30));
  for (const int id : {1025, 0, 1026}) {
    list = std::make_unique<KxListBox>(&rows, kEnglishFont, nullptr, false, foundation::Language::English, id, 0);
    ASSERT_TRUE(list->Create(0, {20, 20, 320, 220}, &host, 300));
    list->SetFocus();
    PumpUntilIdle();
    MSG msg{list.get(), WM_KEYDOWN, static_cast<WPARAM>(VK_F1), 0, 0, {}};
    EXPECT_EQ(list->PreTranslateMessage(msg), id == 1025) << id;
    list.reset();
  }
  EXPECT_EQ(help.topics, std::vector<int>{1025});
  toolkit::Services::Get().help = nullptr;
}
