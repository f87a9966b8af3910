// The full-screen reader (data file 14, one picture in every language): the
// tool row at the top, the text over almost the whole window, and to the
// right the text tab's second page (the text over a footnote pane); below
// the picture the thumb, the mark images and the buttons' hover and
// pressed faces.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// One tool-row button. Only the left edges of its hover and pressed faces are stored, because
// their size follows from the normal face, so stock faces must be spaced by at least the button's
// width.
struct Tool {
  const char* name;
  int left, right;  // y 5 or 6 .. 23
  Glyph glyph;
  int hoverX, pressedX;  // in the strip y 603..620
};

constexpr Tool kTools[] = {
    {"notes", 712, 738, Glyph::Note, 0, 470},      {"print", 675, 701, Glyph::Print, 28, 498},
    {"help", 638, 664, Glyph::Help, 56, 526},      {"next", 218, 241, Glyph::Down, 209, 445},
    {"last", 194, 217, Glyph::Up, 84, 554},        {"mark", 160, 183, Glyph::Dot, 109, 579},
    {"nextmark", 136, 159, Glyph::Left, 134, 604}, {"prevmark", 112, 135, Glyph::Right, 159, 629},
    {"bookmark", 78, 101, Glyph::Books, 184, 654}, {"hilits", 61, 74, Glyph::Gear, 234, 679},
    {"hilit", 44, 60, Glyph::Check, 249, 694},     {"annots", 27, 40, Glyph::Info, 267, 712},
    {"annot", 10, 26, Glyph::Quill, 282, 727},
};

// Top left corner of the tab inside the window; the controls placed through onTab are measured
// from it.
constexpr int kTabX = 4, kTabY = 25;
// Left edge of the second page's picture, which lies 802 to the right of where the tab shows it
// (806 - 4).
constexpr int kPaneX = 806;

Table Make() {
  Table t;
  t.name = "full_reader";
  t.width = 1600;
  t.height = 625;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"window", {14, 14, 14}});

  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("text.field", {kTabX, kTabY, 786, 595}, Role::Field));
  for (const Tool& b : kTools) {
    // Edges are inclusive. "notes" (712..738, difference 26) starts at y 5 and is 19 rows high, so
    // its stock faces run 603..621; "next" (218..241, difference 23) starts at 6 with 18 rows,
    // 603..620.
    const int top = b.right - b.left > 24 ? 5 : 6;
    Faces(t, b.name, {b.left, top, b.right, 23}, {b.hoverX, 603, b.hoverX + b.right - b.left, 620 - (top - 6)},
          {b.pressedX, 603, b.pressedX + b.right - b.left, 620 - (top - 6)}, b.glyph);
  }
  Faces(t, "return", {769, 6, 792, 23}, {1015, 603, 1038, 620}, {1043, 603, 1066, 620}, Glyph::Return);
  Piece pane = Simple("pane", {kPaneX, kTabY, 1597, 595}, Role::Panel);
  pane.region = true;
  t.pieces.push_back(pane);
  t.pieces.push_back(Simple("pane.text.field", {kPaneX, kTabY, kPaneX + 782, 454}, Role::Field));
  t.pieces.push_back(Simple("pane.notes.field", {kPaneX, 475, kPaneX + 782, 595}, Role::Field));

  // Both pages are 792 by 571, so either one fills the same tab rectangle.
  t.pieces.push_back(Simple("page0", {kTabX, kTabY, 795, 595}, Role::Cut));
  t.pieces.push_back(Simple("page1", {kPaneX, kTabY, 1597, 595}, Role::Cut));
  t.pieces.push_back(Track("text.track", {787, kTabY, 795, 595}, 13));
  t.pieces.push_back(Track("pane.text.track", {1589, kTabY, 1597, 454}, 13));
  t.pieces.push_back(Track("pane.notes.track", {1589, 475, 1597, 595}, 10));
  t.pieces.push_back(Thumb("thumb", {1087, 602, 1104, 610}));
  t.pieces.push_back(MarkImage("mark.plain", {1087, 613, 1110, 621}, Glyph::Dot));
  t.pieces.push_back(MarkImage("mark.annot", {1070, 603, 1083, 616}, Glyph::Quill));
  t.pieces.push_back(MarkImage("mark.bookmark", {1130, 602, 1147, 616}, Glyph::Books));
  // "Close Footnote" wears the faces of "Return (Esc)".
  for (const char* look : {"normal", "hover", "pressed"}) {
    // The "return" faces must already be in the table, since the result is dereferenced unchecked.
    // Taking a copy matters too: push_back may reallocate the vector and invalidate a pointer into
    // it. The copy keeps its rectangle, so both names share the same pixels.
    Piece p = *t.FindPiece(std::string("return.") + look);
    p.name = std::string("close.") + look;
    p.role = Role::Cut;
    t.pieces.push_back(p);
  }

  for (const Tool& b : kTools) {
    // Must match the rule in the drawing loop above, or a button's place and its face would differ
    // by a row.
    const int top = b.right - b.left > 24 ? 5 : 6;
    t.places.push_back({b.name, Within({b.left, top, b.right, 23})});
  }
  t.places.push_back({"return", Within({769, 6, 792, 23})});
  t.places.push_back({"tab", Within({kTabX, kTabY, 795, 595})});
  // Takes a rectangle relative to the tab's corner and records it in window coordinates.
  // Second-page controls are therefore placed over the tab, not where their picture lies:
  // "pane.text.bar" starts at x 4 + 783 = 787, while its track is drawn at 806 + 783 = 1589.
  auto onTab = [&](const char* name, Rect r) {
    t.places.push_back({name, Within({kTabX + r.left, kTabY + r.top, kTabX + r.right, kTabY + r.bottom})});
  };
  onTab("text.bar", {783, 0, 791, 570});
  onTab("text", {1, 2, 782, 569});
  onTab("pane.text.bar", {783, 0, 791, 429});
  onTab("pane.text", {1, 2, 782, 428});
  // Lands at {769, 456, 792, 473}, the size of the "return" face it wears, in the gap between the
  // text pane (ending at 454) and the notes pane (starting at 475).
  onTab("close", {765, 431, 788, 448});
  onTab("pane.next", {112, 431, 135, 448});
  onTab("pane.last", {88, 431, 111, 448});
  onTab("pane.mark", {54, 431, 77, 448});
  onTab("pane.nextmark", {30, 431, 53, 448});
  onTab("pane.prevmark", {6, 431, 29, 448});
  onTab("pane.notes.bar", {783, 450, 791, 570});
  onTab("pane.notes", {1, 452, 782, 569});
  return t;
}

}  // namespace

// The table is built on the first call, and later calls return the same object.
const Table& full_reader() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
