#pragma once
// Which letter a glyph stands for where the glyph text cannot tell. The
// joined forms of the Arabic kaf and yeh have no glyphs of their own: they
// take the keheh's and the Persian yeh's, so the same glyphs may be either
// letter there. Where the glyphs came from still knows (edit::NotesOrigins:
// the character a file gave, the letter a key typed, a paste's character):
// Find and Replace ask it here, of the notes and of the text typed into the
// find and replace boxes, so that a letter finds itself in every form and
// nothing else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notesorigins.h"
#include "foundation/language.h"
#include "foundation/textcells.h"

namespace edit {

// The two letters a shared glyph stands for, Persian's and Arabic's; none
// (both 0) for every other glyph.
struct SharedPair {
  char32_t persian = 0, arabic = 0;
  explicit operator bool() const { return persian != 0; }
  bool Holds(char32_t c) const { return c != 0 && (c == persian || c == arabic); }
};
SharedPair SharedLetters(std::uint8_t g);

// A text of glyphs with the letter each of its shared glyphs was put in as.
struct LetteredText {
  std::string glyphs;
  // The letter of glyph k, where it is a shared glyph and something told
  // which of its two it is; 0 (or no entry) where nothing did.
  std::u32string letters;

  // The letter of shared glyph k: the one told, else `fallback`'s.
  char32_t LetterAt(std::size_t k, foundation::Language fallback) const;
  // The letters told, for PutIn::Typed (as many as the glyphs, or none).
  std::u32string_view Told() const { return letters.size() == glyphs.size() ? letters : std::u32string_view(); }
};

// What Find compares a glyph by: the free glyph of the letter it stands for
// (edit::FormFoldTable), a shared glyph's by its letter.
std::uint8_t LetterKey(char32_t letter);
// Each glyph of a text to find as what Find compares it by; the shared
// glyphs no letter was told for as `fallback`'s letters.
std::string FindKeysOf(const LetteredText& text, foundation::Language fallback);

// The letters of the shared glyphs of `text`, from its `origins` (none
// where they are null or of another text). A stretch of a file or a paste
// gives the character its glyph was read from: the part of it that holds
// the glyph is read again, once while the glyphs are asked about in order.
class SharedLetterReader {
 public:
  SharedLetterReader(std::string_view text, const NotesOrigins* origins, NotesConverter& converter);

  // The letter the shared glyph at `at` stands for; 0 where nothing tells
  // (glyphs that came without characters, a file of an older word
  // processor's glyphs) or the glyph there is no shared glyph.
  char32_t LetterAt(std::size_t at);
  // The whole text with its letters.
  LetteredText Lettered();

 private:
  // The piece holding glyph `at`, and where it begins.
  const NotesOrigins::Piece* PieceAt(std::size_t at, std::size_t& start);
  // The letter glyph `glyph` of `source` was read from, the glyph now being
  // `g`.
  char32_t SourceLetter(const NotesSource& source, std::size_t glyph, std::uint8_t g);
  // The one letter of `pair` that part `part` of `source` holds, in any
  // form; 0 where it holds both, or a character that gives a glyph of
  // theirs and is neither, or none. A look at its bytes, which spares most
  // lines a second reading: a line seldom holds both kafs.
  char32_t OnlyLetter(const NotesSource& source, std::size_t part, const SharedPair& pair);
  // The glyph a code page file's byte gives on its own, read as its file is
  // (the yeh of a code page that has one is the reading language's); 0
  // where it gives not one glyph.
  std::uint8_t ByteGlyph(const NotesSource& source, std::uint8_t byte);
  // The letter of that glyph.
  char32_t ByteLetter(const NotesSource& source, std::uint8_t byte);

  std::string_view text_;
  const NotesOrigins* origins_;
  NotesConverter& converter_;
  std::size_t piece_ = 0, pieceStart_ = 0;
  PartsReadAgain read_;
  struct ByteGlyphs {
    const NotesSource* source = nullptr;
    std::array<std::uint8_t, 256> glyph{};
    std::array<bool, 256> known{};
  };
  std::vector<ByteGlyphs> byteGlyphs_;
  // OnlyLetter's last answers, a family (by its Persian letter) each.
  struct Only {
    const NotesSource* source = nullptr;
    std::size_t part = 0;
    char32_t family = 0, letter = 0;
  };
  std::array<Only, 2> only_;
  std::size_t onlyNext_ = 0;
};

}  // namespace edit
