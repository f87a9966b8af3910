/*
 * Switches the interface between three languages and writes dates and times in the chosen one.
 * Each language override ends in Fill, which swaps the text table, fonts and parser errors
 * together. Date and time share one buffer, so a returned string lasts only until the next such
 * call.
 */
#include "shell/kxtvllang.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/kxparser.h"
#include "foundation/kxsolardate.h"
#include "platform/profile.h"
#include "shell/texts.h"

namespace {

struct Fonts {
  std::int16_t caption, tab[4];
};
// Persian, Arabic, English.
constexpr Fonts kFonts[3] = {{84, {32, 24, 20, 19}}, {84, {32, 12, 20, 19}}, {0, {23, 22, 23, 15}}};

std::tm LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return now;
}

}  // namespace

KxTvlLang::KxTvlLang() : KxSuperLang("Language") {}

KxTvlLang& KxTvlLang::Program() {
  // Never destroyed: nothing it would write at the very end is left to read.
  static KxTvlLang* const language = new KxTvlLang;
  return *language;
}

void KxTvlLang::LoadSaved() {
  if (!IsLoaded()) {
    LoadLanguage(foundation::Language::Persian);
    return;
  }
  // A stored value that maps to no language falls back to Persian.
  const int saved = platform::AppProfile().GetInt("Language", "Name", 0);
  SetLanguage(foundation::LanguageFromStored(saved).value_or(foundation::Language::Persian));
}

void KxTvlLang::Fill(foundation::Language language) {
  const std::size_t row = foundation::LanguageIndex(language);
  texts_ = shell::texts::kTexts[row];
  tipFont1_ = 0;
  tipFont2_ = 90;
  captionFont_ = kFonts[row].caption;
  std::copy(std::begin(kFonts[row].tab), std::end(kFonts[row].tab), tabFonts_);
  // Text reads texts_, so the table must be set first; code 6 takes entry 11.
  for (int code = 0; code < 7; ++code) parserErrors_[code] = Text(shell::text::kParserErrors + code);
  // The parser speaks the interface's language from now on.
  KxParser::SetErrorTexts(parserErrors_);
}

const char* KxTvlLang::Text(int entry) const {
  if (!texts_ || entry < 0 || entry >= shell::texts::kEntryCount || !texts_[entry]) return "";
  return texts_[entry];
}

// Reverses dateTime_ in place and takes only the length from `text`, so callers pass the buffer
// itself: 14:07 becomes 70:41 in Persian and Arabic.
const char* KxTvlLang::Reversed(const char* text) {
  if (GetLanguage() != foundation::Language::English) std::reverse(dateTime_, dateTime_ + std::strlen(text));
  return dateTime_;
}

const char* KxTvlLang::GetDateText(const std::tm& now) {
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1 before the solar
  // conversion rewrites all three.
  int year = now.tm_year + 1900, month = now.tm_mon + 1, day = now.tm_mday;
  if (GetLanguage() == foundation::Language::Persian) KxGregorianToSolar(year, month, day);
  std::snprintf(dateTime_, sizeof dateTime_, "%d/%d/%d", year, month, day);
  return Reversed(dateTime_);
}

const char* KxTvlLang::GetTimeText(const std::tm& now) {
  // The minutes in two digits: 14:7 would read as seven past two but also
  // as seventy past, and 9:5 as 9:50.
  std::snprintf(dateTime_, sizeof dateTime_, "%d:%02d", now.tm_hour, now.tm_min);
  return Reversed(dateTime_);
}

const char* KxTvlLang::GetDateText() { return GetDateText(LocalNow()); }
const char* KxTvlLang::GetTimeText() { return GetTimeText(LocalNow()); }
