// The tree window and its item over test-written trees: opening and
// closing with keys in both directions, SetCurRec through closed
// ancestors, the accordion, type-ahead with Persian keys, the mouse, the
// wheel, scroll ranges, what is drawn where, the item's state while hidden
// and in the profile, and trees deeper than twenty levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "controls/kxfiletreedata.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "controlsfixture.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxanimimage.h"
#include "platform/dib.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "support/scratchfolder.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/windowfactory.h"
#include "treefiles.h"

using namespace platform;
using controlstest::ControlsTest;
using testing_support::ScratchFolder;
using toolkittest::Recorder;
using toolkittest::Shot;

namespace {

constexpr COLORREF kIconColors[3] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};  // open, leaf, closed
constexpr KxColor kBackground{255, 255, 255}, kBar{0, 0, 128};

// Nine nodes: three trees, the first three levels deep.
std::vector<treefiles::Node> Orchard() {
  return {{0, "باغ"}, {1, "برگ"}, {2, "بار"}, {3, "تاک"}, {1, "ثمر"}, {0, "تاج"}, {1, "جام"}, {1, "حوض"}, {0, "خانه"}};
}

// An icon strip of three 16 x 16 icons (a square of their colour) and
// their masks.
std::unique_ptr<KxBmp> IconStrip() {
  Dib dib = *Dib::Create(96, 16, 24);
  for (int f = 0; f < 6; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
        COLORREF c = f < 3 ? (inside ? kIconColors[f] : RGB(0, 0, 0)) : (inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
        std::uint8_t* p = dib.RowFromTop(y) + (f * 16 + x) * 3;
        p[0] = static_cast<std::uint8_t>(GetBValue(c));
        p[1] = static_cast<std::uint8_t>(GetGValue(c));
        p[2] = static_cast<std::uint8_t>(GetRValue(c));
      }
  auto bmp = std::make_unique<KxBmp>();
  bmp->LoadFromMemory(dib.ToBmpFile());
  return bmp;
}

// A window of an item type nobody else uses, that logs what it is sent.
class ListenerItem : public KxTabItem {
 public:
  using KxTabItem::KxTabItem;
  int CreateWindow(Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeMap; }
};

class TreeTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    toolkit::WindowFactory f;
    f.make = [](Window* parent, int id) -> std::unique_ptr<Window> {
      auto w = std::make_unique<Recorder>();
      if (!w->Create("", "listener", WS_CHILD, toolkit::kPoolWindowRect, parent, id)) return nullptr;
      return w;
    };
    toolkit::SetWindowFactory(toolkit::kTypeMap, f);
    listener.Make();
  }
  void TearDown() override {
    item.reset();
    hbar.reset();
    vbar.reset();
    data.reset();
    ControlsTest::TearDown();
  }
  // The tree at (20, 20), `width` (300) wide and `rows` rows high.
  KxTree* Make(const std::vector<treefiles::Node>& nodes, int language = 0, int rows = 8, const char* name = "Tree",
               int accordion = 0, int textWidth = -1, int width = 300) {
    const treefiles::Files f = treefiles::Write(nodes);
    data = std::make_unique<KxFileTreeData>(folder.Write("t", f.texts), folder.Write("n", f.nodes),
                                            foundation::Language::Persian);
    const int bottom = 20 + KxTree::kTopMargin + rows * KxTree::kRowHeight;
    const int right = 20 + width;
    hbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 20, bottom, right, bottom + 16, 0, nullptr, nullptr,
                                            true, 0, 0, 10, 2, nullptr);
    vbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, right, 20, right + 16, bottom, 0, nullptr, nullptr,
                                            false, 0, 0, 10, 3, nullptr);
    item = std::make_unique<KxTabTree>(bank.get(), name, 20, 20, right, bottom, data.get(), icons.get(), hbar.get(),
                                       vbar.get(), language == 2 ? 1 : 84, foundation::kAllLanguages[language], 4);
    for (KxColor c : {KxColor(10, 10, 10), KxColor(20, 20, 20), KxColor(30, 30, 30)}) item->AddLevelColor(c);
    item->SetColors(kBackground, kBar, foundation::kDarkGrey, foundation::kWhite);
    item->SetAccordionLevels(accordion);
    if (textWidth != -1) item->SetTextWidth(textWidth);
    item->AddInform(&listener, 0x7FFF);
    hbar->Create(&host);
    vbar->Create(&host);
    item->Create(&host);
    PumpUntilIdle();
    return Tree();
  }
  KxTree* Tree() const { return item ? dynamic_cast<KxTree*>(item->GetWindow()) : nullptr; }
  std::vector<int> Events() {
    std::vector<int> e = listener.Events(WM_TREE_NOTIFY);
    listener.log.clear();
    return e;
  }
  void Press(int key, int times = 1) {
    for (int i = 0; i < times; ++i) InjectKeyPress(key);
    PumpUntilIdle();
  }
  // The current row's node.
  std::int32_t Current() const { return Tree()->GetCurNode(); }
  // A point on row r's text, or on its icon, on the screen.
  POINT OnRow(std::int32_t row, bool icon) const {
    const RECT hit = Tree()->HitRects()[static_cast<std::size_t>(row - Tree()->TopRowCount() - 1)];
    const RECT w = Tree()->GetWindowRect();
    const bool english = item->Language() == foundation::Language::English;
    const int x = icon ? (english ? hit.left + 8 : hit.right - 8) : (english ? hit.right - 3 : hit.left + 3);
    return {w.left + Tree()->BitmapToClient(x), w.top + hit.top + 11};
  }

  ScratchFolder folder;
  std::unique_ptr<KxBmp> iconSource = IconStrip();
  std::unique_ptr<KxAnimImage> icons = std::make_unique<KxAnimImage>(iconSource.get(), 16, 16, 6, 6);
  std::unique_ptr<KxFileTreeData> data;
  std::unique_ptr<KxTabScrollBar> hbar, vbar;
  std::unique_ptr<KxTabTree> item;
  Recorder listener;
};

TEST_F(TreeTest, AFreshTreeShowsItsTopLevelRowsWithoutScrolling) {
  KxTree* tree = Make(Orchard());
  EXPECT_EQ(tree->RowCount(), 3);
  EXPECT_EQ(tree->CurrentRow(), 1);
  EXPECT_EQ(tree->TopRowCount(), 0);
  EXPECT_EQ(vbar->Max(), 0);
  EXPECT_EQ(hbar->Max(), 0);
}

TEST_F(TreeTest, SetCurRecOpensTheClosedAncestorsAndCentresTheRow) {
  KxTree* tree = Make(Orchard(), 0, 4);
  tree->SetCurRec(4);
  EXPECT_TRUE(tree->IsRowOpen(1) && tree->IsRowOpen(2) && tree->IsRowOpen(3));
  EXPECT_EQ(tree->RowCount(), 7);
  EXPECT_EQ(tree->CurrentRow(), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(tree->TopRowCount(), 1) << "row 4 - 4 / 2 - 1";
  EXPECT_EQ(Events(), (std::vector<int>{KxTree::kMoved, KxTree::kMoved})) << "at the attach, and now";
  tree->SetCurRec(-1);
  tree->SetCurRec(0);
  EXPECT_EQ(Current(), 4);
}

TEST_F(TreeTest, ArrowsOpenTowardTheChildrenAndCloseTowardTheParent) {
  for (int language : {0, 2}) {
    KxTree* tree = Make(Orchard(), language);
    tree->SetFocus();
    PumpUntilIdle();
    const int toChildren = language == 2 ? VK_RIGHT : VK_LEFT, toParent = language == 2 ? VK_LEFT : VK_RIGHT;
    Events();
    Press(toChildren);
    EXPECT_TRUE(tree->IsRowOpen(1)) << language;
    EXPECT_EQ(Current(), 1) << "a closed branch opens and stays current";
    EXPECT_EQ(tree->RowCount(), 5);
    Press(toChildren);
    EXPECT_EQ(Current(), 2) << "an open branch: to its first child";
    Press(toParent);
    EXPECT_EQ(Current(), 1);
    Press(toParent);
    EXPECT_FALSE(tree->IsRowOpen(1));
    EXPECT_EQ(tree->RowCount(), 3);
    const std::vector<int> e = Events();
    EXPECT_EQ(std::count(e.begin(), e.end(), KxTree::kMoved), 4);
    item->Destroy();
    item.reset();
  }
}

TEST_F(TreeTest, KeysAtTheEndsDoNothing) {
  KxTree* tree = Make(Orchard());
  tree->SetFocus();
  PumpUntilIdle();
  Events();
  Press(VK_UP);
  Press(VK_HOME);
  EXPECT_EQ(tree->CurrentRow(), 1);
  EXPECT_TRUE(Events().empty()) << "Up and Home on row 1 tell nothing";
  Press(VK_END);
  EXPECT_EQ(tree->CurrentRow(), 3);
  Events();
  Press(VK_DOWN);
  Press(VK_END);
  EXPECT_EQ(tree->CurrentRow(), 3);
  EXPECT_TRUE(Events().empty());
  // Enter on a leaf: 1 and 1024 and nothing else.
  Press(VK_RETURN);
  EXPECT_EQ(Events(), (std::vector<int>{KxTree::kEnter, KxTree::kMoved}));
  EXPECT_EQ(tree->RowCount(), 3);
  Press(VK_ESCAPE);
  Press(VK_F1);
  EXPECT_EQ(Events(), (std::vector<int>{KxTree::kEscape, KxTree::kHelp}));
}

TEST_F(TreeTest, TheAccordionKeepsOneBranchOpenAtItsLevels) {
  KxTree* tree = Make(Orchard(), 0, 8, "Accordion", 1);
  tree->SetFocus();
  Press(VK_RETURN);  // open باغ
  EXPECT_TRUE(tree->IsRowOpen(1));
  tree->SetCurRec(6);  // تاج, below باغ's two children
  EXPECT_EQ(tree->CurrentRow(), 4);
  Press(VK_RETURN);
  EXPECT_FALSE(tree->IsRowOpen(1)) << "the branch open at level 0 closed first";
  EXPECT_EQ(tree->CurrentRow(), 2) << "and the row opening moved up";
  EXPECT_TRUE(tree->IsRowOpen(2));
  EXPECT_EQ(tree->RowCount(), 5);
  // Levels below the accordion's open freely.
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_TRUE(tree->IsRowOpen(2));
}

// The letter key that types the first letter of a text on the Persian keyboard.
int KeyFor(const char* utf8) {
  const std::uint8_t want = glyph::ScreenFoldTable()[static_cast<std::uint8_t>(
      KxConverter::Program().Convert(glyph::Utf8ToGlyphs(utf8).glyphs.substr(0, 1), foundation::kCodeDisplay)[0])];
  for (int c = 'a'; c <= 'z'; ++c) {
    const std::string typed(1, static_cast<char>(glyph::TreeKeyTable()[static_cast<std::size_t>(c - 32)]));
    const std::string screen = KxConverter::Program().Convert(typed, foundation::kCodeDisplay);
    if (!screen.empty() && glyph::ScreenFoldTable()[static_cast<std::uint8_t>(screen[0])] == want)
      return std::toupper(c);
  }
  return 0;
}

TEST_F(TreeTest, TypeAheadFindsRowsByTheirFirstPersianLetters) {
  KxTree* tree = Make(Orchard(), 0, 12);
  tree->ExpandAll();
  tree->SetFocus();
  PumpUntilIdle();
  const int beh = KeyFor("ب"), teh = KeyFor("ت"), khah = KeyFor("خ");
  ASSERT_TRUE(beh && teh && khah);
  Press(khah);
  EXPECT_EQ(Current(), 9);
  AdvanceClock(600);  // the burst ends
  EXPECT_TRUE(tree->TypedText().empty());
  // The same letter again steps through the rows it begins, wrapping.
  Press(beh);
  EXPECT_EQ(Current(), 1);
  Press(beh);
  EXPECT_EQ(Current(), 2);
  Press(beh);
  EXPECT_EQ(Current(), 3);
  Press(beh);
  EXPECT_EQ(Current(), 1);
  AdvanceClock(600);
  // A text no row begins is shortened from its end until one does.
  Press(teh);
  EXPECT_EQ(Current(), 4);
  Press(khah);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(tree->TypedText().size(), 1u);
}

TEST_F(TreeTest, DoubleClicksOnTheTextAndOnTheIcon) {
  KxTree* tree = Make(Orchard());
  Events();
  InjectClick(OnRow(1, false));
  InjectClick(OnRow(1, false));
  PumpUntilIdle();
  std::vector<int> e = Events();
  const auto twice = std::find(e.begin(), e.end(), KxTree::kBranchDoubleClick);
  ASSERT_NE(twice, e.end());
  ASSERT_NE(twice + 1, e.end());
  EXPECT_EQ(twice[1], KxTree::kMoved);
  EXPECT_FALSE(tree->IsRowOpen(1));
  AdvanceClock(1000);
  InjectClick(OnRow(2, true));
  InjectClick(OnRow(2, true));
  PumpUntilIdle();
  e = Events();
  EXPECT_NE(std::find(e.begin(), e.end(), KxTree::kIconToggled), e.end());
  EXPECT_TRUE(tree->IsRowOpen(2));
  EXPECT_EQ(tree->CurrentRow(), 2);
  // A single press on a leaf's text, and its release.
  AdvanceClock(1000);
  InjectClick(OnRow(5, false));
  PumpUntilIdle();
  e = Events();
  EXPECT_EQ(e.front(), KxTree::kLeafDown);
  EXPECT_EQ(e.back(), KxTree::kLeafUp);
  EXPECT_EQ(tree->CurrentRow(), 5);
}

TEST_F(TreeTest, TheWheelMovesThePageNotTheCurrentRow) {
  KxTree* tree = Make(Orchard(), 0, 4);
  tree->ExpandAll();
  tree->SetFocus();
  PumpUntilIdle();
  EXPECT_EQ(vbar->Max(), 5);
  InjectWheel(OnRow(1, false), -120);
  PumpUntilIdle();
  EXPECT_EQ(tree->TopRowCount(), 1);
  EXPECT_EQ(tree->CurrentRow(), 1);
  // The current row is now above the page: it has no node and no record.
  EXPECT_EQ(tree->GetCurNode(), -1);
  EXPECT_EQ(tree->GetCurItemData(), nullptr);
  EXPECT_EQ(item->GetCurItemData(), nullptr);
  Press(VK_RETURN);
  EXPECT_TRUE(tree->IsRowOpen(1)) << "keys on the current node do nothing meanwhile";
}

TEST_F(TreeTest, ScrollRangesFollowTheRows) {
  KxTree* tree = Make(Orchard(), 0, 4);
  EXPECT_EQ(vbar->Max(), 0);
  // A right press with nothing to scroll neither captures nor changes the cursor.
  const RECT w = tree->GetWindowRect();
  InjectMouseButton(WM_RBUTTONDOWN, {w.left + 100, w.top + 10});
  PumpUntilIdle();
  EXPECT_NE(GetCapture(), tree);
  InjectMouseButton(WM_RBUTTONUP, {w.left + 100, w.top + 10});
  tree->SetFocus();
  Press(VK_END);
  Press(VK_RETURN);  // the last row's branch is a leaf: nothing opens
  tree->SetCurRec(1);
  Press(VK_RETURN);
  EXPECT_EQ(tree->RowCount(), 5);
  EXPECT_EQ(vbar->Max(), 1) << "opening grew the range";
  Press(VK_END);
  EXPECT_EQ(tree->TopRowCount(), 1);
  tree->SetCurRec(1);
  tree->ToggleCurItem();
  EXPECT_EQ(tree->RowCount(), 3);
  EXPECT_EQ(vbar->Max(), 0);
  EXPECT_EQ(tree->TopRowCount(), 0) << "the page moved up when the range shrank";
}

TEST_F(TreeTest, LevelOperations) {
  KxTree* tree = Make(Orchard(), 0, 12);
  // ToggleCurItem opens the whole subtree; CollapseLevel on the open
  // top-level branch closes the level and keeps it current.
  tree->ToggleCurItem();
  EXPECT_EQ(tree->RowCount(), 7);
  tree->SetCurRec(6);
  tree->ToggleCurItem();
  EXPECT_EQ(tree->RowCount(), 9);
  tree->SetCurRec(1);
  tree->CollapseLevel();
  EXPECT_EQ(tree->RowCount(), 3);
  EXPECT_EQ(Current(), 1);
  // On a leaf under a top-level branch: the level above closes and the
  // parent becomes current.
  tree->SetCurRec(7);
  tree->CollapseLevel();
  EXPECT_EQ(tree->RowCount(), 3);
  EXPECT_EQ(Current(), 6);
  // ExpandLevel opens the children of an open branch.
  tree->SetCurRec(2);
  tree->ExpandLevel();
  EXPECT_TRUE(tree->IsRowOpen(2));
  tree->SetCurRec(9);
  tree->GoNextAtLevel(0);
  EXPECT_EQ(Current(), 9) << "the last top-level node stays";
  tree->GoPrevAtLevel(0);
  EXPECT_EQ(Current(), 6);
  EXPECT_EQ(tree->FindPath(tree->GetItemText(6, 0) + "\\" + tree->GetItemText(8, 0)), -1)
      << "path parts are in reading order";
  std::string reading6 = tree->GetItemText(6, 0), reading8 = tree->GetItemText(8, 0);
  std::reverse(reading6.begin(), reading6.end());
  std::reverse(reading8.begin(), reading8.end());
  EXPECT_EQ(tree->FindPath(reading6 + "\\" + reading8), 8);
  tree->SetCurRec(8);
  EXPECT_EQ(tree->GetCurPath(), tree->GetItemText(8, 0) + "\\" + tree->GetItemText(6, 0));
}

TEST_F(TreeTest, RowsAreDrawnFromTheRightInPersianAndFromTheLeftInEnglish) {
  for (int language : {0, 2}) {
    KxTree* tree = Make(Orchard(), language);
    PumpUntilIdle();
    const Shot shot;
    const RECT w = tree->GetWindowRect();
    const int y = w.top + KxTree::kTopMargin + KxTree::kRowHeight + 11;  // row 2's middle
    // Row 2 is a closed branch; its icon lies 5 pixels in from the edge.
    const int iconX = language == 2 ? w.left + 5 + 8 : w.right - 5 - 8;
    EXPECT_EQ(shot.At(iconX, y), kIconColors[KxTreeData::kClosedBranch]) << language;
    EXPECT_EQ(shot.At(language == 2 ? w.right - 3 : w.left + 3, y), COLORREF(kBackground)) << language;
    // Row 1 is current: the bar lies just beyond its icon, on the text side.
    const int barX = language == 2 ? w.left + 5 + 16 + 4 : w.right - 5 - 16 - 4;
    EXPECT_EQ(shot.At(barX, w.top + KxTree::kTopMargin + 1), COLORREF(foundation::kDarkGrey))
        << "the bar without the focus";
    tree->SetFocus();
    PumpUntilIdle();
    const Shot focused;
    EXPECT_EQ(focused.At(barX, w.top + KxTree::kTopMargin + 1), COLORREF(kBar)) << language;
    item->Destroy();
    item.reset();
  }
}

// A heading longer than the tree is wide runs on a horizontal scroll away;
// where the window cuts it, at its reading end, the continuation mark
// stands: a few dots on the line, no letters cut through.
TEST_F(TreeTest, AHeadingPastTheWindowsEdgeEndsInTheContinuationMark) {
  const struct {
    int language;
    const char* heading;
  } cases[] = {{0, "تاریخ شهر فیروزان و رجال آن در روزگاران گذشته و اکنون"},
               {2, "A history of the city and of the men who lived there"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    KxTree* tree = Make({{0, "باغ"}, {0, c.heading}}, c.language);
    PumpUntilIdle();
    const RECT hit = tree->HitRects()[1];
    ASSERT_GT(hit.Width(), tree->GetClientRect().Width()) << "the heading runs past the window";
    const Shot shot;
    const RECT w = tree->GetWindowRect();
    // The ink of row 2 from its first column on the reading end's side:
    // eight columns of it, the mark's width.
    int top = INT32_MAX, bottom = -1, ink = 0, first = -1;
    const int rowTop = w.top + KxTree::kTopMargin + KxTree::kRowHeight;
    const auto column = [&](int dx) { return c.language == 2 ? w.right - 1 - dx : w.left + dx; };
    for (int dx = 1; dx < 40 && first < 0; ++dx)
      for (int y = rowTop; y < rowTop + KxTree::kRowHeight; ++y)
        if (shot.At(column(dx), y) != COLORREF(kBackground)) first = dx;
    ASSERT_GE(first, 0) << "the row's end is drawn";
    for (int dx = first; dx < first + 8; ++dx)
      for (int y = rowTop; y < rowTop + KxTree::kRowHeight; ++y) {
        if (shot.At(column(dx), y) == COLORREF(kBackground)) continue;
        ++ink;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    EXPECT_GT(ink, 0);
    EXPECT_LE(bottom - top, 3) << "only the mark's dots, no letter cut through";
    item->Destroy();
    item.reset();
  }
}

// Where the item fixes the text's width the rows are no wider than the
// window: a heading longer than that is cut at its reading end to the rows'
// width, its text inside them.
TEST_F(TreeTest, AHeadingWiderThanTheFixedWidthIsCutInsideTheRows) {
  for (int language : {0, 2}) {
    SCOPED_TRACE(language);
    KxTree* tree = Make({{0, language == 2 ? "A heading much wider than the rows"
                                           : "سرفصلی بسیار پهن‌تر از ردیف‌ها"},
                         {0, "باغ"}},
                        language, 8, "Tree", 0, 40, 120);
    PumpUntilIdle();
    const RECT hit = tree->HitRects()[0];
    EXPECT_GE(hit.left, 0);
    EXPECT_LE(hit.right, tree->GetClientRect().Width());
    item->Destroy();
    item.reset();
  }
}

TEST_F(TreeTest, ToggleIndentTwiceRestoresTheIndent) {
  KxTree* tree = Make(Orchard());
  item->ToggleIndent();
  EXPECT_EQ(tree->Indent(), 0);
  EXPECT_EQ(item->Indent(), 0);
  item->ToggleIndent();
  EXPECT_EQ(tree->Indent(), 20);
  EXPECT_EQ(item->Indent(), 20);
}

TEST_F(TreeTest, TheItemKeepsItsStateWhileHidden) {
  KxTree* tree = Make(Orchard());
  tree->SetCurRec(4);
  item->Destroy();
  EXPECT_EQ(AppProfile().GetInt("Tree", "CurRec", 0), 4);
  // Hidden: SetCurRec goes to the profile, CollapseAll waits for the window.
  item->SetCurRec(8);
  EXPECT_EQ(AppProfile().GetInt("Tree", "CurRec", 0), 8);
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(Current(), 8);
  EXPECT_TRUE(Tree()->IsRowOpen(2));
  item->Destroy();
  item->CollapseAll();
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(Tree()->RowCount(), 3);
  EXPECT_EQ(Tree()->CurrentRow(), 1);
  EXPECT_TRUE(item->GetCurPath().size() > 0);
  item->Destroy();
  EXPECT_EQ(item->GetCurPath(), "");
  EXPECT_NE(item->GetCurItemData(), nullptr) << "the saved current node's record";
}

TEST_F(TreeTest, AnItemListenerHearsOnlyWhileItHasAWindow) {
  Make(Orchard());
  ListenerItem other(bank.get(), 0, 0, 10, 10, nullptr, 9, nullptr);
  item->AddItemInform(&other, kItemListener | KxTree::kMoved);
  Tree()->SetCurRec(6);
  other.Create(&host);
  auto* window = dynamic_cast<Recorder*>(other.GetWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Events(WM_TREE_NOTIFY).empty());
  Tree()->SetCurRec(9);
  EXPECT_EQ(window->Events(WM_TREE_NOTIFY), std::vector<int>{KxTree::kMoved});
  EXPECT_EQ(window->log.back().lParam, reinterpret_cast<LPARAM>(item.get()));
  other.Destroy();
}

TEST_F(TreeTest, StoredValuesAreClampedToTheModel) {
  const char* keys[] = {"DeltaV", "DeltaH", "CurRec", "Item", "Start", "CloseLevel", "Rbn"};
  const int values[] = {-5, -7, 9999, -1, 500, 1000000000, -3};
  for (int i = 0; i < 7; ++i) AppProfile().WriteInt("Odd", keys[i], values[i]);
  KxTree* tree = Make(Orchard(), 0, 8, "Odd");
  EXPECT_EQ(tree->RowCount(), 3);
  EXPECT_EQ(tree->CurrentRow(), 1);
  EXPECT_EQ(tree->TopRowCount(), 0);
  EXPECT_EQ(tree->HorizontalOffset(), 0);
  EXPECT_EQ(Current(), 1);
  tree->SetFocus();
  Press(VK_RETURN);
  EXPECT_TRUE(tree->IsRowOpen(1));
}

TEST_F(TreeTest, TreesDeeperThanTwentyLevelsWork) {
  std::vector<treefiles::Node> deep;
  // Long headings too: the path of the deepest is longer than any fixed buffer.
  std::string beh, peh;
  for (int i = 0; i < 40; ++i) {
    beh += "ب";
    peh += "پ";
  }
  for (int d = 0; d < 40; ++d) deep.push_back({d, d % 2 ? beh : peh});
  KxTree* tree = Make(deep, 0, 8);
  tree->SetCurRec(40);
  EXPECT_EQ(tree->CurrentRow(), 40);
  EXPECT_EQ(tree->RowCount(), 40);
  EXPECT_EQ(tree->GetCurPath().size(), 40 * tree->GetItemText(1, 0).size() + 39);
  tree->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(tree->CurrentRow(), 39);
  Press(VK_HOME);
  Press(VK_END);
  EXPECT_EQ(Current(), 40);
  // The rows are drawn; deep levels take the last colour.
  PumpUntilIdle();
  EXPECT_GT(tree->ContentWidth(), 39 * 20);
}

}  // namespace
