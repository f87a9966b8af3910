// Words of the other language inside a book's text (an Arabic quotation in
// a Persian book): the connecting glyphs of yeh and kaf are one for both,
// so the builder writes where such a run starts, and the view text says so
// with a language code that changes no glyph on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/kxtavlinfo.h"
#include "data/shellservices.h"
#include "foundation/printmarkup.h"
#include "foundation/glyphtext.h"
#include "foundation/viewmarkup.h"
#include "languageruns.h"
#include "libraryfixture.h"
#include "tokenencoder.h"

namespace data::test {
namespace {

using foundation::Language;

// The token code of `text` in a book of `language`, each word written as
// "w" (its letters are not what these tests look at) and each language
// run by its language: "w [ar] w w [fa] w".
std::string Runs(const std::string& text, Language language) {
  builder::TokenEncoder encoder;
  std::vector<builder::Piece> pieces;
  EXPECT_TRUE(encoder.Parse(text, builder::ParagKind::kText, {"x", 1}, &pieces)) << encoder.Error();
  std::string code;
  encoder.Emit(
      pieces, language, [](const std::vector<std::string>&) { return 0; }, &code);
  std::string shown;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const auto t = std::uint8_t(code[i]);
    if (t == kTokLanguage && i + 1 < code.size()) {
      shown += DecodeLanguageRun(std::uint8_t(code[i + 1])) == Language::Arabic ? "[ar] " : "[fa] ";
      i += 3;
    } else if (t != ' ' && (IsLetterToken(t) || (t >= kTokFirstCommon && t <= kTokLastCommon))) {
      shown += "w ";
      while (i + 1 < code.size() && IsLetterToken(std::uint8_t(code[i + 1]))) ++i;
    }
  }
  return shown;
}

TEST(LanguageRuns, AWordOnlyTheOtherLanguageReadsAsWrittenOpensARun) {
  struct Case {
    const char* what;
    std::string text;
    Language book;
    std::string expected;
  };
  const Case cases[] = {
      // «البيت» and «يكثر» join an Arabic yeh or kaf; «الذي» ends in the
      // Arabic yeh's own glyph and «العتاب» has neither: both languages
      // read them alike, as they do «می‌گفت», whose yeh the non-joiner
      // ends. «بیرون» joins a Persian yeh: the book's own again.
      {"an Arabic quotation in a Persian book",
       "می‌گفت: {q البيت الذي يكثر فيه العتاب.} و بیرون رفت", Language::Persian,
       "w [ar] w w w w w w [fa] w w "},
      {"a Persian quotation in an Arabic book", "قوله: «هر که خود را شناخت، از دیگران کمتر گله کرد» كلمة فارسية",
       Language::Arabic, "w w [fa] w w w w w w w w w [ar] w w "},
      {"words both languages read alike open no run", "خط را از العتاب و الذي بنویس", Language::Persian,
       "w w w w w w w "},
      {"a word the book's language reads opens none", "البيت فيه", Language::Arabic, "w w "},
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(c.text, c.book), c.expected) << c.what;
}

// The texts written whole (about texts, dictionary meanings) say their runs
// with the views' language code before the run's first word.
TEST(LanguageRuns, AWholeTextSaysItsRunsWithTheViewsCode) {
  const std::string ar = foundation::ViewLanguageCode(Language::Arabic),
                    fa = foundation::ViewLanguageCode(Language::Persian);
  const auto glyphs = [](const std::string& utf8) { return glyph::Utf8ToGlyphs(utf8).glyphs; };
  struct Case {
    std::string text;
    Language language;
    std::string expected;
  };
  const Case cases[] = {
      {"شرح على كتاب «آیین شاگردی» يفسر ألفاظه", Language::Arabic,
       glyphs("شرح على كتاب") + " " + fa + glyphs("«آیین شاگردی»") + " " + ar + glyphs("يفسر ألفاظه")},
      {"مكان تحفظ فيه الكتب", Language::Arabic, glyphs("مكان تحفظ فيه الكتب")},
      {"في مكان تحفظ", Language::Persian, glyphs("في") + " " + ar + glyphs("مكان تحفظ")},
      // A Latin run is stored turned round, its blanks among its own words.
      {"نسخهٔ Tavelon beta كتاب", Language::Persian, glyphs("نسخهٔ Tavelon beta") + " " + ar + glyphs("كتاب")},
  };
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(builder::EncodeInLanguageRuns(c.text, c.language, &out, &error)) << error;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  std::string out, error;
  EXPECT_FALSE(builder::EncodeInLanguageRuns("این يکي", Language::Persian, &out, &error));
  EXPECT_NE(error.find("يکي"), std::string::npos) << error;
}

TEST(LanguageRuns, AWordNoLanguageReadsBackIsRefused) {
  // A joined Arabic yeh and a joined keheh: the one glyph of each is read as
  // the letters of one language.
  builder::TokenEncoder encoder;
  std::vector<builder::Piece> pieces;
  EXPECT_FALSE(encoder.Parse("این يکي", builder::ParagKind::kText, {"book.txt", 7}, &pieces));
  EXPECT_NE(encoder.Error().find("book.txt:7"), std::string::npos) << encoder.Error();
  EXPECT_NE(encoder.Error().find("يکي"), std::string::npos) << encoder.Error();
}

// The view text and the printout carry the run as a language code before
// its first word and the book's language again before the next word only
// the book's language reads so. A footnote set in the printout's text
// starts in the book's language, and the run goes on after it.
TEST(LanguageRuns, TheViewTextAndThePrintoutSayTheLanguageOfARun) {
  const auto folder = TempFolder("runs");
  std::string source = kFixtureSource;
  const std::string line = "این کتاب برای آزمون است.";
  source.replace(source.find(line), line.size(), "گفت: {q البيت الذي يكثر[^یکی کم] فيه.} و بیرون رفت");
  builder::LibraryBuilder builder;
  ASSERT_TRUE(BuildFixture(folder, &builder, source));
  KxTavlInfo info(folder.string() + "/");
  const std::int32_t parag = info.GetBookFirstParag(0) + 1;  // after the heading
  const std::string text(info.GetParagText(parag));
  const std::string arabic = foundation::ViewLanguageCode(Language::Arabic),
                    persian = foundation::ViewLanguageCode(Language::Persian);
  const std::size_t quote = text.find("\\i\x02"), run = text.find(arabic), back = text.find(persian),
                    close = text.find("\\E", quote);
  ASSERT_NE(quote, std::string::npos) << text;
  EXPECT_EQ(run, quote + 3) << "the run starts at the quotation's first word";
  EXPECT_GT(back, close) << "and ends before «بیرون», after the quotation";
  EXPECT_NE(back, std::string::npos);
  // In print: Persian, Arabic from «البيت», Persian in the footnote, Arabic
  // again after it, Persian from «و».
  const std::string printed(info.GetPrintText(parag, 1));
  EXPECT_EQ(printed.find("\\G"), std::string::npos) << printed;
  const auto word = [](std::string_view utf8) {
    return data::ConvertText(glyph::Utf8ToGlyphs(utf8).glyphs, foundation::kCodePrint, Language::Arabic);
  };
  std::vector<std::size_t> at;
  const std::string fa = foundation::PrintLanguageCode(Language::Persian),
                    ar = foundation::PrintLanguageCode(Language::Arabic);
  for (const std::string& piece :
       {fa, ar, word("البيت"), std::string("\xFC"), fa, std::string("\xFB"), ar, fa, word("بیرون")}) {
    at.push_back(printed.find(piece, at.empty() ? 0 : at.back() + 1));
    EXPECT_NE(at.back(), std::string::npos) << at.size() << " in " << printed;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace data::test
