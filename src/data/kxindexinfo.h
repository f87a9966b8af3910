#pragma once
// A data provider over one word index and nothing else: units are numbered
// from 0 and have no texts. The tests and the benchmark search through it;
// the library's own provider answers the term operations the same way, with
// a term table of its own.

#include <string>

#include "data/kxappinfo.h"
#include "data/kxtermtable.h"

class KxIndexInfo final : public KxAppInfo {
public:
    explicit KxIndexInfo(int32_t unitCount) : unitCount_(unitCount) {}

    KxTermTable& Terms() { return terms_; }

    bool NextTermHit(int16_t t, KxOccurrence& out, bool order) override { return terms_.NextTermHit(t, out, order); }
    int32_t NextTermMark(int16_t t, int32_t unit) override { return terms_.NextTermMark(t, unit); }
    void SeekTermMark(int16_t t, int32_t unit) override { terms_.SeekTermMark(t, unit); }
    bool OpenTermHook(int32_t word, int16_t t) override { return terms_.OpenTermHook(word, t); }
    void CloseTermHook(int16_t t) override { terms_.CloseTermHook(t); }
    bool SeekTermHit(int16_t t, int32_t unit) override { return terms_.SeekTermHit(t, unit); }
    int32_t GetSearchPos() override { return terms_.GetSearchPos(); }
    void ResetSearchPos() override { terms_.ResetSearchPos(); }

    const char* GetCaption(int32_t unit, int32_t) override;
    const char* GetMarkedPrintText(int32_t, const KxBitSet&) override { return ""; }
    int32_t GetParagOffset(int32_t) override { return 0; }
    int32_t GetSameTextParag(int32_t parag) override { return parag; }
    int32_t GetParagCount() override { return unitCount_; }
    const char* GetParagText(int32_t) override { return ""; }
    int32_t ParagToUnit(int32_t parag) override { return parag; }
    int32_t GetUnitCount() override { return unitCount_; }
    int32_t GetMarkSetSize() override { return 1000; }
    const char* GetParagHitText(int32_t, const KxBitSet&) override { return ""; }

private:
    KxTermTable terms_;
    int32_t unitCount_;
    std::string caption_;
};
