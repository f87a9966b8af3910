#include "shell/kxcursettings.h"

#include "platform/profile.h"

int KxCurKeyboard = 0;
std::array<std::int16_t, 7> KxCurFonts{};

namespace {

constexpr std::array<std::int16_t, 7> kFontChoices[7] = {
    {1, 27, 48, 9, 27, 1, 48},  {3, 27, 49, 10, 13, 2, 49}, {27, 20, 49, 26, 12, 1, 49}, {24, 27, 2, 10, 32, 2, 49},
    {11, 24, 49, 19, 4, 2, 49}, {28, 5, 14, 24, 25, 3, 49}, {14, 28, 7, 32, 28, 3, 49},
};

int InRange(int value, int fallback) { return value >= 0 && value <= 6 ? value : fallback; }

}  // namespace

namespace shell {

const std::array<std::int16_t, 7>& FontChoiceRow(int choice) { return kFontChoices[InRange(choice, 2)]; }

void LoadSavedSettings() {
  platform::Profile& profile = platform::AppProfile();
  KxCurKeyboard = InRange(profile.GetInt("OptionDlg", "KeyBoard", 0), 0);
  const int font = InRange(profile.GetInt("OptionDlg", "CurentFont", 2), 2);
  KxCurFonts = FontChoiceRow(font);
  // What is in force goes back: a first run finds its defaults written,
  // and a value outside 0..6 is replaced by the one used.
  platform::Profile::Batch batch(profile);
  profile.WriteInt("OptionDlg", "KeyBoard", KxCurKeyboard);
  profile.WriteInt("OptionDlg", "CurentFont", font);
}

}  // namespace shell
