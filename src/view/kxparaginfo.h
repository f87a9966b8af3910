#pragma once
// One laid-out paragraph: the margins and language its leading format
// codes left.
#include <cstdint>

#include "foundation/language.h"

class KxParagInfo {
 public:
  KxParagInfo() = default;
  KxParagInfo(const KxParagInfo&) = default;
  KxParagInfo& operator=(const KxParagInfo&) = default;
  virtual ~KxParagInfo();

  void Reset() { *this = KxParagInfo(); }

  std::int32_t leftMargin = 0;
  std::int32_t rightMargin = 0;
  std::int32_t parag = -1;
  foundation::Language language = foundation::Language::Persian;
};
