// Codes 30, 31, 34: one code for two forms of a letter, told apart by the
// stroke or kashida after it.

#include <gtest/gtest.h>

#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

std::string Byte(unsigned char b) { return std::string(1, static_cast<char>(b)); }

TEST(StrokeCodes, WordsReadThroughEachLayout) {
  LegacyConverter c;
  // Words whose medial letters are followed by a kashida-free join keep
  // their forms in code 30; codes 31 and 34 read them through the table
  // where no medial code of their lists occurs.
  const std::string word = Storage("کتاب فارسی");
  EXPECT_EQ(c.Run(Layout(30, word), 30), word);
  const std::string plain = Storage("دار و کار");
  for (int code : {31, 34}) EXPECT_EQ(c.Run(Layout(code, plain), code), plain) << code;
}

TEST(StrokeCodes, Code30StrokeAfterAnIsolatedLetterAsksForTheInitialForm) {
  LegacyConverter c;
  const ExtEncoding& e = ExtTables(30);
  const std::string beh = Storage("ب"), initialBeh = Storage("بد").substr(0, 1);
  const std::string sheen = Storage("ش"), initialSheen = Storage("شد").substr(0, 1);
  struct Case {
    std::string in, out;
  } cases[] = {
      {Layout(30, beh) + Byte(e.stroke), initialBeh},  // the stroke is consumed as the next byte
      {Layout(30, sheen) + Byte(e.stroke), initialSheen},
      {Layout(30, beh), beh},                                     // at the end of the text
      {Layout(30, beh) + Byte(e.stroke2), beh},                   // the second stroke does not join
      {Byte(e.stroke) + Byte(e.stroke2), ""},                     // both strokes alone give nothing
      {Layout(30, Storage("د")) + Byte(e.stroke), Storage("د")},  // dal is not in the list
  };
  for (const Case& k : cases) EXPECT_EQ(c.Run(k.in, 30), k.out);
}

TEST(StrokeCodes, Codes31And34MedialCodeIsFinalUnlessAKashidaFollows) {
  LegacyConverter c;
  const std::string word = Storage("نشست");  // medial sheen and seen
  const std::string medialSeen = word.substr(2, 1), finalSeen = Storage("بس").substr(1);
  const std::string medialNoon = Storage("بنب").substr(1, 1), finalNoon = Storage("بن").substr(1);
  const std::string kashida = Storage("ـ");
  for (int code : {31, 34}) {
    EXPECT_EQ(c.Run(Layout(code, medialSeen), code), finalSeen) << code;
    EXPECT_EQ(c.Run(Layout(code, medialSeen + kashida), code), medialSeen + kashida) << code;
  }
  // Noon is in the seven-letter list of code 31 only.
  EXPECT_EQ(c.Run(Layout(31, medialNoon), 31), finalNoon);
  EXPECT_EQ(c.Run(Layout(34, medialNoon), 34), medialNoon);
}

TEST(StrokeCodes, LeadCodesAreAKashidaAndTheFinalAlef) {
  LegacyConverter c;
  const std::string kashida = Storage("ـ"), finalAlef = Storage("با").substr(1);
  // Code 31 has three lead codes, code 34 one.
  for (int i = 0; i < 3; ++i) {
    const std::string in = Byte(ExtTables(31).alternates[static_cast<std::size_t>(i)]);
    EXPECT_EQ(c.Run(in, 31).substr(0, 1), kashida) << i;
  }
  EXPECT_EQ(c.Run(Byte(ExtTables(31).alternates[0]), 31), kashida + finalAlef);
  EXPECT_EQ(c.Run(Byte(ExtTables(34).alternates[0]), 34), kashida + finalAlef);
  EXPECT_NE(c.Run(Byte(ExtTables(34).alternates[1]), 34).substr(0, 1), kashida);
}

}  // namespace

}  // namespace conv
