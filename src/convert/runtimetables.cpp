#include "convert/runtimetables.h"

#include <optional>

#include "convert/glyphtablesource.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

namespace conv {

// Every table below is computed from the glyph encoding's master table;
// none holds a byte value of its own.
using convtables::Add;
using convtables::Bytes;
using convtables::Storage;

namespace {

using glyph::Adjacency;
using glyph::GlyphForm;

constexpr char32_t kLam = 0x0644;
constexpr char32_t kAlefs[] = {0x0627, 0x0622, 0x0623, 0x0625};  // plain alef first

// The screen byte of the lam-alef ligature of `alef` in `form`.
const glyph::GlyphRow* LamAlefRow(char32_t alef, GlyphForm form) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == kLam && r.cp2 == alef && r.form == form && r.d >= 0) return &r;
  }
  return nullptr;
}

// The storage glyphs that join the glyph after them, and the marks.
void JoiningLists(std::string& marks, std::string& glyphs) {
  for (int g = 1; g < 256; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    if (g < 0x20 && glyph::IsStorageMark(b)) Add(marks, g);
    if (g >= 0x80 && glyph::JoinsNext(b)) Add(glyphs, g);
  }
}

enum class Unmapped { Kept, KeptBelow0x80 };

// A storage-to-layout map by the join of the glyph before: the main table
// and the glyphs whose joined form differs, with that form.
void FillByJoin(int (*map)(std::uint8_t, Adjacency), Unmapped unmapped, ConvMainTable& main, std::string& list,
                std::string& forms) {
  for (int g = 0; g < 256; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    const int free = map(b, Adjacency::Unjoined);
    const int joined = map(b, Adjacency::Joined);
    const int kept = unmapped == Unmapped::Kept || g < 0x80 ? g : 0;
    main[static_cast<std::size_t>(g)] = static_cast<unsigned char>(free >= 0 ? free : kept);
    if (joined >= 0 && joined != free) {
      Add(list, g);
      Add(forms, joined);
    }
  }
}

// The digits whose Arabic shape differs, and those shapes.
void FillArabicDigits(int (*map)(std::uint8_t), std::string& list, std::string& targets) {
  for (const char d : std::string_view("2456")) {
    const int v = map(static_cast<std::uint8_t>(d));
    if (v >= 0) {
      Add(list, d);
      Add(targets, v);
    }
  }
}

enum class Layout { Screen, Print };

// The alefs that follow a lam joining them, and the lam-alef ligature of
// each, unjoined and joined before.
void FillLamAlefs(Layout layout, std::string& partners, std::array<std::string, 2>& ligatures) {
  for (const char32_t alef : kAlefs) {
    const glyph::GlyphRow* isol = LamAlefRow(alef, GlyphForm::Isol);
    const glyph::GlyphRow* fina = LamAlefRow(alef, GlyphForm::Fina);
    const int partner = Storage(alef, GlyphForm::Fina);
    if (!isol || !fina || partner == 0) continue;
    Add(partners, partner);
    Add(ligatures[0], layout == Layout::Screen ? isol->d : isol->printByte());
    Add(ligatures[1], layout == Layout::Screen ? fina->d : fina->printByte());
  }
}

}  // namespace

namespace {

// The glyphs that connect to the glyph before them.
std::string JoinPartners() {
  std::string partners;
  for (int g = 0x80; g < 256; ++g) {
    if (glyph::AcceptsJoin(static_cast<std::uint8_t>(g))) Add(partners, g);
  }
  return partners;
}

}  // namespace

const Code52Tables& Tables52() {
  static const Code52Tables t = [] {
    Code52Tables x;
    FillByJoin(glyph::ScreenByteOf, Unmapped::Kept, x.base, x.twoFormList, x.twoForms);
    FillArabicDigits(glyph::ArabicDigitScreenByte, x.digitList, x.digitTargets);
    const glyph::QuotePair q = glyph::QuoteScreenGlyphs();
    x.quoteGlyphs = {q.open, q.close};
    JoiningLists(x.joiningMarks, x.joiningGlyphs);
    // Lam that joins the next glyph, then a final alef: one ligature glyph.
    x.ligatureBase = static_cast<unsigned char>(Storage(kLam, GlyphForm::Medi));
    FillLamAlefs(Layout::Screen, x.ligaturePartners, x.ligatures);
    // Tah and zah keep one storage byte for all four forms: the glyphs
    // beside them choose the screen form.
    convtables::ThreeFormLetters(convtables::RowLayout::Screen, x.fourFormList, x.fourForms);
    x.joinPartners = JoinPartners();
    x.ligatureMarks = x.joiningMarks;
    for (const char m : x.ligatureMarks) {
      Add(x.ligatureMarkTargets, glyph::ScreenByteOf(static_cast<std::uint8_t>(m), Adjacency::Unjoined));
    }
    x.lamMarkSign = glyph::kLamMarkSign;
    return x;
  }();
  return t;
}

const Code46Tables& Tables46() {
  static const Code46Tables t = [] {
    Code46Tables x;
    FillByJoin(glyph::PrintByteOfStorage, Unmapped::KeptBelow0x80, x.main, x.joinedList, x.joinedForms);
    FillArabicDigits(glyph::ArabicDigitPrintByte, x.digitList, x.digitVariants);
    std::string marks, glyphs;
    JoiningLists(marks, glyphs);
    x.markSet = marks;
    x.joiningList = marks + glyphs;
    x.leadGlyph = static_cast<unsigned char>(Storage(kLam, GlyphForm::Medi));
    FillLamAlefs(Layout::Print, x.followers, x.ligatures);
    x.lamMarkSign = glyph::kPrintLamMarkSign;
    // Tah and zah, as on the screen.
    convtables::ThreeFormLetters(convtables::RowLayout::Print, x.threeFormPair, x.threeForms);
    x.connectors = JoinPartners();
    return x;
  }();
  return t;
}

namespace {

// Codes 76 and 77 share everything but the entries of the plain lam-alef.
ScreenToStorageTables MakeScreenToStorage(bool plainLamAlefWhole) {
  ScreenToStorageTables x;
  std::string finalAlef;
  Add(finalAlef, Storage(kAlefs[0], GlyphForm::Fina));
  for (int d = 1; d < 256; ++d) {
    const std::string s = Bytes(glyph::ScreenToStorage(static_cast<std::uint8_t>(d)));
    std::string& entry = x.main[static_cast<std::size_t>(d)];
    entry = s;
    if (s.empty()) Add(x.drop, d);
    if (glyph::IsScreenMark(static_cast<std::uint8_t>(d))) Add(x.marks, d);
    if (d < 0x88 || d > 0x8F) continue;
    std::string& alef = x.ligatureAlefs[static_cast<std::size_t>(d - 0x88)];
    if (s.size() == 2) {
      x.ligatureLead = static_cast<unsigned char>(s[0]);
      entry = alef = s.substr(1);
    } else {
      alef = finalAlef;
      if (!plainLamAlefWhole) entry = finalAlef;
    }
  }
  x.lamMarkSign = glyph::kLamMarkSign;
  x.expansionEA = Bytes(glyph::ScreenToStorage(0xEA));
  return x;
}

}  // namespace

const Code76Tables& Tables76() {
  static const Code76Tables t = MakeScreenToStorage(true);
  return t;
}

const Code77Tables& Tables77() {
  static const Code77Tables t = MakeScreenToStorage(false);
  return t;
}

const Code78Tables& Tables78() {
  static const Code78Tables t = [] {
    Code78Tables x;
    for (int d = 0; d < 256; ++d) {
      const int p = glyph::PrintByteOfScreen(static_cast<std::uint8_t>(d));
      x.main[static_cast<std::size_t>(d)] = static_cast<unsigned char>(p >= 0 ? p : (d < 0x80 ? d : 0));
    }
    for (const glyph::QueryOperatorGlyph& op : glyph::QueryOperatorGlyphs()) {
      Add(x.fontList, op.glyph);
      Add(x.faceCharacters, op.op == ' ' ? '"' : op.op);
    }
    x.fixedD7 = ' ';
    return x;
  }();
  return t;
}

}  // namespace conv
