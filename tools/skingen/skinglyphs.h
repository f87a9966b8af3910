#pragma once
// The pictures drawn on button faces and marks, as cairo paths.
#include <cairo.h>

#include "skins/skintable.h"

namespace skingen {

// A rounded rectangle as a closed sub-path (the radius cut to fit).
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Draws `glyph` centred in the square (x, y, size) in the current source.
// `rightToLeft` turns the glyphs that point along the reading direction
// (back and forward).
void DrawGlyph(cairo_t* cr, skins::Glyph glyph, double x, double y, double size, bool rightToLeft);

}  // namespace skingen
