// The parser as one table: a query and the tree it builds, or the error code
// and byte offset it reports. Latin alphabet (mode 2) unless the row says 0.

#include <gtest/gtest.h>

#include "data/alphabet.h"
#include "convert/kxconvrt.h"
#include "data/kxparser.h"
#include "foundation/glyphclasses.h"
#include "latinwordindex.h"

namespace {

struct Row {
  const char* query;
  const char* tree;  // empty when the query is refused
  int code;
  int offset;
  int mode = 2;
};

const Row kRows[] = {
    {"A B", "PHR<0,0>(a,b)", -1, 0},
    {"A|B&C", "OR(a,AND(b,c))", -1, 0},
    {"A&B|C", "OR(AND(a,b),c)", -1, 0},
    {"A ^ B ^ C", "XOR(a,XOR(b,c))", -1, 0},
    {"A . B", "ORD(a,b)", -1, 0},
    {"A =3= B", "PHR<3,0>(a,b)", -1, 0},
    {"A =3 = B", "PHR<3,0>(a,b)", -1, 0},
    {"A=3=B", "PHR<3,0>(a,b)", -1, 0},
    {"A == B", "PHR<0,0>(a,b)", -1, 0},
    {"A +2+ B", "PHR<2,1>(a,b)", -1, 0},
    {"A -2- B", "PHR<2,-1>(a,b)", -1, 0, 0},
    {"  A  ", "a", -1, 0},
    {"!#A", "NOT(FIRST(a))", -1, 0},
    {"!A & B", "AND(NOT(a),b)", -1, 0},
    {")A|B( C", "PHR<0,0>(OR(a,b),c)", -1, 0},
    {"A )B|C(", "PHR<0,0>(a,OR(b,c))", -1, 0},
    {")))A(((", "a", -1, 0},
    {"a", "a", -1, 0},
    {"1 | 2", "OR(1,2)", -1, 0},
    // errors
    {")A B", "", data::kParseUnclosedGroup, 4},
    {"", "", data::kParseMissingOperand, 0},
    {"A -2- B", "", data::kParseMissingOperand, 2},
    {"A & | B", "", data::kParseMissingOperand, 4},
    {"A &", "", data::kParseMissingOperand, 3},
    {"& A", "", data::kParseMissingOperand, 0},
    {")(", "", data::kParseMissingOperand, 1},
    {")A(B", "", data::kParseBadCharacter, 3},
    {"A)B(", "", data::kParseBadCharacter, 1},
    {"A * B", "", data::kParseBadCharacter, 2},
    {"A & & B", "", data::kParseRepeatedOperator, 4},
    {"!!A", "", data::kParseRepeatedOperator, 1},
    {"##A", "", data::kParseRepeatedOperator, 1},
    {"A B (", "", data::kParseMissingOperator, 4},
    {"A | B (", "", data::kParseMissingOperator, 6},
    {"Q", "", data::kParseUnknownWord, 1},
    {"A & Zebra", "", data::kParseUnknownWord, 9},
    {"A =3 B", "", data::kParseUnclosedDistance, 5},
    {"A +2", "", data::kParseUnclosedDistance, 4},
    {"A =3+ B", "", data::kParseUnclosedDistance, 4},
    // the first error in the query is the one reported
    {"A * Q", "", data::kParseBadCharacter, 2},
    {"Q * A", "", data::kParseUnknownWord, 1},
};

std::unique_ptr<SearchFixture> Library() {
  return std::make_unique<SearchFixture>(std::vector<std::vector<std::string>>{{"A", "B", "C"}, {"C", "B"}, {"a"}},
                                         std::vector<int32_t>{0});
}

}  // namespace

TEST(KxParser, Table) {
  auto lib = Library();
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string("[") + row.query + "]");
    KxParser parser(row.query, &lib->Info(), &lib->Words(), row.mode);
    auto root = parser.Parse();
    if (*row.tree) {
      ASSERT_TRUE(root) << "code " << parser.GetErrorCode() << " at " << parser.GetErrorOffset();
      EXPECT_EQ(DumpTree(root.get(), lib->Words()), row.tree);
    } else {
      EXPECT_FALSE(root);
      EXPECT_EQ(parser.GetErrorCode(), row.code);
      EXPECT_EQ(parser.GetErrorOffset(), row.offset);
    }
  }
}

TEST(KxParser, ErrorTexts) {
  auto lib = Library();
  int32_t offset = -1;
  KxParser longWord("Abcdefghijklmnopqrstuvwxy", &lib->Info(), &lib->Words(), 2);
  EXPECT_FALSE(longWord.Parse());
  EXPECT_STREQ(longWord.GetErrorText(offset, 20, false),
               "This Word is not available whithin the difined range.\nAbcdefghijklmnopqrst...");
  EXPECT_EQ(offset, 25);
  // The unclosed distance has its own text, without a placeholder.
  KxParser distance("A =3 B", &lib->Info(), &lib->Words(), 2);
  EXPECT_FALSE(distance.Parse());
  const std::string text = distance.GetErrorText(offset, 20, false);
  EXPECT_EQ(text.find('%'), std::string::npos);
  EXPECT_NE(text, "The '(' is forgotten.");
  EXPECT_EQ(offset, 5);
}

TEST(KxParser, InstalledErrorTextsAreTextsNotFormats) {
  // The word goes in place of the first "%s"; other "%" signs stay as
  // they are.
  const char* const texts[7] = {"0", "1", "2", "3", "4", "%d%% of %s is not %s here %n", "6"};
  KxParser::SetErrorTexts(texts);
  auto lib = Library();
  int32_t offset = -1;
  KxParser unknown("Zzz", &lib->Info(), &lib->Words(), 2);
  EXPECT_FALSE(unknown.Parse());
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, false), "%d%% of Zzz is not %s here %n");
  KxParser::SetErrorTexts(nullptr);
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, false), "This Word is not available whithin the difined range.\nZzz");
}

TEST(KxParser, ALatinWordOfAGlyphQueryIsUnknownByName) {
  // Latin letters are word bytes of a query in glyphs (mode 0): a Latin
  // word the list lacks is named, and shown as English text in a message of
  // either right-to-left language (turned, as its line holds it).
  const char* const texts[7] = {"0", "1", "2", "3", "4", "unknown: %s", "6"};
  KxParser::SetErrorTexts(texts);
  auto lib = Library();
  int32_t offset = -1;
  KxParser unknown("Zebra", &lib->Info(), &lib->Words(), 0);
  EXPECT_FALSE(unknown.Parse());
  EXPECT_EQ(unknown.GetErrorCode(), data::kParseUnknownWord);
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, false), "unknown: Zebra");
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, true, foundation::Language::Persian), "unknown: \\G\\002arbeZ\\G\\000");
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, true, foundation::Language::Arabic), "unknown: \\G\\002arbeZ\\G\\001");
  // An English message reads from the left: the word as typed, in the face
  // the message is in already.
  EXPECT_STREQ(unknown.GetErrorText(offset, 20, true, foundation::Language::English), "unknown: Zebra");
  // A number word is written as the index keeps it, its digits turned: it
  // is named as it reads, turned again in a right-to-left line.
  KxParser number("98765", &lib->Info(), &lib->Words(), 0);
  EXPECT_FALSE(number.Parse());
  EXPECT_EQ(number.GetErrorCode(), data::kParseUnknownWord);
  EXPECT_STREQ(number.GetErrorText(offset, 20, false), "unknown: 56789");
  EXPECT_STREQ(number.GetErrorText(offset, 20, true, foundation::Language::English), "unknown: 56789");
  EXPECT_EQ(std::string(number.GetErrorText(offset, 20, true, foundation::Language::Persian)),
            "unknown: " + KxConverter::Program().Convert("98765", foundation::kCodeDisplay));
  KxParser::SetErrorTexts(nullptr);
}

TEST(KxParser, TheLanguageTablesCodeSixTextIsFilled) {
  // The tables give code 6 the text of code 5, placeholder and all.
  const char* const texts[7] = {"0", "1", "2", "3", "4", "no %s here", "no %s here"};
  KxParser::SetErrorTexts(texts);
  auto lib = Library();
  int32_t offset = -1;
  KxParser distance("A =3 B", &lib->Info(), &lib->Words(), 2);
  EXPECT_FALSE(distance.Parse());
  EXPECT_STREQ(distance.GetErrorText(offset, 20, false), "no =3  here");
  KxParser::SetErrorTexts(nullptr);
}

TEST(KxParser, NestingIsBoundedByAnError) {
  auto lib = Library();
  auto nested = [](int depth) { return std::string(size_t(depth), ')') + "A" + std::string(size_t(depth), '('); };
  auto chain = [](int words) {
    std::string q = "A";
    for (int i = 1; i < words; ++i) q += " | A";
    return q;
  };
  for (const std::string& ok : {nested(KxParser::kMaxNesting), chain(KxParser::kMaxNesting)}) {
    KxParser parser(ok.c_str(), &lib->Info(), &lib->Words(), 2);
    EXPECT_TRUE(parser.Parse()) << ok.size();
  }
  // As deep as a query of the longest length allows, and just too deep.
  for (const std::string& deep : {nested(10000), nested(KxParser::kMaxNesting + 1), chain(10000)}) {
    KxParser parser(deep.c_str(), &lib->Info(), &lib->Words(), 2);
    EXPECT_FALSE(parser.Parse()) << deep.size();
    EXPECT_EQ(parser.GetErrorCode(), data::kParseBadCharacter);
  }
}

TEST(KxParser, WalkVisitsNodeThenSecondThenFirst) {
  auto lib = Library();
  KxParser parser("A | B & C", &lib->Info(), &lib->Words(), 2);
  auto root = parser.Parse();
  ASSERT_TRUE(root);
  std::string order;
  KxParser::Walk(root.get(), [&](KxQueryNode* n) { order += std::to_string(int(n->GetKind())); });
  EXPECT_EQ(order, "07277");
}

TEST(Alphabet, GlyphModeTakesTheEncodingsWordBytes) {
  data::Alphabet::SetGlyphLetters(nullptr, 0);
  const data::Alphabet& letters = data::Alphabet::ForMode(0);
  int count = 0;
  for (int b = 0; b < 256; ++b) count += letters.Contains(uint8_t(b)) ? 1 : 0;
  // The encoding's 104, and the Latin letters a typed query may hold.
  EXPECT_EQ(count, 104 + 52);
  for (char c : glyph::ParserAlphabet()) EXPECT_TRUE(letters.Contains(uint8_t(c)));
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(letters.Contains(uint8_t(c)) && letters.Contains(uint8_t(c + 32)));
  for (char c : glyph::kParserOperators) EXPECT_FALSE(letters.Contains(uint8_t(c)));
  EXPECT_TRUE(data::Alphabet::ForMode(2).Contains('-'));
}
