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
// The digit-variant flag of the display and print conversions (codes 52
// and 46) that gives the interface's digits: 1 in the Arabic interface.
// A printout of what the user wrote takes it too, so that the paper shows
// the digits the screen showed.
int InterfaceDigitVariant();

}  // namespace toolkit
