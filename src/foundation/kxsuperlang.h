#pragma once
// The language object's base: the current interface language, kept in the
// profile as "Name" (3 while none is chosen).
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/language.h"

class KxSuperLang {
 public:
  explicit KxSuperLang(const char* section);
  virtual ~KxSuperLang();
  KxSuperLang(const KxSuperLang&) = delete;
  KxSuperLang& operator=(const KxSuperLang&) = delete;

  virtual void SetArabicTexts() = 0;
  virtual void SetEnglishTexts() = 0;
  virtual void SetFarsiTexts() = 0;

  // 1 when the language changed and the tables were refilled, else 0.
  int SetLanguage(foundation::Language language);
  void LoadLanguage(foundation::Language defaultLanguage);
  // Persian until a language is chosen.
  foundation::Language GetLanguage() const { return language_.value_or(foundation::Language::Persian); }
  std::optional<foundation::Language> ChosenLanguage() const { return language_; }
  bool IsLoaded() const { return loaded_; }
  int GetTipFont1() const { return tipFont1_; }
  int GetTipFont2() const { return tipFont2_; }

 protected:
  std::int16_t tipFont1_ = 0;
  std::int16_t tipFont2_ = 0;

 private:
  bool loaded_ = false;
  std::optional<foundation::Language> language_;
  std::string section_;
};
