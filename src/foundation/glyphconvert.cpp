/*
 * Turns single bytes of the storage, screen and print layouts into one another, into characters
 * and into code page 1256. The mappings are found by scanning the rows of GlyphRows(), directly or
 * through lookups such as ScreenRow and StorageRow. Most functions scan once, on their first call,
 * and keep the answers in a function-local static table indexed by the byte, so later calls are
 * plain array reads. PrintRow decides which row owns a print byte, and the drawing, text and
 * yeh-with-hamza functions build on that choice. A byte without a counterpart gives kNoByte, 0,
 * null or an empty string, depending on the return type.
 */
#include "foundation/glyphconvert.h"

#include <array>
#include <string>

#include "platform/codepage.h"
#include "foundation/glyphbytetable.h"
#include "foundation/glyphtext.h"

namespace glyph {
namespace {

// Negative values are dropped, so a lookup that found nothing can be passed in unchecked. Bytes
// past the fourth are dropped too.
void Append(ByteString& s, int byte) {
  if (byte >= 0 && s.size < 4) s.bytes[s.size++] = static_cast<std::uint8_t>(byte);
}

int Storage(char32_t cp, GlyphForm form, char32_t cp2 = 0) {
  const auto g = StorageByteOf(cp, form, cp2);
  return g ? *g : kNoByte;
}

int MarkByte(char32_t cp) { return Storage(cp, GlyphForm::None); }

// Goes by way of the screen byte: g's screen glyph for this join picks the row, since one storage
// byte may have several rows. With no screen byte there is no print byte either.
int PrintByteOfRows(std::uint8_t g, Adjacency before) {
  const int d = ScreenByteOf(g, before);
  for (const GlyphRow& r : GlyphRows())
    if (r.g == g && r.d == d && d >= 0 && r.role != GlyphRole::ScreenOnly && r.role != GlyphRole::Alias)
      return r.printByte();
  return kNoByte;
}

}  // namespace

ByteString ScreenToStorage(std::uint8_t d) {
  static const auto table = [] {
    // Entries start empty, and a screen byte without a row stays so.
    std::array<ByteString, 256> t{};
    for (int byte = 0; byte < 256; ++byte) {
      const GlyphRow* r = ScreenRow(static_cast<std::uint8_t>(byte));
      ByteString& out = t[static_cast<std::size_t>(byte)];
      if (!r) continue;
      if (r->cp == 0xFDF2) {
        // The Allah ligature folds back to its letters.
        Append(out, Storage(0x627, GlyphForm::Isol));
        Append(out, Storage(0x644, GlyphForm::Init));
        Append(out, Storage(0x644, GlyphForm::Medi));
        Append(out, Storage(0x647, GlyphForm::Fina));
      } else if (r->cp == 0x644 && r->cp2 != 0 && r->cp2 != 0x627) {
        // Lam with a hamza or madda alef: the storage layout ligates plain alef only.
        Append(out, Storage(0x644, r->form == GlyphForm::Fina ? GlyphForm::Medi : GlyphForm::Init));
        Append(out, Storage(r->cp2, GlyphForm::Fina));
      } else if (r->g < 0 && r->cp == 0x626) {
        // Reached only when the row has no storage byte of its own. The yeh keeps the row's form,
        // so its joins survive, and the mark follows its letter.
        Append(out, Storage(0x6CC, r->form));
        Append(out, MarkByte(0x654));
      } else {
        Append(out, r->g);
      }
    }
    return t;
  }();
  return table[d];
}

int PrintByteOfStorage(std::uint8_t g, Adjacency before) {
  using Pair = std::array<std::int16_t, 2>;
  // Slot 0 is for an unjoined glyph before, slot 1 for a joined one. The entries are signed 16-bit
  // so that they hold both kNoByte and bytes up to 255.
  static const auto table = TableOfBytes<Pair>([](std::uint8_t byte) {
    return Pair{static_cast<std::int16_t>(PrintByteOfRows(byte, Adjacency::Unjoined)),
                static_cast<std::int16_t>(PrintByteOfRows(byte, Adjacency::Joined))};
  });
  return table[g][before == Adjacency::Joined ? 1 : 0];
}

int PrintByteOfScreen(std::uint8_t d) {
  static const auto table = TableOfBytes<std::int16_t>([](std::uint8_t byte) -> std::int16_t {
    const GlyphRow* r = ScreenRow(byte);
    if (r && r->printByte() >= 0) return static_cast<std::int16_t>(r->printByte());
    // Screen-only signs whose row is not the screen reading (the group signs).
    for (const GlyphRow& row : GlyphRows())
      if (row.d == byte && row.printByte() >= 0) return static_cast<std::int16_t>(row.printByte());
    return kNoByte;
  });
  return table[d];
}

int ArabicDigitScreenByte(std::uint8_t asciiDigit) {
  static const auto table = TableOfBytes<std::int16_t>([](std::uint8_t byte) -> std::int16_t {
    for (const GlyphRow& r : GlyphRows())
      if (r.kind == GlyphKind::Digit && r.role == GlyphRole::ScreenOnly && r.g == byte) return r.d;
    return kNoByte;
  });
  return table[asciiDigit];
}

int ArabicDigitPrintByte(std::uint8_t asciiDigit) {
  // The Arabic shapes are found by screen byte, so a digit without one stops here with kNoByte.
  const int d = ArabicDigitScreenByte(asciiDigit);
  return d >= 0 ? PrintByteOfScreen(static_cast<std::uint8_t>(d)) : kNoByte;
}

QuotePair QuoteScreenGlyphs() {
  static const QuotePair pair = [] {
    QuotePair q{};
    for (const GlyphRow& r : GlyphRows()) {
      if (r.role != GlyphRole::Primary) continue;
      if (r.cp == 0xAB) q.open = static_cast<std::uint8_t>(r.d);
      if (r.cp == 0xBB) q.close = static_cast<std::uint8_t>(r.d);
    }
    return q;
  }();
  return pair;
}

char32_t ScreenDrawCodePoint(std::uint8_t d) {
  static const auto table = TableOfBytes<char32_t>([](std::uint8_t byte) -> char32_t {
    if (const GlyphRow* r = ScreenRow(byte)) return r->drawn;
    for (const GlyphRow& row : GlyphRows())
      if (row.d == byte) return row.drawn;
    return 0;
  });
  return table[d];
}

// The glyph the screen draws at the same byte where both layouts have it
// (an image of a storage byte gives way to it), never an alias.
const GlyphRow* PrintRow(std::uint8_t p) {
  static const auto table = [] {
    std::array<const GlyphRow*, 256> t{};
    // The first pass takes the glyphs' own rows and the second lets images fill only the bytes
    // still free. Within a pass the earliest row wins. The table keeps pointers into GlyphRows(),
    // so those rows must stay in place.
    for (const bool images : {false, true})
      for (const GlyphRow& r : GlyphRows()) {
        const int b = r.printByte();
        if (b < 0 || t[static_cast<std::size_t>(b)] || r.drawn == 0 || r.role == GlyphRole::Alias) continue;
        if ((r.role == GlyphRole::ImageOnly) == images) t[static_cast<std::size_t>(b)] = &r;
      }
    return t;
  }();
  return table[p];
}

namespace {

std::u32string CharactersOf(const GlyphRow& r) {
  switch (r.kind) {
    case GlyphKind::Control:
      return {};
    case GlyphKind::Digit:
      // Persian and Arabic shapes alike are the digit the library stores.
      return std::u32string(1, static_cast<char32_t>(r.g));
    case GlyphKind::Sign:
      return r.cp ? std::u32string(1, r.cp) : std::u32string(1, r.drawn);
    case GlyphKind::Punct:
      // The print faces draw right-to-left text, where a bracket or a
      // guillemet is drawn as its mirror image.
      if (const char32_t m = MirroredInRightToLeft(r.cp)) return std::u32string(1, m);
      break;
    default:
      break;
  }
  // The word ligatures stand for their words.
  if (r.cp == 0xFDF2) return U"\u0627\u0644\u0644\u0647";
  if (r.cp == 0xFDFA)
    return U"\u0635\u0644\u0649 \u0627\u0644\u0644\u0647 \u0639\u0644\u064A\u0647 \u0648\u0633\u0644\u0645";
  return TextCharacters(r);
}

}  // namespace

char32_t PrintDrawCodePoint(std::uint8_t p) {
  const GlyphRow* r = PrintRow(p);
  return r ? r->drawn : 0;
}

const std::u32string& PrintCharacters(std::uint8_t p, foundation::Language language) {
  using Table = std::array<std::u32string, 256>;
  static const Table persian = [] {
    Table t{};
    for (int b = 0; b < 256; ++b)
      if (const GlyphRow* r = PrintRow(static_cast<std::uint8_t>(b))) t[static_cast<std::size_t>(b)] = CharactersOf(*r);
    return t;
  }();
  static const Table arabic = [] {
    // Starts from the Persian answers and replaces just the print bytes that have an Arabic
    // reading.
    Table t = persian;
    for (const GlyphRow& r : GlyphRows())
      if (r.role == GlyphRole::ArabicReading && r.printByte() >= 0)
        t[static_cast<std::size_t>(r.printByte())] = CharactersOf(r);
    return t;
  }();
  return (language == foundation::Language::Arabic ? arabic : persian)[p];
}

int PrintYehWithHamza(std::uint8_t p, std::uint8_t next) {
  // The master table must give U+0654 a storage byte, because the result is dereferenced untested.
  static const int hamza = PrintByteOfStorage(*StorageByteOf(0x654), Adjacency::Unjoined);
  if (next != hamza) return kNoByte;
  const GlyphRow* r = PrintRow(p);
  if (!r || r->kind != GlyphKind::Letter || (r->cp != 0x6CC && r->cp != 0x64A)) return kNoByte;
  if (r->form != GlyphForm::Medi && r->form != GlyphForm::Init) return kNoByte;
  // The replacement keeps the yeh's form, so an initial yeh gives the initial U+0626 glyph and the
  // joins stay as they were.
  for (const GlyphRow& row : GlyphRows())
    if (row.cp == 0x626 && row.form == r->form && row.role == GlyphRole::Primary && row.printByte() >= 32)
      return row.printByte();
  return kNoByte;
}

ByteString StorageToCp1256(std::uint8_t g, foundation::Language language) {
  ByteString out;
  const GlyphRow* r = StorageRow(g, language);
  if (!r || r->cp == 0) return out;
  // Reading order: a lam-alef appends lam, then alef. A character the code page lacks adds
  // nothing, and the other one is still written.
  for (const char32_t cp : {r->cp, r->cp2}) {
    if (cp == 0) continue;
    if (const auto b = platform::UnicodeToCp1256(cp)) Append(out, *b);
    // The code page has no Arabic number separators nor percent sign: the
    // ASCII ones keep the number's value.
    if (cp == 0x66B) Append(out, '.');
    if (cp == 0x66C) Append(out, ',');
    if (cp == 0x66A) Append(out, '%');
  }
  return out;
}

}  // namespace glyph
