// The print dialog: a captionless 486 x 441 window over the page-setup
// dialog's controls, one bitmap per kind of printout. The rectangles of
// its faces and controls are the screen's own; the rows from 443 down
// hold the hover and pressed faces. The captions of the boxes, buttons
// and standard controls belong to the bitmap.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// Sheets: 0 general texts, 1 about boxes, 2 book views, 3 search results.
constexpr unsigned kBookViews = 1u << 2;

// Fills one Table in three passes: pieces, then places, then captions. The coordinates are
// literals and nothing checks one pass against another, so moving a button or a field means
// changing its numbers in each pass.
Table Make() {
  Table t;
  t.name = "print_dialog";
  t.width = 486;
  // The edges of a piece are inclusive: the window ends at row 440, and the icon faces in the
  // stock start at 443 and end at 472, which makes 473 rows.
  t.height = 473;
  t.window = {0, 0, 485, 440};
  // The position in this list is the sheet's bit in a caption's mask. "view" is at index 2, so
  // kBookViews is 1u << 2; reordering the list would move the footnotes caption to another kind of
  // printout.
  t.sheets = {
      {"general", {66, 209, 175}}, {"about", {131, 216, 182}}, {"view", {65, 208, 174}}, {"search", {67, 210, 176}}};
  t.pieces.push_back(Simple("background", {0, 0, 485, 440}, Role::Window));
  // Adds one face of a button. The two text buttons pass Glyph::None, as their words are laid over
  // the faces as captions further down.
  auto face = [&](const char* name, Rect rect, Look look, Glyph glyph) {
    Piece p = Simple(name, rect, Role::Face);
    p.look = look;
    p.glyph = glyph;
    t.pieces.push_back(p);
  };
  face("cancel.normal", {27, 386, 62, 415}, Look::Normal, Glyph::Cancel);
  // The stock faces stand two pixels apart, not in the order of these calls: cancel hover fills
  // columns 0 to 35, print hover 38 to 73, cancel pressed 76 to 111, and so on to network pressed,
  // which ends at 461. A wider face would run into its neighbour.
  face("cancel.hover", {0, 443, 35, 472}, Look::Hover, Glyph::Cancel);
  face("cancel.pressed", {76, 443, 111, 472}, Look::Pressed, Glyph::Cancel);
  face("print.normal", {63, 386, 98, 415}, Look::Normal, Glyph::Print);
  face("print.hover", {38, 443, 73, 472}, Look::Hover, Glyph::Print);
  face("print.pressed", {114, 443, 149, 472}, Look::Pressed, Glyph::Print);
  face("properties.normal", {384, 66, 459, 85}, Look::Normal, Glyph::None);
  face("properties.pressed", {308, 443, 383, 462}, Look::Pressed, Glyph::None);
  face("network.normal", {384, 86, 459, 105}, Look::Normal, Glyph::None);
  face("network.pressed", {386, 443, 461, 462}, Look::Pressed, Glyph::None);
  face("properties.hover", {152, 443, 227, 462}, Look::Hover, Glyph::None);
  face("network.hover", {230, 443, 305, 462}, Look::Hover, Glyph::None);
  // Fields behind the standard controls.
  t.pieces.push_back(Simple("printer.field", {207, 29, 395, 52}, Role::Field));
  // Each field starts two pixels left of and above the place of its control, so a rim stays
  // visible: this one starts at 232, 71 and sample.page at 234, 73.
  t.pieces.push_back(Simple("sample.field", {232, 71, 328, 192}, Role::Field));
  t.pieces.push_back(Simple("paper.field", {207, 352, 395, 375}, Role::Field));
  t.pieces.push_back(Simple("source.field", {207, 388, 395, 411}, Role::Field));

  // The button places repeat the numbers of the normal faces. The page range shares the strip of
  // label.3: from the right, from.label, first.page, to.label and last.page fill columns 157 down
  // to 35 without a gap.
  t.places = {
      {"properties", {384, 66, 459, 85}},      {"network", {384, 86, 459, 105}},
      {"zoom", {227, 320, 333, 337}},          {"zoom.label", {334, 320, 372, 337}},
      {"choice.1", {173, 213, 185, 236}},      {"label.1", {35, 213, 150, 237}},
      {"choice.2", {173, 242, 185, 265}},      {"label.2", {35, 242, 150, 266}},
      {"choice.3", {173, 271, 185, 294}},      {"label.3", {35, 271, 157, 296}},
      {"first.page", {97, 273, 127, 294}},     {"from.label", {127, 271, 157, 296}},
      {"last.page", {35, 273, 67, 294}},       {"to.label", {67, 271, 97, 296}},
      {"header.box", {167, 320, 189, 336}},    {"footnotes.box", {167, 356, 189, 372}},
      {"print", {63, 386, 98, 415}},           {"cancel", {27, 386, 62, 415}},
      {"printer.list", {209, 31, 394, 51}},    {"sample.page", {234, 73, 327, 191}},
      {"portrait", {437, 137, 456, 158}},      {"landscape", {437, 167, 456, 188}},
      {"bottom.margin", {218, 275, 257, 292}}, {"top.margin", {281, 275, 320, 292}},
      {"right.margin", {344, 275, 383, 292}},  {"left.margin", {407, 275, 446, 292}},
      {"paper.size", {209, 354, 394, 374}},    {"paper.source", {209, 390, 394, 410}},
  };

  // Adds a caption in the dialog's usual fonts and returns a pointer to it for further changes.
  // The pointer goes into the captions vector, and the next caption may reallocate that, so use it
  // before calling this again.
  auto caption = [&](const char* name, Rect rect, const char* fa, const char* ar, const char* en,
                     Align align = Align::Start, unsigned sheets = 0) {
    Caption c = Text(name, rect, fa, ar, en, align);
    c.font[0] = c.font[1] = 90;
    c.font[2] = 0;
    c.sheets = sheets;
    t.captions.push_back(c);
    return &t.captions.back();
  };
  // The title's larger changes are made here, before the next call can invalidate the pointer.
  Caption* title = caption("title", {20, 60, 190, 92}, "چاپ", "الطباعة", "Print", Align::Centre);
  title->font[0] = title->font[1] = 86;
  title->font[2] = 22;
  title->shadow = true;
  caption("printer", {209, 10, 394, 28}, "چاپگر", "الطابعة", "Printer");
  caption("orientation", {340, 112, 475, 132}, "جهت کاغذ", "الاتجاه", "Orientation");
  caption("portrait.text", {340, 137, 432, 158}, "ایستاده", "طولي", "Portrait", Align::End);
  caption("landscape.text", {340, 167, 432, 188}, "خوابیده", "عرضي", "Landscape", Align::End);
  caption("margins", {209, 252, 460, 272}, "حاشیه‌ها (میلی‌متر)", "الهوامش (مم)", "Margins (mm)");
  // The four margin captions step 63 pixels like their edit places and reach six pixels past them
  // on both sides, so each centres on its number: 212 to 263 over 218 to 257.
  caption("bottom", {212, 294, 263, 312}, "پایین", "أسفل", "Bottom", Align::Centre);
  caption("top", {275, 294, 326, 312}, "بالا", "أعلى", "Top", Align::Centre);
  caption("right", {338, 294, 389, 312}, "راست", "يمين", "Right", Align::Centre);
  caption("left", {401, 294, 452, 312}, "چپ", "يسار", "Left", Align::Centre);
  caption("range", {30, 190, 190, 210}, "چه چاپ شود", "ما يطبع", "Print range");
  caption("header", {30, 318, 160, 338}, "سرصفحه گزارش", "ترويسة التقرير", "Report header", Align::End);
  // The only caption given a sheet mask: it belongs to the book views' bitmap, while the others
  // keep the default of 0.
  caption("footnotes", {30, 354, 160, 374}, "پانوشت‌ها", "الحواشي", "Footnotes", Align::End, kBookViews);
  caption("zoom.text", {376, 320, 480, 337}, "بزرگ‌نمایی", "التكبير", "Zoom");
  caption("paper", {209, 337, 394, 353}, "اندازه کاغذ", "حجم الورق", "Paper size");
  caption("source", {209, 375, 394, 389}, "منبع کاغذ", "مصدر الورق", "Paper source");
  // The text buttons carry their captions on every face.
  const struct {
    const char* face;
    Rect rect;
    int shift;
  } faces[] = {{"properties.normal", {384, 66, 459, 85}, 0},    {"properties.hover", {152, 443, 227, 462}, 0},
               {"properties.pressed", {308, 443, 383, 462}, 1}, {"network.normal", {384, 86, 459, 105}, 0},
               {"network.hover", {230, 443, 305, 462}, 0},      {"network.pressed", {386, 443, 461, 462}, 1}};
  // The rectangles here must match the faces added above. The start of the face's name picks the
  // words, so a third text button would get the network's. A shift of 1 moves the left and top
  // edges of a pressed face's label area in by a pixel and leaves the right and bottom where they
  // are.
  for (const auto& f : faces) {
    const bool properties = std::string(f.face).starts_with("properties");
    const Rect inside = FaceLabelArea(f.rect);
    const Rect r{inside.left + f.shift, inside.top + f.shift, inside.right, inside.bottom};
    Caption* c = caption((std::string(f.face) + ".text").c_str(), r, properties ? "مشخصات" : "شبکه",
                         properties ? "الخواص" : "الشبكة", properties ? "Properties" : "Network", Align::Centre);
    c->color = kOlive;
  }
  t.colors = {{"background", kCream}, {"edit", KxColor(192, 192, 192)}, {"text", kCaptionGreen}};
  return t;
}

}  // namespace

// The table is built on the first call and kept for the program's life, so callers may hold the
// reference.
const Table& print_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
