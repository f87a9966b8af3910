// Zarnegar import and export on real text: language-marked text and
// documents written by the code-55 writer and read back by code 90, with
// their fonts, Latin runs and footnotes; the tagged text; the progress.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/zarnegar_test_helpers.h"

namespace conv {

namespace {

using ZarnegarText = ZarFixture;
using ZarnegarDocument = ZarFixture;

const char* const kSentences[] = {
    "کتاب‌های فارسی را می‌خوانم",
    "سلام علیکم، حال شما چطور است؟",
    "الله اکبر و لا اله الا الله",
    "در سال 1378 چاپ شد",
    "نام برنامه Tavelon است و برای خواندن است",
    "«گفتم» (آری) بیست و یک",
    "هیئت مسئله خانهٔ سؤال علی شیء",
    "اللّه لأن إلی لَا بلا فله طب ظلم مـــن",
    "قرآنِ کریم لِلّهِ الحَمدُ",
    "كتاب يك ى رحمة مصطفی",
};

TEST_F(ZarnegarText, SavedAndOpenedAgainGivesTheSameText) {
  for (const char* utf8 : kSentences) {
    const std::string text = Storage(utf8);
    std::string saved;
    ASSERT_EQ(file.ConvertToBytes(text, saved, 55), ConvFileStatus::Ok);
    EXPECT_EQ(saved.substr(0, 5), "/Far/");
    EXPECT_EQ(Open(saved), text) << utf8;
  }
}

TEST_F(ZarnegarText, LatinModeEndsWithEachConversion) {
  EXPECT_EQ(converter.Convert("/Lat/abc", 90), "abc");
  // The next text does not begin inside the previous text's Latin run.
  const std::string alef = B({0x90});
  EXPECT_EQ(converter.Convert(alef, 90), Storage("ا"));
}

TEST_F(ZarnegarDocument, SavedDocumentsReadBackWithEveryLetter) {
  for (const char* utf8 : kSentences) {
    const std::string text = Storage(utf8);
    // Every record begins with the space of its line record.
    EXPECT_EQ(Open(Save(text, ConvTags::On)), " " + text) << utf8;
  }
}

// A note of several lines with Latin runs and two footnotes, as the import
// of a document leaves it in the notes.
std::string NoteWithFootnotes() {
  return Storage("کتاب Tavelon را") + ")1(" + Storage(" خواندم") + "\r\n" + Storage("سطر دوم با Latin words") + ")2(" +
         Storage(" و پایان") + "\r\n...................( Anotates ).................\r\n" + "1( " +
         Storage("یادداشت اول") + "\r\n2( " + Storage("یادداشت دوم Note") + "\r\n";
}

TEST_F(ZarnegarDocument, FontsLatinRunsAndFootnotesReadBack) {
  const std::string note = NoteWithFootnotes();
  const std::string doc = Save(note, ConvTags::On);
  EXPECT_EQ(doc.substr(0, 12), "ZARNEGAR7500");
  // The footnotes are records: anchors, numbers and ends, not text.
  EXPECT_EQ(doc.find("Anotates"), std::string::npos);
  EXPECT_NE(doc.find(std::string("\x1C\x7E", 2)), std::string::npos);
  EXPECT_NE(doc.find(std::string("\xF8\xFF\x02\x00\x01"
                                 "2",
                                 6)),
            std::string::npos);
  EXPECT_NE(doc.find(std::string("\xF7\xFF\x1D\x00", 4)), std::string::npos);
  const std::string opened = Open(doc);
  ASSERT_EQ(file.Fonts().size(), 30u);
  EXPECT_STREQ(file.Fonts()[22].name, "TMS");
  EXPECT_EQ(file.Fonts()[22].kind, 0);
  EXPECT_EQ(file.Fonts()[17].size, 10);
  // The text comes back with its Latin runs, each line after the space of
  // its record, each footnote number at its anchor and the notes at the end.
  EXPECT_EQ(opened, " " + Storage("کتاب Tavelon را") + ")1(" + Storage(" خواندم") + "\r\n " +
                        Storage("سطر دوم با Latin words") + ")2(" + Storage(" و پایان") +
                        "\r\n...................( Anotates ).................\r\n1( " + Storage("یادداشت اول") +
                        "\r\n2( " + Storage("یادداشت دوم Note") + "\r\n");
  // Saved and opened again, the notes are still notes.
  EXPECT_NE(Open(Save(opened, ConvTags::On)).find("\r\n1( " + Storage("یادداشت اول") + "\r\n2( "), std::string::npos);
}

TEST_F(ZarnegarDocument, TextWithoutItsFootnotesStaysText) {
  // A number in brackets without a note, or notes without their anchors,
  // are written as the text they are.
  for (const std::string& text :
       {Storage("فصل") + ")1(",
        Storage("فصل") + "\r\n...................( Anotates ).................\r\n1( " + Storage("یک") + "\r\n"}) {
    const std::string doc = Save(text, ConvTags::On);
    EXPECT_EQ(doc.find(std::string("\x1C\x7E", 2)), std::string::npos);
    EXPECT_EQ(doc.find(std::string("\xF7\xFF\x1D", 3)), std::string::npos);
  }
}

TEST_F(ZarnegarDocument, TaggedTextNamesFontsAndPutsLatinAfterItsTag) {
  const std::string opened = Open(Save(Storage("یک Latin کلمه"), ConvTags::On), 90, ConvTags::On);
  // The Latin run, flushed by the Persian letter after the next font tag,
  // stands right after its own font's tag.
  EXPECT_EQ(opened, " <F = bdr10 St='R'>" + Storage("یک ") + "</F><F = tms8 St='R'>nitaL</F><F = bdr10 St='R'>" +
                        Storage(" کلمه"));
  // Without tags it simply comes where the Persian text goes on.
  EXPECT_EQ(Open(Save(Storage("یک Latin کلمه"), ConvTags::On)), " " + Storage("یک Latin کلمه"));
}

TEST_F(ZarnegarDocument, ARunBeforeAnAnchorStaysBeforeItsNumber) {
  const std::string body = FontRecord(23) + "nitaL" + FontRecord(18) + AnchorRecord() + Doc(" یک") + NumberRecord("1") +
                           kLineRecord + Doc("یادداشت") + FootnoteEndRecord();
  EXPECT_EQ(Import(body), "Latin)1(" + Storage(" یک") + "\r\n...................( Anotates ).................\r\n1( " +
                              Storage("یادداشت") + "\r\n");
}

TEST_F(ZarnegarDocument, ProgressOncePerThousandBytesAndPerLine) {
  int ticks = 0;
  file.SetProgress([&] { ++ticks; });
  const std::string text = Storage("کتاب فارسی ");  // 11 bytes
  std::string long2500;
  while (long2500.size() < 2500) long2500 += text;
  long2500.resize(2500);
  // The walk of an import: 3 windows of 1000 bytes.
  Open(long2500);
  EXPECT_EQ(ticks, 3);
  // Line mode: once per line.
  ticks = 0;
  std::string out;
  file.ConvertBytes("12\r\n34\r\n56", out, 90, ConvLineMode::Lines);
  EXPECT_EQ(ticks, 3);
  // The code-55 writers: once per 1000 bytes of input.
  ticks = 0;
  Save(long2500);
  EXPECT_EQ(ticks, 3);
  ticks = 0;
  Save(long2500, ConvTags::On);
  EXPECT_EQ(ticks, 3);
  // Nothing to convert, no step.
  ticks = 0;
  Open("");
  EXPECT_EQ(ticks, 0);
}

}  // namespace

}  // namespace conv
