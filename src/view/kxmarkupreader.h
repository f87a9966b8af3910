#pragma once
// The print layout's reader of the two-letter markup: characters, and
// commands of a backslash, two letters (either case) and their arguments.
// What it cannot read it hands on as an unknown token that every consumer
// skips, so a damaged text prints what it can.
#include <cstddef>
#include <string>
#include <vector>

class KxStream;

namespace view {

enum MarkupKind : int {
  kMarkChar = 0,
  kMarkCharFormat = 2,
  kMarkParaFormat = 3,
  kMarkHeaderFooter = 4,
  kMarkPlace = 5,
  kMarkParaEnd = 8,
  kMarkTextEnd = 9,
  kMarkColor = 12,
  kMarkUnknown = 13,
  kMarkPen = 14,
  kMarkPoem = 16,
  kMarkFootnote = 17,
};

// Command codes the layout acts on.
enum MarkupCode : int {
  kCodeShift = 4,
  kCodeIndent = 6,
  kCodeCentre = 7,
  kCodeFull = 8,
  kCodeLeft = 9,
  kCodeRight = 10,
  kCodePitch = 12,
  kCodeShade = 13,
  kCodeFontPop = 15,
  kCodeFontPush = 16,
  kCodeZoomReset = 17,
  kCodeFace = 18,
  kCodeSize = 19,
  kCodeBoldOn = 20,
  kCodeBoldOff = 21,
  kCodeItalicOn = 22,
  kCodeItalicOff = 23,
  kCodeUnderlineOn = 24,
  kCodeUnderlineOff = 25,
  kCodeStrikeOn = 26,
  kCodeStrikeOff = 27,
  kCodeMark1 = 28,
  kCodeMark2 = 29,
  kCodeLeader = 30,
  kCodeLeftMargin = 31,
  kCodeRightMargin = 32,
  kCodeTextColor = 33,
  kCodeBackColor = 34,
  kCodeSaveColor = 35,
  kCodeRestoreColor = 36,
  kCodeHeaderOn = 37,
  kCodeHeaderOff = 38,
  kCodeFooterOn = 39,
  kCodeFooterOff = 40,
  kCodeHeaderOdd = 41,
  kCodeHeaderEven = 42,
  kCodeFooterOdd = 43,
  kCodeFooterEven = 44,
  kCodePoemBegin = 45,
  kCodePoemEnd = 46,
  // A verse's end inside a poem ("\pl"), where a paragraph end ("\p}")
  // ends a hemistich: a printed poem holds the ends the screen's holds,
  // read by the same rule (view/couplets.h).
  kCodeVerseEnd = 56,
  kCodeLeftToRight = 53,
  kCodeRightToLeft = 54,
  // The language of the text to the end of its paragraph ("\la1@": 0
  // Persian, 1 Arabic, 2 English), which says what letters the glyphs that
  // Persian and Arabic share are in the printout's text.
  kCodeLanguage = 55,
};

struct KxMarkupToken {
  int kind = kMarkChar;
  int code = 0;
  std::vector<int> numbers;
  std::string text;       // the `*` argument
  std::size_t start = 0;  // stream position of the token's first byte
  int Number(std::size_t i = 0) const { return i < numbers.size() ? numbers[i] : 0; }
};

class KxMarkupReader {
 public:
  void Bind(KxStream* stream) { stream_ = stream; }
  // The next token; at the end of the stream the character 0.
  KxMarkupToken Next();
  // Reads one token into `t` (reusing its storage).
  void Next(KxMarkupToken& t);

 private:
  KxStream* stream_ = nullptr;
};

}  // namespace view
