#pragma once
// The data provider as the query engine sees it: a collection of units with
// 16-bit word positions, a pool of term ids through which query leaves read
// their occurrences, and texts and captions of units for display.

#include <cstdint>

#include "data/kxbitset.h"
#include "data/kxregion.h"

class KxAppInfo {
public:
    explicit KxAppInfo(int32_t termCount = 1000);
    virtual ~KxAppInfo();
    KxAppInfo(const KxAppInfo&) = delete;
    KxAppInfo& operator=(const KxAppInfo&) = delete;

    virtual bool NextTermHit(int16_t term, KxOccurrence& out, bool regionOrder) = 0;
    virtual int32_t NextTermMark(int16_t term, int32_t unit) = 0;
    virtual void SeekTermMark(int16_t term, int32_t unit) = 0;
    virtual bool OpenTermHook(int32_t word, int16_t term) = 0;
    virtual void CloseTermHook(int16_t term) = 0;
    virtual const char* GetCaption(int32_t unit, int32_t ignored) = 0;
    virtual const char* GetAppPath(const char* name);
    virtual const char* GetDataFileName(int32_t number);
    virtual const char* GetMarkedPrintText(int32_t unit, const KxBitSet& marks) = 0;
    virtual int32_t GetParagOffset(int32_t parag) = 0;
    virtual int32_t GetSameTextParag(int32_t parag) = 0;
    virtual int32_t GetParagCount() = 0;
    virtual const char* GetParagText(int32_t parag) = 0;
    virtual int32_t GetSearchPos();
    virtual int32_t ParagToUnit(int32_t parag) = 0;
    virtual int32_t GetUnitCount() = 0;
    virtual int32_t GetMarkSetSize() = 0;
    virtual const char* GetParagHitText(int32_t unit, const KxBitSet& marks) = 0;
    virtual bool SeekTermHit(int16_t term, int32_t unit);
    virtual void ResetSearchPos();

    int16_t OpenTerm(int32_t word);
    void CloseTerm(int16_t term);
    bool ReadTerm(int16_t term, KxOccurrence& out, bool regionOrder)
    {
        return slots_.IsSet(term) && NextTermHit(term, out, regionOrder);
    }
    int32_t FindTermHit(int16_t term, int32_t unit, bool first);

private:
    KxBitSet slots_;
};
