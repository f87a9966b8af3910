// The program as a desktop installs it: `cmake --install` lays out the
// program, its library, its menu entry and its icons, and the installed
// program finds its library by itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/spawn.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program to its end; its exit status, or -1 when it could not run
// or ran longer than `seconds`.
int RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& out,
             int seconds = 120) {
  const auto child = platform::SpawnProgram(args, platform::SpawnOptions{env, out.string()});
  if (!child) return -1;
  return platform::WaitForProgram(*child, seconds * 1000).value_or(-1);
}

// Width and height from a PNG's header chunk; zero when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& path) {
  const std::string bytes = ReadAll(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("tavelon-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_);
    status_ = RunToEnd({TAVELON_CMAKE, "--install", TAVELON_BUILD_DIR, "--prefix", (prefix_ / "usr").string()}, {},
                       prefix_ / "install.txt");
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }

  static inline fs::path prefix_;
  static inline int status_ = -1;
};

TEST_F(Installed, LaysOutTheProgramItsLibraryMenuEntryAndIcons) {
  ASSERT_EQ(status_, 0) << ReadAll(prefix_ / "install.txt");
  const fs::path usr = prefix_ / "usr";
  EXPECT_TRUE(fs::exists(usr / "bin" / "tavelon"));
  EXPECT_TRUE(fs::exists(usr / "share" / "tavelon" / "library" / "DATA" / "Tvl00081.cdf"));
  const std::string entry = ReadAll(usr / "share" / "applications" / "tavelon.desktop");
  EXPECT_NE(entry.find("\nExec=tavelon\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=tavelon\n"), std::string::npos) << entry;
  for (const std::uint32_t size : {48u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(usr / "share" / "icons" / "hicolor" / folder / "apps" / "tavelon.png"),
              std::make_pair(size, size))
        << folder;
  }
  // The desktop's own checker reads the menu entry where it is installed.
  ASSERT_TRUE(fs::exists("/usr/bin/desktop-file-validate")) << "desktop-file-utils is missing: make deps";
  EXPECT_EQ(RunToEnd({"desktop-file-validate", (usr / "share" / "applications" / "tavelon.desktop").string()}, {},
                     prefix_ / "validate.txt"),
            0)
      << ReadAll(prefix_ / "validate.txt");
}

TEST_F(Installed, TheInstalledProgramFindsItsLibraryWithoutBeingTold) {
  ASSERT_EQ(status_, 0) << ReadAll(prefix_ / "install.txt");
  const fs::path shot = prefix_ / "shot.png";
  // A user of its own, and no library named anywhere: the program must take
  // the one installed beside it.
  const std::vector<std::string> env = {"TAVELON_LIBRARY=", "XDG_CONFIG_HOME=" + (prefix_ / "config").string(),
                                        "XDG_DATA_HOME=" + (prefix_ / "data").string(),
                                        "XDG_RUNTIME_DIR=" + prefix_.string()};
  EXPECT_EQ(RunToEnd({(prefix_ / "usr" / "bin" / "tavelon").string(), "--screenshot", shot.string()}, env,
                     prefix_ / "run.txt"),
            0)
      << ReadAll(prefix_ / "run.txt");
  EXPECT_GT(PngSize(shot).first, 0u);
}

TEST_F(Installed, TheInstalledProgramReadsTheInstalledLibraryNotTheBuildTrees) {
  ASSERT_EQ(status_, 0) << ReadAll(prefix_ / "install.txt");
  // The build tree's library is whole; only the installed copy is damaged,
  // so a refusal naming the installed folder shows which one was read.
  const fs::path data = prefix_ / "usr" / "share" / "tavelon" / "library" / "DATA";
  const fs::path skin = data / "Tvl00001.cdf";
  const fs::path kept = prefix_ / "Tvl00001.cdf";
  fs::copy_file(skin, kept, fs::copy_options::overwrite_existing);
  std::ofstream(skin, std::ios::trunc).close();
  const std::vector<std::string> env = {"TAVELON_LIBRARY=", "XDG_CONFIG_HOME=" + (prefix_ / "config").string(),
                                        "XDG_DATA_HOME=" + (prefix_ / "data").string(),
                                        "XDG_RUNTIME_DIR=" + prefix_.string()};
  const int status =
      RunToEnd({(prefix_ / "usr" / "bin" / "tavelon").string(), "--screenshot", (prefix_ / "refused.png").string()},
               env, prefix_ / "refused.txt");
  fs::copy_file(kept, skin, fs::copy_options::overwrite_existing);
  EXPECT_NE(status, 0);
  EXPECT_NE(ReadAll(prefix_ / "refused.txt").find((prefix_ / "usr" / "share" / "tavelon" / "library").string()),
            std::string::npos)
      << ReadAll(prefix_ / "refused.txt");
}

}  // namespace
