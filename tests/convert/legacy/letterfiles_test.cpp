// Codes 48 and 49 through the file conversion: the file forms differ from
// the string forms in their first face, the verbatim block and the end of a
// title.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct LetterFiles : ::testing::Test {
  LegacyConverter c;
  FileConverter file{c.converter};
  std::string File(std::string_view text, int code) {
    std::string out;
    EXPECT_EQ(file.ConvertBytes(text, out, code), ConvFileStatus::Ok);
    return out;
  }
  // 'a' is the non-joiner of letter text.
  const std::string zwnj = "\xFA";
};

}  // namespace

TEST_F(LetterFiles, ACode48FileBeginsWithFaceZero) {
  EXPECT_EQ(File("a", 48), "\\FA0@" + zwnj);
  EXPECT_EQ(c.Run("a", 48), zwnj);
  EXPECT_EQ(File("", 48), "\\FA0@");
}

TEST_F(LetterFiles, VerbatimBlocksWorkInFilesNotInStrings) {
  const std::string text = "a\\[\\fs12@b\\]";
  EXPECT_EQ(File(text, 48), "\\FA0@" + zwnj + "\\fs12@b");
  EXPECT_EQ(File(text, 49), "\\FA9@" + zwnj + "\\fs12@b");
  // In a string the block's backslash is a sign of face 10, the markup
  // inside it passes, its end is two more signs.
  for (const int code : {48, 49}) {
    const std::string converted = c.Run(text, code);
    EXPECT_NE(converted.find("\\FA10@"), std::string::npos) << code;
    EXPECT_NE(converted.find("\\fs12@"), std::string::npos) << code;
    EXPECT_EQ(converted.find("\\]"), std::string::npos) << code;
  }
}

TEST_F(LetterFiles, TheEndOfATitleBreaksTheLineInStringsOnly) {
  EXPECT_EQ(File("\\Ya\\E", 48), "\\FA0@\\ac" + zwnj);
  EXPECT_EQ(c.Run("\\Ya\\E", 48), "\\ac" + zwnj + "\r\n");
  EXPECT_EQ(File("\\Ya\\E", 49), "\\ac\\FA9@" + zwnj);
  EXPECT_EQ(c.Run("\\Ya\\E", 49), "\\ac\\FA9@" + zwnj + "\r\n");
}

TEST_F(LetterFiles, Code48AdvancesTheProgressBar) {
  int ticks = 0;
  file.SetProgress([&] { ++ticks; });
  File(std::string(2100, 'a'), 48);
  EXPECT_EQ(ticks, 3);
  ticks = 0;
  File(std::string(2100, 'a'), 49);
  EXPECT_EQ(ticks, 0) << "code 49 has no progress bar";
}

TEST_F(LetterFiles, AStringSavedToAFileKeepsItsWholeOutput) {
  // One byte of letter text may become many bytes of output; a number
  // object holds zero bytes.
  std::string out;
  ASSERT_EQ(file.ConvertToBytes("bbbb", out, 49), ConvFileStatus::Ok);
  EXPECT_EQ(out, c.Run("bbbb", 49));
  EXPECT_GT(out.size(), 8u);
  ASSERT_EQ(file.ConvertToBytes(")12", out, 48), ConvFileStatus::Ok);
  EXPECT_EQ(out.size(), 27u);
  EXPECT_EQ(out, c.Run(")12", 48));
  EXPECT_EQ(out.substr(15, 2), std::string(2, '\0'));
}

}  // namespace conv
