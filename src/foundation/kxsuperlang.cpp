#include "foundation/kxsuperlang.h"

#include <cassert>

#include "foundation/services.h"

KxSuperLang::KxSuperLang(const char* section) : section_(section ? section : "") {}

KxSuperLang::~KxSuperLang() { foundation::Services::Get().setProfileInt(section_, "Name", language_); }

int KxSuperLang::SetLanguage(int language) {
  if (language == language_ || language == 3 || language < 0 || language > 3) return 0;
  language_ = language;
  switch (language) {
    case 0:
      SetFarsiTexts();
      break;
    case 1:
      SetArabicTexts();
      break;
    default:
      SetEnglishTexts();
      break;
  }
  return 1;
}

void KxSuperLang::LoadLanguage(int defaultLanguage) {
  assert(!loaded_ && "the language is loaded once");
  loaded_ = true;
  int saved = foundation::Services::Get().getProfileInt(section_, "Name", defaultLanguage);
  if (saved < 0 || saved > 2) saved = defaultLanguage;
  SetLanguage(saved);
}
