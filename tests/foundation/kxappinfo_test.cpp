/*
 * Checks how a provider's base hands out term ids and walks word positions, using a fake whose
 * hooks answer from plain fields. A test sets those fields, calls the public methods, and reads
 * back either the result or what the hooks recorded. The position cursor lives in the fake, so a
 * walk's state carries from one call to the next.
 */
#include "foundation/kxappinfo.h"
#include "support/stubappinfo.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A provider over a fixed table of word positions per unit, recording calls.
class FakeProvider : public testing_support::StubAppInfo {
 public:
  explicit FakeProvider(int terms) : StubAppInfo(terms) {}

  std::vector<foundation::TermId> refuse;  // ids OpenTermHook turns down
  std::vector<foundation::TermId> closed;
  std::vector<int32_t> positions{3, 7, 9};  // of every term in every unit
  std::map<foundation::TermId, size_t> markAt;

  bool NextTermHit(foundation::TermId, KxOccurrence&, foundation::HitOrder) override { return false; }
  // The unit is ignored, and operator[] starts an unseen term at 0. The cursor stops at the
  // table's size, so calls after the third position keep giving -1 until SeekTermMark rewinds it.
  int32_t NextTermMark(foundation::TermId term, int32_t) override {
    size_t& at = markAt[term];
    return at < positions.size() ? positions[at++] : -1;
  }
  void SeekTermMark(foundation::TermId term, int32_t) override { markAt[term] = 0; }
  bool OpenTermHook(int32_t, foundation::TermId term) override {
    return std::find(refuse.begin(), refuse.end(), term) == refuse.end();
  }
  void CloseTermHook(foundation::TermId term) override { closed.push_back(term); }
};

}  // namespace

TEST(KxAppInfo, TermIdsRunOutAndComeBack) {
  FakeProvider provider(1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(provider.OpenTerm(5), i);
  EXPECT_EQ(provider.OpenTerm(5), foundation::kNoTerm);
  provider.CloseTerm(7);
  // Ids 0 to 999 are all taken but the one just closed, so 7 is the only id left to give.
  EXPECT_EQ(provider.OpenTerm(5), 7);
  EXPECT_EQ(provider.closed, std::vector<foundation::TermId>{7});
}

TEST(KxAppInfo, RefusedIdsAreSkipped) {
  FakeProvider provider(3);
  provider.refuse = {0, 1};
  EXPECT_EQ(provider.OpenTerm(-1), 2);
  EXPECT_EQ(provider.OpenTerm(-2), foundation::kNoTerm);  // 2 is open, 0 and 1 refused
  EXPECT_FALSE(provider.IsTermOpen(0));
}

TEST(KxAppInfo, ClosingOutsideThePoolDoesNothing) {
  FakeProvider provider(1000);
  provider.CloseTerm(-1);
  provider.CloseTerm(1000);
  EXPECT_TRUE(provider.closed.empty());
  provider.CloseTerm(3);  // not open: still handed to the provider
  EXPECT_EQ(provider.closed, std::vector<foundation::TermId>{3});
}

TEST(KxAppInfo, PositionsInsideAUnit) {
  FakeProvider provider(10);
  const foundation::TermId t = provider.OpenTerm(1);
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::First), 3);
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::Next), 7);
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::First), 3);  // starts again
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::Next), 7);
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::Next), 9);
  EXPECT_EQ(provider.FindTermHit(t, 4, foundation::MarkWalk::Next), -1);
  // Id 9 lies inside the pool of 10 but was never opened. The fake itself would answer 3 for it,
  // so the -1 shows that its table was not used.
  EXPECT_EQ(provider.FindTermHit(9, 0, foundation::MarkWalk::First), -1);  // not open
  // The defaults of the base.
  EXPECT_TRUE(provider.SeekTermHit(t, 0));
  EXPECT_EQ(provider.GetSearchPos(), 0);
  EXPECT_EQ(provider.GetAppPath("x"), "");
  EXPECT_EQ(provider.GetDataFileName(81), "");
}
