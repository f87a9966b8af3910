/*
 * Maps converter codes to the functions that carry them out and tells which kind of conversion a
 * code has. Codes for string and file drivers are kept apart from codes for walked routines, and
 * each registering method refuses the other's codes. The constructor fills the table through
 * RegisterRuntimeRoutines, so the shared table is set up on its first use.
 */
#include "convert/kxconvcodetable.h"

#include "convert/runtimeroutines.h"

namespace {

// This is also the only index check before the driver arrays are used, so a code added here must
// fit them.
bool HasStringDriver(int code) { return code == 28 || (code >= 46 && code <= 50) || code == 52; }

}  // namespace

KxConvCodeTable::KxConvCodeTable() { RegisterRuntimeRoutines(*this); }

KxConvCodeTable& KxConvCodeTable::Program() {
  static KxConvCodeTable table;
  return table;
}

bool KxConvCodeTable::Register(int code, ConvRoutine routine) {
  if (code < 0 || code >= kCodeCount || HasStringDriver(code) || code == 56) return false;
  routines_[static_cast<std::size_t>(code)] = routine;
  return true;
}

bool KxConvCodeTable::RegisterStringDriver(int code, ConvStringDriver driver) {
  if (!HasStringDriver(code)) return false;
  drivers_[static_cast<std::size_t>(code)] = driver;
  return true;
}

bool KxConvCodeTable::RegisterFileDriver(int code, ConvFileDriver driver) {
  if (!HasStringDriver(code)) return false;
  fileDrivers_[static_cast<std::size_t>(code)] = driver;
  return true;
}

ConvFileDriver KxConvCodeTable::FindFileDriver(int code) const {
  if (!HasStringDriver(code)) return nullptr;
  return fileDrivers_[static_cast<std::size_t>(code)];
}

ConvStringDriver KxConvCodeTable::FindStringDriver(int code) const {
  if (!HasStringDriver(code)) return nullptr;
  return drivers_[static_cast<std::size_t>(code)];
}

ConvRoutine KxConvCodeTable::Find(int code) const {
  if (code < 0 || code >= kCodeCount) return nullptr;
  return routines_[static_cast<std::size_t>(code)];
}

KxConvCodeTable::Kind KxConvCodeTable::KindOf(int code) const {
  if (code < 0 || code >= kCodeCount) return Kind::None;
  // A file driver alone does not count: without a string driver the code is still None.
  if (HasStringDriver(code)) return FindStringDriver(code) ? Kind::StringDriver : Kind::None;
  if (code == 56) return Kind::PlainCopy;
  return Find(code) ? Kind::Walked : Kind::None;
}
