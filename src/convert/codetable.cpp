#include "convert/codetable.h"

#include "convert/runtimeroutines.h"

namespace conv {

namespace {

bool HasStringDriver(int code) { return code == 28 || (code >= 46 && code <= 50) || code == 52; }

}  // namespace

CodeTable::CodeTable() { RegisterRuntimeRoutines(*this); }

CodeTable& CodeTable::Program() {
  static CodeTable table;
  return table;
}

bool CodeTable::Register(int code, ConvRoutine routine) {
  if (code < 0 || code >= kCodeCount || HasStringDriver(code) || code == 56) return false;
  routines_[static_cast<std::size_t>(code)] = routine;
  return true;
}

bool CodeTable::RegisterStringDriver(int code, ConvStringDriver driver) {
  if (!HasStringDriver(code)) return false;
  drivers_[static_cast<std::size_t>(code)] = driver;
  return true;
}

bool CodeTable::RegisterFileDriver(int code, ConvFileDriver driver) {
  if (!HasStringDriver(code)) return false;
  fileDrivers_[static_cast<std::size_t>(code)] = driver;
  return true;
}

ConvFileDriver CodeTable::FindFileDriver(int code) const {
  if (!HasStringDriver(code)) return nullptr;
  return fileDrivers_[static_cast<std::size_t>(code)];
}

ConvStringDriver CodeTable::FindStringDriver(int code) const {
  if (!HasStringDriver(code)) return nullptr;
  return drivers_[static_cast<std::size_t>(code)];
}

ConvRoutine CodeTable::Find(int code) const {
  if (code < 0 || code >= kCodeCount) return nullptr;
  return routines_[static_cast<std::size_t>(code)];
}

CodeTable::Kind CodeTable::KindOf(int code) const {
  if (code < 0 || code >= kCodeCount) return Kind::None;
  if (HasStringDriver(code)) return FindStringDriver(code) ? Kind::StringDriver : Kind::None;
  if (code == 56) return Kind::PlainCopy;
  return Find(code) ? Kind::Walked : Kind::None;
}

}  // namespace conv
