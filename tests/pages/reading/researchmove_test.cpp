// A new research folder with the book view's pages over it: every file the
// program wrote in the old folder moves (the book views' marks files, the
// printouts, the kept notes, the copies of damaged files) and nothing is
// said of files left behind when none was; the settings name the new folder
// as soon as the files are there, a kill at any moment finds the marks in
// the folder they name, and a start left on an emptied folder says where
// its files went.
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "marks/bookmarkstore.h"
#include "platform/profile.h"
#include "killedrun.h"
#include "readingfixture.h"
#include "shell/kxoptiondlg.h"
#include "shell/kxtavelutil.h"
#include "shell/movejournal.h"
#include "shell/researchfolder.h"
#include "support/folderentries.h"
#include "support/livechild.h"
#include "toolkit/kxtabedit.h"

namespace pages::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::FolderEntries;
using testing_support::ScratchFolder;

class ResearchMoveTest : public ReadingTest {
 protected:
  void FocusText() {
    if (KxTabView* v = Page()->ActiveView(); v && v->GetWindow()) v->GetWindow()->SetFocus();
  }
  // From the launcher, as the options do after OK.
  void MoveTo(const std::string& target) {
    const std::string old = main->Util()->GetResearchPath();
    main->Util()->SetResearchPath(target);
    main->MoveResearchFolder(old);
  }
};

TEST_F(ResearchMoveTest, EveryFileTheProgramWroteMovesAndNothingIsSaid) {
  const std::string target = folder / "new";
  fs::create_directories(target);
  folder.Write("research/Tavelon-20260102-030405.pdf", "%PDF printout");
  folder.Write("research/notes.txt", "the user's own");
  MakeMain(foundation::Language::Persian);
  bool told = false;
  Run({[&] {
         // Notes a run kept after this one started (it would have offered them).
         folder.Write("research/TvNotes.rcv", "kept notes");
         Press('L');
       },
       [&] {
         Page()->OnSelectBook(1, 2);
         FocusText();
         Press(VK_F2, true);
       },
       [&] { Press(VK_ESCAPE); }, [&] { MoveTo(target); }, [&] { told = OpenBox() != nullptr; }});
  EXPECT_FALSE(told) << "nothing stayed behind";
  // The settings name the new folder at once, not only when the program ends.
  EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), target);
  for (const char* name : {"ViwFlg3.txt", "Tavelon-20260102-030405.pdf", "TvNotes.rcv"}) {
    EXPECT_TRUE(fs::exists(target + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(research() + "/" + name)) << name;
  }
  EXPECT_EQ(ScratchFolder::Read(research() + "/notes.txt"), "the user's own");
  EXPECT_EQ(ScratchFolder::Read(research() + "/" + shell::kMovedNote), target + "\n");
  main.reset();
  // The moved marks are the book's own in the new folder.
  EXPECT_EQ(FiledMarksIn(target, 2).Marks().size(), 1u);
}

// The options clear the book's marks and name a new folder in one OK: the
// marks are cleared where they are and the cleared file moves, so nothing
// stays behind and nothing is written into the new folder before the move.
TEST_F(ResearchMoveTest, MarksClearedWithANewFolderAreClearedBeforeTheyMove) {
  const std::string target = folder / "new";
  MakeMain(foundation::Language::English);
  auto options = [] { return dynamic_cast<KxOptionDlg*>(GetActiveWindow()); };
  bool told = false;
  Run({[&] { Press('L'); },
       [&] {
         Page()->OnSelectBook(1, 2);
         FocusText();
         Press(VK_F2, true);
       },
       [&] { Press(VK_ESCAPE); }, [&] { Press('O'); },
       [&] {
         ASSERT_NE(options(), nullptr);
         Press('B', true);
       },
       [&] {
         ASSERT_NE(OpenBox(), nullptr);
         Press(VK_RETURN);  // Yes
       },
       [&] {
         options()->FolderEdit()->SetText(target.c_str());
         options()->FolderEdit()->SetFocus(true);
         Press(VK_RETURN);
       },
       [&] {
         if (KxMessageBox* box = OpenBox()) {
           told = true;
           ADD_FAILURE() << box->CurrentText();
           Press(VK_RETURN);
         }
       },
       [&] {}});
  EXPECT_FALSE(told) << "nothing stayed behind";
  EXPECT_EQ(main->Util()->GetResearchPath(), target);
  EXPECT_FALSE(fs::exists(research() + "/ViwFlg2.txt"));
  main.reset();
  EXPECT_TRUE(FiledMarksIn(target, 2).Marks().empty());
}

TEST_F(ResearchMoveTest, AStartOnTheEmptiedFolderSaysWhereTheFilesWentAndYesTakesIt) {
  const std::string target = folder / "moved";
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // The round before wrote its stores' files where it ran.
    fs::remove_all(research());
    folder.Write("moved/BokMrkDat.cdf", "");
    folder.Write("moved/ViwFlg1.txt", "");
    folder.Write(std::string("research/") + shell::kMovedNote, target + "\n");
    AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain(foundation::Language::English);
    Run({[&] {
           ASSERT_NE(OpenBox(), nullptr);
           EXPECT_EQ(OpenBox()->CurrentText(), KxTavelUtil::TextWith(shell::text::kStudyFilesMovedTo, target));
           if (yes) {
             Press(VK_RETURN);
           } else {
             Press(VK_TAB);
             Press(VK_RETURN);
           }
         },
         [&] { EXPECT_EQ(OpenBox(), nullptr) << (OpenBox() ? OpenBox()->CurrentText() : ""); }});
    const std::string now = yes ? target : research();
    EXPECT_EQ(main->Util()->GetResearchPath(), now);
    EXPECT_EQ(main->Marks().bookmarks->GetPath(), now + "/BokMrkDat.cdf");
    EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), now);
    main.reset();
  }
}

// A child process sets marks, moves the research folder from the launcher
// and sets more, telling the parent after each; killed at a random moment,
// it leaves every mark it told of in the folder the settings name.
TEST_F(ResearchMoveTest, AKillAtAnyMomentLeavesTheMarksWhereTheSettingsLook) {
  std::mt19937 random(21);
  // A book for the marks before the move and another for those after it.
  constexpr int kBefore = 4, kAfter = 5;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const std::string profile = folder / ("round" + std::to_string(round) + ".profile");
    const std::string old = folder / ("old" + std::to_string(round));
    const std::string target = folder / ("new" + std::to_string(round));
    fs::create_directories(old);
    fs::create_directories(target);
    const int wanted = 2 + static_cast<int>(random() % 14);
    const std::string heard = KilledRun(random, wanted, [&](const auto& tell) {
      SetAppProfile(std::make_unique<Profile>(profile));
      AppProfile().WriteString("Setup", "ReSearchPath", old);
      MakeMain(foundation::Language::English);
      // Each step tells of the mark the step before set, then sets one.
      auto mark = [&](int book, bool after) {
        return [&, book, after] {
          if (after) tell(LastMarkLine(book, Page()->ActiveView()->View()));
          Press(VK_DOWN);
          Press(VK_F2, true);
        };
      };
      auto open = [&](int book) {
        return [&, book] {
          if (!Page()) Press('L');
          Page()->OnSelectBook(1, book);
          FocusText();
        };
      };
      std::vector<std::function<void()>> script = {[&] { Press('L'); }, open(kBefore)};
      for (int i = 0; i < 6; ++i) script.push_back(mark(kBefore, i > 0));
      script.push_back([&] {
        tell(LastMarkLine(kBefore, Page()->ActiveView()->View()));
        Press(VK_ESCAPE);
      });
      script.push_back([&] {
        MoveTo(target);
        tell("moved");
      });
      script.push_back([&] { Press('L'); });
      script.push_back(open(kAfter));
      for (int i = 0; i < 100; ++i) script.push_back(mark(kAfter, i > 0));
      Run(script);
    });
    const Profile settings(profile);
    const std::string named = settings.GetString("Setup", "ReSearchPath", "");
    const bool moved = heard.find("moved\n") != std::string::npos;
    if (moved) {
      EXPECT_EQ(named, target) << "the move was done";
    }
    ExpectMarksHeld(heard, [&](int book) { return FiledMarksIn(named, book); });
  }
}

// What a move leaves in `folder` while it is under way: its journal and
// the copies that have no name yet.
std::vector<std::string> MoveLeftovers(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == shell::kMoveJournal || name.starts_with(shell::kMoveTemporaryPrefix)) found.push_back(name);
  }
  return found;
}

// A child process sets marks and moves a research folder of many files
// from the launcher; it is killed at a random moment of the move. Then the
// user starts again, sets a mark in the book the first marks went to (in
// the old folder when the move had not reached the settings) and moves
// again: the next start leaves nothing of the cut move, and in the end the
// new folder holds every mark, the newest too, and the old one none of the
// program's files. A copy the cut move made is never taken for the newer
// file it stands for.
TEST_F(ResearchMoveTest, AMoveKilledAtAnyMomentIsFinishedOrUndoneByTheNextStart) {
  std::mt19937 random(60);
  constexpr int kBook = 4, kAfter = 5, kMarksBefore = 3, kRounds = 20;
  // How long a whole move takes, from the first round, which is killed
  // after it; the later ones are killed while it runs.
  std::uint32_t moveTakes = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string profile = folder / ("round" + std::to_string(round) + ".profile");
    const std::string old = folder / ("old" + std::to_string(round));
    const std::string target = folder / ("new" + std::to_string(round));
    fs::create_directories(target);
    // Printouts make the move long enough to be cut anywhere.
    for (int i = 0; i < 12; ++i)
      folder.Write("old" + std::to_string(round) + "/Tavelon-20260102-0304" + std::to_string(10 + i) + ".pdf",
                   std::string(96 * 1024, static_cast<char>('a' + i)));
    const bool calibrating = round == 0;
    const std::string heard = KilledRun(
        random, kMarksBefore + (calibrating ? 2 : 1),
        [&](const auto& tell) {
          SetAppProfile(std::make_unique<Profile>(profile));
          AppProfile().WriteString("Setup", "ReSearchPath", old);
          MakeMain(foundation::Language::English);
          std::vector<std::function<void()>> script = {[&] { Press('L'); },
                                                       [&] {
                                                         Page()->OnSelectBook(1, kBook);
                                                         FocusText();
                                                       }};
          for (int i = 0; i < kMarksBefore; ++i)
            script.push_back([&, i] {
              if (i > 0) tell(LastMarkLine(kBook, Page()->ActiveView()->View()));
              Press(VK_DOWN);
              Press(VK_F2, true);
            });
          script.push_back([&] {
            tell(LastMarkLine(kBook, Page()->ActiveView()->View()));
            Press(VK_ESCAPE);
          });
          script.push_back([&] {
            tell("moving");
            const auto start = std::chrono::steady_clock::now();
            MoveTo(target);
            const auto took = std::chrono::steady_clock::now() - start;
            tell("moved " + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
          });
          script.push_back([&] { Press('L'); });
          script.push_back([&] {
            Page()->OnSelectBook(1, kAfter);
            FocusText();
          });
          for (int i = 0; i < 100; ++i)
            script.push_back([&, i] {
              if (i > 0) tell(LastMarkLine(kAfter, Page()->ActiveView()->View()));
              Press(VK_DOWN);
              Press(VK_F2, true);
            });
          Run(script);
        },
        calibrating ? 20000 : moveTakes + moveTakes / 4 + 1);
    if (calibrating) {
      const std::size_t at = heard.find("moved ");
      ASSERT_NE(at, std::string::npos) << heard;
      moveTakes = static_cast<std::uint32_t>(std::stoul(heard.substr(at + 6)));
    }

    // The user starts again, on whichever folder the settings name.
    SetAppProfile(std::make_unique<Profile>(profile));
    MakeMain(foundation::Language::English);
    std::string newest, told;
    Run({[&] {
           EXPECT_EQ(MoveLeftovers(old), std::vector<std::string>{}) << "after the next start";
           EXPECT_EQ(MoveLeftovers(target), std::vector<std::string>{}) << "after the next start";
           Press('L');
         },
         [&] {
           Page()->OnSelectBook(1, kBook);
           FocusText();
           for (int i = 0; i < 10; ++i) Press(VK_DOWN);
           Press(VK_F2, true);
         },
         [&] {
           newest = LastMarkLine(kBook, Page()->ActiveView()->View());
           Press(VK_ESCAPE);
         },
         [&] { MoveTo(target); },
         [&] {
           if (KxMessageBox* box = OpenBox()) {
             told = box->CurrentText();
             Press(VK_RETURN);
           }
         },
         [&] {}});
    main.reset();
    EXPECT_EQ(told, "") << "nothing stayed behind";
    EXPECT_EQ(Profile(profile).GetString("Setup", "ReSearchPath", ""), target);
    EXPECT_GE(ExpectMarksHeld(heard + newest + "\n", [&](int book) { return FiledMarksIn(target, book); }),
              kMarksBefore + 1);
    EXPECT_FALSE(shell::HoldsResearchFiles(old)) << "the move was finished";
    EXPECT_EQ(MoveLeftovers(old), std::vector<std::string>{});
    EXPECT_EQ(MoveLeftovers(target), std::vector<std::string>{});
  }
}

// Two profiles over one research folder: while the first program is
// moving its files into the folder (its copies all made, the settings yet
// to be told), a second program starts there and ends; it takes none of
// the live move's copies. The first is killed: the second's next start
// finishes the move, as the copies are whole, and nothing of it stays.
TEST_F(ResearchMoveTest, ASecondProgramBesideALiveMoveLeavesItAlone) {
  const std::string old = folder / "first";
  const std::string target = research();
  const std::map<std::string, std::string> files = {{"ViwFlg4.txt", std::string(32, '\0')},
                                                    {"Tavelon-20260102-030405.pdf", "%PDF printout"}};
  for (const auto& [name, bytes] : files) folder.Write("first/" + name, bytes);
  fs::create_directories(target);
  testing_support::LiveChild first([&](int tell) {
    shell::MoveResearchFiles(old, target, [&] {
      if (::write(tell, "!", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    });
  });
  ASSERT_EQ(first.Heard(), '!');
  auto start = [&] {
    SetAppProfile(std::make_unique<Profile>(folder / "second.profile"));
    AppProfile().WriteString("Setup", "ReSearchPath", target);
    MakeMain(foundation::Language::English);
    Run({[&] {}});
    main.reset();
  };
  start();
  EXPECT_EQ(MoveLeftovers(target), std::vector<std::string>{shell::kMoveJournal}) << "the live move's journal";
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ScratchFolder::Read(target + "/" + name), bytes) << name;
    EXPECT_EQ(ScratchFolder::Read(old + "/" + name), bytes) << name;
  }

  first.Stop();
  start();
  EXPECT_EQ(MoveLeftovers(target), std::vector<std::string>{});
  for (const auto& [name, bytes] : files) EXPECT_EQ(ScratchFolder::Read(target + "/" + name), bytes) << name;
  EXPECT_EQ(FolderEntries(old), std::vector<std::string>{shell::kMovedNote});
}

}  // namespace
}  // namespace pages::test
