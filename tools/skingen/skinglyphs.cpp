#include "skinglyphs.h"

#include <cmath>
#include <numbers>

namespace skingen {

namespace {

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

}  // namespace

void DrawGlyph(cairo_t* cr, skins::Glyph glyph, double x, double y, double s, bool rightToLeft) {
  using skins::Glyph;
  cairo_save(cr);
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
      cairo_arc(cr, cx, y + s * 0.32, s * 0.2, std::numbers::pi * 1.05, std::numbers::pi * 2.3);
      cairo_line_to(cr, cx, y + s * 0.66);
      cairo_stroke(cr);
      cairo_arc(cr, cx, y + s * 0.86, s * 0.09, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
    case Glyph::Up:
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
  }
  cairo_restore(cr);
}

}  // namespace skingen
