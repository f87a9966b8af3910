// The book chooser: four bitmaps. A (15, 193, 159): the window, the
// authors page, the authors pad with its keys down, the six strips of book
// buttons and the dialog buttons' faces; B (18, 194, 160): the books page
// with its keys up and the empty strip; C (16): the authors pad with its
// keys up; D (17): the books pad with its keys down. The titles and names
// on the keys are written by the skin generator from the library's sources.
#include "skins/chooserkeys.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

enum Sheet : unsigned { kA = 0, kB = 1, kC = 2, kD = 3 };

Piece On(Piece p, Sheet s) {
  p.sheets = 1u << s;
  return p;
}

Table Make() {
  Table t;
  t.name = "book_chooser";
  t.width = 820;
  t.height = 860;
  t.window = {0, 0, 716, 463};
  t.sheets.push_back({"a", {15, 193, 159}});
  t.sheets.push_back({"b", {18, 194, 160}, 720, 470});
  t.sheets.push_back({"c", {16, 16, 16}, 700, 400});
  t.sheets.push_back({"d", {17, 17, 17}, 700, 410});
  auto add = [&](Piece p, Sheet s) { t.pieces.push_back(On(p, s)); };

  // The pictures.
  add(Simple("window", t.window, Role::Window), kA);
  add(Simple("authors.page", {15, 15, 700, 449}, Role::Panel), kA);
  Piece books = Simple("books.page", {15, 15, 700, 449}, Role::Panel);
  add(books, kB);
  add(Simple("books.padfield", {27, 58, 688, 406}, Role::Field), kB);
  add(Simple("books.padfield.down", {27, 58, 688, 406}, Role::Field), kD);
  add(Simple("authors.padfield", {28, 59, 687, 380}, Role::Field), kC);
  add(Simple("authors.padfield.down", {28, 59, 687, 380}, Role::Field), kA);
  // The keys, up and down, on the pads' pictures.
  auto keys = [&](const char* name, int count, platform::RECT (*rect)(int), int x, int y, Look look, Sheet s) {
    for (int k = 0; k < count; ++k) {
      const platform::RECT r = rect(k);
      Piece p = Simple(std::string(name) + std::to_string(k),
                       {x + r.left, y + r.top, x + r.right - 1, y + r.bottom - 1}, Role::Face);
      p.look = look;
      add(p, s);
    }
  };
  keys("books.up.", kChooserBooks, BookKeyRect, 29, 60, Look::Normal, kB);
  keys("books.down.", kChooserBooks, BookKeyRect, 29, 60, Look::Pressed, kD);
  keys("authors.up.", kChooserWriters, WriterKeyRect, 30, 61, Look::Normal, kC);
  keys("authors.down.", kChooserWriters, WriterKeyRect, 30, 61, Look::Pressed, kA);
  // The strips of book buttons: empty, and with one to six buttons.
  add(Simple("strip.0", {275, 390, 679, 447}, Role::Panel), kB);
  const Rect strips[6] = {{0, 465, 404, 522},   {0, 585, 404, 642},   {0, 705, 404, 762},
                          {407, 465, 811, 522}, {407, 585, 811, 642}, {407, 705, 811, 762}};
  for (int i = 0; i < 6; ++i) add(Simple("strip." + std::to_string(i + 1), strips[i], Role::Panel), kA);
  const Rect low[3] = {{279, 484, 398, 506}, {144, 604, 263, 626}, {9, 724, 128, 746}};
  const Rect high[6] = {{686, 471, 805, 493}, {686, 499, 805, 521}, {551, 471, 670, 493},
                        {551, 499, 670, 521}, {416, 591, 535, 613}, {416, 739, 535, 761}};
  for (int j = 0; j < 3; ++j) {
    add(Simple("book.low." + std::to_string(j + 1), low[j], Role::Face), kA);
    Rect hover = low[j];
    hover.top += 60;
    hover.bottom += 60;
    Piece h = Simple("book.low.hover." + std::to_string(j + 1), hover, Role::Face);
    h.look = Look::Hover;
    add(h, kA);
  }
  for (int j = 0; j < 6; ++j) {
    add(Simple("book.high." + std::to_string(j + 1), high[j], Role::Face), kA);
    Rect hover = high[j];
    hover.top += 60;
    hover.bottom += 60;
    Piece h = Simple("book.high.hover." + std::to_string(j + 1), hover, Role::Face);
    h.look = Look::Hover;
    add(h, kA);
  }
  Faces(t, "cancel", {39, 415, 74, 444}, {407, 825, 442, 854}, {521, 825, 556, 854}, Glyph::Cancel);
  Faces(t, "help", {76, 415, 111, 444}, {445, 825, 480, 854}, {559, 825, 594, 854}, Glyph::Help);
  Faces(t, "ok", {113, 415, 148, 444}, {483, 825, 518, 854}, {597, 825, 632, 854}, Glyph::Check);
  for (auto& p : t.pieces)
    if (p.name.starts_with("cancel.") || p.name.starts_with("help.") || p.name.starts_with("ok.")) p.sheets = 1u << kA;
  // The copies of the dialog buttons' normal faces on the books page.
  for (const char* b : {"cancel", "help", "ok"}) {
    Piece p = *t.FindPiece(std::string(b) + ".normal");
    p.name = std::string(b) + ".normal.b";
    add(p, kB);
  }

  // What the controls take.
  add(Simple("books.bg", {15, 15, 700, 449}, Role::Cut), kB);
  add(Simple("books.pad.up", {29, 60, 686, 404}, Role::Cut), kB);
  add(Simple("books.pad.down", {29, 60, 686, 404}, Role::Cut), kD);
  add(Simple("authors.bg", {15, 15, 700, 449}, Role::Cut), kA);
  add(Simple("authors.pad.up", {30, 61, 685, 378}, Role::Cut), kC);
  add(Simple("authors.pad.down", {30, 61, 685, 378}, Role::Cut), kA);

  // The page headers on both pages' pictures.
  for (Sheet s : {kA, kB}) {
    Piece h = Simple(std::string("header.books.") + t.sheets[s].name, {574, 26, 692, 50}, Role::TabHeader);
    h.selected = s == kB;
    add(h, s);
    h = Simple(std::string("header.authors.") + t.sheets[s].name, {456, 27, 570, 52}, Role::TabHeader);
    h.selected = s == kA;
    add(h, s);
    for (int which = 0; which < 2; ++which) {
      Caption c = Text(std::string("header.") + (which ? "authors." : "books.") + t.sheets[s].name,
                       which ? Rect{456, 27, 570, 52} : Rect{574, 26, 692, 50}, which ? "مؤلفان" : "کتاب‌ها",
                       which ? "المؤلفون" : "الكتب", which ? "Compilers" : "Books", Align::Centre);
      c.color = (which == 1) == (s == kA) ? kNavy : KxColor{72, 82, 140};
      c.sheets = 1u << s;
      t.captions.push_back(c);
    }
  }
  t.places = {{"handle", Within({316, 5, 399, 25})}, {"base", Within({15, 15, 700, 449})}};
  return t;
}

}  // namespace

const Table& book_chooser() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
