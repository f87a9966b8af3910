// The program's message box: one background for every button set, the
// message's field, and the faces of the five button sets in the strips
// below it, each with its word. The rectangles are the utility object's.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

struct Word {
  const char* key;
  const char* text[kLanguages];
};
constexpr Word kYes{"yes", {"بله", "نعم", "Yes"}};
constexpr Word kNo{"no", {"خیر", "لا", "No"}};
constexpr Word kCancel{"cancel", {"انصراف", "إلغاء", "Cancel"}};
constexpr Word kOk{"ok", {"تأیید", "موافق", "OK"}};

// A button's three faces (normal, hover, pressed) with its word on each;
// the word of a pressed face sits one pixel lower and to the right.
void Faces(Table& t, const std::string& name, const Word& word, Rect normal, Rect hover, Rect pressed) {
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  const char* suffix[] = {".normal", ".hover", ".pressed"};
  const Rect rects[] = {normal, hover, pressed};
  for (int i = 0; i < 3; ++i) {
    Piece p = Simple(name + suffix[i], rects[i], Role::Face);
    p.look = looks[i];
    t.pieces.push_back(p);
    Rect text = rects[i];
    if (i == 2) text = {text.left + 1, text.top + 1, text.right, text.bottom};
    Caption c = Text(name + suffix[i] + ".word", text, word.text[0], word.text[1], word.text[2], Align::Centre);
    c.font[0] = c.font[1] = 89;
    c.font[2] = 13;
    c.color = i == 1 ? KxColor{0, 60, 150} : kCaptionGreen;
    if (word.key == kCancel.key) c.color = i == 1 ? KxColor{196, 40, 24} : KxColor{150, 32, 22};
    t.captions.push_back(c);
  }
}

Table Make() {
  Table t;
  t.name = "message_box";
  t.width = 364;
  t.height = 272;
  t.window = {0, 0, 363, 143};
  t.sheets.push_back({"box", {63, 207, 173}});
  t.pieces.push_back(Simple("background", {0, 0, 363, 143}, Role::Window));
  t.pieces.push_back(Simple("text.field", {29, 31, 295, 87}, Role::Field));
  // One button that answers Cancel.
  Faces(t, "single", kCancel, {1, 242, 49, 270}, {53, 242, 101, 270}, {104, 243, 152, 271});
  // Yes, No.
  Faces(t, "yesno.yes", kYes, {209, 146, 257, 174}, {209, 178, 257, 206}, {208, 210, 256, 238});
  Faces(t, "yesno.no", kNo, {157, 146, 205, 174}, {157, 178, 205, 206}, {156, 211, 204, 239});
  // Yes, No, Cancel.
  Faces(t, "yesnocancel.yes", kYes, {105, 146, 153, 174}, {105, 178, 153, 206}, {104, 211, 152, 239});
  Faces(t, "yesnocancel.no", kNo, {53, 146, 101, 174}, {53, 178, 101, 206}, {52, 211, 100, 239});
  Faces(t, "yesnocancel.cancel", kCancel, {1, 146, 49, 174}, {1, 178, 49, 206}, {0, 211, 48, 239});
  // OK, Cancel.
  Faces(t, "okcancel.ok", kOk, {312, 147, 360, 175}, {312, 179, 360, 207}, {312, 211, 360, 239});
  Faces(t, "okcancel.cancel", kCancel, {260, 147, 308, 175}, {260, 179, 308, 207}, {260, 211, 308, 239});
  // OK.
  Faces(t, "ok", kOk, {156, 243, 204, 271}, {208, 243, 256, 271}, {260, 243, 308, 271});

  t.places = {
      {"text", {33, 35, 292, 84}},      {"single", {158, 95, 207, 124}},  {"two.1", {183, 95, 232, 124}},
      {"two.2", {133, 95, 182, 124}},   {"three.1", {208, 95, 257, 124}}, {"three.2", {158, 95, 207, 124}},
      {"three.3", {108, 95, 157, 124}},
  };
  t.colors = {{"field", kFieldYellow}, {"text", kNavy}};
  return t;
}

}  // namespace

const Table& message_box() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
