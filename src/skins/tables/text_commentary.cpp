// The text-and-commentary page: three bitmaps per language. The main skin
// (data file 118, 212, 178) holds the split layout (the base text over the
// commentary), the key pads' row and, in its stock area below the page,
// the buttons' hover and pressed faces, the key pads' pictures (keys
// disabled, up and down), the thumb, the mark images and the address
// fields' drop-downs; the second (119, 236, 237) the base text maximised,
// the third (120, 238, 239) the commentary maximised. Pieces are named
// "s<n>" after their slot in the page's skin array; places are window
// rectangles of the 800 x 600 page.
#include <string>

#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

enum Sheet : unsigned { kMain = 0, kBaseMax = 1, kCommentaryMax = 2 };

Piece On(Piece p, Sheet sheet) {
  p.sheets = 1u << sheet;
  return p;
}

std::string S(int slot) { return "s" + std::to_string(slot); }

// The tool rows: the slot of the normal face, the row's x range and glyph.
struct Tool {
  const char* name;
  int slot, left, right;
  Glyph glyph;
};
constexpr Tool kTools[] = {
    {"next", 32, 284, 307, Glyph::Down},      {"last", 29, 260, 283, Glyph::Up},
    {"mark", 26, 226, 249, Glyph::Dot},       {"nextmark", 23, 202, 225, Glyph::Left},
    {"prevmark", 20, 178, 201, Glyph::Right}, {"index", 17, 144, 167, Glyph::Books},
    {"hilit", 10, 110, 133, Glyph::Check},    {"annot", 3, 76, 99, Glyph::Quill},
};

// The key pads of the commentary tab, relative to its corner (53, 489):
// each pad's rectangle and its keys, slot 0 rightmost.
struct Pad {
  const char* name;
  Rect at;  // in the tab
  int background, up, down;
  int keys;
  Rect key[9];
  platform::POINT stock[3];  // corners of the disabled, up and down pictures
};
const Pad kPads[5] = {
    {"MS9Book",
     {0, 0, 713, 56},
     55,
     53,
     54,
     9,
     {{649, 0, 711, 56},
      {567, 0, 635, 56},
      {474, 0, 563, 56},
      {404, 0, 471, 56},
      {316, 0, 396, 56},
      {243, 0, 307, 56},
      {160, 0, 229, 56},
      {82, 0, 145, 56},
      {3, 0, 60, 56}},
     {{0, 610}, {0, 670}, {0, 730}}},
    {"MS5Book",
     {140, 0, 718, 55},
     58,
     56,
     57,
     6,
     {{507, 0, 571, 55}, {411, 0, 467, 55}, {293, 0, 384, 55}, {186, 0, 288, 55}, {86, 0, 184, 55}, {0, 0, 72, 55}},
     {{0, 790}, {0, 850}, {0, 910}}},
    {"MS3Book",
     {421, -1, 713, 56},
     61,
     59,
     60,
     3,
     {{216, 0, 292, 57}, {108, 0, 197, 57}, {4, 0, 102, 57}},
     {{0, 970}, {300, 970}, {600, 970}}},
    {"MS1ABook", {571, -1, 713, 56}, 64, 62, 63, 1, {{0, 0, 142, 57}}, {{0, 1030}, {150, 1030}, {300, 1030}}},
    {"MS1BBook", {641, -1, 713, 56}, 8, 6, 7, 1, {{0, 0, 72, 57}}, {{450, 1030}, {295, 1204}, {530, 1030}}},
};

Table Make() {
  Table t;
  t.name = "text_commentary";
  t.width = 1000;
  t.height = 1300;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"main", {118, 212, 178}});
  t.sheets.push_back({"basemax", {119, 236, 237}, 800, 600});
  t.sheets.push_back({"commentarymax", {120, 238, 239}, 800, 600});
  auto add = [&](Piece p, Sheet sheet) { t.pieces.push_back(On(p, sheet)); };

  // The pictures: the page, the state tab's panel and the views' fields.
  for (Sheet s : {kMain, kBaseMax, kCommentaryMax}) {
    const std::string name = t.sheets[s].name;
    add(Simple("picture." + name, t.window, Role::Window), s);
    add(Simple(name + ".panel", {60, 32, 765, 480}, Role::Panel), s);
    DrawPageHeaders(t, static_cast<int>(s), 2);
  }
  add(Simple("main.base.field", {72, 70, 742, 216}, Role::Field), kMain);
  add(Simple("main.commentary.field", {72, 280, 742, 468}, Role::Field), kMain);
  add(Simple("main.keys", {53, 489, 766, 545}, Role::Panel), kMain);
  add(Simple("basemax.field", {72, 70, 742, 468}, Role::Field), kBaseMax);
  add(Simple("commentarymax.field", {72, 70, 742, 469}, Role::Field), kCommentaryMax);

  // The tool rows' normal faces on the split page's base row; hover and
  // pressed faces in two stock rows from x 281.
  for (int i = 0; i < 8; ++i) {
    const Tool& b = kTools[i];
    const int x = 281 + 26 * i;
    Faces(t, b.name, {b.left, 49, b.right, 66}, {x, 1079, x + b.right - b.left, 1096},
          {x, 1120, x + b.right - b.left, 1137}, b.glyph);
    for (int k = 0; k < 3; ++k) t.pieces[t.pieces.size() - 3 + static_cast<std::size_t>(k)].name = S(b.slot + k);
  }
  // The corner buttons: 35-37 minimise or maximise the commentary
  // (pointing down), 38-40 the base text (pointing up).
  Faces(t, S(35), {751, 254, 759, 265}, {490, 1079, 498, 1090}, {490, 1120, 498, 1131}, Glyph::Down);
  Faces(t, S(38), {751, 44, 759, 55}, {505, 1079, 513, 1090}, {505, 1120, 513, 1131}, Glyph::Up);
  for (int slot : {35, 38})
    for (int k = 0; k < 3; ++k) {
      const char* looks[] = {".normal", ".hover", ".pressed"};
      for (Piece& p : t.pieces)
        if (p.name == S(slot) + looks[k]) p.name = S(slot + k);
    }

  // The layouts' backgrounds, the base tab's pages, the commentary tab's
  // header image and its pages (the pad's keys up, behind the pad).
  add(Simple(S(72), t.window, Role::Cut), kMain);
  add(Simple(S(65), {60, 32, 765, 480}, Role::Cut), kMain);
  add(Simple(S(68), {60, 32, 765, 480}, Role::Cut), kBaseMax);
  add(Simple(S(70), {60, 32, 765, 480}, Role::Cut), kCommentaryMax);
  add(Simple(S(73), {72, 70, 751, 258}, Role::Cut), kMain);
  add(Simple(S(74), {53, 489, 766, 545}, Role::Cut), kMain);

  // Scroll-bar tracks where the bars sit.
  add(Track(S(66), {743, 70, 751, 216}, 10), kMain);
  add(Track(S(67), {743, 280, 751, 468}, 10), kMain);
  add(Track(S(69), {743, 70, 751, 468}, 10), kBaseMax);
  add(Track(S(71), {743, 70, 751, 469}, 10), kCommentaryMax);

  // The key pads' pictures: every key disabled (a flat sunken field), up
  // and down.
  for (const Pad& pad : kPads) {
    const int slots[3] = {pad.background, pad.up, pad.down};
    for (int look = 0; look < 3; ++look) {
      const platform::POINT c = pad.stock[look];
      Piece picture = Simple(S(slots[look]), {c.x, c.y, c.x + pad.at.Width() - 1, c.y + pad.at.Height() - 1},
                             look == 0 ? Role::Panel : Role::Cut);
      picture.region = true;
      add(picture, kMain);
      for (int k = 0; k < pad.keys; ++k) {
        const Rect r = pad.key[k];
        Piece key =
            Simple(std::string(pad.name) + ".key" + std::to_string(k) + "." + std::to_string(look),
                   {c.x + r.left, c.y + r.top, c.x + r.right, c.y + r.bottom}, look == 0 ? Role::Field : Role::Face);
        key.look = look == 2 ? Look::Pressed : Look::Normal;
        add(key, kMain);
      }
    }
  }
  // The commentary tab's pages show the keys up behind each pad.
  {
    const struct {
      int slot, pad;
      platform::POINT origin;
    } pages[] = {{75, 1, {141, 0}}, {76, 2, {422, 0}}, {77, 3, {572, 0}}, {9, 4, {641, 0}}};
    for (const auto& p : pages) {
      const Pad& pad = kPads[p.pad];
      const platform::POINT c = pad.stock[1];
      Piece page = Simple(S(p.slot), {c.x, c.y, c.x + pad.at.Width() - 1, c.y + pad.at.Height() - 1}, Role::Cut);
      page.origin = p.origin;
      add(page, kMain);
    }
  }

  // The thumb, the mark images and the address fields' drop-downs.
  add(Thumb(S(49), {197, 1100, 214, 1108}), kMain);
  add(MarkImage(S(50), {0, 1150, 23, 1158}, Glyph::Dot), kMain);
  add(MarkImage(S(51), {30, 1150, 43, 1163}, Glyph::Quill), kMain);
  add(MarkImage(S(52), {50, 1150, 67, 1164}, Glyph::Books), kMain);
  {
    Piece p = Simple(S(41), {600, 1079, 612, 1098}, Role::Face);
    p.glyph = Glyph::Down;
    add(p, kMain);
    p.name = S(42);
    p.look = Look::Pressed;
    p.rect = {616, 1079, 628, 1098};
    add(p, kMain);
  }
  add(Track(S(43), {640, 1080, 650, 1189}, 11), kMain);
  add(Simple(S(44), {655, 1079, 701, 1190}, Role::Field), kMain);
  add(Track(S(45), {710, 1080, 720, 1189}, 11), kMain);
  add(Simple(S(46), {725, 1079, 817, 1190}, Role::Field), kMain);
  add(Track(S(47), {825, 1080, 835, 1189}, 11), kMain);
  add(Simple(S(48), {840, 1079, 971, 1190}, Role::Field), kMain);

  // Every piece not placed on a sheet above lies on the main skin.
  for (Piece& p : t.pieces)
    if (!p.sheets) p.sheets = 1u << kMain;

  // Words on the pictures: what the address fields hold.
  auto caption = [&](const std::string& name, Rect r, const char* fa, const char* ar, const char* en, Sheet s) {
    Caption c = Text(name, r, fa, ar, en, Align::Centre);
    c.font[0] = c.font[1] = 84;
    c.font[2] = 1;
    c.sheets = 1u << s;
    t.captions.push_back(c);
  };
  // The page word stands before the page's number in reading order: left
  // of it in English, right of it in Persian and Arabic.
  auto pageWord = [&](const std::string& name, Rect field, Sheet s) {
    caption(name + ".page", {field.right + 3, field.top, field.right + 45, field.bottom}, "صفحه", "صفحة", "", s);
    caption(name + ".page.en", {field.left - 46, field.top, field.left - 4, field.bottom}, "", "", "Page", s);
  };
  pageWord("main", {413, 47, 455, 66}, kMain);
  pageWord("basemax", {413, 47, 455, 66}, kBaseMax);
  pageWord("main.commentary", {558, 257, 600, 276}, kMain);
  pageWord("commentarymax", {558, 48, 600, 67}, kCommentaryMax);

  // Places. Items on the state tab's pages are placed relative to
  // "state.tab", the base views relative to "base.tab", the key pads
  // relative to "keys.tab" and their keys relative to the pad.
  auto place = [&](const std::string& name, Rect r) { t.places.push_back({name, Within(r)}); };
  place("state.tab", {60, 32, 764, 479});
  place("keys.tab", {53, 489, 765, 544});
  place("base.tab", {72, 70, 750, 257});
  place("tonotes", {212, 545, 254, 579});
  place("print", {161, 545, 203, 579});
  place("help", {110, 545, 152, 579});
  place("return", {59, 545, 101, 579});
  for (const Tool& b : kTools) {
    place(std::string("base.") + b.name, {b.left, 49, b.right, 66});
    place(std::string("split.commentary.") + b.name, {b.left, 259, b.right, 276});
    place(std::string("max.commentary.") + b.name, {b.left, 49, b.right, 66});
  }
  place("split.basemax", {751, 44, 759, 55});
  place("split.commentarymax", {751, 254, 759, 265});
  place("basemax.min", {751, 44, 759, 55});
  place("commentarymax.min", {751, 44, 759, 55});
  place("base.chooser", {609, 47, 738, 65});
  place("base.section", {503, 47, 593, 65});
  place("base.page", {413, 47, 455, 65});
  place("split.commentary.section", {648, 257, 738, 275});
  place("split.commentary.page", {558, 257, 600, 275});
  place("max.commentary.section", {648, 48, 738, 66});
  place("max.commentary.page", {558, 48, 600, 66});
  place("split.base.view", {73, 72, 740, 214});
  place("split.base.bar", {743, 70, 751, 216});
  place("split.commentary.view", {73, 282, 740, 466});
  place("split.commentary.bar", {743, 280, 751, 468});
  place("basemax.view", {73, 71, 741, 466});
  place("basemax.bar", {743, 70, 751, 468});
  place("commentarymax.view", {73, 71, 741, 466});
  place("commentarymax.bar", {743, 70, 751, 469});
  for (const Pad& pad : kPads) {
    place(pad.name, pad.at);
    for (int k = 0; k < pad.keys; ++k) place(std::string(pad.name) + ".key" + std::to_string(k), pad.key[k]);
  }

  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& text_commentary() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
