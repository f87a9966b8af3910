#pragma once
// A converter code and its routine, for the tables the families of this
// folder install.

#include <map>

#include "convert/convcall.h"
#include "convert/codetable.h"

namespace conv {

struct LegacyEntry {
  int code;
  ConvRoutine routine;
};

template <std::size_t N>
void RegisterEntries(CodeTable& table, const LegacyEntry (&entries)[N]) {
  for (const LegacyEntry& e : entries) table.Register(e.code, e.routine);
}

// The tables of one code of a family, built on their first use by
// `build(code)` (conversions run on one thread).
template <typename Tables, typename Build>
const Tables& LegacyTablesOf(int code, Build build) {
  static std::map<int, Tables> built;
  auto it = built.find(code);
  if (it == built.end()) it = built.emplace(code, build(code)).first;
  return it->second;
}

}  // namespace conv
