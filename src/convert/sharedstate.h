#pragma once
// The state the character converters share while one conversion runs. It
// belongs to the converter object and starts afresh with every conversion,
// so nothing of one text (a held run, a joining flag, a quote count) leaks
// into the next.

#include <array>
#include <cstddef>

#include "convert/convrunbuffer.h"

namespace conv {

// Where a bracket's scan ended, kept for the brackets after it: the bytes it
// passed decide nothing, so a scan that starts among them ends at the same
// byte. A line of brackets then costs its length, not its square.
struct ConvScanMemo {
  const char* text = nullptr;  // the text in hand of the scan
  std::size_t size = 0;
  std::size_t from = 0, to = 0;  // forwards: starts in [from, to] end at `to`; backwards: starts in (to, from]
  bool edge = false;             // backwards: the scan reached the start of the text
  unsigned char decisive = 0;    // the byte it ended at; 0 at the end of the text
  bool storage = false;          // the scan read storage text
};

struct SharedState {
  ConvRunBuffer runBuffer;     // digit and Latin runs
  bool ConvInputEnded = true;  // NOLINT(readability-identifier-naming): the text in hand ends the whole input
  bool wholeDocument = false;  // a document converted whole, whose lines end where its bytes say
  int fontNumber = 0;          // code 64: font of the last "\i"
  int joining = 0;             // codes 46, 47, 50, 52: last glyph joins the next
  int joiningLetters = 0;      // codes 48, 49
  int quoteCount = 0;          // code 52: quotes turned so far
  // Zarnegar document import (set by the file conversion).
  int documentFlag = 0;
  int kind3Flag = 0;
  int symbolFontFlag = 0;
  // Zarnegar language-marked text: inside a "/Lat/" run.
  int zarLatin = 0;
  // Code 50: inside a bracketed number (from ')' to '('), and the third
  // byte before the last step, a fourth byte of look-behind for the next.
  int bracketedNumber = 0;
  unsigned char lastPrev3 = ' ';
  // Letter text (codes 48 and 49): the third look-behind byte of the step
  // before, the number mode after ')' and code 49's first step, which
  // selects face 9. All start afresh with every conversion.
  unsigned char letterHistory = 0;
  int letterNumberMode = 0;
  int letterFaceStart = 1;
  // Bracket scans: forwards and backwards, with and without digits deciding.
  std::array<ConvScanMemo, 4> bracketScans{};

  // Called by every driver at the start of a conversion.
  void Reset(bool inputEnded) {
    *this = SharedState{};
    ConvInputEnded = inputEnded;
  }
};

}  // namespace conv
