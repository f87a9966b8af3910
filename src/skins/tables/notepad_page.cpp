// The notepad page: the page under the five page headers, the file name's
// field over the text, the text's field with its two scroll bars, the
// caret position's field under it and a row of thirteen tool buttons
// (hover and pressed faces in two stock rows below the page). Data files
// 38, 198 and 164. The four buttons along the foot use the shared faces.
#include <string>

#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// A tool button: its place's left edge on the row, its stock column, and
// what its face shows (a glyph, or a word in each language).
struct Tool {
  const char* name;
  int left, stock;
  Glyph glyph;
  const char *fa, *ar, *en;
};
constexpr Tool kTools[] = {
    {"new", 696, 487, Glyph::None, "جدید", "جديد", "New"},
    {"open", 660, 451, Glyph::None, "باز", "فتح", "Open"},
    {"save", 624, 415, Glyph::None, "ثبت", "حفظ", "Save"},
    {"saveas", 588, 379, Glyph::None, "با نام", "باسم", "As..."},
    {"cut", 534, 325, Glyph::None, "برش", "قص", "Cut"},
    {"copy", 498, 289, Glyph::None, "کپی", "نسخ", "Copy"},
    {"paste", 462, 253, Glyph::None, "درج", "لصق", "Paste"},
    {"selectall", 426, 217, Glyph::None, "همه", "الكل", "All"},
    {"language", 372, 163, Glyph::None, "فا/لا", "ع/لا", "Ar/La"},
    {"option", 336, 127, Glyph::Gear, nullptr, nullptr, nullptr},
    {"find", 282, 73, Glyph::Search, nullptr, nullptr, nullptr},
    {"findnext", 246, 37, Glyph::None, "بعدی", "التالي", "Next"},
    {"replace", 210, 1, Glyph::None, "عوض", "بدل", "Repl."},
};
constexpr int kToolTop = 46, kToolWidth = 36, kToolHeight = 20;
constexpr int kHoverTop = 603, kPressedTop = 627;

Table Make() {
  Table t;
  t.name = "notepad_page";
  t.width = 800;
  t.height = 662;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"page", {38, 198, 164}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("body", {45, 12, 787, 556}, Role::Panel));
  DrawPageHeaders(t, 0, 4);
  t.pieces.push_back(Simple("name.field", {74, 45, 189, 65}, Role::Field));
  t.pieces.push_back(Simple("text.field", {71, 67, 753, 526}, Role::Field));
  t.pieces.push_back(Simple("position.field", {261, 525, 335, 543}, Role::Field));
  for (const Tool& b : kTools) {
    const Rect normal = At(b.left, kToolTop, kToolWidth, kToolHeight);
    const std::size_t first = t.pieces.size();
    Button(t, b.name, normal, {b.stock, kHoverTop}, {b.stock, kPressedTop}, b.glyph);
    if (!b.fa) continue;
    for (std::size_t i = first; i < t.pieces.size(); ++i) {
      Rect label = FaceLabelArea(t.pieces[i].rect);
      // A pressed face shows its word a pixel to the right (the face is too
      // low to move it down as well).
      if (i == first + 2) label = {label.left + 1, label.top, label.right, label.bottom};
      Caption c = Text(t.pieces[i].name + ".word", label, b.fa, b.ar, b.en, Align::Centre);
      c.font[0] = c.font[1] = 90;
      c.font[2] = 13;
      t.captions.push_back(c);
    }
  }
  t.pieces.push_back(Track("vtrack", {743, 69, 751, 524}, 10));
  t.pieces.push_back(Track("htrack", {74, 516, 741, 524}, 10, false));
  t.pieces.push_back(Thumb("thumb", {384, 650, 401, 658}));

  auto place = [&](const std::string& name, Rect r) { t.places.push_back({name, Within(r)}); };
  for (const Tool& b : kTools) place(b.name, At(b.left, kToolTop, kToolWidth, kToolHeight));
  place("name", {76, 47, 187, 63});
  place("editor", {73, 69, 742, 515});
  place("vbar", {743, 69, 751, 524});
  place("hbar", {74, 516, 741, 524});
  place("position", {263, 525, 333, 541});
  place("keyboard", {212, 545, 254, 579});
  place("print", {161, 545, 203, 579});
  place("help", {110, 545, 152, 579});
  place("return", {59, 545, 101, 579});
  t.colors = {{"field", kFieldYellow}, {"text", KxColor{0, 20, 183}}};
  return t;
}

}  // namespace

const Table& notepad_page() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
