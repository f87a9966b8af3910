#include "data/kxdiclist.h"

#include <algorithm>
#include <cstring>

#include "convert/kxconvrt.h"
#include "data/kxsortedsearch.h"
#include "data/kxwordindex.h"

KxDicList::KxDicList(const std::string& headwordFile, const uint8_t* collation) : table_(collation)
{
    if (file_.Open(headwordFile)) count_ = int32_t(std::min<size_t>(file_.Size() / kRecordSize, INT32_MAX));
}

const uint8_t* KxDicList::Record(int32_t i) const
{
    return (i >= 0 && i < count_) ? file_.Data() + size_t(i) * kRecordSize : nullptr;
}

const char* KxDicList::GetKey(int32_t i)
{
    const uint8_t* r = Record(i);
    if (!r) return nullptr;
    const void* end = std::memchr(r, 0, kHeadwordBytes);
    const size_t n = end ? size_t(static_cast<const uint8_t*>(end) - r) : size_t(kHeadwordBytes);
    std::memcpy(text_, r, n);
    text_[n] = 0;
    return text_;
}

const char* KxDicList::GetText(int32_t i)
{
    const char* key = GetKey(i);
    if (!key) return nullptr;
    display_ = KxConverter::Program().Convert(key, 52);
    std::reverse(display_.begin(), display_.end());
    return display_.c_str();
}

int32_t KxDicList::GetFirstMeaning(int32_t i) const
{
    const uint8_t* r = Record(i);
    return r ? int32_t(KxWordIndex::Get32(r + kHeadwordBytes)) : -1;
}

int32_t KxDicList::GetMeaningCount(int32_t i) const
{
    const uint8_t* r = Record(i);
    return r ? int32_t(int16_t(KxWordIndex::Get16(r + kHeadwordBytes + 4))) : 0;
}

int KxDicList::Compare(const char* a, const char* b) const { return KxCompareMapped(table_, a, b); }
int KxDicList::CompareN(const char* a, const char* b, int32_t n) const { return KxCompareMappedN(table_, a, b, n); }
bool KxDicList::Find(const char* text, int32_t& position) { return KxSortedFind(*this, foldMatch_, text, position); }
bool KxDicList::Contains(const char* text) { return KxSortedContains(*this, foldMatch_, text); }
