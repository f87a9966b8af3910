// Notes kept when a run had to end, as the next start sees them: the file
// taken back stays until the notes are on disk again, a running program's
// kept notes are never offered, taken or written over by another run over
// the same research folder, and the question is whole in every language
// and names the buttons as they are drawn.
#include "shellfixture.h"

#include <sys/stat.h>

#include <filesystem>

#include "foundation/fontsample.h"
#include "platform/desktoprequests.h"
#include "shell/notesrecovery.h"
#include "skins/skinregistry.h"
#include "support/secondprocess.h"
#include "support/withoutreadoverride.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

class KeptNotes : public ShellTest {
 protected:
  static std::string Question() { return KxTvlLang::Program().Text(shell::text::kNotesKept); }
  // Runs the main window: `first` once it is up, then notes typed and two
  // keep intervals; what its boxes said meanwhile, each answered.
  std::vector<std::string> SaidOverTwoIntervals(const std::function<void()>& first) {
    std::vector<std::string> told;
    auto answer = [&] {
      if (!OpenBox()) return;
      told.push_back(OpenBox()->CurrentText());
      Press(VK_RETURN);
    };
    Run({[&] {
           first();
           notes_->saved = false;
           notes_->text = "typed";
           Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
         },
         answer, [] { Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); }, answer});
    return told;
  }
};

// Yes takes the notes back, and their file stays: a kill before they are
// kept again or saved loses nothing. It is this run's kept copy from then
// on, and goes once the notes are saved.
TEST_F(KeptNotes, TheFileTakenBackStaysUntilTheNotesAreOnDiskAgain) {
  const std::string kept = folder.Write("research/TvNotes.rcv", "/home/notes.txt\nwhat was typed");
  ground::FakeNotes::KeptByThisProfile(kept);
  MakeMain();
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         EXPECT_EQ(OpenBox()->CurrentText(), Question());
         Press(VK_RETURN);
       },
       [&] {
         ASSERT_EQ(notes_->text, "what was typed");
         EXPECT_EQ(ScratchFolder::Read(kept), "/home/notes.txt\nwhat was typed") << "as a kill now would find it";
         EXPECT_EQ(main->KeptNotesFile(), kept);
         notes_->text += " and more";
         Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
       },
       [&] {
         EXPECT_EQ(ScratchFolder::Read(kept), "/home/notes.txt\nwhat was typed and more");
         EXPECT_EQ(shell::RecoveryFiles({research()}), std::vector<std::string>{}) << "held by this run";
         notes_->saved = true;
         Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
       },
       [&] { EXPECT_FALSE(fs::exists(kept)) << "saved notes need no copy"; }});
}

// When no place takes the notes (the research folder turned read-only, the
// second place no folder can be made in), the window says so once, not at
// every interval; standard error alone reaches nobody.
TEST_F(KeptNotes, NotesNoPlaceTakesAreSaidToBeKeptNowhereOnce) {
  const testing_support::WithoutReadOverride asAUser;
  folder.Write("not a folder", "");
  MakeMain();
  main->SetSecondNotesFolder(folder / "not a folder/Tavelon");
  const std::vector<std::string> told = SaidOverTwoIntervals([&] { ASSERT_EQ(::chmod(research().c_str(), 0500), 0); });
  ::chmod(research().c_str(), 0700);
  EXPECT_EQ(told, std::vector<std::string>{KxTvlLang::Program().Text(shell::text::kNotesNotKept)});
}

// A run that cannot tell whether another run has its profile open (no lock
// could be taken) writes nothing of kept notes over that run's: it keeps no
// copy, offers none a run left, and says why once notes are typed.
TEST_F(KeptNotes, ARunWithoutALockKeepsNoNotesAndSaysWhy) {
  const std::string left = folder.Write("research/TvNotes.rcv", "Untitled\nleft by a run");
  ground::FakeNotes::KeptByThisProfile(left);
  MakeMain();
  main->KeepNoNotes();
  const std::vector<std::string> told =
      SaidOverTwoIntervals([&] { EXPECT_EQ(OpenBox(), nullptr) << "kept notes were offered"; });
  EXPECT_EQ(told, std::vector<std::string>{KxTvlLang::Program().Text(shell::text::kNotesNotKeptUnlocked)});
  EXPECT_EQ(main->KeptNotesFile(), "");
  EXPECT_EQ(shell::RecoveryFiles({research()}), std::vector<std::string>{left});
  EXPECT_EQ(ScratchFolder::Read(left), "Untitled\nleft by a run");
  for (const std::string& call : notes_->calls)
    for (const char* kept : {"KeepUnsaved", "ForgetKept", "TakeBackUnsaved"})
      EXPECT_NE(call.rfind(kept, 0), 0u) << call;
}

// Two profiles over one research folder: the notes the other run keeps
// while it runs are not offered, nor written over, nor moved away with a
// move of this run's; once it has ended a kill, they are still its own:
// this profile's next start leaves them, and the other's offers them.
TEST_F(KeptNotes, AnotherRunsKeptNotesAreItsOwnWhileItRuns) {
  const std::string theirs = research() + "/TvNotes.rcv";
  SecondProcess other([&](const SecondProcess::Tell& ready) {
    SetAppProfile(std::make_unique<Profile>(folder / "other.profile"));
    AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain();
    Run({[&] {
           notes_->saved = false;
           notes_->text = "theirs";
           Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
         },
         [&] {
           if (main->KeptNotesFile() == theirs) ready();
           SecondProcess::Hold();
         }});
  });
  ASSERT_TRUE(other.Ready());
  ASSERT_EQ(ScratchFolder::Read(theirs), "Untitled\ntheirs");

  const std::string target = folder / "new";
  fs::create_directories(target);
  MakeMain();
  Run({[&] {
         EXPECT_EQ(OpenBox(), nullptr) << "a running program's notes were offered";
         notes_->saved = false;
         notes_->text = "ours";
         Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
       },
       [&] {
         EXPECT_EQ(main->KeptNotesFile(), research() + "/TvNotes2.rcv");
         EXPECT_EQ(ScratchFolder::Read(theirs), "Untitled\ntheirs");
         main->Util()->SetResearchPath(target);
         main->MoveResearchFolder(research());
       },
       [&] {
         EXPECT_EQ(OpenBox(), nullptr) << "nothing of this run's stayed behind";
         EXPECT_EQ(main->KeptNotesFile(), target + "/TvNotes.rcv");
         RequestEnd();
       }});
  EXPECT_EQ(ScratchFolder::Read(theirs), "Untitled\ntheirs") << "the other run's stay with it";
  EXPECT_FALSE(fs::exists(research() + "/TvNotes2.rcv"));
  EXPECT_EQ(ScratchFolder::Read(target + "/TvNotes.rcv"), "Untitled\nours");
  main.reset();

  // The other run ends as a kill ends it: its notes are there for its
  // profile to take.
  other.Kill();
  AppProfile().WriteString("Setup", "ReSearchPath", research());
  MakeMain();
  Run({[&] { EXPECT_EQ(OpenBox(), nullptr) << "another profile's notes were offered"; }});
  main.reset();
  EXPECT_EQ(ScratchFolder::Read(theirs), "Untitled\ntheirs");
  SetAppProfile(std::make_unique<Profile>(folder / "other.profile"));
  MakeMain();
  Run({[&] {
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_EQ(OpenBox()->CurrentText(), Question());
    Press(VK_RETURN);
  }});
  EXPECT_EQ(notes_->text, "theirs");
}

// The question shows whole in every language at the smallest and the
// largest screen, and names the No button by the word drawn on it; notes
// the research folder could not take are first said to be where they are,
// in a box of its own.
TEST_F(KeptNotes, TheQuestionIsWholeAndNamesTheButtonsAsDrawn) {
  const skins::Caption* no = skins::FindTable("message_box")->FindCaption("yesnocancel.no.normal.word");
  ASSERT_NE(no, nullptr);
  const std::string second = KxTavelDlg::DefaultSecondNotesPath();
  for (const SIZE size : {SIZE{800, 600}, SIZE{1280, 1024}})
    for (const foundation::Language language : foundation::kAllLanguages) {
      const std::string tag = std::string(foundation::LanguageCode(language)) + "-" + std::to_string(size.cx);
      SCOPED_TRACE(tag);
      Screen::Get().SetSize(size.cx, size.cy);
      ground::FakeNotes::KeptByThisProfile(folder.Write("state/Zendar/Tavelon/UnsavedNotes.rcv", "Untitled\nkept"));
      MakeMain(language);
      auto look = [&](const std::string& picture) {
        ASSERT_NE(OpenBox(), nullptr);
        ExpectWhole(*OpenBox());
        const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
        fs::create_directories(pictures);
        Screen::Get().Composite();
        Screen::Get().WritePng(pictures + "/" + picture + "-" + tag + ".png");
      };
      Run({[&] {
             look("kept-notes-elsewhere");
             EXPECT_NE(*KxTvlLang::Program().Text(shell::text::kNotesKeptElsewhere), 0) << "no text";
             EXPECT_EQ(OpenBox()->CurrentText(),
                       KxTavelUtil::TextWith(shell::text::kNotesKeptElsewhere, KxTavelUtil::TailThatFits(second)));
             Press(VK_RETURN);
           },
           [&] {
             look("kept-notes");
             EXPECT_EQ(OpenBox()->CurrentText(), Question());
             const std::string& word = no->text[foundation::LanguageIndex(language)];
             const std::string named = language == foundation::Language::English
                                           ? "\"" + word + "\""
                                           : foundation::ScreenGlyphsFromUtf8("«" + word + "»");
             EXPECT_NE(Question().find(named), std::string::npos) << "the No button is not named as drawn";
             Press(VK_ESCAPE);
           }});
      main.reset();
    }
}

// What is said of kept notes besides the question (a file saved after them,
// a copy that cannot be taken back, notes kept nowhere, for no place takes
// them, for a full disk or for no lock telling whether another run has the
// profile, a save under a copy's name, a name too long) shows whole in
// every language at the smallest and the largest screen.
TEST_F(KeptNotes, WhatIsSaidOfKeptNotesIsWhole) {
  const struct Said {
    int entry;
    std::string name;  // for "%s"; empty: none
    const char* picture;
  } said[] = {{shell::text::kNotesOlderThanFile, "/home/reader/Documents/notes of the week.txt", "notes-older"},
              {shell::text::kKeptNotesNotTakenBack, "/home/reader/.local/share/Zendar/ReSearch/TvNotes.rcv",
               "kept-not-taken-back"},
              {shell::text::kNotesNotKept, "", "notes-not-kept"},
              {shell::text::kNotesNotKeptUnlocked, "", "notes-not-kept-unlocked"},
              {shell::text::kNotesNotKeptDiskFull, "", "notes-not-kept-disk-full"},
              {shell::text::kNameOfKeptNotes, "", "name-of-kept-notes"},
              {shell::text::kNameTooLong, "", "name-too-long"}};
  for (const SIZE size : {SIZE{800, 600}, SIZE{1280, 1024}})
    for (const foundation::Language language : foundation::kAllLanguages) {
      const std::string tag = std::string(foundation::LanguageCode(language)) + "-" + std::to_string(size.cx);
      SCOPED_TRACE(tag);
      Screen::Get().SetSize(size.cx, size.cy);
      MakeMain(language);
      std::vector<std::function<void()>> script;
      for (const Said& s : said) {
        script.push_back([&] {
          const std::string name = KxTavelUtil::TailThatFits(s.name);
          if (s.name.empty())
            main->Util()->Message(s.entry, KxMessageBox::kOk);
          else
            main->Util()->Message(s.entry, name, KxMessageBox::kOk);
        });
        script.push_back([&] {
          ASSERT_NE(OpenBox(), nullptr);
          EXPECT_NE(*KxTvlLang::Program().Text(s.entry), 0) << "no text";
          ExpectWhole(*OpenBox());
          const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
          fs::create_directories(pictures);
          Screen::Get().Composite();
          Screen::Get().WritePng(pictures + "/" + s.picture + "-" + tag + ".png");
          Press(VK_RETURN);
        });
      }
      Run(script);
      main.reset();
    }
}

}  // namespace
}  // namespace shell::test
