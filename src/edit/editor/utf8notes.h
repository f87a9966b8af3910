#pragma once
// Notes files of the code page types that hold UTF-8 instead, the desktop's
// own text (docs/editor.md): read line by line into storage text, and
// written back as UTF-8 in the form they came in (each line the notes did
// not change as the file had it: edit::NotesFileForm).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "edit/editor/notesfilelook.h"
#include "foundation/language.h"

namespace edit {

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

// The storage text of a UTF-8 file opened as code page text, line by line,
// as the code page's import gives it (Latin runs in reading order, every
// bracket turned; a character without a glyph as '?'), with what `form`
// learns from the bytes; nothing when a line is not UTF-8. Where the file
// holds as many Persian as Arabic letters, `language` decides whose they are.
// `unheld` gets the characters the notes cannot give back, each once.
std::optional<std::string> ReadUtf8Lines(std::string_view file, foundation::Language language, Utf8Form& form,
                                         std::u32string* unheld = nullptr);
// A changed line of UTF-8 with each stretch of its digits in those the same
// number had in `original`, the file's line it was changed from (the k-th
// of its value there, a Latin word's too), else in the digits `form` gives
// a number (a Latin word's digits stay ASCII).
std::string WithFormDigits(std::string_view line, const Utf8Form& form, std::string_view original = {});
// UTF-8 text with its numbers in the digits from `zero` on (U'0', the
// Arabic-Indic or the Persian zero); the digits of Latin words stay ASCII.
std::string WithDigits(std::string_view text, char32_t zero);

// UTF-8 text as storage text in the form a code page type's import gives
// (Latin runs in reading order, every bracket turned), each character
// without a glyph as '?' (glyph::Utf8ToGlyphsReplacing, which fills
// `unheld`); nothing when it is not UTF-8.
std::optional<std::string> Utf8AsImported(std::string_view utf8, std::u32string* unheld = nullptr);

// Adds each character of `found` that `into` does not hold yet, in order.
inline void AddOnce(std::u32string& into, std::u32string_view found) {
  for (const char32_t c : found)
    if (into.find(c) == std::u32string::npos) into += c;
}

}  // namespace edit
