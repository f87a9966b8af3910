/*
 * Derives sets and small tables of glyph bytes from the master table's rows, so that callers index
 * a result instead of searching. Each set is computed on first use and held in a function-local
 * static, which keeps the returned references valid. A byte means different things in the storage,
 * screen and print layouts, so a set may be asked only about bytes of its own layout; the kashida
 * set is the one that crosses over, from screen to print.
 */
#include "foundation/glyphclasses.h"

#include "foundation/glyphquranic.h"

#include "foundation/glyphbytetable.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

namespace glyph {
namespace {

// Lists the set in ascending byte order. Byte 0 is skipped because it would end a list read as
// zero-terminated.
std::string Members(const std::array<bool, 256>& set) {
  std::string out;
  for (int b = 1; b < 256; ++b)
    if (set[static_cast<std::size_t>(b)]) out.push_back(static_cast<char>(b));
  return out;
}

const std::array<bool, 256>& Alphabet() {
  static const auto set =
      TableOfBytes<bool>([](std::uint8_t g) { return IsStorageLetter(g) || StorageKind(g) == GlyphKind::Digit; });
  return set;
}

const std::array<bool, 256>& Stretchable() {
  static const auto set = TableOfBytes<bool>([](std::uint8_t d) {
    const GlyphRow* r = ScreenRow(d);
    return r && r->kind == GlyphKind::Letter && r->join == Joining::Dual &&
           (r->form == GlyphForm::Init || r->form == GlyphForm::Medi);
  });
  return set;
}

// Class 1 is the fallback for a byte without a row, a glyph that is no mark and a mark with no
// class, so 0 is never returned.
std::uint8_t MarkClass(std::uint8_t d) {
  const GlyphRow* r = ScreenRow(d);
  return r && r->kind == GlyphKind::Mark && r->erab != 0 ? r->erab : 1;
}

}  // namespace

bool IsParserWordByte(std::uint8_t g) { return Alphabet()[g]; }

const std::string& ParserAlphabet() {
  static const std::string s = Members(Alphabet());
  return s;
}

const std::array<QueryOperatorGlyph, 7>& QueryOperatorGlyphs() {
  // Fixed glyphs of the edit fonts; they share bytes with the text fonts'
  // marks and are cut out of the query before it is converted.
  static constexpr std::array<QueryOperatorGlyph, 7> glyphs = {{
      {209, '&'},
      {210, '|'},
      {211, '^'},
      {212, ' '},
      {213, '#'},
      {214, '!'},
      {215, '.'},
  }};
  return glyphs;
}

bool IsStretchable(std::uint8_t d) { return Stretchable()[d]; }

const std::string& KashidaLetters() {
  // Collects through a set because several screen forms may share one print byte; this drops
  // duplicates and sorts the list. Results of 0 or less are left out.
  static const std::string s = [] {
    std::array<bool, 256> set{};
    for (int d = 0; d < 256; ++d)
      if (Stretchable()[static_cast<std::size_t>(d)]) {
        const int p = PrintByteOfScreen(static_cast<std::uint8_t>(d));
        if (p > 0) set[static_cast<std::size_t>(p)] = true;
      }
    return Members(set);
  }();
  return s;
}

namespace {

// Entry i belongs to code firstCode + i, so a caller subtracts the first code: with 191, byte 200
// is at index 9. The last code must stay within a byte.
template <std::size_t N>
std::array<std::uint8_t, N> MarkClasses(int firstCode) {
  std::array<std::uint8_t, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = MarkClass(static_cast<std::uint8_t>(firstCode + static_cast<int>(i)));
  return a;
}

}  // namespace

const std::array<std::uint8_t, 28>& ErabClassTable1() {
  static const auto t = MarkClasses<28>(191);
  return t;
}

// Erab file 2 serves the Quranic faces, whose marks have a layout of their own.
const std::array<std::uint8_t, 33>& ErabClassTable2() {
  static const auto t = [] {
    std::array<std::uint8_t, 33> a{};
    for (std::size_t i = 0; i < a.size(); ++i) {
      const QuranicMark* m = QuranicMarkAt(static_cast<std::uint8_t>(176 + i));
      a[i] = m ? m->erab : 1;
    }
    return a;
  }();
  return t;
}

bool IsScreenMark(std::uint8_t d) {
  const GlyphRow* r = ScreenRow(d);
  return r && r->kind == GlyphKind::Mark;
}

// The ASCII digits come first and the Arabic shapes after them, so the string is a set to search,
// not a table indexed by digit.
const std::string& EditDigitGlyphs() {
  static const std::string s = [] {
    std::string out = "0123456789";
    for (const char c : std::string_view("0123456789"))
      if (const int d = ArabicDigitScreenByte(static_cast<std::uint8_t>(c)); d >= 0)
        out.push_back(static_cast<char>(d));
    return out;
  }();
  return s;
}

const std::string& EditSkipGlyphs() {
  static const std::string s = Members(TableOfBytes<bool>(IsScreenMark));
  return s;
}

// Indexed by the digit's value. A digit without an Arabic shape of its own keeps its ASCII byte,
// so each entry can be typed as it stands.
const std::array<std::uint8_t, 10>& EditArabicDigitGlyphs() {
  static const auto t = [] {
    std::array<std::uint8_t, 10> a{};
    for (int i = 0; i < 10; ++i) {
      const int d = ArabicDigitScreenByte(static_cast<std::uint8_t>('0' + i));
      a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d >= 0 ? d : '0' + i);
    }
    return a;
  }();
  return t;
}

}  // namespace glyph
