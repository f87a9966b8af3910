// What a Persian name edit holds for a name: its storage glyphs, with the
// replacement mark for each character that has none.
#include "edit/nameedit.h"

#include <gtest/gtest.h>

#include "foundation/glyphtext.h"

namespace {

std::string GlyphsOf(const char* utf8) { return glyph::Utf8ToGlyphs(utf8).glyphs; }

}  // namespace

TEST(NameEditTest, ANameBecomesItsGlyphsWithTheMarkForWhatHasNone) {
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"کتاب", GlyphsOf("کتاب")},
      {"notes 12", GlyphsOf("notes 12")},
      {"کتاب\x01", GlyphsOf("کتاب?")},
      {"a\xFF"
       "b",
       GlyphsOf("a?b")},
      {"\xE2\x82\xAC", GlyphsOf("?")},
      // A joiner beside a Latin letter or at the start: the letters stay.
      {"ک\xE2\x80\x8D"
       "a",
       GlyphsOf("ک\xE2\x80\x8D"
                "a")},
      {"\xE2\x80\x8D"
       "کتاب",
       GlyphsOf("\xE2\x80\x8D"
                "کتاب")},
  };
  for (const Case& c : cases) {
    const std::string got = edit::NameEditText(c.name, foundation::Language::Persian);
    EXPECT_FALSE(got.empty()) << c.name;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}
