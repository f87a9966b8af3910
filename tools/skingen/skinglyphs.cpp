/*
 * Draws the button pictures from cairo paths whose measures are fractions of the square's side, so
 * that a picture scales as a whole; y grows downwards. DrawGlyph saves the cairo state, sets round
 * line ends and joins, paints the chosen picture itself or through a helper, and restores the
 * state. The caller's current source is the glyph's colour. Parts in white set their own source
 * between a save and a restore, so the glyph's colour is back for what follows.
 */
#include "skinglyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skingen {

namespace {

// The three corners lie on a circle of radius r, 120 degrees apart, and `angle` aims the first of
// them. As y grows downwards, 0 points right and -pi/2 points up.
void Triangle(cairo_t* cr, double cx, double cy, double r, double angle) {
  for (int i = 0; i < 3; ++i) {
    const double a = angle + i * 2 * std::numbers::pi / 3;
    const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

// An arrow with a shaft, pointing right (direction 1) or left (-1).
void Arrow(cairo_t* cr, double x, double y, double s, int direction) {
  const double cy = y + s / 2, head = s * 0.42;
  // With x = 0 and s = 100, direction 1 puts the tip at 90 and the base of the head at 48, the
  // shaft running back to 12; direction -1 mirrors this to 10, 52 and 88.
  const double tip = direction > 0 ? x + s * 0.9 : x + s * 0.1;
  const double base = tip - direction * head;
  cairo_move_to(cr, tip, cy);
  cairo_line_to(cr, base, cy - head * 0.8);
  cairo_line_to(cr, base, cy + head * 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.16);
  cairo_move_to(cr, base, cy);
  cairo_line_to(cr, direction > 0 ? x + s * 0.12 : x + s * 0.88, cy);
  cairo_stroke(cr);
}

// Fills the current path with white and strokes it in the glyph's colour.
void FillWhiteStroke(cairo_t* cr) {
  // The path is not part of the state that cairo saves, so it outlives the restore and can still
  // be stroked. The line width is the caller's to set beforehand.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_stroke(cr);
}

// Three books standing on a shelf, the last one leaning.
void Books(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_width(cr, std::max(1.0, s * 0.04));
  const double shelf = y + s * 0.9;
  const double widths[] = {0.16, 0.2, 0.14};
  const double heights[] = {0.72, 0.82, 0.64};
  double left = x + s * 0.1;
  for (int i = 0; i < 3; ++i) {
    const double w = s * widths[i], h = s * heights[i];
    cairo_rectangle(cr, left, shelf - h, w, h);
    cairo_fill(cr);
    // Bands across the spine.
    cairo_save(cr);
    // Partly transparent, so the bands are a pale tint of the glyph's colour.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_rectangle(cr, left + w * 0.15, shelf - h + s * 0.08, w * 0.7, s * 0.04);
    cairo_rectangle(cr, left + w * 0.15, shelf - s * 0.14, w * 0.7, s * 0.04);
    cairo_fill(cr);
    cairo_restore(cr);
    // With s = 100 and x = 0 the books start at 10, 29 and 52, and `left` ends at 69, where the
    // leaning book takes over.
    left += w + s * 0.03;
  }
  cairo_save(cr);
  // The origin moves to the book's lower left corner so that the turn pivots there. A positive
  // angle turns clockwise on screen, tipping the top to the right; the lower right corner dips by
  // about 0.047 s, which the shelf, 0.06 s thick, covers.
  cairo_translate(cr, left + s * 0.02, shelf);
  cairo_rotate(cr, 0.32);
  cairo_rectangle(cr, 0, -s * 0.7, s * 0.15, s * 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, x + s * 0.04, shelf, s * 0.92, s * 0.06);
  cairo_fill(cr);
}

// The outline takes 16 steps of 22.5 degrees, even ones on the outer radius and odd ones on the
// inner. Both ends of a step are added, so two successive steps meet at one angle with different
// radii, and the line between them is the flank of a tooth.
void Gear(cairo_t* cr, double cx, double cy, double s) {
  const int teeth = 8;
  const double outer = s * 0.46, inner = s * 0.34;
  for (int i = 0; i < 2 * teeth; ++i) {
    const double a0 = i * std::numbers::pi / teeth, a1 = (i + 1) * std::numbers::pi / teeth;
    const double r = i % 2 == 0 ? outer : inner;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
  }
  cairo_close_path(cr);
  // Without a new sub-path a line would join the outline to the hole. Under the even-odd rule the
  // inner circle stays unpainted; that rule lasts until DrawGlyph restores the state.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, s * 0.14, 0, -2 * std::numbers::pi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
}

// A sheet with a folded corner and lines of writing.
void Page(cairo_t* cr, double x, double y, double w, double h, double s) {
  // `s` sets only the line width, so a page that fills part of a larger picture is drawn with the
  // line weight of the whole.
  cairo_set_line_width(cr, std::max(1.0, s * 0.05));
  const double fold = w * 0.28;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w - fold, y);
  cairo_line_to(cr, x + w, y + fold);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  FillWhiteStroke(cr);
  for (int i = 0; i < 4; ++i) {
    // The lines lie at 0.38, 0.53, 0.68 and 0.83 of the height, the last one cut short like the
    // end of a paragraph.
    const double ly = y + h * (0.38 + 0.15 * i);
    cairo_move_to(cr, x + w * 0.16, ly);
    cairo_line_to(cr, x + w * (i == 3 ? 0.6 : 0.84), ly);
  }
  cairo_stroke(cr);
}

// A quill over a page.
void Quill(cairo_t* cr, double x, double y, double s) {
  Page(cr, x + s * 0.08, y + s * 0.2, s * 0.56, s * 0.74, s);
  cairo_save(cr);
  // The quill's point is made the origin, so it stays on the page at (0.52, 0.76) of the square
  // while the negative turn swings the feather to the upper left.
  cairo_translate(cr, x + s * 0.52, y + s * 0.76);
  cairo_rotate(cr, -0.75);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, s * 0.1, -s * 0.08, s * 0.16, -s * 0.42, s * 0.06, -s * 0.78);
  cairo_curve_to(cr, -s * 0.12, -s * 0.5, -s * 0.1, -s * 0.14, 0, 0);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A door standing open with an arrow going out through it.
void Door(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_width(cr, std::max(1.0, s * 0.06));
  cairo_rectangle(cr, x + s * 0.44, y + s * 0.08, s * 0.44, s * 0.84);
  cairo_stroke(cr);
  // The open leaf shares the frame's left edge as its hinge; its free edge sits lower, from 0.18
  // to 0.98, which gives the look of depth.
  cairo_move_to(cr, x + s * 0.44, y + s * 0.08);
  cairo_line_to(cr, x + s * 0.7, y + s * 0.18);
  cairo_line_to(cr, x + s * 0.7, y + s * 0.98);
  cairo_line_to(cr, x + s * 0.44, y + s * 0.92);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The arrow has a smaller square of its own, left of the frame, and points left whatever the
  // reading direction.
  Arrow(cr, x, y + s * 0.05, s * 0.42, -1);
}

// A closed book with a large letter on its cover.
void Lexicon(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_width(cr, std::max(1.0, s * 0.05));
  cairo_rectangle(cr, x + s * 0.2, y + s * 0.06, s * 0.6, s * 0.88);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x + s * 0.26, y + s * 0.86, s * 0.5, s * 0.05);
  cairo_fill(cr);
  // An "A" on the cover.
  cairo_set_line_width(cr, s * 0.07);
  cairo_move_to(cr, x + s * 0.36, y + s * 0.68);
  cairo_line_to(cr, x + s * 0.5, y + s * 0.24);
  cairo_line_to(cr, x + s * 0.64, y + s * 0.68);
  // The crossbar ends on the legs: at height 0.52 the left leg has come in from 0.36 to about
  // 0.41, the right one to 0.59.
  cairo_move_to(cr, x + s * 0.41, y + s * 0.52);
  cairo_line_to(cr, x + s * 0.59, y + s * 0.52);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// An open book seen from above.
void OpenBook(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_width(cr, std::max(1.0, s * 0.05));
  // `side` mirrors every horizontal offset about the spine. Each page is filled and outlined
  // before the next, so the second outline redraws the part of the spine line that its white fill
  // covered.
  for (int side = -1; side <= 1; side += 2) {
    const double spine = x + s * 0.5;
    cairo_move_to(cr, spine, y + s * 0.3);
    cairo_curve_to(cr, spine + side * s * 0.14, y + s * 0.2, spine + side * s * 0.3, y + s * 0.2,
                   spine + side * s * 0.44, y + s * 0.26);
    cairo_line_to(cr, spine + side * s * 0.44, y + s * 0.8);
    cairo_curve_to(cr, spine + side * s * 0.3, y + s * 0.74, spine + side * s * 0.14, y + s * 0.74, spine,
                   y + s * 0.84);
    cairo_close_path(cr);
    FillWhiteStroke(cr);
  }
}

}  // namespace

void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side so that the corner arcs cannot overlap: a 20 by 10
  // box asked for 8 gets 5, and its short ends become half circles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// The current path should be empty on entry, because cairo's save does not set it aside and it
// would be painted along with the first shape. The pictures end in a fill or stroke that clears
// the path, so none is left for the caller.
void DrawGlyph(cairo_t* cr, skins::Glyph glyph, double x, double y, double s, bool rightToLeft) {
  using skins::Glyph;
  cairo_save(cr);
  // Round caps reach half a line width beyond the end points, so the strokes below stop short of
  // the square's edge.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double cx = x + s / 2, cy = y + s / 2;
  switch (glyph) {
    case Glyph::None:
      break;
    case Glyph::Cancel:
      cairo_set_line_width(cr, s * 0.17);
      cairo_move_to(cr, x + s * 0.2, y + s * 0.2);
      cairo_line_to(cr, x + s * 0.8, y + s * 0.8);
      cairo_move_to(cr, x + s * 0.8, y + s * 0.2);
      cairo_line_to(cr, x + s * 0.2, y + s * 0.8);
      cairo_stroke(cr);
      break;
    case Glyph::Print:
      cairo_set_line_width(cr, s * 0.07);
      // The sheet going in, the body, the sheet coming out.
      cairo_rectangle(cr, x + s * 0.28, y + s * 0.08, s * 0.44, s * 0.3);
      cairo_stroke(cr);
      cairo_rectangle(cr, x + s * 0.08, y + s * 0.36, s * 0.84, s * 0.36);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, x + s * 0.28, y + s * 0.62, s * 0.44, s * 0.32);
      // The white sheet hides the lower part of the body. Its path is kept through the restore, so
      // the next stroke outlines it in the glyph's colour.
      cairo_fill_preserve(cr);
      cairo_restore(cr);
      cairo_stroke(cr);
      cairo_move_to(cr, x + s * 0.36, y + s * 0.74);
      cairo_line_to(cr, x + s * 0.64, y + s * 0.74);
      cairo_move_to(cr, x + s * 0.36, y + s * 0.84);
      cairo_line_to(cr, x + s * 0.58, y + s * 0.84);
      cairo_stroke(cr);
      break;
    case Glyph::Back:
      // Back points against the reading direction: left in a left-to-right interface, right in a
      // right-to-left one. Forward is the reverse.
      Arrow(cr, x, y, s, rightToLeft ? 1 : -1);
      break;
    case Glyph::Forward:
      Arrow(cr, x, y, s, rightToLeft ? -1 : 1);
      break;
    case Glyph::Home:
      cairo_move_to(cr, x + s * 0.5, y + s * 0.08);
      cairo_line_to(cr, x + s * 0.95, y + s * 0.5);
      cairo_line_to(cr, x + s * 0.05, y + s * 0.5);
      cairo_close_path(cr);
      cairo_fill(cr);
      // The walls start at 0.48, a little above the roof's base at 0.5, so that no seam shows
      // between the two fills.
      cairo_rectangle(cr, x + s * 0.18, y + s * 0.48, s * 0.64, s * 0.44);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, x + s * 0.42, y + s * 0.62, s * 0.16, s * 0.3);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Glyph::Help:
      cairo_set_line_width(cr, s * 0.15);
      // The hook starts at the left, runs clockwise over the top and ends at the lower right; the
      // line that follows brings it back to the middle as the stem.
      cairo_arc(cr, cx, y + s * 0.32, s * 0.2, std::numbers::pi * 1.05, std::numbers::pi * 2.3);
      cairo_line_to(cr, cx, y + s * 0.66);
      cairo_stroke(cr);
      cairo_arc(cr, cx, y + s * 0.86, s * 0.09, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
    case Glyph::Up:
      // A triangle reaches r towards its tip but only r / 2 behind its centre, so the centre is
      // moved 0.05 s away from the tip: here it spans from 0.29 s above the middle to 0.22 s
      // below. The other three directions do the same.
      Triangle(cr, cx, cy + s * 0.05, s * 0.34, -std::numbers::pi / 2);
      break;
    case Glyph::Down:
      Triangle(cr, cx, cy - s * 0.05, s * 0.34, std::numbers::pi / 2);
      break;
    case Glyph::Left:
      Triangle(cr, cx + s * 0.05, cy, s * 0.34, std::numbers::pi);
      break;
    case Glyph::Right:
      Triangle(cr, cx - s * 0.05, cy, s * 0.34, 0);
      break;
    case Glyph::Check:
      cairo_set_line_width(cr, s * 0.16);
      cairo_move_to(cr, x + s * 0.15, y + s * 0.55);
      cairo_line_to(cr, x + s * 0.42, y + s * 0.8);
      cairo_line_to(cr, x + s * 0.88, y + s * 0.22);
      cairo_stroke(cr);
      break;
    case Glyph::Dot:
      cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
    case Glyph::Books:
      Books(cr, x, y, s);
      break;
    case Glyph::Gear:
      Gear(cr, cx, cy, s);
      break;
    case Glyph::Info:
      cairo_set_line_width(cr, s * 0.08);
      cairo_arc(cr, cx, cy, s * 0.44, 0, 2 * std::numbers::pi);
      cairo_stroke(cr);
      cairo_arc(cr, cx, y + s * 0.28, s * 0.07, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - s * 0.06, y + s * 0.42, s * 0.12, s * 0.34);
      cairo_fill(cr);
      break;
    case Glyph::Quill:
      Quill(cr, x, y, s);
      break;
    case Glyph::Door:
      Door(cr, x, y, s);
      break;
    case Glyph::Minimise:
      cairo_rectangle(cr, x + s * 0.15, y + s * 0.68, s * 0.7, s * 0.16);
      cairo_fill(cr);
      break;
    case Glyph::Return:
      cairo_set_line_width(cr, s * 0.13);
      cairo_move_to(cr, x + s * 0.78, y + s * 0.82);
      cairo_line_to(cr, x + s * 0.78, y + s * 0.52);
      // The negative arc takes the short quarter turn from the right side up to the top, where the
      // shaft goes on to the left; cairo_arc would go the long way round.
      cairo_arc_negative(cr, x + s * 0.56, y + s * 0.52, s * 0.22, 0, -std::numbers::pi / 2);
      cairo_line_to(cr, x + s * 0.32, y + s * 0.3);
      cairo_stroke(cr);
      cairo_move_to(cr, x + s * 0.08, y + s * 0.3);
      cairo_line_to(cr, x + s * 0.36, y + s * 0.1);
      cairo_line_to(cr, x + s * 0.36, y + s * 0.5);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Glyph::Note:
      Page(cr, x + s * 0.18, y + s * 0.06, s * 0.64, s * 0.88, s);
      break;
    case Glyph::Lexicon:
      Lexicon(cr, x, y, s);
      break;
    case Glyph::OpenBook:
      OpenBook(cr, x, y, s);
      break;
    case Glyph::Keyboard:
      cairo_set_line_width(cr, std::max(1.0, s * 0.05));
      RoundedPath(cr, x + s * 0.04, y + s * 0.2, s * 0.92, s * 0.6, s * 0.09);
      cairo_stroke(cr);
      for (int row = 0; row < 3; ++row)
        for (int key = 0; key < (row == 2 ? 1 : 5); ++key) {
          const double w = row == 2 ? s * 0.5 : s * 0.11;
          const double left = row == 2 ? x + s * 0.25 : x + s * (0.14 + 0.15 * key + (row == 1 ? 0.04 : 0));
          cairo_rectangle(cr, left, y + s * (0.29 + 0.16 * row), w, s * 0.1);
        }
      cairo_fill(cr);
      break;
    case Glyph::Search:
      cairo_set_line_width(cr, s * 0.13);
      cairo_arc(cr, x + s * 0.42, y + s * 0.42, s * 0.26, 0, 2 * std::numbers::pi);
      cairo_stroke(cr);
      cairo_set_line_width(cr, s * 0.18);
      // The ring's lower right point lies at 0.42 + 0.26 * 0.707, about 0.60, so a handle starting
      // at 0.62 with a round cap runs into it.
      cairo_move_to(cr, x + s * 0.62, y + s * 0.62);
      cairo_line_to(cr, x + s * 0.88, y + s * 0.88);
      cairo_stroke(cr);
      break;
    case Glyph::Pause:
      cairo_rectangle(cr, x + s * 0.22, y + s * 0.16, s * 0.2, s * 0.68);
      cairo_rectangle(cr, x + s * 0.58, y + s * 0.16, s * 0.2, s * 0.68);
      cairo_fill(cr);
      break;
    case Glyph::Stop:
      cairo_rectangle(cr, x + s * 0.2, y + s * 0.2, s * 0.6, s * 0.6);
      cairo_fill(cr);
      break;
    case Glyph::NewFolder:
      cairo_set_line_width(cr, std::max(1.0, s * 0.07));
      cairo_rectangle(cr, x + s * 0.08, y + s * 0.3, s * 0.7, s * 0.5);
      cairo_stroke(cr);
      // The tab ends at 0.3, where the folder's body begins. The plus sign is centred at (0.78,
      // 0.22), over the body's upper right corner.
      cairo_rectangle(cr, x + s * 0.08, y + s * 0.2, s * 0.3, s * 0.1);
      cairo_fill(cr);
      cairo_set_line_width(cr, std::max(1.0, s * 0.12));
      cairo_move_to(cr, x + s * 0.78, y + s * 0.04);
      cairo_line_to(cr, x + s * 0.78, y + s * 0.4);
      cairo_move_to(cr, x + s * 0.6, y + s * 0.22);
      cairo_line_to(cr, x + s * 0.96, y + s * 0.22);
      cairo_stroke(cr);
      break;
    case Glyph::Flag:
      cairo_set_line_width(cr, std::max(1.0, s * 0.12));
      cairo_move_to(cr, x + s * 0.25, y + s * 0.92);
      cairo_line_to(cr, x + s * 0.25, y + s * 0.08);
      cairo_stroke(cr);
      cairo_move_to(cr, x + s * 0.25, y + s * 0.08);
      cairo_line_to(cr, x + s * 0.88, y + s * 0.28);
      cairo_line_to(cr, x + s * 0.25, y + s * 0.5);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
  // Takes back the line width, caps, joins and fill rule set above, so that one glyph does not
  // affect what is drawn after it.
  cairo_restore(cr);
}

}  // namespace skingen
