#include "foundation/kxappinfo.h"

KxAppInfo::KxAppInfo(std::int32_t term_count) : terms_(term_count) {}

const char* KxAppInfo::GetAppPath(const char*) { return ""; }
const char* KxAppInfo::GetDataFileName(int) { return ""; }
bool KxAppInfo::SeekTermHit(std::int16_t, std::int32_t) { return true; }

std::int16_t KxAppInfo::OpenTerm(std::int32_t word) {
  for (std::int32_t id = 0; id < terms_.GetSize(); ++id) {
    if (terms_.IsSet(id)) continue;
    if (OpenTermHook(word, static_cast<std::int16_t>(id))) {
      terms_.Set(id, 1);
      return static_cast<std::int16_t>(id);
    }
  }
  return kNoTerm;
}

void KxAppInfo::CloseTerm(std::int16_t term) {
  if (term < 0 || term >= terms_.GetSize()) return;
  terms_.Set(term, 0);
  CloseTermHook(term);
}

bool KxAppInfo::ReadTerm(std::int16_t term, KxOccurrence* occurrence, int region) {
  if (!terms_.IsSet(term)) return false;
  return NextTermHit(term, occurrence, region);
}

std::int32_t KxAppInfo::FindTermHit(std::int16_t term, std::int32_t unit, int first) {
  if (first) SeekTermMark(term, unit);
  return NextTermMark(term, unit);
}
