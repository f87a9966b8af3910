// Notes kept when a run had to end, with the program's own notes document:
// taking them back loses nothing to a kill at any moment after Yes and
// costs no rewrite of the file, and notes the research folder cannot take
// (it became read-only, it is full, every name is taken) are kept in the
// second place, which the next start names.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "notepadpagefixture.h"
#include "platform/desktoprequests.h"
#include "shell/kxtavelutil.h"
#include "shell/notesrecovery.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/withoutreadoverride.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

class KeptNotesTest : public NotepadPageTest {
 protected:
  std::string SecondPlace() const { return KxTavelDlg::DefaultSecondNotesPath(); }

  // Notes of `lines` lines typed and kept by a run that had to end: the
  // research folder's TvNotes.rcv, as that run wrote it.
  std::string KeepNotesOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + " of the notes a kill must not take\r\n";
    MakeMain(foundation::Language::Persian);
    Run({[&] {
      ASSERT_TRUE(main->Util()->GetNotesDoc()->InsertText(text.c_str()));
      platform::RequestEnd();
    }});
    main.reset();
    const std::string kept = research() + "/TvNotes.rcv";
    EXPECT_TRUE(fs::is_regular_file(kept));
    return ScratchFolder::Read(kept);
  }
};

// After Yes the kept file stays as it was while the notes are the same: a
// kill at any moment finds it, and the keeping writes nothing again.
TEST_F(KeptNotesTest, NotesTakenBackAreNotWrittenAgainUntilTheyChange) {
  const std::string kept = research() + "/TvNotes.rcv";
  const std::string before = KeepNotesOf(2000);
  struct stat first {};
  MakeMain(foundation::Language::Persian);
  Script script = TakeBackKeptNotes();
  script.push_back([&] {
    ASSERT_EQ(::stat(kept.c_str(), &first), 0) << "the notes taken back are nowhere on disk";
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] {
    struct stat now {};
    ASSERT_EQ(::stat(kept.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, first.st_ino) << "the same notes were written again";
    EXPECT_EQ(ScratchFolder::Read(kept), before);
    platform::InjectChar('n');
  });
  script.push_back([&] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
  script.push_back([&] {
    KeepWritten();
    EXPECT_NE(ScratchFolder::Read(kept), before) << "the change was not kept";
    EXPECT_EQ(shell::RecoveryFiles({research()}).size(), 0u) << "this run's file was offered";
  });
  Run(script);
}

// A run that takes kept notes back and is killed at a random moment after
// Yes (while it reads them, opens the notepad, keeps them): whatever the
// moment, the notes are on disk for the next start.
TEST_F(KeptNotesTest, AKillAtAnyMomentAfterYesLosesNothing) {
  const std::string kept = research() + "/TvNotes.rcv";
  const std::string notes = KeepNotesOf(20000);
  ASSERT_FALSE(notes.empty());
  std::mt19937 random(60);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(research());
    fs::create_directories(research());
    folder.Write("research/TvNotes.rcv", notes);
    SecondProcess run([&](const SecondProcess::Tell& ready) {
      MakeMain(foundation::Language::Persian);
      Script script = {[&] {
        if (!OpenBox()) ::_exit(4);
        ready();
        platform::InjectKeyPress(platform::VK_RETURN);
      }};
      const Script notepad = OpenNotepad();
      script.insert(script.end(), notepad.begin(), notepad.end());
      // The user reads a while before the first interval ends.
      script.push_back([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
      for (int i = 0; i < 100; ++i) script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
      script.push_back([] { SecondProcess::Hold(); });
      Run(script);
    });
    ASSERT_TRUE(run.Ready());
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 600));
    run.Kill();
    const std::vector<std::string> found = shell::RecoveryFiles({research()});
    ASSERT_EQ(found.size(), 1u) << "the notes taken back were lost";
    EXPECT_EQ(ScratchFolder::Read(found[0]), notes);
  }
}

// A tmpfs of a few pages mounted on `folder` and filled (root only);
// unmounted when it goes.
class FullFolder {
 public:
  explicit FullFolder(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    if (!mounted_) return;
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string page(4096, 'x');
    while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {}
  }
  ~FullFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// An end that must keep the notes where the research folder cannot take
// them keeps them in the second place, and the next start says where they
// are and gives them back.
TEST_F(KeptNotesTest, NotesTheResearchFolderCannotTakeGoToTheSecondPlace) {
  enum class Fault { ReadOnly, EveryNameTaken, Full };
  const struct Case {
    const char* name;
    Fault fault;
  } cases[] = {{"a research folder made read-only", Fault::ReadOnly},
               {"every name taken by runs that ended", Fault::EveryNameTaken},
               {"a full research folder", Fault::Full}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(SecondPlace());
    std::unique_ptr<FullFolder> full;
    if (c.fault == Fault::Full) {
      full = std::make_unique<FullFolder>(research());
      if (!full->Mounted()) {
        std::printf("skipped: a full folder needs a tmpfs mount, which needs root\n");
        continue;
      }
    }
    if (c.fault == Fault::EveryNameTaken)
      for (int n = 1; n <= 99; ++n)
        folder.Write("research/TvNotes" + (n == 1 ? std::string() : std::to_string(n)) + ".rcv", "earlier");
    std::string typed;
    {
      testing_support::WithoutReadOverride asUser;
      MakeMain(foundation::Language::Persian);
      Script script;
      // The first of the earlier runs' notes is offered: Cancel.
      if (c.fault == Fault::EveryNameTaken) script.push_back([] { platform::InjectKeyPress(platform::VK_ESCAPE); });
      const Script notepad = OpenNotepad();
      script.insert(script.end(), notepad.begin(), notepad.end());
      const Script typing = TypeMixedText();
      script.insert(script.end(), typing.begin(), typing.end());
      // Kept once where the research is, then the folder turns read-only
      // and the notes change: the copy that can no longer be written stays.
      if (c.fault == Fault::ReadOnly) {
        script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
        script.push_back([&] {
          KeepWritten();
          EXPECT_EQ(main->KeptNotesFile(), research() + "/TvNotes.rcv");
          ::chmod(research().c_str(), 0500);
          platform::InjectChar('n');
        });
      }
      script.push_back([&] {
        typed = Text();
        platform::RequestEnd();
      });
      Run(script);
      main.reset();
    }
    ::chmod(research().c_str(), 0700);
    const std::string second = SecondPlace() + "/UnsavedNotes.rcv";
    EXPECT_TRUE(fs::is_regular_file(second)) << "the notes were kept nowhere";
    // What the research folder holds besides: the older copy of a folder
    // turned read-only, the earlier runs' notes, or nothing.
    EXPECT_EQ(fs::exists(research() + "/TvNotes.rcv"), c.fault != Fault::Full);
    full.reset();
    if (c.fault == Fault::EveryNameTaken) {
      fs::remove_all(research());
      fs::create_directories(research());
    }

    MakeMain(foundation::Language::Persian);
    Script next = TakeBackKeptNotes(true);
    next.push_back([&] {
      EXPECT_EQ(Text(), typed);
      EXPECT_TRUE(fs::exists(second)) << "taken back, and not on disk again yet";
    });
    Run(next);
    main.reset();
  }
}

}  // namespace
}  // namespace notepad::test
