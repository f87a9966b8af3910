// The footnote window (data files 121, 213, 179): one footnote group in a
// small window with a row of six buttons; their hover and pressed faces,
// the thumb and the mark image in the strip below the picture.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "footnote_window";
  t.width = 672;
  t.height = 200;
  t.window = {0, 0, 671, 176};
  t.sheets.push_back({"window", {121, 213, 179}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("view.field", {23, 47, 638, 153}, Role::Field));
  const struct {
    const char* name;
    int x, hoverX, pressedX;
    Glyph glyph;
  } buttons[] = {{"return", 621, 297, 269, Glyph::Return}, {"next", 136, 107, 241, Glyph::Down},
                 {"last", 112, 83, 217, Glyph::Up},        {"mark", 78, 49, 183, Glyph::Dot},
                 {"nextmark", 54, 25, 159, Glyph::Left},   {"prevmark", 30, 1, 135, Glyph::Right}};
  for (const auto& b : buttons) {
    Faces(t, b.name, {b.x, 28, b.x + 23, 45}, {b.hoverX, 180, b.hoverX + 23, 197},
          {b.pressedX, 180, b.pressedX + 23, 197}, b.glyph);
    t.places.push_back({b.name, Within({b.x, 28, b.x + 23, 45})});
  }
  t.pieces.push_back(Track("track", {639, 47, 647, 152}, 13));
  t.pieces.push_back(Thumb("thumb", {324, 179, 341, 187}));
  t.pieces.push_back(MarkImage("mark", {344, 179, 367, 187}, Glyph::Dot));
  Caption title = Text("title", {170, 4, 500, 24}, "پانوشت", "الحاشية", "Footnote", Align::Centre);
  title.shadow = true;
  t.captions.push_back(title);
  t.places.push_back({"bar", Within({639, 47, 647, 152})});
  t.places.push_back({"view", Within({25, 49, 638, 151})});
  t.places.push_back({"handle", Within({315, 5, 356, 20})});
  return t;
}

}  // namespace

const Table& footnote_window() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
