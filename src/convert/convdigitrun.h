#pragma once
// Building blocks of the character converters that collect runs: a digit
// run written in reverse order (storage text keeps digit runs reversed)
// and the bracket choice by the neighbours of a bracket.

#include <string>
#include <string_view>

#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

enum class DigitRunKind {
  // Import: digits with the spaces and punctuation between them, up to CR,
  // LF, the end or a byte above '~'; an ASCII letter makes it a Latin word
  // (state word 1, result 0, the position is converted again byte by byte).
  WithPunctuation,
  // Import of code page text into storage text (codes 1, 82, 83): a number
  // as storage holds it, digits joined by single `. , / :`, reversed on its
  // own. Two numbers with a blank or a bracket between them are two
  // numbers, as the Unicode bidirectional algorithm reads right-to-left
  // text. A number with a Latin letter after it on its stretch of ASCII is
  // part of a Latin word (state word 1, result 0).
  CodePageNumber,
  // Export of storage text (codes 38, 53, 54): a number as storage holds it,
  // digits joined by single separators (. , / : the typed full stop and the
  // Arabic decimal and thousands signs). A number with a Latin letter after
  // it on its stretch of ASCII (the typed full stop counted in) is part of a
  // Latin word (state word 1, result 0).
  Number,
};

// The full stop the '.' key types into storage text (a glyph of its own, so
// that the typing rules do not take it for the key that deletes). A number
// or a Latin word of storage text reads it as the '.' it stands for.
bool ConvIsTypedFullStop(unsigned char b);

// The digit run at the site (its current byte is an ASCII digit and the
// state word 0). Returns the bytes consumed; writes the run reversed, or
// nothing when the run continues in the next chunk of the input.
int ConvDigitRun(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind);

// Finishes a run that an earlier chunk of the input left in the run buffer
// when the current byte does not continue it: the carried bytes were
// consumed there and must not be lost. Call first in a run-collecting
// routine; does nothing when the buffer is empty.
void ConvFinishCarriedRun(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind);

// The digit run as a step of a routine with a state word (the import
// kind): finishes a run an earlier chunk left that the current byte does
// not continue, then takes the run at the site when there is one. The
// bytes consumed, or -1 when the routine goes on with its other steps.
int ConvDigitRunStep(const ConvSite& s, std::string& out, int* state, SharedState& shared,
                     DigitRunKind kind = DigitRunKind::WithPunctuation);

// True when, scanning from the bracket at the site (forwards for an opening
// bracket, backwards for a closing one) up to CR, LF, the end of the text or
// a byte above '~', a digit stands before any ASCII letter.
bool ConvBracketSeesDigit(const ConvSite& s, bool opening, SharedState& shared);

// What a bracket scan looks for, up to CR, LF, the end of the text or a
// byte above '~' (a backward scan also stops at the start of the text).
enum class BracketHit {
  DigitBeforeLetter,  // a digit before any ASCII letter
  Letter,             // an ASCII letter; digits neither hit nor stop
  LetterOrDigit,      // an ASCII letter or digit
};
// The scans of one conversion share what they found (SharedState), so
// that each byte is passed over a bounded number of times. Over `storage`
// text the typed full stop ends no scan.
bool ConvBracketScan(const ConvSite& s, bool forwards, BracketHit hit, SharedState& shared, bool storage = false);

}  // namespace conv
