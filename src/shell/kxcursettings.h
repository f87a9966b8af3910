#pragma once
// The two program-wide settings of the options: the keyboard layout of the
// typing shaper (0..6) and the seven font numbers of the font choice that
// the text views and lists use. Both are kept in the profile ("OptionDlg").
#include <array>
#include <cstdint>

extern int KxCurKeyboard;
extern std::array<std::int16_t, 7> KxCurFonts;

namespace shell {

// Row `choice` (0..6) of the font-choice table; row 2 for any other.
const std::array<std::int16_t, 7>& FontChoiceRow(int choice);
// Reads "OptionDlg"/"KeyBoard" and "CurentFont" (values outside 0..6 give
// the defaults 0 and 2) into the two settings and writes back the values
// in force.
void LoadSavedSettings();

}  // namespace shell
