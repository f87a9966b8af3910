#pragma once
// Notes files of the code page types that hold UTF-8 instead, the desktop's
// own text (docs/editor.md): read line by line into storage text, and
// written back as UTF-8 in the form they came in (each stretch the notes
// did not change as the file's own bytes: edit::WriteInForm).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edit/editor/notesfilelook.h"
#include "foundation/language.h"
#include "foundation/textcells.h"

namespace edit {

// How many bytes of a long line are read before a place to cut it into
// parts is looked for.
inline constexpr std::size_t kPartBytes = 4096;

// How a UTF-8 file was written.
struct Utf8Form {
  bool byteOrderMark = false;
  // The file was UTF-16 in this order, read as the UTF-8 it converts to
  // (its byte order mark that of the UTF-8) and written back so.
  Utf16Order utf16 = Utf16Order::None;
  // The file's first line end, which new lines take.
  std::string lineEnd = "\n";
  // Whose letters the file holds: the storage glyphs of the connecting yeh
  // and kaf are both languages' letters, and read as this one's.
  foundation::Language letters = foundation::Language::Persian;
  // The digits a number is written in: the ones it had in the file, else
  // the ones most of the file's numbers had (by their zero).
  char32_t zero = U'0';
  std::unordered_map<std::string, char32_t> numberZeros;
};

// The storage text of a UTF-8 file's text (after its byte order mark)
// opened as code page text, line by line, as the code page's import gives
// it (Latin runs in reading order, every bracket turned; a character
// without a glyph as '?'), with what `form` learns from the bytes; nothing
// when a line is not UTF-8. Where the file holds as many Persian as Arabic
// letters, `language` decides whose they are. `unheld` gets the characters
// the notes cannot give back, each once. `starts`, when given, gets where
// each line begins: in the glyphs, and in the bytes; `cuts` where a part of
// a line longer than twice `partBytes` is cut (Utf8PartCuts), each part
// read alone.
using LineStarts = std::vector<std::pair<std::size_t, std::size_t>>;
std::optional<std::string> ReadUtf8Lines(std::string_view file, foundation::Language language, Utf8Form& form,
                                         std::u32string* unheld = nullptr, LineStarts* starts = nullptr,
                                         LineStarts* cuts = nullptr, std::size_t partBytes = kPartBytes);

// Whether a line may be cut before the letter `after` that follows a blank
// after `before`: a blank between two letters of the Arabic script, where
// the reading and the writing of what follows do not depend on what stood
// before (no word joins across it, no run of Latin or of a number crosses
// it).
bool PartCut(char32_t before, char32_t after);
// Where the UTF-8 `line` may be cut into parts of about `every` bytes, in
// order: each cut the byte of a letter that follows a blank (PartCut).
std::vector<std::size_t> Utf8PartCuts(std::string_view line, std::size_t every);
// Each number of `chars` (text in reading order) in the digits `form`
// gives it: those the same number had in the file, else those most of the
// file's numbers had; a Latin word's digits stay as they are.
void InFormDigits(std::u32string& chars, const Utf8Form& form);

// UTF-8 text as storage text in the form a code page type's import gives
// (Latin runs in reading order, every bracket turned), each character
// without a glyph as '?' (glyph::Utf8ToGlyphsReplacing, which fills
// `unheld`); nothing when it is not UTF-8.
// With `cells`, which bytes gave which glyphs.
std::optional<std::string> Utf8AsImported(std::string_view utf8, std::u32string* unheld = nullptr,
                                          foundation::TextCells* cells = nullptr);

// Adds each character of `found` that `into` does not hold yet, in order.
inline void AddOnce(std::u32string& into, std::u32string_view found) {
  for (const char32_t c : found)
    if (into.find(c) == std::u32string::npos) into += c;
}

}  // namespace edit
