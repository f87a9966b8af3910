// The help pictures (data files 100 to 115, 251 and 252): the buttons and
// marks the help topics talk about, one small picture each, the same in
// every language. Each is a picture with its mask beside it, as the text
// view draws its figures; help lines place them with "[[!N]]", N the
// picture's data file.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr int kSide = 28;

struct Picture {
  int file;
  Glyph glyph;
};
// Pointing glyphs that turn with the reading direction (back, forward)
// have no place here: one file serves every language.
constexpr Picture kPictures[] = {
    {100, Glyph::Books},  {101, Glyph::OpenBook}, {102, Glyph::Search},   {103, Glyph::Lexicon}, {104, Glyph::Note},
    {105, Glyph::Flag},   {106, Glyph::Print},    {107, Glyph::Keyboard}, {108, Glyph::Home},    {109, Glyph::Up},
    {110, Glyph::Down},   {111, Glyph::Help},     {112, Glyph::Info},     {113, Glyph::Quill},   {114, Glyph::Gear},
    {115, Glyph::Return}, {251, Glyph::Door},     {252, Glyph::Minimise},
};

Table Make() {
  Table t;
  t.name = "help_pictures";
  t.width = 2 * kSide;
  t.height = kSide;
  t.window = {0, 0, 2 * kSide - 1, kSide - 1};
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    const Picture& p = kPictures[i];
    const std::string name = "picture." + std::to_string(p.file);
    t.sheets.push_back({"p" + std::to_string(p.file), {p.file, p.file, p.file}});
    Piece piece = Simple(name, {0, 0, 2 * kSide - 1, kSide - 1}, Role::Figure);
    piece.glyph = p.glyph;
    piece.sheets = 1u << i;
    t.pieces.push_back(piece);
  }
  return t;
}

}  // namespace

const Table& help_pictures() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
