// The text window (data file 34, one picture in every language): a book
// around a search hit, its tool row over the text, a column of large
// buttons at the left, and in the stock area the text tab's second page
// (the text over a footnote pane), the scroll bars' tracks and thumb, the
// mark images and the buttons' hover and pressed faces.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Tool {
  const char* name;
  int command;
  int left, right;  // on the tool row, y 22..39
  Glyph glyph;
  int hoverX, pressedX;  // in the stock strip y 496..513
};

// The tool row, in the order the window adds its buttons.
constexpr Tool kTools[] = {
    {"next", 102, 281, 304, Glyph::Down, 747, 903},       {"last", 101, 257, 280, Glyph::Up, 619, 928},
    {"mark", 103, 223, 246, Glyph::Dot, 644, 953},        {"nextmark", 104, 199, 222, Glyph::Left, 669, 978},
    {"prevmark", 105, 175, 198, Glyph::Right, 694, 1003}, {"bookmark", 108, 141, 164, Glyph::Books, 719, 1028},
    {"hilits", 130, 124, 137, Glyph::Gear, 772, 1053},    {"hilit", 107, 107, 123, Glyph::Check, 787, 1068},
    {"annots", 129, 90, 103, Glyph::Info, 805, 1086},     {"annot", 106, 73, 89, Glyph::Quill, 820, 1101},
};

struct Large {
  const char* name;
  int command;
  int top;  // x 23..68, 38 high
  Glyph glyph;
  int hoverX, pressedX;  // in the stock strip y 455..492
};

constexpr Large kLarge[] = {
    {"view", 132, 301, Glyph::OpenBook, 667, 907}, {"notes", 112, 340, Glyph::Note, 715, 955},
    {"print", 110, 379, Glyph::Print, 763, 1003},  {"help", 111, 418, Glyph::Help, 811, 1051},
    {"return", 109, 457, Glyph::Return, 619, 859},
};

// The text tab's place in the window, and its second page in the stock area.
constexpr int kTabX = 71, kTabY = 41;
constexpr int kPaneX = 619;

Table Make() {
  Table t;
  t.name = "text_window";
  t.width = 1180;
  t.height = 520;
  t.window = {0, 0, 617, 518};
  t.sheets.push_back({"window", {34, 34, 34}});

  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("caption.field", {367, 20, 581, 40}, Role::Field));
  t.pieces.push_back(Simple("text.field", {kTabX, kTabY, 583, 493}, Role::Field));
  for (const Tool& b : kTools)
    Faces(t, b.name, {b.left, 22, b.right, 39}, {b.hoverX, 496, b.hoverX + b.right - b.left, 513},
          {b.pressedX, 496, b.pressedX + b.right - b.left, 513}, b.glyph);
  for (const Large& b : kLarge)
    Faces(t, b.name, {23, b.top, 68, b.top + 37}, {b.hoverX, 455, b.hoverX + 45, 492},
          {b.pressedX, 455, b.pressedX + 45, 492}, b.glyph);

  // The second page: the text above, the footnote pane below, its tool row
  // between them (the row reuses the main row's faces; these are its picture).
  Piece pane = Simple("pane", {kPaneX, 0, 1140, 452}, Role::Panel);
  pane.region = true;
  t.pieces.push_back(pane);
  t.pieces.push_back(Simple("pane.text.field", {kPaneX, 0, kPaneX + 511, 305}, Role::Field));
  t.pieces.push_back(Simple("pane.notes.field", {kPaneX, 326, kPaneX + 511, 452}, Role::Field));
  const struct {
    const char* name;
    int left;
    Glyph glyph;
  } paneTools[] = {{"pane.next", 112, Glyph::Down},
                   {"pane.last", 88, Glyph::Up},
                   {"pane.mark", 54, Glyph::Dot},
                   {"pane.nextmark", 30, Glyph::Left},
                   {"pane.prevmark", 6, Glyph::Right}};
  for (const auto& b : paneTools) {
    Piece face = Simple(b.name, {kPaneX + b.left, 307, kPaneX + b.left + 23, 324}, Role::Face);
    face.glyph = b.glyph;
    t.pieces.push_back(face);
  }
  Faces(t, "close", {1118, 307, 1141, 324}, {1148, 430, 1171, 447}, {1148, 452, 1171, 469}, Glyph::Cancel);

  // What the controls draw with: the pages' backgrounds (cut from the
  // pictures above), the tracks, the thumb and the mark images.
  t.pieces.push_back(Simple("page0", {kTabX, kTabY, 592, 493}, Role::Cut));
  t.pieces.push_back(Simple("page1", {kPaneX, 0, 1140, 452}, Role::Cut));
  t.pieces.push_back(Track("text.track", {584, kTabY, 592, 493}, 13));
  t.pieces.push_back(Track("pane.text.track", {1132, 0, 1140, 305}, 13));
  t.pieces.push_back(Track("pane.notes.track", {1132, 326, 1140, 452}, 10));
  t.pieces.push_back(Thumb("thumb", {1140, 495, 1157, 503}));
  t.pieces.push_back(MarkImage("mark.plain", {1140, 506, 1163, 514}, Glyph::Dot));
  t.pieces.push_back(MarkImage("mark.annot", {1100, 456, 1113, 469}, Glyph::Quill));
  t.pieces.push_back(MarkImage("mark.bookmark", {1117, 455, 1134, 469}, Glyph::Books));

  // Places: the main page's in the window; the text tab's pages' in the
  // window too, where the tab shows them (relative to "tab" when used).
  t.places.push_back({"caption", Within({369, 22, 579, 38})});
  for (const Tool& b : kTools) t.places.push_back({b.name, Within({b.left, 22, b.right, 39})});
  for (const Large& b : kLarge) t.places.push_back({b.name, Within({23, b.top, 68, b.top + 37})});
  t.places.push_back({"tab", Within({kTabX, kTabY, 592, 493})});
  auto onTab = [&](const char* name, Rect r) {
    t.places.push_back({name, Within({kTabX + r.left, kTabY + r.top, kTabX + r.right, kTabY + r.bottom})});
  };
  onTab("text.bar", {513, 0, 521, 452});
  onTab("text", {1, 1, 509, 451});
  onTab("pane.text.bar", {513, 0, 521, 305});
  onTab("pane.text", {1, 1, 509, 304});
  onTab("close", {499, 307, 522, 324});
  for (const auto& b : paneTools) onTab(b.name, {b.left, 307, b.left + 23, 324});
  onTab("pane.notes.bar", {513, 326, 521, 452});
  onTab("pane.notes", {1, 328, 509, 451});

  t.colors = {{"caption.back", KxColor(242, 238, 206)}, {"caption.text", kNavy}};
  return t;
}

}  // namespace

const Table& text_window() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
