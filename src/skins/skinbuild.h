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

// A scroll bar's track with arrow buttons `buttonSize` long, its thumb
// (picture | mask halves) and a mark image beside a line of text.
inline Piece Track(const std::string& name, Rect rect, int buttonSize, bool vertical = true) {
  Piece p = Simple(name, rect, Role::Track);
  p.vertical = vertical;
  p.buttonSize = buttonSize;
  return p;
}
inline Piece Thumb(const std::string& name, Rect rect, bool vertical = true) {
  Piece p = Simple(name, rect, Role::Thumb);
  p.vertical = vertical;
  return p;
}
inline Piece MarkImage(const std::string& name, Rect rect, Glyph glyph) {
  Piece p = Simple(name, rect, Role::Mark);
  p.glyph = glyph;
  return p;
}
// A window rectangle from an inclusive one (as rectangles are written in
// skins, where a control sits on its picture).
inline platform::RECT Within(Rect r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }
// Three faces at the given rectangles (normal, hover, pressed).
inline void Faces(Table& t, const std::string& name, Rect normal, Rect hover, Rect pressed, Glyph glyph) {
  Piece p;
  p.role = Role::Face;
  p.glyph = glyph;
  p.name = name + ".normal";
  p.rect = normal;
  t.pieces.push_back(p);
  p.name = name + ".hover";
  p.look = Look::Hover;
  p.rect = hover;
  t.pieces.push_back(p);
  p.name = name + ".pressed";
  p.look = Look::Pressed;
  p.rect = pressed;
  t.pieces.push_back(p);
}

// Where words on a face may go: inside its frame, and a pixel clear of it
// above and below, where marks and tails reach (the hamza of «أو» stood
// against its button's frame). The generator moves a line as little as
// keeps its ink inside.
inline Rect FaceLabelArea(const Rect& face) {
  return {face.left + kFaceFrame, face.top + kFaceFrame + 1, face.right - kFaceFrame, face.bottom - kFaceFrame - 1};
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

// A gallery's heading: centred, in the heading faces, with a shadow.
inline Caption GalleryTitle(Rect rect, const char* persian, const char* arabic, const char* english) {
  Caption c = Text("title", rect, persian, arabic, english, Align::Centre);
  c.font[0] = c.font[1] = 86;
  c.font[2] = 22;
  c.shadow = true;
  return c;
}

}  // namespace skins::build
