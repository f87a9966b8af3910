// The search page: its normal layout in the top-left 800 x 600 of the main
// skin (data files 21, 195, 161), the stock area right of and below it with
// the pictures of the pages that picture does not show (the title tree,
// both wildcard groups, the header strips of the word-list pane) and every
// face a button swaps to; the maximized layout with the large title pane
// below it in the maximized skin (data file 22, one for every language).
// Places are the page's control rectangles in the page host's 800 x 600
// area; a control lies over its own picture, so each normal face is cut
// from where the button stands. The layout is the same in every language:
// only the captions change.
#include <algorithm>

#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr unsigned kMain = 1u << 0, kWide = 1u << 1;

// Where the containers of the screen lie in the page host's area.
constexpr platform::POINT kLayouts{44, 15};     // "TabListShow"
constexpr platform::POINT kLists{484, 46};      // "TabLists"
constexpr platform::POINT kListTab{498, 61};    // "TxtListTab" and "TitlListTab"
constexpr platform::POINT kAddress{72, 220};    // "MiLargAdrTab" and "MaLargAdrTab"
constexpr platform::POINT kGroup1{801, 1};      // the group 1 page's picture in the stock area
constexpr platform::POINT kGroup2{801, 361};    // the group 2 page's picture
constexpr platform::POINT kTitles{1133, 1};     // the normal title page's picture
constexpr platform::POINT kWideTitles{3, 602};  // the maximized title page's picture (maximized skin)
constexpr platform::POINT kTextStrip{1081, 1};  // the header strip of "Search In Text"
constexpr platform::POINT kTitleStrip{1107, 1};

// A rectangle of the page's layout (right and bottom included) moved
// by the origin of its container.
Rect In(platform::POINT origin, int left, int top, int right, int bottom) {
  return {origin.x + left, origin.y + top, origin.x + right, origin.y + bottom};
}
platform::RECT Window(const Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

// Hands out room for faces in the stock area, shelf by shelf.
class Stock {
 public:
  Stock(Rect area) : area_(area), x_(area.left), y_(area.top) {}
  platform::POINT Take(int width, int height) {
    if (x_ + width - 1 > area_.right) {
      x_ = area_.left;
      y_ += shelf_ + 2;
      shelf_ = 0;
    }
    const platform::POINT at{x_, y_};
    x_ += width + 2;
    shelf_ = std::max(shelf_, height);
    return at;
  }

 private:
  Rect area_;
  int x_, y_, shelf_ = 0;
};

class Builder {
 public:
  Builder() : stock_(Rect{1133, 312, 1599, 720}), lowStock_(Rect{2, 664, 600, 720}) {}

  Table Make();

 private:
  Piece& Add(Piece p, unsigned sheets = kMain) {
    p.sheets = sheets;
    t_.pieces.push_back(std::move(p));
    return t_.pieces.back();
  }
  void Place(const std::string& name, const Rect& r) { t_.places.push_back({name, Window(r)}); }
  // A button: its normal face where it stands, hover and pressed faces in
  // the stock area; the place under the same name.
  void Button(const std::string& name, const Rect& r, Glyph glyph, unsigned sheets = kMain);
  // Faces drawn in a page's picture for a button whose pieces come from
  // elsewhere (the same button on another page).
  void Face(const std::string& name, const Rect& r, Glyph glyph, unsigned sheets = kMain);
  // Three faces of the stock area only (the search and expansion buttons'
  // running and paused looks).
  void StockFaces(const std::string& name, int width, int height, Glyph glyph);
  void Track(const std::string& name, const Rect& r, bool vertical, unsigned sheets = kMain);
  void Field(const std::string& name, const Rect& r, unsigned sheets = kMain) {
    Add(Simple(name, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, Role::Field), sheets);
  }
  void Header(const std::string& name, const Rect& r, bool selected, Glyph glyph = Glyph::None, bool vertical = false);
  void Label(const std::string& name, const Rect& r, const char* fa, const char* ar, const char* en,
             Align align = Align::Centre, unsigned sheets = kMain);
  void ExactKeys(const std::string& name, const Rect& r, Look look);
  // The controls of a group page, drawn at `origin` (its picture); the
  // pieces the screen uses are cut from group 1's picture only.
  void GroupPage(platform::POINT origin, int group);
  void TitlePage(platform::POINT origin, bool wide);
  // The two vertical headers of the word-list pane, one selected.
  void Strip(const std::string& prefix, platform::POINT origin, int selected);
  void Normal();
  void Wide();

  Table t_;
  Stock stock_, lowStock_;
};

void Builder::Button(const std::string& name, const Rect& r, Glyph glyph, unsigned sheets) {
  const platform::POINT hover = stock_.Take(r.Width(), r.Height());
  const platform::POINT pressed = stock_.Take(r.Width(), r.Height());
  const std::size_t first = t_.pieces.size();
  build::Button(t_, name, r, hover, pressed, glyph);
  t_.pieces[first].sheets = sheets;
  t_.pieces[first + 1].sheets = kMain;
  t_.pieces[first + 2].sheets = kMain;
  Place(name, r);
}

void Builder::Face(const std::string& name, const Rect& r, Glyph glyph, unsigned sheets) {
  Piece p = Simple(name, r, Role::Face);
  p.glyph = glyph;
  Add(p, sheets);
}

void Builder::StockFaces(const std::string& name, int width, int height, Glyph glyph) {
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  const char* suffix[] = {".normal", ".hover", ".pressed"};
  for (int i = 0; i < 3; ++i) {
    const platform::POINT at = stock_.Take(width, height);
    Piece p = Simple(name + suffix[i], At(at.x, at.y, width, height), Role::Face);
    p.look = looks[i];
    p.glyph = glyph;
    Add(p);
  }
}

void Builder::Track(const std::string& name, const Rect& r, bool vertical, unsigned sheets) {
  Piece p = Simple(name, r, Role::Track);
  p.vertical = vertical;
  p.buttonSize = 10;
  Add(p, sheets);
}

void Builder::Header(const std::string& name, const Rect& r, bool selected, Glyph glyph, bool vertical) {
  Piece p = Simple(name, r, Role::TabHeader);
  p.selected = selected;
  p.glyph = glyph;
  p.vertical = vertical;
  Add(p);
}

void Builder::Label(const std::string& name, const Rect& r, const char* fa, const char* ar, const char* en, Align align,
                    unsigned sheets) {
  Caption c = Text(name, r, fa, ar, en, align);
  c.sheets = sheets;
  t_.captions.push_back(c);
}

void Builder::ExactKeys(const std::string& name, const Rect& r, Look look) {
  Piece p = Simple(name, r, Role::KeyPad);
  p.look = look;
  Add(p);
  Label(name + ".label", {r.left + 2, r.top + 1, r.right - 2, r.bottom - 1}, "دقیق", "مطابق", "Exact");
}

void Builder::Strip(const std::string& prefix, platform::POINT origin, int selected) {
  Header(prefix + ".text", In(origin, 0, 6, 19, 191), selected == 0, Glyph::OpenBook, true);
  Header(prefix + ".titles", In(origin, 0, 196, 19, 372), selected == 1, Glyph::Note, true);
}

void Builder::GroupPage(platform::POINT o, int group) {
  const bool first = group == 0;
  const std::string g = "group" + std::to_string(group + 1);
  // Its headers, this group's selected.
  Header(g + ".header.list", In(o, 149, 5, 222, 23), false);
  Header(g + ".header.group1", In(o, 75, 5, 148, 23), group == 0);
  Header(g + ".header.group2", In(o, 1, 5, 74, 23), group == 1);
  Label(g + ".header.list.label", In(o, 151, 6, 220, 22), "فهرست", "القائمة", "List");
  Label(g + ".header.group1.label", In(o, 77, 6, 146, 22), "گروه ۱", "مجموعة ١", "Group 1");
  Label(g + ".header.group2.label", In(o, 3, 6, 72, 22), "گروه ۲", "مجموعة ٢", "Group 2");
  Field(g + ".pattern.field", In(o, 71, 52, 221, 71));
  Field(g + ".listedit.field", In(o, 71, 76, 221, 95));
  Field(g + ".list.field", In(o, 3, 100, 225, 287));
  Add(Simple(g + ".progress", In(o, 114, 36, 173, 41), Role::ProgressBack));
  ExactKeys(g + ".exact", In(o, 47, 29, 101, 48), Look::Normal);
  struct Key {
    const char* name;
    Rect r;
    Glyph glyph;
  };
  const Key keys[] = {
      {"star", {202, 31, 216, 46}, Glyph::None},    {"any", {187, 31, 201, 46}, Glyph::None},
      {"stop", {1, 29, 41, 48}, Glyph::Stop},       {"patternkeyboard", {46, 54, 67, 69}, Glyph::Keyboard},
      {"expand", {1, 52, 41, 71}, Glyph::Search},   {"listkeyboard", {46, 78, 67, 93}, Glyph::Keyboard},
      {"transfer", {13, 78, 30, 93}, Glyph::Down},  {"group", {175, 318, 213, 348}, Glyph::None},
      {"tick", {134, 318, 172, 348}, Glyph::Check}, {"none", {93, 318, 131, 348}, Glyph::None},
      {"invert", {52, 318, 90, 348}, Glyph::None},  {"all", {11, 318, 49, 348}, Glyph::None},
  };
  for (const Key& k : keys) {
    const Rect r = In(o, k.r.left, k.r.top, k.r.right, k.r.bottom);
    const std::string name = std::string("group.") + k.name;
    // The faces that other pages' buttons share are cut elsewhere.
    const bool shared = name == "group.stop" || name == "group.expand" || name == "group.patternkeyboard" ||
                        name == "group.listkeyboard" || name == "group.transfer";
    if (first && !shared)
      Button(name, r, k.glyph);
    else
      Face(g + "." + k.name + ".face", r, k.glyph);
  }
  if (first) {
    Track("group.track", In(o, 217, 99, 225, 288), true);
    // Places relative to the list tab: the same on every group page.
    auto place = [&](const std::string& name, int l, int tp, int r, int b) { Place(name, In(kListTab, l, tp, r, b)); };
    place("group.progress", 114, 36, 173, 41);
    place("group.exact", 47, 29, 101, 48);
    place("group.stop", 1, 29, 41, 48);
    place("group.pattern", 71, 52, 221, 71);
    place("group.patternkeyboard", 46, 54, 67, 69);
    place("group.expand", 1, 52, 41, 71);
    place("group.listedit", 71, 76, 221, 95);
    place("group.listkeyboard", 46, 78, 67, 93);
    place("group.transfer", 13, 78, 30, 93);
    place("group.bar", 217, 99, 225, 288);
    place("group.list", 3, 100, 215, 287);
    place("group.count", 150, 295, 215, 311);
    place("group.row", 87, 296, 147, 310);
    place("group.ticked", 7, 295, 71, 312);
    for (const char* name :
         {"group.star", "group.any", "group.group", "group.tick", "group.none", "group.invert", "group.all"}) {
      // Button() placed them at the picture in the stock area: move them
      // to the list tab.
      for (skins::Place& p : t_.places)
        if (p.name == name) {
          p.rect.left += kListTab.x - o.x;
          p.rect.right += kListTab.x - o.x;
          p.rect.top += kListTab.y - o.y;
          p.rect.bottom += kListTab.y - o.y;
        }
    }
  } else {
    Track(g + ".track", In(o, 217, 99, 225, 288), true);
  }
  // Captions of the faces that carry words.
  struct Word {
    const char* name;
    Rect r;
    const char *fa, *ar, *en;
  };
  const Word words[] = {
      {"star", {202, 31, 216, 46}, "*", "*", "*"},
      {"any", {187, 31, 201, 46}, "؟", "؟", "?"},
      {"group", {175, 318, 213, 348}, "گروه", "زمرة", "Group"},
      {"none", {93, 318, 131, 348}, "هیچ", "مسح", "None"},
      {"invert", {52, 318, 90, 348}, "وارون", "عكس", "Invert"},
      {"all", {11, 318, 49, 348}, "همه", "الكل", "All"},
  };
  for (const Word& w : words) {
    Label(g + "." + w.name + ".label", FaceLabelArea(In(o, w.r.left, w.r.top, w.r.right, w.r.bottom)), w.fa, w.ar,
          w.en);
    if (!first) continue;
    // The same words on the hover and pressed faces in the stock area.
    for (const char* look : {".hover", ".pressed"})
      if (const Piece* face = t_.FindPiece(std::string("group.") + w.name + look)) {
        const Rect f = face->rect;
        Label(std::string("group.") + w.name + look + ".label", FaceLabelArea(f), w.fa, w.ar, w.en);
      }
  }
}

void Builder::TitlePage(platform::POINT o, bool wide) {
  const unsigned sheet = wide ? kWide : kMain;
  const int shift = wide ? 4 : 0;  // the maximized page's buttons stand four pixels further
  struct Key {
    const char* name;
    int left;
    Glyph glyph;
  };
  const Key keys[] = {{"nexttitle", 138, Glyph::Down}, {"prevtitle", 114, Glyph::Up}, {"openlevel", 84, Glyph::Right},
                      {"closelevel", 60, Glyph::Left}, {"toggle", 31, Glyph::Dot},    {"indent", 2, Glyph::Note}};
  for (const Key& k : keys) {
    const Rect r = In(o, k.left + shift, 8, k.left + shift + 23, 25);
    if (!wide)
      Button(std::string("title.") + k.name, r, k.glyph);
    else
      Face(std::string("wide.title.") + k.name + ".face", r, k.glyph, kWide);
    const Rect at = In(kAddress, k.left + shift, 8, k.left + shift + 23, 25);
    const std::string name = std::string(wide ? "wide.title." : "title.") + k.name;
    if (!wide) {
      for (skins::Place& p : t_.places)
        if (p.name == name) p.rect = Window(at);
    } else {
      Place(name, at);
    }
  }
  const int right = wide ? 670 : 359;
  Field(wide ? "wide.tree.field" : "tree.field", In(o, 1, 32, right + 8, 304), sheet);
  Track(wide ? "wide.tree.vtrack" : "tree.vtrack", In(o, right + 1, 31, right + 9, 304), true, sheet);
  Track(wide ? "wide.tree.htrack" : "tree.htrack", In(o, 0, 296, right - 1, 304), false, sheet);
}

void Builder::Normal() {
  const platform::POINT L = kLayouts;
  Add(Simple("layout", In(L, 0, 0, 731, 526), Role::Cut));
  Place("layouts", In(L, 0, 0, 731, 526));
  // The hit list and the address tab's hit page.
  Place("hits", In(L, 29, 31, 387, 204));
  Place("hits.bar", In(L, 388, 29, 396, 205));
  Field("hits.field", In(L, 29, 29, 396, 205));
  Track("hits.track", In(L, 388, 29, 396, 205), true);
  Button("maximize", In(L, 28, 21, 40, 29), Glyph::Up);
  Place("address", In(L, 28, 205, 396, 509));
  Add(Simple("hitpage", In(kAddress, 0, 0, 368, 304), Role::Cut));
  struct Key {
    const char* name;
    int left;
    Glyph glyph;
  };
  const Key keys[] = {{"nextline", 112, Glyph::Down},
                      {"lastline", 88, Glyph::Up},
                      {"mark", 54, Glyph::Flag},
                      {"nextmark", 30, Glyph::Forward},
                      {"prevmark", 6, Glyph::Back}};
  for (const Key& k : keys) Button(std::string("address.") + k.name, In(kAddress, k.left, 8, k.left + 23, 25), k.glyph);
  Place("address.count", In(kAddress, 298, 8, 354, 22));
  Place("address.number", In(kAddress, 256, 8, 296, 22));
  Field("address.number.field", In(kAddress, 256, 8, 296, 22));
  Place("address.textbar", In(kAddress, 360, 31, 368, 304));
  Place("address.text", In(kAddress, 1, 32, 359, 303));
  Field("address.text.field", In(kAddress, 1, 31, 368, 304));
  Track("text.track", In(kAddress, 360, 31, 368, 304), true);
  Place("address.treevbar", In(kAddress, 360, 31, 368, 304));
  Place("address.treehbar", In(kAddress, 0, 296, 358, 304));
  Place("address.tree", In(kAddress, 1, 32, 359, 295));
  Label("address.caption", In(kAddress, 140, 7, 250, 25), "متن یافته‌ها", "نص النتائج",
        "Hits in their text");

  // The word-list pane: its header strip and the list page of the text search.
  Place("lists", In(kLists, 0, 0, 265, 379));
  Place("lists.tab", In(kListTab, 0, 0, 225, 351));
  Strip("lists", {kLists.x + 242, kLists.y}, 0);
  Place("lists.header.text", In(kLists, 242, 6, 261, 191));
  Place("lists.header.titles", In(kLists, 242, 196, 261, 372));
  Add(Simple("listpage", In(kListTab, 0, 0, 225, 351), Role::Cut));
  Header("list.header.list", In(kListTab, 149, 5, 222, 23), true);
  // The headers the list tab's three pages are picked by.
  Place("list.header.list", In(kListTab, 149, 5, 222, 23));
  Place("list.header.group1", In(kListTab, 75, 5, 148, 23));
  Place("list.header.group2", In(kListTab, 1, 5, 74, 23));
  Header("list.header.group1", In(kListTab, 75, 5, 148, 23), false);
  Header("list.header.group2", In(kListTab, 1, 5, 74, 23), false);
  Label("list.header.list.label", In(kListTab, 151, 6, 220, 22), "فهرست", "القائمة", "List");
  Label("list.header.group1.label", In(kListTab, 77, 6, 146, 22), "گروه ۱", "مجموعة ١", "Group 1");
  Label("list.header.group2.label", In(kListTab, 3, 6, 72, 22), "گروه ۲", "مجموعة ٢", "Group 2");
  Place("list.edit", In(kListTab, 50, 28, 214, 47));
  Field("list.edit.field", In(kListTab, 50, 28, 214, 47));
  Button("list.keyboard", In(kListTab, 25, 30, 46, 45), Glyph::Keyboard);
  Button("list.transfer", In(kListTab, 5, 30, 22, 45), Glyph::Down);
  Place("list.bar", In(kListTab, 216, 52, 224, 318));
  Place("list.words", In(kListTab, 3, 53, 214, 313));
  Field("list.words.field", In(kListTab, 3, 52, 224, 318));
  Track("list.track", In(kListTab, 216, 52, 224, 318), true);
  Place("list.count", In(kListTab, 109, 325, 187, 340));
  Place("list.row", In(kListTab, 45, 326, 105, 340));
  Field("list.row.field", In(kListTab, 45, 326, 105, 340));

  // The query area.
  Place("progress", In(L, 480, 418, 650, 423));
  Add(Simple("progress.back", In(L, 480, 418, 650, 423), Role::ProgressBack));
  struct Operator {
    const char* name;
    int left;
    const char *fa, *ar, *en;
  };
  // The priority signs as a right-to-left query shows them: the opener at
  // the right.
  const Operator operators[] = {{"phrase", 663, "«»", "«»", "\""}, {"and", 642, "&", "&", "&"},
                                {"or", 621, "یا", "أو", "|"},      {"not", 600, "!", "!", "!"},
                                {"open", 579, "(", "(", ")"},      {"close", 558, ")", ")", "("}};
  for (const Operator& op : operators) {
    const Rect r = In(L, op.left, 444, op.left + 20, 469);
    // Hover and pressed faces of the operators lie in the row below the
    // picture, eleven pixels to the right of their buttons.
    const std::string name = std::string("query.") + op.name;
    build::Button(t_, name, r, {r.left + 11, 603}, {r.left + 11, 633}, Glyph::None);
    Place(name, r);
    for (const char* look : {".normal", ".hover", ".pressed"}) {
      const Rect f = t_.FindPiece(name + look)->rect;
      Caption c = Text(name + look + ".label", FaceLabelArea(f), op.fa, op.ar, op.en, Align::Centre);
      c.font[0] = c.font[1] = 85;
      c.font[2] = 2;
      t_.captions.push_back(c);
    }
  }
  const Rect exact = In(L, 495, 447, 549, 466);
  ExactKeys("exact.up", exact, Look::Normal);
  Place("query.exact", exact);
  const platform::POINT down = lowStock_.Take(exact.Width(), exact.Height());
  ExactKeys("exact.down", At(down.x, down.y, exact.Width(), exact.Height()), Look::Pressed);
  Button("query.stop", In(L, 450, 447, 490, 466), Glyph::Stop);
  Place("query.edit", In(L, 523, 474, 687, 493));
  Field("query.edit.field", In(L, 523, 474, 687, 493));
  Button("query.keyboard", In(L, 498, 476, 519, 491), Glyph::Keyboard);
  Button("query.search", In(L, 450, 471, 490, 490), Glyph::Search);
  StockFaces("running", 41, 20, Glyph::Pause);
  StockFaces("paused", 41, 20, Glyph::Right);

  // The page buttons of the top page that are the page's own.
  Button("button.range", {314, 545, 357, 580}, Glyph::Books);
  Place("button.text", {263, 545, 306, 580});
  Place("button.notes", {212, 545, 255, 580});
  Place("button.print", {161, 545, 204, 580});
  Place("button.help", {110, 545, 153, 580});
  Place("button.return", {59, 545, 102, 580});
  Label("query.title", In(L, 556, 420, 702, 440), "عبارت جست‌وجو", "عبارة البحث", "Search phrase");
}

void Builder::Wide() {
  const platform::POINT L = kLayouts;
  Add(Simple("wide.window", {0, 0, 775, 600}, Role::Panel), kWide);
  Add(Simple("wide.layout", In(L, 0, 0, 731, 526), Role::Cut), kWide);
  Place("wide.hits", In(L, 29, 31, 698, 204));
  Place("wide.hits.bar", In(L, 699, 29, 707, 205));
  Field("wide.hits.field", In(L, 29, 29, 707, 205), kWide);
  Track("wide.hits.track", In(L, 699, 29, 707, 205), true, kWide);
  // The minimize button's normal face lies in the maximized skin, its other
  // two in the main skin's stock area.
  Button("minimize", In(L, 28, 21, 40, 29), Glyph::Down, kWide);
  Place("wide.address", In(L, 28, 205, 707, 509));
  Add(Simple("wide.hitpage", In(kAddress, 0, 0, 679, 304), Role::Cut), kWide);
  for (int left : {112, 88, 54, 30, 6}) {
    const Glyph glyphs[] = {Glyph::Down, Glyph::Up, Glyph::Flag, Glyph::Forward, Glyph::Back};
    const int i = left == 112 ? 0 : left == 88 ? 1 : left == 54 ? 2 : left == 30 ? 3 : 4;
    Face("wide.address.face" + std::to_string(i), In(kAddress, left, 8, left + 23, 25), glyphs[i], kWide);
  }
  Place("wide.caption", In(kAddress, 227, 5, 451, 25));
  Place("wide.count", In(kAddress, 611, 8, 667, 23));
  Place("wide.number", In(kAddress, 568, 8, 608, 22));
  Field("wide.number.field", In(kAddress, 568, 8, 608, 22), kWide);
  Place("wide.textbar", In(kAddress, 671, 31, 679, 304));
  Place("wide.text", In(kAddress, 1, 32, 670, 303));
  Field("wide.text.field", In(kAddress, 1, 31, 679, 304), kWide);
  Track("wide.text.track", In(kAddress, 671, 31, 679, 304), true, kWide);
  Place("wide.treevbar", In(kAddress, 671, 31, 679, 304));
  Place("wide.treehbar", In(kAddress, 0, 296, 669, 304));
  Place("wide.tree", In(kAddress, 1, 32, 670, 295));
  Add(Simple("wide.titlepage", In(kWideTitles, 0, 0, 679, 304), Role::Panel), kWide);
  TitlePage(kWideTitles, true);
}

Table Builder::Make() {
  t_.name = "search_page";
  t_.width = 1600;
  t_.height = 721;
  t_.window = {0, 0, 799, 599};
  t_.sheets.push_back({"main", {21, 195, 161}});
  t_.sheets.push_back({"wide", {22, 22, 22}, 780, 910});
  Add(Simple("window", t_.window, Role::Window));
  DrawPageHeaders(t_, 0, 1);
  // The pictures of the pages the main picture does not show.
  Add(Simple("group1page", In(kGroup1, 0, 0, 225, 351), Role::Panel));
  Add(Simple("group2page", In(kGroup2, 0, 0, 225, 351), Role::Panel));
  Add(Simple("titlepage", In(kTitles, 0, 0, 368, 304), Role::Panel));
  Piece textStrip = Simple("textstrip", In(kTextStrip, 0, 0, 22, 379), Role::Panel);
  textStrip.origin = {242, 0};
  Add(textStrip);
  Piece titleStrip = Simple("titlestrip", In(kTitleStrip, 0, 0, 22, 379), Role::Panel);
  titleStrip.origin = {242, 0};
  Add(titleStrip);
  Normal();
  // The strips in the stock area (the one under the pane is drawn by Normal).
  Strip("textstrip", kTextStrip, 0);
  Strip("titlestrip", kTitleStrip, 1);
  GroupPage(kGroup1, 0);
  GroupPage(kGroup2, 1);
  TitlePage(kTitles, false);
  // Scroll thumbs, the plain mark, the history drop-down's parts.
  auto take = [&](int w, int h) {
    const platform::POINT at = stock_.Take(w, h);
    return At(at.x, at.y, w, h);
  };
  Piece thumb = Simple("thumb", take(18, 14), Role::Thumb);
  thumb.vertical = true;
  Add(thumb);
  Piece mark = Simple("mark", take(24, 12), Role::Mark);
  mark.glyph = Glyph::Flag;
  Add(mark);
  const Rect drop = take(14, 18);
  build::Button(t_, "dropdown", drop, {drop.right + 3, drop.top}, {drop.right + 3, drop.top}, Glyph::Down);
  // The pressed face is the one the button shows while held; the hover
  // face is not used. Keep the three faces apart in the stock area.
  t_.pieces.back().rect = take(14, 18);
  t_.pieces[t_.pieces.size() - 2].rect = take(14, 18);
  Track("dropdown.track", take(11, 87), true);
  Add(Simple("dropdown.list", take(165, 91), Role::Field));
  Track("dropdown.group.track", take(11, 110), true);
  Add(Simple("dropdown.group.list", take(151, 114), Role::Field));
  Wide();
  // What is not said to lie in the maximized skin lies in the main one.
  for (Piece& p : t_.pieces)
    if (!p.sheets) p.sheets = kMain;
  for (Caption& c : t_.captions)
    if (!c.sheets) c.sheets = kMain;
  t_.colors = {{"ink", {0, 20, 183}}, {"cream", {255, 252, 226}}, {"static", {227, 223, 191}}};
  return t_;
}

}  // namespace

const Table& search_page() {
  static const Table table = Builder().Make();
  return table;
}

}  // namespace skins::tables
