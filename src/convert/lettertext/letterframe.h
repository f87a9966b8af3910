#pragma once
// The frame that codes 48 and 49 share: the walk over letter text with its
// two-letter markup, the title block ("\Y" ... "\E"), the verbatim block of
// the file form ("\[" ... "\]"), the joining flag of the two codes and the
// face runs they write. The codes differ only in their character step.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "convert/sharedstate.h"

namespace conv {

// The seven context bytes of one character step: three before the current
// byte (a space before the text), three after it (0 past the end, and 0
// once an earlier one is 0).
struct LetterContext {
  unsigned char p3, p2, p1, c, n1, n2, n3;
};

// One character step: appends its output, sets `backup` to the bytes of
// earlier output the output replaces (0 to 14) and returns the input bytes
// consumed.
using LetterStepFn = int (*)(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared);

enum class LetterForm { String, File };

struct LetterCode {
  LetterStepFn step;
  // Code 48: the string form writes no line break at the end of a title
  // block when the paragraph mark stands third after its backslash.
  bool titleEndSeesParagraph = false;
  // Code 49: in the string form a letter after 'x' or 'X' is copied.
  bool copyAfterX = false;
  // What a file's output begins with.
  std::string_view fileStart = {};
  // Called after the walk of a string or a file.
  void (*finish)(std::string& out, SharedState& shared) = nullptr;
};

// Converts `text` and appends the result to `out`. The state of the two
// codes (joining flag, history byte, number mode, code 49's first step)
// starts afresh. A back-up takes back only whole outputs of earlier steps
// of this walk: never output written before it, nor the markup, title and
// verbatim output it copied.
void WalkLetterText(std::string_view text, std::string& out, LetterForm form, const LetterCode& code,
                    SharedState& shared);

// The string and file forms of a code: a string up to its first NUL, a
// whole file (NUL bytes included) into `destination`; returns the bytes
// written. `progress`, when set, is called once per 1000 bytes of a file.
int ConvertLetterString(std::string_view source, std::string& destination, const LetterCode& code, SharedState& shared);
int ConvertLetterFile(std::string_view file, std::string& destination, const LetterCode& code, SharedState& shared,
                      const std::function<void()>& progress = {});

// What the rules of one step share: the context, the output, the back-up,
// the joining flag as the step found it and the history byte (the third
// look-behind byte of the step before), which the step moves on.
class LetterStep {
 protected:
  LetterStep(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared);

  void Put(unsigned char glyph) const;
  unsigned char ByFlag(const std::array<unsigned char, 2>& pair) const { return pair[joined_ ? 1 : 0]; }
  // The joined or unjoined one of `forms` by the look-behind: joined when
  // the third byte before joins and is not transparent, or when it is
  // transparent and the history byte joins.
  unsigned char ByLookBehind(const std::array<unsigned char, 2>& forms, std::string_view joiners,
                             std::string_view transparent) const;
  // The digits of a number at the current byte: 1 to 3.
  int DigitCount() const;
  static bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

  const LetterContext& x_;
  std::string& out_;
  int& backup_;
  SharedState& shared_;
  bool joined_;
  unsigned char history_;
};

// The joining flag after a step that consumed `consumed`: each letter at
// 0x80 and above and each of "<>^ef#;." sets it to whether that byte joins
// the next; a step that ends with a space or 'a' clears it.
void UpdateLetterJoining(std::string_view consumed, int& flag);

// Face selections and runs: "\FAn@"; a run is "\FAn@", its glyphs, "\FA9@".
void SelectFace(std::string& out, int face);
void PutRun(std::string& out, int face, std::initializer_list<unsigned char> glyphs);

}  // namespace conv
