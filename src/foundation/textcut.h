#pragma once
// Cutting a line of glyph text to its room: what does not fit goes from its
// reading end, and a continuation mark stands there instead, so a reader
// sees that the text goes on. Labels, skin captions and tree headings cut
// alike.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace foundation {

// The screen glyph of the ellipsis dot, which no letter of the library's
// texts has: a copy of a cut text gives each as a full stop.
inline constexpr char kEllipsisDot = '\xB8';

// The mark a cut text ends in: three ellipsis dots of the screen glyphs,
// three full stops in English, whose fonts have no ellipsis dot.
std::string ContinuationMark(Language language);

// `text`, one line in reading order, cut from its end until it and the mark
// fit `room` pixels as `width` measures them, then ended in the mark; the
// text itself when it fits. A text too wide for even the mark alone keeps
// only the mark.
std::string CutToFit(std::string_view text, int room, Language language,
                     const std::function<int(std::string_view)>& width);

}  // namespace foundation
