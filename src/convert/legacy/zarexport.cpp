#include "convert/legacy/zarexport.h"

#include <algorithm>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace {

constexpr std::size_t kHeaderSize = 5962;
constexpr std::size_t kLongLine = 150;
// A record's length byte holds at most 255; lines are cut before that.
constexpr std::size_t kMaxBody = 240;
constexpr std::string_view kBreakBytes = "\x19\x1C\x1D\x1F !\"(,.:Y<[{";
const std::string kFontLatin("\x1C\x17", 2);   // font 23: a Latin font
const std::string kFontPersian("\x1C\x12", 2); // font 18: a Persian font
const std::string kParagraphEnd("\x1C\x7D\x1A", 3);

bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsBracket(unsigned char b) { return b == '[' || b == ']' || b == '{' || b == '}'; }
bool StartsRun(unsigned char b) { return IsLetter(b) || IsDigit(b) || IsBracket(b); }
bool EndsRun(unsigned char b) { return b == '\r' || b == '\n' || b == 0 || b > '~'; }

// The Latin run at the site: the bytes taken (after trailing bytes of
// `giveBack` are returned) and whether a letter or bracket is in it.
std::size_t TakeRun(const ConvSite& s, std::string_view giveBack, std::string& run, bool& marked) {
  const std::string_view rest = s.Rest();
  std::size_t taken = 0;
  marked = false;
  while (taken < rest.size() && !EndsRun(static_cast<unsigned char>(rest[taken]))) {
    const unsigned char b = static_cast<unsigned char>(rest[taken]);
    marked = marked || IsLetter(b) || IsBracket(b);
    ++taken;
  }
  if (marked) {
    while (taken > 1 && giveBack.find(rest[taken - 1]) != std::string_view::npos) --taken;
  }
  run.assign(rest.substr(0, taken));
  return taken;
}

// The glyph before the site (over one mark) joins the current one.
bool AcceptsJoinBefore(const ConvSite& s) {
  const unsigned char p1 = s.P(1);
  if (glyph::IsStorageMark(p1) && s.Pos() >= 2) return glyph::JoinsNext(s.P(2));
  return s.Pos() >= 1 && glyph::JoinsNext(p1);
}

// The paragraph mark and CR LF as CR LF: the bytes taken, 0 for neither.
int LineEnd(unsigned char c, unsigned char n1, std::string& out) {
  if (c != 0xB1 && !(c == '\r' && n1 == '\n')) return 0;
  out += "\r\n";
  return c == 0xB1 ? 1 : 2;
}

}  // namespace

int ConvExpZarChar55(ConvCall& call) {
  const ZarTables& t = TablesZar();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  // 1: a Latin run, with a space or punctuation mark in front of it.
  if (StartsRun(c) || (c < 0x7F && c != '\r' && c != '\n' && StartsRun(n1))) {
    std::string run;
    bool marked = false;
    const std::size_t taken = TakeRun(s, " )", run, marked);
    if (marked) {
      out += "/Lat/" + run + "/Far/";
    } else {
      for (const char b : run) out += t.plain[static_cast<unsigned char>(b)];
    }
    return static_cast<int>(taken);
  }
  // 4: line ends.
  if (const int end = LineEnd(c, n1, out)) return end;
  if (c == '\r' || c == '\n' || c == '\t') {
    out.push_back(static_cast<char>(c));
    return 1;
  }
  // 6: the filler.
  if (ConvInList(t.fillerList, c)) {
    out += t.plain[c];
    out.push_back(static_cast<char>(t.filler));
    return 1;
  }
  out += t.plain[c];
  return 1;
}

int ConvExpZarDocLine(const ConvSite& s, std::string& out, KxConvState&) {
  const ZarTables& t = TablesZar();
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  // 1: a Latin run goes into the Latin font, reversed.
  if (StartsRun(c)) {
    std::string run;
    bool marked = false;
    const std::size_t taken = TakeRun(s, " (", run, marked);
    if (marked) {
      std::reverse(run.begin(), run.end());
      out += kFontLatin + run;
      const unsigned char next = s.At(s.Pos() + taken);
      if (next != 0xB1 && next != '\r') out += kFontPersian;
    } else {
      for (const char b : run) ConvPut(out, t.toZar[static_cast<unsigned char>(b)]);
    }
    return static_cast<int>(taken);
  }
  // 2: line ends.
  if (const int end = LineEnd(c, n1, out)) return end;
  // 3, 4: the first three marks go behind the mark prefix.
  const int mark = FindListIndex(t.docMarks, c);
  if (mark >= 0) {
    out.push_back(static_cast<char>(0xD8));
    out.push_back(static_cast<char>(mark == 2 ? 0xD7 : t.toZar[c]));
    return 1;
  }
  // 5, 6: lam and alef as the lead and the alef's code.
  if (c == t.exportLead) {
    const bool before = AcceptsJoinBefore(s);
    const int j = FindListIndex(t.exportPartners, n1);
    if (j >= 0) {
      out.push_back(static_cast<char>(before ? 0xC0 : 0xBF));
      ConvPut(out, t.toZar[ConvParallelEntry(t.exportPartners, j)]);
      return 2;
    }
    const int k = FindListIndex(t.exportPartners, n2);
    if (k >= 0 && ConvInList(t.marks, n1) && t.toZar[n1] >= 0xD2 && t.toZar[n1] <= 0xE0) {
      out.push_back(static_cast<char>(before ? 0xC0 : 0xBF));
      ConvPut(out, t.toZar[n1]);
      out.push_back(static_cast<char>(0xE4));
      ConvPut(out, t.toZar[ConvParallelEntry(t.exportPartners, k)]);
      return 3;
    }
  }
  // The letter and kashida that are one code.
  if (c == t.fLetter && n1 == t.fSecond && !t.listF.empty()) {
    out.push_back(t.listF[0]);
    return 2;
  }
  ConvPut(out, t.toZar[c]);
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
    struct Font { const char* name; int kind; char style; int points; };
    static const Font fonts[30] = {
        {"LTS", 1, 'R', 8},  {"LTS", 1, 'R', 10}, {"LTS", 1, 'R', 12}, {"LTS", 1, 'R', 14},
        {"LTS", 1, 'R', 16}, {"LTS", 1, 'R', 16}, {"ZAR", 1, 'B', 14}, {"TIT", 1, 'B', 18},
        {"TIT", 1, 'B', 24}, {"TRF", 1, 'B', 20}, {"TRF", 1, 'B', 24}, {"TRF", 1, 'B', 28},
        {"ROY", 1, 'B', 32}, {"ZAR", 1, 'R', 8},  {"ZAR", 1, 'R', 12}, {"ZAR", 1, 'J', 14},
        {"TYP", 1, 'R', 12}, {"BDR", 1, 'R', 10}, {"BDR", 1, 'R', 12}, {"BDR", 1, 'R', 18},
        {"BDR", 1, 'B', 20}, {"MTR", 1, 'R', 18}, {"TMS", 0, 'R', 8},  {"TMS", 0, 'B', 14},
        {"HLV", 0, 'B', 14}, {"HLV", 0, 'R', 8},  {"HLV", 0, 'B', 8},  {"HLV", 0, 'R', 12},
        {"DGB", 0, 'R', 14}, {"CRN", 0, 'I', 18}};
    for (int i = 0; i < 30; ++i) {
      const std::size_t r = 1024 + 32 * static_cast<std::size_t>(i);
      h.replace(r, 3, fonts[i].name);
      h[r + 3] = static_cast<char>(fonts[i].kind);
      h[r + 4] = fonts[i].style;
      h[r + 21] = static_cast<char>(fonts[i].kind == 0 ? 2 : 0);
      const int size = fonts[i].points * 20;
      h[r + 23] = static_cast<char>(size & 0xFF);
      h[r + 24] = static_cast<char>(size >> 8);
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

void ConvExpZarFile(std::string_view input, std::string& output, ZarExportMode mode,
                    KxConvState& shared) {
  shared.Reset(true);
  input = input.substr(0, input.find('\0'));
  if (mode == ZarExportMode::Text) {
    output += "/Far/";
    int state = 0;
    for (std::size_t pos = 0; pos < input.size();) {
      const ConvSite site(input, pos);
      ConvCall call{site, output, &state, 0, shared};
      pos += static_cast<std::size_t>(std::max(1, ConvExpZarChar55(call)));
    }
    return;
  }
  output += ZarDocumentHeader();
  std::string line;
  auto writeRecord = [&] {
    std::string body = line.rfind(kFontLatin, 0) == 0 ? line : kFontPersian + line;
    output += std::string("\x01\x00", 2);
    output.push_back(static_cast<char>(std::min<std::size_t>(body.size(), 255)));
    output.push_back('\0');
    output += body;
    line.clear();
  };
  std::string unit;
  for (std::size_t pos = 0; pos < input.size();) {
    const ConvSite site(input, pos);
    unit.clear();
    const int step = std::max(1, ConvExpZarDocLine(site, unit, shared));
    const bool lineEnd = unit.find('\r') != std::string::npos;
    if (!lineEnd && !line.empty() && line.size() + unit.size() > kMaxBody) writeRecord();
    line += lineEnd ? kParagraphEnd : unit;
    const unsigned char last = site.C();
    pos += static_cast<std::size_t>(step);
    if (lineEnd || (line.size() >= kLongLine &&
                    kBreakBytes.find(static_cast<char>(last)) != std::string_view::npos)) {
      writeRecord();
    }
  }
  if (!line.empty()) writeRecord();
  output += std::string("\xDF\xFF\x05\0\0\0\0\0\0", 9);
}
