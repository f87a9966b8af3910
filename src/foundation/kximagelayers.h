#pragma once
// Images drawn on top of one another, in list order, with a plain copy.
// The list does not own its images.
#include <vector>

#include "foundation/kximage.h"

class KxImageLayers {
 public:
  void Add(KxImage* image) { images_.push_back(image); }
  void Clear() { images_.clear(); }
  const std::vector<KxImage*>& Images() const { return images_; }
  void Draw(platform::DC* dc, int x, int y) const {
    for (KxImage* image : images_)
      if (image) image->Draw(dc, x, y);
  }

 private:
  std::vector<KxImage*> images_;
};
