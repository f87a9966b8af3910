#pragma once
// Real text in the glyph encoding for the tests of the legacy converters,
// and a converter with them installed.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "convert/codetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace conv {

inline std::string Storage(std::string_view utf8) {
  const glyph::GlyphText t = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(t.ok()) << t.error;
  return t.glyphs;
}

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The names of storage glyphs with their forms ("beh/m"; "/n" isolated,
// "/f" final, "/i" initial), for tests that pin the contents of a list.
inline std::string GlyphNames(std::string_view glyphs) {
  std::string names;
  for (const char g : glyphs) {
    const glyph::GlyphRow* r = glyph::StorageRow(static_cast<std::uint8_t>(g));
    if (!names.empty()) names += ", ";
    names += r ? r->name : "?";
    if (!r) continue;
    switch (r->form) {
      case glyph::GlyphForm::Isol:
        names += "/n";
        break;
      case glyph::GlyphForm::Fina:
        names += "/f";
        break;
      case glyph::GlyphForm::Medi:
        names += "/m";
        break;
      case glyph::GlyphForm::Init:
        names += "/i";
        break;
      case glyph::GlyphForm::None:
        break;
    }
  }
  return names;
}

// Glyph text in the visual layout of a converter code (extencodings.h).
inline std::string Layout(int code, std::string_view glyphs) { return ExtCodes(ExtTables(code), glyphs); }

// A code table with the legacy converters and a converter on it.
struct LegacyConverter {
  LegacyConverter() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  CodeTable table;
  KxConverter converter;
};

// A table of {input, expected} cases of one code.
struct ConvCase {
  std::string input, expected;
};

inline void ExpectCases(LegacyConverter& legacy, int code, const std::vector<ConvCase>& cases) {
  for (const ConvCase& c : cases) EXPECT_EQ(legacy.Run(c.input, code), c.expected) << code << ": " << c.input;
}

}  // namespace conv
