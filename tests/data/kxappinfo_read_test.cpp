// The provider interface with real occurrence records.
#include "foundation/kxbitset.h"
#include "foundation/kxoccurrence.h"
#include "foundation/kxappinfo.h"
#include "support/stubappinfo.h"

#include <gtest/gtest.h>

namespace {

// Numbers each hit it hands out: the n-th call of NextTermHit returns unit n. A test can so tell
// whether a read reached the provider, and how often.
class CountingProvider : public testing_support::StubAppInfo {
 public:
  CountingProvider() : StubAppInfo(10) {}
  int hitCalls = 0;

  bool NextTermHit(foundation::TermId, KxOccurrence& o, foundation::HitOrder) override {
    o = KxOccurrence(++hitCalls, {1, 1});
    return true;
  }
  int32_t NextTermMark(foundation::TermId, int32_t) override { return -1; }
  void SeekTermMark(foundation::TermId, int32_t) override {}
  bool OpenTermHook(int32_t, foundation::TermId) override { return true; }
  void CloseTermHook(foundation::TermId) override {}
};

}  // namespace

TEST(KxAppInfo, ReadTermNeedsAnOpenTerm) {
  CountingProvider provider;
  KxOccurrence o;
  EXPECT_FALSE(provider.ReadTerm(4, o, foundation::HitOrder::ByUnit));
  // ReadTerm has to refuse an id that was not opened before it asks NextTermHit, so the counter
  // stays at 0.
  EXPECT_EQ(provider.hitCalls, 0);
  EXPECT_FALSE(provider.ReadTerm(foundation::kNoTerm, o, foundation::HitOrder::ByUnit));
  const foundation::TermId t = provider.OpenTerm(1);
  EXPECT_TRUE(provider.ReadTerm(t, o, foundation::HitOrder::ByRegion));
  EXPECT_EQ(o.unit, 1);
  provider.CloseTerm(t);
  EXPECT_FALSE(provider.ReadTerm(t, o, foundation::HitOrder::ByUnit));
  // Still 1: the read after CloseTerm was refused without reaching NextTermHit, and the one read
  // of the open term is all that counted.
  EXPECT_EQ(provider.hitCalls, 1);
}
