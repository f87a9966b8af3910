#pragma once
// An interface language for tests of controls that write numbers or texts
// in the interface's language: the toolkit's language object while it
// lives (toolkit::Services, which the ground empties after each test).
#include "foundation/kxsuperlang.h"
#include "toolkit/toolkitservices.h"

namespace ground {

class InterfaceLanguage : public KxSuperLang {
 public:
  explicit InterfaceLanguage(foundation::Language language) : KxSuperLang("Language") {
    SetLanguage(language);
    toolkit::Services::Get().language = this;
  }
  ~InterfaceLanguage() override {
    if (toolkit::Services::Get().language == this) toolkit::Services::Get().language = nullptr;
  }
  InterfaceLanguage(const InterfaceLanguage&) = delete;
  InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

  void SetArabicTexts() override {}
  void SetEnglishTexts() override {}
  void SetFarsiTexts() override {}
};

}  // namespace ground
