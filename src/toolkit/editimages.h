#pragma once
// The colours and pictures of an edit box and of its drop-down. Pictures: the edit draws its
// frame, then its button (or the pressed button), at its own origin; the
// drop-down draws its frame and its scroll bar's track and thumb. The
// spare image is only handed on. None is owned.
#include "foundation/kxcolor.h"
#include "foundation/kximage.h"

namespace toolkit {

// An edit's five colours, as its colour setters take them.
struct EditColors {
  KxColor highlight = foundation::kRed;
  KxColor background = foundation::kWhite;
  KxColor frameSecond = foundation::kWhite;
  KxColor text = foundation::kBlack;
  KxColor frameFirst = foundation::kDarkGrey;

  void Set(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond);
};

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
