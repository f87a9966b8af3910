/*
 * Stores an edit's colours and borrowed pictures, and takes two layout sizes from the pictures.
 */
#include "toolkit/editimages.h"

namespace toolkit {

// The arguments start with the background, while the fields start with the highlight.
void EditColors::Set(KxColor backgroundColor, KxColor textColor, KxColor highlightColor, KxColor frameFirstColor,
                     KxColor frameSecondColor) {
  background = backgroundColor;
  text = textColor;
  highlight = highlightColor;
  frameFirst = frameFirstColor;
  frameSecond = frameSecondColor;
}

void EditImages::Set(KxImage* editFrameImage, KxImage* buttonImage, KxImage* pressedImage, KxImage* trackImage,
                     KxImage* thumbImage, KxImage* dropDownFrameImage, KxImage* spareImage, int& listHeight,
                     int& buttonWidth) {
  editFrame = editFrameImage;
  button = buttonImage;
  pressedButton = pressedImage;
  track = trackImage;
  thumb = thumbImage;
  dropDownFrame = dropDownFrameImage;
  spare = spareImage;
  // A null frame leaves the caller's listHeight as it was, and a null button does the same for
  // buttonWidth.
  if (dropDownFrame) listHeight = dropDownFrame->GetHeight();
  if (button) buttonWidth = button->GetWidth();
}

}  // namespace toolkit
