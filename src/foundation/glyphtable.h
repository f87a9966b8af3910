// The master table of the program's glyph encoding.
//
// Text is kept in three byte layouts that share one set of glyphs:
//   storage ("G"): two-form shaped glyphs; library texts, word indexes, notes,
//                  typed text of the Persian edits;
//   screen  ("D"): four-form glyphs drawn by the screen fonts;
//   print   ("P"): the screen layout re-mapped so every glyph sits at 32 or
//                  above, plus the print-only footnote signs and kashida
//                  (and the lam's mark sign, which draws nothing, below 32).
// Each row of the table is one glyph (a character in one contextual form) and
// names its byte in each layout. Every other table of the encoding is derived
// from these rows; see docs/glyph-encoding.md for the layout and its reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "foundation/language.h"

namespace glyph {

enum class GlyphKind : std::uint8_t {
  Control,  // not drawn (terminator, line ends, internal signs of the storage layout)
  Space,
  Latin,  // ASCII letter; drawn by the English fonts
  Digit,
  Punct,
  Letter,   // Arabic-script letter or letter ligature
  Mark,     // zero-width diacritic
  Zwnj,     // zero-width non-joiner
  Kashida,  // tatweel, the stretching stroke
  Sign,     // an interface sign with no Unicode meaning
};

// Contextual form. A storage byte that serves two forms has two rows.
enum class GlyphForm : std::uint8_t { None, Isol, Fina, Medi, Init };

enum class Joining : std::uint8_t {
  None,         // joins neither side
  Right,        // joins the glyph before it only
  Dual,         // joins both sides
  Causing,      // tatweel: joins both sides and makes its neighbours join
  Transparent,  // marks: skipped when deciding joins
};

// Which conversions a row takes part in.
enum class GlyphRole : std::uint8_t {
  Primary,         // every direction
  PersianReading,  // a storage byte shared by two letters: read back as this one in Persian text
  ArabicReading,   //   ... and as this one in Arabic text
  ShapeOnly,       // a glyph that text conversion never produces (it writes the letters instead)
  ImageOnly,       // its screen and print bytes are only the image of the storage byte
  Typed,           // produced by a key only; read back as its character; no screen-to-storage mapping
  Alias,           // Unicode-to-storage only (a letter drawn with another letter's glyph)
  StorageOnly,     // a storage byte with no screen, print or Unicode meaning
  ScreenOnly,      // a screen glyph (and its print image); storage byte = what the screen
                   // glyph becomes when folded back to storage, if anything
  PrintOnly,
};

inline constexpr std::int16_t kNoByte = -1;
inline constexpr std::int16_t kSameAsScreen = -2;

struct GlyphRow {
  std::int16_t g;  // storage byte, or kNoByte
  std::int16_t d;  // screen byte, or kNoByte
  std::int16_t p;  // print byte, kSameAsScreen, or kNoByte
  char32_t cp;     // the character drawn (0: none)
  char32_t cp2;    // second character of a ligature or combined mark (0: none)
  char32_t drawn;  // code point to draw it with: a letter's presentation form, a sign's look-alike (0: none)
  GlyphKind kind;
  GlyphForm form;
  Joining join;
  std::uint8_t erab;  // placement class of a mark: 1, 3 above; 2, 4 below (0: not a mark)
  char key;           // US key that types this glyph on the Persian keyboard (0: none)
  GlyphRole role;
  const char* name;

  constexpr int printByte() const { return p == kSameAsScreen ? d : p; }
};

// All rows of the master table, sorted by storage byte.
std::span<const GlyphRow> GlyphRows();

// The characters a row stands for, in the order a text writes them: a
// combined mark is its vowel, then shadda (Unicode's canonical order, and
// the library's sources'); a ligature its letters. The texts the program
// gives other programs (a copy, a PDF's text layer) and GlyphsToUtf8 write
// a glyph so, where a byte search finds the word.
std::u32string TextCharacters(const GlyphRow& row);

// Per-byte facts of the storage layout.
GlyphKind StorageKind(std::uint8_t g);  // Control for unused bytes
Joining StorageJoining(std::uint8_t g);
bool IsStorageLetter(std::uint8_t g);  // Letter, Zwnj or Kashida
bool IsStorageMark(std::uint8_t g);
bool JoinsNext(std::uint8_t g);    // the glyph connects to the glyph after it
bool AcceptsJoin(std::uint8_t g);  // the glyph can connect to the glyph before it
// The glyph is a connecting form and nothing else: its shape says that it
// joins the glyph after it. Tah and zah (one glyph for every form) and the
// kashida join the next glyph without being such a form.
bool IsConnectingForm(std::uint8_t g);
// The glyph is a form joined to the glyph before it and nothing else (a
// final alef, a final or medial form with a glyph of its own): its shape
// says that the glyph before joins it.
bool IsJoinedForm(std::uint8_t g);
bool IsTokenStorable(std::uint8_t g);  // a token letter run can produce it (token = g - 3)

// The row a storage byte reads back as; nullptr for bytes without one.
const GlyphRow* StorageRow(std::uint8_t g, foundation::Language language = foundation::Language::Persian);
// The row of a screen byte (text fonts); nullptr for unused bytes.
const GlyphRow* ScreenRow(std::uint8_t d);

// The storage byte of a character in a contextual form (Isol/Fina/Medi/Init;
// None for non-letters); nullopt when the storage layout has no such glyph.
// A ligature or combined mark passes its second character as cp2.
std::optional<std::uint8_t> StorageByteOf(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0);

// Whether the glyph before a glyph connects to it.
enum class Adjacency : std::uint8_t { Unjoined, Joined };

// The screen glyph that draws storage byte g when the glyph before it is (or
// is not) connected to it; kNoByte for bytes with no screen glyph (Latin
// letters are drawn unchanged by the English fonts).
int ScreenByteOf(std::uint8_t g, Adjacency before);

}  // namespace glyph
