// The book view page: four bitmaps. The main skin (data file 4, 186, 152)
// holds the page with the Min layout (the text beside the contents tree)
// and, in its stock area, the small footnote pane, the buttons' hover and
// pressed faces, the thumb, the mark images and the edits' drop-downs; the
// second skin (6, 187, 153) the Max layout (the text over the whole page)
// and the large footnote pane; the title skin (7) the contents tree over
// the whole page; the icon strip (5) the tree's node icons. Pieces are
// named "s<n>" after their slot in the page's skin array.
#include <vector>

#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

enum Sheet : unsigned { kMain = 0, kSecond = 1, kIcons = 2, kTitle = 3 };

// A small button's faces: normal on the picture, hover and pressed in the
// stock rows of the main skin.
struct Button {
  int normal, hover, pressed;  // slots
  Rect at;                     // the normal face on the main picture
  Glyph glyph;
};

constexpr int kRowY = 72;  // the Min layout's tool row, y 72..89
constexpr int kHoverY = 498, kPressedY = 520;

Rect Small(int x, int y) { return {x, y, x + 23, y + 17}; }

Piece On(Piece p, Sheet sheet) {
  p.sheets = 1u << sheet;
  return p;
}

Table Make() {
  Table t;
  t.name = "book_view";
  t.width = 1220;
  t.height = 740;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"main", {4, 186, 152}});
  t.sheets.push_back({"second", {6, 187, 153}, 1490, 550});
  t.sheets.push_back({"icons", {5, 5, 5}, 48, 32});
  t.sheets.push_back({"title", {7, 7, 7}, 780, 550});

  auto add = [&](Piece p, Sheet sheet) { t.pieces.push_back(On(p, sheet)); };

  // The pictures: the page, each layout's panel and the fields of its
  // text, tree and footnote panes.
  for (Sheet s : {kMain, kSecond, kTitle}) {
    Piece w = Simple(std::string("picture.") + t.sheets[s].name, t.window, Role::Window);
    if (s != kMain) w.rect = {0, 0, 776, 544};
    add(w, s);
  }
  add(Simple("min.panel", {45, 17, 776, 544}, Role::Panel), kMain);
  add(Simple("min.text.field", {71, 90, 459, 525}, Role::Field), kMain);
  add(Simple("min.tree.field", {507, 64, 752, 526}, Role::Field), kMain);
  add(Simple("min.position.field", {74, 43, 302, 68}, Role::Field), kMain);
  add(Simple("max.panel", {45, 17, 776, 544}, Role::Panel), kSecond);
  add(Simple("max.text.field", {71, 68, 742, 525}, Role::Field), kSecond);
  add(Simple("max.position.field", {393, 43, 577, 68}, Role::Field), kSecond);
  add(Simple("title.panel", {45, 17, 776, 544}, Role::Panel), kTitle);
  add(Simple("title.tree.field", {71, 64, 752, 526}, Role::Field), kTitle);
  DrawPageHeaders(t, kMain, 0);

  // The small footnote pane (main skin) and the large one (second skin).
  Piece small = Simple("minpane", {805, 58, 1201, 491}, Role::Panel);
  small.region = true;
  add(small, kMain);
  add(Simple("minpane.text.field", {805, 59, 1191, 373}, Role::Field), kMain);
  add(Simple("minpane.notes.field", {805, 395, 1191, 491}, Role::Field), kMain);
  Piece large = Simple("maxpane", {806, 37, 1485, 492}, Role::Panel);
  large.region = true;
  add(large, kSecond);
  add(Simple("maxpane.text.field", {806, 39, 1476, 361}, Role::Field), kSecond);
  add(Simple("maxpane.notes.field", {806, 383, 1476, 492}, Role::Field), kSecond);

  // Buttons. Hover and pressed faces lie in two stock rows of the main
  // skin, one column each; "Last Line" (slots 23-25) in column 1085.
  // Stock columns: ten from x 810, "Last Line" at 1085, four after it,
  // then a second pair of rows.
  std::vector<platform::POINT> columns;
  for (int i = 0; i < 10; ++i) columns.push_back({810 + 26 * i, kHoverY});
  for (int i = 0; i < 4; ++i) columns.push_back({1112 + 26 * i, kHoverY});
  for (int i = 0; i < 8; ++i) columns.push_back({810 + 26 * i, kHoverY + 44});
  std::size_t next = 0;
  auto faces = [&](const char* name, int normal, Rect at, Glyph glyph, int hoverX = -1) {
    platform::POINT c{hoverX, kHoverY};
    if (hoverX < 0) c = columns[next++];
    const int x = c.x, hoverY = c.y, pressedY = c.y + (kPressedY - kHoverY);
    Piece p = Simple("s" + std::to_string(normal), at, Role::Face);
    p.glyph = glyph;
    add(p, kMain);
    p.name = "s" + std::to_string(normal + 1);
    p.look = Look::Hover;
    p.rect = {x, hoverY, x + at.Width() - 1, hoverY + at.Height() - 1};
    add(p, kMain);
    p.name = "s" + std::to_string(normal + 2);
    p.look = Look::Pressed;
    p.rect = {x, pressedY, x + at.Width() - 1, pressedY + at.Height() - 1};
    add(p, kMain);
    (void)name;
  };
  // The Min layout's tool row, left to right.
  faces("fullscreen", 91, Small(76, kRowY), Glyph::OpenBook);
  faces("annot", 38, Small(101, kRowY), Glyph::Quill);
  // The two manager buttons: all three faces in the stock area.
  faces("hilit", 97, Small(149, kRowY), Glyph::Check);
  faces("index", 94, Small(197, kRowY), Glyph::Books);
  faces("prevmark", 29, Small(221, kRowY), Glyph::Right);
  faces("nextmark", 32, Small(245, kRowY), Glyph::Left);
  faces("mark", 35, Small(269, kRowY), Glyph::Dot);
  faces("last", 23, Small(294, kRowY), Glyph::Up, 1085);
  faces("next", 26, Small(318, kRowY), Glyph::Down);
  faces("adapt", 20, Small(441, kRowY), Glyph::Back);
  // Above the text: the book list and the book's brief; the corner
  // buttons of the text and the tree.
  faces("books", 41, Small(306, 47), Glyph::Books);
  faces("brief", 2, Small(331, 47), Glyph::Info);
  faces("textmax", 17, Small(48, 20), Glyph::Up);
  faces("titlemax", 65, Small(728, 20), Glyph::Up);
  // The tree's row.
  faces("nexttitle", 62, Small(510, 42), Glyph::Down);
  faces("prevtitle", 59, Small(536, 42), Glyph::Up);
  faces("openlevel", 53, Small(562, 42), Glyph::Forward);
  faces("closelevel", 56, Small(588, 42), Glyph::Back);
  faces("toggle", 47, Small(614, 42), Glyph::Dot);
  faces("indent", 50, Small(640, 42), Glyph::Right);
  // Both footnote panes' "Close Footnote".
  faces("close", 85, Small(1177, 374), Glyph::Cancel);
  // The managers: normal 7 and 11 in the stock area too.
  {
    const int x = 1000;
    for (int slot : {6, 7, 8}) {
      Piece p =
          Simple("s" + std::to_string(slot), {x + (slot - 6) * 26, 586, x + (slot - 6) * 26 + 23, 603}, Role::Face);
      p.glyph = Glyph::Gear;
      p.look = slot == 6 ? Look::Hover : slot == 8 ? Look::Pressed : Look::Normal;
      add(p, kMain);
    }
    for (int slot : {10, 11, 12}) {
      Piece p = Simple("s" + std::to_string(slot),
                       {x + 80 + (slot - 10) * 26, 586, x + 80 + (slot - 10) * 26 + 23, 603}, Role::Face);
      p.glyph = Glyph::Info;
      p.look = slot == 10 ? Look::Hover : slot == 12 ? Look::Pressed : Look::Normal;
      add(p, kMain);
    }
  }

  // Cuts of the pictures: the layouts' backgrounds, the per-book pages'
  // and the text pages', and the panes'.
  add(Simple("s13", {45, 17, 776, 544}, Role::Cut), kMain);
  add(Simple("s14", {72, 91, 468, 524}, Role::Cut), kMain);
  add(Simple("s88", {805, 58, 1201, 491}, Role::Cut), kMain);
  add(Simple("s69", {45, 17, 776, 544}, Role::Cut), kSecond);
  add(Simple("s70", {72, 69, 751, 524}, Role::Cut), kSecond);
  add(Simple("s82", {806, 37, 1485, 492}, Role::Cut), kSecond);
  add(Simple("s73", {45, 17, 776, 544}, Role::Cut), kTitle);

  // Scroll-bar tracks, on the pictures where the bars sit.
  add(Track("s15", {460, 91, 468, 524}, 10), kMain);
  add(Track("s44", {743, 66, 751, 515}, 10), kMain);
  add(Track("s45", {510, 516, 742, 524}, 9, false), kMain);
  add(Track("s89", {1192, 58, 1200, 373}, 10), kMain);
  add(Track("s90", {1192, 394, 1200, 491}, 10), kMain);
  add(Track("s71", {743, 69, 751, 524}, 10), kSecond);
  add(Track("s83", {1477, 37, 1485, 361}, 10), kSecond);
  add(Track("s84", {1477, 382, 1485, 492}, 10), kSecond);
  add(Track("s74", {743, 64, 751, 515}, 10), kTitle);
  add(Track("s75", {73, 516, 742, 524}, 9, false), kTitle);

  // The thumb, the mark images and the edits' drop-downs in the stock
  // area below the picture.
  add(Thumb("s16", {756, 602, 773, 610}), kMain);
  add(MarkImage("s1", {780, 602, 797, 614}, Glyph::Books), kMain);
  add(MarkImage("s80", {800, 602, 823, 610}, Glyph::Dot), kMain);
  add(MarkImage("s81", {826, 602, 839, 615}, Glyph::Quill), kMain);
  {
    Piece p = Simple("s76", {850, 602, 862, 621}, Role::Face);
    p.glyph = Glyph::Down;
    add(p, kMain);
    p.name = "s77";
    p.look = Look::Pressed;
    p.rect = {866, 602, 878, 621};
    add(p, kMain);
  }
  add(Simple("s79", {880, 625, 972, 736}, Role::Field), kMain);
  add(Simple("s105", {980, 625, 1023, 736}, Role::Field), kMain);
  add(Track("s78", {1030, 626, 1040, 735}, 11), kMain);
  add(Track("s104", {1045, 626, 1055, 735}, 11), kMain);

  // The tree's node icons: open branch, leaf, closed branch and their masks.
  Piece icons = Simple("s100", {0, 0, 47, 31}, Role::Strip);
  icons.strip = StripKind::TreeIcons;
  icons.frames = 6;
  icons.framesPerRow = 3;
  add(icons, kIcons);

  // Words on the pictures: what the two edits hold.
  auto caption = [&](const std::string& name, Rect r, const char* fa, const char* ar, const char* en, Sheet s) {
    Caption c = Text(name, r, fa, ar, en, Align::Centre);
    c.font[0] = c.font[1] = 84;
    c.font[2] = 1;
    c.sheets = 1u << s;
    t.captions.push_back(c);
  };
  caption("min.volume", {358, 22, 428, 40}, "جلد", "الجزء", "Volume", kMain);
  caption("min.page", {430, 22, 478, 40}, "صفحه", "الصفحة", "Page", kMain);
  caption("max.volume", {632, 22, 704, 40}, "جلد", "الجزء", "Volume", kSecond);
  caption("max.page", {706, 22, 758, 40}, "صفحه", "الصفحة", "Page", kSecond);
  caption("min.contents", {510, 20, 720, 38}, "فهرست مطالب", "فهرس المحتويات", "Contents", kMain);
  // The title sheet is one file for every language: no words on it.

  // Places (window coordinates of the 800 x 600 page).
  t.places = {
      {"view.tab", Within({45, 17, 776, 544})},
      {"min.pav.tab", Within({72, 91, 468, 524})},
      {"max.pav.tab", Within({72, 69, 751, 524})},
      {"min.view", Within({73, 93, 458, 523})},
      {"min.view.bar", Within({460, 91, 468, 524})},
      {"max.view", Within({73, 71, 742, 523})},
      {"max.view.bar", Within({743, 69, 751, 524})},
      {"min.tree", Within({510, 67, 741, 515})},
      {"min.tree.vbar", Within({743, 66, 751, 515})},
      {"min.tree.hbar", Within({510, 516, 742, 524})},
      {"title.tree", Within({73, 66, 742, 515})},
      {"title.tree.vbar", Within({743, 64, 751, 515})},
      {"title.tree.hbar", Within({73, 516, 742, 524})},
      {"min.position", Within({76, 45, 300, 66})},
      {"max.position", Within({395, 45, 575, 66})},
      {"min.volume", Within({358, 45, 428, 66})},
      {"min.page", Within({432, 45, 468, 66})},
      {"max.volume", Within({632, 45, 704, 66})},
      {"max.page", Within({708, 45, 750, 66})},
      {"return", Within({59, 545, 102, 580})},
      {"help", Within({110, 545, 153, 580})},
      {"print", Within({161, 545, 204, 580})},
      {"tonotes", Within({212, 545, 255, 580})},
      // The small pane, relative to its region (805, 58) and then placed in
      // "TabMinPav"; the large one relative to (806, 37) in "TabMaxPav".
      {"minpane.view", Within({806, 60, 1191, 372})},
      {"minpane.view.bar", Within({1192, 58, 1200, 373})},
      {"minpane.notes", Within({806, 396, 1191, 490})},
      {"minpane.notes.bar", Within({1192, 394, 1200, 491})},
      {"maxpane.view", Within({807, 40, 1476, 360})},
      {"maxpane.view.bar", Within({1477, 37, 1485, 361})},
      {"maxpane.notes", Within({807, 384, 1476, 491})},
      {"maxpane.notes.bar", Within({1477, 382, 1485, 492})},
  };
  // The Max layout's tool row, y 48..65, from x 76 to 375.
  const char* maxRow[] = {"fullscreen", "annot",    "annots", "hilit", "hilits", "index",
                          "prevmark",   "nextmark", "mark",   "last",  "next",   "adapt"};
  for (int i = 0; i < 12; ++i) t.places.push_back({std::string("max.") + maxRow[i], Box(76 + 25 * i, 48, 24, 18)});
  const struct {
    const char* name;
    Rect at;
  } minRow[] = {{"fullscreen", Small(76, kRowY)}, {"annot", Small(101, kRowY)},    {"annots", Small(125, kRowY)},
                {"hilit", Small(149, kRowY)},     {"hilits", Small(173, kRowY)},   {"index", Small(197, kRowY)},
                {"prevmark", Small(221, kRowY)},  {"nextmark", Small(245, kRowY)}, {"mark", Small(269, kRowY)},
                {"last", Small(294, kRowY)},      {"next", Small(318, kRowY)},     {"adapt", Small(441, kRowY)},
                {"books", Small(306, 47)},        {"brief", Small(331, 47)},       {"textmax", Small(48, 20)},
                {"titlemax", Small(728, 20)},     {"nexttitle", Small(510, 42)},   {"prevtitle", Small(536, 42)},
                {"openlevel", Small(562, 42)},    {"closelevel", Small(588, 42)},  {"toggle", Small(614, 42)},
                {"indent", Small(640, 42)}};
  for (const auto& b : minRow) t.places.push_back({std::string("min.") + b.name, Within(b.at)});
  for (const char* b : {"books", "brief"})
    t.places.push_back({std::string("max.") + b, Box(std::string(b) == "books" ? 580 : 605, 47, 24, 18)});
  t.places.push_back({"max.textmin", Within(Small(48, 20))});
  // The title layout: its corner button and the tree's row.
  t.places.push_back({"title.titlemin", Within(Small(48, 20))});
  const char* titleRow[] = {"nexttitle", "prevtitle", "openlevel", "closelevel", "toggle", "indent"};
  for (int i = 0; i < 6; ++i)
    t.places.push_back({std::string("title.") + titleRow[i], Within(Small(510 + 26 * i, 42))});
  // Both panes' tool rows (pane coordinates as in the text window's).
  const struct {
    const char* name;
    int left;
  } paneRow[] = {{"next", 112}, {"last", 88}, {"mark", 54}, {"nextmark", 30}, {"prevmark", 6}};
  for (const auto& b : paneRow) {
    t.places.push_back({std::string("minpane.") + b.name, Within(Small(805 + b.left, 374))});
    t.places.push_back({std::string("maxpane.") + b.name, Within(Small(806 + b.left, 362))});
  }
  t.places.push_back({"minpane.close", Within(Small(1177, 374))});
  t.places.push_back({"maxpane.close", Within(Small(1461, 362))});

  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& book_view() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
