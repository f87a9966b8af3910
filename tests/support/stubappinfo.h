// A data provider whose text and count operations answer nothing, for tests
// that care only about terms. Subclasses supply the term operations.
#pragma once

#include "foundation/kxappinfo.h"

namespace testing_support {

class StubAppInfo : public KxAppInfo {
 public:
  explicit StubAppInfo(int terms) : KxAppInfo(terms) {}

  std::string_view GetCaption(int32_t, int32_t) override { return {}; }
  std::string_view GetMarkedPrintText(int32_t, const KxBitSet&) override { return {}; }
  int32_t GetParagOffset(int32_t) override { return 0; }
  int32_t GetSameTextParag(int32_t p) override { return p; }
  int32_t GetParagCount() override { return 0; }
  std::string_view GetParagText(int32_t) override { return {}; }
  int32_t ParagToUnit(int32_t p) override { return p; }
  int32_t GetUnitCount() override { return 0; }
  int32_t GetMarkSetSize() override { return 1000; }
  std::string_view GetParagHitText(int32_t, const KxBitSet&) override { return {}; }
};

}  // namespace testing_support
