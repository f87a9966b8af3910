/*
 * Reads pasted UTF-8 text through the reader used for notes, and decides by counting letters which
 * language a stored text leans to.
 */
#include "edit/editor/desktoptext.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "edit/editor/notessource.h"
#include "foundation/glyphtable.h"

namespace edit {

std::optional<std::string> NotesOfDesktopText(std::string_view utf8, bool rightToLeft, std::u32string& unheld) {
  NotesSource::Reading how;
  how.rightToLeft = rightToLeft;
  // Gathered apart from unheld, so that a failed read leaves the caller's list as it was.
  std::u32string met;
  std::optional<NotesSource::Read> read =
      NotesSource::ReadUtf8(std::string(utf8), how, foundation::Language::Persian, &met);
  if (!read) return std::nullopt;
  AddOnce(unheld, met);
  return std::move(read->glyphs);
}

foundation::Language SharedLettersOf(std::string_view storage, foundation::Language interface) {
  int persian = 0, arabic = 0;
  for (const char c : storage) {
    const auto b = static_cast<std::uint8_t>(c);
    const glyph::GlyphRow* asPersian = glyph::StorageRow(b, foundation::Language::Persian);
    const glyph::GlyphRow* asArabic = glyph::StorageRow(b, foundation::Language::Arabic);
    // A shared glyph reads as either language's letter and tells nothing.
    if (!asPersian || asPersian != asArabic) continue;
    // Each comparison adds 0 or 1. Two Persian yehs and one Arabic kaf count 2 to 1 and give
    // Persian.
    persian += asPersian->cp == 0x06CC || asPersian->cp == 0x06A9;
    arabic += asPersian->cp == 0x064A || asPersian->cp == 0x0643;
  }
  if (persian != arabic) return persian > arabic ? foundation::Language::Persian : foundation::Language::Arabic;
  // Reached on a tie, which includes text without any telling letter, such as an empty one.
  return foundation::TextLanguageOf(interface);
}

}  // namespace edit
