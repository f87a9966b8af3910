// The main window moving the marks to a new research folder: what the
// stores hold arrives, the stores work on the new files, a name the new
// folder already holds is kept and the user told, and a move that cannot
// copy leaves everything where it was, the old folder still in use.
#include "shellfixture.h"

#include <filesystem>
#include <fstream>

#include "marks/bookmarkstore.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "shell/movejournal.h"
#include "support/mounteddisk.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

class ResearchMoveTest : public ShellTest {
 protected:
  // Starts the program, adds a highlight category (written at once into the
  // old folder), points the utility object at `target` and moves; the box
  // that follows, if any, is answered and its text kept in `told`.
  ResearchMove MoveTo(const std::string& target, foundation::Language language = foundation::Language::English,
                      const std::string& picture = {}) {
    ResearchMove move;
    // The program ends writing the folder it used into the profile.
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain(language);
    Run({[&] {
           int id = 0;
           ASSERT_GE(main->Marks().highlights->Add(KxColor(255, 0, 0), "red", id), 0);
           main->Util()->SetResearchPath(target);
           move = main->MoveResearchFolder(research());
         },
         [&] {
           if (KxMessageBox* box = OpenBox()) {
             told = box->CurrentText();
             ExpectWhole(*box);
             if (!picture.empty()) {
               const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
               fs::create_directories(pictures);
               platform::Screen::Get().WritePng(pictures + "/" + picture + ".png");
             }
             Press(platform::VK_RETURN);
           }
         },
         [&] {}});
    return move;
  }
  std::string told;
};

TEST_F(ResearchMoveTest, TheMarksMoveAndTheUsersFilesStay) {
  folder.Write("research/notes.txt", "the user's notes");
  folder.Write("research/ViwFlg5.txt", "ours");
  folder.Write("new/ViwFlg5.txt", "theirs");
  const std::string target = folder / "new";

  const ResearchMove move = MoveTo(target);

  EXPECT_EQ(move.moved, std::vector<std::string>{"HilitDat.cdf"});
  EXPECT_EQ(move.leftBehind, std::vector<std::string>{"ViwFlg5.txt"});
  EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kFilesLeftInOldStudyPath, "ViwFlg5.txt"));
  EXPECT_EQ(main->Util()->GetResearchPath(), target);
  EXPECT_TRUE(fs::exists(target + "/HilitDat.cdf"));
  EXPECT_FALSE(fs::exists(research() + "/HilitDat.cdf"));
  EXPECT_EQ(ScratchFolder::Read(research() + "/notes.txt"), "the user's notes");
  EXPECT_EQ(ScratchFolder::Read(research() + "/ViwFlg5.txt"), "ours");
  EXPECT_EQ(ScratchFolder::Read(target + "/ViwFlg5.txt"), "theirs");
  EXPECT_FALSE(fs::exists(target + "/notes.txt"));
  const KxTavelDlg::MarkStores stores = main->Marks();
  EXPECT_EQ(stores.highlights->GetPath(), target + "/HilitDat.cdf");
  EXPECT_EQ(stores.highlights->GetCount(), 1);
  EXPECT_EQ(stores.annotations->GetPath(), target + "/TvAntAdr.cdf");
  EXPECT_EQ(stores.bookmarks->GetPath(), target + "/BokMrkDat.cdf");
  EXPECT_EQ(stores.highlightAddresses->FileOf(3), target + "/HlA00003.cdf");
}

TEST_F(ResearchMoveTest, AFailedCopyKeepsTheOldFolderInUse) {
  folder.Write("research/notes.txt", "the user's notes");
  // The folder went away after it was proved usable: no copy can be made.
  const ResearchMove move = MoveTo(folder / "gone");

  EXPECT_TRUE(move.copyFailed);
  EXPECT_TRUE(move.moved.empty());
  EXPECT_EQ(told, KxTvlLang::Program().Text(shell::text::kStudyFilesNotCopied));
  EXPECT_EQ(main->Util()->GetResearchPath(), research());
  EXPECT_TRUE(fs::exists(research() + "/HilitDat.cdf"));
  EXPECT_EQ(main->Marks().highlights->GetPath(), research() + "/HilitDat.cdf");
  EXPECT_EQ(main->Marks().highlights->GetCount(), 1);
  EXPECT_EQ(ScratchFolder::Read(research() + "/notes.txt"), "the user's notes");
  EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(ResearchMoveTest, TheSameFolderWrittenDifferentlyOnlyTakesTheName) {
  const ResearchMove move = MoveTo(research() + "/");
  EXPECT_TRUE(move.sameFolder);
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(fs::exists(research() + "/HilitDat.cdf"));
  EXPECT_EQ(main->Marks().highlights->GetCount(), 1);
}

// The main window's one highlight address list lives in the research
// folder, and a category id handed out anew starts without the addresses a
// removed category of that id left behind.
TEST_F(ResearchMoveTest, ANewCategoryStartsWithoutStaleAddresses) {
  const std::string stale = folder.Write("research/HlA00001.cdf", "left by a removed category");
  MakeMain();
  int id = 0;
  Run({[&] { ASSERT_GE(main->Marks().highlights->Add(KxColor(0, 0, 255), "blue", id), 0); }});
  EXPECT_EQ(id, 1);
  EXPECT_EQ(main->Marks().highlightAddresses->FileOf(id), stale);
  EXPECT_FALSE(fs::exists(stale));
}

// Unsaved notes kept in the old folder, and a kept file of another run in
// the new one under the same name: ours are kept under a name of their own
// in the new folder, the other run's file is never written over, and no old
// copy stays behind.
TEST_F(ResearchMoveTest, KeptNotesNeverTakeAnotherRunsFileInTheNewFolder) {
  folder.Write("new/TvNotes.rcv", "another run's notes");
  const std::string target = folder / "new";
  MakeMain();
  Run({[&] {
         notes_->saved = false;
         notes_->text = "typed";
         platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
       },
       [&] {
         ASSERT_TRUE(fs::exists(research() + "/TvNotes.rcv"));
         main->Util()->SetResearchPath(target);
         main->MoveResearchFolder(research());
       },
       [&] {
         if (KxMessageBox* box = OpenBox()) {
           told = box->CurrentText();
           Press(platform::VK_RETURN);
         }
       },
       [&] {
         notes_->text = "typed more";
         platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
       },
       [&] {
         // As a kill now would leave them.
         EXPECT_EQ(told, "") << "the old copy is not the user's to look after";
         EXPECT_EQ(ScratchFolder::Read(target + "/TvNotes.rcv"), "another run's notes");
         EXPECT_EQ(ScratchFolder::Read(target + "/TvNotes2.rcv"), "Untitled\ntyped more");
         EXPECT_FALSE(fs::exists(research() + "/TvNotes.rcv"));
       }});
}

// Both messages are whole in every language at both sizes.
TEST_F(ResearchMoveTest, TheMessagesFit) {
  for (const platform::SIZE size : {platform::SIZE{1024, 768}, platform::SIZE{1280, 1024}})
    for (foundation::Language language : foundation::kAllLanguages) {
      const std::string tag = std::string(foundation::LanguageCode(language)) + "-" + std::to_string(size.cx);
      SCOPED_TRACE(tag);
      platform::Screen::Get().SetSize(size.cx, size.cy);
      const std::string other = folder / ("new-" + tag);
      fs::remove_all(research());
      folder.Write("new-" + tag + "/HilitDat.cdf", "");
      told.clear();
      MoveTo(other, language, "research-left-" + tag);
      EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kFilesLeftInOldStudyPath, "HilitDat.cdf"));
      main.reset();
      told.clear();
      fs::remove_all(research());
      MoveTo(folder / "gone", language, "research-failed-" + tag);
      EXPECT_EQ(told, KxTvlLang::Program().Text(shell::text::kStudyFilesNotCopied));
      main.reset();
    }
}

// Where the file system keeps no birth times a copy under way that a dead
// move left (under the name its journal holds) cannot be proven made since
// that journal, whether the start
// takes that move back or finishes it (it had reached the settings): the
// folder is named with what became of the move.
TEST_F(ResearchMoveTest, AFolderWhereAMoveLeftFilesIsToldWithWhatBecameOfTheMove) {
  const std::string moving = folder / "moving";
  fs::create_directories(moving);
  const testing_support::MountedDisk disk(moving, testing_support::MountedDisk::Kind::Ramfs);
  if (!disk.Ready()) GTEST_SKIP() << disk.WhyNot();
  const std::string under = std::string(kMoveTemporaryPrefix) + "a1B2c3";
  // A start after that move; the box it shows is pictured as `picture`.
  const auto start = [&](bool finished, const std::string& picture) {
    std::ofstream(moving + "/" + std::string(kMoveJournal), std::ios::binary)
        << JournalHead(research()) + JournalTemporary(under) +
               (finished ? JournalComplete({}) + JournalSwitched() : "");
    std::ofstream(moving + "/" + under, std::ios::binary) << "half a copy";
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    platform::AppProfile().WriteString("Setup", KxTavelDlg::kMovingKey, moving);
    std::string shown;
    Run({[&] {
           KxMessageBox* box = OpenBox();
           ASSERT_NE(box, nullptr);
           shown = box->CurrentText();
           ExpectWhole(*box);
           const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
           fs::create_directories(pictures);
           platform::Screen::Get().Composite();
           platform::Screen::Get().WritePng(pictures + "/" + picture + ".png");
           Press(platform::VK_RETURN);
         },
         [&] { EXPECT_EQ(OpenBox(), nullptr) << "told once"; }});
    EXPECT_EQ(shown,
              KxTavelUtil::TextWith(finished ? shell::text::kFinishedMoveLeftFilesIn : shell::text::kMoveLeftFilesIn,
                                    KxTavelUtil::TailThatFits(moving)));
    EXPECT_EQ(ScratchFolder::Read(moving + "/" + under), "half a copy");
  };
  MakeMain();
  {
    SCOPED_TRACE("taken back");
    start(false, "move-undone-left-in");
  }
  main.reset();
  InEveryLanguageAndSize([&](foundation::Language, platform::SIZE, const std::string& tag) {
    start(true, "move-finished-left-in-" + tag);
  });
}

// A journal of the older form, which proves nothing of its copies: in `to`,
// for a move from `from` that then copied `names` there, each holding
// `bytes` (finished: the settings were told).
void PlantOlderJournal(const std::string& to, const std::string& from, const std::vector<std::string>& names,
                       const std::string& bytes, bool finished) {
  fs::create_directories(to);
  const std::string path = to + "/" + kMoveJournal;
  std::string journal = JournalHead(from);
  journal.replace(0, journal.find('\n'), "tavelon move journal 1");
  std::ofstream(path, std::ios::binary) << journal;
  journal.clear();
  std::vector<MoveJournal::Arrived> arrived;
  for (const std::string& name : names) {
    fs::remove(to + "/" + name);
    std::ofstream(to + "/" + name, std::ios::binary) << bytes;
    FileIdentity copy;
    ASSERT_TRUE(IdentityOfFile(to + "/" + name, copy));
    journal += "copy " + std::to_string(copy.device) + " " + std::to_string(copy.inode) + " " + name + "\n";
    arrived.push_back({name, {}});
    if (finished) {
      ASSERT_TRUE(IdentityOfFile(from + "/" + name, arrived.back().source));
    }
  }
  if (finished) journal += JournalComplete(arrived) + JournalSwitched();
  std::ofstream(path, std::ios::binary | std::ios::app) << journal;
}

// A start that settles moves cut short says what they left that it could
// not prove theirs: files in the research folder, by name (360); the folder
// of the move the profile remembered, taken back, where such files stayed
// (361); the files a finished move left in its old folder (234). Each once,
// whole, in every language at both sizes; every file stays.
TEST_F(ResearchMoveTest, AStartSaysWhatTheCutShortMovesLeft) {
  const std::string moving = folder / "moving", old = folder / "old";
  const std::vector<std::string> here = {"Tavelon-20260102-030405.pdf", "ViwFlg4.txt"};
  InEveryLanguageAndSize([&](foundation::Language, platform::SIZE, const std::string& tag) {
    PlantOlderJournal(research(), old, here, "in the research folder", false);
    PlantOlderJournal(moving, research(), {"ViwFlg7.txt"}, "in the folder of the move", false);
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    platform::AppProfile().WriteString("Setup", KxTavelDlg::kMovingKey, moving);
    std::vector<std::string> boxes;
    const auto look = [&](const char* picture) {
      KxMessageBox* box = OpenBox();
      ASSERT_NE(box, nullptr) << picture;
      boxes.push_back(box->CurrentText());
      ExpectWhole(*box);
      const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
      fs::create_directories(pictures);
      platform::Screen::Get().Composite();
      platform::Screen::Get().WritePng(pictures + "/" + picture + "-" + tag + ".png");
      Press(platform::VK_RETURN);
    };
    Run({[&] { look("move-left-here"); }, [&] { look("move-left-in"); },
         [&] { EXPECT_EQ(OpenBox(), nullptr) << "told once"; }});
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         KxTavelUtil::TextWith(shell::text::kMoveLeftFilesHere, KxTavelUtil::NamesThatFit(here)),
                         KxTavelUtil::TextWith(shell::text::kMoveLeftFilesIn, KxTavelUtil::TailThatFits(moving))}));
    for (const std::string& name : here)
      EXPECT_EQ(ScratchFolder::Read(research() + "/" + name), "in the research folder") << name;
    EXPECT_EQ(ScratchFolder::Read(moving + "/ViwFlg7.txt"), "in the folder of the move");
    EXPECT_EQ(platform::AppProfile().GetString("Setup", KxTavelDlg::kMovingKey, ""), "");
  });

  // A move that reached the settings, whose copies cannot be proven its
  // own: its old files stay, and are named.
  fs::remove_all(research());
  folder.Write("old/ViwFlg4.txt", "the copy");
  PlantOlderJournal(research(), old, {"ViwFlg4.txt"}, "the copy", true);
  platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
  MakeMain();
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         told = OpenBox()->CurrentText();
         Press(platform::VK_RETURN);
       },
       [&] { EXPECT_EQ(OpenBox(), nullptr); }});
  EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kFilesLeftInOldStudyPath, "ViwFlg4.txt"));
  EXPECT_EQ(ScratchFolder::Read(old + "/ViwFlg4.txt"), "the copy");
  EXPECT_FALSE(fs::exists(old + "/" + std::string(kMovedNote)));
}

}  // namespace
}  // namespace shell::test
