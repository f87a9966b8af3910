#include "convert/runtimetables.h"

#include <optional>

#include "foundation/cp1256.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"

// Every table below is computed from the glyph encoding's master table;
// none holds a byte value of its own.
namespace {

using glyph::Adjacency;
using glyph::GlyphForm;

constexpr char32_t kLam = 0x0644;
constexpr char32_t kAlefs[] = {0x0627, 0x0622, 0x0623, 0x0625};  // plain alef first

void Add(std::string& list, int byte) {
  if (byte > 0 && byte < 256) list.push_back(static_cast<char>(byte));
}

std::string Bytes(const glyph::ByteString& b) { return std::string(b.view()); }

int Storage(char32_t cp, GlyphForm form, char32_t cp2 = 0) {
  const std::optional<std::uint8_t> g = glyph::StorageByteOf(cp, form, cp2);
  return g ? *g : 0;
}

// The screen byte of the lam-alef ligature of `alef` in `form`.
const glyph::GlyphRow* LamAlefRow(char32_t alef, GlyphForm form) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == kLam && r.cp2 == alef && r.form == form && r.d >= 0) return &r;
  }
  return nullptr;
}

// The storage glyphs of a letter in a form. A letter with a hamza above
// that has no connecting glyph of its own is written as its base letter's
// connecting glyph followed by the hamza mark.
std::string StorageForm(char32_t cp, GlyphForm form, ConvLanguage language) {
  std::string out;
  if (const int g = Storage(cp, form)) {
    Add(out, g);
  } else if (cp == 0x0626) {
    Add(out, Storage(language == ConvLanguage::Persian ? 0x06CC : 0x064A, form));
    Add(out, Storage(0x0654, GlyphForm::None));
  } else {
    Add(out, Storage(cp, GlyphForm::Isol));
  }
  return out;
}

// The joining class of a character, from any of its rows.
std::optional<glyph::Joining> JoiningOf(char32_t cp) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == cp && r.cp2 == 0 && r.g >= 0) return r.join;
  }
  return std::nullopt;
}

// The storage glyphs that join the glyph after them, and the marks.
void JoiningLists(std::string& marks, std::string& glyphs) {
  for (int g = 1; g < 256; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    if (g < 0x20 && glyph::IsStorageMark(b)) Add(marks, g);
    if (g >= 0x80 && glyph::JoinsNext(b)) Add(glyphs, g);
  }
}

}  // namespace

const Code52Tables& Tables52() {
  static const Code52Tables t = [] {
    Code52Tables x;
    for (int g = 0; g < 256; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      const int free = glyph::ScreenByteOf(b, Adjacency::Unjoined);
      const int joined = glyph::ScreenByteOf(b, Adjacency::Joined);
      x.base[static_cast<std::size_t>(g)] = static_cast<unsigned char>(free >= 0 ? free : g);
      if (joined >= 0 && joined != free) {
        Add(x.twoFormList, g);
        Add(x.twoForms, joined);
      }
    }
    for (const char d : std::string_view("2456")) {
      const int v = glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(d));
      if (v >= 0) {
        Add(x.digitList, d);
        Add(x.digitTargets, v);
      }
    }
    const glyph::QuotePair q = glyph::QuoteScreenGlyphs();
    x.quoteGlyphs = {q.open, q.close};
    JoiningLists(x.joiningMarks, x.joiningGlyphs);
    // Lam that joins the next glyph, then a final alef: one ligature glyph.
    x.ligatureBase = static_cast<unsigned char>(Storage(kLam, GlyphForm::Medi));
    for (const char32_t alef : kAlefs) {
      const glyph::GlyphRow* isol = LamAlefRow(alef, GlyphForm::Isol);
      const glyph::GlyphRow* fina = LamAlefRow(alef, GlyphForm::Fina);
      const int partner = Storage(alef, GlyphForm::Fina);
      if (!isol || !fina || partner == 0) continue;
      Add(x.ligaturePartners, partner);
      Add(x.ligatures[0], isol->d);
      Add(x.ligatures[1], fina->d);
    }
    x.ligatureMarks = x.joiningMarks;
    for (const char m : x.ligatureMarks) {
      Add(x.ligatureMarkTargets, glyph::ScreenByteOf(static_cast<std::uint8_t>(m), Adjacency::Unjoined));
    }
    return x;
  }();
  return t;
}

const Code46Tables& Tables46() {
  static const Code46Tables t = [] {
    Code46Tables x;
    for (int g = 0; g < 256; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      const int free = glyph::PrintByteOfStorage(b, Adjacency::Unjoined);
      const int joined = glyph::PrintByteOfStorage(b, Adjacency::Joined);
      x.main[static_cast<std::size_t>(g)] = static_cast<unsigned char>(free >= 0 ? free : (g < 0x80 ? g : 0));
      if (joined >= 0 && joined != free) {
        Add(x.joinedList, g);
        Add(x.joinedForms, joined);
      }
    }
    for (const char d : std::string_view("2456")) {
      const int v = glyph::ArabicDigitPrintByte(static_cast<std::uint8_t>(d));
      if (v >= 0) {
        Add(x.digitList, d);
        Add(x.digitVariants, v);
      }
    }
    std::string marks, glyphs;
    JoiningLists(marks, glyphs);
    x.markSet = marks;
    x.joiningList = marks + glyphs;
    x.leadGlyph = static_cast<unsigned char>(Storage(kLam, GlyphForm::Medi));
    for (const char32_t alef : kAlefs) {
      const glyph::GlyphRow* isol = LamAlefRow(alef, GlyphForm::Isol);
      const glyph::GlyphRow* fina = LamAlefRow(alef, GlyphForm::Fina);
      const int partner = Storage(alef, GlyphForm::Fina);
      if (!isol || !fina || partner == 0) continue;
      Add(x.followers, partner);
      Add(x.ligatures[0], isol->printByte());
      Add(x.ligatures[1], fina->printByte());
    }
    return x;
  }();
  return t;
}

namespace {

// Codes 76 and 77 share everything but the entries of the plain lam-alef.
template <typename T>
void FillScreenToStorage(T& x, bool plainLamAlefWhole) {
  const int finalAlef = Storage(kAlefs[0], GlyphForm::Fina);
  for (int d = 1; d < 256; ++d) {
    const std::string s = Bytes(glyph::ScreenToStorage(static_cast<std::uint8_t>(d)));
    std::string& entry = x.main[static_cast<std::size_t>(d)];
    entry = s;
    if (s.empty()) Add(x.drop, d);
    if (d < 0x88 || d > 0x8F) continue;
    if (s.size() == 2) {
      x.ligatureLead = static_cast<unsigned char>(s[0]);
      entry = s.substr(1);
    } else if (!plainLamAlefWhole) {
      entry.clear();
      Add(entry, finalAlef);
    }
  }
  x.expansionEA = Bytes(glyph::ScreenToStorage(0xEA));
}

}  // namespace

const Code76Tables& Tables76() {
  static const Code76Tables t = [] {
    Code76Tables x;
    FillScreenToStorage(x, true);
    x.secondHalf = static_cast<unsigned char>(Storage(kAlefs[0], GlyphForm::Fina));
    return x;
  }();
  return t;
}

const Code77Tables& Tables77() {
  static const Code77Tables t = [] {
    Code77Tables x;
    FillScreenToStorage(x, false);
    return x;
  }();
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

namespace {

// Code page 1256 has only the Arabic yeh; Persian text means its own.
char32_t LetterOf(char32_t cp, ConvLanguage language) {
  return language == ConvLanguage::Persian && cp == 0x064A ? 0x06CC : cp;
}

Code1Tables MakeTables1(ConvLanguage language) {
    Code1Tables x;
    auto cp1256 = [](char32_t cp) { return static_cast<int>(glyph::UnicodeToCp1256(cp).value_or(0)); };
    for (int b = 0; b < 256; ++b) {
      const char32_t cp = LetterOf(glyph::Cp1256ToUnicode(static_cast<std::uint8_t>(b)), language);
      const std::optional<glyph::Joining> join = JoiningOf(cp);
      if (cp == 0) continue;
      int g = Storage(cp, GlyphForm::Isol);
      if (g == 0) g = Storage(cp, GlyphForm::None);
      x.main[static_cast<std::size_t>(b)] = static_cast<unsigned char>(g);
      if (!join) continue;
      if (*join == glyph::Joining::Transparent && b >= 0x80) Add(x.transparent, b);
      const bool dual = *join == glyph::Joining::Dual || *join == glyph::Joining::Causing;
      if (dual) Add(x.joinBefore, b);
      if (dual || *join == glyph::Joining::Right) Add(x.joinAfter, b);
      const int fina = Storage(cp, GlyphForm::Fina);
      if (*join == glyph::Joining::Dual) {
        // Every dual-joining letter takes its form from both neighbours.
        Add(x.fourFormList, b);
        for (const GlyphForm form : {GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init}) {
          x.fourForms.push_back(StorageForm(cp, form, language));
        }
      } else if (*join == glyph::Joining::Right && fina != 0 && fina != g) {
        Add(x.alefList, b);
        Add(x.finalAlefs, fina);
      }
    }
    // The kashida and the right-to-left mark only shape. The non-joiner
    // stays when storage text has a glyph for it: Persian words need it.
    for (const char32_t cp : {char32_t{0x0640}, char32_t{0x200F}}) Add(x.drop, cp1256(cp));
    if (Storage(0x200C, GlyphForm::None) == 0) Add(x.drop, cp1256(0x200C));
    x.lam = static_cast<unsigned char>(cp1256(kLam));
    x.alef = static_cast<unsigned char>(cp1256(kAlefs[0]));
    x.lamAlef = static_cast<unsigned char>(Storage(kLam, GlyphForm::Isol, kAlefs[0]));
    x.shadda = static_cast<unsigned char>(cp1256(0x0651));
    for (const char m : x.transparent) {
      const char32_t mark = glyph::Cp1256ToUnicode(static_cast<std::uint8_t>(m));
      x.shaddaCombined.push_back(static_cast<char>(Storage(0x0651, GlyphForm::None, mark)));
    }
    // Storage text keeps brackets as they are drawn in right-to-left text,
    // which code 38 turns round again.
    const std::string_view pairs = "\xAB\xBB()<>[]{}";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto b = static_cast<unsigned char>(pairs[i]);
      const unsigned char mirror = static_cast<unsigned char>(pairs[i ^ 1]);
      Add(x.brackets, b);
      const unsigned char stored = b < 0x80 ? mirror : x.main[mirror];
      Add(x.mirrored, stored);
      Add(x.plain, stored);
    }
    return x;
}

}  // namespace

const Code1Tables& Tables1(ConvLanguage language) {
  static const Code1Tables persian = MakeTables1(ConvLanguage::Persian);
  static const Code1Tables arabic = MakeTables1(ConvLanguage::Arabic);
  return language == ConvLanguage::Arabic ? arabic : persian;
}

namespace {

Code38Tables MakeTables38(ConvLanguage language) {
    const glyph::TextLanguage reading =
        language == ConvLanguage::Arabic ? glyph::TextLanguage::Arabic : glyph::TextLanguage::Persian;
    const std::string yeh(1, static_cast<char>(glyph::UnicodeToCp1256(0x064A).value_or(0)));
    Code38Tables x;
    for (int g = 1; g < 256; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      std::string& entry = x.main[static_cast<std::size_t>(g)];
      entry = Bytes(glyph::StorageToCp1256(b, reading));
      const glyph::GlyphRow* row = glyph::StorageRow(b, reading);
      if (entry.empty() && row && row->cp == 0x06CC) entry = yeh;  // written as code 1 reads it
      if (g >= 0x80 && glyph::JoinsNext(b)) Add(x.joining, g);
      if (g < 0x20 && glyph::IsStorageMark(b)) Add(x.marks, g);
      // No joiner is needed before a glyph that joins by itself.
      if (glyph::AcceptsJoin(b)) Add(x.separators, g);
    }
    // Storage text holds brackets and guillemets as drawn in right-to-left
    // text: the logical text has the other one of each pair.
    const std::string_view pairs = "()<>[]{}\xAB\xBB";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto logical = static_cast<unsigned char>(pairs[i ^ 1]);
      const int stored = i < 8 ? static_cast<int>(pairs[i]) : Storage(glyph::Cp1256ToUnicode(static_cast<std::uint8_t>(pairs[i])), GlyphForm::None);
      if (stored > 0) x.main[static_cast<std::size_t>(stored)] = std::string(1, static_cast<char>(logical));
    }
    x.joiner = static_cast<unsigned char>(glyph::UnicodeToCp1256(0x0640).value_or(0));
    return x;
}

}  // namespace

const Code38Tables& Tables38(ConvLanguage language) {
  static const Code38Tables persian = MakeTables38(ConvLanguage::Persian);
  static const Code38Tables arabic = MakeTables38(ConvLanguage::Arabic);
  return language == ConvLanguage::Arabic ? arabic : persian;
}
