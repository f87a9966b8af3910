#include "convert/legacy/zarimport.h"

#include <algorithm>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/legacy/zartables.h"

namespace {

constexpr std::size_t kLongRun = 75;
constexpr std::string_view kSymbolKeys = "123456789:;<=>()";

bool EndsRun90(unsigned char c) { return c == 0x13 || c == 0x1A || c == 0x10 || c == 0x11; }
bool InMarkRange(unsigned char c) { return c >= 0xD2 && c <= 0xE0; }
bool InWideMarkRange(unsigned char c) { return c >= 0xD1 && c <= 0xE2; }

}  // namespace

// Joined after / before over up to two transparent neighbours; the byte 0
// (past either end) never joins.
bool ZarJoins(std::string_view set, std::string_view transparent, unsigned char a, unsigned char b,
           unsigned char c) {
  if (ConvInList(set, a)) return true;
  if (!ConvInList(transparent, a)) return false;
  if (ConvInList(set, b)) return true;
  return ConvInList(transparent, b) && ConvInList(set, c);
}

int ZarSymbol(unsigned char c, std::string& out, ZarSymbols kind) {
  const std::size_t i = kSymbolKeys.find(static_cast<char>(c));
  if (i == std::string_view::npos || c == 0) return 0;
  const std::string& s = TablesZar().symbols[i];
  out += i < 14 && kind == ZarSymbols::Phrases ? s : s.substr(0, 1);
  return 1;
}

int ZarCollectLatin(ConvCall& call, bool endsRun) {
  const unsigned char c = call.site.C();
  ConvRunBuffer& run = call.shared.runBuffer;
  // D2: collect Latin.
  if (*call.state != 0 && !endsRun && (run.Size() < kLongRun || c != ' ')) {
    if (c == 0xA6 || (c >= 0xC8 && c <= 0xCD)) return 1;
    if (call.shared.kind3Flag) {
      call.out.push_back(c == 0xA8 ? '\'' : static_cast<char>(c));
      return 1;
    }
    run.Append(c);
    return 1;
  }
  // D3: C ends the run.
  if (!run.Empty()) {
    const bool longRun = run.Size() >= kLongRun && c == ' ';
    ConvImpZarFlushRun(call.out, call.shared);
    if (longRun) call.out += "\r\n";
    return 0;
  }
  return -1;
}

int ZarPlainMarkers(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  if (c == '/' && (n1 == 'L' || n1 == 'F') && n2 == 'a') {
    call.shared.zarLatin = n1 == 'L';
    return static_cast<int>(std::min<std::size_t>(5, s.Rest().size()));
  }
  if (call.shared.zarLatin) {
    if (c == 0xA6) return 1;
    call.out.push_back(c == 0xA8 ? '\'' : static_cast<char>(c));
    return 1;
  }
  return -1;
}

void ConvImpZarFlushRun(std::string& out, KxConvState& shared) {
  if (shared.runBuffer.Empty()) return;
  std::string run(shared.runBuffer.Bytes());
  std::reverse(run.begin(), run.end());
  out += run;
  shared.runBuffer.Clear();
}

int ConvImpZarDocChar90(ConvCall& call) {
  const ZarTables& t = TablesZar();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  const int mode = *call.state;
  std::string& out = call.out;
  // D1, as code 90 has it.
  if (mode == 0 && ConvInList(t.drop90, c)) return 1;
  if (c < 0x20 && !EndsRun90(c)) return 1;
  if (c == 0xC7 && s.P(1) >= 0x41) return 1;
  const int latin = ZarCollectLatin(call, EndsRun90(c));
  if (latin >= 0) return latin;
  if (c == 0x10 || c == 0x11) {
    out += "   ";
    return 1;
  }
  if (c == 0x13 || c == 0x1A) {
    out += "\r\n";
    return 1;
  }
  if (call.shared.symbolFontFlag && ZarSymbol(c, out, ZarSymbols::Phrases)) return 1;
  // 1: the mark prefix.
  if (c == 0xD8) {
    const int j = FindListIndex(t.listM, n1);
    if (j >= 0) {
      ConvPut(out, ConvParallelEntry(t.listMGlyphs, j));
      return 2;
    }
  }
  if (ConvInList(t.leadL, c)) {
    // 2: lead and alef.
    const int j = FindListIndex(t.partnerL, n1);
    if (j >= 0 && n2 != 0xFF) {
      ConvPut(out, t.leadGlyph);
      ConvPut(out, ConvParallelEntry(t.partnerLGlyphs, j));
      return 2;
    }
    // 3: lead, letter, 0xE4 and the alef (or none).
    if (InMarkRange(n1) && n2 == 0xE4) {
      ConvPut(out, t.leadGlyph);
      ConvPut(out, t.fromZar[n1]);
      const int k = FindListIndex(t.partnerL, n3);
      if (k >= 0 && s.N(4) != 0xFF) {
        ConvPut(out, ConvParallelEntry(t.partnerLGlyphs, k));
        return 4;
      }
      ConvPut(out, t.leadFallback);
      return 3;
    }
  }
  const int b = FindListIndex(t.listB, c);
  if (b >= 0 && n1 == 0xD0) {  // 4
    ConvPut(out, ConvParallelEntry(t.listBHamza, b));
    return 2;
  }
  if (b >= 0 && n1 == t.partnerB && n2 != 0xFF) {  // 5
    ConvPut(out, ConvParallelEntry(t.listBForms, b));
    return 2;
  }
  if (ConvInList(t.listF, c)) {  // 6
    ConvPut(out, t.fromZar[c]);
    ConvPut(out, t.fSecond);
    return 1;
  }
  const int h = FindListIndex(t.listH, c);
  if (h >= 0 && n1 == t.partnerH) {  // 7
    ConvPut(out, ConvParallelEntry(t.listHGlyphs, h));
    return 2;
  }
  const int w = FindListIndex(t.listW, c);  // 8
  if (w >= 0) {
    const unsigned char code = t.partnerW;
    if (n1 == code || (InWideMarkRange(n1) && n2 == code) ||
        (InWideMarkRange(n1) && InWideMarkRange(n2) && n3 == code)) {
      ConvPut(out, ConvParallelEntry(t.listWGlyphs, w));
      if (n2 == code && n1 != code) {
        ConvPut(out, t.fromZar[n1]);
        return 3;
      }
      if (n3 == code && n1 != code) {
        const int k = FindListIndex(t.listM, n2);
        if (n1 == 0xD8 && k >= 0) {
          ConvPut(out, ConvParallelEntry(t.listMGlyphs, k));
        } else {
          ConvPut(out, t.fromZar[n1]);
          ConvPut(out, t.fromZar[n2]);
        }
        return 4;
      }
      return 2;
    }
  }
  if (c == t.expansionCode) {  // 9
    ConvPut(out, t.expansion[0]);
    ConvPut(out, t.expansion[0]);
    ConvPut(out, t.expansion[1]);
    ConvPut(out, t.expansion[2]);
    return 1;
  }
  ConvPut(out, t.fromZar[c]);
  return 1;
}

int ConvImpZarTextChar90(ConvCall& call) {
  const ZarTables& t = TablesZar();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  std::string& out = call.out;
  const bool after = ZarJoins(t.joinAfter, t.transparent, n1, n2, s.N(3));
  const bool before = ZarJoins(t.joinBefore, t.transparent, s.P(1), s.P(2), s.P(3));
  // 1: drop.
  if (ConvInList(t.plainDrop, c) || (c == 0x8B && s.P(1) >= 0x41)) return 1;
  // 2, 3: language markers; Latin text is copied.
  const int marked = ZarPlainMarkers(call);
  if (marked >= 0) return marked;
  // 4: the code's own rules.
  if (c == t.plainLam) {
    const int j = FindListIndex(t.plainPartners, n1);
    if (j >= 0) {
      ConvPut(out, ConvParallelEntry(t.plainPairGlyphs[before ? 1 : 0], j));
      return 2;
    }
  }
  const int f = FindListIndex(t.finalList, c);
  if (f >= 0 && before) {
    ConvPut(out, ConvParallelEntry(t.finalGlyphs, f));
    return 1;
  }
  // 5: four forms.
  const int k = FindListIndex(t.fourForms, c);
  if (k >= 0 && (after || before)) {
    const std::string& forms = t.fourFormGlyphs[static_cast<std::size_t>(k)];
    const int form = after && before ? 1 : after ? 2 : 0;
    ConvPut(out, ConvParallelEntry(forms, form));
    return 1;
  }
  // 6: two forms.
  const int two = FindListIndex(t.twoForms, c);
  if (two >= 0 && after) {
    ConvPut(out, ConvParallelEntry(t.twoFormGlyphs, two));
    return 1;
  }
  if (c == '\r' || c == '\n' || c == '\t') {
    out.push_back(static_cast<char>(c));
    return 1;
  }
  ConvPut(out, t.fromZar[c]);
  return 1;
}

int ConvImpZarChar90(ConvCall& call) {
  return call.shared.documentFlag ? ConvImpZarDocChar90(call) : ConvImpZarTextChar90(call);
}
