// The desktop asking the program to go: a close from the window manager
// runs the exit check as Alt+X does, over whatever dialog is open, and
// Cancel keeps the program running; an end that nobody can answer (a
// termination signal, the window destroyed) keeps unsaved notes in the
// research folder, never over a file of the user's, and the next start
// offers them back.
#include "shellfixture.h"

#include <filesystem>

#include "platform/desktoprequests.h"
#include "shell/kxbasedlg.h"
#include "shell/notesrecovery.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::ScratchFolder;

struct CloseCase {
  const char* name;
  bool saved;
  const char* file;
  std::vector<std::function<void()>> answers;  // pressed with the box open
  bool ends;
  std::vector<std::string> calls;
};

class CloseRequest : public ShellTest {
 protected:
  // The question about kept notes.
  static std::string KeptNotesQuestion() { return KxTvlLang::Program().Text(shell::text::kNotesKept); }
};

TEST_F(CloseRequest, RunsTheExitCheckAndItsAnswersHold) {
  const std::string chosen = research() + "/notes.txt";
  auto yes = [] { Press(VK_RETURN); };
  auto no = [] {
    Press(VK_TAB);
    Press(VK_RETURN);
  };
  auto cancel = [] { Press(VK_ESCAPE); };
  const CloseCase cases[] = {
      {"saved notes end at once", true, "Untitled", {}, true, {}},
      {"No ends without saving", false, "Untitled", {no}, true, {}},
      {"Cancel keeps the program running", false, "Untitled", {cancel}, false, {}},
      {"Yes saves under the remembered name", false, "notes.txt", {yes}, true, {"Save"}},
      {"Yes on untitled notes asks for a name", false, "Untitled", {yes}, true, {"SaveAs " + chosen + " 4097"}},
  };
  for (const bool withHost : {false, true}) {
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withHost ? ", over the page host" : ", over the launcher"));
      MakeMain(foundation::Language::English);
      shell::Parts::Get().askNotesFile = [&](Window*) { return std::optional(std::pair(chosen, 4097)); };
      std::vector<std::function<void()>> script;
      if (withHost) script.push_back([&] { Press('L'); });
      script.push_back([&] {
        if (withHost) {
          ASSERT_TRUE(main->PageHost()->IsAlive());
        }
        notes_->saved = c.saved;
        notes_->name = c.file;
        RequestClose();
      });
      for (const auto& answer : c.answers)
        script.push_back([&, answer] {
          ASSERT_NE(OpenBox(), nullptr);
          EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kNotesNotSaved));
          answer();
        });
      // A program still running shows it, with the page host still open.
      if (!c.ends)
        script.push_back([&] {
          EXPECT_TRUE(main->IsAlive());
          EXPECT_EQ(OpenBox(), nullptr);
          EXPECT_EQ(main->PageHost()->IsAlive(), withHost);
        });
      Run(script);
      EXPECT_EQ(result, c.ends ? 0 : -1);
      EXPECT_EQ(notes_->calls, c.calls);
      EXPECT_FALSE(main->PageHost()->IsAlive());
      main.reset();
    }
  }
}

TEST_F(CloseRequest, ASecondCloseWhileTheQuestionIsOpenChangesNothing) {
  MakeMain(foundation::Language::Persian);
  KxMessageBox* first = nullptr;
  Run({[&] {
         notes_->saved = false;
         RequestClose();
       },
       [&] {
         first = OpenBox();
         ASSERT_NE(first, nullptr);
         RequestClose();
       },
       [&] {
         EXPECT_EQ(OpenBox(), first);
         Press(VK_ESCAPE);
       },
       [&] {
         EXPECT_EQ(OpenBox(), nullptr);
         EXPECT_TRUE(main->IsAlive());
       }});
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(notes_->calls.empty());
}

// A close while another question is open leaves that question as it was,
// and its answer goes where it was asked; the close stays unanswered.
TEST_F(CloseRequest, ACloseOverAnotherQuestionLeavesItAlone) {
  const std::string kept = folder.Write("research/TvNotes.rcv", "/home/notes.txt\nwhat was typed");
  ground::FakeNotes::KeptByThisProfile(kept);
  MakeMain(foundation::Language::English);
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         notes_->saved = false;
         RequestClose();
       },
       [&] {
         ASSERT_NE(OpenBox(), nullptr);
         EXPECT_EQ(OpenBox()->CurrentText(), KeptNotesQuestion());
         Press(VK_RETURN);  // Yes: take them back
       },
       [&] {
         EXPECT_EQ(OpenBox(), nullptr);
         EXPECT_TRUE(main->IsAlive());
         EXPECT_EQ(notes_->calls, std::vector<std::string>{"TakeBackUnsaved " + kept});
       }});
  EXPECT_EQ(result, -1);
  EXPECT_EQ(notes_->text, "what was typed");
}

// A close from the desktop while Alt+X or the Exit button asks for a file
// name runs no second exit check on top.
TEST_F(CloseRequest, ACloseDuringAnExitCheckStartsNoOther) {
  for (const bool button : {false, true}) {
    SCOPED_TRACE(button ? "the Exit button" : "Alt+X");
    MakeMain(foundation::Language::English);
    int asked = 0;
    shell::Parts::Get().askNotesFile = [&](Window*) -> std::optional<std::pair<std::string, int>> {
      ++asked;
      SendMessage(main.get(), WM_CLOSE, 0, 0);
      return std::nullopt;
    };
    Run({[&] {
           notes_->saved = false;
           if (button)
             SendMessage(main.get(), WM_TAB_COMMAND, static_cast<WPARAM>(kButtonClick), KxTavelDlg::kExit);
           else
             Press('X', false, true);
         },
         [&] {
           ASSERT_NE(OpenBox(), nullptr);
           Press(VK_RETURN);  // Yes: a name is asked for
         },
         [&] {
           if (OpenBox()) {
             ADD_FAILURE() << "a second check asks: " << OpenBox()->CurrentText();
             Press(VK_ESCAPE);
           }
         },
         [&] {
           EXPECT_EQ(OpenBox(), nullptr);
           EXPECT_TRUE(main->IsAlive());
         }});
    EXPECT_EQ(result, -1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(notes_->calls.empty());
    main.reset();
  }
}

TEST_F(CloseRequest, AnEndKeepsUnsavedNotesBesideTheUsersFilesAndAsksNothing) {
  struct Case {
    const char* name;
    bool saved;
    std::vector<std::string> before;  // names the folder holds already
    const char* kept;                 // the recovery file, or null
  };
  const Case cases[] = {
      {"saved notes keep nothing", true, {}, nullptr},
      {"unsaved notes are kept", false, {}, "TvNotes.rcv"},
      {"a kept file of an earlier run stays", false, {"TvNotes.rcv"}, "TvNotes2.rcv"},
      {"a link of that name is never followed", false, {"TvNotes.rcv", "link:TvNotes2.rcv"}, "TvNotes3.rcv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder own;
    const std::string users = own.Write("users-notes.txt", "the user's own notes");
    fs::remove_all(research());
    fs::create_directories(research());
    for (const std::string& name : c.before) {
      if (name.starts_with("link:"))
        fs::create_symlink(users, research() + "/" + name.substr(5));
      else
        folder.Write("research/" + name, "earlier");
    }
    MakeMain(foundation::Language::Arabic);
    Run({[&] {
      notes_->saved = c.saved;
      notes_->name = users;
      notes_->text = "typed";
      RequestEnd();
    }});
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(main->IsAlive());
    if (c.kept) {
      const std::string kept = research() + "/" + c.kept;
      EXPECT_EQ(notes_->calls, std::vector<std::string>{"KeepUnsaved " + kept});
      EXPECT_EQ(ScratchFolder::Read(kept), users + "\ntyped");
    } else {
      EXPECT_TRUE(notes_->calls.empty());
    }
    EXPECT_EQ(ScratchFolder::Read(users), "the user's own notes");
    for (const std::string& name : c.before) {
      if (!name.starts_with("link:")) {
        EXPECT_EQ(ScratchFolder::Read(research() + "/" + name), "earlier");
      }
    }
    main.reset();
  }
}

// An end that comes while the exit question is open keeps the notes too:
// nobody will answer the question.
TEST_F(CloseRequest, AnEndDuringTheQuestionKeepsTheNotes) {
  MakeMain(foundation::Language::English);
  Run({[&] {
         notes_->saved = false;
         RequestClose();
       },
       [&] {
         ASSERT_NE(OpenBox(), nullptr);
         RequestEnd();
       }});
  EXPECT_EQ(result, 0);
  EXPECT_EQ(notes_->calls, std::vector<std::string>{"KeepUnsaved " + research() + "/TvNotes.rcv"});
}

TEST_F(CloseRequest, TheNextStartOffersTheKeptNotesBack) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool takenBack;
    bool fileStays;
    const char* call;  // on the kept file, or null
  };
  const Case cases[] = {
      // The file stays until the notes are on disk again.
      {"Yes takes them back, unsaved", [] { Press(VK_RETURN); }, true, true, "TakeBackUnsaved "},
      // Forgotten as the notes forget them: the file and its settings go.
      {"No throws them away",
       [] {
         Press(VK_TAB);
         Press(VK_RETURN);
       },
       false, false, "ForgetKept "},
      {"Cancel keeps them for the next start", [] { Press(VK_ESCAPE); }, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = folder.Write("research/TvNotes.rcv", "/home/notes.txt\nwhat was typed");
    ground::FakeNotes::KeptByThisProfile(kept);
    MakeMain(foundation::Language::English);
    std::vector<std::function<void()>> script = {
        [&] {
          ASSERT_NE(OpenBox(), nullptr);
          EXPECT_EQ(OpenBox()->CurrentText(), KeptNotesQuestion());
          c.answer();
        },
        [&] {
          EXPECT_EQ(OpenBox(), nullptr);
          EXPECT_EQ(fs::exists(kept), c.fileStays);
          EXPECT_EQ(notes_->calls, c.call ? std::vector<std::string>{c.call + kept} : std::vector<std::string>{});
          Press('X', false, true);
        }};
    // Notes taken back are unsaved: the exit asks about them.
    if (c.takenBack)
      script.push_back([&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_ESCAPE);
      });
    Run(script);
    EXPECT_EQ(notes_->text, c.takenBack ? "what was typed" : "");
    EXPECT_EQ(notes_->name, c.takenBack ? "/home/notes.txt" : "Untitled");
    EXPECT_EQ(notes_->saved, !c.takenBack);
    main.reset();
    fs::remove(kept);
  }
}

TEST(NotesRecovery, NamesOfTheProgramsOwn) {
  EXPECT_TRUE(IsRecoveryFileName("TvNotes.rcv"));
  EXPECT_TRUE(IsRecoveryFileName("TvNotes2.rcv"));
  EXPECT_TRUE(IsRecoveryFileName("TvNotes99.rcv"));
  for (const char* name : {"TvNotes1.rcv", "TvNotes0.rcv", "TvNotes02.rcv", "TvNotes100.rcv", "TvNotesx.rcv",
                           "tvnotes.rcv", "TvNotes.rcv.bak", "notes.rcv", ""})
    EXPECT_FALSE(IsRecoveryFileName(name)) << name;
  EXPECT_TRUE(IsRecoveryFileName("UnsavedNotes2.rcv", kSecondPlaceNotesStem));
  EXPECT_FALSE(IsRecoveryFileName("UnsavedNotes2.rcv"));
  ScratchFolder dir;
  EXPECT_EQ(KeptNotesClaim::New({dir.Path()}).Path(), dir / "TvNotes.rcv");
  fs::create_directory(dir / "TvNotes.rcv");
  dir.Write("TvNotes2.rcv", "kept");
  KeptNotesClaim third = KeptNotesClaim::New({dir.Path()});
  EXPECT_EQ(third.Path(), dir / "TvNotes3.rcv");
  EXPECT_EQ(RecoveryFiles({dir.Path()}), std::vector<std::string>{dir / "TvNotes2.rcv"});
  // A name claimed is taken before its file is written.
  EXPECT_EQ(KeptNotesClaim::New({dir.Path()}).Path(), dir / "TvNotes4.rcv");
  EXPECT_TRUE(RecoveryFileHeld({dir.Path()}, "TvNotes3.rcv"));
  // A file this run holds is not offered, nor taken twice.
  KeptNotesClaim second = KeptNotesClaim::Existing({dir.Path()}, dir / "TvNotes2.rcv");
  ASSERT_TRUE(second.Held());
  EXPECT_EQ(RecoveryFiles({dir.Path()}), std::vector<std::string>{});
  EXPECT_FALSE(KeptNotesClaim::Existing({dir.Path()}, dir / "TvNotes2.rcv").Held());
  EXPECT_FALSE(KeptNotesClaim::Existing({dir.Path()}, dir / "TvNotes.rcv").Held()) << "a folder";
  second.Release();
  EXPECT_EQ(RecoveryFiles({dir.Path()}), std::vector<std::string>{dir / "TvNotes2.rcv"});
  // Every name taken: no claim.
  for (int n = 4; n <= 99; ++n) dir.Write("TvNotes" + std::to_string(n) + ".rcv", "kept");
  third.Release();
  dir.Write("TvNotes3.rcv", "kept");
  EXPECT_FALSE(KeptNotesClaim::New({dir.Path()}).Held());
  // A lock file that is no plain file of the program's takes no claim (the
  // notes go to the second place), and what it leads to stays as it was.
  ScratchFolder planted;
  const std::string users = planted.Write("users.txt", "the user's own");
  fs::create_symlink(users, planted / "TvNotes.lck");
  EXPECT_FALSE(KeptNotesClaim::New({planted.Path()}).Held());
  EXPECT_EQ(ScratchFolder::Read(users), "the user's own");
}

}  // namespace
}  // namespace shell::test
