// The flat grid and the drop-down: where entries stand in the grid, moves
// with the keys and the pointer, and how the drop-down ends (a choice,
// Escape, a click outside, Tab and Shift+Tab) with the chosen text.
#include <gtest/gtest.h>

#include <functional>

#include "controls/kxcontrolmessages.h"
#include "controls/kxflatbox.h"
#include "controls/kxhistdlg.h"
#include "controls/kxlistbox.h"
#include "controlsfixture.h"
#include "foundation/kxmemcollect.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "support/idlescript.h"

using namespace platform;
using controlstest::ControlsTest;
using controlstest::RowList;
using toolkittest::Recorder;

namespace {

// Drives real control windows with injected keys, clicks and pointer moves, then checks the
// selection, the results and the notifications a Recorder logged. The grid tests build a window,
// inject input and pump messages until idle before they look, since injected input takes effect
// only once it is pumped. The drop-down tests cannot do that, because Run returns only when the
// drop-down has ended; their input is queued as IdleScript steps beforehand and acts from inside
// Run. A script whose last step does not end the drop-down would leave Run waiting.
std::vector<std::string> Words(int n) {
  std::vector<std::string> w;
  for (int i = 0; i < n; ++i) w.push_back("w" + std::to_string(i));
  return w;
}

class FlatBoxTest : public ControlsTest {
 protected:
  // The window is sized so that each cell is 60 by 20 pixels; the defaults give 3 columns of 4,
  // twelve cells, and the numbers in the tests rest on this. Each call replaces the grid before
  // it.
  KxFlatBox* Make(RowList& rows, bool rightToLeft, int columns = 3, int cells = 4) {
    grid = std::make_unique<KxFlatBox>(&rows, 1, cells, columns, rightToLeft, nullptr, nullptr,
                                       foundation::Language::English);
    EXPECT_TRUE(grid->Create(0, {20, 20, 20 + 60 * columns, 20 + 20 * cells}, &host, 10));
    listener.Make();
    grid->AddInform(&listener, 0x7FFF);
    PumpUntilIdle();
    return grid.get();
  }
  // Empties the log as it reads, so each call returns only what came since the last one. Tests
  // call it once after Make to drop anything told during creation.
  std::vector<int> Events() {
    std::vector<int> e = listener.Events(WM_FLATBOX_NOTIFY);
    listener.log.clear();
    return e;
  }
  // Item rectangles are relative to the grid, while injected input takes screen positions, so the
  // window's corner is added. Entry 5, at {60, 20, 119, 39}, gives the corner plus (89, 29).
  POINT Centre(int entry) const {
    const RECT r = grid->GetItemRect(entry), w = grid->GetWindowRect();
    return {w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2};
  }
  std::unique_ptr<KxFlatBox> grid;
  Recorder listener;
};

TEST_F(FlatBoxTest, EntriesFillColumnsFromTheRightInRightToLeft) {
  RowList rows(Words(12));
  for (bool rtl : {false, true}) {
    Make(rows, rtl);
    // Entries run down a column before the next one starts: 5 / 4 is column 1 and 5 % 4 is place
    // 1. Column 1 is the middle of three, so its rectangle is the same in both directions, whereas
    // entry 0 moves to left edge 2 * 60 = 120.
    EXPECT_EQ(grid->GetItemRect(5), (RECT{60, 20, 119, 39})) << "column 1, place 1";
    EXPECT_EQ(grid->GetItemRect(0).left, rtl ? 120 : 0);
    EXPECT_EQ(grid->GetItemRect(12), (RECT{}));
    EXPECT_EQ(grid->HitTest({61, 20}), 5);
    EXPECT_EQ(grid->HitTest({119, 39}), 5) << "right and bottom belong to the cell";
  }
}

TEST_F(FlatBoxTest, KeysMoveWithinTheGridAndWrap) {
  struct Case {
    bool rtl;
    int from, key, to;
  };
  // An entry's number is column * 4 + place. Entry 9 is column 2, place 1, so Right wraps to
  // column 0 in the same place, entry 1. In right-to-left, column 2 stands leftmost, so Left makes
  // that same move.
  const Case cases[] = {
      {false, 4, VK_UP, 7},                             // top place to bottom place, same column
      {false, 7, VK_DOWN, 4}, {false, 9, VK_RIGHT, 1},  // last column to the first
      {false, 1, VK_LEFT, 9}, {true, 9, VK_LEFT, 1},    // mirrored
      {true, 1, VK_RIGHT, 9}, {false, 3, VK_HOME, 0},  {false, 3, VK_END, 11},
  };
  RowList rows(Words(12));
  for (const Case& c : cases) {
    Make(rows, c.rtl);
    grid->SetFocus();
    grid->SetCurSel(c.from);
    InjectKeyPress(c.key);
    PumpUntilIdle();
    EXPECT_EQ(grid->GetCurSel(), c.to) << c.rtl << " " << c.from << " " << c.key;
  }
}

TEST_F(FlatBoxTest, MoreEntriesThanCellsShowTheFirstOnes) {
  RowList rows(Words(30));
  Make(rows, true);
  EXPECT_EQ(grid->EntryCount(), 12);
  grid->SetFocus();
  InjectKeyPress(VK_END);
  PumpUntilIdle();
  EXPECT_EQ(grid->GetCurSel(), 11);
  // The source has an entry 12, but the grid has no cell for it, so the selection is refused with
  // -1.
  EXPECT_EQ(grid->SetCurSel(12), -1);
  // A move onto a cell behind the last entry lands on the last entry.
  RowList few(Words(6));
  Make(few, false);
  // Column 2, place 3 would be entry 2 * 4 + 3 = 11; with six words the last is entry 5.
  grid->SetCurCell(2, 3);
  EXPECT_EQ(grid->GetCurSel(), 5);
}

TEST_F(FlatBoxTest, ThePointerMakesTheEntryUnderItCurrent) {
  RowList rows(Words(12));
  Make(rows, false);
  Events();
  InjectMouseMove(Centre(0));
  InjectMouseMove(Centre(5));
  InjectMouseMove({Centre(5).x + 2, Centre(5).y});
  InjectMouseMove(Centre(6));
  PumpUntilIdle();
  // Four moves, two notifications: the arrivals on entries 5 and 6. The two-pixel move inside
  // entry 5 changes nothing and so tells nothing.
  EXPECT_EQ(Events(), (std::vector<int>{KxFlatBox::kChanged, KxFlatBox::kChanged})) << "once per change";
  EXPECT_EQ(grid->GetCurSel(), 6);
}

TEST_F(FlatBoxTest, AnEmptySourceDrawsOnlyTheBackgroundButTellsClicks) {
  RowList rows({});
  Make(rows, false);
  Events();
  InjectClick(Centre(3));
  PumpUntilIdle();
  // kChosen comes even though there is no entry, so a listener must not take it as proof that one
  // was chosen.
  EXPECT_EQ(Events(), (std::vector<int>{KxFlatBox::kPressed, KxFlatBox::kChosen}));
  EXPECT_EQ(grid->EntryCount(), 0);
}

using Script = testing_support::IdleScript;

class DropDownTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(edit.Create("", "edit", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {100, 60, 300, 80}, &host));
    for (const char* w : {"alpha", "beta", "gamma", "delta"}) history.Add(w, foundation::CollectFull::EvictLast);
    listener.Make();
  }
  // Without cells and columns the drop-down shows a list; with both it shows a grid and List() is
  // null. The list and scroll bar rectangles are relative to the drop-down's corner at (100, 80).
  std::unique_ptr<KxHistDlg> Make(int cells = -1, int columns = -1) {
    auto d = std::make_unique<KxHistDlg>(&edit, RECT{100, 80, 300, 200}, RECT{2, 2, 180, 118}, RECT{180, 2, 198, 118},
                                         &history, 1, foundation::Language::English, cells, columns, 1, true,
                                         foundation::kWhite, foundation::kBlack, foundation::kRed, foundation::kWhite,
                                         foundation::kDarkGrey, nullptr, nullptr, nullptr, nullptr, 0);
    d->AddInform(&listener, 0x7FFF);
    return d;
  }

 public:
  // Public because the case table's lambdas call it through a DropDownTest&, which does not give a
  // derived test class access to protected members. With 20-pixel rows, row 2 is at y = 80 + 2 +
  // 40 + 10 = 132.
  POINT ListRow(int row) const {
    const int h = dlg->List() ? dlg->List()->RowHeight() : 20;
    return {100 + 2 + 60, 80 + 2 + row * h + h / 2};
  }

 protected:
  Window edit;
  KxMemCollect history{100, 0, nullptr};
  Recorder listener;
  std::unique_ptr<KxHistDlg> dlg;
};

TEST_F(DropDownTest, EachWayOfClosingHasItsResult) {
  struct Case {
    const char* how;
    std::function<void(DropDownTest&)> act;
    int result;
  };
  const Case cases[] = {
      {"Enter", [](DropDownTest&) { InjectKeyPress(VK_RETURN); }, 1},
      {"Escape", [](DropDownTest&) { InjectKeyPress(VK_ESCAPE); }, 2},
      {"a click outside",
       [](DropDownTest&) {
         InjectClick({500, 500});
       },
       0},
      {"Tab", [](DropDownTest&) { InjectKeyPress(VK_TAB); }, KxHistDlg::kTab},
      {"Shift+Tab",
       [](DropDownTest&) {
         InjectKey(VK_SHIFT, true);
         InjectKeyPress(VK_TAB);
         // Shift is let go again so that it is not still held in the next case.
         InjectKey(VK_SHIFT, false);
       },
       KxHistDlg::kShiftTab},
      {"a click on a row", [](DropDownTest& t) { InjectClick(t.ListRow(2)); }, 1},
  };
  for (const Case& c : cases) {
    dlg = Make();
    Script script;
    script.Then([&] { c.act(*this); });
    EXPECT_EQ(dlg->Run(), c.result) << c.how;
    // Only the row click names a row, so only there is index 2 expected; Enter also returns 1 but
    // takes whatever is current. Index 2 is "gamma", read back with its letters reversed.
    if (c.result == 1 && std::string(c.how) != "Enter") {
      EXPECT_EQ(dlg->GetSelIndex(), 2) << c.how;
      EXPECT_EQ(dlg->GetSelText(), "ammag") << "the entry in the edit's stored order";
    }
  }
}

TEST_F(DropDownTest, TheScrollBarScrollsWithoutClosing) {
  for (int i = 0; i < 40; ++i) history.Add("word" + std::to_string(i), foundation::CollectFull::EvictLast);
  dlg = Make();
  Script script;
  // The bar covers x 280 to 298 and y 82 to 198 on the screen; (289, 192) is in its middle, six
  // pixels above the bottom.
  script.Then([] { InjectClick({100 + 189, 80 + 112}); });  // the bar's lower arrow
  script.Then([this] { EXPECT_FALSE(dlg->IsEnding()); });
  script.Then([] { InjectKeyPress(VK_ESCAPE); });
  EXPECT_EQ(dlg->Run(), 2);
  EXPECT_EQ(dlg->GetSelIndex(), 1);
}

TEST_F(DropDownTest, TheRowUnderThePointerIsCurrentAndTold) {
  dlg = Make();
  Script script;
  script.Then([this] { InjectMouseMove(ListRow(3)); });
  script.Then([] { InjectKeyPress(VK_RETURN); });
  EXPECT_EQ(dlg->Run(), 1);
  EXPECT_EQ(dlg->GetSelText(), "atled");
  EXPECT_FALSE(listener.Events(WM_HISTORY_NOTIFY).empty());
}

TEST_F(DropDownTest, AGridEndsWithAChoiceAndTellsNothing) {
  dlg = Make(2, 2);
  ASSERT_EQ(dlg->List(), nullptr);
  Script script;
  // Against the 178 by 116 list area, two by two makes cells of 89 by 58, and this point lies 45
  // across and 88 down. Columns fill from the right here, so the left one is column 1 and its
  // lower cell is entry 1 * 2 + 1 = 3.
  script.Then([] { InjectClick({100 + 2 + 45, 80 + 2 + 30 + 58}); });  // the left column's lower cell: entry 3
  EXPECT_EQ(dlg->Run(), 1);
  EXPECT_EQ(dlg->GetSelIndex(), 3);
  EXPECT_EQ(dlg->GetSelText(), "atled");
  EXPECT_TRUE(listener.Events(WM_HISTORY_NOTIFY).empty());
}

TEST_F(DropDownTest, AnEmptyHistoryChoosesTheEmptyText) {
  history.RemoveAll();
  dlg = Make();
  Script script;
  script.Then([] { InjectKeyPress(VK_RETURN); });
  // Enter on an empty history still counts as a choice, so a caller that gets 1 must be ready for
  // an empty text.
  EXPECT_EQ(dlg->Run(), 1);
  EXPECT_EQ(dlg->GetSelText(), "");
}

}  // namespace
