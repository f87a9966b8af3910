/*
 * Gives the data library the shell's own text services: conversion, the word for a page and the
 * Arabic script's punctuation, with standIn_ answering where the shell has nothing of its own.
 * Install registers one shared instance together with the string converter and the query
 * operators, and Uninstall replaces all three.
 */
#include "shell/kxtavelshellservices.h"

#include "convert/kxconvrt.h"
#include "data/kxtavlformat.h"
#include "foundation/glyphclasses.h"
#include "foundation/kxfontsample.h"
#include "foundation/kxstrings.h"
#include "shell/kxtvllang.h"

namespace {

std::uint8_t ScreenGlyph(const char* utf8) {
  // A mark that does not come out as exactly one glyph becomes a blank, since each member holds a
  // single byte.
  const std::string glyphs = KxScreenGlyphsFromUtf8(utf8);
  return glyphs.size() == 1 ? static_cast<std::uint8_t>(glyphs[0]) : ' ';
}

}  // namespace

KxTavelShellServices::KxTavelShellServices()
    : comma_(ScreenGlyph("،")), semicolon_(ScreenGlyph("؛")), question_(ScreenGlyph("؟")) {}

std::size_t KxTavelShellServices::Convert(const char* src, char* dst, std::size_t dst_size, tavl::ConvertCode code) {
  return standIn_.Convert(src, dst, dst_size, code);
}

const char* KxTavelShellServices::PageWord() {
  const char* word = KxTvlLang::Program().Text(kxtext::kPageWord);
  return *word ? word : standIn_.PageWord();
}

std::uint8_t KxTavelShellServices::PunctuationGlyph(std::uint8_t token) {
  // The library's texts are Persian and Arabic: their comma, semicolon and
  // question mark are the Arabic script's.
  switch (token) {
    case tavl::kTokComma:
      return comma_;
    case tavl::kTokSemicolon:
      return semicolon_;
    case tavl::kTokQuestion:
      return question_;
    default:
      return standIn_.PunctuationGlyph(token);
  }
}

void KxTavelShellServices::Install() {
  // Static, so the pointer handed over stays valid after Install returns.
  static KxTavelShellServices services;
  tavl::SetShellServices(&services);
  KxSetStringConverter(
      [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
  char operators[8] = {};
  const auto& glyphs = glyph::QueryOperatorGlyphs();
  // At most 7 glyphs are copied, so the eighth byte stays zero and ends the string.
  for (std::size_t i = 0; i < glyphs.size() && i < 7; ++i) operators[i] = static_cast<char>(glyphs[i].glyph);
  KxSetQueryOperators(operators);
}

void KxTavelShellServices::Uninstall() {
  tavl::SetShellServices(nullptr);
  KxSetStringConverter(nullptr);
  KxSetQueryOperators("&|^ #!.");
}
