// The border around the program's 800 x 600 area on screens wider than
// 800 pixels: for each width, one bitmap of the left and right strips and
// one of the top and bottom bands, the same in every language. The
// utility object cuts them and draws them around the area.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Width {
  int screen;     // the screen width the bitmaps serve
  int strips[2];  // widths of the left and right strips
  int band;       // height of the top and bottom bands
  int files[2];   // data files: strips, bands
};

constexpr Width kWidths[] = {
    {1024, {112, 112}, 84, {134, 135}},
    {1152, {176, 177}, 132, {136, 137}},
    {1280, {240, 240}, 212, {138, 139}},
};

Table Make() {
  Table t;
  t.name = "screen_border";
  t.width = 1280;
  t.height = 600;
  t.window = {0, 0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const Width& w = kWidths[i];
    const std::string n = std::to_string(w.screen);
    const int stripsWidth = w.strips[0] + w.strips[1];
    Sheet strips{"strips." + n, {w.files[0], w.files[0], w.files[0]}, stripsWidth, 600};
    Sheet bands{"bands." + n, {w.files[1], w.files[1], w.files[1]}, w.screen, 2 * w.band};
    t.sheets.push_back(strips);
    t.sheets.push_back(bands);
    const unsigned stripSheet = 1u << (2 * i), bandSheet = 1u << (2 * i + 1);
    // A gold rule two pixels wide frames the area on the side each piece faces it.
    auto piece = [&](const std::string& name, Rect rect, Rect rule, unsigned sheet, bool vertical) {
      Piece p = Simple(name + "." + n, rect, Role::Border);
      p.inner = rule;
      p.sheets = sheet;
      p.vertical = vertical;
      t.pieces.push_back(p);
    };
    const int left = w.strips[0], right = w.strips[1];
    piece("left", At(0, 0, left, 600), {left - 2, 0, left - 1, 599}, stripSheet, true);
    piece("right", At(left, 0, right, 600), {0, 0, 1, 599}, stripSheet, true);
    // The area runs from the left strip's width for 800 pixels.
    piece("top", At(0, 0, w.screen, w.band), {left - 2, w.band - 2, left + 801, w.band - 1}, bandSheet, false);
    piece("bottom", At(0, w.band, w.screen, w.band), {left - 2, 0, left + 801, 1}, bandSheet, false);
  }
  return t;
}

}  // namespace

const Table& screen_border() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
