#include "data/kxqwildcard.h"

bool KxQWildCard::Start(const char* pattern, bool exact)
{
    Begin(pattern, exact);
    while (scanIndex_ < scanEnd_) {
        const bool accepted = MatchNext();
        const int32_t record = scanIndex_++;
        if (accepted) {
            matches_->push_back(record);
            SelectAll();
            matchCount_ = 1;
            finished_ = scanIndex_ >= scanEnd_;
            return true;
        }
    }
    finished_ = true;
    return false;
}

int KxQWildCard::Step(const KxTimeUp& timeUp)
{
    if (!matches_ || finished_) return 0;
    while (scanIndex_ < scanEnd_) {
        const bool accepted = MatchNext();
        const int32_t record = scanIndex_++;
        if (accepted) {
            matches_->push_back(record);
            ++matchCount_;
        }
        if ((scanIndex_ & 1023) == 0 && scanIndex_ < scanEnd_ && timeUp && timeUp()) return 1;
    }
    finished_ = true;
    return 0;
}

const char* KxQWildCard::GetKey(int32_t i)
{
    list_.SetRawIndex(true);
    const char* key = list_.GetKey(GetMatchIndex(i));
    list_.SetRawIndex(false);
    return key;
}
