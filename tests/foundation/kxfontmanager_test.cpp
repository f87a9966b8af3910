/*
 * Tests the font manager from a font number and language to a usable record: table rows, the cache
 * of font objects, the adding of font files, text measuring, blank padding and the placing of
 * marks. Most tests share the fixture's fm_, whose generated fonts give code c the width c % 7 +
 * 2, so expected widths can be worked out by hand. Later tests check the numbers and names of data
 * files and the padding used by list collections. Errors are read from LastError, which can hold a
 * message even when the call itself succeeded.
 */
#include "foundation/kxfontmanager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "fontfixture.h"
#include "foundation/alignpad.h"
#include "foundation/libraryfontmanager.h"
#include "foundation/kxmemcollect.h"
#include "platform/fontresources.h"
#include "support/scratchfolder.h"

namespace {

// Adds nothing to the shared fixture; the tests reach its fm_ and folder_ members directly.
class FontManagerTest : public fonttest::FontManagerFixture {};

TEST_F(FontManagerTest, RecordCarriesTheTableRowAndTheFontsWidths) {
  KxFontRecord r;
  ASSERT_TRUE(fm_->GetFont(16, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_EQ(r.number, 16);
  EXPECT_EQ(r.ascent, 25);
  EXPECT_EQ(r.height, 35);
  EXPECT_EQ(r.firstCorrection, 0);
  EXPECT_EQ(r.secondCorrection, 6);
  ASSERT_NE(r.widths, nullptr);
  // The other tests rest on this formula: 'a' is 97, 97 % 7 is 6, so it is 8 pixels wide; 'b' is 2
  // and 'c' is 3.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(r.widths[c], c % 7 + 2);
  // The height comes from the table row, the metrics from the font itself, and the two must agree.
  EXPECT_EQ(r.font->Metrics().tmHeight, 35);

  ASSERT_TRUE(fm_->GetFont(70, r, foundation::FontLock::No, foundation::Language::English));
  EXPECT_EQ(r.ascent, 8);
  EXPECT_EQ(r.height, 11);
  EXPECT_EQ(r.font->Metrics().tmHeight, 11);
}

TEST_F(FontManagerTest, NumbersOutsideTheTablesAreRefused) {
  struct Case {
    // Languages 0 and 1 accept numbers up to 95 and language 2 up to 81, so each limit is tried on
    // both sides.
    int number, language;
    bool valid;
  } cases[] = {{0, 0, true},  {95, 0, true},  {95, 1, true},  {96, 0, false}, {96, 1, false},
               {81, 2, true}, {82, 2, false}, {-1, 0, false}, {-1, 2, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KxFontManager::IsValidFont(c.number, *foundation::LanguageFromStored(c.language)), c.valid) << c.number;
    KxFontRecord r;
    // A marker value: a refused request must leave the caller's record as it was.
    r.number = 1234;
    EXPECT_EQ(fm_->GetFont(c.number, r, foundation::FontLock::No, *foundation::LanguageFromStored(c.language)), c.valid)
        << c.number;
    if (!c.valid) {
      EXPECT_EQ(r.number, 1234);
      EXPECT_NE(fm_->LastError().find("Font is not correct"), std::string::npos);
    }
  }
}

TEST_F(FontManagerTest, PersianAndArabicShareFontsEnglishDoesNot) {
  KxFontRecord fa, ar, en;
  ASSERT_TRUE(fm_->GetFont(5, fa, foundation::FontLock::No, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(5, ar, foundation::FontLock::No, foundation::Language::Arabic));
  ASSERT_TRUE(fm_->GetFont(5, en, foundation::FontLock::No, foundation::Language::English));
  // Equal objects, not just equal faces: a font made for Persian serves the Arabic request for the
  // same number.
  EXPECT_EQ(fa.font, ar.font);
  EXPECT_NE(fa.font, en.font);
  EXPECT_EQ(fa.font->Description().lfFaceName, "Zendar Naske 2");
  EXPECT_EQ(en.font->Description().lfFaceName, "4L MS Sans Serif");
}

TEST_F(FontManagerTest, CacheReplacesTheLeastRecentlyUsedUnlockedFont) {
  std::vector<foundation::FontObject> first;
  KxFontRecord r;
  // Twenty fonts fill the cache, so the next new number has to replace one of them.
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(fm_->GetFont(n, r, foundation::FontLock::No, foundation::Language::Persian));
    first.push_back(r.font);
  }
  ASSERT_TRUE(fm_->GetFont(1, r, foundation::FontLock::No, foundation::Language::Persian));  // font 0 is now the oldest
  ASSERT_TRUE(fm_->GetFont(20, r, foundation::FontLock::No, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(1, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_EQ(r.font, first[1]);
  ASSERT_TRUE(fm_->GetFont(2, r, foundation::FontLock::No, foundation::Language::Persian));  // still cached
  EXPECT_EQ(r.font, first[2]);
  // Asked for last on purpose. Making font 0 again takes another place in the full cache; done
  // before the check of font 2, it would have replaced font 2, the oldest at that point.
  ASSERT_TRUE(fm_->GetFont(0, r, foundation::FontLock::No, foundation::Language::Persian));  // was replaced: made again
  EXPECT_NE(r.font, first[0]);
}

TEST_F(FontManagerTest, LockedFontsAreNeverReplacedUntilTheCacheIsReset) {
  KxFontRecord r;
  std::vector<foundation::FontObject> locked;
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(fm_->GetFont(n, r, foundation::FontLock::Yes, foundation::Language::Persian));
    locked.push_back(r.font);
  }
  ASSERT_TRUE(
      fm_->GetFont(3, r, foundation::FontLock::No, foundation::Language::Persian));  // a cached font is still served
  // Still refused although font 3 was just requested with FontLock::No: such a request does not
  // release a lock taken earlier.
  EXPECT_FALSE(fm_->GetFont(40, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_NE(fm_->LastError().find("not enough font"), std::string::npos);

  // After KeepFonts each number must still give the very object made before, which the saved
  // copies in locked show.
  fm_->ResetCache(foundation::CacheReset::KeepFonts);
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(fm_->GetFont(n, r, foundation::FontLock::Yes, foundation::Language::Persian));
    EXPECT_EQ(r.font, locked[static_cast<std::size_t>(n)]) << n;
  }
  // The loop above locked all twenty fonts again, so font 40 finds room only because DeleteFonts
  // drops locked fonts too.
  fm_->ResetCache(foundation::CacheReset::DeleteFonts);
  ASSERT_TRUE(fm_->GetFont(40, r, foundation::FontLock::No, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(0, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_NE(r.font, locked[0]);
}

TEST_F(FontManagerTest, FontFilesAreAddedOnceOnFirstUseAndRemovedAtTheEnd) {
  KxFontRecord r;
  EXPECT_FALSE(fm_->IsFileAdded(0, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(0, r, foundation::FontLock::No, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(65, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_EQ(r.font->Description().lfFaceName, "Zendar Quran2 2");
  EXPECT_TRUE(fm_->IsFileAdded(0, foundation::Language::Persian));
  // Files are added one by one as fonts need them: fonts 0 and 65 have been made, and file 1 is
  // still not added.
  EXPECT_FALSE(fm_->IsFileAdded(1, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(70, r, foundation::FontLock::No, foundation::Language::English));
  EXPECT_TRUE(fm_->IsFileAdded(4, foundation::Language::English));
  const std::string file0 = folder_ + "/0100XX01.Fon";
  // The manager's own flag and the platform's list of added fonts are separate records. Both must
  // show the file while it is in use, and both must drop it after FreeFonts.
  EXPECT_TRUE(platform::FontResources::Instance().IsAdded(file0));
  fm_->FreeFonts();
  EXPECT_FALSE(platform::FontResources::Instance().IsAdded(file0));
  EXPECT_FALSE(fm_->IsFileAdded(0, foundation::Language::Persian));
}

TEST_F(FontManagerTest, EveryFontNumberHasAFileAndAFace) {
  KxFontRecord r;
  // IsValidFont ends the inner loop, so the test follows the tables' sizes: numbers 0 to 95 for
  // Persian and 0 to 81 for English.
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::English})
    for (int n = 0; KxFontManager::IsValidFont(n, language); ++n) {
      ASSERT_TRUE(fm_->GetFont(n, r, foundation::FontLock::No, language));
      // GetFont also succeeds when a font file is missing, so its result alone would not be enough
      // here.
      EXPECT_TRUE(r.font->IsBitmap()) << "font " << n << " language " << foundation::LanguageCode(language);
    }
}

TEST_F(FontManagerTest, MissingFilesAreReportedAndTheFontIsStillMade) {
  const std::string empty = fonttest::TempPath("nofonts");
  KxFontManager fm(empty, empty);
  EXPECT_FALSE(fm.OpenErabData());
  KxFontRecord r;
  // A missing file does not make the request fail; the only sign of it is the message in
  // LastError.
  ASSERT_TRUE(fm.GetFont(3, r, foundation::FontLock::No, foundation::Language::Persian));
  EXPECT_NE(fm.LastError().find("can not be added to system"), std::string::npos);
  // The flag therefore means that adding was tried, not that it worked.
  EXPECT_TRUE(fm.IsFileAdded(0, foundation::Language::Persian));  // not tried again
  EXPECT_GT(r.widths['a'], 0);
  fm.FreeFonts();
}

TEST_F(FontManagerTest, MeasuringLeavesOutMarksAndCorrections) {
  // Font 16 has corrections (0, 6); 190..218 are its marks.
  const std::string text =
      "ab\xC8"
      "c";
  // The correction 6 comes off every counted character, while the mark 0xC8 (200) adds and
  // subtracts nothing. The sum is not held at zero: 2 - 4 - 3 gives -5. The literal above is split
  // because a 'c' right after \xC8 would be read as another hex digit.
  const int expect = ('a' % 7 + 2 - 6) + ('b' % 7 + 2 - 6) + ('c' % 7 + 2 - 6);
  EXPECT_EQ(fm_->GetTextWidth(text, 16, foundation::Language::Persian), expect);
  // The explicit length 5 keeps the zero byte inside the string. Measuring stops there, so only
  // 'a' and 'b' count, 8 + 2 = 10.
  EXPECT_EQ(fm_->GetTextWidth(std::string("ab\0zz", 5), 3, foundation::Language::English),
            ('a' % 7 + 2) + ('b' % 7 + 2));
  // An invalid font number is reported as -1.
  EXPECT_EQ(fm_->GetTextWidth("x", 99, foundation::Language::Persian), -1);
  // Format codes take no room; a doubled backslash is one plain backslash.
  EXPECT_EQ(fm_->GetTextWidth("a\\Lb\\G\\002c", 3, foundation::Language::English),
            fm_->GetTextWidth("abc", 3, foundation::Language::English));
  // The C++ literal holds 'a' and two backslashes, which count as one character of width 92 % 7 +
  // 2 = 3, so the total is 11.
  EXPECT_EQ(fm_->GetTextWidth("a\\\\", 3, foundation::Language::English), ('a' % 7 + 2) + ('\\' % 7 + 2));
}

// A text's extent is its measured width (marks, corrections and format
// codes as GetTextWidth takes them) by the font's cell height, from the
// origin, in either font set.
TEST_F(FontManagerTest, TheExtentIsTheWidthByTheFontsHeight) {
  // The same bytes are measured as Persian and as Arabic, and 81 and 95 are the last valid numbers
  // of their font sets. The empty text must still have the font's height.
  const struct {
    std::string text;
    int number;
    foundation::Language language;
  } cases[] = {
      {"ab\xC8"
       "c",
       16, foundation::Language::Persian},
      {"ab\xC8"
       "c",
       16, foundation::Language::Arabic},
      {"a\\Lb\\G\\002c", 3, foundation::Language::English},
      {"", 70, foundation::Language::English},
      {std::string("ab\0zz", 5), 81, foundation::Language::English},
      {"caption", 95, foundation::Language::Persian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    KxFontRecord info;
    ASSERT_TRUE(fm_->GetFontInfo(c.number, info, c.language));
    // Without this a height of zero on both sides would let the comparison below pass.
    ASSERT_GT(info.height, 0);
    const platform::RECT extent = fm_->GetTextExtent(c.text, c.number, c.language);
    EXPECT_EQ(extent, (platform::RECT{0, 0, fm_->GetTextWidth(c.text, c.number, c.language), info.height}));
  }
  // The height is the table's, of the font set the language picks.
  EXPECT_EQ(fm_->GetTextExtent("ab", 16, foundation::Language::Persian).bottom, 35);
  EXPECT_EQ(fm_->GetTextExtent("ab", 70, foundation::Language::English).bottom, 11);
  // The right edge may lie left of the origin: 'a' gives 8 - 6 = 2, 'b' gives 2 - 6 = -4, and the
  // mark gives nothing, so it is -2.
  EXPECT_EQ(fm_->GetTextExtent("ab\xC8", 16, foundation::Language::Persian).right,
            ('a' % 7 + 2 - 6) + ('b' % 7 + 2 - 6));
  // A font that cannot be had measures as GetTextWidth says, with no height.
  EXPECT_EQ(fm_->GetTextExtent("x", 99, foundation::Language::Persian), (platform::RECT{0, 0, -1, 0}));
}

TEST_F(FontManagerTest, FitCountStopsBeforeTheCharacterThatCrossesTheLimit) {
  // Font 3 (English): 'a' 8, 'b' 2, 'c' 3 pixels wide.
  struct Case {
    // The limit is inclusive: "abc" is 13 wide and fits in 13, but in 11 only "ab" fits, 10 wide.
    // A limit of 7 is below the 8 of 'a', so nothing fits, and a negative limit acts like 0.
    int max, count, width;
  } cases[] = {{11, 2, 10}, {10, 2, 10}, {13, 3, 13}, {100, 3, 13}, {0, 0, 0}, {-5, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    // Started at -1 so that the expected zeros prove both results were written.
    int count = -1, width = -1;
    ASSERT_TRUE(fm_->GetFitCount(c.max, "abc", 3, foundation::Language::English, count, width));
    EXPECT_EQ(count, c.count) << c.max;
    EXPECT_EQ(width, c.width) << c.max;
  }
  int count = 0, width = 0;
  EXPECT_FALSE(fm_->GetFitCount(10, "abc", 82, foundation::Language::English, count, width));
}

TEST_F(FontManagerTest, PaddingFillsWithBlanksAndNeverDividesByZero) {
  KxFontRecord r;
  ASSERT_TRUE(fm_->GetFont(3, r, foundation::FontLock::No, foundation::Language::English));  // blank: 32 % 7 + 2 = 6
  // "abc" is 13 wide, which leaves 12 of 25 and room for two blanks of 6.
  EXPECT_EQ(KxFontManager::PadToWidth(25, r, "abc"), "  abc");
  EXPECT_EQ(KxFontManager::PadToWidth(5, r, "abc"), "abc");
  // Codes in the uncounted range do not count towards the text's width. Without 'a' the text is 5
  // wide, 20 pixels remain, and three blanks fit with 2 left over.
  r.uncountedLow = 'a';
  r.uncountedHigh = 'a';
  EXPECT_EQ(KxFontManager::PadToWidth(25, r, "abc"), "   abc");
  std::array<std::int32_t, 256> zero{};
  // Only this copy of the record is redirected, so the cached font keeps its widths. With a blank
  // of width 0 the text must come back unpadded.
  r.widths = zero.data();
  EXPECT_EQ(KxFontManager::PadToWidth(25, r, "abc"), "abc");
}

TEST_F(FontManagerTest, NonSpacingCodesFollowTheFontsRanges) {
  struct Case {
    // Codes are tried at the edges of the ranges: font 0 accepts 190 but not 189 or 219, font 69
    // accepts 211 but not 212, font 70 accepts 209 but not 210. Code 190 is a spacing code in
    // language 2, although font 0 of language 0 treats it as a mark.
    int code, number, language;
    bool nonSpacing;
  } cases[] = {
      {190, 0, 0, true},  {218, 60, 1, true},  {219, 0, 0, false},  {189, 0, 0, false}, {190, 0, 2, false},
      {174, 61, 0, true}, {211, 69, 0, true},  {212, 69, 0, false}, {209, 70, 0, true}, {210, 70, 0, false},
      {5, 71, 0, true},   {8, 71, 0, false},   {23, 82, 0, true},   {17, 82, 0, false}, {190, 83, 0, false},
      {208, 84, 0, true}, {209, 88, 0, false}, {200, 95, 0, false}, {5, 70, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fm_->IsNonSpacing(c.code, c.number, *foundation::LanguageFromStored(c.language)), c.nonSpacing)
        << c.code << " in " << c.number;
  EXPECT_TRUE(fm_->IsMarkCode(200, 10));
  EXPECT_FALSE(fm_->IsMarkCode(210, 61));
  // Attached marks are judged by the code alone, without a font; 239 is accepted and 238, just
  // below it, is not.
  EXPECT_TRUE(KxFontManager::IsAttachedMark(239));
  EXPECT_TRUE(KxFontManager::IsAttachedMark(248));
  EXPECT_FALSE(KxFontManager::IsAttachedMark(238));
}

TEST_F(FontManagerTest, ErabRecordsComeFromTheRightFile) {
  struct Case {
    // In file 1 the record is the font number itself; in file 2 it counts from font 61, so font 69
    // has record 69 - 61 = 8. File 0 with record -1 means the font has no record, as for font 70
    // and for language 2.
    int number, language, file, record;
  } cases[] = {{0, 0, 1, 0}, {60, 1, 1, 60}, {61, 0, 2, 0}, {69, 0, 2, 8}, {70, 0, 0, -1}, {5, 2, 0, -1}};
  for (const Case& c : cases) {
    // 99 is no expected value, so the -1 cases show that the record is written even when there is
    // no file.
    int record = 99;
    EXPECT_EQ(KxFontManager::GetErabIndex(c.number, *foundation::LanguageFromStored(c.language), record), c.file)
        << c.number;
    EXPECT_EQ(record, c.record) << c.number;
  }
}

TEST_F(FontManagerTest, ErabOffsetsReadTheMarkAndTheBaseRecords) {
  KxFontRecord r;
  // Making the fonts is what loads their records. Both requests are needed before the offsets are
  // read, since font 9, never made, places nothing below.
  ASSERT_TRUE(fm_->GetFont(4, r, foundation::FontLock::No, foundation::Language::Persian));
  ASSERT_TRUE(fm_->GetFont(7, r, foundation::FontLock::No, foundation::Language::Persian));
  const foundation::ErabPlacement p = fm_->GetErabOffsets(4, 7, 195, 140);
  EXPECT_EQ(p.markWidth, 195 - 190 + 1);
  EXPECT_EQ(p.markHeight, 3);
  // Class 0 stands for no placement, and the anchors below are computed from the class: with class
  // 2 they would be 40 + 2 = 42 and 20.
  ASSERT_GE(p.markClass, 1);
  EXPECT_EQ(p.anchorX, 140 % 50 + p.markClass);
  EXPECT_EQ(p.anchorY, 10 * p.markClass);

  // A font whose record was never loaded, and codes outside the mark range, place nothing.
  EXPECT_EQ(fm_->GetErabOffsets(4, 9, 195, 140).markClass, 0);
  EXPECT_EQ(fm_->GetErabOffsets(4, 7, 100, 140).markWidth, 0);
  EXPECT_EQ(fm_->GetErabOffsets(4, 7, 195, 300).anchorX, 0);
  EXPECT_EQ(fm_->GetErabClass(195, 70), 0);
}

TEST(FontManagerComplexScript, VersionAndLanguageDecide) {
  struct Case {
    // Neither value decides alone: 0x0409 is accepted with version 8 but not with 1, and 0x0429
    // with version 1 but not with 5.
    int version, language;
    bool set;
  } cases[] = {{8, 0x0409, true},  {1, 0x0429, true}, {1, 0x0409, false}, {1, 0x040D, true},
               {5, 0x0429, false}, {1, 0x0820, true}, {0, 0x0401, false}};
  for (const Case& c : cases)
    EXPECT_EQ(KxFontManager::DetectComplexScript(c.version, c.language), c.set) << c.version << " " << c.language;
}

}  // namespace

#include "foundation/fontdatafiles.h"

namespace {

TEST(FontDataFiles, EveryFileIndexHasADataFile) {
  struct Case {
    // Index 11 shares its files with index 4, and 12 to 15 exist only on the Persian side. The
    // complex-script number is the plain one plus 58, as in 82 and 140. Indexes in the gap from 5
    // to 10, or outside the table, give -1.
    int index, english, persian, persianComplex;
  } cases[] = {{0, 93, 82, 140},  {1, 94, 83, 141},  {2, 95, 84, 142},  {3, 96, 85, 143},  {4, 97, 86, 144},
               {11, 97, 86, 144}, {12, -1, 87, 145}, {13, -1, 88, 146}, {14, -1, 89, 147}, {15, -1, 90, 148},
               {5, -1, -1, -1},   {10, -1, -1, -1},  {-1, -1, -1, -1},  {16, -1, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(foundation::EnglishFontDataFile(c.index), c.english) << c.index;
    EXPECT_EQ(foundation::FarsiFontDataFile(c.index, false), c.persian) << c.index;
    EXPECT_EQ(foundation::FarsiFontDataFile(c.index, true), c.persianComplex) << c.index;
  }
  // Every font number reaches a data file.
  for (int n = 0; n < foundation::kFarsiFontCount; ++n)
    EXPECT_GT(foundation::FarsiFontDataFile(KxFontManager::FileIndexOf(n, foundation::Language::Persian), false), 0)
        << n;
  // Runs the two mappings together, font number to file index to data file. A number mapped to an
  // index without a file would give -1 and fail here.
  for (int n = 0; n < foundation::kEnglishFontCount; ++n)
    EXPECT_GT(foundation::EnglishFontDataFile(KxFontManager::FileIndexOf(n, foundation::Language::English)), 0) << n;
  EXPECT_EQ(foundation::ErabDataFile(0), 91);
  EXPECT_EQ(foundation::ErabDataFile(1), 92);
  EXPECT_EQ(foundation::ErabDataFile(2), -1);
  EXPECT_EQ(foundation::PrintFontDataFile(0), 68);
  EXPECT_EQ(foundation::PrintFontDataFile(10), 78);
  EXPECT_EQ(foundation::PrintFontDataFile(11), -1);
}

}  // namespace

namespace {

TEST(FontManagerNames, LongFoldersKeepWholeNames) {
  // Folders longer than the 80 bytes the names once had to fit in.
  const std::string folder = "/tmp/" + std::string(150, 'f');
  KxFontManager fm(folder, folder + "/data");
  // File indexes start at 0 but the names count from 1, so index 12 is file 13. The name is joined
  // with a backslash whatever separators the folder has.
  EXPECT_EQ(fm.GetFarsiFontFile(12), folder + "\\0100XX13.Fon");
  EXPECT_EQ(fm.GetEnglishFontFile(4), folder + "\\0102XX05.Fon");
  EXPECT_EQ(fm.GetErabFile(1), folder + "/data\\Erab2.Dat");
  // The name is returned even when the file is missing; the miss is only noted in LastError.
  EXPECT_NE(fm.LastError().find("erab data file not found"), std::string::npos);
}

// A library copied with other letter cases (a CD read on Linux) still has
// its data files: names are matched as the file layer matches them.
TEST(FontManagerNames, LibraryDataFilesAreFoundInAnyCase) {
  testing_support::ScratchFolder library;
  // 91 and 92 are the numbers ErabDataFile gives for indexes 0 and 1, written here in two
  // different letter cases.
  library.Write("data/tvl00091.cdf", std::string(2 * 29 + 2048, '\x01'));
  library.Write("data/TVL00092.CDF", std::string(2 * 35 + 2048, '\x01'));
  foundation::LibraryFontManager fm(library.Path());
  EXPECT_TRUE(fm.OpenErabData());
  EXPECT_TRUE(fm.LastError().empty()) << fm.LastError();
  // Called only for its effect on LastError, which was checked to be empty just before.
  fm.GetFarsiFontFile(0);  // its data file is missing
  EXPECT_NE(fm.LastError().find("font file not found"), std::string::npos);
}

// List texts right-aligned in the generated font: the blanks in front make
// the text end at the list's width.
TEST_F(FontManagerTest, ListTextsEndAtTheWidthInTheFont) {
  KxFontRecord font;
  ASSERT_TRUE(
      fm_->GetFont(3, font, foundation::FontLock::No, foundation::Language::English));  // blank 6, "abc" 13 pixels
  struct Case {
    // Only whole blanks are added: 19 leaves exactly 6 pixels and gets one, 18 leaves 5 and gets
    // none. Widths below the text's 13, even negative ones, return it unchanged and never cut it.
    int width;
    const char* shown;
  } cases[] = {
      {25, "  abc"}, {24, " abc"}, {19, " abc"}, {18, "abc"}, {13, "abc"}, {5, "abc"}, {0, "abc"}, {-7, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(foundation::PadToWidth(c.width, &font, "abc"), c.shown) << c.width;
  // Without a font there is nothing to measure with, so the text comes back as it is.
  EXPECT_EQ(foundation::PadToWidth(25, nullptr, "abc"), "abc");

  // Collections show the aligned text and search without the blanks.
  KxMemCollect list(5, 25, &font);
  // The checks below read item 0, so a refused text has to stop the test here.
  ASSERT_GE(list.Add("abc", foundation::CollectFull::Refuse), 0);
  EXPECT_EQ(list.GetItemText(0), "  abc");
  EXPECT_EQ(list.GetKey(0, 3), "abc");
  // The new width also applies to the text already in the list: at 0 its leading blanks are gone.
  list.SetAlignment(0, &font);
  EXPECT_EQ(list.GetItemText(0), "abc");
}

}  // namespace
