// The about-the-program dialog (data files 51, 204, 170): two panes, the
// compilers and the books, each with a searchable list of names at the
// right, the list of an entry's books under it and the text of the entry
// chosen at the left, over five tool buttons for lines and marks. The
// pane region (55, 39)-(743, 527) is the pane tab's picture with the
// compilers' header in front; the books' header row in front lies in the
// stock area and is drawn over it at (443, 5) of the pane. The stock area
// also holds the tool buttons' hover and pressed faces, the thumb, the
// mark image and the search edits' drop-down.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Tool {
  const char* name;
  Rect normal;
  platform::POINT hover, pressed;
  Glyph glyph;
};
constexpr Tool kTools[] = {
    {"lastline", {143, 47, 166, 64}, {83, 603}, {217, 603}, Glyph::Up},
    {"nextline", {167, 47, 190, 64}, {107, 603}, {241, 603}, Glyph::Down},
    {"prevmark", {61, 47, 84, 64}, {1, 603}, {135, 603}, Glyph::Right},
    {"nextmark", {85, 47, 108, 64}, {25, 603}, {159, 603}, Glyph::Left},
    {"mark", {109, 47, 132, 64}, {49, 603}, {183, 603}, Glyph::Flag},
};

Piece Header(const std::string& name, Rect r, bool selected) {
  Piece p = Simple(name, r, Role::TabHeader);
  p.selected = selected;
  return p;
}

Caption HeaderText(const std::string& name, Rect r, const char* fa, const char* ar, const char* en, bool selected) {
  Caption c = Text(name, r, fa, ar, en, Align::Centre);
  c.font[0] = c.font[1] = 84;
  c.font[2] = 1;
  c.color = selected ? kNavy : KxColor(72, 82, 183);
  return c;
}

Caption Label(const std::string& name, Rect r, const char* fa, const char* ar, const char* en) {
  Caption c = Text(name, r, fa, ar, en, Align::End);
  c.font[0] = c.font[1] = 84;
  c.font[2] = 1;
  c.color = kOlive;
  return c;
}

Table Make() {
  Table t;
  t.name = "about_program";
  t.width = 800;
  t.height = 740;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"about", {51, 204, 170}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  // The pane tab's picture: a panel with the compilers' header in front.
  t.pieces.push_back(Simple("pane.panel", {55, 39, 743, 527}, Role::Panel));
  t.pieces.push_back(Header("pane.header.books", {503, 53, 606, 71}, false));
  t.pieces.push_back(Header("pane.header.authors", {627, 53, 730, 71}, true));
  t.pieces.push_back(Simple("title.field", {244, 44, 447, 67}, Role::Field));
  t.pieces.push_back(Simple("view.field", {58, 67, 446, 524}, Role::Field));
  t.pieces.push_back(Simple("search.field", {521, 76, 718, 99}, Role::Field));
  t.pieces.push_back(Simple("main.field", {496, 102, 730, 414}, Role::Field));
  t.pieces.push_back(Simple("related.field", {496, 443, 730, 524}, Role::Field));
  t.pieces.push_back(Simple("main.count.field", {670, 420, 724, 438}, Role::Field));
  t.pieces.push_back(Simple("related.count.field", {516, 420, 571, 438}, Role::Field));
  t.pieces.push_back(Track("view.track", {447, 67, 455, 523}, 13));
  t.pieces.push_back(Track("main.track", {731, 102, 739, 413}, 10));
  t.pieces.push_back(Track("related.track", {731, 444, 739, 523}, 10));
  t.pieces.push_back(Simple("pane", {55, 39, 743, 527}, Role::Cut));
  for (const Tool& tool : kTools) Button(t, tool.name, tool.normal, tool.hover, tool.pressed, tool.glyph);

  // The stock area: the thumb, the mark image, the books' header row.
  t.pieces.push_back(Thumb("thumb", {268, 602, 285, 610}));
  t.pieces.push_back(MarkImage("mark.image", {507, 602, 530, 610}, Glyph::Dot));
  t.pieces.push_back(Simple("books.panel", {0, 624, 240, 651}, Role::Panel));
  t.pieces.push_back(Header("books.header.books", {5, 633, 108, 651}, true));
  t.pieces.push_back(Header("books.header.authors", {129, 633, 232, 651}, false));
  Piece books = Simple("books", {0, 624, 240, 651}, Role::Cut);
  books.origin = {443, 5};
  t.pieces.push_back(books);
  // The search edits' history drop-down: its button up (in the edit) and
  // down, the list's track and the list's picture.
  Piece drop = Simple("drop.normal", {523, 78, 537, 97}, Role::Face);
  drop.glyph = Glyph::Down;
  t.pieces.push_back(drop);
  drop.name = "drop.pressed";
  drop.look = Look::Pressed;
  drop.rect = {250, 624, 264, 643};
  t.pieces.push_back(drop);
  t.pieces.push_back(Simple("drop.list", {300, 624, 495, 738}, Role::Field));
  t.pieces.push_back(Track("drop.track", {500, 626, 510, 735}, 11));

  const char* authors[] = {"نویسندگان", "المؤلفون", "Compilers"};
  const char* booksName[] = {"کتاب‌ها", "الكتب", "Books"};
  t.captions.push_back(
      HeaderText("pane.header.books", {505, 54, 604, 70}, booksName[0], booksName[1], booksName[2], false));
  t.captions.push_back(HeaderText("pane.header.authors", {629, 54, 728, 70}, authors[0], authors[1], authors[2], true));
  t.captions.push_back(
      HeaderText("books.header.books", {7, 634, 106, 650}, booksName[0], booksName[1], booksName[2], true));
  t.captions.push_back(
      HeaderText("books.header.authors", {131, 634, 230, 650}, authors[0], authors[1], authors[2], false));
  Caption title = Text("title", {200, 6, 599, 33}, "دربارهٔ کتابخانه", "عن المكتبة", "About the library", Align::Centre);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 23;
  title.shadow = true;
  t.captions.push_back(title);
  t.captions.push_back(Label("main.row", {600, 421, 667, 437}, "ردیف", "الصف", "Row"));
  t.captions.push_back(Label("related.row", {458, 421, 514, 437}, "ردیف", "الصف", "Row"));

  const struct {
    const char* name;
    Rect r;
  } places[] = {
      {"pane", {55, 39, 743, 527}},
      {"search", {523, 78, 716, 97}},
      {"main.bar", {731, 102, 739, 413}},
      {"main", {498, 104, 730, 412}},
      {"main.count", {696, 421, 723, 437}},
      {"main.row", {672, 422, 694, 436}},
      {"related.count", {543, 421, 570, 437}},
      {"related.row", {518, 422, 540, 436}},
      {"related.bar", {731, 444, 739, 523}},
      {"related", {498, 445, 730, 522}},
      {"title", {246, 46, 445, 65}},
      {"view.bar", {447, 67, 455, 523}},
      {"view", {60, 69, 446, 522}},
      {"header.authors", {627, 53, 730, 71}},
      {"header.books", {503, 53, 606, 71}},
      {"about", {697, 545, 740, 580}},
      {"goto", {263, 545, 306, 580}},
      {"notes", {212, 545, 255, 580}},
      {"print", {161, 545, 204, 580}},
      {"help", {110, 545, 153, 580}},
      {"return", {59, 545, 102, 580}},
  };
  for (const auto& p : places) t.places.push_back({p.name, Within(p.r)});
  for (const Tool& tool : kTools) t.places.push_back({tool.name, Within(tool.normal)});
  t.colors = {{"background", kCream}, {"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& about_program() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
