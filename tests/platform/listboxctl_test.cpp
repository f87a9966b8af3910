// The owner-drawn list box: entries with their data, the current entry,
// which entries the owner is asked to draw and in what state, and what the
// mouse does (a press and a drag choose, a double click is told).
#include <gtest/gtest.h>

#include "platform/focus.h"
#include "platform/input.h"
#include "platform/listboxctl.h"
#include "probe.h"

using namespace platform;
using namespace platform::test;

namespace {

// Stands in for an owner that paints: each draw request and notification is kept in the order it
// came, so a test can check both afterwards. The fixed height of 10 is what the rectangles and
// mouse points below are reckoned from.
class Rows : public ListBoxCtl {
 public:
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<int> told;
  int height = 10;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.push_back(item); }
  void MeasureItem(MEASUREITEMSTRUCT& item) override { item.itemHeight = height; }
  void Notify(int code) override { told.push_back(code); }
};

using ListBoxCtlTest = WindowTest;

TEST_F(ListBoxCtlTest, EntriesKeepTheirDataAndTheCurrentOne) {
  Rows rows;
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr));
  ASSERT_TRUE(rows.CreateControl(LBS_NOTIFY, {10, 10, 110, 110}, &parent, 5));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows.AddItem(100 + i), i);
  EXPECT_EQ(rows.InsertItem(0, 99), 0);
  EXPECT_EQ(rows.GetCount(), 5);
  EXPECT_EQ(rows.GetItemData(0), 99);
  EXPECT_EQ(rows.GetItemData(4), 103);
  EXPECT_EQ(rows.SetCurSel(2), 2);
  // DeleteItem answers with the number of entries left, here 5 - 1 = 4.
  EXPECT_EQ(rows.DeleteItem(0), 4);
  EXPECT_EQ(rows.GetCurSel(), 1) << "the current entry moves with its row";
  EXPECT_EQ(rows.DeleteItem(1), 3);
  EXPECT_EQ(rows.GetCurSel(), -1) << "deleting the current entry leaves none";
  // Three entries are left, 0 to 2, so 7 and 3 are both out of range and answered with -1.
  EXPECT_EQ(rows.SetCurSel(7), -1);
  EXPECT_EQ(rows.DeleteItem(3), -1);
  // Rectangles are in the list's own coordinates: row 1 spans 10 to 20, and the width is 110 - 10
  // = 100. A point at y 25 falls in row 2; y 35 would be row 3, which is gone.
  EXPECT_EQ(rows.GetItemRect(1), (RECT{0, 10, 100, 20}));
  EXPECT_EQ(rows.ItemFromPoint({5, 25}), 2);
  EXPECT_EQ(rows.ItemFromPoint({5, 35}), -1);
  rows.ResetContent();
  EXPECT_EQ(rows.GetCount(), 0);
}

TEST_F(ListBoxCtlTest, TheOwnerDrawsEachEntryWithItsState) {
  Rows rows;
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr));
  ASSERT_TRUE(rows.CreateControl(0, {10, 10, 110, 110}, &parent, 5));
  for (int i = 0; i < 3; ++i) rows.AddItem(i * 7);
  rows.SetCurSel(1);
  rows.SetFocus();
  PumpUntilIdle();
  // Pumping may draw the rows more than once, so the count is a lower bound and the entry is taken
  // from the end, where the last pass drew 0, 1, 2.
  ASSERT_EQ(rows.drawn.size() >= 3, true);
  const DRAWITEMSTRUCT& second = rows.drawn[rows.drawn.size() - 2];
  EXPECT_EQ(second.itemID, 1);
  EXPECT_EQ(second.itemData, 7);
  EXPECT_EQ(second.itemState, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(second.rcItem, (RECT{0, 10, 100, 20}));
  // A change of the current entry redraws only the two entries.
  rows.drawn.clear();
  rows.SetCurSel(2);
  PumpUntilIdle();
  ASSERT_EQ(rows.drawn.size(), 2u);
  // The entry that lost the selection comes first, with no state left, then the new one.
  EXPECT_EQ(rows.drawn[0].itemState, 0u);
  EXPECT_EQ(rows.drawn[1].itemID, 2);
}

TEST_F(ListBoxCtlTest, TheMouseChoosesAndTellsDoubleClicks) {
  Rows rows;
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr));
  ASSERT_TRUE(rows.CreateControl(LBS_NOTIFY, {10, 10, 110, 110}, &parent, 5));
  for (int i = 0; i < 5; ++i) rows.AddItem(i);
  // The list starts at y 10 in the parent, so y 25 is 15 within it: row 1.
  InjectMouseButton(WM_LBUTTONDOWN, {20, 25});
  PumpUntilIdle();
  EXPECT_EQ(rows.GetCurSel(), 1);
  EXPECT_EQ(GetFocus(), &rows);
  // Without the capture the drag to y 180, below the list's bottom at 110, would not reach it.
  EXPECT_EQ(GetCapture(), &rows);
  // Dragging below the entries chooses the last.
  InjectMouseMove({20, 180});
  PumpUntilIdle();
  EXPECT_EQ(rows.GetCurSel(), 4);
  InjectMouseButton(WM_LBUTTONUP, {20, 180});
  PumpUntilIdle();
  EXPECT_EQ(GetCapture(), nullptr);
  // One change for the press and one for the drag; the release tells nothing.
  EXPECT_EQ(rows.told, (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
  rows.told.clear();
  InjectClick({20, 45});
  InjectClick({20, 45});
  PumpUntilIdle();
  // y 45 is row 3. The first click moves the choice there from row 4; the second finds it already
  // current and tells only the double click.
  EXPECT_EQ(rows.told, (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

}  // namespace
