#pragma once
// A place in a text view's text: one glyph entry of one laid-out line of one
// paragraph, addressed several ways at once so that it can be found again
// after the paragraph is laid out anew. -1 in a field means "not set".
//
// Only the paragraph and the absolute character take part in comparisons:
// line and character in line depend on the width the text was laid out at,
// the text offset on the text's format codes.
#include <cstdint>

class KxVPos {
 public:
  KxVPos() = default;
  KxVPos(std::int32_t paragNo, std::int32_t absolute) : absChar(absolute), parag(paragNo) {}
  KxVPos(std::int32_t paragNo, std::int32_t lineNo, std::int32_t inLine)
      : charInLine(inLine), line(lineNo), parag(paragNo) {}
  KxVPos(std::int32_t paragNo, std::int32_t lineNo, std::int32_t inLine, std::int32_t absolute)
      : absChar(absolute), charInLine(inLine), line(lineNo), parag(paragNo) {}
  KxVPos(const KxVPos&) = default;
  KxVPos& operator=(const KxVPos&) = default;
  virtual ~KxVPos();

  void Reset() { *this = KxVPos(); }
  // A paragraph and at least one way into it.
  bool IsValid() const { return parag >= 0 && (line >= 0 || charInLine >= 0 || absChar >= 0); }

  friend bool operator==(const KxVPos& a, const KxVPos& b) { return a.parag == b.parag && a.absChar == b.absChar; }
  friend bool operator<(const KxVPos& a, const KxVPos& b) {
    return a.parag < b.parag || (a.parag == b.parag && a.absChar < b.absChar);
  }
  friend bool operator>(const KxVPos& a, const KxVPos& b) { return b < a; }
  friend bool operator>=(const KxVPos& a, const KxVPos& b) { return !(a < b); }
  friend bool operator<=(const KxVPos& a, const KxVPos& b) { return !(b < a); }

  std::int32_t textOffset = -1;  // bytes from the start of the paragraph's marked-up text
  std::int32_t absChar = -1;     // glyph entry within the paragraph
  std::int32_t charInLine = -1;  // glyph entry within the line; the entry count is the line's end
  std::int32_t line = -1;        // line within the paragraph
  std::int32_t parag = -1;       // paragraph of the view's source
};
