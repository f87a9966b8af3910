// The application object: one copy per user, a library folder that is no
// folder or holds no library, and a run to its end.
#include "shellfixture.h"

#include <filesystem>

#include "foundation/devreport.h"
#include "platform/instancelock.h"
#include "platform/screen.h"
#include "support/scopedenv.h"
#include "shell/kxtavelapp.h"

namespace shell::test {
namespace {

using namespace platform;

class AppTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime) savedRuntime_ = runtime;
    hadRuntime_ = runtime != nullptr;
    ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime_)
      ::setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    ShellTest::TearDown();
  }
  // Runs the program to its end: the start-up on the virtual clock, then
  // the loop dries up and the window closes.
  int RunApp(const std::string& library, bool userProfile = false) {
    SetIdleHandler([] {
      const int wait = IdleWaitMs();
      if (wait < 0) return false;
      Clock::Advance(static_cast<std::uint32_t>(wait));
      return !shell::Parts::Get().onStartStep || !started;
    });
    shell::Parts::Get().onStartStep = [](const char* step, int) {
      if (std::string_view(step) == "tabwindow") started = true;
    };
    started = false;
    KxTavelApp::Options options;
    options.libraryFolder = library;
    options.userProfile = userProfile;
    options.report = [this](const std::string& text) { reports.push_back(text); };
    const int status = KxTavelApp::InitInstance(options);
    SetIdleHandler(nullptr);
    return status;
  }
  static inline bool started = false;
  std::vector<std::string> reports;

 private:
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(AppTest, ASecondCopyEndsAtOnceWhileTheFirstHoldsTheLock) {
  InstanceLock first;
  ASSERT_EQ(first.Acquire("Tavelon"), InstanceLockResult::Acquired);
  EXPECT_EQ(RunApp(TAVELON_LIBRARY_DIR), KxTavelApp::kAlreadyRunning);
  EXPECT_EQ(reports, std::vector<std::string>{"Tavelon is already running."});
  EXPECT_FALSE(started);
  first.Release();
  reports.clear();
  EXPECT_EQ(RunApp(TAVELON_LIBRARY_DIR), KxTavelApp::kDone);
  EXPECT_TRUE(started);
  EXPECT_TRUE(reports.empty());
  // The run wrote its language and research folder back.
  EXPECT_EQ(AppProfile().GetInt("Language", "Name", -1), 0);
  EXPECT_EQ(AppProfile().GetString("Setup", "ReSearchPath", ""), research());
}

TEST_F(AppTest, AFolderWithoutALibraryIsToldAndNothingStarts) {
  EXPECT_EQ(RunApp(folder / "missing"), KxTavelApp::kCannotStart);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is not a folder"), std::string::npos) << reports[0];
  reports.clear();
  EXPECT_EQ(RunApp(folder.Write("file", "x")), KxTavelApp::kCannotStart);
  reports.clear();
  std::filesystem::create_directories(folder / "empty/DATA");
  EXPECT_EQ(RunApp(folder / "empty"), KxTavelApp::kCannotStart);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot be read"), std::string::npos) << reports[0];
  EXPECT_FALSE(started);
}

TEST_F(AppTest, MissingFontsOrSkinsAreToldToo) {
  // A copy of the library's data without the skins, then without the fonts.
  const std::string copy = folder / "copy";
  std::filesystem::create_directories(copy + "/DATA");
  for (const auto& file : std::filesystem::directory_iterator(std::string(TAVELON_LIBRARY_DIR) + "/DATA"))
    std::filesystem::create_symlink(file.path(), copy + "/DATA/" + file.path().filename().string());
  std::filesystem::remove(copy + "/DATA/Tvl00003.cdf");  // the Persian splash
  EXPECT_EQ(RunApp(copy), KxTavelApp::kCannotStart);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("skins"), std::string::npos) << reports[0];
  reports.clear();
  std::filesystem::remove(copy + "/DATA/Tvl00091.cdf");  // diacritic data
  EXPECT_EQ(RunApp(copy), KxTavelApp::kCannotStart);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("fonts"), std::string::npos) << reports[0];
}

// A refused library says one line, whatever is damaged: no development
// reports before it, no reason said twice, paths written with '/' alone.
TEST_F(AppTest, ARefusedLibraryIsToldInOneLineAndNothingElse) {
  struct Case {
    const char* file;  // cut to its first bytes; empty: removed
    std::size_t keep;
    const char* says;
  };
  const Case cases[] = {
      {"Tvl00081.cdf", 100, "Tvl00081.cdf"},  // the library's tables
      {"Tvl00001.cdf", 10, "skins"},          // a sheet of the shared buttons
      {"Tvl00091.cdf", 0, "fonts"},           // diacritic data
  };
  std::vector<std::string> developer;
  const foundation::DevReportHandler previous =
      foundation::SetDevReportHandler([&](std::string_view text) { developer.emplace_back(text); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string copy = folder / (std::string("copy-") + c.file);
    std::filesystem::create_directories(copy + "/DATA");
    for (const auto& file : std::filesystem::directory_iterator(std::string(TAVELON_LIBRARY_DIR) + "/DATA")) {
      const std::string name = file.path().filename().string();
      if (name != c.file)
        std::filesystem::create_symlink(file.path(), copy + "/DATA/" + name);
      else if (c.keep > 0)
        folder.Write(std::string("copy-") + c.file + "/DATA/" + name, folder.Read(file.path()).substr(0, c.keep));
    }
    reports.clear();
    developer.clear();
    EXPECT_EQ(RunApp(copy), KxTavelApp::kCannotStart);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& line = reports[0];
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('\\'), std::string::npos) << line;
    EXPECT_EQ(line.find("cannot be read: The library cannot be read"), std::string::npos) << line;
    EXPECT_TRUE(developer.empty()) << developer.front();
  }
  foundation::SetDevReportHandler(previous);
}

// A screen narrower than the program's 800 pixels is refused in a box
// once the start-up is done, and the run then ends as a failed start, as
// every other refused start does; one 800 pixels wide runs.
TEST_F(AppTest, AScreenNarrowerThan800PixelsEndsTheRunAsAFailedStart) {
  const struct Case {
    int width, height, status;
  } cases[] = {
      {640, 480, KxTavelApp::kCannotStart}, {799, 600, KxTavelApp::kCannotStart}, {800, 600, KxTavelApp::kDone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::Get().SetSize(c.width, c.height);
    EXPECT_EQ(RunApp(TAVELON_LIBRARY_DIR), c.status);
    EXPECT_TRUE(started) << "the start-up runs whole before the refusal";
    EXPECT_TRUE(reports.empty());
  }
}

// The lock lies beside the profile: a second copy on the same profile is
// refused even when it was given another runtime folder.
TEST_F(AppTest, TheLockLiesBesideTheProfile) {
  testing_support::ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", folder / "config").Set("XDG_DATA_HOME", folder / "data");
  const std::string profileFolder = folder / "config/Zendar";
  std::filesystem::create_directories(profileFolder);
  InstanceLock first;
  ASSERT_EQ(first.Acquire("Tavelon", profileFolder), InstanceLockResult::Acquired);
  env.Set("XDG_RUNTIME_DIR", folder / "elsewhere");
  EXPECT_EQ(RunApp(TAVELON_LIBRARY_DIR, true), KxTavelApp::kAlreadyRunning);
  EXPECT_EQ(reports, std::vector<std::string>{"Tavelon is already running."});
  EXPECT_FALSE(started);
}

// Where no lock can be taken, beside the profile, in the state folder nor
// in the runtime folder, the start cannot tell whether another copy runs
// on the profile: it says why, naming where it tried, and goes on.
TEST_F(AppTest, AStartThatCanTakeNoLockSaysWhyAndGoesOn) {
  testing_support::ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", folder / "config")
      .Set("XDG_DATA_HOME", folder / "data")
      .Set("XDG_STATE_HOME", folder / "state");
  const std::string profileFolder = folder / "config/Zendar";
  const std::vector<std::string> locks =
      InstanceLock::LockPaths("Tavelon", profileFolder, KxTavelDlg::DefaultSecondNotesPath());
  ASSERT_EQ(locks.size(), 3u);
  for (const std::string& lock : locks) std::filesystem::create_directories(lock);
  EXPECT_EQ(RunApp(TAVELON_LIBRARY_DIR, true), KxTavelApp::kDone);
  EXPECT_TRUE(started);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("No lock tells whether another copy runs"), std::string::npos) << reports[0];
  for (const std::string& lock : locks) EXPECT_NE(reports[0].find(lock + ": "), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace shell::test
