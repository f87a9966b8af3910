// The options dialog run from the main window with injected keys: what it
// reads and writes, the font preview, OK and its language and folder, the
// questions of Discard and the clearings, and the rebuild that follows.
#include "shell/kxoptiondlg.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "controls/controlwindows.h"
#include "controls/kxtabkeypad.h"
#include "foundation/kxfarsi.h"
#include "edit/editwindows.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "shell/kxbasedlg.h"
#include "controls/filedlg/kxfdlist.h"
#include "shell/kxcursettings.h"
#include "shell/kxfolderdlg.h"
#include "shell/kxhelpdlg.h"
#include "shell/standinpage.h"
#include "shellfixture.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"
#include "skins/skintable.h"

namespace shell::test {
namespace {

using foundation::Language;
using platform::AppProfile;
using platform::VK_DELETE;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

// A stand-in page that counts its rebuilds, with and without new skins.
class CountingPage : public StandInPage {
 public:
  // The counts belong to the fixture and are held by reference, so they can still be read after
  // the main window and its pages are gone.
  CountingPage(int index, skins::Skin::DataFileName files, std::array<int, 2>& counts)
      : StandInPage(index, std::move(files)), counts_(counts) {}
  // Slot 1 counts rebuilds with new skins and slot 0 those without, so {1, 0} means one rebuild
  // that kept the skin. The base class still does its own work.
  void Rebuild(KxTab* tabStrip, bool skin) override {
    ++counts_[skin ? 1 : 0];
    StandInPage::Rebuild(tabStrip, skin);
  }

 private:
  std::array<int, 2>& counts_;
};

// The tests here are scripts: MakeMain builds the main window, and Run takes a list of steps. A
// step injects keys or calls a control, and the step after it checks what came of that, so an
// action and its result usually stand in different steps. The page maker set in SetUp lets the
// tests see which pages OK rebuilt.
class OptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The windows of the dialog's key pads and folder edit, as the program has them.
    controls::RegisterControlWindows();
    edit::RegisterEditWindows();
    // main is read when a page is made, not when the maker is set here. The index picks the page's
    // pair in rebuilds, so it must lie between 0 and 4.
    Parts::Get().makePage = [this](int index, KxBaseDlg&, KxTab&, KxItemBank&) -> std::unique_ptr<HostPage> {
      return std::make_unique<CountingPage>(index, main->DataFiles(), rebuilds[static_cast<std::size_t>(index)]);
    };
  }
  // The options dialog while it runs.
  static KxOptionDlg* Options() { return dynamic_cast<KxOptionDlg*>(platform::GetActiveWindow()); }
  static void OpenOptions() { Press('O'); }
  // Pages count from 0 and the keys from 1, so Page(2) presses Alt+3.
  static void Page(int n) { Press('1' + n, false, true); }

  // One pair for each page, without and with new skins. The counts add up over the whole test
  // unless it clears them between rounds.
  std::array<std::array<int, 2>, 5> rebuilds{};
};

TEST_F(OptionsTest, StartWritesTheSettingsInForce) {
  struct Case {
    const char* name;
    int keyboard, font;  // saved; -1 none
    int keyboardAfter, fontAfter;
  };
  // A saved number outside the range ends as if nothing had been saved: 9 and -4 give layout 0 and
  // font 2, just like the first run.
  const Case cases[] = {
      {"first run", -1, -1, 0, 2},
      {"saved values", 3, 5, 3, 5},
      {"values out of range", 9, -4, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case with -1 writes nothing, so the entry has to be absent. Without this, values left by
    // the case before would count as saved.
    AppProfile().DeleteSection("OptionDlg");
    if (c.keyboard != -1) AppProfile().WriteInt("OptionDlg", "KeyBoard", c.keyboard);
    if (c.font != -1) AppProfile().WriteInt("OptionDlg", "CurentFont", c.font);
    MakeMain();
    // One empty step is enough: the settings are written by the main window's run, without the
    // options dialog being opened.
    Run({[] {}});
    // The default of -1 is no expected value, so an entry that was never written fails the
    // comparison.
    EXPECT_EQ(AppProfile().GetInt("OptionDlg", "KeyBoard", -1), c.keyboardAfter);
    EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), c.fontAfter);
    EXPECT_EQ(KxCurKeyboard, c.keyboardAfter);
    EXPECT_EQ(KxCurFonts, FontChoiceRow(c.fontAfter));
    main.reset();
  }
  // The checks above compare with whatever FontChoiceRow returns. The row of the default choice is
  // pinned here to plain numbers, so a change in the table is noticed too.
  EXPECT_EQ(FontChoiceRow(2), (std::array<std::int16_t, 7>{27, 20, 49, 26, 12, 1, 49}));
}

// The preview works by changing the global KxCurFonts itself. Escape therefore has to put row 2
// back, while the profile must hold 2 throughout.
TEST_F(OptionsTest, FontPreviewFollowsTheChoiceAndEscapeRestoresIt) {
  MakeMain();
  Run({OpenOptions,
       [] {
         ASSERT_NE(Options(), nullptr);
         Page(KxOptionDlg::kFontPage);
       },
       [] {
         Options()->FontPad()->PressKey(5);
         EXPECT_EQ(KxCurFonts, FontChoiceRow(5)) << "the preview shows the choice at once";
         Press(VK_ESCAPE);
       },
       [this] {
         EXPECT_EQ(Options(), nullptr);
         EXPECT_EQ(KxCurFonts, FontChoiceRow(2));
         EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), 2);
         for (const auto& page : rebuilds) EXPECT_EQ(page, (std::array<int, 2>{0, 0})) << "Esc rebuilds nothing";
       }});
}

// The counterpart of the language test below: with the language unchanged, each page is rebuilt
// once with its old skin, and the message box keeps its skin as well.
TEST_F(OptionsTest, OkWithOnlyANewFontRebuildsThePagesWithoutNewSkins) {
  MakeMain();
  Run({OpenOptions, [] { Page(KxOptionDlg::kFontPage); },
       [] {
         Options()->FontPad()->PressKey(4);
         Press(VK_RETURN);
       },
       [&] {
         EXPECT_EQ(Options(), nullptr);
         EXPECT_EQ(KxCurFonts, FontChoiceRow(4));
         EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), 4);
         EXPECT_EQ(KxTvlLang::Program().GetLanguage(), Language::English);
         EXPECT_EQ(main->Util()->MessageBoxSkin()->Language(), Language::English) << "the message box stays";
         for (const auto& page : rebuilds) EXPECT_EQ(page, (std::array<int, 2>{1, 0}));
       }});
}

// Return closes the dialog through OK, yet the counts stay at zero, so OK must tell a real change
// from a choice left as it was.
TEST_F(OptionsTest, OkWithNothingChangedRebuildsNothing) {
  MakeMain();
  Run({OpenOptions, [] { Press(VK_RETURN); },
       [this] {
         EXPECT_EQ(Options(), nullptr);
         for (const auto& page : rebuilds) EXPECT_EQ(page, (std::array<int, 2>{0, 0}));
       }});
}

// A new language is taken with the folder as it is and with a new folder
// too (a new folder used to drop it).
TEST_F(OptionsTest, ANewLanguageIsTakenWithOrWithoutANewFolder) {
  for (const bool newFolder : {false, true}) {
    SCOPED_TRACE(newFolder ? "new folder" : "same folder");
    // In the first round this is the folder already in use and the edit is left alone. Only the
    // second round types a new path.
    const std::string moved = research() + (newFolder ? "/moved" : "");
    MakeMain(Language::English);
    Run({OpenOptions, [] { Page(KxOptionDlg::kLanguagePage); },
         [&] {
           // On this pad key 0 is Persian and key 1 is Arabic.
           Options()->LanguagePad()->PressKey(0);
           // The edit is filled while the language page is showing: OK takes its text whichever
           // page is in front.
           if (newFolder) Options()->FolderEdit()->SetText(moved.c_str());
           Press(VK_RETURN);
         },
         [&] {
           EXPECT_EQ(Options(), nullptr);
           EXPECT_EQ(KxTvlLang::Program().GetLanguage(), Language::Persian);
           EXPECT_EQ(main->Util()->GetResearchPath(), newFolder ? moved : research());
           ASSERT_NE(main->Util()->MessageBoxSkin(), nullptr);
           EXPECT_EQ(main->Util()->MessageBoxSkin()->Language(), Language::Persian) << "the message box is rebuilt";
           ASSERT_NE(main->HelpWindow(), nullptr);
           ASSERT_NE(main->HelpWindow()->Skin(), nullptr);
           EXPECT_EQ(main->HelpWindow()->Skin()->Language(), Language::Persian);
           EXPECT_STREQ(main->Button(KxTavelDlg::kOptionsButton)->GetToolTip(),
                        KxTvlLang::Program().Text(text::kTipOptions));
           // Only the count with skins is looked at, because the pages' pictures depend on the
           // language.
           for (const auto& page : rebuilds) EXPECT_EQ(page[1], 1) << "every page is rebuilt with its skin";
         }});
    main.reset();
    // The program's language is one global setting that outlives the main window, so it is put
    // back for whatever runs next.
    KxTvlLang::Program().SetLanguage(Language::English);
    // The fixture lives through both rounds. Without clearing, the second round would find 2 where
    // it expects 1.
    rebuilds = {};
  }
}

TEST_F(OptionsTest, DiscardAsksOnceAndYesResetsAfterOk) {
  struct Case {
    // The action is kept as a function because Options() finds the dialog only while it is
    // running, long after this table is built.
    const char* name;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"Ctrl+Del", [] { Press(VK_DELETE, true); }},
      {"the button",
       [] {
         // This is the message the button's click arrives as. LPARAM carries the command number
         // here, not a window as in the folder browser's click.
         platform::SendMessage(Options(), WM_TAB_COMMAND, static_cast<platform::WPARAM>(kButtonClick),
                               KxOptionDlg::kCmdDiscard);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two entries to tell the reset's reach: this one has to go, while the library path below has
    // to survive it.
    AppProfile().WriteInt("SomeScreen", "CurPage", 2);
    AppProfile().WriteString("Path", "Library", "kept");
    MakeMain();
    int asked = 0;
    Run({OpenOptions,
         [&] {
           c.press();
           ++asked;
         },
         [&] {
           ASSERT_NE(OpenBox(), nullptr) << "the reset is asked for";
           Press(VK_ESCAPE);  // No
         },
         [&] {
           ASSERT_EQ(OpenBox(), nullptr);
           // No has left the reset unset, so the same action must open the question again.
           c.press();
         },
         [&] {
           ASSERT_NE(OpenBox(), nullptr) << "after No it asks again";
           Press(VK_RETURN);  // Yes
         },
         [&] {
           // The box is looked for right after the press and again in the next step, so a question
           // that opens only once the key has been handled is caught too.
           c.press();
           EXPECT_EQ(OpenBox(), nullptr) << "once set, it asks no more";
         },
         [&] {
           EXPECT_EQ(OpenBox(), nullptr);
           EXPECT_EQ(AppProfile().GetInt("SomeScreen", "CurPage", -1), 2) << "nothing is reset before OK";
           Press(VK_RETURN);
         },
         [&] {
           EXPECT_EQ(Options(), nullptr);
           // A deleted entry reads as the default passed in, here -1 in place of the 2 stored
           // above.
           EXPECT_EQ(AppProfile().GetInt("SomeScreen", "CurPage", -1), -1);
           EXPECT_EQ(AppProfile().GetString("Path", "Library", ""), "kept");
           EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), 2) << "the dialog writes after the reset";
         }});
    main.reset();
  }
}

TEST_F(OptionsTest, AltDigitsChooseThePages) {
  MakeMain();
  Run({OpenOptions, [] { Page(KxOptionDlg::kStudiesPage); },
       [] {
         EXPECT_EQ(Options()->PageTab()->GetCurPage(), KxOptionDlg::kStudiesPage);
         // The key that Page(4) would press, one past the last page.
         Press('5', false, true);
       },
       [] {
         ASSERT_NE(Options(), nullptr);
         EXPECT_EQ(Options()->PageTab()->GetCurPage(), KxOptionDlg::kStudiesPage) << "Alt+5 names no page";
         Page(KxOptionDlg::kKeyboardPage);
       },
       [] {
         EXPECT_EQ(Options()->PageTab()->GetCurPage(), KxOptionDlg::kKeyboardPage);
         Press(VK_ESCAPE);
       }});
}

TEST_F(OptionsTest, EnterInTheFolderEditAccepts) {
  // Nothing in the test makes this folder, so the directory found at the end was made by OK.
  const std::string moved = research() + "/elsewhere";
  MakeMain();
  Run({OpenOptions, [] { Page(KxOptionDlg::kStudiesPage); },
       [&] {
         Options()->FolderEdit()->SetText(moved.c_str());
         // The focus is set so that Return arrives while the edit has it, which is the way to OK
         // under test here.
         Options()->FolderEdit()->SetFocus(true);
         Press(VK_RETURN);
       },
       [&] {
         EXPECT_EQ(Options(), nullptr);
         EXPECT_EQ(main->Util()->GetResearchPath(), moved);
         EXPECT_TRUE(std::filesystem::is_directory(moved));
       }});
}

TEST_F(OptionsTest, AnUnusableFolderAsksAndYesKeepsTheDialogOpen) {
  // A path below a plain file can never become a folder, whatever rights the user has, so the
  // failure is certain on any machine.
  const std::string file = research() + "/plain.txt";
  MakeMain();
  Run({[&] {
         // The stream is a temporary and closes at the end of the statement, so the file is on
         // disk before the dialog opens.
         std::ofstream(file) << "mine";
         OpenOptions();
       },
       [] { Page(KxOptionDlg::kLanguagePage); },
       [&] {
         // Arabic is chosen along with the bad folder, to see that the language waits for the
         // folder question and is not lost by it.
         Options()->LanguagePad()->PressKey(1);
         Options()->FolderEdit()->SetText((file + "/below").c_str());
         Press(VK_RETURN);
       },
       [this] {
         ASSERT_NE(OpenBox(), nullptr);
         Press(VK_RETURN);  // Yes: choose another
       },
       [&] {
         ASSERT_NE(Options(), nullptr) << "the dialog stays";
         EXPECT_EQ(Options()->PageTab()->GetCurPage(), KxOptionDlg::kStudiesPage);
         EXPECT_TRUE(Options()->FolderEdit()->HasFocus());
         // Nothing is taken while the folder is still open to question: Arabic is chosen in the
         // pad, but the program still runs in English.
         EXPECT_EQ(KxTvlLang::Program().GetLanguage(), Language::English);
         // The edit still holds the bad path, so a second OK raises the same question, this time
         // to be answered with No.
         Press(VK_RETURN);
       },
       [this] {
         ASSERT_NE(OpenBox(), nullptr);
         Press(VK_ESCAPE);  // No: keep the old folder
       },
       [&] {
         EXPECT_EQ(Options(), nullptr);
         EXPECT_EQ(main->Util()->GetResearchPath(), research());
         EXPECT_EQ(KxTvlLang::Program().GetLanguage(), Language::Arabic) << "the language is taken all the same";
       }});
  KxTvlLang::Program().SetLanguage(Language::English);
}

// The study path chosen anew under another name (a link to it, a trailing
// separator, a way through its parent): a move onto itself is refused with
// a message, and the dialog stays with the folder in use back in the edit.
TEST_F(OptionsTest, TheStudyPathUnderAnotherNameIsRefused) {
  namespace fs = std::filesystem;
  const std::string link = folder / "link-to-research";
  fs::create_directory_symlink(research(), link);
  // The folder has to exist, because the system walks through beside before it takes the ".." back
  // to its parent.
  fs::create_directories(folder / "beside");
  // The four spellings differ as text but lead to one directory, so comparing the strings would
  // let them all through.
  const std::string names[] = {link, link + "/", research() + "/", folder / "beside/../research"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Every round starts from the same stored path, whatever the round before left in the profile.
    AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain();
    std::string told;
    // Starting on the language page makes the later check on the current page mean something: the
    // refusal itself has to bring the studies page forward.
    Run({OpenOptions, [] { Page(KxOptionDlg::kLanguagePage); },
         [&] {
           Options()->FolderEdit()->SetText(name.c_str());
           Press(VK_RETURN);
         },
         [&] {
           ASSERT_NE(OpenBox(), nullptr) << "refused with a message";
           // The text is copied while the box is open, since the box is gone by the time Run
           // returns and the comparison is made.
           told = OpenBox()->CurrentText();
           Press(VK_RETURN);
         },
         [&] {
           ASSERT_NE(Options(), nullptr) << "the dialog stays";
           EXPECT_EQ(Options()->PageTab()->GetCurPage(), KxOptionDlg::kStudiesPage);
           EXPECT_TRUE(Options()->FolderEdit()->HasFocus());
           EXPECT_EQ(std::string(Options()->FolderEdit()->GetText()), research());
           // The edit again names the folder in use in its own spelling, so this OK counts as no
           // change and closes without a message.
           Press(VK_RETURN);
         },
         [&] {
           EXPECT_EQ(Options(), nullptr);
           EXPECT_EQ(OpenBox(), nullptr);
         }});
    EXPECT_EQ(told, KxTvlLang::Program().Text(shell::text::kSameStudyPath));
    EXPECT_EQ(main->Util()->GetResearchPath(), research());
    EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), research());
    main.reset();
  }
}

TEST_F(OptionsTest, EachClearingAsksOnceAndOnlyWhenThereIsSomethingToClear) {
  struct Case {
    const char* name;
    int key;  // with Ctrl
    // Both functions get the stores of the main window made for the case, so nothing is held over
    // from a window already destroyed.
    std::function<void(KxTavelDlg::MarkStores)> add;
    std::function<int(KxTavelDlg::MarkStores)> count;
  };
  // Shared by reference between the two highlight functions: add has to run first, so that count
  // asks for the file of the category just made.
  int category = -1;
  const Case cases[] = {
      {"annotations", 'A',
       [](KxTavelDlg::MarkStores m) {
         KxAnotData record;
         record.markId = 1;
         record.book = 1;
         ASSERT_NE(m.annotations->Add(record), 0);
       },
       [](KxTavelDlg::MarkStores m) { return m.annotations->GetCount(); }},
      {"highlights", 'H',
       [&](KxTavelDlg::MarkStores m) {
         ASSERT_GE(m.highlights->Add(KxColor(200, 10, 10), "a", category), 0);
         m.highlightAddresses->SetCategory(category);
         ASSERT_NE(m.highlightAddresses->Add(1, 0, 0, 1), 0);
         // The store is left with no category set, so the one picked for adding the address is not
         // still in force when the dialog clears.
         m.highlightAddresses->SetCategory(KxClrAdrParag::kNoCategory);
       },
       [&](KxTavelDlg::MarkStores m) {
         // The sum is zero only when both the highlight and its address file are gone. One
         // highlight with its file counts 2, and a file left behind would still count 1.
         return m.highlights->GetCount() +
                static_cast<int>(std::filesystem::exists(m.highlightAddresses->FileOf(category)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain();
    // The script is put together at run time because the keys that must stay silent differ by
    // case: for annotations they are N, H and B.
    std::vector<std::function<void()>> script = {[&] {
                                                   c.add(main->Marks());
                                                   EXPECT_GT(c.count(main->Marks()), 0);
                                                   OpenOptions();
                                                 },
                                                 [] { Page(KxOptionDlg::kStudiesPage); }};
    // The other clearings have nothing to clear and ask nothing.
    for (const int key : {'N', 'A', 'H', 'B'}) {
      if (key == c.key) continue;
      // The key is copied into the step, as the loop variable no longer exists when Run gets to
      // it. The case itself may be held by reference, since it outlives the run.
      script.push_back([key] { Press(key, true); });
      script.push_back([this, key] { EXPECT_EQ(OpenBox(), nullptr) << "Ctrl+" << char(key); });
    }
    script.push_back([&] { Press(c.key, true); });
    script.push_back([&] {
      ASSERT_NE(OpenBox(), nullptr);
      Press(VK_RETURN);  // Yes
    });
    script.push_back([&] { Press(c.key, true); });
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr) << "asked once";
      EXPECT_GT(c.count(main->Marks()), 0) << "nothing is cleared before OK";
      // Enter on a focused button would click it.
      Options()->FolderEdit()->SetFocus(true);
      Press(VK_RETURN);
    });
    script.push_back([&] {
      EXPECT_EQ(Options(), nullptr);
      // Counted after the dialog has closed but with the main window alive, so the clearing is
      // shown to be done by OK and not by the program's end.
      EXPECT_EQ(c.count(main->Marks()), 0);
    });
    Run(script);
    main.reset();
  }
}

TEST_F(OptionsTest, TheBrowserPutsTheFolderChosenInTheEditAndReturnLeavesIt) {
  const std::string sub = research() + "/sub1";
  MakeMain();
  // Asks for the active window anew at each call. The cast gives null when another window is in
  // front, which is also how the steps see that the browser has closed.
  const auto browser = [] { return dynamic_cast<KxFolderDlg*>(platform::GetActiveWindow()); };
  Run({[&] {
         // Made before the browser opens, so that the folder is there when the list is read.
         std::filesystem::create_directories(sub);
         OpenOptions();
       },
       [] { Page(KxOptionDlg::kStudiesPage); }, [] { Press('F', true); },
       [&] {
         ASSERT_NE(browser(), nullptr);
         KxFDList* list = browser()->List();
         const int item = list->FindItem("sub1");
         ASSERT_GE(item, 0);
         list->Select(item);
         Press(VK_RETURN);
       },
       [&] {
         ASSERT_NE(browser(), nullptr) << "Enter on a folder opens it";
         // Nothing is selected inside the empty folder just opened, so the choice is that folder
         // itself.
         EXPECT_EQ(browser()->ChosenFolder(), sub);
         // Return in the list opens a folder, as the step before shows, so OK is given as its
         // button's click.
         platform::SendMessage(browser(), WM_TAB_COMMAND, static_cast<platform::WPARAM>(kButtonClick),
                               reinterpret_cast<platform::LPARAM>(browser()->GetDlgItem(KxFolderDlg::kOkId)));
       },
       [&] {
         EXPECT_EQ(browser(), nullptr);
         ASSERT_NE(Options(), nullptr);
         EXPECT_EQ(Options()->FolderEdit()->GetText(), sub);
         // The edit goes back to the folder in use, so that a path wrongly left by the second
         // browser would show.
         Options()->FolderEdit()->SetText(research().c_str());
         Press('F', true);
       },
       [&] {
         ASSERT_NE(browser(), nullptr);
         Press(VK_ESCAPE);
       },
       [&] {
         ASSERT_NE(Options(), nullptr);
         EXPECT_EQ(Options()->FolderEdit()->GetText(), research()) << "Return changes nothing";
         // Escape leaves the options as well, so the path put in the edit on the way is never
         // taken, as the last line confirms.
         Press(VK_ESCAPE);
       }});
  EXPECT_EQ(main->Util()->GetResearchPath(), research());
}

TEST_F(OptionsTest, OpensCentredInItsLanguageInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](Language language, platform::SIZE size, const std::string&) {
    Run({OpenOptions, [&] {
           ASSERT_NE(Options(), nullptr);
           ASSERT_NE(Options()->Skin(), nullptr);
           EXPECT_EQ(Options()->Skin()->Language(), language);
           const platform::RECT r = Options()->GetWindowRect();
           EXPECT_EQ(r.right - r.left, KxOptionDlg::kWidth);
           EXPECT_EQ(r.bottom - r.top, KxOptionDlg::kHeight);
           // Half the space left over goes to each side in whole pixels, so an odd remainder puts
           // the extra pixel on the right, and likewise at the bottom.
           EXPECT_EQ(r.left, (size.cx - KxOptionDlg::kWidth) / 2);
           EXPECT_EQ(r.top, (size.cy - KxOptionDlg::kHeight) / 2);
           Press(VK_ESCAPE);
         }});
    KxTvlLang::Program().SetLanguage(Language::English);
  });
}

// The numbered choices run as the language reads: a click on the leftmost
// page header, and on the top-left key of the layouts and of the fonts,
// takes the first in English and the last (the second of a row) in Persian
// and Arabic.
TEST_F(OptionsTest, TheNumberedChoicesRunInTheReadingOrderOfTheLanguage) {
  struct Case {
    Language language;
    // Key numbers, not places: in Persian and Arabic the top-left keys are layout 1 and font 4,
    // because number 0 no longer stands on the left.
    int leftPage, topLeftLayout, topLeftFont;
  };
  const Case cases[] = {
      {Language::English, KxOptionDlg::kKeyboardPage, 0, 0},
      {Language::Persian, KxOptionDlg::kLanguagePage, 1, 4},
      {Language::Arabic, KxOptionDlg::kLanguagePage, 1, 4},
  };
  // Points within the tab: the leftmost header's middle, and the middle of
  // the top-left key of a pad.
  const platform::POINT leftHeader{56, 23}, topLeftKey{66, 14};
  // The point is given within the control and moved by its window's place on the screen: for a tab
  // at (300, 200), leftHeader is clicked at (356, 223).
  const auto click = [](KxTabItem* item, platform::POINT at) {
    const platform::RECT r = item->GetWindow()->GetWindowRect();
    platform::InjectClick({r.left + at.x, r.top + at.y});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    MakeMain(c.language);
    Run({OpenOptions, [&] { click(Options()->PageTab(), leftHeader); },
         [&] {
           EXPECT_EQ(Options()->PageTab()->GetCurPage(), c.leftPage);
           // Alt and a digit go by the page's number, not by where its header stands, so this
           // reaches the same page in all three languages.
           Page(KxOptionDlg::kKeyboardPage);
         },
         [&] { click(Options()->LayoutPad(), topLeftKey); },
         [&] {
           EXPECT_EQ(Options()->LayoutPad()->GetFirstDownKey(false), c.topLeftLayout);
           Page(KxOptionDlg::kFontPage);
         },
         [&] { click(Options()->FontPad(), topLeftKey); },
         [&] {
           EXPECT_EQ(Options()->FontPad()->GetFirstDownKey(false), c.topLeftFont);
           Press(VK_ESCAPE);
         }});
    main.reset();
    KxTvlLang::Program().SetLanguage(Language::English);
  }
}

TEST_F(OptionsTest, ALayoutShowsItsCaptionsAtOnceAndIsTakenOnlyByOk) {
  MakeMain();
  // Kept outside the script, because a step's own variables are gone before the next step runs.
  KxSuperList* before = nullptr;
  Run({OpenOptions, [] { Page(KxOptionDlg::kKeyboardPage); },
       [&] {
         // The lists are compared by address: choosing a layout has to give the preview another
         // list, not leave the old one in place.
         before = Options()->KeyboardPreview()->LabelList();
         Options()->LayoutPad()->PressKey(3);
         EXPECT_NE(Options()->KeyboardPreview()->LabelList(), before) << "the preview shows layout 3";
         // The preview touches neither the setting nor the typing shaper. Both stay at layout 0
         // until OK.
         EXPECT_EQ(KxCurKeyboard, 0);
         EXPECT_EQ(foundation::TheFarsi().GetKeyboard(), 0);
         // The picture can be worked like a keyboard, and a shift key held down in it must not get
         // in the way of OK.
         Options()->KeyboardPreview()->PressKey(0);  // the shift key
         EXPECT_TRUE(Options()->KeyboardPreview()->IsKeyDown(0));
         Options()->FolderEdit()->SetFocus(true);
         Press(VK_RETURN);
       },
       [] {
         EXPECT_EQ(Options(), nullptr);
         EXPECT_EQ(KxCurKeyboard, 3);
         EXPECT_EQ(foundation::TheFarsi().GetKeyboard(), 3) << "the typing shaper takes it";
         EXPECT_EQ(AppProfile().GetInt("OptionDlg", "KeyBoard", -1), 3);
       }});
}

// Every layout's keyboard picture keeps each caption inside its key, clear
// of the key's frame, measured with the widths the key pad centres it by:
// the wide ض ص ش س of the Persian layouts ran over their keys' borders.
TEST_F(OptionsTest, EveryLayoutsCaptionsStayInsideTheirKeys) {
  InEveryLanguageAndSize([&](Language, platform::SIZE, const std::string&) {
    Run({OpenOptions, [] { Page(KxOptionDlg::kKeyboardPage); },
         [&] {
           KxTabKeyPad* preview = Options()->KeyboardPreview();
           KxFontRecord font;
           // A caption's width depends on the font and the language, so both are taken from the
           // pad itself.
           ASSERT_TRUE(toolkit::Services::Get().LoadFont(preview->FontNumber(), preview->FontLanguage(), font));
           const auto& keys = preview->PadKeys().keys;
           ASSERT_EQ(keys.size(), 55u);
           int widest = 0;
           for (int layout = 0; layout < 7; ++layout) {
             Options()->LayoutPad()->PressKey(layout);
             // Fetched again for every layout, since a new choice replaces the list.
             KxSuperList* captions = preview->LabelList();
             ASSERT_NE(captions, nullptr);
             for (int i = 0; i < captions->GetCount(); ++i) {
               // The list can be longer than the keyboard, with one set of 55 captions after
               // another: item 57 is measured against key 2.
               const int key = i % 55;
               const std::string text(captions->GetItemText(i));
               if (text.empty() || key >= static_cast<int>(keys.size())) continue;
               // The frame is taken off on both sides, so a caption as wide as the whole key is
               // already too wide.
               const int room = keys[static_cast<std::size_t>(key)].Width() - 2 * skins::kFaceFrame;
               const int width = toolkit::TextWidth(text, font, preview->FontLanguage());
               widest = std::max(widest, width);
               // The failure text shows the first byte as a number. The cast to unsigned keeps
               // bytes above 127 from printing as negative values.
               EXPECT_LE(width, room) << "layout " << layout << " key " << key << " glyph "
                                      << static_cast<int>(static_cast<std::uint8_t>(text[0]));
             }
           }
           // Guards against an empty success: with no captions, or with every width measured as 0,
           // all the comparisons above would pass.
           EXPECT_GT(widest, 0);
           Press(VK_ESCAPE);
         }});
    KxTvlLang::Program().SetLanguage(Language::English);
  });
}

// Every choice OK takes is in the profile by the time the dialog is gone,
// not only when the program ends: a run killed afterwards starts with it.
// A reset takes what is stored, and the choices and what the run holds
// are written again at once.
TEST_F(OptionsTest, EveryChoiceIsInTheProfileOnceOkTookIt) {
  using Steps = std::vector<std::function<void()>>;
  struct Case {
    const char* what;
    Steps choose;                                         // with the dialog open; OK follows
    std::function<void(const std::string& inUse)> check;  // given the research folder in use
  };
  const std::string moved = research() + "/moved";
  const Case cases[] = {
      {"a language",
       {[] { Page(KxOptionDlg::kLanguagePage); }, [] { Options()->LanguagePad()->PressKey(1); }},
       [](const std::string&) {
         // The profile holds the language as a number of its own, so the expected value goes
         // through StoredLanguage instead of a plain cast.
         EXPECT_EQ(AppProfile().GetInt("Language", "Name", -1), foundation::StoredLanguage(Language::Arabic));
       }},
      {"a keyboard layout",
       {[] { Page(KxOptionDlg::kKeyboardPage); }, [] { Options()->LayoutPad()->PressKey(5); }},
       [](const std::string&) { EXPECT_EQ(AppProfile().GetInt("OptionDlg", "KeyBoard", -1), 5); }},
      {"a font choice",
       {[] { Page(KxOptionDlg::kFontPage); }, [] { Options()->FontPad()->PressKey(6); }},
       [](const std::string&) { EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), 6); }},
      {"a research folder",
       {[] { Page(KxOptionDlg::kStudiesPage); },
        [&moved] {
          Options()->FolderEdit()->SetText(moved.c_str());
          Options()->FolderEdit()->SetFocus(true);  // Enter on a focused button would click it
        }},
       [&moved](const std::string& inUse) {
         // The folder is checked both in the running program and in the profile, as either could
         // be right without the other.
         EXPECT_EQ(inUse, moved);
         EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), moved);
       }},
      {"a reset with a language",
       {[] { Press(VK_DELETE, true); }, [] { Press(VK_RETURN); },  // Yes
        [] { Page(KxOptionDlg::kLanguagePage); }, [] { Options()->LanguagePad()->PressKey(0); }},
       [](const std::string& inUse) {
         // After a reset the entries come from three sources: the language from the choice just
         // made, the folder from the one in use, and font 2 and layout 0 from the defaults.
         EXPECT_EQ(AppProfile().GetInt("Language", "Name", -1), foundation::StoredLanguage(Language::Persian));
         EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), inUse);
         EXPECT_EQ(AppProfile().GetInt("OptionDlg", "CurentFont", -1), 2);
         EXPECT_EQ(AppProfile().GetInt("OptionDlg", "KeyBoard", -1), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the stored choices' defaults.
    AppProfile().DeleteSection("OptionDlg");
    MakeMain(Language::English);
    Steps script = {OpenOptions};
    // The case's steps go between opening the dialog and the Return that stands for OK, so a case
    // only says what it chooses.
    script.insert(script.end(), c.choose.begin(), c.choose.end());
    script.push_back([] { Press(VK_RETURN); });
    script.push_back([&] {
      ASSERT_EQ(Options(), nullptr);
      // Runs as a step while the main window is still alive. After main.reset() the check could no
      // longer tell a write made by OK from one made at the end.
      c.check(main->Util()->GetResearchPath());
    });
    Run(script);
    main.reset();
    KxTvlLang::Program().SetLanguage(Language::English);
  }
}

}  // namespace
}  // namespace shell::test
