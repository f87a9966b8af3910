// The search domain dialog: a grid of the 75 books (six columns of thirteen,
// numbered from the right), the volume strip of the current book and a row
// of six buttons. Three sheets give the three looks of a book cell at the
// same places: all its volumes chosen (data files 31, 196, 162, which also
// hold the background, the buttons and the volume looks), none (33) and
// some (32). Each cell shows its book's short title, which the generator
// reads from the library.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr unsigned kFull = 1u << 0, kEmpty = 1u << 1, kPartial = 1u << 2;
constexpr int kBooks = 75;

// Book b's cell: row b mod 13, column b / 13 counted from the right.
Rect Cell(int book) {
  const int row = book % 13, column = book / 13;
  const int left = 35 + 108 * (5 - column), top = 38 + 25 * row;
  return {left, top, left + 107, top + 24};
}

Caption Digit(const std::string& name, Rect r, int n) {
  static const char* const persian[] = {"۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸"};
  static const char* const arabic[] = {"١", "٢", "٣", "٤", "٥", "٦", "٧", "٨"};
  static const char* const latin[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  Caption c = Text(name, r, persian[n], arabic[n], latin[n], Align::Centre);
  c.sheets = kFull;
  return c;
}

void Words(Table& t, const std::string& name, Rect r, const char* fa, const char* ar, const char* en) {
  Caption c = Text(name, FaceLabelArea(r), fa, ar, en, Align::Centre);
  // The keys are narrow: their words are short (the Arabic "None" is
  // «مسح», clear: «لا شيء» was cut even in the smallest hint face), in the
  // small hint face.
  c.font[1] = 90;
  c.sheets = kFull;
  t.captions.push_back(c);
}

Table Make() {
  Table t;
  t.name = "domain_dialog";
  t.width = 716;
  t.height = 494;
  t.window = {0, 0, 715, 429};
  t.sheets.push_back({"full", {31, 196, 162}});
  t.sheets.push_back({"empty", {33, 33, 33}});
  t.sheets.push_back({"partial", {32, 32, 32}});
  t.pieces.push_back(Simple("window", t.window, Role::Window));
  Piece handle = Simple("handle", {294, 5, 421, 12}, Role::ProgressBack);
  t.pieces.push_back(handle);
  Piece grid = Simple("grid", {33, 36, 684, 364}, Role::Field);
  t.pieces.push_back(grid);
  // Every cell in each of its three looks, with its book's title.
  for (int b = 0; b < kBooks; ++b) {
    const Rect r = Cell(b);
    const std::string name = "book." + std::to_string(b);
    Piece full = Simple("full." + name, r, Role::Face);
    full.look = Look::Pressed;
    full.glyph = Glyph::Check;
    full.inner = {4, 5, 17, r.Height() - 6};
    full.sheets = kFull;
    t.pieces.push_back(full);
    Piece empty = Simple("empty." + name, r, Role::Face);
    empty.sheets = kEmpty;
    t.pieces.push_back(empty);
    Piece partial = Simple("partial." + name, r, Role::Face);
    partial.look = Look::Hover;
    partial.glyph = Glyph::Dot;
    partial.inner = {6, 7, 15, r.Height() - 8};
    partial.sheets = kPartial;
    t.pieces.push_back(partial);
    Caption title =
        Text(name + ".title", {r.left + 19, r.top + 2, r.right - 4, r.bottom - 2}, "", "", "", Align::Centre);
    // The text comes from the library (the generator fills it in).
    title.font[0] = title.font[1] = title.font[2] = 84;
    title.color = {40, 36, 8};
    t.captions.push_back(title);
  }
  // The volume strip: the unselected look where the strip lies, the
  // selected and absent looks of each cell in the row below the window.
  Caption volumes = Text("volumes", {300, 376, 416, 405}, "جلدهای کتاب", "أجزاء الكتاب", "Volumes", Align::End);
  volumes.sheets = kFull;
  t.captions.push_back(volumes);
  for (int v = 0; v < 8; ++v) {
    const std::string n = std::to_string(v);
    const Rect unselected = At(422 + 30 * v, 374, 30, 34), selected = At(231 + 30 * v, 435, 30, 34);
    Piece off = Simple("volume.off." + n, unselected, Role::Face);
    off.sheets = kFull;
    t.pieces.push_back(off);
    t.captions.push_back(Digit("volume.off." + n + ".digit",
                               {unselected.left + 2, unselected.top + 3, unselected.right - 3, unselected.bottom - 3},
                               v));
    Piece on = Simple("volume.on." + n, selected, Role::Face);
    on.look = Look::Pressed;
    on.sheets = kFull;
    t.pieces.push_back(on);
    t.captions.push_back(Digit("volume.on." + n + ".digit",
                               {selected.left + 2, selected.top + 3, selected.right - 3, selected.bottom - 3}, v));
    Piece absent = Simple("volume.absent." + n, At(476 + 30 * v, 435, 30, 34), Role::ProgressBack);
    absent.sheets = kFull;
    t.pieces.push_back(absent);
  }
  // The button strip and its six buttons (normal faces on the strip, hover
  // and pressed faces below the window).
  Piece strip = Simple("buttons", {52, 367, 299, 409}, Role::Panel);
  strip.sheets = kFull;
  t.pieces.push_back(strip);
  struct Key {
    const char* name;
    int normal, stock;
    Glyph glyph;
    const char *fa, *ar, *en;
  };
  const Key keys[] = {
      {"cancel", 55, 0, Glyph::Cancel, nullptr, nullptr, nullptr},
      {"ok", 127, 76, Glyph::Check, nullptr, nullptr, nullptr},
      {"help", 91, 38, Glyph::Help, nullptr, nullptr, nullptr},
      {"invert", 182, 114, Glyph::None, "وارون", "عكس", "Inv."},
      {"none", 218, 152, Glyph::None, "هیچ", "مسح", "None"},
      {"all", 254, 190, Glyph::None, "همه", "الكل", "All"},
  };
  for (const Key& k : keys) {
    const std::size_t first = t.pieces.size();
    Button(t, k.name, {k.normal, 376, k.normal + 35, 405}, {k.stock, 432}, {k.stock, 464}, k.glyph);
    for (std::size_t i = first; i < t.pieces.size(); ++i) t.pieces[i].sheets = kFull;
    if (!k.fa) continue;
    for (std::size_t i = first; i < t.pieces.size(); ++i)
      Words(t, t.pieces[i].name + ".label", t.pieces[i].rect, k.fa, k.ar, k.en);
  }
  Caption title = Text("title", {40, 14, 676, 34},
                       "کتاب‌ها و جلدهایی که جست‌وجو در آن‌ها انجام شود",
                       "الكتب والأجزاء التي يجري فيها البحث", "The books and volumes to search", Align::Centre);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 22;
  title.sheets = kFull;
  t.captions.push_back(title);
  return t;
}

}  // namespace

const Table& domain_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
