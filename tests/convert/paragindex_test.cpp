/*
 * Checks the indexed paragraph file from both sides: the writer builds it, the reader parses it,
 * and the code 52 conversion produces it from marked text. The file starts with a 16-bit paragraph
 * count and the 16-bit longest length, followed by a 32-bit offset and 16-bit length for each
 * paragraph, then the texts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert/code52.h"
#include "convert/paragindexfile.h"
#include "convert/paragindexwriter.h"

namespace conv {

TEST(ParagIndex, WriterAndReaderRoundTrip) {
  const std::vector<std::string> paragraphs = {"\xE2\xAB\x84 \xF1\x82", "", std::string(300, '\xA9'), "\\G\x02Latin"};
  ConvFileStatus status = ConvFileStatus::WriteError;
  const std::string bytes = ParagIndexWriter::Build(paragraphs, &status);
  ASSERT_EQ(status, ConvFileStatus::Ok);
  // Four paragraphs need 4 + 24 bytes of index, and their texts add 314, which makes 342.
  EXPECT_EQ(bytes.size(), 4 + 6 * paragraphs.size() + 6 + 0 + 300 + 8);
  const auto file = ParagIndexFile::Parse(bytes);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->Count(), paragraphs.size());
  EXPECT_EQ(file->Longest(), 300u);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) EXPECT_EQ(file->Paragraph(i), paragraphs[i]);
  EXPECT_EQ(file->Paragraph(99), "");
}

TEST(ParagIndex, SixteenBitLimitsAreRefusedNotWrapped) {
  ConvFileStatus status = ConvFileStatus::Ok;
  EXPECT_TRUE(ParagIndexWriter::Build(std::vector<std::string>(65536), &status).empty());
  EXPECT_EQ(status, ConvFileStatus::TooManyParagraphs);
  EXPECT_TRUE(ParagIndexWriter::Build({"a", std::string(65536, 'x')}, &status).empty());
  EXPECT_EQ(status, ConvFileStatus::ParagraphTooLong);
  // 65535 is the largest count that 16 bits hold, so it must still pass.
  ParagIndexWriter::Build(std::vector<std::string>(65535), &status);
  EXPECT_EQ(status, ConvFileStatus::Ok);
  std::ostringstream out;
  EXPECT_EQ(ParagIndexWriter::Write(out, {std::string(65536, 'x')}), ConvFileStatus::ParagraphTooLong);
  // The refusal comes before the first byte is written, so the stream holds no half file.
  EXPECT_TRUE(out.str().empty());
}

TEST(ParagIndex, ReaderRejectsDamagedFiles) {
  // The good file has 16 bytes of index and 5 of text. Nine entries would need 58 bytes, the
  // changed offset is 240, and a longest length of 1 contradicts the 3 of "abc".
  const std::string good = ParagIndexWriter::Build({"abc", "de"}, nullptr);
  std::string countTooBig = good;
  countTooBig[0] = 9;
  std::string offsetOutside = good;
  offsetOutside[4] = static_cast<char>(0xF0);
  std::string lengthOverLongest = good;
  lengthOverLongest[2] = 1;
  for (const std::string& bad :
       {std::string("\x01"), countTooBig, offsetOutside, lengthOverLongest, good.substr(0, good.size() - 1)}) {
    EXPECT_FALSE(ParagIndexFile::Parse(bad).has_value());
  }
  EXPECT_TRUE(ParagIndexFile::Parse(good).has_value());
}

TEST(ParagIndex, CountParagraphs) {
  // The literals are split after \xB1 because a following 'b' would be read as another hex digit.
  const struct {
    std::string text;
    long count;
  } cases[] = {
      {"", 1},
      {"a\xB1", 1},
      {"a\xB1"
       "b",
       2},
      {"a\xB1\xB1", 2},
      {"\\k\xB1\xB1\xB1\xB1x", 1},  // a mark among the parameters of "\k"
      {"\\k\xB1\xB1\xB1\xB1\xB1", 1},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(CountParagraphs(in), c.count) << c.text;
    // The count leaves the stream at its start, ready for a conversion to read it.
    EXPECT_EQ(in.tellg(), 0);
  }
}

TEST(ParagIndex, EmptyInputGivesOneEmptyParagraph) {
  std::istringstream in("");
  std::ostringstream out;
  int arabic = 1, english = 0;
  ASSERT_EQ(ConvFile52(in, out, &arabic, &english, ParagIndexMode::MakeIndex), ConvFileStatus::Ok);
  // Low byte first: count 1, longest 0, then offset 10, just past the index, and length 0.
  EXPECT_EQ(out.str(), std::string("\x01\x00\x00\x00\x0A\x00\x00\x00\x00\x00", 10));
}

TEST(ParagIndex, MarksCloseParagraphsOfAConvertedFile) {
  // A closing mark opens no further paragraph, and text after the last mark still forms one. In
  // the third text the first four marks are parameters of \k and the fifth closes the paragraph.
  for (const auto& [text, count] : {std::pair<std::string, std::size_t>{"12\xB1"
                                                                        "34\xB1",
                                                                        2},
                                    {"12\xB1"
                                     "34",
                                     2},
                                    {"\\k\xB1\xB1\xB1\xB1\xB1", 1}}) {
    std::istringstream in(text);
    std::ostringstream out;
    int arabic = 0, english = 0;
    ASSERT_EQ(ConvFile52(in, out, &arabic, &english, ParagIndexMode::MakeIndex), ConvFileStatus::Ok);
    const auto file = ParagIndexFile::Parse(out.str());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Count(), count) << text;
  }
}

}  // namespace conv
