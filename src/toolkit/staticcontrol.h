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
  // A file name as the file system has it (any bytes, UTF-8 where they are
  // text), shown as the file dialogs show names.
  virtual int SetFileName(const char* bytes) = 0;
};

}  // namespace toolkit
