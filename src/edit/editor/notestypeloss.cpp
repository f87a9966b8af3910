#include "edit/editor/notestypeloss.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/editor/notesinform.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace edit {
namespace {

// A character of a note as it reads: what it is, and of which kind.
struct ReadCharacter {
  char32_t cp;
  glyph::GlyphKind kind;
  bool operator==(const ReadCharacter&) const = default;
};

// The characters storage text reads as, in its order: a glyph's letters
// whatever form it takes (a word-final letter before a Latin run reads as
// the letter), a byte of no glyph as itself.
std::vector<ReadCharacter> ReadCharacters(std::string_view text, foundation::Language language) {
  std::vector<ReadCharacter> read;
  read.reserve(text.size());
  for (const char c : text) {
    const auto g = static_cast<std::uint8_t>(c);
    const glyph::GlyphRow* row = glyph::StorageRow(g, language);
    if (!row || row->cp == 0) {
      read.push_back({g, glyph::GlyphKind::Control});
      continue;
    }
    read.push_back({row->cp, row->kind});
    if (row->cp2 != 0) read.push_back({row->cp2, row->kind});
  }
  return read;
}

std::size_t CountOfKind(const std::vector<ReadCharacter>& read, glyph::GlyphKind kind) {
  return static_cast<std::size_t>(
      std::count_if(read.begin(), read.end(), [kind](const ReadCharacter& c) { return c.kind == kind; }));
}

// Of what kind a character is, by the glyph table; a Letter when no glyph
// draws it.
glyph::GlyphKind KindOfCharacter(char32_t cp) {
  for (const glyph::GlyphRow& row : glyph::GlyphRows())
    if (row.cp == cp) return row.kind;
  return glyph::GlyphKind::Letter;
}

void AddLoss(NotesLosses& losses, glyph::GlyphKind kind) {
  if (kind == glyph::GlyphKind::Mark)
    losses.marks = true;
  else if (kind == glyph::GlyphKind::Kashida)
    losses.tatweel = true;
  else
    losses.letters = true;
}

// Code page 1256, which other programs read the code page types' files in
// (MLS's characters are its), lacks some letters and marks: written as
// others, though the notes may read them back (the Persian yeh in the
// Persian interface).
void AddCodePageLosses(int fileType, std::string_view text, foundation::Language language, NotesConverter& converter,
                       NotesLosses& losses) {
  const int code = NotesConvCode(fileType, ConvWay::Export);
  if (!converter.CodePageText(code) && static_cast<std::uint16_t>(fileType) != kMlsFileType) return;
  const std::optional<std::string> letters = converter.StorageToUtf8(text, language);
  if (!letters) return;
  for (const char16_t c : platform::Utf8ToUtf16(*letters))
    if (c >= 0x80 && !platform::UnicodeToCp1256(c)) AddLoss(losses, KindOfCharacter(c));
}

}  // namespace

NotesLosses NotesTypeLosses(int fileType, const NotesFormat& saving, std::string_view text, NotesConverter& converter,
                            const NotesOrigins* origins) {
  NotesLosses losses;
  if (origins) losses.characters = CharactersWithoutGlyphs(text, *origins, converter);
  AddCodePageLosses(fileType, text, saving.language, converter, losses);
  NotesFormat out = saving, in = saving;
  out.code = NotesConvCode(fileType, ConvWay::Export);
  in.code = NotesConvCode(fileType, ConvWay::Import);
  in.origins = out.origins = nullptr;
  const std::optional<std::string> file = EncodeNotes(text, out, converter);
  if (!file) return losses;
  const std::optional<std::string> back = DecodeNotes(*file, in, converter);
  if (back && *back == text) return losses;
  if (!back) {
    losses.letters = true;
    return losses;
  }
  std::vector<ReadCharacter> before = ReadCharacters(text, saving.language),
                             after = ReadCharacters(*back, saving.language);
  if (before == after) return losses;
  for (const glyph::GlyphKind kind : {glyph::GlyphKind::Mark, glyph::GlyphKind::Kashida})
    if (CountOfKind(before, kind) > CountOfKind(after, kind)) AddLoss(losses, kind);
  // Without them, what else reads otherwise.
  const auto markOrTatweel = [](const ReadCharacter& c) {
    return c.kind == glyph::GlyphKind::Mark || c.kind == glyph::GlyphKind::Kashida;
  };
  std::erase_if(before, markOrTatweel);
  std::erase_if(after, markOrTatweel);
  if (before != after) losses.letters = true;
  return losses;
}

}  // namespace edit
