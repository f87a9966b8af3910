#pragma once
// A converter code and its routine, for the tables the families of this
// folder install.

#include <cstddef>
#include <deque>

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

// A family of codes that share one routine and differ in their tables:
// each code's table entry carries its spec (a row of the family's own
// table) and the tables built from it, once, when the family is first
// installed. The routine reads them with call.TablesAs<FamilyCode<...>>().
template <typename Spec, typename Tables>
struct FamilyCode {
  const Spec& spec;
  Tables tables;
};

template <typename Spec, typename Tables, std::size_t N>
void RegisterFamily(CodeTable& table, const Spec (&specs)[N], Tables (*build)(const Spec&), ConvRoutine routine) {
  static const std::deque<FamilyCode<Spec, Tables>> built = [&] {
    std::deque<FamilyCode<Spec, Tables>> codes;
    for (const Spec& spec : specs) codes.push_back({spec, build(spec)});
    return codes;
  }();
  for (const FamilyCode<Spec, Tables>& code : built) table.Register(code.spec.code, routine, &code);
}

}  // namespace conv
