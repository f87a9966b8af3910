#pragma once
// The notes conversions of the whole program: the conversion core with the
// converters of the older word processors installed, as at start-up.
#include "convert/legacy/legacyconverters.h"
#include "edit/editor/corenotesconverter.h"

namespace edit::test {

inline edit::CoreNotesConverter& LegacyNotesConverter() {
  static const bool registered = [] {
    conv::RegisterLegacyConverters();
    return true;
  }();
  (void)registered;
  static edit::CoreNotesConverter converter;
  return converter;
}

}  // namespace edit::test
