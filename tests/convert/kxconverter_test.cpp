#include "convert/kxconvrt.h"

#include <gtest/gtest.h>

#include <string>

namespace conv {

namespace {

// Converts a piece of plain text alone, so that the expectations below hold
// whatever the glyph tables map the plain bytes to.
std::string Plain(const std::string& text, int code) { return KxConverter::Program().Convert(text, code); }

int NeverAdvances(ConvCall&) { return 0; }
int TakesTooMuch(ConvCall& k) {
  k.out.push_back('x');
  return 1000;
}

}  // namespace

TEST(KxConverter, EmptySourceGivesEmptyResultForEveryCode) {
  KxConverter& converter = KxConverter::Program();
  for (int code : {1, 28, 38, 46, 52, 56, 76, 77, 78}) {
    std::string out = "old";
    EXPECT_EQ(converter.Convert("", out, code), 0) << code;
    EXPECT_EQ(out, "") << code;
  }
}

TEST(KxConverter, CodesWithoutAConverterAreRefusedNotWalked) {
  KxConverter& converter = KxConverter::Program();
  for (int code : {-1, 94, 500, 2, 93}) {
    std::string out = "old";
    EXPECT_EQ(converter.Convert("abc", out, code), KxConverter::kConvRefused) << code;
    EXPECT_EQ(out, "") << code;
  }
  // A whole-string code whose driver is not installed.
  CodeTable withoutDriver;
  withoutDriver.RegisterStringDriver(50, nullptr);
  KxConverter refusing(withoutDriver);
  std::string out50 = "old";
  EXPECT_EQ(refusing.Convert("abc", out50, 50), KxConverter::kConvRefused);
  EXPECT_EQ(out50, "");
  std::string out;
  const ConvSite site("abc", 0);
  for (int code : {28, 46, 52, 56, 94, 2}) {
    EXPECT_EQ(converter.ConvertChar(site, out, code, nullptr, 0), 0) << code;
  }
  EXPECT_EQ(out, "");
}

TEST(KxConverter, PlainCopyCode) {
  EXPECT_EQ(KxConverter::Program().Convert(std::string("a\xB1z\0tail", 8), 56), "a\xB1z");
}

TEST(KxConverter, ARoutineThatNeverAdvancesCannotHoldTheWalk) {
  CodeTable table;
  ASSERT_TRUE(table.Register(5, NeverAdvances));
  ASSERT_TRUE(table.Register(6, TakesTooMuch));
  KxConverter converter(table);
  EXPECT_EQ(converter.Convert("abc", 5), "abc");
  EXPECT_EQ(converter.Convert("abc", 6), "x");
}

TEST(KxConverter, RegisterRefusesCodesWithDrivers) {
  CodeTable table;
  for (int code : {-1, 28, 46, 50, 52, 56, 94}) EXPECT_FALSE(table.Register(code, NeverAdvances)) << code;
  EXPECT_TRUE(table.Converts(47));
  table.RegisterStringDriver(47, nullptr);
  EXPECT_FALSE(table.Converts(47));
  EXPECT_EQ(table.Row(46).kind, CodeKind::StringDriver);
  EXPECT_EQ(table.Row(76).kind, CodeKind::Walked);
  EXPECT_EQ(table.Row(56).kind, CodeKind::PlainCopy);
  // A walked code converts once its routine is installed.
  EXPECT_FALSE(table.Converts(5));
  EXPECT_TRUE(table.Register(5, NeverAdvances));
  EXPECT_TRUE(table.Converts(5));
}

TEST(KxConverter, ReverseString) {
  for (auto [in, out] : {std::pair<std::string, std::string>{"", ""},
                         {"a", "a"},
                         {"ab", "ba"},
                         {"12\xB1",
                          "\xB1"
                          "21"}}) {
    KxConverter::ReverseString(in);
    EXPECT_EQ(in, out);
  }
}

struct MarkupCase {
  int code;
  std::string source;
  std::string expected;
};

TEST(KxConverter, MarkupTranslationOfCodes76And78) {
  const std::string crlf = "\r\n";
  const auto p76 = [](const std::string& s) { return Plain(s, 76); };
  const auto p78 = [](const std::string& s) { return Plain(s, 78); };
  const MarkupCase cases[] = {
      // "\Y" ... "\E": a centred group; the CR LF after "\E" is swallowed.
      {76, "\\Y12\\E\r\n34", crlf + std::string(24, ' ') + p76("12") + crlf + p76("34")},
      {78, "\\Y12\\E", "\\ac" + p78("12") + "\\p}"},
      {78, "34\\Y12\\E", p78("34") + "\\p}\\ac" + p78("12") + "\\p}"},
      // A centred group inside a colour group: the outer group opens again.
      {78, "\\kABCD1\\Y2\\E3\\E",
       "\\uc\\cf2@" + p78("1") + "\\p}\\ac" + p78("2") + "\\p}\\uc\\cf2@" + p78("3") + "\\oc"},
      {78, "\\kABCD12\\E", "\\uc\\cf2@" + p78("12") + "\\oc"},
      {76, "\\kABCD12\\E", p76("12")},
      // The first "\z" puts its opening before everything converted so far.
      {78, "12\\z34", "\\pb" + p78("12") + "\\p}" + p78("34")},
      {76, "12\\z34", std::string(9, ' ') + p76("12") + std::string(12, ' ') + p76("34")},
      // Each end of a poem as it stands, a hemistich's and a verse's, for
      // the page layout to read as the screen does.
      {78, "12\\z\\Z\\E", "\\pb" + p78("12") + "\\p}\\pl"},
      {78, "\\s1\\z2\\Z3\\z4\\Z\\E5",
       "\\pb" + p78("1") + "\\p}" + p78("2") + "\\pl" + p78("3") + "\\p}" + p78("4") + "\\pl\\pe" + p78("5")},
      {78, "1\\Z2\\z3", "\\pb" + p78("1") + "\\pl" + p78("2") + "\\p}" + p78("3")},
      {76, "12\\z\\Z3", std::string(30, ' ') + p76("12") + crlf + std::string(9, ' ') + p76("3")},
      // "\G" with parameter 2, raw or escaped, copies the plain bytes; a
      // language's gives its print code, which the text after it is read in.
      {78,
       "\\G\\002ab\\G\x01"
       "12",
       "\\uf\\fa8@\\fs10@ab\\of\\la1@" + p78("12")},
      {78, "\\G\\00012", "\\of\\la0@" + p78("12")},
      {76,
       "\\G\x02"
       "ab\\G\\000"
       "12",
       "ab" + p76("12")},
      // Line breaks.
      {76, "1\\nx2", p76("1") + crlf + p76("2")},
      {76, "1\\nx\r\n", p76("1") + p76("\r\n")},
      {78, "123\\n\\000\\s4", p78("123") + "\\p}\\pb" + p78("4")},
      {78, "1\\n\\000\\s2", p78("1") + "\\pb" + p78("2")},
      {78, "1\\nx\\Y2\\E", p78("1") + "\\p}\\ac" + p78("2") + "\\p}"},
      // Separators and rules.
      {76, "1\\jxx2", p76("1") + "      " + p76("2")},
      {76, "\\pxyz1\\E", std::string(60, '-') + p76("1") + crlf},
      {78, "\\pxyz1\\E", std::string(50, '_') + p78("1") + "\\p}"},
      {76, "12\\s3", p76("12") + crlf + std::string(9, ' ') + p76("3")},
      // Byte escapes and sequences without a translation vanish.
      {76, "1\\0652\\L3", p76("1") + p76("2") + p76("3")},
      {78, "1\\0652\\Mabcd3", p78("1") + p78("2") + p78("3")},
  };
  for (const MarkupCase& c : cases) {
    EXPECT_EQ(Plain(c.source, c.code), c.expected) << c.code << " " << c.source;
  }
}

TEST(KxConverter, NoMarkupStateSurvivesIntoTheNextConversion) {
  KxConverter& converter = KxConverter::Program();
  converter.Convert(
      "\\kABCD\\Y\\z\\G\x02"
      "ab",
      78);  // leaves groups and flags open
  EXPECT_EQ(converter.Convert("\\E12", 78), Plain("12", 78));
  EXPECT_EQ(converter.Convert("ab", 78), Plain("ab", 78));
  converter.Convert("\\Y1", 76);
  EXPECT_EQ(converter.Convert("\\E", 76), "");
}

}  // namespace conv
