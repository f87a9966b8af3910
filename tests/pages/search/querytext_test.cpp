// The query edit's text as the parser reads it: the page's own characters
// (the priority signs and the question mark) become the parser's group
// signs and the matcher's wildcard byte, and the words between them are
// folded as before.
#include "pages/search/querytext.h"

#include <gtest/gtest.h>

#include "foundation/glyphtext.h"
#include "foundation/kxstrings.h"
#include "shell/shellservices.h"

namespace pages {
namespace {

class QueryTextTest : public ::testing::Test {
 protected:
  void SetUp() override { shell::ShellServices::Install(); }
  void TearDown() override { shell::ShellServices::Uninstall(); }
};

TEST_F(QueryTextTest, PageCharactersBecomeTheParserSigns) {
  const std::string word = glyph::Utf8ToGlyphs("خود").glyphs;
  const std::string folded = KxConvertQueryText(word);
  const std::string question = glyph::Utf8ToGlyphs("؟").glyphs;
  struct Case {
    const char* name;
    std::string typed, parsed;
  };
  const Case cases[] = {
      {"a word alone", word, folded},
      {"a group", std::string(1, kGroupOpenChar) + word + std::string(1, kGroupCloseChar), "(" + folded + ")"},
      {"nested groups", "\x03\x03" + word + "\x02\x02", "((" + folded + "))"},
      {"the Latin question mark", word + "?", folded + "\x1d"},
      {"the Arabic-script question mark", question + word, "\x1d" + folded},
      {"the AND glyph", word + "\xd1" + word, folded + "&" + folded},
      {"the terms of the wildcard groups",
       "1\xd2"
       "2",
       "1|2"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParserQuery(c.typed), c.parsed);
  }
}

TEST_F(QueryTextTest, TheWildcardByteNeverReachesTheConversion) {
  // Folding a word with the byte inside would change or drop it.
  const std::string word = glyph::Utf8ToGlyphs("کتاب").glyphs;
  const std::string parsed = ParserQuery(word.substr(0, 2) + "?" + word.substr(2));
  ASSERT_EQ(parsed.size(),
            KxConvertQueryText(word.substr(0, 2)).size() + 1 + KxConvertQueryText(word.substr(2)).size());
  EXPECT_EQ(parsed[KxConvertQueryText(word.substr(0, 2)).size()], kAnyOneByte);
}

}  // namespace
}  // namespace pages
