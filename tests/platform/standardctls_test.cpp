// The standard controls of the print dialogs: check boxes toggle, a radio
// button clears its group, the trackbar keeps inside its range, the
// drop-down list opens, chooses and tells its parent, and keeps its items
// in order when sorted; a grey rectangle is grey.
#include "platform/standardctls.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/sysmetrics.h"
#include "probe.h"

using namespace platform;
using namespace platform::test;

namespace {

using StandardCtlsTest = WindowTest;

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(StandardCtlsTest, ACheckBoxTogglesAndARadioButtonClearsItsGroupOnly) {
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  ButtonCtl box, a, b, c, other;
  ASSERT_TRUE(box.CreateControl("", BS_AUTOCHECKBOX, {0, 0, 20, 16}, &parent, 500));
  ASSERT_TRUE(a.CreateControl("", BS_AUTORADIOBUTTON | WS_GROUP, {0, 20, 20, 36}, &parent, 501));
  ASSERT_TRUE(b.CreateControl("", BS_AUTORADIOBUTTON, {0, 40, 20, 56}, &parent, 502));
  ASSERT_TRUE(c.CreateControl("", BS_AUTORADIOBUTTON, {0, 60, 20, 76}, &parent, 503));
  ASSERT_TRUE(other.CreateControl("", BS_AUTORADIOBUTTON | WS_GROUP, {0, 80, 20, 96}, &parent, 504));
  box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_TRUE(box.GetCheck());
  box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_FALSE(box.GetCheck());
  other.SetCheck(true);
  a.SetCheck(true);
  b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_FALSE(a.GetCheck());
  EXPECT_TRUE(b.GetCheck());
  EXPECT_FALSE(c.GetCheck());
  EXPECT_TRUE(other.GetCheck()) << "another group is left alone";
  int clicks = 0;
  for (const Logged& l : Log())
    if (l.who == "parent" && l.msg == WM_COMMAND && HIWORD(l.wParam) == BN_CLICKED) ++clicks;
  EXPECT_EQ(clicks, 3);
}

TEST_F(StandardCtlsTest, TheTrackbarKeepsInsideItsRangeAndTellsItsParent) {
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  TrackBarCtl zoom;
  ASSERT_TRUE(zoom.CreateControl(0, {0, 0, 110, 18}, &parent, 508));
  zoom.SetRange(10, 400);
  zoom.SetPos(1000);
  EXPECT_EQ(zoom.GetPos(), 400);
  zoom.SetPos(-5);
  EXPECT_EQ(zoom.GetPos(), 10);
  zoom.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(55, 9));
  zoom.SendMessage(WM_LBUTTONUP, 0, At(55, 9));
  EXPECT_EQ(zoom.GetPos(), 205);
  EXPECT_GE(Count("parent", WM_HSCROLL), 2);
  zoom.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(zoom.GetPos(), 206);
}

TEST_F(StandardCtlsTest, TheDropDownListOpensChoosesAndCloses) {
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  ComboBoxCtl papers;
  ASSERT_TRUE(papers.CreateControl(0, {10, 10, 160, 30}, &parent, 1137));
  for (const char* p : {"A4", "A5", "Letter"}) papers.AddString(p);
  papers.SetCurSel(0);
  papers.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));
  ASSERT_TRUE(papers.IsDropped());
  EXPECT_EQ(papers.GetClientRect().Height(), 80);
  // The third row of the list under the field.
  papers.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20 + 2 * 20 + 5));
  EXPECT_FALSE(papers.IsDropped());
  EXPECT_EQ(papers.GetCurSel(), 1 + 1);
  EXPECT_EQ(papers.GetItemText(2), "Letter");
  EXPECT_EQ(papers.GetClientRect().Height(), 20);
  int told = 0;
  for (const Logged& l : Log())
    if (l.who == "parent" && l.msg == WM_COMMAND && HIWORD(l.wParam) == CBN_SELCHANGE) ++told;
  EXPECT_EQ(told, 1);
  papers.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(papers.GetCurSel(), 1);
}

// A sorted list keeps its names in alphabetical order without regard to
// case; AddString answers where a name went, each item keeps its value,
// and the chosen item stays chosen when another goes in before it.
TEST_F(StandardCtlsTest, ASortedDropDownListKeepsItsItemsInOrder) {
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  ComboBoxCtl printers;
  ASSERT_TRUE(printers.CreateControl(CBS_SORT, {10, 10, 160, 30}, &parent, 1136));
  const struct {
    const char* name;
    int at;
  } added[] = {{"zeta", 0}, {"Alpha", 0}, {"beta", 1}, {"PDF file", 2}, {"alpha", 1}};
  for (int i = 0; i < static_cast<int>(std::size(added)); ++i) {
    const int at = printers.AddString(added[i].name);
    EXPECT_EQ(at, added[i].at) << added[i].name;
    printers.SetItemData(at, i);
    if (i == 0) printers.SetCurSel(at);
  }
  std::vector<std::string> names;
  for (int i = 0; i < printers.GetCount(); ++i) names.push_back(printers.GetItemText(i));
  // Names that differ only in case stand in the order of their bytes.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "PDF file", "zeta"}));
  EXPECT_EQ(printers.GetItemText(printers.GetCurSel()), "zeta");
  EXPECT_EQ(printers.GetItemData(printers.FindItemData(2)), 2);
  EXPECT_EQ(printers.GetItemText(printers.FindItemData(2)), "beta");
  EXPECT_EQ(printers.FindItemData(9), -1);
  // Without the style the items stand in the order they came.
  ComboBoxCtl plain;
  ASSERT_TRUE(plain.CreateControl(0, {10, 40, 160, 60}, &parent, 1137));
  EXPECT_EQ(plain.AddString("b"), 0);
  EXPECT_EQ(plain.AddString("a"), 1);
}

// A grey rectangle is filled with the desktop's shadow grey, whatever the
// parent answers for its text.
TEST_F(StandardCtlsTest, AGreyRectangleIsGrey) {
  Probe parent("parent");
  ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  StaticCtl shadow;
  ASSERT_TRUE(shadow.CreateControl("", SS_GRAYRECT, {10, 10, 60, 16}, &parent, 1081));
  PumpUntilIdle();
  const auto dc = shadow.GetDC();
  EXPECT_EQ(dc->GetPixel(0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(dc->GetPixel(49, 5), GetSysColor(COLOR_3DSHADOW));
}

}  // namespace
