// The print progress window: a captionless 275 x 132 window with a
// progress bar, the page and percent texts and one Cancel button. The
// rectangles are the screen's own; the bitmap adds the stock row of the
// button's hover and pressed faces below the window.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "print_abort";
  t.width = 276;
  t.height = 165;
  t.window = {0, 0, 275, 132};
  t.sheets.push_back({"progress", {149, 217, 183}});
  t.pieces.push_back(Simple("background", {0, 0, 275, 132}, Role::Window));
  Piece cancel = Simple("cancel.normal", {120, 85, 155, 114}, Role::Face);
  cancel.glyph = Glyph::Cancel;
  t.pieces.push_back(cancel);
  cancel.name = "cancel.hover";
  cancel.rect = {0, 135, 35, 164};
  cancel.look = Look::Hover;
  t.pieces.push_back(cancel);
  cancel.name = "cancel.pressed";
  cancel.rect = {38, 135, 73, 164};
  cancel.look = Look::Pressed;
  t.pieces.push_back(cancel);
  // The bar's groove and the fields behind the two texts.
  t.pieces.push_back(Simple("progress.groove", {33, 59, 241, 72}, Role::ProgressBack));
  t.pieces.push_back(Simple("page.field", {32, 35, 128, 53}, Role::Field));
  t.pieces.push_back(Simple("percent.field", {204, 35, 242, 53}, Role::Field));

  t.places = {
      {"progress", {35, 62, 240, 69}}, {"page", {34, 37, 127, 52}}, {"percent", {206, 37, 241, 52}},
      {"cancel", {120, 85, 155, 114}}, {"drag", {106, 7, 169, 21}},
  };
  Caption title = Text("title", {100, 5, 175, 23}, "در حال چاپ", "جار الطبع", "Printing", Align::Centre);
  title.font[0] = title.font[1] = 84;
  title.font[2] = 1;
  t.captions.push_back(title);
  t.colors = {{"bar", kNavy}, {"background", kCream}, {"caption", kOlive}, {"text", kCaptionGreen}};
  return t;
}

}  // namespace

const Table& print_abort() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
