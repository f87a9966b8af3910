#pragma once
// Numbers as the program writes them on its screens: in the interface's
// digits, whatever the language of the text around them, so that one
// screen never shows two shapes of a digit (۴ beside ٤).
#include <string>

namespace toolkit {

// `number` in display glyphs, in reading order: the Arabic shapes ٢ ٤ ٥ ٦
// in the Arabic interface; otherwise the ASCII digits, which the Persian
// faces draw in their own shapes and the English ones as Latin digits.
std::string InterfaceNumber(long long number);

}  // namespace toolkit
