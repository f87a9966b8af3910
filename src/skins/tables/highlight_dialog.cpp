// The highlight dialog's picker: the title edit with its history drop-down,
// the keyboard button, the colour swatch and the add button, the category
// list with its scroll bar, and OK, help and cancel (data files 12, 191,
// 157). The window keeps the same layout in every language; the hover and
// pressed faces, the thumb and the drop-down lie below it.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Key {
  const char* name;
  platform::RECT place;
  platform::POINT hover, pressed;
  Glyph glyph;
};

constexpr Key kPickerKeys[] = {
    {"picker.keyboard", {60, 28, 81, 43}, {76, 276}, {76, 294}, Glyph::Keyboard},
    {"picker.add", {236, 26, 250, 44}, {41, 276}, {58, 276}, Glyph::None},
    {"picker.ok", {156, 163, 191, 192}, {76, 212}, {76, 244}, Glyph::Check},
    {"picker.help", {120, 163, 155, 192}, {38, 212}, {38, 244}, Glyph::Help},
    {"picker.cancel", {84, 163, 119, 192}, {0, 212}, {0, 244}, Glyph::Cancel},
};

Rect Inclusive(const platform::RECT& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

Table Make() {
  Table t;
  t.name = "highlight_dialog";
  t.width = 276;
  t.height = 327;
  t.window = {0, 0, 275, 209};
  t.sheets.push_back({"picker", {12, 191, 157}});
  t.pieces.push_back(Simple("picker.window", t.window, Role::Window));
  t.pieces.push_back(Simple("picker.handle", {84, 5, 190, 18}, Role::ProgressBack));
  t.pieces.push_back(Simple("picker.title.field", {83, 27, 231, 43}, Role::Field));
  t.pieces.push_back(Simple("picker.list.field", {29, 51, 233, 152}, Role::Field));
  t.pieces.push_back(Simple("picker.swatch.frame", {29, 28, 52, 43}, Role::Field));
  t.pieces.push_back(Track("picker.track", {239, 49, 246, 153}, 10));
  t.pieces.push_back(Thumb("thumb", {41, 297, 58, 305}));
  Piece drop = Simple("dropdown.normal", {83, 28, 96, 42}, Role::Face);
  drop.glyph = Glyph::Down;
  t.pieces.push_back(drop);
  drop.name = "dropdown.pressed";
  drop.look = Look::Pressed;
  drop.rect = {98, 276, 111, 290};
  t.pieces.push_back(drop);
  t.pieces.push_back(Simple("picker.dropdown.list", {114, 212, 265, 326}, Role::Field));
  t.pieces.push_back(Track("picker.dropdown.track", {118, 214, 127, 323}, 10));
  for (const Key& k : kPickerKeys) {
    Button(t, k.name, Inclusive(k.place), k.hover, k.pressed, k.glyph);
    t.places.push_back({k.name, k.place});
  }
  // The add button carries a plus.
  for (const char* look : {".normal", ".hover", ".pressed"}) {
    Piece* face = nullptr;
    for (Piece& p : t.pieces)
      if (p.name == std::string("picker.add") + look) face = &p;
    Caption plus = Text(std::string("picker.add") + look + ".label", face->rect, "+", "+", "+", Align::Centre);
    plus.font[0] = plus.font[1] = plus.font[2] = 13;
    t.captions.push_back(plus);
  }
  Caption title = Text("picker.title", {190, 4, 272, 20}, "رنگ‌ها", "الألوان", "Colours", Align::Centre);
  title.font[0] = title.font[1] = 90;
  title.font[2] = 13;
  t.captions.push_back(title);
  t.places.push_back({"picker.handle", {84, 5, 191, 19}});
  t.places.push_back({"picker.swatch", {30, 29, 52, 43}});
  t.places.push_back({"picker.title", {83, 27, 232, 44}});
  t.places.push_back({"picker.list", {29, 51, 234, 153}});
  t.places.push_back({"picker.list.bar", {239, 49, 247, 154}});
  // Inside the drop-down panel.
  t.places.push_back({"picker.dropdown.list.area", {15, 2, 148, 111}});
  t.places.push_back({"picker.dropdown.scroll.area", {4, 2, 14, 111}});
  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& highlight_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
