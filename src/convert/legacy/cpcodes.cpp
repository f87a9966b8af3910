#include "convert/legacy/cpcodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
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

}  // namespace

void RegisterCpCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {0, Code0},
      {2, Code2},
      {81, Code81},
      {85, Code85},
  };
  RegisterEntries(table, kEntries);
}
