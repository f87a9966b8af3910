#include "shell/shellservices.h"

#include "convert/kxconvrt.h"
#include "data/tavlformat.h"
#include "foundation/glyphclasses.h"
#include "foundation/fontsample.h"
#include "foundation/kxstrings.h"
#include "shell/kxtvllang.h"

namespace {

// The caller stores a single byte, so a text that converts to no glyph or to several gives a
// space.
std::uint8_t ScreenGlyph(const char* utf8) {
  const std::string glyphs = foundation::ScreenGlyphsFromUtf8(utf8);
  return glyphs.size() == 1 ? static_cast<std::uint8_t>(glyphs[0]) : ' ';
}

}  // namespace

namespace shell {

ShellServices::ShellServices() : comma_(ScreenGlyph("،")), semicolon_(ScreenGlyph("؛")), question_(ScreenGlyph("؟")) {}

std::size_t ShellServices::Convert(const char* src, char* dst, std::size_t dst_size, foundation::ConverterCode code,
                                   foundation::Language language) {
  return standIn_.Convert(src, dst, dst_size, code, language);
}

const char* ShellServices::PageWord() {
  const char* word = KxTvlLang::Program().Text(text::kPageWord);
  return *word ? word : standIn_.PageWord();
}

foundation::Language ShellServices::PageWordLanguage() {
  const char* word = KxTvlLang::Program().Text(text::kPageWord);
  return *word ? KxTvlLang::Program().GetLanguage() : standIn_.PageWordLanguage();
}

std::uint8_t ShellServices::PunctuationGlyph(std::uint8_t token) {
  // The library's texts are Persian and Arabic: their comma, semicolon and
  // question mark are the Arabic script's.
  switch (token) {
    case data::kTokComma:
      return comma_;
    case data::kTokSemicolon:
      return semicolon_;
    case data::kTokQuestion:
      return question_;
    default:
      return standIn_.PunctuationGlyph(token);
  }
}

void ShellServices::Install() {
  // Static, so that the address handed over stays valid after Install returns.
  static ShellServices services;
  data::SetShellServices(&services);
  foundation::SetStringConverter(
      [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
  char operators[8] = {};
  const auto& glyphs = glyph::QueryOperatorGlyphs();
  // Stopping at seven glyphs leaves the last of the eight bytes zero, which ends the string.
  for (std::size_t i = 0; i < glyphs.size() && i < 7; ++i) operators[i] = static_cast<char>(glyphs[i].glyph);
  foundation::SetQueryOperators(operators);
}

void ShellServices::Uninstall() {
  data::SetShellServices(nullptr);
  foundation::SetStringConverter(nullptr);
  foundation::SetQueryOperators("&|^ #!.");
}

}  // namespace shell
