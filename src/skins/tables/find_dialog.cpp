// The notepad's find dialog: the text to find in a field, Find and Cancel
// under it, a title strip to drag it by; hover and pressed faces in the
// stock row under the window. Data files 39, 199 and 165.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "find_dialog";
  t.width = 310;
  t.height = 156;
  t.window = {0, 0, 309, 122};
  t.sheets.push_back({"dialog", {39, 199, 165}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("handle", {128, 5, 180, 20}, Role::ProgressBack));
  t.pieces.push_back(Simple("find.field", {28, 29, 209, 63}, Role::Field));
  Button(t, "find", {155, 73, 190, 102}, {76, 124}, {114, 124}, Glyph::Search);
  Button(t, "cancel", {118, 73, 153, 102}, {0, 124}, {38, 124}, Glyph::Cancel);
  Caption title = Text("title", {10, 3, 120, 22}, "جست‌وجو", "البحث", "Find", Align::Start);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 22;
  t.captions.push_back(title);
  t.captions.push_back(Text("find.label", {213, 31, 300, 61}, "متن:", "النص:", "Text:", Align::Start));
  t.places = {{"handle", Within({128, 5, 180, 20})},
              {"find.edit", Within({30, 31, 207, 61})},
              {"find", Within({155, 73, 190, 102})},
              {"cancel", Within({118, 73, 153, 102})}};
  return t;
}

}  // namespace

const Table& find_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
