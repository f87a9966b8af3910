// The about box in its two forms. About the program (data files 130, 215,
// 181): the program's text under the program's name, with a small link
// button at either side that opens the library's page on the maker's web
// site. Hover and pressed faces and the thumb lie below the picture; the
// foot buttons take the shared faces.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "about_tavel";
  t.width = 800;
  t.height = 660;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"program", {130, 215, 181}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("text.field", {56, 96, 742, 526}, Role::Field));
  t.pieces.push_back(Track("bar.track", {730, 99, 738, 523}, 13));
  t.pieces.push_back(Thumb("bar.thumb", {0, 602, 17, 610}, true));
  Faces(t, "left", {61, 22, 102, 78}, {20, 602, 61, 658}, {108, 602, 149, 658}, Glyph::Home);
  Faces(t, "right", {694, 22, 735, 78}, {64, 602, 105, 658}, {152, 602, 193, 658}, Glyph::Home);

  Caption title = Text("title", {120, 26, 679, 60}, "تاولون", "تاولون", "Tavelon", Align::Centre);
  title.font[0] = title.font[1] = 34;
  title.font[2] = 26;
  title.shadow = true;
  t.captions.push_back(title);
  Caption line =
      Text("subtitle", {120, 62, 679, 86}, "کتابخانهٔ ۷۵ کتاب فارسی و عربی", "مكتبة من خمسة وسبعين كتابا فارسيا وعربيا",
           "A library of 75 Persian and Arabic books", Align::Centre);
  line.font[0] = line.font[1] = 84;
  line.font[2] = 1;
  line.color = kOlive;
  t.captions.push_back(line);

  t.places = {
      {"left", Within({61, 22, 102, 78})},     {"right", Within({694, 22, 735, 78})},
      {"bar", Within({730, 99, 738, 523})},    {"view", Within({60, 100, 729, 522})},
      {"notes", Within({212, 545, 254, 580})}, {"print", Within({161, 545, 203, 580})},
      {"help", Within({110, 545, 152, 580})},  {"return", Within({59, 545, 101, 580})},
  };
  t.colors = {{"background", kCream}};
  return t;
}

}  // namespace

const Table& about_tavel() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
