// The node icons of the contents trees (data file 5, one for every
// language): an open branch, a leaf and a closed branch in 16 x 16 cells,
// then their three masks. The book view's and the search page's title
// trees both cut their icon grid from it.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "tree_icons";
  t.width = 48;
  t.height = 32;
  t.window = {0, 0, 47, 31};
  t.sheets.push_back({"icons", {5, 5, 5}});
  Piece icons = Simple("icons", t.window, Role::Strip);
  icons.strip = StripKind::TreeIcons;
  icons.frames = 6;
  icons.framesPerRow = 3;
  t.pieces.push_back(icons);
  return t;
}

}  // namespace

const Table& tree_icons() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
