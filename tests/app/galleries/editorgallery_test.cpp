// The editor gallery run headless as `tavelon --gallery editor` runs it, in
// Persian, Arabic and English at both screen sizes: the pictures go to the
// build tree's screens/, and the notes are checked where they stand: the
// right-to-left note starts at its right edge with a selection and a red
// vowel mark in it, the left-to-right note at its left edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commandline.h"
#include "galleries/gallery.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

using platform::COLORREF;

COLORREF At(int x, int y) { return platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)); }

bool IsInk(COLORREF c) {
  return platform::GetRValue(c) < 80 && platform::GetGValue(c) < 80 && platform::GetBValue(c) < 80;
}

void Shoot(const char* language, const char* size) {
  std::filesystem::create_directories(std::string(TAVELON_BUILD_DIR) + "/screens");
  const std::string file = std::string(TAVELON_BUILD_DIR) + "/screens/gallery-editor-" + language + "-" + size + ".png";
  const char* args[] = {"tavelon", "--gallery", "editor",       "--lang",    language,
                        "--size",  size,        "--screenshot", file.c_str()};
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(9, args, TAVELON_LIBRARY_DIR, line, error)) << error;
  platform::ResetWindowSystem();
  ASSERT_EQ(RunGallery(line), 0);
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

}  // namespace

TEST(EditorGallery, NotesReadFromTheirOwnSideInEveryLanguage) {
  const skins::Table* table = skins::FindTable("editor_gallery");
  ASSERT_NE(table, nullptr);
  struct Run {
    const char* language;
    int index;
    const char* size;
  };
  for (const Run& run : {Run{"fa", 0, "1024x768"}, Run{"ar", 1, "1024x768"}, Run{"en", 2, "1024x768"},
                         Run{"fa", 0, "1280x1024"}, Run{"en", 2, "1280x1024"}}) {
    Shoot(run.language, run.size);
    const std::string where = std::string(run.language) + " " + run.size;
    skins::Skin skin(*table, foundation::kAllLanguages[run.index], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    const platform::SIZE screen = platform::Screen::Get().Size();
    const int sx = (screen.cx - 720) / 2, sy = (screen.cy - 540) / 2;
    const platform::RECT rtl = skin.Place("rtl").Offset(sx, sy), ltr = skin.Place("ltr").Offset(sx, sy);
    // The first row's ink: where it begins and ends.
    auto inkSpan = [](const platform::RECT& note, int& first, int& last) {
      first = note.right, last = note.left;
      for (int y = note.top + 4; y < note.top + 30; ++y)
        for (int x = note.left + 3; x < note.right - 3; ++x)
          if (IsInk(At(x, y))) first = std::min(first, x), last = std::max(last, x);
    };
    int first = 0, last = 0;
    inkSpan(rtl, first, last);
    EXPECT_GT(last, rtl.right - 20) << where << ": the Persian note starts at its right edge";
    inkSpan(ltr, first, last);
    EXPECT_LT(first, ltr.left + 20) << where << ": the English note starts at its left edge";
    int navy = 0, red = 0;
    for (int y = rtl.top; y < rtl.bottom; ++y)
      for (int x = rtl.left; x < rtl.right; ++x) {
        const COLORREF c = At(x, y);
        navy += c == COLORREF(skins::kNavy);
        red += c == platform::RGB(255, 0, 0);
      }
    EXPECT_GT(navy, 100) << where << ": a word is selected";
    EXPECT_GT(red, 2) << where << ": the vowel mark is red";
  }
}
