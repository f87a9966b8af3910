// The edits gallery run headless as `tavelon --gallery edits` runs it, in
// Persian, Arabic and English at both screen sizes: the pictures go to the
// build tree's screens/, and pixels at known places are checked: the typed
// sentences stand flush with their reading side, the selection's highlight
// at the selected word, the history edit's button from the sheet's pieces.
#include <gtest/gtest.h>

#include <filesystem>

#include "commandline.h"
#include "galleries/gallery.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

using platform::COLORREF;
using platform::RECT;

struct GalleryRun {
  const char* language;
  int code;
  const char* size;
  int width, height;
};

void PrintTo(const GalleryRun& run, std::ostream* os) { *os << run.language << ' ' << run.size; }

COLORREF At(int x, int y) { return platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)); }

bool Dark(COLORREF c) {
  return platform::GetRValue(c) < 110 && platform::GetGValue(c) < 110 && platform::GetBValue(c) < 110;
}

// Columns of the place (screen coordinates) that hold dark text pixels.
std::pair<int, int> InkColumns(const RECT& r) {
  int left = r.right, right = r.left - 1;
  for (int y = r.top + 4; y < r.bottom - 4; ++y)
    for (int x = r.left + 3; x < r.right - 3; ++x)
      if (Dark(At(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

}  // namespace

class EditsGalleryTest : public ::testing::TestWithParam<GalleryRun> {};

TEST_P(EditsGalleryTest, TheTypedTextsStandWhereTheirLanguageReadsFrom) {
  const GalleryRun& run = GetParam();
  std::filesystem::create_directories(std::string(TAVELON_BUILD_DIR) + "/screens");
  const std::string file =
      std::string(TAVELON_BUILD_DIR) + "/screens/gallery-edits-" + run.language + "-" + run.size + ".png";
  std::vector<const char*> args{"tavelon", "--gallery", "edits",        "--lang",    run.language,
                                "--size",  run.size,    "--screenshot", file.c_str()};
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(static_cast<int>(args.size()), args.data(), TAVELON_LIBRARY_DIR, line, error)) << error;
  platform::ResetWindowSystem();
  ASSERT_EQ(RunGallery(line), 0);
  ASSERT_TRUE(std::filesystem::exists(file));

  skins::Skin skin(*skins::FindTable("edits_gallery"), foundation::kAllLanguages[run.code],
                   skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
  const RECT window = skin.Place("window");
  const int ox = (run.width - window.Width()) / 2, oy = (run.height - window.Height()) / 2;
  auto place = [&](const char* name) { return skin.Place(name).Offset(ox, oy); };

  // Right-to-left sentences are flush right; the Latin text flush left.
  for (const char* rtl : {"persian", "arabic"}) {
    const RECT r = place(rtl);
    const auto [left, right] = InkColumns(r);
    EXPECT_GE(right, r.right - 8) << rtl;
    EXPECT_LT(left, r.right - 150) << rtl << ": a sentence, not a word";
  }
  const RECT latin = place("latin");
  EXPECT_LE(InkColumns(latin).first, latin.left + 8);

  // The selected word is highlighted at the reading start of its text.
  const RECT sel = place("selection");
  auto highlighted = [&](int x) {
    for (int y = sel.top + 3; y < sel.bottom - 3; ++y)
      if (At(x, y) == platform::RGB(0, 0, 113)) return true;
    return false;
  };
  const bool fromLeft = run.code == 2;
  EXPECT_TRUE(highlighted(fromLeft ? sel.left + 6 : sel.right - 6)) << "the highlight";
  EXPECT_FALSE(highlighted(fromLeft ? sel.right - 6 : sel.left + 6)) << "only the first word";

  // The history edit draws its button piece at its origin.
  KxImage* button = skin.Piece("history.button");
  ASSERT_NE(button, nullptr);
  const RECT history = place("history");
  EXPECT_NE(At(history.left + button->GetWidth() / 2, history.top + 2), At(history.left + 40, history.top + 2))
      << "the button face differs from the field";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EditsGalleryTest,
    ::testing::Values(GalleryRun{"fa", 0, "1024x768", 1024, 768}, GalleryRun{"ar", 1, "1024x768", 1024, 768},
                      GalleryRun{"en", 2, "1024x768", 1024, 768}, GalleryRun{"fa", 0, "1280x1024", 1280, 1024},
                      GalleryRun{"ar", 1, "1280x1024", 1280, 1024}, GalleryRun{"en", 2, "1280x1024", 1280, 1024}));
