// The application object: one copy per user, a library folder that is no
// folder or holds no library, and a run to its end.
#include "shellfixture.h"

#include <filesystem>

#include "platform/instancelock.h"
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
  int RunApp(const std::string& library) {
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
    options.userProfile = false;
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

}  // namespace
}  // namespace shell::test
