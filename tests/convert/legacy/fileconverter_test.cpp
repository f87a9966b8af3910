// The file conversion of Zarnegar documents: control records, footnotes,
// fonts, and the faults an opened file must not be able to cause.

#include "convert/legacy/fileconverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "convert/codetable.h"
#include "convert/paragindexfile.h"
#include "convert/legacy/legacyconverters.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zarnegar_test_helpers.h"

namespace conv {

namespace {

using Documents = ZarFixture;

const std::string kAnnotatesLine = "\r\n...................( Anotates ).................\r\n";

TEST_F(Documents, TwoFootnotesAreNumberedAtTheirAnchorsAndGatheredAtTheEnd) {
  const std::string body = Doc("یک") + AnchorRecord() + Doc(" دو") + AnchorRecord() + Doc(" پایان") +
                           NumberRecord("1") + Doc("/ اول") + FootnoteEndRecord() + NumberRecord("2") + Doc("/ دوم") +
                           FootnoteEndRecord();
  EXPECT_EQ(Import(body), Storage("یک") + ")1(" + Storage(" دو") + ")2(" + Storage(" پایان") + kAnnotatesLine + "1( " +
                              Storage("اول") + "\r\n2( " + Storage("دوم") + "\r\n");
}

TEST_F(Documents, InlineFootnotesStandAtTheirAnchors) {
  const std::string body =
      Doc("یک") + AnchorRecord() + Doc(" پایان") + NumberRecord("7") + Doc("/ یادداشت") + FootnoteEndRecord();
  EXPECT_EQ(Import(body, 90, ConvTags::Off, FootnoteSection::Inline),
            Storage("یک") + "*** 7  " + Storage("یادداشت") + " ***" + Storage(" پایان"));
}

TEST_F(Documents, AnImageAfterAnAnchorDropsIt) {
  const std::string image = B({0xE2, 0xFF, 0x03, 0x00, 0x02}) + "ab";
  const std::string body =
      Doc("یک") + AnchorRecord() + image + Doc(" پایان") + NumberRecord("1") + Doc("یادداشت") + FootnoteEndRecord();
  const std::string text = Storage("یک پایان"), out = Import(body);
  EXPECT_EQ(out.substr(0, text.size()), text);
  EXPECT_EQ(out.find(")1("), std::string::npos);
}

TEST_F(Documents, ReferencesCountPerSeries) {
  const std::string all12 = B({0xDF, 0xFF, 0x05, 0x00, 0xF9, 12, 0, 0, 0});
  const std::string series0 = B({0xDF, 0xFF, 0x05, 0x00, 0x01, 5, 0, 0, 0});
  const std::string outside = B({0xDF, 0xFF, 0x05, 0x00, 0xF1, 9, 0, 0, 0});  // series 30
  const std::string body = all12 + series0 + outside + B({0x19, 0x1C, '}', '3'}) + "," + B({0x19, 0x19});
  EXPECT_EQ(Import(body), "21,56");
}

TEST_F(Documents, RecordsTakeTheirLengths) {
  EXPECT_EQ(Import(kLineRecord + "1" + B({0x02, 0x00, 0x05, 0x00}) + "2"), " 1 2");
  // A length beyond 997 takes only the record's four bytes.
  EXPECT_EQ(Import(B({0xEA, 0xFF, 0x00, 0x04}) + "12"), "12");
  // The generic length reads both bytes of the field.
  EXPECT_EQ(Import(B({0xEA, 0xFF, 0x01, 0x01}) + std::string(257, 'z') + "12"), "12");
  // 0xE5 without 0xFF is the digit zero, converted as the character: in a
  // Latin font it joins the Latin run.
  EXPECT_EQ(Import(B({0xE5, 0x31})), "01");
  EXPECT_EQ(Import(FontRecord(23) + "ab" + B({0xE5, 0x63}) + FontRecord(18) + "1"), "c0ba1");
}

TEST_F(Documents, ASkipEndsAtTheNextTerminator) {
  EXPECT_EQ(Import("1" + B({0x1C, 0x7D, 0x0F}) + "999" + B({0x0E, 0x1A}) + "2"), "12");
  // Without a terminator only the record goes: the rest of the document stays.
  EXPECT_EQ(Import("1" + B({0x1C, 0x7D, 0x0F}) + "345"), "1345");
}

TEST_F(Documents, LatinFontsCollectRunsAndTheLastRunIsKept) {
  // Font 23 (TMS, kind 0) holds Latin text, stored reversed; font 18 ends it.
  EXPECT_EQ(Import(FontRecord(23) + "abc" + FontRecord(18) + Doc("ب")), "cba" + Storage("ب"));
  EXPECT_EQ(Import(FontRecord(23) + "xyz"), "zyx");
  // With the direction record the bytes go out at once, 0xA8 as an apostrophe.
  EXPECT_EQ(Import(B({0x02, 0x00, 0x00, 0x00}) + FontRecord(23) + "ab" + B({0xA8})), " ab'");
  // The next conversion starts outside any run.
  EXPECT_EQ(Import(Doc("ب")), Storage("ب"));
}

TEST_F(Documents, TagsOfPagesPoemsAlignmentAndImages) {
  const std::string page = B({0xE1, 0xFF, 0x04, 0x00, 0x00, 0x00, 0x07, 0x00});
  const std::string poem = B({0xFC, 0xFF, 0x01, 0x00, 0x01});
  const std::string center = B({0x1C, 0x41, 0x07});
  const std::string image = B({0xE2, 0xFF, 0x03, 0x00, 0x02}) + "ab";
  EXPECT_EQ(Import(page + poem + center + image, 90, ConvTags::On),
            "\r\n<Page = 7>\r\n<Pome>\r\n<align = Center><Image = ba >");
  EXPECT_EQ(Import(page + poem + center + image), "   ");
}

TEST_F(Documents, OlderFontRecordsHoldNoSize) {
  std::string doc = "ZARNEGAR" + std::string("6000   ");
  doc += "ZAR" + B({1, 'R'}) + std::string(17, '\0');
  doc += "TMS" + B({0, 'B'}) + std::string(17, '\0');
  doc += std::string(200, '\0') + B({1}) + std::string(53, 'h') + "1234";
  std::string out;
  ASSERT_EQ(file.ConvertBytes(doc, out, 90), ConvFileStatus::Ok);
  ASSERT_EQ(file.Fonts().size(), 2u);
  EXPECT_EQ(file.Fonts()[1].size, 0);
  EXPECT_EQ(file.Fonts()[1].kind, 0);
  EXPECT_EQ(out, "1234");
}

TEST_F(Documents, WithoutTheMagicTheFileIsLanguageMarkedText) {
  std::string out;
  ASSERT_EQ(file.ConvertBytes("/Far/ab/Lat/cd/Far/", out, 90), ConvFileStatus::Ok);
  EXPECT_EQ(out, "abcd");
}

TEST_F(Documents, LineModeDoesNotReadTheHeaderAsText) {
  std::string out;
  ASSERT_EQ(file.ConvertBytes(ZarDocumentHeader() + "12\r\n34", out, 90, ConvLineMode::Lines), ConvFileStatus::Ok);
  EXPECT_EQ(out.find("ZARNEGAR"), std::string::npos);
  EXPECT_EQ(out, "12\r\n34");
}

TEST_F(Documents, LongLinesInLineModeAreConvertedInPieces) {
  const std::string line(2500, 'a');
  std::string out;
  ASSERT_EQ(file.ConvertBytes(line, out, 90, ConvLineMode::Lines), ConvFileStatus::Ok);
  EXPECT_EQ(out, line);
}

TEST_F(Documents, HeadersOfTheExports) {
  std::string out;
  ASSERT_EQ(file.ConvertToBytes("\xA3", out, 44), ConvFileStatus::Ok);
  EXPECT_EQ(out.substr(0, 25), "MLS 2.00  Languages:  1 0");
  EXPECT_EQ(out.size(), 402u);
  EXPECT_EQ(out.substr(38, 3), "\r\n ");
  ASSERT_EQ(file.ConvertToBytes("", out, 55), ConvFileStatus::Ok);
  EXPECT_EQ(out, "/Far/");
  ASSERT_EQ(file.ConvertBytes("", out, 55, ConvLineMode::Whole, 0, 0, ConvTags::On), ConvFileStatus::Ok);
  EXPECT_EQ(out.size(), 5962u + 9u);
}

TEST(DocumentWriter, WritesTheFileFormOfTheProgramsCodes) {
  // The program's own converter, as the notes document saves through it.
  RegisterLegacyConverters();
  FileConverter writer;
  std::string file;
  ASSERT_EQ(writer.ConvertToBytes("ab", file, 44), ConvFileStatus::Ok);
  EXPECT_EQ(file.substr(0, 8), "MLS 2.00");
  ASSERT_EQ(writer.ConvertToBytes("ab", file, 55), ConvFileStatus::Ok);
  EXPECT_EQ(file, "/Far//Lat/ab/Far/");
  EXPECT_EQ(writer.ConvertToBytes("ab", file, CodeTable::kCodeCount), ConvFileStatus::UnknownCode);
}

TEST_F(Documents, FailuresAreReportedAndLeaveTheDestination) {
  std::string out;
  EXPECT_EQ(file.ConvertBytes("not an MLS file", out, 28), ConvFileStatus::NotMls);
  EXPECT_EQ(file.ConvertBytes("abc", out, CodeTable::kCodeCount), ConvFileStatus::UnknownCode);
  const std::string dir = ::testing::TempDir();
  const std::string dest = dir + "/tv_legacy_dest.txt";
  { std::ofstream(dest) << "kept"; }
  EXPECT_EQ(file.ConvertFile(dir + "/tv_legacy_missing", dest, 90), ConvFileStatus::ReadError);
  std::ifstream in(dest);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  const std::string src = dir + "/tv_legacy_src.txt";
  ASSERT_EQ(file.ConvertToFile("\xA3\xF0\xEE", src, 55), ConvFileStatus::Ok);
  ASSERT_EQ(file.ConvertFile(src, dest, 90), ConvFileStatus::Ok);
  std::ifstream back(dest);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "\xA3\xF0\xEE");
  std::remove(dest.c_str());
  std::remove(src.c_str());
}

}  // namespace

namespace {

// Codes whose file form differs from their string form convert files
// through their own file driver: code 52 writes a paragraph index on
// request, and code 46 reads its option words in the file order.
TEST(FileDrivers, FileFormsOfTheWholeStringCodes) {
  CodeTable table;
  KxConverter converter(table);
  FileConverter file(converter);
  const std::string text = Storage("کتاب") + "\xB1" + Storage("دفتر");

  std::string plain, indexed;
  ASSERT_EQ(file.ConvertBytes(text, plain, 52), ConvFileStatus::Ok);
  EXPECT_EQ(plain, converter.Convert(text, 52));
  int ticks = 0;
  file.SetIndexMode(ParagIndexMode::MakeIndex);
  file.SetProgress([&] { ++ticks; });
  ASSERT_EQ(file.ConvertBytes(text, indexed, 52), ConvFileStatus::Ok);
  const auto parsed = ParagIndexFile::Parse(indexed);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->Count(), 2u);
  EXPECT_EQ(parsed->Paragraph(1), converter.Convert(Storage("دفتر"), 52));
  EXPECT_GE(ticks, 1);

  // 46 in a file: the option word is the digit variant, the state word the
  // ASCII pass-through.
  std::string printed;
  ASSERT_EQ(file.ConvertBytes("2a", printed, 46, ConvLineMode::Whole, 1, 0), ConvFileStatus::Ok);
  EXPECT_EQ(printed, converter.Convert("2a", 46, 1, 0));
  EXPECT_NE(printed, converter.Convert("2a", 46, 0, 0));
  ASSERT_EQ(file.ConvertBytes("2a", printed, 46, ConvLineMode::Whole, 0, 1), ConvFileStatus::Ok);
  EXPECT_EQ(printed, "2a");
}

// Code 50 writes a paragraph index on request; code 47 treats unknown
// markup and letters after 'x' in a file otherwise than in a string.
TEST(FileDrivers, Codes47And50) {
  CodeTable table;
  KxConverter converter(table);
  FileConverter file(converter);
  const std::string first = Storage("کتاب را به دوستم دادم."), second = Storage("فللّه") + ")12(";
  std::string indexed;
  int ticks = 0;
  file.SetIndexMode(ParagIndexMode::MakeIndex);
  file.SetProgress([&] { ++ticks; });
  ASSERT_EQ(file.ConvertBytes(first + "\xB1" + second + "\xB1", indexed, 50), ConvFileStatus::Ok);
  const auto parsed = ParagIndexFile::Parse(indexed);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->Count(), 2u);
  EXPECT_EQ(parsed->Paragraph(0), converter.Convert(first, 50));
  EXPECT_EQ(parsed->Paragraph(1), converter.Convert(second, 50));
  EXPECT_GE(ticks, 1);
  std::string plain;
  file.SetIndexMode(ParagIndexMode::TextOnly);
  ASSERT_EQ(file.ConvertBytes(first, plain, 50), ConvFileStatus::Ok);
  EXPECT_EQ(plain, converter.Convert(first, 50));

  const std::string text = "\\oc x" + Storage("ب") + Storage("سلام");
  std::string printed;
  ASSERT_EQ(file.ConvertBytes(text, printed, 47), ConvFileStatus::Ok);
  EXPECT_NE(printed, converter.Convert(text, 47));
  EXPECT_EQ(printed.substr(0, 7), "\\\\oc x" + Storage("ب"));
  EXPECT_EQ(converter.Convert(text, 47).substr(0, 5), "\\oc x");
}

}  // namespace

}  // namespace conv
