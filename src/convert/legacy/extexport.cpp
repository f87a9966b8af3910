#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/extroutines.h"
#include "convert/legacy/farexports.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace {

int Put(std::string& out, unsigned char byte) {
  ConvPut(out, byte);
  return 1;
}

// Joined before: the glyph before joins this one (over one mark); the
// start of the text never joins.
bool JoinedBefore(const ExtEncoding& e, const ConvSite& s) {
  const unsigned char p1 = s.Pos() >= 1 ? s.P(1) : 0;
  const unsigned char p2 = s.Pos() >= 2 ? s.P(2) : 0;
  if (ConvInList(e.marks, p1)) return ConvInList(e.joinNext, p2);
  return ConvInList(e.joinNext, p1);
}

struct VisualRules {
  bool dropMarks = true;
  bool forms = true;
  bool pairs = false;
  bool split = true;
};

// The rules the visual exports share, in their order: marks dropped (the
// formats draw no marks), the paragraph mark, the form list after a joining
// glyph, the pair codes, the split glyphs and the table.
int VisualExport(int fileType, const VisualRules& r, ConvCall& call) {
  const ExtEncoding& e = ExtTables(fileType);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  if (r.dropMarks && ConvInList(e.marks, c)) return 1;
  if (c == 0xB1) {
    out += "\r\n";
    return 1;
  }
  const int k = FindListIndex(e.formGlyphs, c);
  if (r.forms && k >= 0 && JoinedBefore(e, s)) return Put(out, e.alternates[static_cast<std::size_t>(k)]);
  if (r.pairs) {
    for (std::size_t j = 0; j < e.pairLeads.size(); ++j) {
      if (c == static_cast<unsigned char>(e.pairLeads[j]) && n1 == static_cast<unsigned char>(e.pairSeconds[j]) && n1 != 0) {
        Put(out, e.pairCodes[j]);
        return 2;
      }
    }
  }
  if (r.split && ConvInList(e.splitGlyphs, c)) {
    ConvPut(out, e.out[c]);
    return Put(out, e.stroke);
  }
  return Put(out, e.out[c]);
}

}  // namespace

int ConvExpChar45(ConvCall& call) { return VisualExport(4098, {true, true, true, true}, call); }
int ConvExpChar40(ConvCall& call) { return VisualExport(4104, {false, true, true, false}, call); }
int ConvExpChar43(ConvCall& call) { return VisualExport(4102, {true, true, false, true}, call); }
int ConvExpChar42(ConvCall& call) {
  // 4103 writes only the first alef of the form list in its joined code.
  const ExtEncoding& e = ExtTables(4103);
  const unsigned char c = call.site.C();
  if (ConvInList(e.marks, c)) return 1;
  if (!e.formGlyphs.empty() && c == static_cast<unsigned char>(e.formGlyphs[0]) &&
      JoinedBefore(e, call.site)) {
    return Put(call.out, e.alternates[0]);
  }
  return VisualExport(4103, {true, false, false, false}, call);
}

int ConvExpChar51(ConvCall& call) {
  // 4101: lam and kashida are one byte; a kashida alone is not written.
  const ExtEncoding& e = ExtTables(4101);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == e.pairSecondGlyph) return 1;
  if (c == e.in[e.pairGlyphCode] && n1 == e.pairSecondGlyph) return Put(call.out, e.pairGlyphCode);
  return VisualExport(4101, {}, call);
}

namespace {

constexpr unsigned char kShaddaGlyph = 0x07;

// 4099 and 4109: code page 1256 with a vowel written after the shadda
// that storage text places after it, and the signs of the encoding that
// the code page cannot carry dropped.
int LogicalExport(ConvCall& call, bool dropFirst) {
  static const std::string drop("\x19\x1D", 2);
  static const std::string vowels("\x01\x02\x03\x04\x05\x06", 6);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  if (dropFirst && ConvInList(drop, c)) return 1;
  if (!dropFirst && ConvInList(drop, c) && c != 0xB1) return 1;
  const Code38Tables& t = Tables38(call.option == 1 ? ConvLanguage::Arabic : ConvLanguage::Persian);
  if (ConvInList(vowels, c) && n1 == kShaddaGlyph) {
    call.out += t.main[n1];
    call.out += t.main[c];
    return 2;
  }
  return ConvExpCp1256Char38(s, call.out, call.state, call.shared, call.option);
}

}  // namespace

int ConvExpChar53(ConvCall& call) { return LogicalExport(call, false); }

// Code 39: code page 1256 as code 38 writes it; with the option word 0
// keheh and the Persian yeh are written as the Arabic letters.
int ConvExpChar39(ConvCall& call) {
  if (call.site.C() == 0xB1) {
    call.out += "\r\n";
    return 1;
  }
  if (call.option == 0) {
    if (const int r = ConvArabicSubstitute(call)) return r;
  }
  return ConvExpCp1256Char38(call.site, call.out, call.state, call.shared, 0);
}
int ConvExpChar54(ConvCall& call) { return LogicalExport(call, true); }

namespace {

constexpr unsigned char kLatin = 0x40, kPersian = 0x41, kMarked = 0x81, kMarkLead = 0x01;
constexpr unsigned char kParagraph = 0x80;

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// The code page byte the MLS import reads back as the glyph itself, where
// there is one (brackets and guillemets are stored as drawn, so code 38's
// mirrored bytes would come back mirrored); otherwise code 38's bytes.
const ConvStringTable& MlsCharacters() {
  static const ConvStringTable table = [] {
    ConvStringTable t = Tables38().main;
    const CodeMlsTables& mls = TablesMls();
    for (int b = 0xFF; b >= 0x80; --b) {
      const unsigned char g = mls.base[static_cast<std::size_t>(b)];
      if (g >= 0x80) t[g] = std::string(1, static_cast<char>(b));
    }
    for (int b = 0x20; b < 0x80; ++b) t[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(b));
    return t;
  }();
  return table;
}

void Slot(std::string& out, unsigned char character, unsigned char attribute) {
  out.push_back(static_cast<char>(character));
  out.push_back(static_cast<char>(attribute));
}

}  // namespace

// MLS slots: Latin letters with attribute 0x40, everything else as the code
// page 1256 bytes of the glyph with 0x41, a mark in the four-byte slot of
// the character before it, a line end as the paragraph slot.
int ConvExpMlsChar44(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  const ConvStringTable& main = MlsCharacters();
  if (IsAsciiLetter(c)) {
    const std::string_view rest = s.Rest();
    std::size_t taken = 0;
    while (taken < rest.size()) {
      const unsigned char b = static_cast<unsigned char>(rest[taken]);
      if (b == '\r' || b == '\n' || b >= 0x7F) break;
      ++taken;
    }
    while (taken > 1 && !IsAsciiLetter(static_cast<unsigned char>(rest[taken - 1]))) --taken;
    for (std::size_t i = 0; i < taken; ++i) Slot(out, static_cast<unsigned char>(rest[i]), kLatin);
    return static_cast<int>(taken);
  }
  const bool mark = glyph::IsStorageMark(c);
  if (mark && glyph::IsStorageMark(s.P(1)) && s.Pos() > 0) return 1;
  if ((c == '\r' && n1 == '\n') || c == 0xB1) {
    Slot(out, kParagraph, IsAsciiLetter(s.P(1)) ? kLatin : kPersian);
    return c == 0xB1 ? 1 : 2;
  }
  if (c == '/' || (c >= 0x3F && c <= 0x7F)) {
    Slot(out, c, kLatin);
    return 1;
  }
  const std::string& bytes = main[c];
  if (mark) {
    // Completes the slot the character before it left open; a mark at
    // the start of the text gets a space to sit on.
    if (s.Pos() == 0 || glyph::IsStorageMark(s.P(1)) || main[s.P(1)].empty()) out += ' ';
    out.push_back(static_cast<char>(kMarked));
    out.push_back(static_cast<char>(kMarkLead));
    out += bytes.empty() ? std::string(1, ' ') : bytes.substr(0, 1);
    return glyph::IsStorageMark(n1) ? 2 : 1;
  }
  if (bytes.empty()) return 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    // The last character's attribute waits for the mark that follows.
    if (i + 1 < bytes.size() || !glyph::IsStorageMark(n1)) out.push_back(static_cast<char>(kPersian));
  }
  return 1;
}
