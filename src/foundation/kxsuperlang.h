#pragma once
// The language object's base: the current interface language (0 Persian,
// 1 Arabic, 2 English, 3 none), kept in the profile as "Name".
#include <cstdint>
#include <string>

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
  int SetLanguage(int language);
  void LoadLanguage(int defaultLanguage);
  int GetLanguage() const { return language_; }
  bool IsLoaded() const { return loaded_; }
  int GetTipFont1() const { return tipFont1_; }
  int GetTipFont2() const { return tipFont2_; }

 protected:
  std::int16_t tipFont1_ = 0;
  std::int16_t tipFont2_ = 0;

 private:
  bool loaded_ = false;
  int language_ = 3;
  std::string section_;
};
