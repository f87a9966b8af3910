#include "convert/legacy/zarexport.h"

#include <algorithm>

#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/findcharindex.h"
#include "convert/legacy/zartables.h"
#include "platform/littleendian.h"

namespace conv {

namespace {

constexpr std::size_t kHeaderSize = 5962;
const std::string kFontLatin("\x1C\x17", 2);    // font 23: a Latin font
const std::string kFontPersian("\x1C\x12", 2);  // font 18: a Persian font
constexpr unsigned char kLeadUnjoined = 0xBF, kLeadJoined = 0xC0;

bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// The paragraph mark and CR LF as CR LF: the bytes taken, 0 for neither.
int LineEnd(unsigned char c, unsigned char n1, std::string& out) {
  if (c != 0xB1 && !(c == '\r' && n1 == '\n')) return 0;
  out += "\r\n";
  return c == 0xB1 ? 1 : 2;
}

}  // namespace

int ConvExpZarChar55(ConvCall& call) {
  const ZarPlainTables& t = ZarPlainLayout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  std::string& out = call.out;
  auto table = [&](unsigned char b) { out += t.toPlain[b]; };
  // 1: a Latin run, with a space or punctuation mark in front of it.
  if (ConvStartsLatinRun(s, call.shared) || (c < 0x7F && c != '\r' && c != '\n' && (IsLetter(n1) || IsDigit(n1)))) {
    const ConvLatinTake take = ConvTakeLatinRun(s, call.shared, " )");
    if (take.waiting) return static_cast<int>(take.taken);
    const std::string_view run = call.shared.runBuffer.Bytes();
    if (take.marked) {
      out += "/Lat/";
      out += run;
      out += "/Far/";
    } else {
      for (const char b : run) table(static_cast<unsigned char>(b));
    }
    call.shared.runBuffer.Clear();
    return static_cast<int>(take.taken);
  }
  // 2: the guillemets, their code twice.
  if (ConvInList(t.doubling, c)) {
    table(c);
    table(c);
    return 1;
  }
  // 3: shadda with fatha or damma: the shadda, then the vowel.
  if (ConvInList(t.prefixedMarks, c)) {
    out.push_back(static_cast<char>(t.shadda));
    table(c);
    return 1;
  }
  // 4: line ends.
  if (const int end = LineEnd(c, n1, out)) return end;
  // 5: alef maksura and yeh with hamza: the base, its sign and the filler.
  if (ConvInList(t.threeByte, c)) {
    table(c);
    out.push_back(static_cast<char>(t.threeByteSign));
    if (c != t.withoutFiller) out.push_back(static_cast<char>(ZarPlainTables::kFiller));
    return 1;
  }
  // 6: a free form of a letter that joins: the filler keeps the next
  // letter from joining it.
  if (ConvInList(t.fillerList, c)) {
    table(c);
    out.push_back(static_cast<char>(ZarPlainTables::kFiller));
    return 1;
  }
  // The sign after lam-alef or alef: the madda sign for alef with madda,
  // the filler for the plain alef.
  auto alefSign = [&](int j) {
    out.push_back(static_cast<char>(j < 2 ? ZarPlainTables::kMaddaSign : ZarPlainTables::kFiller));
  };
  if (c == t.lead) {
    // 7: lam and an alef: the lam-alef code and the alef's sign.
    const int j = FindListIndex(t.partners, n1);
    if (j >= 0) {
      out.push_back(static_cast<char>(t.lamAlef));
      alefSign(j);
      return 2;
    }
    // 8, 9: lam and a kashida, with a mark between them or not.
    if (n1 == t.closing) {
      out.push_back(static_cast<char>(t.lamKashida));
      return 2;
    }
    if (n1 >= 1 && n1 <= 23 && n2 == t.closing) {
      out.push_back(static_cast<char>(t.lamKashida));
      table(n1);
      return 3;
    }
  }
  // 10: an alef alone: its code and its sign.
  const int j = FindListIndex(t.partners, c);
  if (j >= 0) {
    table(c);
    alefSign(j);
    return 1;
  }
  // 11.
  table(c);
  return 1;
}

int ConvExpZarDocLine(const ConvSite& s, std::string& out, SharedState& shared) {
  const ZarDocTables& t = ZarDocLayout();
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  const unsigned char p1 = s.P(1);
  // Over every mark of a letter; the space before the text joins nothing.
  const bool before = ConvJoinsPastMarks(t.joinBefore, t.transparent, [&](int k) { return s.P(k); });
  const bool after = ConvJoinsPastMarks(t.joinAfter, t.transparent, [&](int k) { return s.N(k); });
  auto table = [&](unsigned char b) { ConvPut(out, t.toDoc[b]); };
  // 1: a Latin run goes into the Latin font, in its reading order.
  if (ConvStartsLatinRun(s, shared)) {
    const ConvLatinTake take = ConvTakeLatinRun(s, shared, " (");
    if (take.waiting) return static_cast<int>(take.taken);
    std::string run(shared.runBuffer.Bytes());
    shared.runBuffer.Clear();
    if (take.marked) {
      std::reverse(run.begin(), run.end());
      out += kFontLatin + run;
      const unsigned char next = s.At(s.Pos() + take.taken);
      if (next != 0xB1 && next != '\r') out += kFontPersian;
    } else {
      for (const char b : run) table(static_cast<unsigned char>(b));
    }
    return static_cast<int>(take.taken);
  }
  // 2: line ends.
  if (const int end = LineEnd(c, n1, out)) return end;
  // 3, 4: fatha, damma and the shadda after the mark prefix.
  const int mark = FindListIndex(t.prefixedMarks, c);
  if (mark >= 0) {
    out.push_back(static_cast<char>(ZarDocTables::kMarkPrefix));
    if (mark < 2) {
      table(c);
    } else {
      out.push_back(static_cast<char>(0xD7));
    }
    return 1;
  }
  if (c == t.lead) {
    const char lead = static_cast<char>(before ? kLeadJoined : kLeadUnjoined);
    // 5: the lam lead and its alef.
    const int j = FindListIndex(t.leadPartners, n1);
    if (j >= 0) {
      out.push_back(lead);
      ConvPut(out, ConvParallelEntry(t.leadPartnerCodes, j));
      return 2;
    }
    // 6: the lead, a mark, the filler and the alef.
    const int k = FindListIndex(t.leadPartners, n2);
    if (k >= 0 && ConvInList(t.transparent, n1)) {
      out.push_back(lead);
      table(n1);
      out.push_back(static_cast<char>(ZarDocTables::kFiller));
      ConvPut(out, ConvParallelEntry(t.leadPartnerCodes, k));
      return 3;
    }
    // 7: lam, lam, shadda, heh: one code (the writer drops the first lam's).
    if (p1 == t.lead && n1 == static_cast<unsigned char>(t.prefixedMarks[2]) && n2 == t.closing) {
      out.push_back(static_cast<char>(ZarDocTables::kAllah));
      return 3;
    }
  }
  // 8: the yeh family: the yeh and its sign.
  const int split = FindListIndex(t.split, c);
  if (split >= 0) {
    table(c);
    ConvPut(out, ConvParallelEntry(t.splitSigns, split));
    return 1;
  }
  // 9: a glyph and the hamza above in one code.
  const int pair = FindListIndex(t.pairB, c);
  if (pair >= 0 && n1 == t.pairBPartner) {
    ConvPut(out, ConvParallelEntry(before ? t.pairBJoined : t.pairBUnjoined, pair));
    return 2;
  }
  // 10: tah and zah take the form of both neighbours.
  const int four = FindListIndex(t.fourForms, c);
  if (four >= 0 && (after || before)) {
    const std::size_t form = after && before ? 1 : after ? 2 : 0;
    ConvPut(out, ConvParallelEntry(t.fourFormCodes[form], four));
    return 1;
  }
  // 11: the form after a joining glyph.
  const int two = FindListIndex(t.twoForms, c);
  if (two >= 0 && before) {
    ConvPut(out, ConvParallelEntry(t.twoFormCodes, two));
    return 1;
  }
  // 12.
  table(c);
  return 1;
}

const std::string& ZarDocumentHeader() {
  static const std::string header = [] {
    std::string h(kHeaderSize, '\0');
    h.replace(0, 12, "ZARNEGAR7500");
    // Settings: twelve slots of "-" each followed by 0x00 0x08, then the
    // digits 1 to 8 in 10-byte entries.
    std::size_t at = 32;
    for (int i = 0; i < 12; ++i, at += 10) {
      h.replace(at, 8, "--------");
      h[at + 9] = 0x08;
    }
    for (int i = 0; i < 8; ++i, at += 10) h[at] = static_cast<char>('1' + i);
    struct Font {
      const char* name;
      int kind;
      char style;
      int points;
    };
    static const Font fonts[30] = {
        {"LTS", 1, 'R', 8},  {"LTS", 1, 'R', 10}, {"LTS", 1, 'R', 12}, {"LTS", 1, 'R', 14}, {"LTS", 1, 'R', 16},
        {"LTS", 1, 'R', 16}, {"ZAR", 1, 'B', 14}, {"TIT", 1, 'B', 18}, {"TIT", 1, 'B', 24}, {"TRF", 1, 'B', 20},
        {"TRF", 1, 'B', 24}, {"TRF", 1, 'B', 28}, {"ROY", 1, 'B', 32}, {"ZAR", 1, 'R', 8},  {"ZAR", 1, 'R', 12},
        {"ZAR", 1, 'J', 14}, {"TYP", 1, 'R', 12}, {"BDR", 1, 'R', 10}, {"BDR", 1, 'R', 12}, {"BDR", 1, 'R', 18},
        {"BDR", 1, 'B', 20}, {"MTR", 1, 'R', 18}, {"TMS", 0, 'R', 8},  {"TMS", 0, 'B', 14}, {"HLV", 0, 'B', 14},
        {"HLV", 0, 'R', 8},  {"HLV", 0, 'B', 8},  {"HLV", 0, 'R', 12}, {"DGB", 0, 'R', 14}, {"CRN", 0, 'I', 18}};
    for (int i = 0; i < 30; ++i) {
      const std::size_t r = 1024 + 32 * static_cast<std::size_t>(i);
      h.replace(r, 3, fonts[i].name);
      h[r + 3] = static_cast<char>(fonts[i].kind);
      h[r + 4] = fonts[i].style;
      h[r + 21] = static_cast<char>(fonts[i].kind == 0 ? 2 : 0);
      const int size = fonts[i].points * 20;
      platform::PutLE(&h[r + 23], static_cast<std::uint32_t>(size), 2);
      h[r + 25] = static_cast<char>(i + 1);
    }
    // Information blocks, each followed by a run of zeros; the last run
    // ends at 5908, where the block in front of the text begins.
    for (int k = 0; k < 9; ++k) {
      const std::size_t runEnd = 5908 - 442 * static_cast<std::size_t>(k);
      const std::size_t blockStart = std::max<std::size_t>(runEnd - 442, 1984);
      for (std::size_t i = blockStart; i < runEnd - 153; ++i) h[i] = ' ';
    }
    h[5908] = 0x01;
    return h;
  }();
  return header;
}

}  // namespace conv
