/*
 * Carries the interface language from the profile to the derived class's text tables and back.
 * LoadLanguage reads it once, SetLanguage refills the tables on a change, and the destructor
 * writes the choice.
 */
#include "foundation/kxsuperlang.h"

#include <cassert>

#include "foundation/services.h"

KxSuperLang::KxSuperLang(const char* section) : section_(section ? section : "") {}

namespace {

// What the profile keeps while no language was chosen.
constexpr int kNoLanguage = 3;

}  // namespace

KxSuperLang::~KxSuperLang() {
  foundation::Services::Get().setProfileInt(section_, "Name",
                                            language_ ? foundation::StoredLanguage(*language_) : kNoLanguage);
}

int KxSuperLang::SetLanguage(foundation::Language language) {
  // Before the first choice language_ is empty and equals no language, so choosing Persian still
  // fills the tables although GetLanguage already answers Persian.
  if (language == language_) return 0;
  language_ = language;
  switch (language) {
    case foundation::Language::Persian:
      SetFarsiTexts();
      break;
    case foundation::Language::Arabic:
      SetArabicTexts();
      break;
    case foundation::Language::English:
      SetEnglishTexts();
      break;
  }
  return 1;
}

void KxSuperLang::LoadLanguage(foundation::Language defaultLanguage) {
  assert(!loaded_ && "the language is loaded once");
  loaded_ = true;
  const int saved =
      foundation::Services::Get().getProfileInt(section_, "Name", foundation::StoredLanguage(defaultLanguage));
  // A stored number that maps to no language falls back to the default.
  SetLanguage(foundation::LanguageFromStored(saved).value_or(defaultLanguage));
}
