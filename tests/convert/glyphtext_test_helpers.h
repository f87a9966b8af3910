#pragma once
// Real Persian and Arabic text in the glyph encoding for the converter
// tests: storage text made from UTF-8 by the encoding's own converter, and
// code page 1256 from the platform layer, as the clipboard converts it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/glyphtext.h"
#include "platform/codepage.h"

namespace conv {

inline std::string Storage(std::string_view utf8) {
  const glyph::GlyphText t = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(t.ok()) << t.error << " in " << utf8;
  return t.glyphs;
}

// Logical text as code page 1256 holds it: the Persian yeh, which the code
// page lacks, is written as the Arabic one.
inline std::string AsCp1256Holds(std::string utf8) {
  for (std::size_t at; (at = utf8.find("\xDB\x8C")) != std::string::npos;) utf8.replace(at, 2, "\xD9\x8A");
  return utf8;
}

inline std::string Utf8ToCp1256(std::string_view utf8) {
  return platform::Utf8ToCp1256(AsCp1256Holds(std::string(utf8)));
}

// A screen or print text described glyph by glyph as "letter/form", so that
// the expectations read as text: "سلام" on screen is "س/i لا/f م/n".
inline std::string Utf8Of(char32_t cp) {
  std::string out;
  platform::AppendUtf8(out, cp);
  return out;
}

inline std::string DescribeScreen(std::string_view screen) {
  static const char* const kForms[] = {"", "/n", "/f", "/m", "/i"};
  std::string out;
  for (const char ch : screen) {
    const glyph::GlyphRow* r = glyph::ScreenRow(static_cast<std::uint8_t>(ch));
    if (!out.empty()) out += ' ';
    if (r && r->cp >= 0x80) {
      out += Utf8Of(r->cp);
      if (r->cp2) out += Utf8Of(r->cp2);
      out += kForms[static_cast<int>(r->form)];
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

// The screen or print byte of a character in a form, as the master table
// gives it (-1 when it has none).
inline int LayoutByteOf(bool print, char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == cp && r.cp2 == cp2 && r.form == form && r.d >= 0 && r.role != glyph::GlyphRole::Alias) {
      return print ? r.printByte() : r.d;
    }
  }
  return -1;
}
inline std::string ScreenOf(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  return std::string(1, static_cast<char>(LayoutByteOf(false, cp, form, cp2)));
}
inline std::string PrintOf(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  return std::string(1, static_cast<char>(LayoutByteOf(true, cp, form, cp2)));
}

}  // namespace conv
