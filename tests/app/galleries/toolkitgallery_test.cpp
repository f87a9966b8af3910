// The toolkit gallery run headless as `tavelon --gallery toolkit` runs it,
// in Persian and English at both screen sizes: the pictures go to the
// build tree's screens/, and pixels at known places are checked against
// the sheet's own pieces.
#include <gtest/gtest.h>

#include <filesystem>

#include "galleryrun.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "foundation/kximagepart.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

using platform::COLORREF;

using gallerytest::At;
using gallerytest::Shot;

std::string Shoot(const Shot& run, const char* page) { return gallerytest::Shoot("toolkit", run, page); }

// How many pixels of `piece` the screen does not show with its top-left at
// (x, y); the last row is left out, where the tooltip may lie over it.
int Mismatches(skins::Skin& skin, const char* piece, int x, int y) {
  KxImage* image = skin.Piece(piece);
  if (!image) return -1;
  auto bitmap = image->DeviceBitmap();
  const auto* part = dynamic_cast<const KxImagePart*>(image);
  int wrong = 0;
  for (int dy = 0; dy + 1 < image->GetHeight(); ++dy)
    for (int dx = 0; dx < image->GetWidth(); ++dx)
      wrong += At(x + dx, y + dy) != platform::ToColorRef(bitmap->At(part->Rect().left + dx, part->Rect().top + dy));
  return wrong;
}

}  // namespace

TEST(ToolkitGallery, ButtonsPageInPersianAndEnglish) {
  const skins::Table* table = skins::FindTable("toolkit_gallery");
  ASSERT_NE(table, nullptr);
  for (const Shot& run : {Shot{"en", "1024x768", nullptr}, Shot{"fa", "1024x768", nullptr},
                          Shot{"en", "1280x1024", nullptr}, Shot{"fa", "1280x1024", nullptr}}) {
    Shoot(run, "buttons");
    const int language = std::string(run.language) == "fa" ? 0 : 2;
    skins::Skin skin(*table, foundation::kAllLanguages[language], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    ASSERT_TRUE(skin.IsLoaded());
    const platform::SIZE screen = platform::Screen::Get().Size();
    const int sx = (screen.cx - 720) / 2, sy = (screen.cy - 540) / 2;
    const std::string where = std::string(run.language) + " " + run.size;
    EXPECT_EQ(At(sx, sy), COLORREF(skins::kOlive)) << where << ": the sheet's frame";
    // The pointer rests on the print button: lit, with its tip below it.
    const platform::RECT print = skin.Place("icon.print");
    EXPECT_EQ(Mismatches(skin, "icon.print.hover", sx + print.left, sy + print.top), 0) << where;
    const platform::RECT cancel = skin.Place("icon.cancel");
    EXPECT_EQ(Mismatches(skin, "icon.cancel.normal", sx + cancel.left, sy + cancel.top), 0) << where;
    const int tipX = sx + (print.left + print.right) / 2 + 9 - 10, tipY = sy + (print.top + print.bottom) / 2 + 17;
    EXPECT_EQ(At(tipX + 4, tipY + 4), platform::RGB(255, 255, 226)) << where << ": the tooltip";
    // Right to left, the row starts at the right: cancel right of print.
    EXPECT_EQ(cancel.left > print.left, language == 0) << where;
    EXPECT_EQ(Mismatches(skin, "sample.pressed", sx + skin.Place("sample.pressed").left,
                         sy + skin.Place("sample.pressed").top),
              0)
        << where;
  }
}

TEST(ToolkitGallery, KeysReachTheOtherPages) {
  const skins::Table* table = skins::FindTable("toolkit_gallery");
  for (const Shot& run : {Shot{"en", "1024x768", "Ctrl+Tab"}, Shot{"fa", "1024x768", "Ctrl+Tab"}}) {
    Shoot(run, "scrolling");
    const int language = std::string(run.language) == "fa" ? 0 : 2;
    skins::Skin skin(*table, foundation::kAllLanguages[language], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    const int sx = (1024 - 720) / 2, sy = (768 - 540) / 2;
    // The progress bar follows the horizontal bar at 40: 200 of its 500.
    const platform::RECT follow = skin.Place("follow");
    const int y = sy + follow.top + 12;
    const int start = language == 2 ? sx + follow.left : sx + follow.right - 1;
    const int step = language == 2 ? 1 : -1;
    const COLORREF inside = At(start + step * 100, y), outside = At(start + step * 300, y);
    EXPECT_GT(platform::GetBValue(inside), 2 * platform::GetRValue(inside)) << run.language;
    EXPECT_LT(platform::GetBValue(outside), platform::GetRValue(outside)) << run.language;
  }
  for (const Shot& run : {Shot{"en", "1024x768", "Ctrl+Tab Ctrl+Tab"}, Shot{"fa", "1280x1024", "Ctrl+Tab Ctrl+Tab"}}) {
    Shoot(run, "progress");
    // The option group's second option is lit: the navy dot of its frame.
    const int language = std::string(run.language) == "fa" ? 0 : 2;
    skins::Skin skin(*table, foundation::kAllLanguages[language], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    const platform::SIZE screen = platform::Screen::Get().Size();
    const int sx = (screen.cx - 720) / 2, sy = (screen.cy - 540) / 2;
    const platform::RECT radio = skin.Place("radio");
    int navy = 0;
    for (int y = radio.top; y < radio.bottom; ++y)
      for (int x = radio.left; x < radio.right; ++x) navy += At(sx + x, sy + y) == COLORREF(skins::kNavy);
    EXPECT_GT(navy, 20) << run.language << ": the page with the option group is shown";
  }
}
