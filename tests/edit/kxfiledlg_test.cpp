// The open and save dialog over a scratch tree: typed names (filters,
// drives, "..\", folders, new files), the questions before a file is
// replaced, the messages, the buttons' states, Enter and Escape, and the
// folder remembered in the profile.
#include "edit/kxfiledlg.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/labeledit.h"
#include "controls/filedlg/scratchtree.h"
#include "controls/kxcontrolmessages.h"
#include "convert/clipboardtext.h"
#include "foundation/fonttable.h"
#include "edit/editfixture.h"
#include "toolkit/textout.h"
#include "platform/atomicfile.h"
#include "platform/filename.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "support/specialfiles.h"
#include "support/withoutreadoverride.h"
#include "skins/skinregistry.h"
#include "toolkit/kxbutton.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// The dialog with its questions answered by the test.
class ScriptedDialog : public KxFileDlg {
 public:
  using KxFileDlg::KxFileDlg;
  std::vector<std::string> messages;
  std::deque<int> answers;
  std::vector<std::vector<int>> menus;
  int menuChoice = 0;
  int ShowMenu(const std::vector<int>& commands, POINT) override {
    menus.push_back(commands);
    return menuChoice;
  }
  int ShowMessage(const std::string& text, int set) override {
    messages.push_back(text);
    if (!answers.empty()) {
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return set == kOk ? IDOK : IDNO;
  }
};

class FileDialogTest : public edittest::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    tree = std::make_unique<ScratchTree>();
    ScratchTree::Write(tree->c + "/a/letter.txt");
    ScratchTree::Write(tree->c + "/a/b/notes.txt");
    ScratchTree::Write(tree->c + "/a/b/notes.2024.txt");
    ScratchTree::Write(tree->c + "/a/b/readme");
  }
  void TearDown() override {
    dialog.reset();
    tree.reset();
    EditTest::TearDown();
  }
  ScriptedDialog& Open(bool openMode, std::string folder = "C:\\a\\b",
                       foundation::Language language = foundation::Language::English,
                       std::vector<std::string> filters = {}, const skins::Skin* skin = nullptr) {
    dialog = std::make_unique<ScriptedDialog>(&host, folder, std::move(filters), openMode ? 1 : 0, language, skin,
                                              "Test", "FileDlgTest");
    EXPECT_TRUE(dialog->CreateModeless(&host, {100, 100, 527, 370}, WS_POPUP | WS_VISIBLE));
    PumpUntilIdle();
    return *dialog;
  }
  // Types into the name edit and presses Enter there.
  void Enter(const std::string& name) {
    dialog->NameEdit()->SetText(name.c_str());
    dialog->NameEdit()->SetFocus();
    PumpUntilIdle();
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
  }
  bool Ended() const { return !dialog->IsAlive(); }

  std::unique_ptr<ScratchTree> tree;
  std::unique_ptr<ScriptedDialog> dialog;
};

}  // namespace

TEST_F(FileDialogTest, TheListsDrawTheIconsTheSkinGeneratorDrew) {
  // A folder's body is drawn in its yellow on the list only when the
  // dialog has its skin's icon strip: no icon is drawn by the dialog's code.
  const skins::Table* table = skins::FindTable("file_dialog");
  ASSERT_TRUE(table);
  const skins::Skin skin(*table, foundation::Language::English, skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
  ASSERT_TRUE(skin.IsLoaded());
  auto folderShown = [&](const skins::Skin* with) {
    Open(true, "C:\\a", foundation::Language::English, {}, with);
    Screen::Get().Composite();
    const RECT r = dialog->List()->GetWindowRect();
    bool found = false;
    for (int y = r.top; y < r.bottom && !found; ++y)
      for (int x = r.left; x < r.right && !found; ++x)
        found = ToColorRef(Screen::Get().Frame().At(x, y)) == RGB(245, 210, 100);
    dialog.reset();
    return found;
  };
  EXPECT_TRUE(folderShown(&skin));
  EXPECT_FALSE(folderShown(nullptr));
}

TEST_F(FileDialogTest, AStarPatternFiltersTheListAndKeepsTheDialogOpen) {
  auto& d = Open(true);
  Enter("*.txt");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.NameEdit()->GetText(), "*.txt");
  EXPECT_EQ(d.List()->ItemCount(), 3) << "the folder c, notes.txt and notes.2024.txt";
  EXPECT_GE(d.List()->FindItem("notes.2024.txt"), 0);
}

TEST_F(FileDialogTest, ADriveAloneOpensItsRoot) {
  auto& d = Open(true);
  Enter("C:");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.List()->GetFolderPath(), "C:\\");
  Enter("/a/b");
  EXPECT_EQ(d.List()->GetFolderPath(), "C:\\a\\b\\") << "a path from '/' is on C:";
}

TEST_F(FileDialogTest, DotDotNamesAFileInTheParentFolder) {
  auto& d = Open(true);
  // A backslash is a letter of a Linux name: "..\\letter.txt" is a name of
  // the folder shown, and there is none.
  Enter("..\\letter.txt");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.messages, std::vector<std::string>{"Bad File or Path"});
  Enter("../letter.txt");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(d.GetPathName(), "C:\\a\\letter.txt");
  EXPECT_EQ(d.GetNativePath(), tree->c + "/a/letter.txt");
}

TEST_F(FileDialogTest, AColonInsideANameIsNoDrive) {
  ScratchTree::Write(tree->c + "/a/b/x 10:30.txt");
  auto& d = Open(true);
  Enter("x 10:30.txt");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(d.GetPathName(), "C:\\a\\b\\x 10:30.txt");
}

TEST_F(FileDialogTest, SavingOverAFileAsksAndNoKeepsTheDialogOpen) {
  auto& d = Open(false);
  d.answers = {IDNO};
  Enter("notes.txt");
  EXPECT_FALSE(Ended());
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "This file already exists. Replace existing file?");
  d.answers = {IDYES};
  Enter("notes.txt");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(d.GetPathName(), "C:\\a\\b\\notes.txt");
}

// Linux names that read as paths in the program's own style: chosen in the
// list (or typed, where the list hides them), each names its own file in
// both modes, by Enter in the name edit and by activation, and only that
// file is written.
TEST_F(FileDialogTest, AListedOrTypedNameNamesItsOwnFileWhateverItHolds) {
  const std::string shown = tree->c + "/a/b/";
  std::filesystem::create_directories(shown + "a");
  const std::map<std::string, std::string> others = {
      {shown + "a/b", "what a\\b read as a path named"},
      {tree->c + "/victim.txt", "two folders up"},
      {tree->c + "/x", "the root of C:"},
  };
  for (const char* name : {"a\\b", "..\\..\\victim.txt", "c:x", "..\\readme"}) {
    for (const bool openMode : {true, false}) {
      for (const bool activate : {false, true}) {
        SCOPED_TRACE(std::string(name) + (openMode ? " opened" : " saved") +
                     (activate ? " by activation" : " by Enter"));
        for (const auto& [path, text] : others) ScratchTree::Write(path, text);
        ScratchTree::Write(shown + name, "mine");
        auto& d = Open(openMode);
        d.answers = {IDYES};
        const bool hidden = name[0] == '.';
        if (hidden && activate) {
          dialog.reset();
          continue;
        }
        if (hidden) {
          d.NameEdit()->SetText(name);
          ASSERT_EQ(d.List()->FindItem(name), -1);
        } else {
          d.List()->Select(d.List()->FindItem(name));
        }
        if (activate) {
          d.List()->Activate();
        } else {
          d.NameEdit()->SetFocus();
          PumpUntilIdle();
          InjectKeyPress(VK_RETURN);
          PumpUntilIdle();
        }
        ASSERT_TRUE(Ended());
        EXPECT_EQ(d.GetNativePath(), shown + name);
        ASSERT_TRUE(WriteFileAtomically(d.GetPathName(), "written"));
        EXPECT_EQ(ScratchTree::Read(shown + name), "written");
        for (const auto& [path, text] : others) EXPECT_EQ(ScratchTree::Read(path), text) << path;
        dialog.reset();
      }
    }
  }
}

TEST_F(FileDialogTest, AFolderWhoseNameHoldsABackslashOpensAndIsRemembered) {
  const std::string shown = tree->c + "/a/b/";
  std::filesystem::create_directories(shown + "x/y");
  std::filesystem::create_directories(shown + "x\\y");
  ScratchTree::Write(shown + "x\\y/inside.txt");
  auto& d = Open(true);
  d.List()->Select(d.List()->FindItem("x\\y"));
  d.AcceptButton()->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_RETURN);  // an empty name: the folder selected opens
  PumpUntilIdle();
  EXPECT_EQ(NativePath(d.List()->GetFolderPath()), shown + "x\\y/");
  EXPECT_GE(d.List()->FindItem("inside.txt"), 0);
  InjectKeyPress(VK_ESCAPE);
  PumpUntilIdle();
  auto& next = Open(true, "");
  EXPECT_EQ(NativePath(next.List()->GetFolderPath()), shown + "x\\y/") << "the folder remembered";
  // A name typed there lies in it.
  next.answers = {IDYES};
  Enter("inside.txt");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(next.GetNativePath(), shown + "x\\y/inside.txt");
}

TEST_F(FileDialogTest, AFolderTheUserMayNotReadSaysSoAndTheListStays) {
  const std::string locked = tree->c + "/a/b/locked";
  std::filesystem::create_directories(locked);
  ScratchTree::Write(locked + "/inside.txt");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  testing_support::WithoutReadOverride asUser;
  const std::vector<std::string> said = {"This folder cannot be opened: \"\u2068locked\u2069\""};
  auto& d = Open(true);
  KxFDList* list = d.List();
  const int before = list->ItemCount();
  // A double click, Enter on it with no name typed, and its name typed.
  list->Select(list->FindItem("locked"));
  list->Activate();
  EXPECT_EQ(d.messages, said);
  d.messages.clear();
  d.AcceptButton()->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(d.messages, said);
  d.messages.clear();
  Enter("locked");
  EXPECT_EQ(d.messages, said);
  EXPECT_FALSE(Ended()) << "a folder is no file to open";
  EXPECT_EQ(list->GetFolderPath(), "C:\\a\\b\\") << "the folder shown stays";
  EXPECT_EQ(list->ItemCount(), before);
  EXPECT_FALSE(d.BackButton()->IsWindowEnabled()) << "no step into the history";
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(FileDialogTest, ARenameThatWouldHideTheItemIsRefusedWithAWord) {
  auto& d = Open(true);
  KxFDList* list = d.List();
  const int readme = list->FindItem("readme");
  ASSERT_TRUE(list->EditLabel(readme));
  const std::string hidden = ".readme";
  EXPECT_FALSE(list->EndLabelEdit(&hidden));
  EXPECT_EQ(d.messages,
            std::vector<std::string>{"A name that starts with a dot hides \"\u2068readme\u2069\" from this list"});
  EXPECT_TRUE(ScratchTree::Exists(tree->c + "/a/b/readme"));
  EXPECT_FALSE(ScratchTree::Exists(tree->c + "/a/b/.readme"));
  EXPECT_EQ(list->FindItem("readme"), readme);
  // A name with dots inside is no hidden name.
  ASSERT_TRUE(list->EditLabel(readme));
  const std::string dotted = "read.me";
  EXPECT_TRUE(list->EndLabelEdit(&dotted));
  EXPECT_TRUE(ScratchTree::Exists(tree->c + "/a/b/read.me"));
}

TEST_F(FileDialogTest, OpeningAMissingFileSaysBadFileOrPath) {
  auto& d = Open(true);
  Enter("missing.txt");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.messages, std::vector<std::string>{"Bad File or Path"});
}

TEST_F(FileDialogTest, ANewNameInSaveModeIsTakenBelowTheCurrentFolder) {
  auto& d = Open(false);
  Enter("c/new.txt");
  ASSERT_TRUE(Ended()) << "a relative name with a folder in it";
  EXPECT_EQ(d.GetPathName(), "C:\\a\\b\\c\\new.txt");
}

TEST_F(FileDialogTest, ANewNameInAMissingFolderIsRefused) {
  auto& d = Open(false);
  for (const char* name : {"nofolder/new.txt", "sub/../new.txt", "a/b/"}) {
    d.messages.clear();
    Enter(name);
    EXPECT_FALSE(Ended()) << name;
    EXPECT_EQ(d.messages, std::vector<std::string>{"Bad File or Path"}) << name;
  }
}

// The last part of a typed name names a new file with any bytes a Linux name
// may hold: a colon, a question mark, a backslash are letters of it.
TEST_F(FileDialogTest, ANewNameHoldsAnyByteALinuxNameMay) {
  for (const std::string name : {"x 10:30.txt", "what?.txt", "\\\\server\\x.txt", "c\\new.txt"}) {
    SCOPED_TRACE(name);
    auto& d = Open(false);
    Enter(name);
    ASSERT_TRUE(Ended()) << (d.messages.empty() ? "" : d.messages[0]);
    EXPECT_EQ(d.GetNativePath(), tree->c + "/a/b/" + name);
    EXPECT_EQ(platform::NativePath(d.GetPathName()), tree->c + "/a/b/" + name);
  }
}

// A save never goes into a pipe or a device, named or linked to: the
// dialog says so and stays open, typed or chosen in the list. An open takes
// the name (the reader then refuses it with its own word).
TEST_F(FileDialogTest, ASaveIntoAPipeIsRefusedWithAWord) {
  ASSERT_TRUE(testing_support::MakePipe(tree->c + "/a/b/pipe"));
  std::filesystem::create_symlink("pipe", tree->c + "/a/b/to the pipe");
  for (const std::string name : {"pipe", "to the pipe"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> said = {
        "\"\u2068" + name +
        "\u2069\" is not an ordinary file (it is a pipe or a device); nothing can be "
        "saved in it"};
    auto& d = Open(false);
    d.answers = {IDYES};
    Enter(name);
    EXPECT_FALSE(Ended());
    EXPECT_EQ(d.messages, said);
    d.messages.clear();
    d.List()->Select(d.List()->FindItem(name));
    d.List()->Activate();
    EXPECT_FALSE(Ended());
    EXPECT_EQ(d.messages, said);
    Open(true);
    Enter(name);
    EXPECT_TRUE(Ended());
  }
  EXPECT_TRUE(testing_support::IsPipe(tree->c + "/a/b/pipe"));
}

TEST_F(FileDialogTest, AFolderNameOpensTheFolder) {
  auto& d = Open(true);
  Enter("c");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.List()->GetFolderPath(), "C:\\a\\b\\c\\");
  EXPECT_TRUE(d.BackButton()->IsWindowEnabled());
}

TEST_F(FileDialogTest, BackStartsDisabledAndUpIsDisabledAtTheDesktop) {
  auto& d = Open(true, "C:\\");
  EXPECT_FALSE(d.BackButton()->IsWindowEnabled());
  EXPECT_TRUE(d.UpButton()->IsWindowEnabled());
  d.List()->GoUp();
  d.List()->GoUp();
  EXPECT_TRUE(d.List()->AtDesktop());
  EXPECT_FALSE(d.UpButton()->IsWindowEnabled());
}

TEST_F(FileDialogTest, EnterWithAnEmptyNameOpensTheSelectedFolderOnly) {
  auto& d = Open(true, "C:\\a");
  d.List()->Select(d.List()->FindItem("b"));
  d.AcceptButton()->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(Ended());
  EXPECT_EQ(d.List()->GetFolderPath(), "C:\\a\\b\\");
}

TEST_F(FileDialogTest, EscapeCancelsAndTheFolderIsRememberedAlsoThen) {
  auto& d = Open(true, "C:\\a\\b");
  d.List()->SetFolder("C:\\a", true);
  InjectKeyPress(VK_ESCAPE);
  PumpUntilIdle();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(AppProfile().GetString("FileDlgTest", "CurPath", ""), "C:\\a\\");
  // The next dialog without a folder of its own opens there.
  auto& next = Open(true, "");
  EXPECT_EQ(next.List()->GetFolderPath(), "C:\\a\\");
}

TEST_F(FileDialogTest, AFolderRememberedThatIsGoneGivesTheHomeFolder) {
  AppProfile().WriteString("FileDlgTest", "CurPath", "C:\\gone\\away");
  auto& d = Open(true, "");
  EXPECT_EQ(d.List()->GetFolderPath(), "C:\\home\\user\\");
}

TEST_F(FileDialogTest, ActivatingAFileInSaveModeAsksFirst) {
  auto& d = Open(false);
  d.List()->Select(d.List()->FindItem("readme"));
  d.answers = {IDNO};
  d.List()->Activate();
  EXPECT_FALSE(Ended());
  d.answers = {IDYES};
  d.List()->Activate();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(d.GetPathName(), "C:\\a\\b\\readme");
}

TEST_F(FileDialogTest, PersianNamesComeBackAsTheirBytes) {
  ScratchTree::Write(tree->c + "/a/b/یادداشت.txt");
  auto& d = Open(true, "C:\\a\\b", foundation::Language::Persian);
  d.List()->Select(d.List()->FindItem("یادداشت.txt"));
  EXPECT_EQ(d.TypedName(), "یادداشت.txt");
  d.NameEdit()->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(d.GetPathName(), "C:\\a\\b\\یادداشت.txt");
}

TEST_F(FileDialogTest, APersianOrArabicNameEditDrawsTheLatinLettersOfAChosenNameInTheEnglishFace) {
  ScratchTree::Write(tree->c + "/a/b/فهرست کتابها.txt");
  ScratchTree::Write(tree->c + "/a/b/notes 2024.txt");
  struct Case {
    const char* name;
    int latinLetters;  // bytes drawn in the English face
    const char* left;  // what stands at the left end, read from there
  } cases[] = {{"notes.txt", 9, "notes.txt"}, {"notes 2024.txt", 14, "notes "}, {"فهرست کتابها.txt", 3, "txt."}};
  for (foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == foundation::Language::Arabic ? " in Arabic" : " in Persian"));
      auto& d = Open(true, "C:\\a\\b", language);
      d.List()->Select(d.List()->FindItem(c.name));
      KxSuperEdit* engine = d.NameEdit()->Inner();
      int latin = 0;
      for (int i = 0; i < engine->GetTextLength(); ++i) latin += engine->IsDrawnLatin(i);
      EXPECT_EQ(latin, c.latinLetters);
      // Read from the right: the Latin run and its dot at the left end.
      EXPECT_TRUE(engine->StoredText().starts_with(c.left)) << edittest::Bytes(engine->StoredText());
      // A Latin name is drawn whole in the English face, its digits (Arabic
      // digit shapes in the Arabic edit's bytes) as ASCII digits.
      const std::string name = c.name;
      if (c.latinLetters == static_cast<int>(name.size())) {
        EXPECT_EQ(engine->PosFromChar(engine->GetTextLength()) - engine->PosFromChar(0),
                  toolkit::TextWidth(name, engine->LatinFont(), foundation::Language::English));
      }
      // Only the drawing changed: the dialog still answers the name's bytes.
      EXPECT_EQ(d.TypedName(), c.name);
      dialog.reset();
    }
  }
}

TEST_F(FileDialogTest, ShiftF10OffersOnlyOurOwnCommandsAndDeleteAsksFirst) {
  auto& d = Open(true);
  KxFDList* list = d.List();
  list->Select(list->FindItem("readme"));
  list->SetFocus();
  PumpUntilIdle();
  InjectKey(VK_SHIFT, true);
  InjectKeyPress(VK_F10);
  InjectKey(VK_SHIFT, false);
  PumpUntilIdle();
  ASSERT_EQ(d.menus.size(), 1u);
  EXPECT_EQ(d.menus[0], (std::vector<int>{KxFDList::kMenuNewFolder, KxFDList::kMenuRename, KxFDList::kMenuDelete}));
  d.menuChoice = KxFDList::kMenuDelete;
  d.answers = {IDNO};
  list->ContextMenu(list->FindItem("readme"));
  EXPECT_EQ(d.messages, std::vector<std::string>{"Move \"\u2068readme\u2069\" to the trash?"});
  EXPECT_TRUE(ScratchTree::Exists(tree->c + "/a/b/readme"));
  d.menuChoice = KxFDList::kMenuOpen;
  list->ContextMenu(list->FindItem("c"));
  EXPECT_EQ(d.menus.back().front(), KxFDList::kMenuOpen) << "a folder can be opened";
  EXPECT_EQ(list->GetFolderPath(), "C:\\a\\b\\c\\");
}

TEST_F(FileDialogTest, F2RenamesInAnEditOverTheItemAndEnterTakesTheName) {
  auto& d = Open(true);
  KxFDList* list = d.List();
  list->Select(list->FindItem("readme"));
  list->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_F2);
  PumpUntilIdle();
  ASSERT_TRUE(list->IsEditingLabel());
  KxEdit* label = filedlgtest::LabelEdit(*list);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "readme");
  label->SetText("readme.txt");
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(list->IsEditingLabel());
  EXPECT_TRUE(ScratchTree::Exists(tree->c + "/a/b/readme.txt"));
  EXPECT_FALSE(ScratchTree::Exists(tree->c + "/a/b/readme"));
  EXPECT_FALSE(Ended()) << "Enter ended the edit, not the dialog";
  // Escape ends an edit without renaming, and leaves the dialog open.
  list->Select(list->FindItem("readme.txt"));
  list->SetFocus();
  InjectKeyPress(VK_F2);
  PumpUntilIdle();
  ASSERT_TRUE(list->IsEditingLabel());
  InjectKeyPress(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_FALSE(list->IsEditingLabel());
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(ScratchTree::Exists(tree->c + "/a/b/readme.txt"));
}

TEST_F(FileDialogTest, TheTypeListSetsTheFilter) {
  auto& d = Open(true, "C:\\a\\b", foundation::Language::English, {"Text Files( *.txt )", "All Files( *.* )"});
  EXPECT_EQ(d.List()->Patterns(), std::vector<std::string>{"*.txt"}) << "the first entry at first";
  EXPECT_LT(d.List()->FindItem("readme"), 0);
  // As the drop-down reports a pick.
  d.TypeList()->SelectHistoryItem(1);
  d.TypeList()->SendMessage(WM_HISTORY_NOTIFY, 8, 0);
  PumpUntilIdle();
  EXPECT_TRUE(d.List()->Patterns().empty());
  EXPECT_GE(d.List()->FindItem("readme"), 0);
}

TEST_F(FileDialogTest, ANameTypedInPersianOrArabicBecomesAUtf8FileName) {
  struct Case {
    foundation::Language language;
    const char* name;
  } cases[] = {{foundation::Language::Persian, "یادداشت"}, {foundation::Language::Arabic, "ملاحظات"}};
  for (const auto& c : cases) {
    auto& d = Open(false, "C:\\a\\b", c.language);
    foundation::TheFarsi().SetKeyboard(c.language == foundation::Language::Arabic ? 1 : 0);
    d.NameEdit()->SetFocus();
    PumpUntilIdle();
    Type(edittest::KeysOf(c.name));
    PumpUntilIdle();
    EXPECT_EQ(d.TypedName(), c.name);
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
    ASSERT_TRUE(Ended()) << c.name;
    EXPECT_EQ(d.GetPathName(), std::string("C:\\a\\b\\") + c.name);
  }
}

TEST_F(FileDialogTest, RunFileDialogAnswersThePathOrNothing) {
  FileDialogRequest request;
  request.open = true;
  request.filters = {"Text Files( *.txt )"};
  request.section = "NotesOpen";
  request.initialFolder = "C:\\a\\b";
  // Steps one per idle turn of the dialog's own loop.
  std::deque<std::function<void()>> steps = {
      [] {
        auto* edit = dynamic_cast<KxEdit*>(GetFocus() ? GetFocus()->GetParent() : nullptr);
        ASSERT_NE(edit, nullptr) << "the name edit has the focus";
        edit->SetText("notes.txt");
      },
      [] { InjectKeyPress(VK_RETURN); }};
  SetIdleHandler([&] {
    if (steps.empty()) return false;
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
  });
  EXPECT_EQ(RunFileDialog(&host, request), std::optional<std::string>("C:\\a\\b\\notes.txt"));
  steps = {[] { InjectKeyPress(VK_ESCAPE); }};
  EXPECT_EQ(RunFileDialog(&host, request), std::nullopt);
  SetIdleHandler(nullptr);
  EXPECT_EQ(AppProfile().GetString("NotesOpen", "CurPath", ""), "C:\\a\\b\\");
}

// What a name edit shows, read as a reader reads it: its bytes in the
// layout of the face that draws them (a face of the screen layout draws a
// Persian edit's storage bytes as other letters), its Latin runs as written.
// A letter left joined to nothing reads with its joining stroke.
std::string ShownName(const KxEdit& edit) {
  const KxSuperEdit& engine = *edit.Inner();
  std::string storage = engine.StorageText(0, static_cast<std::size_t>(engine.GetTextLength()));
  if (edit.FontLanguage() == foundation::Language::English) return storage;
  if (edit.Language() == foundation::Language::Persian && !foundation::DrawsStorageLayout(edit.Font().number))
    storage = KxConverter::Program().Convert(storage, foundation::kCodeNotesText, 0);
  return conv::StorageToClipboardUtf8(storage, foundation::TextLanguageOf(edit.Language()));
}

// Names typed into the name edit and the rename edit as a user types them,
// in each interface language: the file made has exactly the name, and the
// edit showed that name while it was typed.
TEST_F(FileDialogTest, ANameTypedIsTheNameShownAndTheFileWritten) {
  using foundation::Language;
  const std::string persianNote = edittest::KeysOf("یادداشت"), report = edittest::KeysOf("گزارش");
  const std::string arabicNote = edittest::KeysOf("ملاحظات");
  struct Case {
    Language language;
    std::string keys;
    std::string name;
  } cases[] = {
      {Language::English, "notes 2024.txt", "notes 2024.txt"},
      {Language::English, "My Notes-1_a.TXT", "My Notes-1_a.TXT"},
      {Language::English, "(draft) v2.1, final.md", "(draft) v2.1, final.md"},
      {Language::Persian, "j1", "ت1"},  // a digit ends the word: no joining stroke
      {Language::Persian, persianNote + " 12", "یادداشت 12"},
      {Language::Persian, report + ".{Caps}doc{Caps}", "گزارش.DOC"},
      {Language::Persian, persianNote + " " + report + " 3", "یادداشت گزارش 3"},
      {Language::Arabic, "j1", "ت1"},
      {Language::Arabic, arabicNote + " 2", "ملاحظات 2"},
      {Language::Arabic, arabicNote + ".{Caps}txt{Caps}", "ملاحظات.TXT"},
      // A number, then a Latin ending: both read left to right, in the
      // order typed.
      {Language::Persian, "12.{Caps}doc{Caps}", "12.DOC"},
      {Language::Arabic, "12.{Caps}doc{Caps}", "12.DOC"},
      {Language::Persian, "{Caps}draft{Caps} 2", "DRAFT 2"},
      {Language::Arabic, "{Caps}draft{Caps} 2", "DRAFT 2"},
      {Language::Persian, "12 {Caps}doc{Caps}", "12 DOC"},
      {Language::Arabic, "12 {Caps}doc{Caps}", "12 DOC"},
      // A decimal, its full stop typed on the Persian keyboard.
      {Language::Persian, "3.14", "3.14"},
  };
  const std::string shown = tree->c + "/a/b/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in " + std::string(foundation::LanguageCode(c.language)));
    foundation::TheFarsi().SetKeyboard(c.language == Language::Arabic ? 1 : 0);
    // Saved under the name typed.
    auto& d = Open(false, "C:\\a\\b", c.language);
    d.NameEdit()->SetFocus();
    PumpUntilIdle();
    Type(c.keys);
    PumpUntilIdle();
    EXPECT_EQ(ShownName(*d.NameEdit()), c.name);
    EXPECT_EQ(d.TypedName(), c.name);
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(d.GetNativePath(), shown + c.name);
    ASSERT_TRUE(WriteFileAtomically(d.GetPathName(), "text"));
    EXPECT_EQ(ScratchTree::Read(shown + c.name), "text");
    std::filesystem::remove(shown + c.name);
    dialog.reset();
    // A folder renamed to it.
    auto& r = Open(true, "C:\\a\\b", c.language);
    KxFDList* list = r.List();
    list->Select(list->FindItem("c"));
    list->SetFocus();
    InjectKeyPress(VK_F2);
    PumpUntilIdle();
    KxEdit* label = filedlgtest::LabelEdit(*list);
    ASSERT_NE(label, nullptr);
    label->Inner()->SetSelRange(0, label->Inner()->GetTextLength(), false);
    label->Inner()->ReplaceSel("", false);
    Type(c.keys);
    PumpUntilIdle();
    EXPECT_EQ(ShownName(*label), c.name);
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
    ASSERT_TRUE(std::filesystem::is_directory(shown + c.name));
    EXPECT_GE(list->FindItem(c.name), 0);
    std::filesystem::rename(shown + c.name, shown + "c");
    dialog.reset();
  }
}
