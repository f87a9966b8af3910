#include "data/kxand.h"

bool KxAnd::GetNext(const KxOccurrence*& out)
{
    if (exhausted_) return false;
    const int32_t t = Target();
    if (!AdvanceSecond(t) || !AdvanceFirst(t)) return End();
    for (;;) {
        if (secondCur_->unit == firstCur_->unit) {
            if (!(flags_ & RegionOrder)) {
                out_ = *firstCur_;
                out_.region.Join(secondCur_->region);
                ConsumeSecond();
                ConsumeFirst();
            } else if (KxRegion::Precedes(secondCur_->region, firstCur_->region)) {
                out_ = *secondCur_;
                out_.region.Join(firstCur_->region);
                ConsumeSecond();
            } else {
                out_ = *firstCur_;
                out_.region.Join(secondCur_->region);
                ConsumeFirst();
            }
            out = &out_;
            return true;
        }
        if (secondCur_->unit < firstCur_->unit) {
            ConsumeSecond();
            if (!AdvanceSecond(firstCur_->unit)) return End();
        } else {
            ConsumeFirst();
            if (!AdvanceFirst(secondCur_->unit)) return End();
        }
    }
}
