#pragma once
// A button whose three faces are pieces of a skin named "<faces>.normal",
// "<faces>.hover" and "<faces>.pressed", added to a page with a window
// that hears its presses and clicks. Every skinned screen makes its tool
// buttons this way; how a piece is found (which sheet, which bitmap) is the
// screen's own.
#include <functional>
#include <string>

#include "platform/geometry.h"
#include "foundation/language.h"

class KxImage;
class KxSuperItemBank;
class KxTabButton;
class KxTabPage;

namespace platform {
class Window;
}

namespace toolkit {

using PieceLookup = std::function<KxImage*(const std::string& name)>;

struct FacedButton {
  platform::RECT place;
  std::string faces;
  int command = 0;
  int itemId = 0;
  const char* tip = nullptr;
  foundation::Language language = foundation::Language::Persian;
  bool focusOnHover = true;
};

KxTabButton* AddFacedButton(KxTabPage* page, KxSuperItemBank* bank, const PieceLookup& piece, const FacedButton& spec,
                            platform::Window* listener);

}  // namespace toolkit
