// The user's files at the start: the research folder's place and its
// probe, a folder the profile names that cannot be used, a profile that
// cannot be saved or is no file to read; each told once, whole, when the
// main screen comes.
#include "shellfixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/userfolders.h"
#include "support/deadline.h"
#include "support/scopedenv.h"
#include "support/specialfiles.h"
#include "view/kxview.h"

namespace shell::test {
namespace {

using namespace platform;
using testing_support::ScopedEnv;

class UserFiles : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Defaults land in the test's folder, never in the real home.
    env.Set("XDG_DATA_HOME", folder / "data").Set("XDG_CONFIG_HOME", folder / "config");
  }
  std::string DefaultResearch() const { return folder / "data/Zendar/ReSearch/Tavelon"; }

  // The texts of the boxes the start showed, each answered with Return;
  // every box's text is checked to fit its pane, and its picture written
  // under the build's screens/shell as `picture`-<tag>.
  std::vector<std::string> StartMessages(const std::string& picture = {}, const std::string& tag = {}) {
    std::vector<std::string> seen;
    std::vector<std::function<void()>> script;
    for (int i = 0; i < 4; ++i)
      script.push_back([&, i] {
        KxMessageBox* box = OpenBox();
        if (!box) return;
        seen.push_back(box->CurrentText());
        ExpectWhole(*box);
        if (!picture.empty()) {
          const std::string folderName = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
          std::filesystem::create_directories(folderName);
          Screen::Get().WritePng(folderName + "/" + picture + "-" + std::to_string(i) + "-" + tag + ".png");
        }
        Press(VK_RETURN);
      });
    Run(script);
    return seen;
  }

  ScopedEnv env;
};

// The probe that asks whether the research folder takes files opens no
// link: a link planted under the name it once used keeps its target whole.
TEST_F(UserFiles, TheResearchFolderProbeFollowsNoLink) {
  const std::string victim = folder.Write("victim", "precious");
  std::filesystem::create_directories(research());
  const std::string planted = research() + "/.tavelon-write-test-" + std::to_string(::getpid());
  std::filesystem::create_symlink(victim, planted);
  EXPECT_TRUE(KxTavelDlg::CreateDirectoryPath(research()));
  EXPECT_EQ(folder.Read(victim), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// Without HOME and XDG_DATA_HOME the marks go below the same home as the
// profile, in folders the user alone can open; never in /tmp.
TEST_F(UserFiles, TheResearchFolderLivesInTheProfilesHome) {
  env.Set("HOME", std::nullopt).Set("XDG_DATA_HOME", std::nullopt).Set("XDG_CONFIG_HOME", std::nullopt);
  const std::string home = HomeFolder();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(KxTavelDlg::DefaultResearchPath(), home + "/.local/share/Zendar/ReSearch/Tavelon");
  EXPECT_EQ(Profile::DefaultPath("Zendar", "Tavelon"), home + "/.config/Zendar/Tavelon.profile");

  ASSERT_TRUE(KxTavelDlg::CreateDirectoryPath(research() + "/ReSearch/Tavelon"));
  for (const std::string& made : {research(), research() + "/ReSearch", research() + "/ReSearch/Tavelon"}) {
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
}

// An empty or relative folder in the profile would put the marks files
// wherever the program was started: the default is used, and said once.
TEST_F(UserFiles, AnEmptyOrRelativeResearchFolderGivesTheDefaultAndIsToldOnce) {
  const std::string started = folder / "started-here";
  std::filesystem::create_directories(started);
  const std::string before = std::filesystem::current_path().string();
  std::filesystem::current_path(started);
  for (const char* value : {"", "relative/marks", "C:\\Zendar\\ReSearch\\Tavelon"}) {
    SCOPED_TRACE(value);
    AppProfile().WriteString("Setup", "ReSearchPath", value);
    MakeMain(foundation::Language::English);
    const std::vector<std::string> told = StartMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], KxTvlLang::Program().Text(shell::text::kStudyPathReplaced));
    EXPECT_TRUE(main->ResearchReplaced());
    EXPECT_TRUE(main->ResearchUsable());
    EXPECT_EQ(main->Util()->GetResearchPath(), DefaultResearch());
    main.reset();
    // The default went back to the profile: the next start says nothing.
    EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), DefaultResearch());
    MakeMain(foundation::Language::English);
    EXPECT_TRUE(StartMessages().empty());
    main.reset();
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(started));
  // The text shows whole in every language and size.
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    AppProfile().WriteString("Setup", "ReSearchPath", "");
    EXPECT_EQ(StartMessages("replaced", tag).size(), 1u);
  });
}

// A profile that cannot be saved (its folder cannot be made) is told when
// the main screen comes, as the research folder that cannot be used is;
// both texts show whole in every language and size.
TEST_F(UserFiles, AProfileOrResearchFolderThatCannotBeWrittenIsTold) {
  const std::string blocked = folder.Write("plain", "a file, not a folder");
  auto profile = std::make_unique<Profile>(blocked + "/Zendar/Tavelon.profile");
  profile->WriteString("Setup", "ReSearchPath", blocked + "/research");
  SetAppProfile(std::move(profile));
  InEveryLanguageAndSize([&](foundation::Language language, SIZE, const std::string& tag) {
    const std::vector<std::string> told = StartMessages("unwritable", tag);
    EXPECT_FALSE(main->ResearchUsable());
    EXPECT_FALSE(main->ProfileSaves());
    KxTvlLang& texts = KxTvlLang::Program();
    EXPECT_EQ(texts.GetLanguage(), language);
    EXPECT_EQ(told, (std::vector<std::string>{texts.Text(shell::text::kStudyPathUnusable),
                                              texts.Text(shell::text::kSettingsNotSaved)}));
  });
  // The research folder alone, in a profile that saves.
  SetAppProfile(std::make_unique<Profile>());
  AppProfile().WriteString("Setup", "ReSearchPath", blocked + "/research");
  MakeMain(foundation::Language::English);
  EXPECT_EQ(StartMessages(), std::vector<std::string>{KxTvlLang::Program().Text(shell::text::kStudyPathUnusable)});
}

// A profile that is a pipe, a link to a device that never ends, or a sparse
// file of gigabytes holds up no start: the window comes with the default
// settings, the user hears they are not kept, and the file is left as it is.
TEST_F(UserFiles, AProfileThatIsNoFileHoldsUpNoStart) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<bool(const std::string& path)> unchanged;
  };
  const Case cases[] = {
      {"pipe", [](const std::string& path) { ASSERT_TRUE(testing_support::MakePipe(path)); }, testing_support::IsPipe},
      {"link to a device",
       [](const std::string& path) {
         const std::string device = testing_support::DeviceToLinkTo(path + " node", "/dev/zero");
         if (!device.empty()) fs::create_symlink(device, path);
       },
       testing_support::IsLink},
      {"2 GB sparse file",
       [](const std::string& path) {
         fs::create_directories(fs::path(path).parent_path());
         { std::ofstream(path) << "# profile 1\n"; }
         fs::resize_file(path, 2ull << 30);
       },
       [](const std::string& path) { return fs::file_size(path) == 2ull << 30; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / (std::string(c.name) + "/Tavelon.profile");
    fs::create_directories(fs::path(path).parent_path());
    c.make(path);
    if (!fs::exists(fs::symlink_status(path))) {
      std::printf("%s: no device node here, nor a /dev/zero that is one: left out\n", c.name);
      continue;
    }
    const auto answer = testing_support::WithinTimeLimit([&] {
      SetAppProfile(std::make_unique<Profile>(path));
      MakeMain(foundation::Language::English);
      const std::vector<std::string> told = StartMessages();
      const bool said =
          std::find(told.begin(), told.end(), KxTvlLang::Program().Text(shell::text::kSettingsNotSaved)) != told.end();
      const bool saves = main->ProfileSaves();
      main.reset();
      return std::string(said ? "told" : "not told") + (saves ? ", saves" : "");
    });
    ASSERT_TRUE(answer.has_value()) << "the start waited on the profile, or did not end";
    EXPECT_EQ(*answer, "told");
    EXPECT_TRUE(c.unchanged(path));
  }
}

}  // namespace
}  // namespace shell::test
