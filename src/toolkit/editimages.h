#pragma once
// The pictures of an edit box and of its drop-down: the edit draws its
// frame, then its button (or the pressed button), at its own origin; the
// drop-down draws its frame and its scroll bar's track and thumb. The
// spare image is only handed on. None is owned.
#include "foundation/kximage.h"

namespace toolkit {

struct EditImages {
  KxImage* spare = nullptr;
  KxImage* button = nullptr;
  KxImage* pressedButton = nullptr;
  KxImage* dropDownFrame = nullptr;
  KxImage* editFrame = nullptr;
  KxImage* track = nullptr;
  KxImage* thumb = nullptr;

  // In the order the edit's skin setters take them; the drop-down list
  // then is as high as its frame and the button as wide as its image.
  void Set(KxImage* editFrame, KxImage* button, KxImage* pressedButton, KxImage* track, KxImage* thumb,
           KxImage* dropDownFrame, KxImage* spare, int& listHeight, int& buttonWidth);
};

}  // namespace toolkit
