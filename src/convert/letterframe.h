#pragma once
// The frame that codes 48 and 49 share: the walk over letter text with its
// two-letter markup, the title block ("\Y" ... "\E"), the verbatim block of
// the file form ("\[" ... "\]"), the joining flag of the two codes and the
// face runs they write. The codes differ only in their character step.

#include <initializer_list>
#include <string>
#include <string_view>

#include "convert/kxconvstate.h"

// The seven context bytes of one character step: three before the current
// byte (a space before the text), three after it (0 past the end, and 0
// once an earlier one is 0).
struct LetterContext {
  unsigned char p3, p2, p1, c, n1, n2, n3;
};

// One character step: appends its output, sets `backup` to the bytes of
// earlier output the output replaces (0 to 14) and returns the input bytes
// consumed.
using LetterStepFn = int (*)(const LetterContext& ctx, std::string& out, int& backup,
                             KxConvState& shared);

enum class LetterForm { String, File };

struct LetterCode {
  LetterStepFn step;
  // Code 48: the string form writes no line break at the end of a title
  // block when the paragraph mark stands third after its backslash.
  bool titleEndSeesParagraph = false;
  // Code 49: in the string form a letter after 'x' or 'X' is copied.
  bool copyAfterX = false;
};

// Converts `text` and appends the result to `out`. The joining flag starts
// clear. A back-up never removes output this walk did not write, nor the
// markup, title and verbatim output it copied.
void WalkLetterText(std::string_view text, std::string& out, LetterForm form,
                    const LetterCode& code, KxConvState& shared);

// The joining flag after a step that consumed `consumed`: each letter at
// 0x80 and above and each of "<>^ef#;." sets it to whether that byte joins
// the next; a step that ends with a space or 'a' clears it.
void UpdateLetterJoining(std::string_view consumed, int& flag);

// Face selections and runs: "\FAn@"; a run is "\FAn@", its glyphs, "\FA9@".
void SelectFace(std::string& out, int face);
void PutRun(std::string& out, int face, std::initializer_list<unsigned char> glyphs);
