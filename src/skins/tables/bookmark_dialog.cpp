// The bookmark dialog: the name field with its history drop-down and the
// keyboard button, the index list and the address list with their scroll
// bars, and ten buttons (data files 13, 192, 158). The window keeps the
// same layout in every language; the hover and pressed faces, the thumb,
// the drop button's pressed face and the drop-down panel lie below it.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Key {
  const char* name;
  platform::RECT place;
  Glyph glyph;
  const char *fa, *ar, *en;  // words on the face, or none
};

// In the order the dialog adds them, which is also the focus order.
constexpr Key kKeys[] = {
    {"keyboard", {30, 30, 51, 45}, Glyph::Keyboard, nullptr, nullptr, nullptr},
    {"newindex", {264, 23, 299, 52}, Glyph::NewFolder, nullptr, nullptr, nullptr},
    {"purgeindex", {264, 71, 299, 100}, Glyph::None, "حذف", "حذف", "Del"},
    {"notepad", {264, 101, 299, 130}, Glyph::Note, nullptr, nullptr, nullptr},
    {"print", {264, 131, 299, 160}, Glyph::Print, nullptr, nullptr, nullptr},
    {"purgeaddress", {264, 210, 299, 239}, Glyph::None, "حذف", "حذف", "Del"},
    {"goto", {264, 240, 299, 269}, Glyph::Return, nullptr, nullptr, nullptr},
    {"ok", {155, 294, 190, 323}, Glyph::Check, nullptr, nullptr, nullptr},
    {"help", {119, 294, 154, 323}, Glyph::Help, nullptr, nullptr, nullptr},
    {"cancel", {83, 294, 118, 323}, Glyph::Cancel, nullptr, nullptr, nullptr},
};

// The inclusive rectangle of a window rectangle.
Rect Inclusive(const platform::RECT& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

void Words(Table& t, const Piece& face, const Key& k) {
  Caption c = Text(face.name + ".label", FaceLabelArea(face.rect), k.fa, k.ar, k.en, Align::Centre);
  c.font[0] = c.font[1] = 90;
  c.font[2] = 13;
  t.captions.push_back(c);
}

Table Make() {
  Table t;
  t.name = "bookmark_dialog";
  t.width = 320;
  t.height = 501;
  t.window = {0, 0, 319, 341};
  t.sheets.push_back({"dialog", {13, 192, 158}});
  t.pieces.push_back(Simple("window", t.window, Role::Window));
  t.pieces.push_back(Simple("handle", {128, 5, 190, 18}, Role::ProgressBack));
  t.pieces.push_back(Simple("name.field", {53, 29, 241, 45}, Role::Field));
  t.pieces.push_back(Simple("index.field", {29, 68, 240, 162}, Role::Field));
  t.pieces.push_back(Simple("address.field", {29, 195, 240, 282}, Role::Field));
  t.pieces.push_back(Track("index.track", {246, 66, 253, 163}, 10));
  t.pieces.push_back(Track("address.track", {246, 193, 253, 283}, 10));
  t.pieces.push_back(Thumb("thumb", {196, 454, 213, 462}));
  // The name field's history drop-down: its button over the field's left
  // end, the panel and the panel's scroll track.
  Piece drop = Simple("dropdown.normal", {53, 30, 66, 44}, Role::Face);
  drop.glyph = Glyph::Down;
  t.pieces.push_back(drop);
  drop.name = "dropdown.pressed";
  drop.look = Look::Pressed;
  drop.rect = {179, 454, 192, 468};
  t.pieces.push_back(drop);
  t.pieces.push_back(Simple("dropdown.list", {114, 344, 304, 450}, Role::Field));
  t.pieces.push_back(Track("dropdown.track", {118, 346, 127, 447}, 10));
  // Hover and pressed faces: the big ones in rows of three left of the
  // panel and one row of five below it, the keyboard's beside the thumb.
  std::vector<platform::POINT> stock;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column) stock.push_back({1 + 37 * column, 345 + 31 * row});
  for (int column = 0; column < 5; ++column) stock.push_back({115 + 37 * column, 471});
  std::size_t next = 0;
  for (const Key& k : kKeys) {
    const Rect normal = Inclusive(k.place);
    platform::POINT hover{220, 452}, pressed{243, 452};
    if (normal.Width() > 30) {
      hover = stock[next++];
      pressed = stock[next++];
    }
    const std::size_t first = t.pieces.size();
    Button(t, k.name, normal, hover, pressed, k.glyph);
    if (k.fa)
      for (std::size_t i = first; i < t.pieces.size(); ++i) Words(t, t.pieces[i], k);
    t.places.push_back({k.name, k.place});
  }
  Caption indexes = Text("indexes", {29, 50, 240, 64}, "نمایه‌ها", "الفهارس", "Indexes", Align::Start);
  indexes.font[0] = indexes.font[1] = 90;
  indexes.font[2] = 13;
  t.captions.push_back(indexes);
  Caption addresses =
      Text("addresses", {29, 175, 240, 190}, "نشانی‌ها", "العناوين", "Addresses", Align::Start);
  addresses.font[0] = addresses.font[1] = 90;
  addresses.font[2] = 13;
  t.captions.push_back(addresses);
  Caption title = Text("title", {200, 4, 316, 20}, "نشانه‌ها", "العلامات", "Bookmarks", Align::Centre);
  title.font[0] = title.font[1] = 90;
  title.font[2] = 13;
  t.captions.push_back(title);
  t.places.push_back({"handle", {128, 5, 191, 19}});
  t.places.push_back({"name", {53, 29, 242, 46}});
  t.places.push_back({"indexes", {29, 68, 241, 163}});
  t.places.push_back({"indexes.bar", {246, 66, 254, 164}});
  t.places.push_back({"addresses", {29, 195, 241, 283}});
  t.places.push_back({"addresses.bar", {246, 193, 254, 284}});
  // Inside the drop-down panel.
  t.places.push_back({"dropdown.list.area", {15, 2, 188, 104}});
  t.places.push_back({"dropdown.scroll.area", {4, 2, 14, 104}});
  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& bookmark_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
