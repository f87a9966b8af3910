#pragma once

// The one type for a language, whether it is the language of the interface
// (string tables, skins, the reading direction of labels) or of a text
// (which yeh and kaf a letter is, which collation a word list uses). Files
// and the profile store it as a small integer; `LanguageFromStored` is the
// only way such a number becomes a `Language`, so a damaged value is
// refused at the boundary instead of indexing a table out of range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace foundation {

enum class Language : std::uint8_t { Persian = 0, Arabic = 1, English = 2 };

inline constexpr int kLanguageCount = 3;
inline constexpr Language kAllLanguages[kLanguageCount] = {Language::Persian, Language::Arabic, Language::English};

// The number a file or the profile keeps for `language`.
constexpr int StoredLanguage(Language language) { return static_cast<int>(language); }

// The place of `language` in a table that has a row for each language.
constexpr std::size_t LanguageIndex(Language language) { return static_cast<std::size_t>(language); }

// The language a stored number names, or nothing when the number is out of
// range.
constexpr std::optional<Language> LanguageFromStored(long long stored) {
  if (stored < 0 || stored >= kLanguageCount) return std::nullopt;
  return static_cast<Language>(stored);
}

// Text languages: English text is read with the Persian letter forms, so a
// text language is Persian or Arabic.
constexpr Language TextLanguageOf(Language language) {
  return language == Language::Arabic ? Language::Arabic : Language::Persian;
}

constexpr bool IsRightToLeft(Language language) { return language != Language::English; }

// The short names of the command line (`--lang fa|ar|en`).
constexpr std::string_view LanguageCode(Language language) {
  switch (language) {
    case Language::Persian:
      return "fa";
    case Language::Arabic:
      return "ar";
    case Language::English:
      return "en";
  }
  return "fa";
}

constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "fa") return Language::Persian;
  if (code == "ar") return Language::Arabic;
  if (code == "en") return Language::English;
  return std::nullopt;
}

}  // namespace foundation
