/*
 * Draws an open book on a rounded tile with cairo and writes it as a PNG. Shapes are given in a
 * unit square that one cairo_scale call stretches to the icon's pixels, so line widths are
 * fractions of the icon too. The tile comes first, then each page is filled, outlined and ruled,
 * later paint covering earlier. Failures come back as text, an empty string meaning success.
 */
#include "programicon.h"

#include <cairo.h>

#include <memory>

#include "skins/skintable.h"

namespace skingen {

namespace {

void Source(cairo_t* cr, KxColor c) { cairo_set_source_rgb(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0); }

void RoundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
  constexpr double kQuarter = 1.5707963267948966;
  // Only the corners are drawn: cairo joins each arc to the end of the one before with a straight
  // line, which makes the sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + side - radius, y + radius, radius, -kQuarter, 0);
  cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, kQuarter);
  cairo_arc(cr, x + radius, y + side - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

// One page of the open book, from the spine at x = 0.5 outwards (`side` is
// -1 for the left page, +1 for the right), in a unit square.
void Page(cairo_t* cr, double side) {
  cairo_move_to(cr, 0.5, 0.30);
  cairo_curve_to(cr, 0.5 + side * 0.12, 0.24, 0.5 + side * 0.28, 0.24, 0.5 + side * 0.40, 0.27);
  cairo_line_to(cr, 0.5 + side * 0.40, 0.77);
  cairo_curve_to(cr, 0.5 + side * 0.28, 0.74, 0.5 + side * 0.12, 0.74, 0.5, 0.80);
  cairo_close_path(cr);
}

// Lines of text on a page, each ending at the page's right margin; the last
// line of the paragraph is short.
void TextLines(cairo_t* cr, double side) {
  const double right = side < 0 ? 0.45 : 0.85;
  constexpr double kLength[] = {0.28, 0.28, 0.28, 0.16, 0.28, 0.22};
  double y = 0.36;
  for (const double length : kLength) {
    // Lines start at the right margin and run left, so differing lengths leave the ragged edge on
    // the left: 0.45 - 0.28 = 0.17 on the left page.
    cairo_move_to(cr, right, y);
    cairo_line_to(cr, right - length, y);
    y += 0.065;
  }
  cairo_stroke(cr);
}

}  // namespace

std::string WriteProgramIcon(const std::string& pngPath, int size) {
  if (size < 16 || size > 1024) return "an icon of " + std::to_string(size) + " pixels is not drawn";
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = owner.get();
  cairo_scale(cr, size, size);

  RoundedSquare(cr, 0.03, 0.03, 0.94, 0.16);
  Source(cr, skins::kOlive);
  cairo_fill(cr);

  for (const double side : {-1.0, 1.0}) {
    Page(cr, side);
    Source(cr, skins::kCream);
    // The path is kept so that the same page can be outlined below.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.02);
    Source(cr, KxColor{60, 57, 12});
    cairo_stroke(cr);
    // Small icons get relatively thicker lines: at 32 pixels 0.022 would be 0.7 of a pixel, 0.03
    // is nearly a whole one.
    cairo_set_line_width(cr, size >= 48 ? 0.022 : 0.03);
    Source(cr, KxColor{128, 122, 64});
    TextLines(cr, side);
  }

  cairo_surface_flush(surface.get());
  // A surface that could not be created fails here as well, which is why the drawing calls above
  // go unchecked.
  if (cairo_surface_write_to_png(surface.get(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
    return "cannot write " + pngPath;
  return {};
}

}  // namespace skingen
