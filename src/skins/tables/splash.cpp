// The splash the main window shows while the program starts: the
// program's name and emblem over a groove in which the start-up's progress
// bar runs at (133, 370)-(347, 377).
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "splash";
  t.width = 480;
  t.height = 420;
  // Right and bottom are the last pixels inside, so a 480 x 420 picture ends at 479 and 419.
  t.window = {0, 0, 479, 419};
  t.sheets.push_back({"splash", {3, 185, 151}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  Piece emblem = Simple("emblem", {196, 58, 283, 145}, Role::Face);
  emblem.glyph = Glyph::Books;
  // Counted from the emblem's own corner: the face is 88 pixels wide, so 10 to 77 leaves a margin
  // of 10 on every side.
  emblem.inner = {10, 10, 77, 77};
  t.pieces.push_back(emblem);
  t.pieces.push_back(Simple("progress.groove", {131, 368, 349, 379}, Role::ProgressBack));
  // Unlike the pieces, a place has its right and bottom just past the last pixel: 348 means column
  // 347. The groove ends at 349, which leaves two pixels round the bar; move both together.
  t.places = {{"progress", {133, 370, 348, 378}}};

  Caption title = Text("title", {20, 158, 459, 208}, "تاولون", "تاولون", "Tavelon", Align::Centre);
  // Font entries follow the order of the texts: Persian, Arabic, English.
  title.font[0] = title.font[1] = 34;
  title.font[2] = 26;
  title.shadow = true;
  t.captions.push_back(title);
  Caption subtitle = Text(
      "subtitle", {20, 218, 459, 248}, "خواندن و جست‌وجو در کتابخانهٔ ۷۵ کتاب",
      "قراءة مكتبة من خمسة وسبعين كتابا والبحث فيها", "Reading and searching a library of 75 books", Align::Centre);
  subtitle.font[0] = subtitle.font[1] = 86;
  subtitle.font[2] = 23;
  subtitle.color = kOlive;
  t.captions.push_back(subtitle);
  Caption wait = Text("wait", {20, 336, 459, 362}, "کتابخانه آماده می‌شود", "جار تحضير المكتبة",
                      "Preparing the library", Align::Centre);
  wait.font[0] = wait.font[1] = 84;
  wait.font[2] = 22;
  t.captions.push_back(wait);
  Caption maker = Text("maker", {20, 392, 459, 412}, "زندار", "زندار", "Zendar", Align::Centre);
  maker.font[0] = maker.font[1] = 90;
  maker.font[2] = 1;
  maker.color = kOlive;
  t.captions.push_back(maker);
  t.colors = {{"text", kNavy}, {"background", kCream}, {"bar", kOlive}};
  return t;
}

}  // namespace

const Table& splash() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
