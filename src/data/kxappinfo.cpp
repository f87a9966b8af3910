/*
 * Hands out the 16-bit term ids and gives neutral defaults for the optional provider calls. slots_
 * marks the ids in use, and OpenTerm and CloseTerm change it together with the provider's hooks.
 */
#include "data/kxappinfo.h"

KxAppInfo::KxAppInfo(int32_t termCount) : slots_(termCount) {}
KxAppInfo::~KxAppInfo() = default;

const char* KxAppInfo::GetAppPath(const char*) { return ""; }
const char* KxAppInfo::GetDataFileName(int32_t) { return ""; }
int32_t KxAppInfo::GetSearchPos() { return 0; }
bool KxAppInfo::SeekTermHit(int16_t, int32_t) { return true; }
void KxAppInfo::ResetSearchPos() {}

// Tries the free ids from 0 up and marks one once the hook accepts it, so a refused id stays free;
// -1 when each is taken or refused.
int16_t KxAppInfo::OpenTerm(int32_t word)
{
    for (int32_t id = 0; id < slots_.GetSize(); ++id) {
        if (slots_.IsSet(id)) continue;
        if (OpenTermHook(word, int16_t(id))) {
            slots_.Set(id, true);
            return int16_t(id);
        }
    }
    return -1;
}

void KxAppInfo::CloseTerm(int16_t term)
{
    if (term < 0 || term >= slots_.GetSize()) return;
    slots_.Set(term, false);
    CloseTermHook(term);
}

int32_t KxAppInfo::FindTermHit(int16_t term, int32_t unit, bool first)
{
    if (first) SeekTermMark(term, unit);
    return NextTermMark(term, unit);
}
