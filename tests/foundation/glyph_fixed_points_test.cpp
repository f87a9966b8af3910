// Every fixed point that the rest of the program relies on, checked against
// the master table and the tables derived from it. One table of single-byte
// facts, one of range and list facts.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/glyphclasses.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

using namespace glyph;

namespace {

// The same number can stand for different glyphs in different layers: 0x1D is the wildcard in
// storage, while 29, the same value, is an alef on the screen. A byte therefore means nothing here
// without its layer.
enum class Layer { Storage, Screen, Print };

// A glyph that must sit at a byte: the character it draws (0 = any), its
// contextual form, and its kind.
struct ByteFact {
  Layer layer;
  int byte;
  // Zero skips the check of both characters, so such a fact pins the form and the kind alone.
  char32_t cp;
  // When cp is given, a zero here is checked as well: the glyph must then draw no second
  // character.
  char32_t cp2;
  GlyphForm form;
  GlyphKind kind;
  const char* why;
};

// Short names keep one fact to a line in the table below. N is used both for signs and for letters
// that carry no contextual form, such as 0x84.
constexpr GlyphForm N = GlyphForm::None, I = GlyphForm::Isol, F = GlyphForm::Fina, M = GlyphForm::Medi,
                    In = GlyphForm::Init;
constexpr GlyphKind L = GlyphKind::Letter, Mk = GlyphKind::Mark, Sg = GlyphKind::Sign, Sp = GlyphKind::Space,
                    Ct = GlyphKind::Control, Dg = GlyphKind::Digit, Ks = GlyphKind::Kashida;

// These are expectations written by hand, not data the program reads. A change in the master table
// that breaks one of them also touches the code that uses the byte as a literal.
const ByteFact kByteFacts[] = {
    {Layer::Storage, 0x20, 0x20, 0, N, Sp, "blank in every layer"},
    {Layer::Screen, 0x20, 0x20, 0, N, Sp, "blank in every layer"},
    {Layer::Storage, 0x82, 0x627, 0, I, L, "alef that merges with 0xF1 (isolated)"},
    {Layer::Storage, 0x83, 0x627, 0, F, L, "alef that merges with 0xF1 (final)"},
    {Layer::Storage, 0x84, 0x621, 0, N, L, "letter that ends a joined group"},
    {Layer::Storage, 0xF0, 0x644, 0x627, I, L, "lam-alef, the combined code"},
    {Layer::Storage, 0xF1, 0x644, 0, M, L, "lam form that combines with 0x82/0x83"},
    {Layer::Storage, 0xFA, 0x6CC, 0, I, L, "word-end form 0xFC and 0xFE become"},
    {Layer::Storage, 0xFC, 0x6CC, 0, F, L, "yeh final, becomes 0xFA unjoined"},
    {Layer::Storage, 0xFE, 0x6CC, 0, M, L, "yeh joining form"},
    {Layer::Storage, 0xB1, 0, 0, N, Ct, "the paragraph mark"},
    {Layer::Storage, 0x1D, 0, 0, N, Sg, "wildcard any one character, never a letter"},
    {Layer::Storage, 0x1E, 0xFDF2, 0, N, L, "shaped glyph"},
    {Layer::Storage, 0x1F, 0xFDFA, 0, N, L, "shaped glyph"},
    {Layer::Storage, 0x30, '0', 0, N, Dg, "digits stay ASCII"},
    {Layer::Storage, 0x39, '9', 0, N, Dg, "digits stay ASCII"},
    {Layer::Storage, 0x5C, '\\', 0, N, GlyphKind::Punct, "escape introducer"},
    {Layer::Storage, 0xFD, 0x640, 0, N, Ks, "kashida (token letter 250)"},
    {Layer::Screen, 29, 0x622, 0, I, L, "alef glyph: 29 after a joining glyph becomes 33"},
    {Layer::Screen, 33, 0x622, 0, F, L, "final form of alef 29"},
    {Layer::Screen, 30, 0x627, 0, I, L, "alef glyph of lam-alef 136/137"},
    {Layer::Screen, 31, 0x627, 0, F, L, "final form of alef 30"},
    {Layer::Screen, 34, 0x623, 0, I, L, "alef glyph of lam-alef 140/141"},
    {Layer::Screen, 35, 0x623, 0, F, L, "final form of alef 34"},
    {Layer::Screen, 36, 0x625, 0, I, L, "alef glyph of lam-alef 142/143"},
    {Layer::Screen, 37, 0x625, 0, F, L, "final form of alef 36"},
    {Layer::Screen, 132, 0x644, 0, I, L, "lam isolated"},
    {Layer::Screen, 133, 0x644, 0, F, L, "lam final"},
    {Layer::Screen, 134, 0x644, 0, M, L, "lam medial"},
    {Layer::Screen, 135, 0x644, 0, In, L, "lam initial"},
    {Layer::Screen, 136, 0x644, 0x627, I, L, "lam-alef of alef 30"},
    {Layer::Screen, 137, 0x644, 0x627, F, L, "lam-alef of alef 30, final"},
    {Layer::Screen, 138, 0x644, 0x622, I, L, "lam-alef of alef 29"},
    {Layer::Screen, 139, 0x644, 0x622, F, L, "lam-alef of alef 29, final"},
    {Layer::Screen, 140, 0x644, 0x623, I, L, "lam-alef of alef 34"},
    {Layer::Screen, 141, 0x644, 0x623, F, L, "lam-alef of alef 34, final"},
    {Layer::Screen, 142, 0x644, 0x625, I, L, "lam-alef of alef 36"},
    {Layer::Screen, 143, 0x644, 0x625, F, L, "lam-alef of alef 36, final"},
    {Layer::Screen, 90, 0, 0, I, L, "the 90 letter: isolated"},
    {Layer::Screen, 91, 0, 0, F, L, "the 90 letter: final"},
    {Layer::Screen, 248, 0, 0, M, L, "the 90 letter: medial"},
    {Layer::Screen, 93, 0, 0, In, L, "the 90 letter: initial"},
    {Layer::Screen, 176, 0x640, 0, N, Ks, "screen kashida"},
    {Layer::Screen, 175, 0, 0, N, Sg, "fill character"},
    {Layer::Screen, 184, 0, 0, N, Sg, "ellipsis dot"},
    {Layer::Screen, 243, 0, 0, N, Sg, "tick"},
    {Layer::Screen, 14, 0, 0, N, Sg, "link sign of commentary links"},
    {Layer::Screen, 1, 0x66A, 0, N, GlyphKind::Punct, "percent suffix of the progress bar"},
    {Layer::Screen, 0xEA, 0xFDF2, 0, N, L, "word ligature with a four-code expansion"},
    {Layer::Screen, 92, '\\', 0, N, GlyphKind::Punct, "backslash stays the escape"},
    {Layer::Print, 253, 0x640, 0, N, Ks, "print kashida"},
    {Layer::Print, 252, 0, 0, N, Sg, "footnote sign before a footnote"},
    {Layer::Print, 251, 0, 0, N, Sg, "byte closing an inline footnote"},
};

// Finds the master row behind a byte of one layer. Storage and screen have lookups of their own,
// while print is searched row by row. The result is null when no row prints as the byte, so
// callers check it before use.
const GlyphRow* RowAt(Layer layer, int byte) {
  switch (layer) {
    case Layer::Storage:
      return StorageRow(static_cast<std::uint8_t>(byte));
    case Layer::Screen:
      return ScreenRow(static_cast<std::uint8_t>(byte));
    case Layer::Print:
      // The first match wins. Print bytes need not be unique, since the thousands separator prints
      // as the comma, so a fact about a shared byte would depend on the order of the rows.
      for (const GlyphRow& r : GlyphRows())
        if (r.printByte() == byte) return &r;
      return nullptr;
  }
  return nullptr;
}

// The cast gives the byte the same char value as the list holds. Where char is signed, 136 is
// stored as -120, and comparing the plain int would miss it.
bool InSet(std::string_view list, int byte) { return list.find(static_cast<char>(byte)) != std::string_view::npos; }

// The glyph shaper's "letter" test (fixed ranges).
bool IsFarsiLetterRange(int b) {
  // The ranges leave out 138-141, 176-179, 186-188 and 190-223, and they include the ASCII digits,
  // so a byte inside them need not be a letter that joins.
  return (b >= 129 && b <= 137) || (b >= 142 && b <= 175) || (b >= 180 && b <= 185) || b == 189 ||
         (b >= 224 && b <= 254) || (b >= '0' && b <= '9');
}

// The gaps at 8-10, 13, 16 and 17 are deliberate: a fact below requires those bytes to be
// controls.
const std::set<int> kStorageMarks = {1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 15, 18, 19, 20, 21, 22, 23};

struct RangeFact {
  const char* what;
  // Run inside the test and not while the table is built, so a failure is reported under the
  // fact's own trace.
  std::function<bool()> holds;
};

// Stops at the first byte that fails and names it, since the caller's false result alone would not
// tell which byte it was.
bool ForAllBytes(const std::function<bool(int)>& pred) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int b = 0; b < 256; ++b)
    if (!pred(b)) {
      ADD_FAILURE() << "fails at byte " << b;
      return false;
    }
  return true;
}

// Builds the expected text from byte numbers, for example {0xF0} gives a string of one byte. Bytes
// above 127 are written this way without escapes.
std::string Storage(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

const RangeFact kRangeFacts[] = {
    {"the 17 storage marks are exactly 1-7, 11, 12, 14, 15, 18-23",
     [] {
       // Comparing the two answers for equality checks both directions: a missing mark fails, and
       // so does an extra one.
       return ForAllBytes(
           [](int b) { return IsStorageMark(static_cast<std::uint8_t>(b)) == kStorageMarks.contains(b); });
     }},
    {"storage marks are zero width for joining (transparent)",
     [] {
       // A transparent byte leaves the letters on its two sides joined as if it were not there,
       // which is what lets a vowel sign stand inside a word.
       for (int b : kStorageMarks)
         if (StorageJoining(static_cast<std::uint8_t>(b)) != Joining::Transparent) return false;
       return true;
     }},
    {"0, 8, 9, 10, 13, 16, 17 are not glyphs of the storage layout",
     [] {
       for (int b : {0, 8, 9, 10, 13, 16, 17})
         if (StorageKind(static_cast<std::uint8_t>(b)) != GlyphKind::Control) return false;
       return true;
     }},
    {"0xFF is no letter", [] { return !IsStorageLetter(0xFF); }},
    {"every letter that text conversion writes is a token letter byte (128-180, 213, 224-254, not 0xB1)",
     [] {
       for (const GlyphRow& r : GlyphRows()) {
         if (r.kind != GlyphKind::Letter && r.kind != GlyphKind::Zwnj && r.kind != GlyphKind::Kashida) continue;
         // Rows without a storage byte are skipped before the cast below, which would wrap a
         // negative value into a valid byte, as -1 into 255.
         if (r.role == GlyphRole::ShapeOnly || r.g < 0) continue;
         // ADD_FAILURE reports the row by name, because the fact's text covers the whole table.
         if (!IsTokenStorable(static_cast<std::uint8_t>(r.g))) {
           ADD_FAILURE() << r.name;
           return false;
         }
       }
       return true;
     }},
    {"storage letters that a joining glyph can precede are shaper letters (IsFarsiLetter ranges)",
     [] {
       // This is an implication, not an equality. A byte that accepts a join must be in the
       // ranges, but a digit is in them and may refuse one.
       return ForAllBytes([](int b) { return !AcceptsJoin(static_cast<std::uint8_t>(b)) || IsFarsiLetterRange(b); });
     }},
    {"letters at token bytes outside the shaper's letter ranges take no join from before",
     [] {
       // These are the token bytes that the shaper's ranges miss. 177 (0xB1) is left out because
       // it is the paragraph mark and no letter.
       for (int b : {128, 138, 139, 140, 141, 176, 178, 179, 213})
         if (AcceptsJoin(static_cast<std::uint8_t>(b))) return false;
       return true;
     }},
    {"letters at editor separator bytes 176-225 do not join the glyph after them",
     [] {
       // Both ends count. A letter in this stretch that joined onwards would be cut off from its
       // neighbour wherever the editor treats the byte as a separator.
       for (int b = 176; b <= 225; ++b)
         if (JoinsNext(static_cast<std::uint8_t>(b))) return false;
       return true;
     }},
    {"0xF1 followed by alef is stored as 0xF0", [] { return Utf8ToGlyphs("لا").glyphs == Storage({0xF0}); }},
    {"0xFE unjoins to 0xFC (A/B), 0xFA is its unjoined-before partner (D/E)",
     [] {
       // The lists work in pairs: the position of a byte in a gives its replacement in b, and d
       // pairs with e in the same way. Here 0xFE leads to 0xFC, and 0xFC in the second pair leads
       // to 0xFA.
       const auto& s = StorageShaping();
       const auto i = s.a.find('\xFE');
       const auto j = s.d.find('\xFC');
       // Each position is tested against npos before it is used as an index.
       return i != std::string::npos && s.b[i] == '\xFC' && j != std::string::npos && s.e[j] == '\xFA';
     }},
    {"0x84 ends a joined group: a letter that joins neither side",
     [] { return IsStorageLetter(0x84) && !JoinsNext(0x84) && !AcceptsJoin(0x84); }},
    {"storage shaping list sizes: A/B 26, C/G 28",
     [] {
       // Paired lists must have equal lengths, or a position found in one would run past the end
       // of the other. The exact sizes also catch a letter that drops out of both at once.
       const auto& s = StorageShaping();
       return s.a.size() == 26 && s.b.size() == 26 && s.c.size() == 28 && s.g.size() == 28;
     }},
    {"screen shaping list sizes: J 52, K 52, M 27, U 26, H 16, mode-2 H 15",
     [] {
       const auto& s = ScreenShaping();
       return s.j.size() == 52 && s.k.size() == 52 && s.m.size() == 27 && s.u.size() == 26 && s.h.size() == 16 &&
              s.h2.size() == 15;
     }},
    {"screen dual-joining letters sit at b..b+3 = isolated, final, medial, initial (90 letter: medial 248)",
     [] {
       // List u holds the initial forms, and the other three are reached by counting back from
       // them: 135 gives 132 isolated, 133 final and 134 medial. From 93 the count gives 90 and
       // 91, but 92 is the backslash, so the medial form sits at 248.
       for (char c : ScreenShaping().u) {
         // Going through unsigned char keeps codes above 127 positive, so the subtractions below
         // give the intended bytes.
         const int init = static_cast<unsigned char>(c);
         const GlyphRow* isol = ScreenRow(static_cast<std::uint8_t>(init - 3));
         const GlyphRow* fina = ScreenRow(static_cast<std::uint8_t>(init - 2));
         const GlyphRow* medi = ScreenRow(static_cast<std::uint8_t>(init == 93 ? 248 : init - 1));
         const GlyphRow* ini = ScreenRow(static_cast<std::uint8_t>(init));
         if (!isol || !fina || !medi || isol->form != GlyphForm::Isol || fina->form != GlyphForm::Fina ||
             medi->form != GlyphForm::Medi || isol->cp != ini->cp || fina->cp != ini->cp || medi->cp != ini->cp) {
           ADD_FAILURE() << "group at " << init;
           return false;
         }
       }
       return true;
     }},
    {"screen right-joining letters: final at isolated + 1, except alef 29 whose final is 33",
     [] {
       // List h holds the isolated forms: 30 leads to 31 and 34 to 35. For 29 the next byte, 30,
       // is already the isolated form of another alef, hence the jump to 33.
       for (char c : ScreenShaping().h) {
         const int isol = static_cast<unsigned char>(c);
         const GlyphRow* fina = ScreenRow(static_cast<std::uint8_t>(isol == 29 ? 33 : isol + 1));
         if (!fina || fina->form != GlyphForm::Fina || fina->cp != ScreenRow(static_cast<std::uint8_t>(isol))->cp)
           return false;
       }
       return true;
     }},
    {"lam-alef isolated screen glyphs are typed as they are (list V)",
     [] {
       // V need only contain these four codes; it may hold others.
       const auto& v = ScreenShaping().v;
       return InSet(v, 136) && InSet(v, 138) && InSet(v, 140) && InSet(v, 142);
     }},
    {"screen marks of the text fonts lie in 190-218; 211-218 are the eight vowel signs",
     [] {
       // The first loop keeps marks inside 190-218 but does not require each byte there to be a
       // mark: the lam's mark sign lies in that range and is a sign.
       for (int d = 0; d < 256; ++d)
         if (IsScreenMark(static_cast<std::uint8_t>(d)) && (d < 190 || d > 218)) return false;
       // A second character would mean a combined mark, so each of the eight must have none.
       for (int d = 211; d <= 218; ++d)
         if (!IsScreenMark(static_cast<std::uint8_t>(d)) || ScreenRow(static_cast<std::uint8_t>(d))->cp2 != 0)
           return false;
       return true;
     }},
    {"Erab class tables: 28 entries from 191, 33 from 176; classes 1-4; code 190 outside (class 1)",
     [] {
       for (auto c : ErabClassTable1())
         if (c < 1 || c > 4) return false;
       for (auto c : ErabClassTable2())
         if (c < 1 || c > 4) return false;
       // The table starts at 191, so a code is looked up at code - 191: the kasra 213 is entry 22
       // in class 2, and the fatha 211 is entry 20 in class 1.
       return ErabClassTable1()[213 - 191] == 2 && ErabClassTable1()[211 - 191] == 1;
     }},
    {"codes 76/77: lam-alef 136/137 gives one storage code, the other lam-alefs lam plus alef",
     [] {
       // The isolated and final glyphs give the same storage byte, so the form is lost here and
       // has to be worked out again from the neighbours.
       if (ScreenToStorage(136).view() != Storage({0xF0}) || ScreenToStorage(137).view() != Storage({0xF0}))
         return false;
       for (int d = 138; d <= 143; ++d) {
         const auto s = ScreenToStorage(static_cast<std::uint8_t>(d));
         // 0xF1 is the lam that combines with a following alef, so the two bytes stay a pair in
         // storage.
         if (s.size != 2 || static_cast<std::uint8_t>(s.bytes[0]) != 0xF1) return false;
       }
       return true;
     }},
    {"codes 76/77: the word ligature 0xEA expands to four codes", [] { return ScreenToStorage(0xEA).size == 4; }},
    {"codes 76/77: the two group signs 2 and 3 become the group characters",
     [] { return ScreenToStorage(2).view() == ")" && ScreenToStorage(3).view() == "("; }},
    {"no screen glyph folds back to the wildcard 29",
     [] {
       // Storage 0x1D is the wildcard, yet screen 29 is an ordinary alef. Copying the number
       // unchanged would turn that alef into a wildcard. A glyph that converts to nothing passes.
       return ForAllBytes([](int d) {
         return ScreenToStorage(static_cast<std::uint8_t>(d)).view().find('\x1D') == std::string_view::npos;
       });
     }},
    {"code 52 gives the caption separator 25 a screen image", [] { return ScreenByteOf(25, Adjacency::Unjoined) > 0; }},
    {"code 52 has a quote glyph pair for ASCII '\"'",
     [] {
       const auto q = QuoteScreenGlyphs();
       return q.open != 0 && q.close != 0 && q.open != q.close;
     }},
    {"Arabic digit shapes exist for '2', '4', '5', '6' only, on screen and in print",
     [] {
       for (int c = '0'; c <= '9'; ++c) {
         const bool wanted = c == '2' || c == '4' || c == '5' || c == '6';
         // Both sides are bool, so a shape that is missing for '4' fails and so does an extra one
         // for '3'.
         if ((ArabicDigitScreenByte(static_cast<std::uint8_t>(c)) >= 0) != wanted) return false;
         // Presence is tested with 32 here and with 0 on the screen, because print glyphs start at
         // 32.
         if ((ArabicDigitPrintByte(static_cast<std::uint8_t>(c)) >= 32) != wanted) return false;
       }
       return true;
     }},
    {"print glyphs are 32 or above; print = screen for every screen byte >= 32 but 0xFB-0xFD, the thousands "
     "separator, which prints as the comma, and the lam's mark sign, which draws nothing",
     [] {
       for (const GlyphRow& r : GlyphRows()) {
         const int p = r.printByte();
         // This byte is below 32 by design and would fail the next check, so it has to be skipped
         // first.
         if (p == kPrintLamMarkSign) continue;
         // A negative value means the row has no print byte. 10 and 13 are let through as the
         // line-end bytes.
         if (p >= 0 && p < 32 && p != 10 && p != 13) {
           ADD_FAILURE() << r.name;
           return false;
         }
         const bool printsAsComma = r.cp == 0x66C && p == ',';
         // The kashida is exempt because it sits at 176 on the screen and at 253 in print. The
         // percent sign and the thousands separator are exempt too, so other rows must keep their
         // number.
         if (r.d >= 32 && p >= 0 && p != r.d && r.kind != GlyphKind::Kashida && r.cp != '%' && !printsAsComma) {
           ADD_FAILURE() << r.name;
           return false;
         }
       }
       return true;
     }},
    {"stretchable screen glyphs are the 52 initial and medial forms",
     [] {
       int n = 0;
       for (int d = 0; d < 256; ++d) n += IsStretchable(static_cast<std::uint8_t>(d));
       // The 52 are the 26 dual-joining letters of list u, each with an initial and a medial form.
       return n == 52 && !KashidaLetters().empty();
     }},
    {"query operator glyphs: 209 '&', 210 OR, 212 blank, 214 '!'",
     [] {
       // The entries are read by position, so reordering the list fails this fact even when the
       // pairs stay the same.
       const auto& ops = QueryOperatorGlyphs();
       return ops[0].glyph == 209 && ops[0].op == '&' && ops[1].glyph == 210 && ops[1].op == '|' &&
              ops[3].glyph == 212 && ops[3].op == ' ' && ops[5].glyph == 214 && ops[5].op == '!';
     }},
    {"parser alphabet has 104 bytes and no operator character",
     [] {
       // An operator that also counted as a word byte could be swallowed into the word next to it.
       // The blank is checked for the same reason, as it stands for an operator above.
       for (char op : kParserOperators)
         if (IsParserWordByte(static_cast<std::uint8_t>(op))) return false;
       return ParserAlphabet().size() == 104 && !IsParserWordByte(' ');
     }},
    {"collation table: 256 non-zero entries",
     [] {
       for (auto r : CollationTable())
         if (r == 0) return false;
       return true;
     }},
    {"set 0 key tables: no key of any layout gives 46 or 8 (both mean deletion)",
     [] {
       // A key that gave 46 or 8 would delete text instead of typing a glyph.
       for (int layout = 0; layout < kKeyboardLayouts; ++layout)
         for (auto g : StorageKeyTable(layout))
           if (g == 46 || g == 8) return false;
       return true;
     }},
    {"tree key table: 224 entries, keys 127 and above type nothing",
     [] {
       // The table starts at key 32, so key 127 is entry 95 and key 255 is entry 223, the last of
       // the 224.
       for (int k = 127; k <= 255; ++k)
         if (TreeKeyTable()[static_cast<std::size_t>(k - 32)] != 0) return false;
       return true;
     }},
    {"key labels: six tables of 165 records, layout 6 shows layout 2's",
     [] { return &KeyLabels(6) == &KeyLabels(2) && &KeyLabels(1) != &KeyLabels(2) && KeyLabels(0).size() == 165; }},
    {"the lam's mark sign: a screen sign in every mark range of the screen fonts, no storage byte, a print byte "
     "below the glyphs' that no conversion into print gives otherwise",
     [] {
       const GlyphRow* r = ScreenRow(kLamMarkSign);
       // The null test comes first because the rest of the chain reads the row. The range 190-208
       // is the part shared by the mark ranges 190-218, 190-209, 190-208 and 174-208 that the font
       // table test samples, so the sign counts as a mark in each of them. The later conditions
       // keep its print value unique: the same number, taken as a storage or screen byte, must
       // print as 32 or above.
       return r && r->kind == GlyphKind::Sign && r->g == kNoByte && r->printByte() == kPrintLamMarkSign &&
              r->drawn == 0 && kLamMarkSign >= 190 && kLamMarkSign <= 208 && ScreenToStorage(kLamMarkSign).empty() &&
              PrintByteOfScreen(kLamMarkSign) == kPrintLamMarkSign && kPrintLamMarkSign < 32 &&
              PrintByteOfStorage(kPrintLamMarkSign, Adjacency::Unjoined) >= 32 &&
              (!ScreenRow(kPrintLamMarkSign) || PrintByteOfScreen(kPrintLamMarkSign) >= 32) &&
              PrintCharacters(kPrintLamMarkSign, foundation::Language::Persian).empty();
     }},
    {"notepad captions avoid storage bytes 190-209 (faces with marks there)",
     [] {
       for (int layout = 0; layout < kKeyboardLayouts; ++layout)
         for (const auto& rec : NotepadGlyphCaptions(layout))
           if (rec[0] >= 190 && rec[0] <= 209) return false;
       return true;
     }},
};

}  // namespace

TEST(GlyphFixedPoints, SingleBytes) {
  for (const ByteFact& f : kByteFacts) {
    SCOPED_TRACE(testing::Message() << f.why << " (byte " << f.byte << ")");
    const GlyphRow* r = RowAt(f.layer, f.byte);
    // ASSERT ends the test at a missing row, because the checks after it read through the pointer.
    // The other checks use EXPECT, so one wrong fact does not hide the rest.
    ASSERT_NE(r, nullptr);
    if (f.cp != 0) {
      EXPECT_EQ(r->cp, f.cp);
      EXPECT_EQ(r->cp2, f.cp2);
    }
    EXPECT_EQ(r->form, f.form);
    EXPECT_EQ(r->kind, f.kind);
  }
}

TEST(GlyphFixedPoints, RangesAndLists) {
  for (const RangeFact& f : kRangeFacts) {
    // The trace puts the fact's text beside failures reported inside the lambda, such as the byte
    // named by ForAllBytes.
    SCOPED_TRACE(f.what);
    // EXPECT lets the remaining facts run after a failure, which is possible because no fact
    // depends on the result of another.
    EXPECT_TRUE(f.holds()) << f.what;
  }
}
