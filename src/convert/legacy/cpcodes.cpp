#include "convert/legacy/cpcodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/bracketscan.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/extroutines.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace {

constexpr unsigned char kRlm = 0xFE, kLrm = 0xFD, kZwj = 0x9E;

const Code1Tables& Cp() { return Tables1(); }

// Code 0: the marks are dropped (still skipped when neighbours are tested).
int Code0(ConvCall& call) {
  const unsigned char c = call.site.C();
  if (ConvInList(Cp().transparent, c) || c == kRlm) return 1;
  return ConvImpCp1256Char1(call.site, call.out, call.state, call.shared, call.option);
}

// Code 2: no digit runs and no bracket choice; lam with any alef is the
// lam-alef.
int Code2(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  if (c == kRlm) return 1;
  if (c == Cp().lam && FindListIndex(Cp().alefList, s.N(1)) >= 0) {
    ConvPut(call.out, Cp().lamAlef);
    return 2;
  }
  if (ConvInList(Cp().brackets, c) || (c >= '0' && c <= '9')) {
    ConvPut(call.out, Cp().main[c]);
    return 1;
  }
  int noRuns = 1;  // the Latin-word state keeps the digit run off
  return ConvImpCp1256Char1(s, call.out, &noRuns, call.shared, call.option);
}

int Code81(ConvCall& call) {
  static const std::string drop{static_cast<char>(kZwj), static_cast<char>(kLrm), static_cast<char>(kRlm), '\x7F'};
  return ConvLogicalImport(call, drop, false);
}

int Code85(ConvCall& call) {
  static const std::string drop{static_cast<char>(kZwj), static_cast<char>(kLrm), static_cast<char>(kRlm), '\x7F', '\x81', '\x8D'};
  return ConvLogicalImport(call, drop, true);
}

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// Digit runs, the state word and the brackets, then the code's own rules
// over its layout. The mirrored list writes the bracket's partner.
int DigitCode(int code, ConvCall& call, std::string_view brackets) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  ConvFinishCarriedRun(s, call.out, call.state, call.shared, DigitRunKind::WithPunctuation);
  if (!call.shared.runBuffer.Empty() || (IsDigit(c) && *call.state == 0)) {
    return ConvDigitRun(s, call.out, call.state, call.shared, DigitRunKind::WithPunctuation);
  }
  if (c >= 0x80 || c < 0x20) *call.state = 0;
  const int i = FindListIndex(brackets, c);
  if (i >= 0) {
    const std::size_t partner = static_cast<std::size_t>(i ^ 1);
    call.out.push_back(ConvBracketSeesLatin(s, i % 2 == 1) ? brackets[partner] : static_cast<char>(c));
    return 1;
  }
  const ExtEncoding& e = ExtTables(code);
  // 0x90 and 0xA0 are the joining stroke: written as the kashida before a
  // glyph, nothing otherwise (codes 36 and 72).
  if (code != 10 && (c == 0x90 || c == 0xA0)) {
    const auto kashida = glyph::StorageByteOf(U'\u0640', glyph::GlyphForm::None);
    if (s.N(1) >= 0x88 && kashida) ConvPut(call.out, *kashida);
    return 1;
  }
  ConvPut(call.out, e.in[c]);
  return 1;
}

int Code10(ConvCall& call) { return DigitCode(10, call, "()<>[]{}"); }
int Code36(ConvCall& call) { return DigitCode(36, call, "()<>[]{}"); }
int Code72(ConvCall& call) { return DigitCode(72, call, "()<>[]{}"); }

}  // namespace

void RegisterCpCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {0, Code0},
      {2, Code2},
      {81, Code81},
      {85, Code85},
      {10, Code10},
      {36, Code36},
      {72, Code72},
  };
  RegisterEntries(table, kEntries);
}
