#pragma once
// The dictionary's headword list over the headword file (data file 37):
// 46-byte records {headword (40 bytes, zero-terminated unless full), first
// meaning paragraph (32-bit), meaning count (16-bit)}, sorted under the
// collation table.

#include <cstdint>
#include <string>

#include "data/kxmappedfile.h"

class KxDicList {
public:
    static constexpr int kRecordSize = 46;
    static constexpr int kHeadwordBytes = 40;

    KxDicList(const std::string& headwordFile, const uint8_t* collation);

    bool IsOk() const { return file_.IsOpen(); }
    int32_t GetCount() const { return count_; }
    // The raw headword of record i; none outside the records.
    const char* GetKey(int32_t i);
    // The headword converted to screen glyphs and reversed for a
    // right-to-left row.
    const char* GetText(int32_t i);
    int32_t GetFirstMeaning(int32_t i) const;
    int32_t GetMeaningCount(int32_t i) const;

    int Compare(const char* a, const char* b) const;
    int CompareN(const char* a, const char* b, int32_t n) const;
    bool Find(const char* text, int32_t& position);
    bool Contains(const char* text);
    void SetFoldMatch(bool on) { foldMatch_ = on; }

private:
    const uint8_t* Record(int32_t i) const;

    KxMappedFile file_;
    const uint8_t* table_;
    int32_t count_ = 0;
    bool foldMatch_ = true;
    char text_[kHeadwordBytes + 1] = {};
    std::string display_;
};
