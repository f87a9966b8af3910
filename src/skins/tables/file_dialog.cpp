// The program's own open and save dialog: its window, the places of its
// controls, the three image buttons' cells (back, up one folder, new
// folder; a row each of normal, hover and pressed faces), the faces of
// Open, Save and Cancel with their words, the file list's scroll bar, and
// the icons of the folder list and the file list (with their masks), small
// and large.
// Persian and Arabic get the mirror image of the layout.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr int kWidth = 427, kHeight = 270;
constexpr int kCell = 20;       // an image button's cell, square
constexpr int kCellsTop = 272;  // the stock area below the window
constexpr int kFaceWidth = 75, kFaceHeight = 23;
constexpr int kFacesTop = kCellsTop + 3 * kCell + 2;
constexpr int kBarTop = kFacesTop + 3 * (kFaceHeight + 2) + 4;
constexpr int kIcon = 16;  // the icons, square
constexpr int kIconsTop = kBarTop + 16 + 2;
constexpr int kLargeIcon = 32;  // the icon view's
constexpr int kLargeIconsTop = kIconsTop + 2 * kIcon + 2;

struct Word {
  const char* name;
  const char* text[kLanguages];
};
constexpr Word kWords[] = {
    {"open", {"باز کن", "فتح", "Open"}},
    {"save", {"ذخیره", "حفظ", "Save"}},
    {"cancel", {"انصراف", "إلغاء", "Cancel"}},
};

Table Make() {
  Table t;
  t.name = "file_dialog";
  t.width = kWidth;
  t.height = kLargeIconsTop + 2 * kLargeIcon;
  t.window = {0, 0, kWidth - 1, kHeight - 1};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"dialog", {261, 262, 263}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  // Cell (column c, row r) of the image buttons.
  const Glyph glyphs[] = {Glyph::Back, Glyph::Up, Glyph::NewFolder};
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      Piece p = Simple("cell." + std::to_string(c) + "." + std::to_string(r),
                       At(c * kCell, kCellsTop + r * kCell, kCell, kCell), Role::Face);
      p.glyph = glyphs[c];
      p.look = looks[r];
      t.pieces.push_back(p);
    }
  }
  // Open, Save and Cancel: three faces each, with their words.
  for (int w = 0; w < 3; ++w) {
    for (int r = 0; r < 3; ++r) {
      const Rect face = At(r * (kFaceWidth + 2), kFacesTop + w * (kFaceHeight + 2), kFaceWidth, kFaceHeight);
      const std::string name = std::string(kWords[w].name) + (r == 0 ? ".normal" : r == 1 ? ".hover" : ".pressed");
      Piece p = Simple(name, face, Role::Face);
      p.look = looks[r];
      t.pieces.push_back(p);
      Rect label = FaceLabelArea(face);
      if (r == 2) label = {label.left + 1, label.top + 1, label.right, label.bottom};
      Caption c = Text(name + ".word", label, kWords[w].text[0], kWords[w].text[1], kWords[w].text[2], Align::Centre);
      c.font[0] = c.font[1] = 89;
      c.font[2] = 13;
      c.color = r == 1 ? KxColor{0, 60, 150} : kCaptionGreen;
      t.captions.push_back(c);
    }
  }
  // The file list's scroll bar: its track with both arrows, and its thumb
  // (picture | mask).
  t.pieces.push_back(Track("bar.track", At(0, kBarTop, 407, 14), 14, false));
  t.pieces.push_back(Thumb("bar.thumb", At(410, kBarTop - 16, 16, 14), false));
  // The eight icons of the lists in a row, their masks in the row below.
  Piece icons = Simple("icons", At(0, kIconsTop, 8 * kIcon, 2 * kIcon), Role::Strip);
  icons.strip = StripKind::FileIcons;
  icons.frames = 16;
  icons.framesPerRow = 8;
  t.pieces.push_back(icons);
  // The same, large, for a list of large icons.
  Piece large = icons;
  large.name = "icons.large";
  large.rect = At(0, kLargeIconsTop, 8 * kLargeIcon, 2 * kLargeIcon);
  t.pieces.push_back(large);

  t.places = {
      {"label.lookin", {10, 8, 56, 25}},  {"combo", {58, 5, 279, 26}},        {"back", {284, 6, 304, 26}},
      {"up", {307, 6, 327, 26}},          {"newfolder", {330, 6, 350, 26}},   {"list", {10, 33, 417, 156}},
      {"list.bar", {10, 156, 417, 170}},  {"label.name", {10, 181, 83, 198}}, {"name", {85, 180, 322, 200}},
      {"label.type", {10, 211, 83, 228}}, {"type", {85, 210, 322, 230}},      {"accept", {337, 179, 412, 202}},
      {"cancel", {337, 208, 412, 231}},
  };
  t.colors = {{"panel", kCream}, {"field", kFieldYellow}, {"label", KxColor{0, 0, 0}}, {"text", KxColor{0, 0, 0}}};
  return t;
}

}  // namespace

const Table& file_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
