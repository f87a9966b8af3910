#pragma once
// A converter code and its routine, for the tables the families of this
// folder install.

#include "convert/convcall.h"
#include "convert/kxconvcodetable.h"

struct LegacyEntry {
  int code;
  ConvRoutine routine;
};

template <std::size_t N>
void RegisterEntries(KxConvCodeTable& table, const LegacyEntry (&entries)[N]) {
  for (const LegacyEntry& e : entries) table.Register(e.code, e.routine);
}
