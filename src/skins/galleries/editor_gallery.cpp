// The sheet of the editor gallery (tavelon --gallery editor): a window with
// a right-to-left note that wraps and a left-to-right note that scrolls
// sideways, each in a sunken field with its scroll bars. A test surface;
// its data files lie above the program's own numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "editor_gallery";
  t.width = 1000;
  t.height = 700;
  t.window = {0, 0, 719, 539};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1020, 1021, 1022}});

  t.places = {
      {"window", Box(0, 0, 720, 540)},     {"rtl", Box(44, 90, 610, 246)}, {"rtl.vbar", Box(656, 90, 18, 246)},
      {"rtl.hbar", Box(44, 338, 610, 0)},  {"ltr", Box(44, 408, 610, 84)}, {"ltr.vbar", Box(656, 408, 18, 84)},
      {"ltr.hbar", Box(44, 494, 610, 18)},
  };

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  // Sunken fields around the notes and their bars.
  t.pieces.push_back(Simple("rtl.field", {40, 86, 677, 339}, Role::Field));
  t.pieces.push_back(Simple("ltr.field", {40, 404, 677, 515}, Role::Field));

  // Scroll bars in the stock area.
  Piece track = Simple("vbar.track", At(730, 10, 18, 246), Role::Track);
  track.vertical = true;
  track.buttonSize = 18;
  t.pieces.push_back(track);
  track = Simple("short.track", At(760, 10, 18, 84), Role::Track);
  track.vertical = true;
  track.buttonSize = 18;
  t.pieces.push_back(track);
  track = Simple("hbar.track", At(10, 560, 610, 18), Role::Track);
  track.buttonSize = 18;
  t.pieces.push_back(track);
  Piece thumb = Simple("vbar.thumb", At(800, 10, 36, 30), Role::Thumb);
  thumb.vertical = true;
  t.pieces.push_back(thumb);
  t.pieces.push_back(Simple("hbar.thumb", At(800, 60, 60, 18), Role::Thumb));

  t.captions.push_back(
      GalleryTitle(At(20, 10, 680, 34), "نمایشگاه ویرایشگر یادداشت", "معرض محرر الملاحظات", "Note editor gallery"));
  t.captions.push_back(Text("rtl.title", At(44, 58, 630, 24),
                            "یادداشتی از راست به چپ که در سطرها می‌شکند",
                            "ملاحظة من اليمين إلى اليسار تلتف أسطرها", "A right-to-left note that wraps its rows"));
  t.captions.push_back(Text("ltr.title", At(44, 376, 630, 24),
                            "یادداشتی از چپ به راست که به پهلو پیمایش می‌شود",
                            "ملاحظة من اليسار إلى اليمين تتمرر جانبيا", "A left-to-right note that scrolls sideways"));

  t.colors = {{"panel", kCream}, {"frame", kOlive}, {"caption", kCaptionGreen}, {"field", kFieldYellow}};
  return t;
}

}  // namespace

const Table& editor_gallery() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
