// The book's brief (data files 122, 214, 180): a small window with the
// brief in a field and four buttons under it; their hover and pressed
// faces below the picture.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "book_brief";
  t.width = 332;
  t.height = 298;
  t.window = {0, 0, 331, 265};
  t.sheets.push_back({"window", {122, 214, 180}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("text.field", {27, 30, 302, 210}, Role::Field));
  const struct {
    const char* name;
    int x, hoverX, pressedX;
    Glyph glyph;
  } buttons[] = {{"return", 94, 0, 152, Glyph::Return},
                 {"help", 130, 38, 190, Glyph::Help},
                 {"notes", 166, 76, 228, Glyph::Note},
                 {"about", 202, 114, 266, Glyph::Info}};
  for (const auto& b : buttons) {
    Faces(t, b.name, {b.x, 218, b.x + 35, 247}, {b.hoverX, 267, b.hoverX + 35, 296},
          {b.pressedX, 267, b.pressedX + 35, 296}, b.glyph);
    t.places.push_back({b.name, Within({b.x, 218, b.x + 35, 247})});
  }
  Caption title = Text("title", {10, 4, 321, 24}, "شناسنامهٔ کتاب", "بطاقة الكتاب", "About the book", Align::Centre);
  title.shadow = true;
  t.captions.push_back(title);
  t.places.push_back({"text", Within({29, 32, 300, 208})});
  t.places.push_back({"handle", Within({139, 5, 191, 21})});
  return t;
}

}  // namespace

const Table& book_brief() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
