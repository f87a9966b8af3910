#include "convert/glyphtablesource.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

CodeMlsTables MakeTablesMls(foundation::Language language) {
  const Code1Tables& cp = Tables1(language);
  CodeMlsTables x;
  x.base = cp.main;
  // The export writes a kashida slot after every letter that joins the
  // next: a joiner, which the import drops.
  x.drop = cp.drop;
  convtables::Add(x.drop, convtables::Cp(0x0640));
  x.markCodes = cp.transparent;
  for (const char mark : cp.transparent)
    x.markGlyphs.push_back(static_cast<char>(cp.main[static_cast<unsigned char>(mark)]));
  x.joiningLetters = cp.joinBefore;
  x.nextJoining = cp.joinAfter;
  x.joinedList = cp.alefList;
  x.joinedForms = cp.finalAlefs;
  x.joiningList = cp.twoFormList;
  x.joiningForms = cp.connectingForms;
  x.threeList = cp.fourFormList;
  x.threeForms = cp.fourForms;  // joined before only, both, joining after only
  return x;
}

}  // namespace

const CodeMlsTables& TablesMls(foundation::Language language) {
  static const CodeMlsTables persian = MakeTablesMls(foundation::Language::Persian);
  static const CodeMlsTables arabic = MakeTablesMls(foundation::Language::Arabic);
  return language == foundation::Language::Arabic ? arabic : persian;
}

}  // namespace conv
