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
//
// The storage layout's rules (ShapeStorage) are the one set the Persian
// edits and the notes editor both type with: a key, a keyboard table or a
// rule added here types the same in every field.
#include <cstdint>
#include <string>

#include "foundation/language.h"

// The storage glyphs around the caret in reading order: b3 b2 b1 stand
// before it (b1 next to it), n after it, t is the glyph typed; 0 where there
// is none. Shaping rewrites them into the forms that join.
struct StorageTyping {
  std::uint8_t b3 = 0, b2 = 0, b1 = 0, t = 0, n = 0;
};

// What a key does to the text: erases the glyph before the caret (or after
// it), ends a word (a blank or a line end), or types a glyph.
enum class StorageStep { Erase, EndWord, Glyph };

// Which glyphs before the caret stand as b1, b2 and b3 of StorageTyping,
// counted back from the caret in reading order (1: the glyph next to it; 0:
// none).
struct StorageBefore {
  int b1 = 0, b2 = 0, b3 = 0;
};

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

  // The storage layout's joining rules for a step at the caret. A mark
  // (zero-width, over or under the letter before it) leaves the letters
  // around it joined; lam and alef typed one after the other give the
  // lam-alef glyph as t, and with a mark typed between them stay two glyphs
  // (lam, mark, final alef), as the glyph text writes «لَا». With `wordStartForm` (typing left to right) a
  // glyph typed with nothing after it takes the form that starts a word.
  // `letters` is the language whose letters the keyboard types: a
  // connecting glyph keheh and Arabic kaf (or Persian and Arabic yeh) share
  // ends a word as the Persian letter, or with Arabic as the Arabic one.
  static void ShapeStorage(StorageTyping& c, StorageStep step, bool wordStartForm = false,
                           foundation::Language letters = foundation::Language::Persian);
  // The glyphs before a caret that ShapeStorage reads: marks do not part a
  // letter from the one before or after it, however many it carries (a
  // shadda and its vowel are two), so a run of marks right before the caret
  // stands as one mark (b1) over its letter (b2), and every other glyph's
  // marks are looked past. Read three glyphs back alone, a second mark hid
  // the letter, which kept the form that joins nothing («لَّا» stored a free
  // alef after a joined lam, and every copy and file wrote a tatweel between
  // them). `glyph(k)` is the k-th glyph back from the caret, 0 past the
  // text; a run of more than kMarkReach marks hides what stands behind it.
  static constexpr int kMarkReach = 64;
  template <class GlyphBack>
  static StorageBefore LookBack(GlyphBack glyph);
  // A key typed into storage text on the current keyboard (8 erases): its
  // glyph from the keyboard's table in c.t (0 after an erase), shaped with
  // its neighbours. A key past the table types nothing and changes nothing:
  // false, with c.b1, c.t and c.n 0.
  bool TypeStorage(int key, StorageTyping& c, bool wordStartForm) const;
  // Storage glyphs the rules know by name.
  static constexpr std::uint8_t kLamAlef = 0xF0;
  static constexpr std::uint8_t kLamJoining = 0xF1;
  static constexpr std::uint8_t kAlefIsolated = 0x82;
  static constexpr std::uint8_t kAlefFinal = 0x83;
  static bool IsAlef(std::uint8_t glyph) { return glyph == kAlefIsolated || glyph == kAlefFinal; }
  // The zero-width marks of the storage layout: 1-7, 11, 12, 14, 15, 18-23, 126.
  static bool IsZeroWidthMark(std::uint8_t glyph);
  // Right-to-left glyphs (128-175, 226-254) and the zero-width marks.
  static bool IsRightToLeftGlyph(std::uint8_t glyph);
  // Position of the code in a zero-terminated list; the code 0 is found at
  // the terminator. -1 when absent.
  static int FindChar(const std::string& list, int code);

 private:
  int ShapeSet0(int outer, int& right, int& typed, int& left, bool mode2);
  int ShapeScreen(int outer, int& right, int& typed, int& left);
  int ShapeScreen2(int outer, int& right, int& typed, int& left);
  int ShapeScreenLetters(int outer, int& right, int& typed, int& left, bool mode2);
  int KeyRow(int key, bool mode2) const;
  void BlankReshapes(int& right, int& left);

  int blank_ = 0;
  int keyboard_ = 0;
};

template <class GlyphBack>
StorageBefore KxFarsi::LookBack(GlyphBack glyph) {
  // The first glyph from `k` back that is not a mark, or 0.
  auto letterFrom = [&](int k) {
    for (const int last = k + kMarkReach; k <= last; ++k) {
      const std::uint8_t g = glyph(k);
      if (g == 0) return 0;
      if (!IsZeroWidthMark(g)) return k;
    }
    return 0;
  };
  StorageBefore at;
  if (glyph(1) == 0) return at;
  at.b1 = 1;
  at.b2 = letterFrom(IsZeroWidthMark(glyph(1)) ? 1 : 2);
  at.b3 = at.b2 ? letterFrom(at.b2 + 1) : 0;
  return at;
}

namespace foundation {

// The single shaper of the program.
KxFarsi& TheFarsi();

}  // namespace foundation
