#pragma once
// How the search page opens a hit: in the reading pages' text window, which
// lives beside the search page and reaches it only through the program's
// wiring. The window shows `book` (the source set to it) at `localParag`
// with `caption` in its title line and answers its modal result; with
// kGoToView the user asked to go on reading in the book view at `goTo` (a
// global paragraph). Without an opener a hit opens nowhere.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/window.h"

class KxBookParag;

namespace pages {

inline constexpr int kGoToView = 5;

struct HitToOpen {
  KxBookParag* source = nullptr;
  int book = 0;
  std::int32_t localParag = 0;
  std::string caption;
};

using HitOpener = std::function<int(platform::Window* parent, const HitToOpen& hit, std::int32_t& goTo)>;

}  // namespace pages
