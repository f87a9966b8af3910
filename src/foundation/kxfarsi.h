#pragma once
// Shapes glyph text while the user types in a right-to-left edit: given the
// key just typed and the glyphs around the caret, gives the glyph to insert
// and the new forms of the neighbours, so that the word on screen always
// shows its joined forms. Glyph set 0 is the storage layout (two forms per
// letter, related through parallel lists); glyph set 1 is the screen layout
// (the forms of a letter at consecutive codes).
//
// Every shaping call takes: the outer glyph (beyond the right neighbour), the
// right neighbour, the typed key (8 = backspace) and the left neighbour, 0
// for none. On return a non-zero neighbour replaces that glyph, a non-zero
// typed code is inserted at the caret, and a non-zero result is inserted
// after it; 0 leaves a glyph as it was.
#include <string>

class KxFarsi {
 public:
  KxFarsi() = default;
  virtual ~KxFarsi() = default;

  int ShapeTyped(int outer, int& right, int& typed, int& left);      // set 0, mode 1
  int ShapeTyped2(int outer, int& right, int& typed, int& left);     // set 0, mode 2
  int ShapeTypedAlt(int outer, int& right, int& typed, int& left);   // set 1, mode 1
  int ShapeTypedAlt2(int outer, int& right, int& typed, int& left);  // set 1, mode 2

  void SetKeyboard(int layout) { keyboard_ = layout; }
  int GetKeyboard() const { return keyboard_; }
  static bool IsFarsiLetter(int code);
  // Position of the code in a zero-terminated list; the code 0 is found at
  // the terminator. -1 when absent.
  static int FindChar(const std::string& list, int code);

 private:
  int ShapeSet0(int outer, int& right, int& typed, int& left, bool mode2);
  int KeyRow(int key, bool mode2) const;
  void BlankReshapes(int& right, int& left);

  int blank_ = 0;
  int keyboard_ = 0;
};

namespace foundation {

// The single shaper of the program.
KxFarsi& TheFarsi();

}  // namespace foundation
