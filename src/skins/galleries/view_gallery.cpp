// The sheet of the text view's gallery (tavelon --gallery view): a window
// with the first pages of a book in a text view with an image scroll bar,
// and the help text of the interface language in a narrow view with a
// plain bar. A test surface; its data files lie above the program's own
// numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "view_gallery";
  t.width = 900;
  t.height = 560;
  t.window = {0, 0, 759, 559};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1003, 1004, 1005}});

  // Places of the controls, in the window: the book's view with its bar,
  // and the help's.
  t.places = {
      {"window", Box(0, 0, 760, 560)},  {"book", Box(22, 74, 478, 462)},     {"book.bar", Box(500, 74, 18, 462)},
      {"help", Box(540, 74, 182, 462)}, {"help.bar", Box(722, 74, 16, 462)},
  };

  // The window's picture, with a sunken field around each view.
  t.pieces.push_back(Simple("window", t.window, Role::Window));
  t.pieces.push_back(Simple("book.field", At(18, 70, 504, 470), Role::Field));
  t.pieces.push_back(Simple("help.field", At(536, 70, 206, 470), Role::Field));

  // The book bar's track and thumb, and the bookmark's picture beside a
  // line of text, in the stock area right of the window.
  Piece track = Simple("book.bar.track", At(770, 0, 18, 462), Role::Track);
  track.vertical = true;
  track.buttonSize = 18;
  t.pieces.push_back(track);
  Piece thumb = Simple("book.bar.thumb", At(800, 0, 36, 30), Role::Thumb);
  thumb.vertical = true;
  t.pieces.push_back(thumb);
  Piece bookmark = Simple("bookmark", At(850, 0, 24, 12), Role::Mark);
  bookmark.glyph = Glyph::Dot;
  t.pieces.push_back(bookmark);

  t.captions.push_back(GalleryTitle(At(20, 10, 720, 34), "نمای متن", "عارض النص", "The text view"));
  t.captions.push_back(Text("book.title", At(22, 46, 496, 22), "نخستین صفحه‌های یک کتاب",
                            "الصفحات الأولى من كتاب", "The first pages of a book"));
  t.captions.push_back(Text("help.title", At(540, 46, 198, 22), "راهنما", "المساعدة", "Help"));

  t.colors = {{"panel", kCream},
              {"frame", kOlive},
              {"caption", kCaptionGreen},
              {"field", kFieldYellow},
              {"bar", kNavy},
              {"current", KxColor(255, 244, 196)},
              {"text", KxColor(24, 24, 64)},
              {"selection", KxColor(40, 64, 150)},
              {"highlight", KxColor(255, 222, 120)}};
  return t;
}

}  // namespace

const Table& view_gallery() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
