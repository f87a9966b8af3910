// The help window: a captionless 430 x 463 window with a toolbar of seven
// image buttons across its top, the help text below it and an image scroll
// bar at its side. The rectangles are the screen's own; the rows from 465
// down hold the hover, pressed and disabled faces and the thumb. The four
// navigation buttons have a disabled face for when their move is not
// available.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Tool {
  const char* name;
  Rect normal, hover, pressed, disabled;
  Glyph glyph;
};
constexpr Rect kNone{0, 0, -1, -1};
constexpr Tool kTools[] = {
    {"home", {305, 19, 340, 48}, {228, 465, 263, 494}, {228, 497, 263, 526}, kNone, Glyph::Home},
    {"forward", {269, 19, 304, 48}, {190, 465, 225, 494}, {190, 497, 225, 526}, {304, 497, 339, 526}, Glyph::Forward},
    {"back", {233, 19, 268, 48}, {152, 465, 187, 494}, {152, 497, 187, 526}, {266, 497, 301, 526}, Glyph::Back},
    {"next", {197, 19, 232, 48}, {114, 465, 149, 494}, {114, 497, 149, 526}, {304, 465, 339, 494}, Glyph::Up},
    {"previous", {161, 19, 196, 48}, {76, 465, 111, 494}, {76, 497, 111, 526}, {266, 465, 301, 494}, Glyph::Down},
    {"context", {125, 19, 160, 48}, {38, 465, 73, 494}, {38, 497, 73, 526}, kNone, Glyph::Help},
    {"exit", {89, 19, 124, 48}, {0, 465, 35, 494}, {0, 497, 35, 526}, kNone, Glyph::Door},
};

Table Make() {
  Table t;
  t.name = "help_window";
  t.width = 430;
  t.height = 527;
  t.window = {0, 0, 429, 462};
  t.sheets.push_back({"help", {98, 211, 177}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("text.field", {26, 58, 393, 435}, Role::Field));
  t.pieces.push_back(Simple("toolbar", {70, 16, 349, 50}, Role::Cut));
  for (const Tool& tool : kTools) {
    Faces(t, tool.name, tool.normal, tool.hover, tool.pressed, tool.glyph);
    if (tool.disabled.right < tool.disabled.left) continue;
    Piece p = Simple(std::string(tool.name) + ".disabled", tool.disabled, Role::Face);
    p.look = Look::Disabled;
    p.glyph = tool.glyph;
    t.pieces.push_back(p);
  }
  t.pieces.push_back(Track("bar.track", {397, 58, 405, 434}, 7));
  t.pieces.push_back(Thumb("bar.thumb", {342, 465, 359, 473}));

  t.places = {
      {"view", {28, 60, 392, 434}},
      {"bar", {397, 58, 405, 434}},
      {"drag", {183, 6, 246, 17}},
      {"toolbar", {70, 16, 349, 50}},
  };
  for (const Tool& tool : kTools) t.places.push_back({tool.name, Within(tool.normal)});
  Caption title = Text("title", {30, 439, 390, 458}, "راهنما", "المساعدة", "Help", Align::Centre);
  title.font[0] = title.font[1] = 84;
  title.font[2] = 1;
  t.captions.push_back(title);
  t.colors = {{"background", kCream}, {"caption", kOlive}};
  return t;
}

}  // namespace

const Table& help_window() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
