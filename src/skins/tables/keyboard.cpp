// The on-screen keyboards (the search and mark dialogs' keyboard and the
// notepad's): a captionless 311 x 111 window holding one key pad of 55
// keys, the US arrangement of 47 character keys, the space bar, Backspace,
// Delete, Enter, two close keys and two shift keys. One bitmap serves every
// language (data file 64): the character keys' captions are drawn by the
// pad from the keyboard layout, and Delete's word in the interface's
// language, so the picture carries none. The keys held
// down are a second picture of the pad below the window.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// Where the pad lies in the window, and where its held-down picture lies.
constexpr int kPadX = 5, kPadY = 5, kDownX = 0, kDownY = 113;

// Key k's rectangle relative to the pad (right and bottom excluded).
platform::RECT PadKey(int k) {
  auto run = [](int first, int x, int y, int key) {
    const int left = x + 20 * (key - first);
    return platform::RECT{left, y, left + 18, y + 18};
  };
  if (k <= 12) return run(0, 1, 1, k);
  if (k <= 24) return run(13, 34, 21, k);
  if (k >= 26 && k <= 36) return run(26, 35, 41, k);
  if (k >= 37 && k <= 46) return run(37, 51, 61, k);
  switch (k) {
    case 25:
      return {274, 21, 299, 39};
    case 47:
      return {61, 81, 239, 99};
    case 48:
      return {261, 1, 299, 19};
    case 49:
      // Delete, which says its name («حذف», 27 pixels in the hints' bold
      // face) inside its frame: the row's keys stand two pixels along.
      return {1, 21, 32, 39};
    case 50:
      return {255, 41, 299, 59};
    case 51:
      return {1, 81, 29, 99};
    case 52:
      return {271, 81, 299, 99};
    case 53:
      return {1, 61, 49, 79};
    default:
      return {251, 61, 299, 79};
  }
}

// The picture each key without a caption of its own shows.
Glyph KeyGlyph(int k) {
  switch (k) {
    case 48:
      return Glyph::Left;  // Backspace
    case 50:
      return Glyph::Return;  // Enter, or OK
    case 51:
    case 52:
      return Glyph::Cancel;
    case 53:
    case 54:
      return Glyph::Up;  // shift
    default:
      return Glyph::None;
  }
}

Table Make() {
  Table t;
  t.name = "keyboard";
  t.width = 311;
  t.height = 214;
  t.window = {0, 0, 310, 110};
  t.sheets.push_back({"keys", {64, 64, 64}});
  t.pieces.push_back(Simple("window", t.window, Role::Window));
  t.pieces.push_back(Simple("down.back", {kDownX, kDownY, kDownX + 299, kDownY + 99}, Role::Panel));
  for (int k = 0; k < 55; ++k) {
    const platform::RECT r = PadKey(k);
    Piece up = Simple("key." + std::to_string(k),
                      {kPadX + r.left, kPadY + r.top, kPadX + r.right - 1, kPadY + r.bottom - 1}, Role::Face);
    up.glyph = KeyGlyph(k);
    t.pieces.push_back(up);
    Piece down = up;
    down.name += ".down";
    down.look = Look::Pressed;
    down.rect = {kDownX + r.left, kDownY + r.top, kDownX + r.right - 1, kDownY + r.bottom - 1};
    t.pieces.push_back(down);
  }
  // The pad's two pictures: the keys up where they stand, held down below.
  t.pieces.push_back(Simple("keys.up", {kPadX, kPadY, kPadX + 299, kPadY + 99}, Role::Cut));
  t.pieces.push_back(Simple("keys.down", {kDownX, kDownY, kDownX + 299, kDownY + 99}, Role::Cut));
  t.places = {{"tab", {0, 0, 311, 111}},
              {"pad", {kPadX, kPadY, kPadX + 300, kPadY + 100}},
              // The notes keyboard's drag handle: the top strip (the keys
              // under it stay keys).
              {"handle", {0, 0, 311, 16}}};
  t.colors = {{"caption", {0, 0, 0}}};
  return t;
}

}  // namespace

const Table& keyboard() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
