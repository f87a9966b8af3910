// The dictionary page (data files 35, 197, 163): the entry view on the
// left with its line and mark buttons above it, the headword list with
// its search field on the right, the count and row fields under the list,
// and below the 800 x 600 picture the stock area with the buttons' hover
// and pressed faces, the scroll thumb, the mark image and the search
// field's history drop-down. The four bottom buttons wear the shared
// faces. The layout is the same in every language.
#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// The entry view's tool row: normal face where the button stands, hover
// and pressed faces in two stock strips at `stock`.
struct Tool {
  const char* name;
  Rect at;
  int stock;
  Glyph glyph;
};
constexpr Tool kTools[] = {
    {"nextline", {182, 46, 205, 63}, 558, Glyph::Down}, {"lastline", {158, 46, 181, 63}, 534, Glyph::Up},
    {"mark", {124, 46, 147, 63}, 500, Glyph::Dot},      {"nextmark", {100, 46, 123, 63}, 476, Glyph::Left},
    {"prevmark", {76, 46, 99, 63}, 452, Glyph::Right},
};

Table Make() {
  Table t;
  t.name = "dictionary_page";
  t.width = 800;
  t.height = 720;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"main", {35, 197, 163}});
  auto place = [&](const std::string& name, Rect r) { t.places.push_back({name, Within(r)}); };

  t.pieces.push_back(Simple("background", t.window, Role::Window));
  DrawPageHeaders(t, 0, 3);
  t.pieces.push_back(Simple("panel", {58, 32, 765, 532}, Role::Panel));
  t.pieces.push_back(Simple("view.field", {72, 66, 431, 524}, Role::Field));
  t.pieces.push_back(Simple("list.field", {481, 69, 742, 495}, Role::Field));
  t.pieces.push_back(Simple("search.field", {524, 46, 735, 67}, Role::Field));
  t.pieces.push_back(Simple("row.field", {573, 501, 615, 517}, Role::Field));

  for (const Tool& b : kTools) {
    Faces(t, b.name, b.at, At(b.stock, 603, b.at.Width(), b.at.Height()), At(b.stock, 625, b.at.Width(), b.at.Height()),
          b.glyph);
    place(b.name, b.at);
  }
  Faces(t, "keyboard", {500, 50, 521, 65}, {407, 649, 428, 664}, {407, 671, 428, 686}, Glyph::Keyboard);
  place("keyboard", {500, 50, 521, 65});

  t.pieces.push_back(Track("view.track", {432, 65, 440, 524}, 10));
  t.pieces.push_back(Track("list.track", {743, 70, 751, 495}, 10));
  t.pieces.push_back(Thumb("thumb", {425, 613, 442, 621}));
  t.pieces.push_back(MarkImage("markimage", {425, 602, 448, 610}, Glyph::Dot));

  // The history drop-down: its button at the search field's left end (the
  // normal face in the picture, the pressed one below it), its list's
  // background and scroll-bar track.
  {
    Piece p = Simple("dropdown.normal", {525, 47, 539, 66}, Role::Face);
    p.glyph = Glyph::Down;
    t.pieces.push_back(p);
    p.name = "dropdown.pressed";
    p.look = Look::Pressed;
    p.rect = {407, 624, 421, 643};
    t.pieces.push_back(p);
  }
  t.pieces.push_back(Simple("dropdown.list", {1, 602, 210, 716}, Role::Field));
  t.pieces.push_back(Track("dropdown.track", {3, 604, 13, 713}, 11));

  place("search", {525, 47, 734, 66});
  place("list.bar", {743, 70, 751, 495});
  place("list", {482, 72, 741, 494});
  place("count", {624, 502, 664, 516});
  place("row", {574, 502, 614, 516});
  place("view.bar", {432, 65, 440, 524});
  place("view", {73, 67, 430, 523});
  place("tonotes", {212, 545, 255, 580});
  place("print", {161, 545, 204, 580});
  place("help", {110, 545, 153, 580});
  place("return", {59, 545, 102, 580});

  t.colors = {{"cream", kFieldYellow}, {"ink", kNavy}, {"static", {227, 223, 191}}};
  return t;
}

}  // namespace

const Table& dictionary_page() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
