/*
 * Answers every question about full screen sizes from one table, so a size added there is chosen
 * and parsed too.
 */
#include "platform/screensize.h"

#include <charconv>

namespace platform {
namespace {

// Ascending in both dimensions, which lets ChooseScreenSize take the last fit as the largest; the
// first entry's width is also the limit for narrow screens.
constexpr ScreenSize kSizes[] = {{800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};

}  // namespace

ScreenSize ChooseScreenSize(int desktopWidth, int desktopHeight) {
  if (IsNarrowScreen({desktopWidth, desktopHeight})) return {desktopWidth, desktopHeight};
  ScreenSize chosen = kSizes[0];
  // A 1200x800 desktop gets 1024x768, since 1152x864 is too tall.
  for (const ScreenSize& s : kSizes)
    if (s.width <= desktopWidth && s.height <= desktopHeight) chosen = s;
  return chosen;
}

bool ParseScreenSize(std::string_view text, ScreenSize& size) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  ScreenSize s;
  const auto w = std::from_chars(text.data(), text.data() + x, s.width);
  const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), s.height);
  // Each number must use up its part of the text, so "1024x768 " fails; size changes only on
  // success.
  if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{} || h.ptr != text.data() + text.size())
    return false;
  if (!IsScreenSize(s)) return false;
  size = s;
  return true;
}

bool IsScreenSize(ScreenSize size) {
  for (const ScreenSize& known : kSizes)
    if (known == size) return true;
  return false;
}

bool IsNarrowScreen(ScreenSize size) { return size.width > 0 && size.width < kSizes[0].width && size.height > 0; }

}  // namespace platform
