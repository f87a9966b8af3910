// The stand-in shell services draw every punctuation token with the glyph
// the encoding gives the character it stands for.
#include "data/shellservices.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvrt.h"
#include "data/tavlformat.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace data {
namespace {

std::string Storage(const char* utf8) { return glyph::Utf8ToGlyphs(utf8).glyphs; }
// Shown and Printed differ only in the code passed to the converter, 52 or 46; the tests hold the
// first against the screen glyphs and the second against the print guillemets.
std::string Shown(const std::string& glyphs) { return KxConverter::Program().Convert(glyphs, 52, 1, 0, 0); }
std::string Printed(const std::string& glyphs) { return KxConverter::Program().Convert(glyphs, 46, 1, 0, 0); }

struct TokenCase {
  std::uint8_t token;
  const char* utf8;
};
// The two quotation tokens are left out: both stand for the same character, so one character alone
// could not tell which glyph is due. They are checked as a pair after the loop.
const TokenCase kTokens[] = {
    {kTokFullStop, "."},       {kTokColon, ":"},     {kTokSemicolon, ";"},  {kTokComma, ","},
    {kTokQuestion, "?"},       {kTokOpenParen, "("}, {kTokCloseParen, ")"}, {kTokOpenGuillemet, "«"},
    {kTokCloseGuillemet, "»"}, {kTokDash, "-"},      {kTokStar, "*"},       {kTokEquals, "="},
};

TEST(StandInShellServices, PunctuationShowsAsTheConverterShowsItsCharacter) {
  StandInShellServices shell;
  for (const TokenCase& t : kTokens) {
    const std::uint8_t glyph = shell.PunctuationGlyph(t.token);
    // Comparing whole strings also fails when the converter gives no glyph or more than one for
    // the character.
    EXPECT_EQ(std::string(1, char(glyph)), Shown(Storage(t.utf8))) << t.utf8;
    const glyph::GlyphRow* row = glyph::ScreenRow(glyph);
    // Stops the test before a null row is read; the tokens after it then go unchecked.
    ASSERT_NE(row, nullptr) << t.utf8;
    // Equality alone would pass if the shell and the converter agreed on a glyph that is not
    // punctuation.
    EXPECT_EQ(row->kind, glyph::GlyphKind::Punct) << t.utf8 << " drawn as " << row->name;
  }
  // The quotation tokens alternate as the converter's quotes do.
  const std::string quotes =
      std::string(1, char(shell.PunctuationGlyph(kTokOpenQuote))) + char(shell.PunctuationGlyph(kTokCloseQuote));
  // Both quotes go through one call, because the converter alternates between the opening and the
  // closing form.
  EXPECT_EQ(quotes, Shown("\"\""));
  // Without this, one glyph used for both quotes on both sides would pass.
  EXPECT_NE(quotes[0], quotes[1]);
}

TEST(StandInShellServices, PrintGuillemetsAreThePrintGlyphsOfTheirCharacters) {
  StandInShellServices shell;
  // True asks for the opening guillemet, false for the closing one.
  EXPECT_EQ(std::string(1, char(shell.PrintGuillemet(true))), Printed(Storage("«")));
  EXPECT_EQ(std::string(1, char(shell.PrintGuillemet(false))), Printed(Storage("»")));
  EXPECT_NE(shell.PrintGuillemet(true), shell.PrintGuillemet(false));
}

TEST(StandInShellServices, LinkAndFootnoteSignsAreTheEncodingsSigns) {
  StandInShellServices shell;
  const glyph::GlyphRow* link = glyph::ScreenRow(shell.LinkSign());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(std::string(link->name), "link sign");
  // The row's name ties the sign to the glyph table, and the number pins its byte.
  EXPECT_EQ(shell.LinkSign(), 14);
  EXPECT_EQ(std::string(shell.FootnoteSign()), "**");
}

}  // namespace
}  // namespace data
