#include "edit/editor/desktoptext.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "convert/clipboardtext.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notestext.h"
#include "foundation/glyphtable.h"
#include "foundation/latinorder.h"

namespace edit {

std::optional<std::string> NotesOfDesktopText(std::string_view utf8, bool rightToLeft, std::u32string& unheld) {
  std::u32string met;
  // The form a file's import gives, turned as a file's text is turned for
  // the note (DecodeNotes): a paste and a file of one text are one note.
  std::optional<std::string> text = Utf8AsImported(utf8, &met);
  if (!text) return std::nullopt;
  if (rightToLeft) ReorderLatinRuns(*text, glyph::LineOrder::Reading, true);
  for (const char32_t c : met)
    if (unheld.find(c) == std::u32string::npos) unheld += c;
  return text;
}

foundation::Language SharedLettersOf(std::string_view storage, foundation::Language interface) {
  int persian = 0, arabic = 0;
  for (const char c : storage) {
    const auto b = static_cast<std::uint8_t>(c);
    const glyph::GlyphRow* asPersian = glyph::StorageRow(b, foundation::Language::Persian);
    const glyph::GlyphRow* asArabic = glyph::StorageRow(b, foundation::Language::Arabic);
    // A shared glyph reads as either language's letter and tells nothing.
    if (!asPersian || asPersian != asArabic) continue;
    persian += asPersian->cp == 0x06CC || asPersian->cp == 0x06A9;
    arabic += asPersian->cp == 0x064A || asPersian->cp == 0x0643;
  }
  if (persian != arabic) return persian > arabic ? foundation::Language::Persian : foundation::Language::Arabic;
  return foundation::TextLanguageOf(interface);
}

namespace {

// A piece of a note converted, as the note's save converts its lines.
std::string Converted(std::string piece, bool rightToLeft, foundation::Language interface, const Utf8Form* file) {
  if (piece.empty()) return {};
  if (rightToLeft) {
    // The clipboard holds Latin runs as they were typed.
    std::vector<bool> letters = glyph::StorageLatinLetters(piece);
    glyph::TurnLatinRuns(piece, letters, true, glyph::LineOrder::RightToLeft, true);
    // A copy reads as the saved file does.
    EndWordsBeforeLeftToRightRuns(piece);
  }
  if (file) return WithFormDigits(conv::StorageToClipboardUtf8(piece, file->letters), *file);
  const std::string text = conv::StorageToClipboardUtf8(piece, SharedLettersOf(piece, interface));
  return WithDigits(text, interface == foundation::Language::Arabic ? char32_t{0x0660} : char32_t{0x06F0});
}

}  // namespace

std::string DesktopTextOfNotes(std::string_view note, std::size_t from, std::size_t to, bool rightToLeft,
                               foundation::Language interface, const NotesFileForm* form) {
  to = std::min(to, note.size());
  if (from >= to) return {};
  const Utf8Form* file = form && form->utf8 ? &*form->utf8 : nullptr;
  if (!file) return Converted(std::string(note.substr(from, to - from)), rightToLeft, interface, nullptr);
  // A line the notes hold as the UTF-8 file had it is copied as it stands
  // there, with what the glyphs cannot tell (the kind of each digit, a
  // direction mark, a character without a glyph); the rest is converted.
  const std::vector<std::string_view> lines = NotesLines(note);
  const LinesAsRead matched = MatchLines(*form, lines);
  std::string out, pending;
  std::size_t begin = 0;
  for (std::size_t n = 0; n < lines.size() && begin < to; ++n) {
    const std::size_t end = begin + lines[n].size();
    const std::size_t next = n + 1 < lines.size() ? end + 2 : end;
    if (next <= from) {
      begin = next;
      continue;
    }
    if (begin >= from && end <= to && end > begin && matched.kept[n]) {
      out += Converted(std::exchange(pending, {}), rightToLeft, interface, file);
      out += matched.file[*matched.kept[n]].text;
      if (next <= to && next > end) out += '\n';
    } else {
      const std::size_t a = std::max(begin, from), b = std::min(next, to);
      if (b > a) pending += note.substr(a, b - a);
    }
    begin = next;
  }
  out += Converted(std::move(pending), rightToLeft, interface, file);
  return out;
}

}  // namespace edit
