// The main window's screen: the launcher of seven image buttons on an
// 800 x 600 picture, with each button's lit face in the strip below row
// 600. The rectangles are the main window's own and the same in every
// language; the labels on the faces are the language's.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// text and font are indexed by language in the same order: Persian, Arabic, English.
struct Label {
  Rect rect;  // inside the face
  const char* text[kLanguages];
  int font[kLanguages];
};

// hover is just the lit face's top-left corner; Make gives that face the size of normal. The areas
// inside the face are relative to its corner, so one set serves both faces.
struct Launcher {
  const char* name;
  Rect normal;
  platform::POINT hover;
  Glyph glyph;
  Rect glyphArea;  // inside the face; empty: centred
  std::vector<Label> labels;
};

// Moves a rectangle from face to window coordinates. The library's label {2, 130, 106, 162}
// becomes {348, 337, 452, 369} on the normal face at 346, 207 and {198, 732, 302, 764} on the lit
// one at 196, 602.
Rect Inside(const Rect& face, const Rect& r) {
  return {face.left + r.left, face.top + r.top, face.left + r.right, face.top + r.bottom};
}

// The lit faces must not overlap and must end above row 800. The library's, 196 rows high, ends at
// row 797; the minimise button's fits at row 723 because the options face above it ends at row
// 720.
std::vector<Launcher> Launchers() {
  const Rect none{0, 0, -1, -1};
  return {
      {"program",
       {303, 35, 496, 175},
       {0, 602},
       Glyph::Info,
       {79, 8, 114, 43},
       {{{4, 46, 189, 90}, {"تاولون", "تاولون", "Tavelon"}, {34, 34, 26}},
        {{4, 96, 189, 124}, {"دربارهٔ برنامه", "عن البرنامج", "About the program"}, {84, 84, 22}}}},
      {"library",
       {346, 207, 454, 402},
       {196, 602},
       Glyph::Books,
       {14, 28, 94, 108},
       {{{2, 130, 106, 162}, {"کتابخانه", "المكتبة", "Library"}, {86, 86, 23}}}},
      {"options",
       {107, 183, 172, 301},
       {307, 602},
       Glyph::Gear,
       {11, 16, 54, 59},
       {{{1, 74, 64, 100}, {"تنظیمات", "الخيارات", "Options"}, {84, 84, 22}}}},
      {"help",
       {623, 183, 689, 301},
       {376, 602},
       Glyph::Help,
       {12, 16, 54, 58},
       {{{1, 74, 65, 100}, {"راهنما", "المساعدة", "Help"}, {84, 84, 22}}}},
      {"maker",
       {548, 367, 622, 484},
       {445, 602},
       Glyph::Quill,
       {12, 14, 62, 64},
       {{{1, 74, 73, 100}, {"زندار", "زندار", "Zendar"}, {84, 84, 22}}}},
      {"exit",
       {188, 368, 257, 484},
       {522, 602},
       Glyph::Door,
       {12, 14, 57, 59},
       {{{1, 74, 68, 100}, {"خروج", "خروج", "Exit"}, {84, 84, 22}}}},
      {"minimise", {16, 4, 29, 15}, {307, 723}, Glyph::Minimise, none, {}},
  };
}

Table Make() {
  Table t;
  t.name = "main_screen";
  t.width = 800;
  t.height = 800;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"main", {2, 184, 150}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  Piece panel = Simple("panel", {70, 22, 729, 506}, Role::Panel);
  t.pieces.push_back(panel);

  for (const Launcher& l : Launchers()) {
    // The program button's face is 194 x 141, so its lit face at 0, 602 covers {0, 602, 193, 742}.
    const Rect hover = At(l.hover.x, l.hover.y, l.normal.Width(), l.normal.Height());
    // Both faces go through the same steps, so glyph and labels keep their position within the
    // face. The minimise button has no labels and adds no captions.
    for (const auto& [look, face] : {std::pair{Look::Normal, l.normal}, std::pair{Look::Hover, hover}}) {
      const std::string name = std::string(l.name) + (look == Look::Normal ? ".normal" : ".hover");
      Piece p = Simple(name, face, Role::Face);
      p.look = look;
      p.glyph = l.glyph;
      // Stays relative to the face, unlike the label rectangles, which Inside moves to window
      // coordinates.
      p.inner = l.glyphArea;
      t.pieces.push_back(p);
      for (std::size_t i = 0; i < l.labels.size(); ++i) {
        const Label& label = l.labels[i];
        // The index keeps the names apart when a face has several labels, as in
        // "program.hover.label.1".
        Caption c = Text(name + ".label." + std::to_string(i), Inside(face, label.rect), label.text[0], label.text[1],
                         label.text[2], Align::Centre);
        for (int language = 0; language < kLanguages; ++language) c.font[language] = label.font[language];
        // The normal face keeps the colour that Text gave the caption.
        if (look == Look::Hover) c.color = {0, 60, 150};
        t.captions.push_back(c);
      }
    }
  }
  // Stands below the panel, which ends at row 506, and belongs to no button, so it has no lit
  // copy.
  Caption line = Text(
      "subtitle", {100, 520, 699, 552}, "کتابخانه‌ای از ۷۵ کتاب فارسی و عربی",
      "مكتبة من خمسة وسبعين كتابا بالفارسية والعربية", "A library of 75 books in Persian and Arabic", Align::Centre);
  line.font[0] = line.font[1] = 86;
  line.font[2] = 23;
  line.color = kOlive;
  t.captions.push_back(line);
  t.colors = {{"panel", kCream}, {"caption", kCaptionGreen}};
  return t;
}

}  // namespace

// Built once, on the first call; later calls return the same table.
const Table& main_screen() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
