/*
 * Keeps the pool of term ids and guards the provider's hooks with it. OpenTerm takes an id,
 * ReadTerm and FindTermHit reach the hooks only while it is open, and CloseTerm gives it back.
 */
#include "foundation/kxappinfo.h"

#include <cstdint>

KxAppInfo::KxAppInfo(int termCount) : termSlots_(static_cast<size_t>(termCount > 0 ? termCount : 0), false) {}

KxAppInfo::~KxAppInfo() = default;

std::string KxAppInfo::GetAppPath(std::string_view) { return {}; }

std::string KxAppInfo::GetDataFileName(int32_t) { return {}; }

int32_t KxAppInfo::GetSearchPos() { return 0; }

bool KxAppInfo::SeekTermHit(foundation::TermId, int32_t) { return true; }

void KxAppInfo::ResetSearchPos() {}

bool KxAppInfo::IsTermOpen(foundation::TermId term) const {
  return term >= 0 && term < GetTermCount() && termSlots_[static_cast<size_t>(term)];
}

foundation::TermId KxAppInfo::OpenTerm(int32_t word) {
  // Ids past INT16_MAX do not fit a TermId, so a larger pool is used only up to there.
  for (int id = 0; id < GetTermCount() && id <= INT16_MAX; ++id) {
    const auto term = static_cast<foundation::TermId>(id);
    if (!termSlots_[static_cast<size_t>(id)] && OpenTermHook(word, term)) {
      // Marked only once the hook has accepted, so a refused id stays free.
      termSlots_[static_cast<size_t>(id)] = true;
      return term;
    }
  }
  return foundation::kNoTerm;
}

void KxAppInfo::CloseTerm(foundation::TermId term) {
  if (term < 0 || term >= GetTermCount()) return;
  // The slot is freed before the hook runs, so IsTermOpen is already false inside it.
  termSlots_[static_cast<size_t>(term)] = false;
  CloseTermHook(term);
}

bool KxAppInfo::ReadTerm(foundation::TermId term, KxOccurrence& occurrence, foundation::HitOrder order) {
  return IsTermOpen(term) && NextTermHit(term, occurrence, order);
}

int32_t KxAppInfo::FindTermHit(foundation::TermId term, int32_t unit, foundation::MarkWalk walk) {
  if (!IsTermOpen(term)) return -1;
  if (walk == foundation::MarkWalk::First) SeekTermMark(term, unit);
  return NextTermMark(term, unit);
}
