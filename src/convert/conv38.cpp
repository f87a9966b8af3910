#include "convert/convbytes.h"
#include "convert/convdigitrun.h"
#include "convert/convjoiner.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

constexpr unsigned char kParagraphMark = 0xB1;

void PutMapped(std::string& out, const Code38Tables& t, unsigned char b) { out += t.main[b]; }

// A number written in reading order: the bytes of the run its rule
// appended go through the table (the Arabic decimal and thousands signs
// become the code page's '.' and ',').
int NumberRun(ConvCall& call, const Code38Tables& t) {
  const std::size_t from = call.out.size();
  const int taken = ConvDigitRun(call.site, call.out, call.state, call.shared, DigitRunKind::Number);
  ConvMapGlyphsFrom(call.out, from, t.main);
  return taken;
}

bool IsLatinLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// One step of code 38 on the tables of its form (code page or UTF-8).
int Cp1256Step(ConvCall& call, const Code38Tables& t) {
  auto& [s, out, state, option, shared, extra, tables] = call;
  const unsigned char c = s.C();
  ConvFinishCarriedRun(s, out, state, shared, DigitRunKind::Number);
  // A byte without a code page form is dropped; the paragraph mark has none
  // either, but a rule of its own below.
  if (t.main[c].empty() && c != kParagraphMark) return 1;
  if (!shared.runBuffer.Empty() || (c >= '0' && c <= '9' && *state == 0)) {
    const int taken = NumberRun(call, t);
    if (taken > 0 || *state == 0) return taken;
  }
  // Numbers after a Latin letter on its stretch belong to the Latin word.
  if (*state != 0 && (c >= 0x80 || c < 0x1E) && !ConvIsTypedFullStop(c)) *state = 0;
  if (IsLatinLetter(c)) *state = 1;
  // A connecting glyph and a mark that the code page holds as one letter
  // (yeh with hamza inside a word: "مسئله").
  const int composed = FindListIndex(t.composedBases, c);
  if (composed >= 0 && static_cast<unsigned char>(t.composedMarks[static_cast<std::size_t>(composed)]) == s.N(1)) {
    out += t.composedText[static_cast<std::size_t>(composed)];
    const unsigned char next = s.N(2);
    if (next != 0 && !ConvInList(t.marks, next) && !ConvInList(t.separators, next)) out += t.joinerText;
    return 2;
  }
  if (c == kParagraphMark) {
    out += "\r\n";
    return 1;
  }
  if (ConvInList(t.prefixed, c)) {
    ConvPut(out, t.prefix);
    PutMapped(out, t, c);
    return 1;
  }
  const ConvJoin join = ConvJoinerAfter(s, t.joining, t.marks, t.separators);
  if (join != ConvJoin::None) {
    PutMapped(out, t, c);
    // Every mark over the letter stands before the joiner.
    const int marks = join == ConvJoin::OverMark ? ConvMarksAfter(s, t.marks) : 0;
    for (int k = 1; k <= marks; ++k) PutMapped(out, t, s.N(k));
    out += t.joinerText;
    return 1 + marks;
  }
  if (c == t.ligature && c != 0) {
    ConvPut(out, t.ligaturePrefix);
    PutMapped(out, t, c);
    return 1;
  }
  PutMapped(out, t, c);
  return 1;
}

}  // namespace

int ConvExpCp1256Char38(ConvCall& call) { return Cp1256Step(call, Tables38(LanguageOf(call.option))); }

int ConvClipboardUtf8Char38(ConvCall& call) { return Cp1256Step(call, Tables38Utf8(LanguageOf(call.option))); }

}  // namespace conv
