// The folder combo's entries for the desktop, Computer, a drive's root and
// a folder three levels down, and its keys.
#include "controls/filedlg/kxfdcombo.h"

#include <gtest/gtest.h>

#include "controls/controlsfixture.h"
#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/scratchtree.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/focus.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "support/withoutreadoverride.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// The fixture stands a folder combo and a file list on one host window and ties them together, so
// that moving the list refills the combo and choosing in the combo moves the list. A test drives
// one of the two and reads the other through Entries, Ours or Selected. SetUp builds the scratch
// tree first, because the paths on C: and D: are looked up in it.
class FolderComboTest : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    tree = std::make_unique<ScratchTree>();
    combo = std::make_unique<KxFDCombo>(nullptr, RECT{}, KxColor{255, 255, 255}, KxColor{0, 0, 0});
    ASSERT_TRUE(combo->Create(0, {10, 10, 300, 32}, &host, 116));
    list = std::make_unique<KxFDList>(1, 0, nullptr, nullptr, KxColor{255, 255, 255}, KxColor{0, 0, 0});
    ASSERT_TRUE(list->Create(0, {10, 40, 400, 200}, &host, 113));
    // Each gets a plain pointer to the other; the fixture's unique_ptrs keep the ownership.
    list->SetCombo(combo.get());
    combo->SetFileList(list.get());
  }
  void TearDown() override {
    // The windows go before the tree, whose destructor removes the folders they show and clears
    // the drive roots, and the base comes last.
    list.reset();
    combo.reset();
    tree.reset();
    ControlsTest::TearDown();
  }
  // "indent:path" of every entry ("-" for the desktop and Computer).
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < combo->GetCount(); ++i) {
      const auto& e = combo->GetEntry(i);
      std::string path = PathOfList(e.list.get());
      // An entry without a path is written with its name, which gives "0:Desktop" and
      // "1:Computer". The order is the combo's own, so an index into the result is also a combo
      // index.
      out.push_back(std::to_string(e.indent) + ":" + (path.empty() ? e.name : path));
    }
    return out;
  }
  // The drive entries (indent 2) other than C: and D:, which the machine
  // may add; they are left out of the expectations.
  std::vector<std::string> Ours() const {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, so it is a prefix test: "5:C:\a\b\c"
    // stays and "2:E:\" goes. Folders at indent 2 go as well, so a test that looks at those must
    // use Entries.
    for (const auto& e : Entries())
      if (e.rfind("2:", 0) != 0 || e == "2:C:\\" || e == "2:D:\\") out.push_back(e);
    return out;
  }
  // The combo must have a selection: there is no check, and -1 would index far beyond the vector.
  std::string Selected() const { return Entries()[std::size_t(combo->GetCurSel())]; }

  std::unique_ptr<ScratchTree> tree;
  std::unique_ptr<KxFDCombo> combo;
  std::unique_ptr<KxFDList> list;
};

}  // namespace

TEST_F(FolderComboTest, AtTheDesktopItsItemsFollowIt) {
  ASSERT_EQ(list->SetFolder("C:\\", true), 1);
  list->GoUp();
  list->GoUp();
  // No drives are listed at the desktop, so the whole list can be compared without Ours.
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"0:Desktop", "1:Computer", "1:C:\\home\\user", "1:C:\\home\\user\\Documents"}));
  EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(FolderComboTest, AtComputerTheDrivesFollowItDirectly) {
  ASSERT_EQ(list->SetFolder("C:\\", true), 1);
  list->GoUp();
  EXPECT_EQ(Ours(), (std::vector<std::string>{"0:Desktop", "1:Computer", "2:C:\\", "2:D:\\", "1:C:\\home\\user",
                                              "1:C:\\home\\user\\Documents"}));
  // The drives stand between Computer and the home folder because they are Computer's children,
  // one indent deeper.
  EXPECT_EQ(Selected(), "1:Computer");
}

TEST_F(FolderComboTest, AtADriveRootTheOtherDrivesKeepTheirPlace) {
  ASSERT_EQ(list->SetFolder("D:\\", true), 1);
  // The entries are the same as at Computer; only the selection differs.
  EXPECT_EQ(Ours(), (std::vector<std::string>{"0:Desktop", "1:Computer", "2:C:\\", "2:D:\\", "1:C:\\home\\user",
                                              "1:C:\\home\\user\\Documents"}));
  EXPECT_EQ(Selected(), "2:D:\\");
}

TEST_F(FolderComboTest, AFolderThreeDownComesBetweenItsDriveAndTheNext) {
  ASSERT_EQ(list->SetFolder("C:\\a\\b\\c", true), 1);
  // Every folder on the way adds one entry and one indent, from 2 for the drive to 5 for c. The
  // folder home, which also lies on C:, is not listed beside a.
  EXPECT_EQ(Ours(),
            (std::vector<std::string>{"0:Desktop", "1:Computer", "2:C:\\", "3:C:\\a", "4:C:\\a\\b", "5:C:\\a\\b\\c",
                                      "2:D:\\", "1:C:\\home\\user", "1:C:\\home\\user\\Documents"}));
  EXPECT_EQ(Selected(), "5:C:\\a\\b\\c");
}

TEST_F(FolderComboTest, ChoosingAnEntryOpensItsFolderAndUpWhileClosedChangesNothing) {
  ASSERT_EQ(list->SetFolder("C:\\a\\b\\c", true), 1);
  combo->SetFocus();
  InjectKeyPress(VK_UP);
  PumpUntilIdle();
  EXPECT_EQ(Selected(), "5:C:\\a\\b\\c");
  EXPECT_FALSE(combo->IsDroppedDown());
  // Down only opens the list and leaves the selection on c. The two Ups then go to b and a, and
  // Return closes the list and opens a.
  InjectKeyPress(VK_DOWN);
  PumpUntilIdle();
  EXPECT_TRUE(combo->IsDroppedDown());
  InjectKeyPress(VK_UP);
  InjectKeyPress(VK_UP);
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(combo->IsDroppedDown());
  EXPECT_EQ(list->GetFolderPath(), "C:\\a\\");
  // The one step back comes from the choice in the combo; the first SetFolder adds none.
  EXPECT_EQ(list->HistorySize(), 1u);
  EXPECT_EQ(Selected(), "3:C:\\a");
}

TEST_F(FolderComboTest, EveryFolderBesideThePathIsListedWithoutALimit) {
  // Counting from 100 gives names of equal length, folder100 to folder159.
  for (int i = 0; i < 60; ++i) std::filesystem::create_directory(tree->home + "/folder" + std::to_string(100 + i));
  // Through the desktop's home item: its folders are the path's siblings.
  ASSERT_EQ(list->SetFolder("C:\\", true), 1);
  list->GoUp();
  list->GoUp();
  list->Select(list->FindItem("Home"));
  list->Activate();
  list->Select(list->FindItem("sub"));
  list->Activate();
  ASSERT_EQ(list->GetFolderPath(), "C:\\home\\user\\sub\\");
  int besides = 0;
  for (const auto& e : Entries())
    if (e.rfind("2:C:\\home\\user\\folder", 0) == 0) ++besides;
  EXPECT_EQ(besides, 60) << "the home folder's other folders, before and after the path";
  EXPECT_EQ(Selected(), "2:C:\\home\\user\\sub");
}

TEST_F(FolderComboTest, PageKeysHomeAndEndMoveInTheOpenListOnly) {
  ASSERT_EQ(list->SetFolder("C:\\a\\b\\c", true), 1);
  // Both are computed because the machine's own drives change the count. With just the nine
  // entries of the test above, last is 8 and page is min(9, 16) - 1 = 8, so one page key crosses
  // the whole list.
  const int last = combo->GetCount() - 1;
  const int page = std::min(combo->GetCount(), 16) - 1;
  combo->SetFocus();
  for (int key : {VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) InjectKeyPress(key);
  PumpUntilIdle();
  EXPECT_EQ(Selected(), "5:C:\\a\\b\\c") << "the closed face keeps its folder";
  InjectKeyPress(VK_DOWN);
  PumpUntilIdle();
  ASSERT_TRUE(combo->IsDroppedDown());
  struct Step {
    int key;
    // Each step starts where the one before it ended; the last shows that Page Up at the top stays
    // there.
    int selected;
  } steps[] = {{VK_HOME, 0},   {VK_NEXT, std::min(last, page)},
               {VK_END, last}, {VK_PRIOR, std::max(0, last - page)},
               {VK_HOME, 0},   {VK_PRIOR, 0}};
  for (const auto& step : steps) {
    InjectKeyPress(step.key);
    PumpUntilIdle();
    EXPECT_EQ(combo->GetCurSel(), step.selected) << step.key;
  }
}

TEST_F(FolderComboTest, AFolderOnTheWayThatCannotBeListedLeavesNoEntries) {
  // The home folder may be passed through but not read: its folder sub is
  // shown, and the combo, which lists the home folder's folders, has none.
  IdList sub = JoinLists(MakeItem(ItemKind::Home, tree->home).get(), MakeItem(ItemKind::Folder, "sub").get());
  // Execute permission alone lets a path pass through the folder but does not let its entries be
  // read.
  std::filesystem::permissions(tree->home, std::filesystem::perms::owner_exec);
  testing_support::WithoutReadOverride asUser;
  int selected = -1;
  // Without the combo, the list's SetFolder cannot refill it, so what the combo holds comes from
  // the direct Fill below.
  list->SetCombo(nullptr);
  ASSERT_EQ(list->SetFolder("C:\\a", true), 1);
  // Fill returns 0 here and again below when it succeeds, so the count tells the two apart. It
  // also sets selected to 0 with no entries, and SetCurSel then leaves -1.
  ASSERT_EQ(combo->Fill(sub.get(), selected), 0);
  EXPECT_EQ(combo->GetCount(), 0) << "no half-filled list";
  EXPECT_EQ(selected, 0);
  combo->SetCurSel(selected);
  EXPECT_EQ(combo->GetCurSel(), -1);
  // The permissions are needed again for the second Fill and for the tree's destructor, which has
  // to list the folder to empty it.
  std::filesystem::permissions(tree->home, std::filesystem::perms::owner_all);
  EXPECT_EQ(combo->Fill(sub.get(), selected), 0);
  EXPECT_GT(combo->GetCount(), 2) << "once it can be read";
}

TEST_F(FolderComboTest, TheNamesAreRed) {
  std::filesystem::create_directories(tree->c + "/a/Reports of the year");
  ASSERT_EQ(list->SetFolder("C:\\a\\Reports of the year", true), 1);
  // With the focus on the list, the combo is drawn in its unfocused state.
  platform::SetFocus(list.get());
  PumpUntilIdle();
  Screen::Get().Composite();
  const RECT r = combo->GetWindowRect();
  int red = 0, black = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = ToColorRef(Screen::Get().Frame().At(x, y));
      // Only pure red counts, so blended pixels at the edges of letters are left out. The combo
      // was created with white and black, so the red is its own choice.
      red += c == RGB(255, 0, 0);
      black += c == RGB(0, 0, 0);
    }
  EXPECT_GT(red, 60) << "the folder's name in red";
  EXPECT_LT(black, 30) << "only the arrow is black";
}
