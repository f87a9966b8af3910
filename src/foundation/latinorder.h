#pragma once
// The Latin runs of glyph text, their two orders, and how they are drawn.
// The Persian and Arabic edits and the notepad keep a Latin run of
// right-to-left text reversed in reading order, so that it reads left to
// right on the screen; the clipboard keeps it as it was written. The glyph
// bytes of a Latin letter are an Arabic letter's in the screen layout, so
// which bytes are Latin letters is given beside the text; in the storage
// layout an ASCII letter is one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/latinruns.h"

namespace glyph {

// What the run rule (glyph::LatinRuns) reads for a byte of storage or
// screen glyphs: a Latin letter when `letter`, else the ASCII sign or digit
// the byte stands for in its layout, or a right-to-left letter.
char32_t LatinRuleCharacter(std::uint8_t b, bool letter, bool storage);

// The Latin runs of glyph text in `order`, as [begin, end) pairs; `letters`
// flags the Latin letters (missing flags are none).
std::vector<std::pair<std::size_t, std::size_t>> LatinRunsOf(std::string_view text, const std::vector<bool>& letters,
                                                             bool storage, LineOrder order);
// The Latin runs of glyph text and its numbers outside them.
std::vector<TextRun> RunsOf(std::string_view text, const std::vector<bool>& letters, bool storage, LineOrder order);

// Turns every Latin run of text in the order `from` round with its letter
// flags, into the other order. With `partners` its paired brackets become
// their partners too: the code page conversions (the clipboard's, the code
// page files') turn every bracket, as right-to-left text draws them, and a
// run keeps its own; text in reading order then holds them turned. Turning
// the runs back from the other order gives the text again. `letters` is
// sized to the text.
// `turned`, when given, gets the stretches turned, in order.
void TurnLatinRuns(std::string& text, std::vector<bool>& letters, bool storage, LineOrder from, bool partners = true,
                   std::vector<std::pair<std::size_t, std::size_t>>* turned = nullptr);

// Whether a byte of glyph text belongs to a stretch the run rule reads as
// one: an ASCII sign, letter, digit or blank, or an Arabic number
// separator, as the rule reads the byte.
bool InRunStretch(std::uint8_t b, bool letter, bool storage);

// Glyph text between reading order and the order right-to-left text keeps
// it in, where each Latin run and each number reads left to right from the
// right: those turned round with their letter flags, and the brackets
// outside the Latin runs, which right-to-left text draws turned, into their
// partners; the call from the other order turns it back. `places`, when
// given (as long as the text), is turned with it: each byte's place goes
// where the byte goes.
void TurnIntoRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage, LineOrder from,
                              std::vector<std::size_t>* places = nullptr);
// Types a byte (a Latin letter when `letter`) into such text at the
// boundary `caret`: the byte goes into the reading order where the caret
// stands for (at a run's right end, after the run: where the run was typed
// on), the text is that order turned again, and the answer is the boundary
// after the new byte (a run's right end when the byte ends the run, where
// typing goes on). Without flags: ASCII storage text. `from`, when given,
// gets where each byte of the text made stood in the text given (the byte
// typed: the text's length), so that what is kept beside each byte can
// follow it: bytes of one value are told apart by their places.
std::size_t TypeIntoRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage, std::size_t caret,
                                     char byte, bool letter, std::vector<std::size_t>* from = nullptr);
std::size_t TypeIntoRightToLeftOrder(std::string& text, std::size_t caret, char byte,
                                     std::vector<std::size_t>* from = nullptr);
// Erases from such text, when the boundary `caret` stands at a run's right
// end (where typing goes on) or inside a run, the byte before it in reading
// order, and answers the boundary where typing goes on after it and the byte
// erased; nothing when the caret stands at no run.
struct RunErasure {
  std::size_t caret;
  char byte;
};
// `from`, when given, gets where each byte left stood in the text given.
std::optional<RunErasure> EraseFromRightToLeftOrder(std::string& text, std::vector<bool>& letters, bool storage,
                                                    std::size_t caret, std::vector<std::size_t>* from = nullptr);

// The Latin letters of storage glyphs: their ASCII letters.
std::vector<bool> StorageLatinLetters(std::string_view text);

// Which bytes of glyph text are drawn in the English face: those of its
// Latin runs that stand for an ASCII character, written into `shown` as
// that character (the Arabic decimal and thousands signs keep the text's
// face); `shown` is the text otherwise. Empty flags when no byte is.
std::vector<bool> DrawnLatin(std::string_view text, const std::vector<bool>& letters, bool storage, LineOrder order,
                             std::string& shown);

}  // namespace glyph

namespace glyph {

// Which bytes of storage glyphs are the digits ('0' to '9') of a Latin run,
// which keep their Latin shape where the text's face draws a digit byte in
// its Persian one. Empty when the text holds no digit.
std::vector<bool> LatinRunDigits(std::string_view text);

}  // namespace glyph
