// The notepad's replace dialog: the text to find and its replacement in
// two fields, Find, Replace, Replace All and Cancel under them, a title
// strip to drag it by; hover and pressed faces in the stock row under the
// window. Data files 40, 200 and 166.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "replace_dialog";
  t.width = 310;
  t.height = 211;
  t.window = {0, 0, 309, 177};
  t.sheets.push_back({"dialog", {40, 200, 166}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("handle", {128, 5, 180, 22}, Role::ProgressBack));
  t.pieces.push_back(Simple("find.field", {30, 31, 208, 65}, Role::Field));
  t.pieces.push_back(Simple("replace.field", {30, 84, 208, 118}, Role::Field));
  // One row per button: the left edge of its normal face, then the left edges of its hover and
  // pressed faces in the stock row. Those are 38 pixels apart for faces 36 wide, from cancel hover
  // at 0 to find pressed at 266, which ends at 301.
  struct Key {
    const char* name;
    int left, hover, pressed;
    Glyph glyph;
    const char *fa, *ar, *en;
  };
  const Key keys[] = {
      {"find", 191, 114, 266, Glyph::Search, nullptr, nullptr, nullptr},
      {"replace", 155, 228, 76, Glyph::None, "عوض", "بدل", "Repl."},
      {"replaceall", 119, 38, 190, Glyph::None, "همه", "الكل", "All"},
      {"cancel", 83, 0, 152, Glyph::Cancel, nullptr, nullptr, nullptr},
  };
  for (const Key& k : keys) {
    // Button appends the key's faces to the pieces, so those from this index on belong to this
    // key.
    const std::size_t first = t.pieces.size();
    Button(t, k.name, {k.left, 128, k.left + 35, 157}, {k.hover, 179}, {k.pressed, 179}, k.glyph);
    // Find and Cancel show only a glyph; their words are null and must not reach Text.
    if (!k.fa) continue;
    for (std::size_t i = first; i < t.pieces.size(); ++i) {
      Rect label = FaceLabelArea(t.pieces[i].rect);
      // The third face added is taken as the pressed one, and its label area starts a pixel
      // further right. This depends on the order in which Button appends the faces.
      if (i == first + 2) label = {label.left + 1, label.top, label.right, label.bottom};
      Caption c = Text(t.pieces[i].name + ".word", label, k.fa, k.ar, k.en, Align::Centre);
      c.font[0] = c.font[1] = 90;
      c.font[2] = 13;
      t.captions.push_back(c);
    }
  }
  Caption title = Text("title", {10, 3, 120, 24}, "جایگزینی", "الاستبدال", "Replace", Align::Start);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 22;
  t.captions.push_back(title);
  t.captions.push_back(Text("find.label", {213, 33, 302, 63}, "متن:", "النص:", "Find:", Align::Start));
  t.captions.push_back(Text("replace.label", {213, 86, 302, 116}, "با:", "البديل:", "With:", Align::Start));
  // Pieces have inclusive edges, so each place goes through Within, as in the other tables.
  auto place = [&](const std::string& name, Rect r) { t.places.push_back({name, Within(r)}); };
  place("handle", {128, 5, 180, 22});
  // The edit places lie two pixels inside their fields on each side, before Within is applied.
  place("find.edit", {32, 33, 206, 63});
  place("replace.edit", {32, 86, 206, 116});
  // Taken from the same left edges as the normal faces, so a key moved in the list keeps its face
  // and its place together.
  for (const Key& k : keys) place(k.name, {k.left, 128, k.left + 35, 157});
  return t;
}

}  // namespace

const Table& replace_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
