/*
 * Turns Zarnegar bytes into glyph bytes, one position per call: a routine looks at the byte and
 * its neighbours, appends to the output and answers how many bytes it took. Helpers answer -1 to
 * pass the byte on, so callers test for 0 or more. Documents gather Latin text in the shared run
 * buffer and write it reversed when the run ends. Language-marked text switches a shared Latin
 * flag at its markers and otherwise follows a rule set, whose own rules run before the common
 * ones.
 */
#include "convert/legacy/zarimport.h"

#include <algorithm>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/legacy/zartables.h"

namespace conv {

namespace {

// Not a hard limit: from 75 bytes on, the next space ends the run, while other bytes are still
// added, so no word is split.
constexpr std::size_t kLongRun = 75;
// The place of a key here is its index in the symbols table, so both must keep the same order: '1'
// is 0, ':' is 9, '(' is 14 and ')' is 15.
constexpr std::string_view kSymbolKeys = "123456789:;<=>()";

// These four bytes have an output of their own in the document reader, so they must escape its
// dropping of bytes below 0x20.
bool EndsRun90(unsigned char c) { return c == 0x13 || c == 0x1A || c == 0x10 || c == 0x11; }
bool InMarkRange(unsigned char c) { return c >= 0xD2 && c <= 0xE0; }
// Wider than InMarkRange by one code below and two above. The hamza rule uses this range and the
// lead rule the narrow one, so they are not interchangeable.
bool InWideMarkRange(unsigned char c) { return c >= 0xD1 && c <= 0xE2; }

}  // namespace

int ZarSymbol(unsigned char c, std::string& out, ZarSymbols kind) {
  const std::size_t i = kSymbolKeys.find(static_cast<char>(c));
  if (i == std::string_view::npos || c == 0) return 0;
  const std::string& s = ZarDocLayout().symbols[i];
  // Indexes 14 and 15, the parentheses, give one byte in either mode; the other keys give their
  // whole phrase when phrases are asked for.
  out += i < 14 && kind == ZarSymbols::Phrases ? s : s.substr(0, 1);
  return 1;
}

// Answers 1 when the byte is taken, 0 when a run was written but the byte still has to be
// converted, and -1 when Latin text is not concerned.
int ZarCollectLatin(ConvCall& call, bool endsRun) {
  const unsigned char c = call.site.C();
  ConvRunBuffer& run = call.shared.runBuffer;
  // D2: collect Latin.
  if (*call.state != 0 && !endsRun && (run.Size() < kLongRun || c != ' ')) {
    if (c == 0xA6 || (c >= 0xC8 && c <= 0xCD)) return 1;
    // With this flag the bytes skip the buffer, so they come out in input order and the length
    // limit does not touch them.
    if (call.shared.kind3Flag) {
      call.out.push_back(c == 0xA8 ? '\'' : static_cast<char>(c));
      return 1;
    }
    run.Append(c);
    return 1;
  }
  // D3: C ends the run.
  if (!run.Empty()) {
    // Worked out before the flush, which empties the buffer and would make the size 0.
    const bool longRun = run.Size() >= kLongRun && c == ' ';
    ConvImpZarFlushRun(call.out, call.shared);
    if (longRun) call.out += "\r\n";
    // The byte is left for another call. That call finds the buffer empty and cannot end up here
    // again; after a long run, the space begins the next run.
    return 0;
  }
  return -1;
}

int ZarPlainMarkers(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  // Tested ahead of the Latin copy below, or the marker that ends Latin text would be copied as
  // part of it.
  if (c == '/' && (n1 == 'L' || n1 == 'F') && n2 == 'a') {
    call.shared.zarLatin = n1 == 'L';
    // A marker takes five bytes, or what is left: "/La" at the very end takes 3.
    return static_cast<int>(std::min<std::size_t>(5, s.Rest().size()));
  }
  if (call.shared.zarLatin) {
    if (c == 0xA6) return 1;
    call.out.push_back(c == 0xA8 ? '\'' : static_cast<char>(c));
    return 1;
  }
  return -1;
}

void ConvImpZarFlushRun(std::string& out, SharedState& shared) {
  if (shared.runBuffer.Empty()) return;
  std::string run(shared.runBuffer.Bytes());
  // Documents hold Latin runs back to front: "cba" in the buffer is written as "abc".
  std::reverse(run.begin(), run.end());
  out += run;
  shared.runBuffer.Clear();
}

int ConvImpZarDocChar90(ConvCall& call) {
  const ZarDocTables& t = ZarDocLayout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  std::string& out = call.out;
  auto table = [&](unsigned char b) { ConvPut(out, t.fromDoc[b]); };
  // D1, as code 90 has it.
  if (*call.state == 0 && ConvInList(t.drop, c)) return 1;
  if (c < 0x20 && !EndsRun90(c)) return 1;
  // Rule 8 takes a hamza mark together with its letter, so a mark met here after a byte from 0x41
  // up was not claimed and is dropped.
  if (c == ZarDocTables::kHamzaMark && s.Pos() > 0 && s.P(1) >= 0x41) return 1;
  // D2, D3.
  const int latin = ZarCollectLatin(call, EndsRun90(c));
  // A 0 must be returned too: the run has just been written and the byte is to come again.
  if (latin >= 0) return latin;
  if (c == 0x10 || c == 0x11) {
    out += "   ";
    return 1;
  }
  // D5, D4.
  if (c == 0x13 || c == 0x1A) {
    out += "\r\n";
    return 1;
  }
  if (call.shared.symbolFontFlag && ZarSymbol(c, out, ZarSymbols::Phrases)) return 1;
  // 1: the mark prefix.
  if (c == ZarDocTables::kMarkPrefix) {
    const int j = FindListIndex(t.listM, n1);
    if (j >= 0) {
      ConvPut(out, ConvParallelEntry(t.listMGlyphs, j));
      return 2;
    }
  }
  if (ConvInList(t.leadCodes, c)) {
    // 2: the lead and its alef.
    const int j = FindListIndex(t.partnerL, n1);
    // A byte 0xFF after the alef cancels the pair, and the lead goes on to the rules below.
    if (j >= 0 && n2 != 0xFF) {
      ConvPut(out, t.leadGlyph);
      ConvPut(out, ConvParallelEntry(t.partnerLGlyphs, j));
      return 2;
    }
    // 3: the lead, a mark, the filler and the alef (or the plain alef).
    if (InMarkRange(n1) && n2 == ZarDocTables::kFiller) {
      ConvPut(out, t.leadGlyph);
      table(n1);
      const int k = FindListIndex(t.partnerL, n3);
      if (k >= 0 && s.N(4) != 0xFF) {
        ConvPut(out, ConvParallelEntry(t.partnerLGlyphs, k));
        return 4;
      }
      // No usable alef follows, so three bytes are taken and the fourth is left for the next call.
      ConvPut(out, t.leadFallback);
      return 3;
    }
  }
  // 4, 5: yeh with the hamza sign or the filler.
  const int b = FindListIndex(t.listB, c);
  if (b >= 0 && n1 == ZarDocTables::kHamzaSign) {
    ConvPut(out, ConvParallelEntry(t.listBHamza, b));
    return 2;
  }
  if (b >= 0 && n1 == ZarDocTables::kFiller && n2 != 0xFF) {
    ConvPut(out, ConvParallelEntry(t.listBFiller, b));
    return 2;
  }
  // 6: a glyph with the hamza above.
  if (ConvInList(t.listF, c)) {
    table(c);
    ConvPut(out, t.fSecond);
    return 1;
  }
  // 7: the two dots.
  const int h = FindListIndex(t.listH, c);
  if (h >= 0 && n1 == ZarDocTables::kTwoDots) {
    ConvPut(out, ConvParallelEntry(t.listHGlyphs, h));
    return 2;
  }
  // 8: the hamza mark, after up to two marks. The mark right after the
  // letter takes only the two bytes, so a hamza mark further on is not
  // taken with the bytes before it.
  const int w = FindListIndex(t.listW, c);
  if (w >= 0) {
    const unsigned char mark = ZarDocTables::kHamzaMark;
    if (n1 == mark || (InWideMarkRange(n1) && n2 == mark) ||
        (InWideMarkRange(n1) && InWideMarkRange(n2) && n3 == mark)) {
      // The hamza is part of this glyph, so only the marks between follow it: letter, mark, hamza
      // takes 3 bytes and writes the glyph, then the mark.
      ConvPut(out, ConvParallelEntry(t.listWGlyphs, w));
      if (n1 == mark) return 2;
      if (n2 == mark) {
        table(n1);
        return 3;
      }
      {
        const int k = FindListIndex(t.listM, n2);
        // Rule 1 will not see these two bytes, so a prefix and its mark are resolved here as one
        // glyph.
        if (n1 == ZarDocTables::kMarkPrefix && k >= 0) {
          ConvPut(out, ConvParallelEntry(t.listMGlyphs, k));
        } else {
          table(n1);
          table(n2);
        }
        return 4;
      }
    }
  }
  // 9: the word allah.
  if (c == ZarDocTables::kAllah) {
    for (unsigned char g : t.expansion) ConvPut(out, g);
    return 1;
  }
  table(c);
  return 1;
}

int ZarPlainRead(ConvCall& call, const ZarPlainRules& r) {
  const ZarPlainTables& t = ZarPlainLayout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  std::string& out = call.out;
  // 1: drop.
  if (ConvInList(r.drop, c) || (r.dropMarks && ConvInList(t.transparent, c)) ||
      (r.dropFillerAfterLetter && c == ZarPlainTables::kFiller && s.Pos() > 0 && s.P(1) >= 0x41)) {
    // Dropping comes before the markers, so these bytes vanish from Latin text as well.
    return 1;
  }
  // 2, 3: language markers; Latin text is copied.
  const int marked = ZarPlainMarkers(call);
  if (marked >= 0) return marked;
  // Nothing before the text joins: no byte there, not even a space.
  const ZarPlainContext context{ConvJoinsPastMarks(t.joinAfter, t.transparent, [&](int k) { return s.N(k); }),
                                ConvJoinsPastMarks(t.joinBefore, t.transparent, [&](int k) -> unsigned char {
                                  // At position 2, k = 1 and 2 read the text and k = 3 gives 0.
                                  return static_cast<std::size_t>(k) <= s.Pos() ? s.P(k) : 0;
                                })};
  // 4: the code's own rules.
  if (r.own) {
    const int own = r.own(call, context);
    if (own >= 0) return own;
  }
  auto put = [&](unsigned char g) {
    ConvPut(out, g);
    return 1;
  };
  // 5: four forms.
  const int k = FindListIndex(r.fourForms, c);
  if (k >= 0 && (context.after || context.before) && r.fourFormGlyphs) {
    const std::string& forms = (*r.fourFormGlyphs)[static_cast<std::size_t>(k)];
    // Index 0 is joined before only, 1 on both sides, 2 after only; with neither, the byte falls
    // through to the later rules.
    return put(ConvParallelEntry(forms, context.after && context.before ? 1 : context.after ? 2 : 0));
  }
  // 6: two forms, and the suffixes of a letter nothing joins after.
  const int two = FindListIndex(r.twoForms, c);
  if (two >= 0 && context.after) return put(ConvParallelEntry(r.twoFormGlyphs, two));
  if (ConvInList(r.suffixH, c)) {
    put(t.fromPlain[c]);
    return put(r.suffixHGlyph);
  }
  if (ConvInList(r.suffixI, c)) {
    put(t.fromPlain[c]);
    return put(r.suffixIGlyph);
  }
  // 7: the table.
  if (r.copyBytes) return put(c);
  return put(t.fromPlain[c]);
}

namespace {

// The rules of code 90's own: shadda with a vowel, doubled parentheses,
// lam and kashida, the pair leads, lam-alef and alef with their signs, and the
// final forms of alef and alef with hamza.
int Own90(ConvCall& call, const ZarPlainContext& context) {
  const ZarPlainTables& t = ZarPlainLayout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  std::string& out = call.out;
  if (c == t.shadda) {
    const int j = FindListIndex(t.shaddaPartners, n1);
    if (j >= 0) {
      ConvPut(out, ConvParallelEntry(t.shaddaGlyphs, j));
      return 2;
    }
  }
  if ((c == '(' || c == ')') && n1 == c) {
    ConvPut(out, t.quotes[c == '(' ? 0 : 1]);
    return 2;
  }
  if (c == t.lamKashida) {
    for (unsigned char g : t.lamKashidaGlyphs) ConvPut(out, g);
    return 1;
  }
  const int p = FindListIndex(t.pairLeads, c);
  if (p >= 0) {
    int j = FindListIndex(t.pairSigns, n1);
    if (j < 0 && n1 == ZarPlainTables::kSeparator) j = FindListIndex(t.pairSigns, n2);
    if (j >= 0) {
      const int form = context.before ? 1 : 0;
      // The second sign has one glyph per form whatever the lead; for the other signs the lead
      // picks the glyph.
      ConvPut(out, j == 1 ? t.pairSecondSign[static_cast<std::size_t>(form)]
                          : ConvParallelEntry(t.pairGlyphs[static_cast<std::size_t>(form)], p));
      return 2;
    }
  }
  const bool sign = ConvInList(t.alefSigns, n1);
  const bool madda = n1 == ZarPlainTables::kMaddaSign;
  if (c == t.lamAlef && sign) {
    ConvPut(out, t.lamAlefGlyphs[0]);
    ConvPut(out, madda ? t.lamAlefGlyphs[1] : t.plainAlefFinal);
    ConvPut(out, t.fromPlain[n1]);
    return 2;
  }
  if (c == ZarPlainTables::kAlef && sign) {
    // Index 0 is unjoined and 1 joined with a sign other than madda; 2 and 3 are the same with
    // madda.
    ConvPut(out, t.alefForms[(madda ? 2u : 0u) + (context.before ? 1u : 0u)]);
    ConvPut(out, t.fromPlain[n1]);
    return 2;
  }
  const int f = FindListIndex(t.finalLetters, c);
  if (f >= 0 && context.before) {
    ConvPut(out, ConvParallelEntry(t.finalGlyphs, f));
    return 1;
  }
  return -1;
}

}  // namespace

int ConvImpZarTextChar90(ConvCall& call) {
  const ZarPlainTables& t = ZarPlainLayout();
  ZarPlainRules r;
  r.drop = t.drop;
  // A filler that Own90 takes as an alef's sign is passed over with the alef and does not reach
  // this rule.
  r.dropFillerAfterLetter = true;
  r.own = Own90;
  r.fourForms = t.fourForms;
  r.fourFormGlyphs = &t.fourFormGlyphs;
  r.twoForms = t.twoForms;
  r.twoFormGlyphs = t.twoFormGlyphs;
  return ZarPlainRead(call, r);
}

int ConvImpZarChar90(ConvCall& call) {
  // The flag must hold for the whole text: a run buffered by the document reader is not written by
  // the text reader.
  return call.shared.documentFlag ? ConvImpZarDocChar90(call) : ConvImpZarTextChar90(call);
}

}  // namespace conv
