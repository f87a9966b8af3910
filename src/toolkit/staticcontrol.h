#pragma once
// What a static item asks of its window (the static text control of the
// edit layer, type 13), beyond what it hands over on attach.
#include "foundation/kxcolor.h"
#include "foundation/language.h"

namespace toolkit {

class StaticControl {
 public:
  virtual ~StaticControl() = default;
  virtual void SetColors(KxColor background, KxColor text) = 0;
  virtual void SetFont(int fontNumber, foundation::Language language) = 0;
  // Non-zero when the text was taken.
  virtual int SetText(const char* text) = 0;
};

}  // namespace toolkit
