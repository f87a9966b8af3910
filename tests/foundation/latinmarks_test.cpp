// The Latin letters of an edit's text as the profile keeps them beside the
// text: a bit a byte, and a stored value is outside input.
#include "foundation/latinmarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Flags = std::vector<bool>;

TEST(LatinMarks, TheMarksComeBackForTheirText) {
  struct Case {
    std::string text;
    Flags letters;
  };
  const Case cases[] = {
      {"\xE9\xF1 SETON", {false, false, false, true, true, true, true, true}},
      {"abcdefghi", {true, false, false, false, false, false, false, false, true}},
      {"a", {true}},
  };
  for (const Case& c : cases) {
    const std::string value = foundation::EncodeLatinMarks(c.letters);
    EXPECT_EQ(value.size(), (c.text.size() + 7) / 8) << c.text;
    EXPECT_EQ(foundation::DecodeLatinMarks(value, c.text), c.letters) << c.text;
  }
  // No mark, no value: the text stands on its glyphs, as in an older profile.
  EXPECT_EQ(foundation::EncodeLatinMarks({false, false}), "");
  EXPECT_EQ(foundation::EncodeLatinMarks({}), "");
}

TEST(LatinMarks, AValueThatDoesNotFitItsTextIsRefused) {
  struct Case {
    const char* what;
    std::string value, text;
  };
  const Case cases[] = {
      {"too short", "", "NOTES"},
      {"too long", std::string("\x1F\x00", 2), "NOTES"},
      {"a mark past the text", "\x20", "NOTES"},
      {"a mark on a byte that is no ASCII letter", "\x04", "AB\xE9"},
      {"a mark on a digit", "\x01", "1A"},
      {"a mark on a blank", "\x02", "A B"},
  };
  for (const Case& c : cases) EXPECT_FALSE(foundation::DecodeLatinMarks(c.value, c.text)) << c.what;
}

}  // namespace
