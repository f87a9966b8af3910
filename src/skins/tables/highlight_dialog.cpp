// The highlight dialog's two screens. The picker (data files 12, 191, 157):
// the title edit with its history drop-down, the keyboard button, the colour
// swatch and the add button, the category list with its scroll bar, and OK,
// help and cancel. The manager (data files 11, 190, 156): the title edit and
// keyboard, the category list and the address list with their scroll bars,
// and nine buttons. Both keep the same layout in every language; the hover
// and pressed faces, the thumb and the drop-down lie below each window.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Key {
  const char* name;
  platform::RECT place;
  platform::POINT hover, pressed;
  Glyph glyph;
};

// OK, help and cancel are 35 x 29 pixels. Their hover faces start at row 212 and their pressed
// faces at row 244, so rows 212 to 240 are used and three rows stay free between the strips; the
// columns 0, 38 and 76 leave the same gap sideways. A moved or enlarged face has to keep clear of
// its neighbours here.
constexpr Key kPickerKeys[] = {
    {"picker.keyboard", {60, 28, 81, 43}, {76, 276}, {76, 294}, Glyph::Keyboard},
    {"picker.add", {236, 26, 250, 44}, {41, 276}, {58, 276}, Glyph::NewFolder},
    {"picker.ok", {156, 163, 191, 192}, {76, 212}, {76, 244}, Glyph::Check},
    {"picker.help", {120, 163, 155, 192}, {38, 212}, {38, 244}, Glyph::Help},
    {"picker.cancel", {84, 163, 119, 192}, {0, 212}, {0, 244}, Glyph::Cancel},
};

// Apart from the keyboard key, the buttons stand in one column at x 264, 30 rows apart, with a
// wider step from 167 to 220 between the two groups. The three entries with Glyph::None get their
// words from the calls to Words in Manager; a new entry without a glyph needs such a call too.
constexpr Key kManagerKeys[] = {
    {"manager.keyboard", {30, 28, 51, 43}, {76, 430}, {76, 448}, Glyph::Keyboard},
    {"manager.return", {264, 47, 299, 76}, {0, 366}, {38, 366}, Glyph::Return},
    {"manager.help", {264, 77, 299, 106}, {0, 398}, {38, 398}, Glyph::Help},
    {"manager.purgecolour", {264, 107, 299, 136}, {0, 430}, {38, 430}, Glyph::None},
    {"manager.print", {264, 137, 299, 166}, {0, 462}, {38, 462}, Glyph::Print},
    {"manager.notes", {264, 167, 299, 196}, {0, 494}, {38, 494}, Glyph::Note},
    {"manager.purgeaddress", {264, 220, 299, 249}, {76, 482}, {114, 482}, Glyph::None},
    {"manager.goto", {264, 250, 299, 279}, {152, 482}, {190, 482}, Glyph::Return},
    {"manager.selectall", {264, 280, 299, 309}, {228, 482}, {266, 482}, Glyph::Check},
    {"manager.invert", {264, 310, 299, 339}, {76, 366}, {76, 398}, Glyph::None},
};

// The bits follow the order in which Make pushes the sheets: picker first, manager second. Pieces
// and captions carry them to say which screen they belong to.
constexpr unsigned kPicker = 1u << 0, kManager = 1u << 1;

// Turns a rectangle with excluded right and bottom edges into one that includes them: {60, 28, 81,
// 43} becomes {60, 28, 80, 42}, still 21 x 15 pixels.
Rect Inclusive(const platform::RECT& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

// Words on every face of a button, on its sheet.
void Words(Table& t, const std::string& name, const char* fa, const char* ar, const char* en, unsigned sheet) {
  for (const char* look : {".normal", ".hover", ".pressed"}) {
    // The face is looked up by its full name, such as "manager.invert.hover", and then used
    // without a test for null. Button must therefore have added the faces to t.pieces before Words
    // is called, and name must match the key's name exactly.
    const Piece* face = nullptr;
    for (const Piece& p : t.pieces)
      if (p.name == name + look) face = &p;
    Caption c = Text(name + look + ".label", FaceLabelArea(face->rect), fa, ar, en, Align::Centre);
    c.font[0] = c.font[1] = 90;
    c.font[2] = 13;
    c.sheets = sheet;
    t.captions.push_back(c);
  }
}

// Adds the second screen to a table that already holds the picker. Its coordinates start again at
// 0, 0 and overlap the picker's, so the sheet bits are what keeps the two screens apart.
void Manager(Table& t) {
  // These counts mark where the manager's own entries begin, so that the loops below can set the
  // sheet on them without touching the picker's. The picker has added one caption by now, so
  // firstCaption is 1.
  const std::size_t first = t.pieces.size(), firstCaption = t.captions.size();
  t.pieces.push_back(Simple("manager.window", {0, 0, 319, 363}, Role::Window));
  t.pieces.push_back(Simple("manager.handle", {106, 5, 212, 18}, Role::ProgressBack));
  t.pieces.push_back(Simple("manager.title.field", {53, 27, 241, 43}, Role::Field));
  t.pieces.push_back(Simple("manager.list.field", {29, 51, 240, 191}, Role::Field));
  t.pieces.push_back(Simple("manager.addresses.field", {29, 225, 240, 334}, Role::Field));
  t.pieces.push_back(Track("manager.track", {246, 49, 253, 192}, 10));
  t.pieces.push_back(Track("manager.addresses.track", {246, 223, 253, 335}, 10));
  t.pieces.push_back(Thumb("manager.thumb", {230, 514, 247, 522}));
  // The drop-down button covers the left end of the title field. One Piece is pushed twice: the
  // copy for the pressed face keeps the glyph and changes name, look and rectangle, and both
  // rectangles are 14 x 15 pixels.
  Piece drop = Simple("manager.dropdown.normal", {53, 28, 66, 42}, Role::Face);
  drop.glyph = Glyph::Down;
  t.pieces.push_back(drop);
  drop.name = "manager.dropdown.pressed";
  drop.look = Look::Pressed;
  drop.rect = {100, 448, 113, 462};
  t.pieces.push_back(drop);
  t.pieces.push_back(Simple("manager.dropdown.list", {117, 365, 309, 479}, Role::Field));
  t.pieces.push_back(Track("manager.dropdown.track", {121, 367, 130, 476}, 10));
  for (const Key& k : kManagerKeys) {
    Button(t, k.name, Inclusive(k.place), k.hover, k.pressed, k.glyph);
    t.places.push_back({k.name, k.place});
  }
  // Runs after the last piece is added; a piece pushed below this loop would miss its sheet bit.
  for (std::size_t i = first; i < t.pieces.size(); ++i) t.pieces[i].sheets = kManager;
  Words(t, "manager.purgecolour", "حذف", "حذف", "Del", kManager);
  Words(t, "manager.purgeaddress", "حذف", "حذف", "Del", kManager);
  Words(t, "manager.invert", "وارون", "عكس", "Inv.", kManager);
  Caption title = Text("manager.title", {214, 4, 316, 20}, "رنگ‌ها", "الألوان", "Colours", Align::Centre);
  Caption addresses =
      Text("manager.addresses.label", {29, 204, 240, 220}, "نشانی‌ها", "العناوين", "Addresses", Align::Start);
  for (Caption* c : {&title, &addresses}) {
    c->font[0] = c->font[1] = 90;
    c->font[2] = 13;
    t.captions.push_back(*c);
  }
  for (std::size_t i = firstCaption; i < t.captions.size(); ++i) t.captions[i].sheets = kManager;
  t.places.push_back({"manager.handle", {106, 5, 213, 19}});
  t.places.push_back({"manager.title", {53, 27, 242, 44}});
  t.places.push_back({"manager.list", {29, 51, 241, 192}});
  t.places.push_back({"manager.list.bar", {246, 49, 254, 193}});
  t.places.push_back({"manager.addresses", {29, 225, 241, 335}});
  t.places.push_back({"manager.addresses.bar", {246, 223, 254, 336}});
  // These two are relative to the drop-down panel's corner, not to the window: the track at {121,
  // 367} less the panel's {117, 365} gives {4, 2}, the scroll area's corner.
  t.places.push_back({"manager.dropdown.list.area", {15, 2, 189, 111}});
  t.places.push_back({"manager.dropdown.scroll.area", {4, 2, 14, 111}});
}

Table Make() {
  Table t;
  t.name = "highlight_dialog";
  t.width = 320;
  t.height = 530;
  // This is the picker's window, 276 x 210; the manager's larger one, 320 x 364, is given by its
  // "manager.window" piece. The table's 320 x 530 has to hold the larger of the two sheets.
  t.window = {0, 0, 275, 209};
  // The picker's sheet states its own size, smaller than the table's: 276 columns, and 327 rows
  // because the drop-down list ends at row 326.
  t.sheets.push_back({"picker", {12, 191, 157}, 276, 327});
  t.sheets.push_back({"manager", {11, 190, 156}});
  t.pieces.push_back(Simple("picker.window", t.window, Role::Window));
  t.pieces.push_back(Simple("picker.handle", {84, 5, 190, 18}, Role::ProgressBack));
  t.pieces.push_back(Simple("picker.title.field", {83, 27, 231, 43}, Role::Field));
  t.pieces.push_back(Simple("picker.list.field", {29, 51, 233, 152}, Role::Field));
  t.pieces.push_back(Simple("picker.swatch.frame", {29, 28, 52, 43}, Role::Field));
  t.pieces.push_back(Track("picker.track", {239, 49, 246, 153}, 10));
  t.pieces.push_back(Thumb("thumb", {41, 297, 58, 305}));
  Piece drop = Simple("dropdown.normal", {83, 28, 96, 42}, Role::Face);
  drop.glyph = Glyph::Down;
  t.pieces.push_back(drop);
  drop.name = "dropdown.pressed";
  drop.look = Look::Pressed;
  drop.rect = {98, 276, 111, 290};
  t.pieces.push_back(drop);
  t.pieces.push_back(Simple("picker.dropdown.list", {114, 212, 265, 326}, Role::Field));
  t.pieces.push_back(Track("picker.dropdown.track", {118, 214, 127, 323}, 10));
  for (const Key& k : kPickerKeys) {
    Button(t, k.name, Inclusive(k.place), k.hover, k.pressed, k.glyph);
    t.places.push_back({k.name, k.place});
  }
  Caption title = Text("picker.title", {190, 4, 272, 20}, "رنگ‌ها", "الألوان", "Colours", Align::Centre);
  title.font[0] = title.font[1] = 90;
  title.font[2] = 13;
  t.captions.push_back(title);
  t.places.push_back({"picker.handle", {84, 5, 191, 19}});
  t.places.push_back({"picker.swatch", {30, 29, 52, 43}});
  t.places.push_back({"picker.title", {83, 27, 232, 44}});
  t.places.push_back({"picker.list", {29, 51, 234, 153}});
  t.places.push_back({"picker.list.bar", {239, 49, 247, 154}});
  // Inside the drop-down panel.
  t.places.push_back({"picker.dropdown.list.area", {15, 2, 148, 111}});
  t.places.push_back({"picker.dropdown.scroll.area", {4, 2, 14, 111}});
  // These loops mark everything added so far as the picker's, so they have to run before Manager.
  // Called the other way round, they would overwrite the manager's bits with kPicker.
  for (Piece& p : t.pieces) p.sheets = kPicker;
  for (Caption& c : t.captions) c.sheets = kPicker;
  Manager(t);
  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const Table& highlight_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
