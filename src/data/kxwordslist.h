#pragma once
// The word list over one word index: the sorted words the search page shows
// and the query parser looks words up in, with the book filter and the
// posting cursors of its words.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/kxbitset.h"
#include "data/kxmappedfile.h"
#include "data/kxwordpostings.h"

enum class KxCompareMode : int32_t { Forward = 0, Backward = 1 };

// Tells a time slice whether its time is up; the caller owns the clock.
using KxTimeUp = std::function<bool()>;

class KxWordsList {
public:
    KxWordsList(const std::string& masksFile, const std::string& wordsFile, const std::string& postingsFile,
                const KxBitSet* domain, KxCompareMode mode, const uint8_t* collation,
                const std::string& packedFile = {});
    virtual ~KxWordsList();
    KxWordsList(const KxWordsList&) = delete;
    KxWordsList& operator=(const KxWordsList&) = delete;

    // False when a file did not open or the words file holds no whole record.
    bool IsOk() const { return ok_; }
    int32_t GetCount() const { return itemCount_; }
    int32_t GetRecordCount() const { return recordCount_; }

    // The word of item i for display (converted to screen glyphs, reversed
    // for a right-to-left list) and as stored (unshifted). Empty when i is
    // out of range.
    const char* GetText(int32_t i);
    const char* GetKey(int32_t i);
    uint32_t GetRecordValue() const;  // postings offset of the record read last
    int32_t GetTotal() const;         // its count over the selected books

    int Compare(const char* a, const char* b) const;
    int CompareN(const char* a, const char* b, int32_t n) const;
    bool Find(const char* text, int32_t& position);
    bool Contains(const char* text);

    void SetMask(const uint8_t mask[10]);
    void ClearMask();
    int FilterStep(const KxTimeUp& timeUp);
    int32_t GetProgress() const;
    bool IsInSelectedBooks(int32_t record) const;
    bool IsAllBooks() const { return allBooks_; }

    // A new cursor over the postings of item i; none when the record's
    // postings do not lie inside the postings file.
    std::unique_ptr<KxWordPostings> GetPostings(int32_t i);
    // The record number of item i (-1 when there is none).
    int32_t ToRecordNumber(int32_t i) const { return ToRecord(i); }

    void SetHideCount(bool hide) { hideCount_ = hide; }
    void SetRightToLeft(bool rtl) { rightToLeft_ = rtl; }
    void SetFoldMatch(bool on) { foldMatch_ = on; }
    bool IsFoldMatch() const { return foldMatch_; }
    void SetRawIndex(bool raw) { rawIndex_ = raw; }
    bool IsRawIndex() const { return rawIndex_; }
    void SetDomain(const KxBitSet* domain) { domain_ = domain; }
    const KxBitSet* GetDomain() const { return domain_; }
    const uint8_t* GetCharTable() const { return table_; }
    // The packed words (one zero-terminated word per record), or none.
    const char* GetPackedWords() const;
    size_t GetPackedSize() const { return packed_.Size(); }

private:
    int32_t ToRecord(int32_t i) const;
    const uint8_t* ReadRecord(int32_t record);
    uint8_t Map(uint8_t b) const { return table_ ? table_[b] : b; }

    bool ok_ = false;
    bool allBooks_ = true;
    bool hideCount_ = false;
    bool rightToLeft_ = false;
    bool foldMatch_ = true;
    bool rawIndex_ = false;
    std::unique_ptr<std::vector<int32_t>> filter_;
    const KxBitSet* domain_;
    KxBitSet bookSet_{75};
    KxMappedFile words_, postings_, masks_, packed_;
    KxCompareMode mode_;
    const uint8_t* table_;
    const uint8_t* record_ = nullptr;
    char text_[20] = {};
    std::string display_;
    int32_t scan_ = 0;
    int32_t recordCount_ = 0;
    int32_t itemCount_ = 0;
    uint8_t selected_[10] = {};
};
