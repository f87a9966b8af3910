// Cutting a line to its room with the continuation mark, measured here one
// pixel a byte: what fits stays whole, a cut keeps the line's reading start
// and no blank before the mark, and a room narrower than the mark keeps the
// mark alone.
#include <gtest/gtest.h>

#include "foundation/textcut.h"

namespace {

int Bytes(std::string_view text) { return static_cast<int>(text.size()); }

TEST(TextCut, ALineIsCutAtItsReadingEndAndEndsInTheMark) {
  const std::string dots = "\xB8\xB8\xB8";
  const struct {
    const char* text;
    int room, language;
    std::string cut;
  } cases[] = {
      {"abcdef", 6, 2, "abcdef"},        // fits exactly
      {"abcdefgh", 6, 2, "abc..."},      // three bytes for the mark
      {"abc defgh", 7, 2, "abc..."},     // the blank before the mark goes
      {"abcdefgh", 6, 0, "abc" + dots},  // the glyph mark in Persian and Arabic
      {"abcdefgh", 2, 1, dots},          // narrower than the mark
      {"", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(foundation::CutToFit(c.text, c.room, *foundation::LanguageFromStored(c.language), Bytes), c.cut);
  }
  EXPECT_EQ(foundation::ContinuationMark(foundation::Language::English), "...");
  EXPECT_EQ(foundation::ContinuationMark(foundation::Language::Persian), dots);
}

}  // namespace
