#pragma once
// Shorthands for writing tables.
#include <string>

#include "skins/skintable.h"

namespace skins::build {

// An inclusive rectangle from its corner and size.
inline Rect At(int x, int y, int width, int height) { return {x, y, x + width - 1, y + height - 1}; }
// A window rectangle (right and bottom excluded) from its corner and size.
inline platform::RECT Box(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// A button's three faces: normal where the button is, hover and pressed
// at the given corners of the stock area; named "<name>.normal" ...
inline void Button(Table& t, const std::string& name, Rect normal, platform::POINT hover, platform::POINT pressed,
                   Glyph glyph) {
  Piece p;
  p.role = Role::Face;
  p.glyph = glyph;
  p.name = name + ".normal";
  p.rect = normal;
  t.pieces.push_back(p);
  p.name = name + ".hover";
  p.look = Look::Hover;
  p.rect = At(hover.x, hover.y, normal.Width(), normal.Height());
  t.pieces.push_back(p);
  p.name = name + ".pressed";
  p.look = Look::Pressed;
  p.rect = At(pressed.x, pressed.y, normal.Width(), normal.Height());
  t.pieces.push_back(p);
}

inline Piece Simple(const std::string& name, Rect rect, Role role) {
  Piece p;
  p.name = name;
  p.rect = rect;
  p.role = role;
  return p;
}

inline Caption Text(const std::string& name, Rect rect, const char* persian, const char* arabic, const char* english,
                    Align align = Align::Start) {
  Caption c;
  c.name = name;
  c.rect = rect;
  c.text[0] = persian;
  c.text[1] = arabic;
  c.text[2] = english;
  c.align = align;
  return c;
}

}  // namespace skins::build
