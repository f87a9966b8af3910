#pragma once
// Runs a gallery headless as `tavelon --gallery NAME` runs it and writes
// its picture to the build tree's screens/; the screen as composed last
// stays for the test to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commandline.h"
#include "gallery.h"
#include "platform/messageloop.h"
#include "platform/screen.h"

namespace galleryshot {

struct Run {
  const char* language;
  const char* size;
  const char* keys;  // chords, or none
};

// screens/gallery-<gallery>-<language>-<size>-<what>.png
inline std::string Shoot(const char* gallery, const Run& run, const char* what) {
  std::filesystem::create_directories(std::string(TAVELON_BUILD_DIR) + "/screens");
  const std::string file = std::string(TAVELON_BUILD_DIR) + "/screens/gallery-" + gallery + "-" + run.language + "-" +
                           run.size + "-" + what + ".png";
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

// A pixel of the picture the run wrote.
inline platform::COLORREF At(int x, int y) { return platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)); }

}  // namespace galleryshot
