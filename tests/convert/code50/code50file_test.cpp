// The string and file forms of code 50 and the paragraph-indexed file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "code50_test_helpers.h"
#include "convert/code50/code50.h"
#include "convert/paragindexfile.h"

namespace conv {

namespace {

std::string File50(const std::string& text, ParagIndexMode mode, ConvFileStatus expected = ConvFileStatus::Ok) {
  std::istringstream in(text);
  std::ostringstream out;
  EXPECT_EQ(ConvFile50(in, out, mode), expected);
  return out.str();
}

const std::string kParagraph = "\xB1";

}  // namespace

TEST(Code50String, EmptyTextAndControlSequences) {
  SharedState shared;
  shared.joining = 1;
  std::string out = "old";
  EXPECT_EQ(ConvString50("", out, shared), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(shared.joining, 0);
  // A control sequence with an escaped parameter is copied whole, three
  // bytes longer than its plain length, and keeps the joining.
  const std::string word = Storage("بب");
  EXPECT_EQ(Conv50(word.substr(0, 1) + "\\i\\001" + word.substr(1)),
            ScreenOf(0x0628, glyph::GlyphForm::Init) + "\\i\\001" + ScreenOf(0x0628, glyph::GlyphForm::Fina));
  EXPECT_EQ(Conv50("\\k\\092\x01\x02\x03" + Storage("ب")), "\\k\\092\x01\x02\x03" + Conv50(Storage("ب")));
}

TEST(Code50String, ABackUpNeverReachesBeforeTheOutputOrIntoAControlSequence) {
  const std::string swash = Describe50(Conv50(With("ک", 0, "1")));
  EXPECT_EQ(swash, "[swash kaf/n]");
  // The parameter '1' of "\t" is no prefix written by a step: it stays.
  EXPECT_EQ(Conv50("\\t1" + Storage("ک")), "\\t1" + Conv50(With("ک", 0, "1")));
}

TEST(Code50String, ABracketedNumberBelongsToItsText) {
  // The number open at the end is closed, and the next text starts outside
  // any number: its '1' is the prefix, drawn as a kashida.
  EXPECT_EQ(Describe50(Conv50(")12")), "[ayah digit 1, ayah digit 2]");
  EXPECT_EQ(Describe50(Conv50("1")), "tatweel");
}

TEST(Code50File, TextOnlyIsTheStringForm) {
  const std::string text = Storage("کتاب را به دوستم دادم.") + kParagraph + Storage("فللّه") + ")12(";
  EXPECT_EQ(File50(text, ParagIndexMode::TextOnly), Conv50(text));
}

TEST(Code50File, IndexedParagraphsReadBack) {
  const std::string p0 = Storage("کتاب را به دوستم دادم."), p1 = Storage("فللّه") + " )12(", rest = Storage("سلام");
  const std::string bytes = File50(p0 + kParagraph + p1 + kParagraph + rest, ParagIndexMode::MakeIndex);
  const auto file = ParagIndexFile::Parse(bytes);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->Count(), 2u);
  EXPECT_EQ(file->Paragraph(0), Conv50(p0));
  EXPECT_EQ(file->Paragraph(1), Conv50(p1));
  EXPECT_EQ(file->Longest(), std::max(Conv50(p0).size(), Conv50(p1).size()));
  // Text after the last mark is written after the indexed texts, unindexed.
  EXPECT_EQ(bytes.substr(bytes.size() - Conv50(rest).size()), Conv50(rest));
  EXPECT_EQ(bytes.size(), 4 + 6 * 2 + Conv50(p0).size() + Conv50(p1).size() + Conv50(rest).size());
}

TEST(Code50File, WithoutAMarkTheIndexIsEmpty) {
  const std::string text = Storage("سلام");
  const std::string bytes = File50(text, ParagIndexMode::MakeIndex);
  EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(4), Conv50(text));
  EXPECT_EQ(File50("", ParagIndexMode::MakeIndex), std::string(4, '\0'));
}

TEST(Code50File, MarksInsideControlSequencesAreNeitherCountedNorIndexed) {
  const std::string link = "\\k\xB1\x01\x02\x03";
  const std::string text = link + Storage("ب") + kParagraph + Storage("ب");
  std::istringstream in(text);
  in.seekg(2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CountParagraphs50(in), 2);  // from the position, where no link starts
  in.seekg(0);
  EXPECT_EQ(CountParagraphs50(in), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(in.tellg(), 0);
  const auto file = ParagIndexFile::Parse(File50(text, ParagIndexMode::MakeIndex));
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->Count(), 1u);
  EXPECT_EQ(file->Paragraph(0), link + Conv50(Storage("ب")));
}

TEST(Code50File, ParagraphsKeepTheJoiningAndCloseTheirNumbers) {
  // The joining flag is left as it is at a mark of an indexed file; in text
  // the mark is a byte of the rules and breaks the joining.
  const std::string text = Storage("بب").substr(0, 1) + kParagraph + Storage("ب");
  const auto file = ParagIndexFile::Parse(File50(text, ParagIndexMode::MakeIndex));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(Describe50(std::string(file->Paragraph(0))), "beh/i");
  EXPECT_EQ(Describe50(File50(text, ParagIndexMode::MakeIndex).substr(4 + 6)), "beh/i, beh/f");
  EXPECT_EQ(Describe50(File50(text, ParagIndexMode::TextOnly)), "beh/i, yeh/n, beh/n");
  // A bracketed number open at a mark is closed with its paragraph.
  const auto numbers = ParagIndexFile::Parse(File50(")1" + kParagraph + "1", ParagIndexMode::MakeIndex));
  ASSERT_TRUE(numbers.has_value());
  EXPECT_EQ(Describe50(std::string(numbers->Paragraph(0))), "[ayah digit 1]");
}

TEST(Code50File, SixteenBitFieldsAreRefusedNotWrapped) {
  File50(std::string(65536, '\xB1'), ParagIndexMode::MakeIndex, ConvFileStatus::TooManyParagraphs);
  File50(std::string(65536, 'h') + kParagraph, ParagIndexMode::MakeIndex, ConvFileStatus::ParagraphTooLong);
  const std::string ok = File50(std::string(65535, '\xB1'), ParagIndexMode::MakeIndex);
  EXPECT_EQ(ok.size(), 4 + 6 * 65535u);
}

TEST(Code50File, ProgressOncePerThousandBytes) {
  std::istringstream in(std::string(2500, 'h'));
  std::ostringstream out;
  int ticks = 0;
  ASSERT_EQ(ConvFile50(in, out, ParagIndexMode::TextOnly, [&] { ++ticks; }), ConvFileStatus::Ok);
  EXPECT_EQ(ticks, 3);
}

}  // namespace conv
