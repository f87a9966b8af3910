// Damaged marks files at the start: each is kept beside itself as it was
// ("<file>.bad") before the mended one replaces it, and the user is told
// once, in the interface, naming the copies; a file too large to be a
// store's is kept aside too, and the store works again. A store's file that
// is a pipe is left alone unread, and told of too.
#include "shellfixture.h"

#include <filesystem>
#include <random>

#include "marks/bookmarkstore.h"
#include "support/deadline.h"
#include "support/specialfiles.h"
#include "view/kxview.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::ScratchFolder;

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class DamagedFiles : public ShellTest {};

TEST_F(DamagedFiles, AreKeptAsideAndToldOfOnceNamingTheCopies) {
  const std::string bookmarks = RandomBytes(48 * 5 + 7, 1), categories = RandomBytes(43 * 4, 2);
  InEveryLanguageAndSize([&](foundation::Language language, SIZE, const std::string& tag) {
    // The damage again for each start (the last one's stores wrote their
    // mended files as they closed), with none of the last one's copies.
    folder.Write("research/BokMrkDat.cdf", bookmarks);
    folder.Write("research/HilitDat.cdf", categories);
    fs::remove(research() + "/BokMrkDat.cdf.bad");
    fs::remove(research() + "/HilitDat.cdf.bad");
    std::vector<std::string> told;
    Run({[&] {
           ASSERT_NE(OpenBox(), nullptr);
           told.push_back(OpenBox()->CurrentText());
           ExpectWhole(*OpenBox());
           if (tag.ends_with("1280")) {
             const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
             fs::create_directories(pictures);
             Screen::Get().Composite();
             Screen::Get().WritePng(pictures + "/damaged-files-" + tag + ".png");
           }
           Press(VK_RETURN);
         },
         [&] { EXPECT_EQ(OpenBox(), nullptr) << "told once"; }});
    if (language == foundation::kAllLanguages[0] && tag.ends_with("1024")) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0], KxTavelUtil::TextWith(shell::text::kMarksFileDamaged,
                                               KxTavelUtil::NamesThatFit({"HilitDat.cdf.bad", "BokMrkDat.cdf.bad"})))
          << "the copies by name";
      EXPECT_EQ(ScratchFolder::Read(research() + "/BokMrkDat.cdf.bad"), bookmarks);
      EXPECT_EQ(ScratchFolder::Read(research() + "/HilitDat.cdf.bad"), categories);
      EXPECT_NE(ScratchFolder::Read(research() + "/BokMrkDat.cdf"), bookmarks) << "mended at once";
      EXPECT_EQ(ScratchFolder::Read(research() + "/HilitDat.cdf"), "") << "no record could be read";
    }
  });
}

// The texts that name files or a folder show whole in every language, with
// a line's worth of names, and the names read as they are written; so do
// the ones that say what became of an open or a save of the notes, or of a
// study path chosen anew.
TEST_F(DamagedFiles, NamingMessagesShowWhole) {
  const std::vector<std::string> many = {"ViwFlg12.txt", "ViwFlg13.txt", "HlA00002.cdf", "Tavelon-20260101-120000.pdf"};
  const std::string names = KxTavelUtil::NamesThatFit(many);
  EXPECT_EQ(names, "ViwFlg12.txt, ViwFlg13.txt, ...");
  const std::string path = KxTavelUtil::TailThatFits("/home/reader/Documents/studies/Zendar/ReSearch/Tavelon");
  EXPECT_EQ(path, ".../Zendar/ReSearch/Tavelon");
  EXPECT_EQ(KxTavelUtil::TailThatFits("/home/reader/studies"), "/home/reader/studies");
  const std::pair<int, std::string> messages[] = {{shell::text::kFilesLeftInOldStudyPath, names},
                                                  {shell::text::kStudyFilesMovedTo, path},
                                                  {shell::text::kMarksFileDamaged, names},
                                                  {shell::text::kStudyFilesUnread, names},
                                                  {shell::text::kNoPermissionToRead, ""},
                                                  {shell::text::kNotAFile, ""},
                                                  {shell::text::kSameStudyPath, ""},
                                                  {shell::text::kNotOfChosenType, ""},
                                                  {shell::text::kFileTooLargeForNotes, ""},
                                                  {shell::text::kDiskFull, ""},
                                                  {shell::text::kNoPermissionToWrite, ""}};
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    // Each message is shown in one step and looked at in the next, which
    // runs in the box's own loop.
    std::vector<std::function<void()>> script;
    for (const auto& [entry, latin] : messages) {
      script.push_back([&, e = entry, l = latin] {
        if (l.empty())
          main->Util()->Message(e, KxMessageBox::kOk);
        else
          main->Util()->Message(e, l, KxMessageBox::kOk);
      });
      script.push_back([&, e = entry, l = latin] {
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_NE(std::string(KxTvlLang::Program().Text(e)), "") << "entry " << e;
        EXPECT_EQ(OpenBox()->CurrentText(), l.empty() ? KxTvlLang::Program().Text(e) : KxTavelUtil::TextWith(e, l));
        ExpectWhole(*OpenBox());
        const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
        fs::create_directories(pictures);
        Screen::Get().Composite();
        Screen::Get().WritePng(pictures + "/named-" + std::to_string(e) + "-" + tag + ".png");
        Press(VK_RETURN);
      });
    }
    Run(script);
  });
}

TEST_F(DamagedFiles, AMendedStartSaysNothing) {
  folder.Write("research/BokMrkDat.cdf", RandomBytes(100, 3));
  MakeMain(foundation::Language::English);
  Run({[&] {
    ASSERT_NE(OpenBox(), nullptr);
    Press(VK_RETURN);
  }});
  main.reset();
  MakeMain(foundation::Language::English);
  Run({[&] { EXPECT_EQ(OpenBox(), nullptr); }});
}

// A store file far larger than any such file is not read, but kept aside,
// and the store takes changes again.
TEST_F(DamagedFiles, AFileTooLargeIsKeptAsideAndTheStoreWorks) {
  const std::string path = folder.Write("research/BokMrkDat.cdf", "");
  fs::resize_file(path, 65u << 20);
  MakeMain(foundation::Language::Persian);
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         EXPECT_EQ(OpenBox()->CurrentText(),
                   KxTavelUtil::TextWith(shell::text::kMarksFileDamaged, "BokMrkDat.cdf.bad"));
         Press(VK_RETURN);
       },
       [&] {
         marks::BookMarkStore* store = main->Marks().bookmarks;
         KxBookMarkData mark;
         mark.SetName("a");
         mark.book = 1;
         mark.markId = 1;
         store->SetWorking(mark);
         store->AddCurrent();
         EXPECT_FALSE(store->LastSaveFailed());
       }});
  EXPECT_EQ(fs::file_size(research() + "/BokMrkDat.cdf.bad"), 65u << 20);
  EXPECT_EQ(fs::file_size(path), 48u);
}

// Pipes where the stores' files should be hold up neither the start nor
// the end (the annotations' compaction), are left as they are, and the user
// is told once, naming them.
TEST_F(DamagedFiles, PipesUnderTheStoresNamesHoldUpNothingAndAreToldOf) {
  const std::vector<std::string> names = {"BokMrkDat.cdf", "HilitDat.cdf", "TvAntAdr.cdf", "TvAntDat.cdf"};
  fs::create_directories(research());
  for (const std::string& name : names) ASSERT_TRUE(testing_support::MakePipe(research() + "/" + name));
  const auto answer = testing_support::WithinTimeLimit([&] {
    MakeMain(foundation::Language::English);
    std::string told = "nothing said";
    Run({[&] {
           if (!OpenBox()) return;
           // In the order the stores opened.
           const std::string named = KxTavelUtil::TextWith(
               shell::text::kStudyFilesUnread, KxTavelUtil::NamesThatFit({"HilitDat.cdf", "BokMrkDat.cdf"}));
           told = OpenBox()->CurrentText() == named ? "the two named" : "said otherwise";
           Press(VK_RETURN);
         },
         [&] {
           if (OpenBox()) told += ", and more";
         }});
    main.reset();
    return told;
  });
  ASSERT_TRUE(answer.has_value()) << "the start or the end waited on a pipe";
  EXPECT_EQ(*answer, "the two named");
  for (const std::string& name : names) EXPECT_TRUE(testing_support::IsPipe(research() + "/" + name)) << name;
}

// Saves an end cut short while they wrote into a file, settled before the
// start: each outcome said once the screen is up, the finished files and
// those given back their old text by name, a save left as it was by the
// folder that keeps its copies; a start with none says nothing of them.
TEST_F(DamagedFiles, CutShortSavesAreToldOnceAtTheStart) {
  using Outcome = platform::SettledSave::Outcome;
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    main->SetSettledSaves({{Outcome::Finished, "/home/reader/notes/n.txt", {}},
                           {Outcome::Unsettled, "/home/reader/m.txt", "neither copy holds what the journal says"},
                           {Outcome::Finished, "/home/reader/TvMarks.dat", {}},
                           {Outcome::PutBack, "/home/reader/old.txt", {}}});
    std::vector<std::string> told;
    std::vector<std::function<void()>> script;
    for (const char* picture : {"cut-save-finished", "cut-save-put-back", "cut-save-left"}) {
      script.push_back([&, picture] {
        ASSERT_NE(OpenBox(), nullptr) << picture;
        told.push_back(OpenBox()->CurrentText());
        ExpectWhole(*OpenBox());
        const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
        fs::create_directories(pictures);
        Screen::Get().Composite();
        Screen::Get().WritePng(pictures + "/" + picture + "-" + tag + ".png");
        Press(VK_RETURN);
      });
    }
    script.push_back([&] { EXPECT_EQ(OpenBox(), nullptr) << "told once"; });
    Run(script);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], KxTavelUtil::TextWith(shell::text::kCutSaveFinished,
                                             KxTavelUtil::NamesThatFit({"n.txt", "TvMarks.dat"})));
    EXPECT_EQ(told[1], KxTavelUtil::TextWith(shell::text::kCutSavePutBack, "old.txt"));
    EXPECT_EQ(told[2], KxTavelUtil::TextWith(shell::text::kCutSaveLeft,
                                             KxTavelUtil::TailThatFits(platform::InPlaceSaveFolder())));
  });
}

}  // namespace
}  // namespace shell::test
