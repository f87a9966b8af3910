#pragma once
// Runs a gallery as `tavelon --gallery NAME --lang L --size S --screenshot
// FILE [--keys K]` runs it, headless; the picture goes to the build tree's
// screens/ as gallery-NAME-L-S-SUFFIX.png, and stays on the screen for the
// test to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commandline.h"
#include "galleries/gallery.h"
#include "platform/colorref.h"
#include "platform/messageloop.h"
#include "platform/screen.h"

namespace gallerytest {

struct Shot {
  const char* language;
  const char* size;
  const char* keys;
};

inline std::string Shoot(const char* gallery, const Shot& run, const char* suffix) {
  std::filesystem::create_directories(std::string(TAVELON_BUILD_DIR) + "/screens");
  const std::string file = std::string(TAVELON_BUILD_DIR) + "/screens/gallery-" + gallery + "-" + run.language + "-" +
                           run.size + "-" + suffix + ".png";
  std::vector<const char*> args{"tavelon", "--gallery", gallery,        "--lang",    run.language,
                                "--size",  run.size,    "--screenshot", file.c_str()};
  if (run.keys) {
    args.push_back("--keys");
    args.push_back(run.keys);
  }
  CommandLine line;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(args.size()), args.data(), TAVELON_LIBRARY_DIR, line, error)) << error;
  platform::ResetWindowSystem();
  EXPECT_EQ(RunGallery(line), 0);
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  return file;
}

// The picture the run wrote, as the screen composed it last.
inline platform::COLORREF At(int x, int y) { return platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)); }

}  // namespace gallerytest
