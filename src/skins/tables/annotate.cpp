// The annotation page: two screens on two bitmaps. The editor sheet holds
// the 276 x 254 editor page with the five editing buttons, OK, Help and
// Cancel, and below it those three buttons' hover and pressed faces and the
// scroll-bar thumb; the list sheet holds the 518 x 254 list page, and below
// it the editing buttons' hover and pressed faces and those of the list
// page's seven buttons. An editing button shows the editor sheet's face on
// both pages. Rectangles are the same in every language.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr unsigned kEditor = 1u << 0;
constexpr unsigned kList = 1u << 1;

struct Tool {
  const char* name;
  int x0;      // left on the editor page (one more on the list page)
  int stockX;  // hover and pressed faces on the list sheet
  Glyph glyph;
};
constexpr Tool kEditTools[] = {
    {"keyboard", 133, 378, Glyph::Keyboard}, {"delete", 107, 350, Glyph::Cancel}, {"paste", 81, 322, Glyph::Down},
    {"cut", 55, 294, Glyph::Stop},           {"copy", 29, 266, Glyph::Up},
};

struct Bottom {
  const char* name;
  int left;
  platform::POINT hover, pressed;
  Glyph glyph;
};
constexpr Bottom kEditorButtons[] = {
    {"ok", 156, {76, 256}, {190, 256}, Glyph::Check},
    {"help", 120, {38, 256}, {152, 256}, Glyph::Help},
    {"cancel", 84, {0, 256}, {114, 256}, Glyph::Cancel},
};
constexpr Bottom kListButtons[] = {
    {"save", 349, {228, 256}, {228, 288}, Glyph::Check}, {"goto", 313, {190, 256}, {190, 288}, Glyph::Forward},
    {"purge", 277, {152, 256}, {152, 288}, Glyph::Stop}, {"notes", 241, {114, 256}, {114, 288}, Glyph::Note},
    {"print", 205, {76, 256}, {76, 288}, Glyph::Print},  {"help", 169, {38, 256}, {38, 288}, Glyph::Help},
    {"return", 133, {0, 256}, {0, 288}, Glyph::Return},
};

void OnSheet(Table& t, std::size_t from, unsigned sheet) {
  for (std::size_t i = from; i < t.pieces.size(); ++i) t.pieces[i].sheets = sheet;
}

Table Make() {
  Table t;
  t.name = "annotate";
  t.width = 518;
  t.height = 318;
  t.window = {0, 0, 517, 253};
  t.sheets.push_back({"editor", {9, 188, 154}, 276, 286});
  t.sheets.push_back({"list", {10, 189, 155}, 518, 318});

  std::size_t from = t.pieces.size();
  t.pieces.push_back(Simple("editor.background", {0, 0, 275, 253}, Role::Window));
  t.pieces.push_back(Simple("editor.field", {29, 48, 238, 194}, Role::Field));
  t.pieces.push_back(Track("editor.track", {243, 46, 251, 196}, 10));
  t.pieces.push_back(Thumb("thumb", {228, 256, 245, 264}));
  for (const Tool& tool : kEditTools) {
    Piece p = Simple(std::string(tool.name) + ".normal", {tool.x0, 26, tool.x0 + 25, 43}, Role::Face);
    p.glyph = tool.glyph;
    t.pieces.push_back(p);
  }
  for (const Bottom& b : kEditorButtons)
    Button(t, std::string("editor.") + b.name, {b.left, 206, b.left + 35, 235}, b.hover, b.pressed, b.glyph);
  OnSheet(t, from, kEditor);

  from = t.pieces.size();
  t.pieces.push_back(Simple("list.background", {0, 0, 517, 253}, Role::Window));
  t.pieces.push_back(Simple("list.rows", {271, 49, 478, 195}, Role::Field));
  t.pieces.push_back(Simple("list.field", {30, 48, 239, 195}, Role::Field));
  t.pieces.push_back(Track("list.track", {483, 47, 491, 196}, 10));
  t.pieces.push_back(Track("list.editor.track", {244, 46, 252, 196}, 10));
  for (const Tool& tool : kEditTools) {
    // The list page's own copy under the editor sheet's face.
    Piece under = Simple(std::string("list.") + tool.name + ".under", {tool.x0 + 1, 26, tool.x0 + 26, 43}, Role::Face);
    under.glyph = tool.glyph;
    t.pieces.push_back(under);
    Piece p = Simple(std::string(tool.name) + ".hover", {tool.stockX, 256, tool.stockX + 25, 273}, Role::Face);
    p.look = Look::Hover;
    p.glyph = tool.glyph;
    t.pieces.push_back(p);
    p.name = std::string(tool.name) + ".pressed";
    p.rect = {tool.stockX, 276, tool.stockX + 25, 293};
    p.look = Look::Pressed;
    t.pieces.push_back(p);
  }
  for (const Bottom& b : kListButtons)
    Button(t, std::string("list.") + b.name, {b.left, 206, b.left + 35, 235}, b.hover, b.pressed, b.glyph);
  OnSheet(t, from, kList);

  t.places = {
      {"editor.drag", {106, 5, 169, 21}},   {"list.drag", {205, 5, 312, 21}},   {"editor.edit", {29, 48, 238, 194}},
      {"editor.vbar", {243, 46, 251, 196}}, {"list.bar", {483, 47, 491, 196}},  {"list.view", {271, 49, 478, 195}},
      {"list.edit", {30, 48, 239, 195}},    {"list.vbar", {244, 46, 252, 196}}, {"offscreen", {-100, -100, -50, -50}},
  };
  for (const Tool& tool : kEditTools) {
    t.places.push_back({std::string("editor.") + tool.name, {tool.x0, 26, tool.x0 + 25, 43}});
    t.places.push_back({std::string("list.") + tool.name, {tool.x0 + 1, 26, tool.x0 + 26, 43}});
  }
  for (const Bottom& b : kEditorButtons)
    t.places.push_back({std::string("editor.") + b.name, {b.left, 206, b.left + 35, 235}});
  for (const Bottom& b : kListButtons)
    t.places.push_back({std::string("list.") + b.name, {b.left, 206, b.left + 35, 235}});

  Caption title = Text("editor.title", {100, 4, 175, 22}, "حاشیه", "التعليق", "Annotation", Align::Centre);
  title.font[0] = title.font[1] = 84;
  title.font[2] = 1;
  title.sheets = kEditor;
  t.captions.push_back(title);
  Caption list = Text("list.title", {200, 4, 317, 22}, "حاشیه‌ها", "التعليقات", "Annotations", Align::Centre);
  list.font[0] = list.font[1] = 84;
  list.font[2] = 1;
  list.sheets = kList;
  t.captions.push_back(list);
  t.colors = {{"text", kNavy}, {"field", kFieldYellow}, {"background", kCream}};
  return t;
}

}  // namespace

const Table& annotate() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
