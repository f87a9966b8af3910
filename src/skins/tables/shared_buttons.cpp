// The button faces that many screens share (the main window builds them
// once): 27 faces of 44 x 36 on a grid, the same bitmap in every language.
// Index n of the program's shared images is piece "face.n".
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr int kColumnX[] = {0, 46, 92, 138, 184, 230, 276};
constexpr int kRowY[] = {0, 38, 76, 114};

// Where face n (1..27) lies on the grid: (column, row).
platform::POINT Cell(int n) {
  if (n <= 18) return {(n - 1) / 3, (n - 1) % 3};
  if (n <= 21) return {3 + (n - 19), 3};
  if (n <= 24) return {n - 22, 3};
  return {6, n - 25};
}

Table Make() {
  Table t;
  t.name = "shared_buttons";
  t.width = 320;
  t.height = 150;
  t.window = {0, 0, 319, 149};
  t.sheets.push_back({"faces", {1, 1, 1}});
  // Three faces (normal, hover, pressed) per button, in index order: return,
  // help, print, copy to the notepad, keyboard, cancel, OK, go to the book
  // view, about the library.
  const Glyph glyphs[] = {Glyph::Return, Glyph::Help,  Glyph::Print,    Glyph::Note, Glyph::Keyboard,
                          Glyph::Cancel, Glyph::Check, Glyph::OpenBook, Glyph::Info};
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  for (int n = 1; n <= 27; ++n) {
    const platform::POINT cell = Cell(n);
    Piece p = Simple("face." + std::to_string(n), At(kColumnX[cell.x], kRowY[cell.y], 44, 36), Role::Face);
    p.look = looks[(n - 1) % 3];
    p.glyph = glyphs[(n - 1) / 3];
    t.pieces.push_back(p);
  }
  return t;
}

}  // namespace

const Table& shared_buttons() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
