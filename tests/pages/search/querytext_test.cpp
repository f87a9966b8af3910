// The query edit's text as the parser reads it: the page's own characters
// (the priority signs and the question mark) become the parser's group
// signs and the matcher's wildcard byte, and the words between them are
// folded as before.
#include "pages/search/querytext.h"

#include <gtest/gtest.h>

#include "convert/kxconvrt.h"
#include "data/kxparser.h"
#include "foundation/convertercodes.h"
#include "foundation/fontsample.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtext.h"
#include "foundation/kxstrings.h"
#include "shell/shellservices.h"
#include "support/ground/servicesground.h"

namespace pages {
namespace {

class QueryTextTest : public ground::ServicesGround {};

TEST_F(QueryTextTest, PageCharactersBecomeTheParserSigns) {
  const std::string word = foundation::ScreenGlyphsFromUtf8("خود");
  const std::string folded = KxConvertQueryText(word);
  const std::string question = foundation::ScreenGlyphsFromUtf8("؟");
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
      {"the ordered AND glyph, not a question mark", word + "\xd7" + word, folded + "." + folded},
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

// The edit leaves the last letter typed joined until a blank or a sign
// follows; the word is searched as written, with its last letter unjoined.
TEST_F(QueryTextTest, AWordsLastLetterIsReadUnjoined) {
  const glyph::ScreenShapingLists& shaping = glyph::ScreenShaping();
  const std::string word = foundation::ScreenGlyphsFromUtf8("است");
  const std::size_t at = shaping.k.find(word.back());
  ASSERT_NE(at, std::string::npos);
  std::string joined = word;
  joined.back() = shaping.j[at];  // the medial teh the edit shows while typing
  const std::string other = foundation::ScreenGlyphsFromUtf8("علم");
  std::string otherJoined = other;
  otherJoined.back() = shaping.j[shaping.k.find(other.back())];
  const std::string kashida(1, static_cast<char>(glyph::kScreenKashida));
  struct Case {
    const char* name;
    std::string typed, asWritten;
  };
  const Case cases[] = {
      {"at the end of the text", joined, word},
      {"before an operator glyph", joined + "\xd1" + otherJoined, word + "\xd1" + other},
      {"before a group closer", "\x03" + joined + "\x02", "\x03" + word + "\x02"},
      {"before a question mark", joined + "?", word + "?"},
      {"before a blank", joined + " " + other, word + " " + other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParserQuery(c.typed), ParserQuery(c.asWritten));
  }
  // Inside a word, and before the kashida that stretches it, a joined letter
  // stays joined.
  EXPECT_NE(ParserQuery(joined + kashida), ParserQuery(word + kashida));
}

TEST_F(QueryTextTest, TheWildcardByteNeverReachesTheConversion) {
  // Folding a word with the byte inside would change or drop it.
  const std::string word = foundation::ScreenGlyphsFromUtf8("کتاب");
  const std::string parsed = ParserQuery(word.substr(0, 2) + "?" + word.substr(2));
  ASSERT_EQ(parsed.size(),
            KxConvertQueryText(word.substr(0, 2)).size() + 1 + KxConvertQueryText(word.substr(2)).size());
  EXPECT_EQ(parsed[KxConvertQueryText(word.substr(0, 2)).size()], kAnyOneByte);
}

// The parser names an unknown word of the page's query as it reads,
// wherever its number stands: alone, after letters or before them (the
// query, as the index, holds each number turned); a right-to-left message
// holds the number turned again, as its line is drawn from the right.
TEST_F(QueryTextTest, AnUnknownWordIsNamedAsItReadsWhereverItsNumberStands) {
  const char* const texts[7] = {"0", "1", "2", "3", "4", "unknown: %s", "6"};
  KxParser::SetErrorTexts(texts);
  const std::string sin = ParserQuery(foundation::ScreenGlyphsFromUtf8("سن"));
  const struct Case {
    const char* typed;    // in reading order
    std::string reading;  // the query's bytes in reading order
  } cases[] = {
      {"98765", "98765"},
      {"98765سن", "98765" + sin},
      {"سن98765", sin + "98765"},
      {"12سن345", "12" + sin + "345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string query = ParserQuery(foundation::ScreenGlyphsFromUtf8(c.typed));
    ASSERT_NE(query, c.reading) << "the query holds its numbers turned";
    // No word list: every word is unknown.
    KxParser parser(query.c_str(), nullptr, nullptr, 0);
    EXPECT_FALSE(parser.Parse());
    ASSERT_EQ(parser.GetErrorCode(), data::kParseUnknownWord);
    int32_t offset = -1;
    EXPECT_EQ(std::string(parser.GetErrorText(offset, 20, false)), "unknown: " + c.reading);
    for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic})
      EXPECT_EQ(std::string(parser.GetErrorText(offset, 20, true, language)),
                "unknown: " + KxConverter::Program().Convert(query, foundation::kCodeDisplay));
  }
  KxParser::SetErrorTexts(nullptr);
}

}  // namespace
}  // namespace pages
