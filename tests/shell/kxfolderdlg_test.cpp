// The folder browser of the options over a scratch tree: hidden folders
// are listed (the research folder's home is one), a new folder is made and
// named in the browser, a folder the user may not read is refused with a
// word, and the folder chosen comes back as its Linux path.
#include "shell/kxfolderdlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/labeledit.h"
#include "controls/filedlg/scratchtree.h"
#include "edit/editfixture.h"
#include "edit/kxedit.h"
#include "support/withoutreadoverride.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// Overriding ShowMessage collects the texts in order, so a test can compare a refusal word for
// word once the call that caused it has returned.
class ScriptedBrowser : public KxFolderDlg {
 public:
  using KxFolderDlg::KxFolderDlg;
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

class FolderBrowserTest : public edittest::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    tree = std::make_unique<ScratchTree>();
  }
  void TearDown() override {
    // The browser goes before the tree whose folders it lists, and before EditTest::TearDown,
    // because its parent window host comes from that fixture.
    browser.reset();
    tree.reset();
    EditTest::TearDown();
  }
  // A second Open in one test replaces the first browser, so a reference from an earlier call is
  // then dead.
  ScriptedBrowser& Open(const std::string& start) {
    browser = std::make_unique<ScriptedBrowser>(nullptr, start, foundation::Language::English);
    EXPECT_TRUE(browser->CreateModeless(&host, {100, 100, 100 + KxFolderDlg::kWidth, 100 + KxFolderDlg::kHeight},
                                        WS_POPUP | WS_VISIBLE));
    PumpUntilIdle();
    return *browser;
  }
  // The click is sent as the button's own message with its window as LPARAM, so no mouse position
  // is involved.
  void Click(int id) {
    browser->SendMessage(WM_TAB_COMMAND, static_cast<WPARAM>(kButtonClick),
                         reinterpret_cast<LPARAM>(browser->GetDlgItem(id)));
    PumpUntilIdle();
  }
  std::unique_ptr<ScratchTree> tree;
  std::unique_ptr<ScriptedBrowser> browser;
};

}  // namespace

TEST_F(FolderBrowserTest, HiddenFoldersAreListedAfterTheOthersSoTheDefaultCanBeChosenAgain) {
  const std::string share = tree->home + "/.local/share";
  auto& b = Open(tree->home);
  KxFDList* list = b.List();
  ASSERT_GE(list->FindItem(".local"), 0);
  EXPECT_GT(list->FindItem(".local"), list->FindItem("sub")) << "after the folders a user made";
  list->Select(list->FindItem(".local"));
  ASSERT_EQ(list->OpenSelFolder(), 1);
  list->Select(list->FindItem("share"));
  // The choice is the opened folder joined with the selected item: .local was entered, share is
  // only selected, and the result is home/.local/share.
  EXPECT_EQ(b.ChosenFolder(), share);
}

TEST_F(FolderBrowserTest, NewFolderMakesAFolderAndNamesItInTheList) {
  auto& b = Open(tree->home);
  KxFDList* list = b.List();
  ASSERT_NE(b.GetDlgItem(KxFolderDlg::kNewFolderId), nullptr);
  Click(KxFolderDlg::kNewFolderId);
  EXPECT_TRUE(ScratchTree::Exists(tree->home + "/New folder"));
  ASSERT_TRUE(list->IsEditingLabel());
  KxEdit* name = filedlgtest::LabelEdit(*list);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetText(), "New folder");
  name->SetText("Studies 2024");
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(list->IsEditingLabel());
  EXPECT_TRUE(ScratchTree::Exists(tree->home + "/Studies 2024"));
  // The old name must be gone: ending the edit renames the folder already made and does not make a
  // second one.
  EXPECT_FALSE(ScratchTree::Exists(tree->home + "/New folder"));
  EXPECT_EQ(b.ChosenFolder(), tree->home + "/Studies 2024");
  // Hidden folders are listed here, so a hidden name is no surprise.
  ASSERT_TRUE(list->EditLabel(list->FindItem("Studies 2024")));
  const std::string hidden = ".studies";
  EXPECT_TRUE(list->EndLabelEdit(&hidden));
  EXPECT_GE(list->FindItem(".studies"), 0);
}

TEST_F(FolderBrowserTest, AFolderTheUserMayNotReadIsRefusedWithAWord) {
  const std::string locked = tree->home + "/locked";
  std::filesystem::create_directories(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // Root can list a folder whatever its permission bits say, so perms::none alone would not bring
  // about a refusal in such a run.
  testing_support::WithoutReadOverride asUser;
  auto& b = Open(tree->home);
  KxFDList* list = b.List();
  list->Select(list->FindItem("locked"));
  list->Activate();
  // The name stands between U+2068 and U+2069, the Unicode isolate marks, which keep a
  // right-to-left name from reordering the text around it.
  EXPECT_EQ(b.messages, std::vector<std::string>{"This folder cannot be opened: \"\u2068locked\u2069\""});
  // The list stays where it was. FolderNative ends in a slash, while ChosenFolder in the tests
  // above does not.
  EXPECT_EQ(list->FolderNative(), tree->home + "/");
  // The rights come back before TearDown drops the tree, since a folder without them cannot be
  // listed.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
