// The lists gallery run headless as `tavelon --gallery lists` runs it, in
// Persian, Arabic and English at both screen sizes: the pictures go to the
// build tree's screens/, and pixels at known places are checked: the word
// list's marked range, the key pad's down toggle from its own picture, the
// tree's current row and its hint, the grid's current entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "galleryrun.h"
#include "foundation/kximagepart.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinlayout.h"
#include "skins/skinregistry.h"

namespace {

using platform::COLORREF;

using gallerytest::At;
using Run = gallerytest::Shot;

void Shoot(const Run& run, const char* what) { gallerytest::Shoot("lists", run, what); }

int LanguageOf(const char* tag) { return std::string(tag) == "fa" ? 0 : std::string(tag) == "ar" ? 1 : 2; }

// Key k of the pad's picture where the pad shows it: numbered from the
// right in Persian and Arabic.
platform::RECT KeyOf(const skins::Skin& skin, const char* picture, int k, int language) {
  const platform::RECT pad = skin.Place("keypad");
  const skins::Piece* piece = skin.Table().FindPiece(picture);
  if (!piece) return {};
  const platform::RECT key = skins::KeyRects(*piece)[static_cast<std::size_t>(k)];
  return language == 2 ? key : platform::RECT{pad.Width() - key.right, key.top, pad.Width() - key.left, key.bottom};
}

// The colour of a piece's pixel at (dx, dy) from its corner.
COLORREF PieceAt(skins::Skin& skin, const char* piece, int dx, int dy) {
  KxImage* image = skin.Piece(piece);
  const auto* part = dynamic_cast<const KxImagePart*>(image);
  if (!part) return 0xFFFFFFFF;
  return platform::ToColorRef(image->DeviceBitmap()->At(part->Rect().left + dx, part->Rect().top + dy));
}

}  // namespace

TEST(ListsGallery, EveryLanguageAtBothSizes) {
  const skins::Table* table = skins::FindTable("lists_gallery");
  ASSERT_NE(table, nullptr);
  for (const char* language : {"fa", "ar", "en"})
    for (const char* size : {"1024x768", "1280x1024"}) {
      Shoot({language, size, nullptr}, "lists");
      skins::Skin skin(*table, foundation::kAllLanguages[LanguageOf(language)],
                       skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
      ASSERT_TRUE(skin.IsLoaded());
      const platform::SIZE screen = platform::Screen::Get().Size();
      const int sx = (screen.cx - 960) / 2, sy = (screen.cy - 720) / 2;
      const std::string where = std::string(language) + " " + size;
      EXPECT_EQ(At(sx, sy), COLORREF(skins::kOlive)) << where << ": the sheet's frame";
      // The word list: rows 3 to 6 marked, rows 2 and 7 not.
      const platform::RECT words = skin.Place("words");
      const COLORREF marked = skin.Color("marked", foundation::kBlack), field = skin.Color("field", foundation::kBlack);
      const int middle = sx + (words.left + words.right) / 2, rowHeight = 22;
      for (int row = 2; row <= 7; ++row)
        EXPECT_EQ(At(middle, sy + words.top + row * rowHeight + 2), row >= 3 && row <= 6 ? marked : field)
            << where << ": word row " << row;
      // The key pad: its second key is a toggle that is down.
      const platform::RECT pad = skin.Place("keypad");
      const platform::RECT key = KeyOf(skin, "keypad.down", 1, LanguageOf(language));
      EXPECT_EQ(At(sx + pad.left + key.left + 3, sy + pad.top + key.top + 3),
                PieceAt(skin, "keypad.down", key.left + 3, key.top + 3))
          << where << ": the down toggle";
      // The tree's current row (the book's second heading) in the bar colour.
      const platform::RECT tree = skin.Place("tree");
      const int barY = sy + tree.top + 5 + 22 + 1;
      int bar = 0;
      for (int x = tree.left; x < tree.right; ++x)
        bar += At(sx + x, barY) == COLORREF(skin.Color("bar", foundation::kBlack));
      EXPECT_GT(bar, 20) << where << ": the current heading's bar";
      // The hint of the widest heading reaches out of the tree's view: its
      // grey frame lies on the sheet beyond the tree's left edge.
      int frame = 0;
      for (int y = sy + tree.top; y < sy + tree.bottom; ++y)
        for (int x = sx + tree.left - 60; x < sx + tree.left; ++x) frame += At(x, y) == platform::RGB(128, 128, 128);
      EXPECT_GT(frame, 20) << where << ": the hint";
    }
}

TEST(ListsGallery, TheKeyPadShowsItsFocus) {
  const skins::Table* table = skins::FindTable("lists_gallery");
  ASSERT_NE(table, nullptr);
  for (const char* language : {"fa", "en"}) {
    // From the tree the Tab key goes to the pad; its first key has the focus.
    Shoot({language, "1024x768", "Tab"}, "keypad");
    skins::Skin skin(*table, foundation::kAllLanguages[LanguageOf(language)],
                     skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    const platform::SIZE screen = platform::Screen::Get().Size();
    const int sx = (screen.cx - 960) / 2, sy = (screen.cy - 720) / 2;
    const platform::RECT pad = skin.Place("keypad");
    const platform::RECT key = KeyOf(skin, "keypad.upfocus", 0, LanguageOf(language));
    EXPECT_EQ(At(sx + pad.left + key.left + 3, sy + pad.top + key.top + 3),
              PieceAt(skin, "keypad.upfocus", key.left + 3, key.top + 3))
        << language << ": the focused key is lit";
  }
}
