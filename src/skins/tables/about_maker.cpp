// The about box in its two forms. About the maker (data files 52, 205, 171):
// the maker's text under two large link buttons, the maker's web site at
// the left and a letter to the maker at the right. The hover and pressed
// faces of the link buttons and the scroll bar's thumb lie below the
// picture; the foot buttons take the shared faces.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// A large link button: a picture over a line of words on each face.
void LinkButton(Table& t, const std::string& name, const Rect (&faces)[3], Glyph glyph, const char* fa, const char* ar,
                const char* en) {
  Faces(t, name, faces[0], faces[1], faces[2], glyph);
  const char* looks[] = {".normal", ".hover", ".pressed"};
  for (int i = 0; i < 3; ++i) {
    Piece& p = t.pieces[t.pieces.size() - 3 + static_cast<std::size_t>(i)];
    p.inner = {55, 10, 105, 55};
    const Rect& r = faces[i];
    const int down = i == 2 ? 1 : 0;
    Caption c = Text(name + looks[i], FaceLabelArea({r.left, r.top + 58 + down, r.right, r.bottom - 6 + down}), fa, ar,
                     en, Align::Centre);
    c.font[0] = c.font[1] = 84;
    c.font[2] = 1;
    c.color = kNavy;
    t.captions.push_back(c);
  }
}

Table Make() {
  Table t;
  t.name = "about_maker";
  t.width = 800;
  t.height = 692;
  t.window = {0, 0, 799, 599};
  t.sheets.push_back({"maker", {52, 205, 171}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("text.field", {56, 125, 742, 526}, Role::Field));
  t.pieces.push_back(Track("bar.track", {730, 127, 738, 523}, 13));
  t.pieces.push_back(Thumb("bar.thumb", {0, 602, 17, 610}));
  const Rect home[3] = {{37, 17, 198, 106}, {20, 602, 181, 691}, {184, 602, 345, 691}};
  LinkButton(t, "home", home, Glyph::Home, "تارنمای زندار", "موقع زندار", "Zendar on the web");
  const Rect mail[3] = {{601, 17, 762, 106}, {348, 602, 509, 691}, {512, 602, 673, 691}};
  LinkButton(t, "mail", mail, Glyph::Note, "نامه به زندار", "راسل زندار", "Write to Zendar");

  Caption title = Text("title", {210, 36, 589, 76}, "زندار", "زندار", "Zendar", Align::Centre);
  title.font[0] = title.font[1] = 34;
  title.font[2] = 26;
  title.shadow = true;
  t.captions.push_back(title);
  Caption line =
      Text("subtitle", {210, 80, 589, 104}, "سازندهٔ کتابخانه‌های متن‌های کهن",
           "صانع مكتبات النصوص القديمة", "Makers of libraries of the classics", Align::Centre);
  line.font[0] = line.font[1] = 84;
  line.font[2] = 1;
  line.color = kOlive;
  t.captions.push_back(line);

  t.places = {
      {"home", Within(home[0])},
      {"mail", Within(mail[0])},
      {"bar", Within({730, 127, 738, 523})},
      {"view", Within({60, 129, 729, 522})},
      // The foot buttons, on the shared faces.
      {"notes", Within({212, 545, 254, 580})},
      {"print", Within({161, 545, 203, 580})},
      {"help", Within({110, 545, 152, 580})},
      {"return", Within({59, 545, 101, 580})},
  };
  t.colors = {{"background", kCream}};
  return t;
}

}  // namespace

const Table& about_maker() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
