#pragma once
// Byte layouts of the library's numbered data files, shared by the data
// provider and the pages that read them and the library builder that
// writes them, so they can never disagree about an offset. Records the
// pages read whole are declared with foundation/recordlayout.h.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/contentsrecords.h"
#include "foundation/language.h"
#include "foundation/recordlayout.h"
#include "platform/littleendian.h"

namespace data {

// Numbered data files.
enum DataFile : int {
  kFileFootnoteIndex = 8,
  kFileContentsTexts = 19,
  kFileContentsNodes = 20,
  // The word index of the texts: masks, words, postings, packed words.
  kFileTextIndex = 23,
  kFileTextIndexWords = 24,
  kFileTextIndexPostings = 25,
  kFileTextIndexPacked = 26,
  // The word index of the contents headings, laid out as the texts' one.
  kFileTitleIndex = 27,
  kFileDictionaryMeanings = 36,
  kFileDictionaryHeadwords = 37,
  kFileAboutAuthorsFa = 45,
  kFileAboutAuthorBooksFa = 46,
  kFileAboutAuthorTextsFa = 47,
  kFileAboutBookTextsFa = 48,
  kFileAboutBooksFa = 49,
  kFileAboutRelatedFa = 50,
  kFileAboutRelatedBookFa = 57,
  kFileAboutRelatedFirstFa = 58,
  kFileAboutAuthorBookFa = 59,
  kFileAboutAuthorFirstFa = 60,
  kFileAboutEntryFa = 61,
  // The about boxes' texts: shown (paragraph-indexed), and whole in print
  // markup for printing; about the maker and about the program.
  kFileAboutMakerTextFa = 53,
  kFileAboutProgramTextFa = 56,
  kFileAboutMakerPrintFa = 132,
  kFileAboutProgramPrintFa = 133,
  kFileAboutMakerTextAr = 220,
  kFileAboutMakerTextEn = 221,
  kFileAboutProgramTextAr = 222,
  kFileAboutProgramTextEn = 223,
  kFileAboutMakerPrintAr = 224,
  kFileAboutMakerPrintEn = 225,
  kFileAboutProgramPrintAr = 226,
  kFileAboutProgramPrintEn = 227,
  kFileWriterIndex = 54,
  kFileWriterTitles = 55,
  kFileTexts = 79,
  kFileFootnotes = 80,
  kFileContainer = 81,
  kFileHelpFa = 99,
  kFileLinkIndex = 116,
  kFileLinks = 117,
  kFileAboutBookRowFa = 123,
  kFileBriefIndexFa = 124,
  kFileBriefTextFa = 125,
  kFileNotesIndexFa = 126,
  kFileNotesTextFa = 127,
  kFileAboutAuthorsAr = 228,
  kFileAboutAuthorBooksAr = 229,
  kFileAboutAuthorTextsAr = 230,
  kFileAboutBookTextsAr = 231,
  kFileAboutBooksAr = 232,
  kFileAboutRelatedAr = 233,
  kFileHelpAr = 234,
  kFileHelpEn = 235,
  kFileAboutRelatedBookAr = 241,
  kFileAboutRelatedFirstAr = 242,
  kFileAboutAuthorBookAr = 243,
  kFileAboutAuthorFirstAr = 244,
  kFileAboutEntryAr = 245,
  kFileAboutBookRowAr = 246,
  kFileBriefIndexAr = 247,
  kFileBriefTextAr = 248,
  kFileNotesIndexAr = 249,
  kFileNotesTextAr = 250,
};

// Streams of the container file.
enum ContainerStream : int {
  kStreamBooks = 1,
  kStreamSections = 2,
  kStreamPages = 3,
  kStreamParagraphs = 4,
  kStreamCommonWords = 5,
  kContainerStreamCount = 6,
};

inline constexpr int kBookCount = 75;
inline constexpr int kMaxSections = 8;
inline constexpr int kWriterCount = 51;
inline constexpr int kMaxBooksPerWriter = 6;

// Book record (stream 1).
inline constexpr std::size_t kBookRecordSize = 83;
inline constexpr std::size_t kBookTableSize = kBookRecordSize * kBookCount;
inline constexpr std::size_t kBookFullTitle = 0, kBookFullTitleSize = 41;
inline constexpr std::size_t kBookShortTitle = 41, kBookShortTitleSize = 20;
inline constexpr std::size_t kBookSectionCount = 61;
inline constexpr std::size_t kBookBase = 63;
inline constexpr std::size_t kBookFirstParag = 67;
inline constexpr std::size_t kBookFirstSection = 71;
inline constexpr std::size_t kBookParagEnd = 75;
// The book's language, 0 Persian or 1 Arabic (the builder's own use of the
// record's spare field; any other value reads as Persian).
inline constexpr std::size_t kBookLanguage = 79;

// Section record (stream 2).
inline constexpr std::size_t kSectionRecordSize = 55;
inline constexpr std::size_t kSectionName = 0, kSectionNameSize = 35;
inline constexpr std::size_t kSectionFirstParag = 35;
inline constexpr std::size_t kSectionFirstPage = 39;  // index of its first page record
inline constexpr std::size_t kSectionLastParag = 43;
inline constexpr std::size_t kSectionUnused = 47;
inline constexpr std::size_t kSectionFirstPageNo = 51;
inline constexpr std::size_t kSectionLastPageNo = 53;
inline constexpr std::size_t kSectionShownName = 7;  // names are cut to this many bytes

// Page record (stream 3).
inline constexpr std::size_t kPageRecordSize = 9;
inline constexpr std::size_t kPageNumberField = 0;  // not read by the provider
inline constexpr std::size_t kPageFirstParag = 4;

// Paragraph index record (stream 4).
inline constexpr std::size_t kParagRecordSize = 12;
inline constexpr std::size_t kParagContents = 0;
inline constexpr std::size_t kParagOffset = 4;
inline constexpr std::size_t kParagBook = 8;
inline constexpr std::size_t kParagSection = 9;
inline constexpr std::size_t kParagPage = 10;

// Common-word table (stream 5).
inline constexpr std::size_t kCommonWordSize = 10;
inline constexpr int kMaxCommonWords = 100;
inline constexpr std::size_t kMaxCommonWordStream = 65534;

// Text limits of the token code.
inline constexpr std::size_t kMaxParagBytes = 8000;
inline constexpr std::size_t kMaxFootnoteLineBytes = 1500;

// Footnote group (data file 8): text base (32), line count (16), line offsets (16 each).
inline constexpr std::size_t kFootnoteGroupHeader = 6;

// Contents trees (19, 20): their records are declared below the tree
// control that reads them (foundation/contentsrecords.h).
inline constexpr std::size_t kTreeNodeSize = foundation::ContentsNodeRecord::Size;
inline constexpr std::size_t kTreeDataSize = foundation::ContentsEntryData::Size;

// Writer lists (54, 55): per writer where its books start in the titles
// file and how many there are; per book its caption, stored reversed and
// zero-padded, and its number.
inline constexpr std::size_t kWriterIndexSize = 3;
inline constexpr std::size_t kWriterTitleSize = 34;
inline constexpr std::size_t kWriterCaptionSize = 33;

struct WriterIndexRecord {
  std::int16_t first = 0;
  std::uint8_t count = 0;
};
using WriterIndexLayout = foundation::RecordLayout<&WriterIndexRecord::first, &WriterIndexRecord::count>;
static_assert(WriterIndexLayout::kFields == kWriterIndexSize);

struct WriterTitleRecord {
  char caption[kWriterCaptionSize] = {};  // a caption that fills the field has no NUL
  std::uint8_t book = 0;
};
using WriterTitleLayout = foundation::RecordLayout<&WriterTitleRecord::caption, &WriterTitleRecord::book>;
static_assert(WriterTitleLayout::kFields == kWriterTitleSize);

// Commentary links (116, 117).
inline constexpr std::size_t kLinkIndexSize = 5;
inline constexpr std::size_t kLinkRecordSize = 7;
inline constexpr std::uint32_t kCommentaryLinkBit = 0x40000000u;

// Book briefs (124-127, 247-250) and about entries (61, 245): per book
// where its text starts in the text file and its length.
inline constexpr std::size_t kBriefIndexSize = 6;

struct BriefIndexRecord {
  std::uint32_t offset = 0;
  std::int16_t length = 0;  // at most 32767; 0 or less: no text
};
using BriefIndexLayout = foundation::RecordLayout<&BriefIndexRecord::offset, &BriefIndexRecord::length>;
static_assert(BriefIndexLayout::kFields == kBriefIndexSize);

// About lists (45-50, 228-233).
inline constexpr std::size_t kAboutMainSize = 43;
inline constexpr std::size_t kAboutRelatSize = 41;
inline constexpr std::size_t kAboutNameSize = 35;

// Token code bytes.
enum Token : std::uint8_t {
  kTokFirstCommon = 25,
  kTokLastCommon = 124,
  kTokFullStop = 179,
  kTokColon = 180,
  kTokSemicolon = 181,
  kTokComma = 182,
  kTokQuestion = 183,
  kTokOpenParen = 184,
  kTokCloseParen = 185,
  kTokOpenGuillemet = 186,
  kTokCloseGuillemet = 187,
  kTokIgnored188 = 188,
  kTokDash = 189,
  kTokOpenQuote = 190,
  kTokCloseQuote = 191,
  kTokEnd = 192,
  kTokHemistich = 193,
  kTokGroup2 = 194,
  kTokFootnote = 195,
  kTokJoin = 196,
  kTokStar = 197,
  kTokGroup4 = 198,
  kTokCloseBlock = 199,
  kTokCentre = 200,
  kTokCentreBreak = 201,
  kTokHeading = 202,
  kTokPoem = 203,
  kTokPoemLineEnd = 204,
  kTokCommentary = 205,
  kTokBlock = 206,
  kTokCloseGroup = 207,
  kTokLanguage = 208,
  kTokEquals = 209,
  kTokAddress = 255,
};

inline constexpr std::uint8_t kDiacriticNone = 24;

// Row r of the common-word table is written as the byte kTokFirstCommon + r.
// A row whose byte is a blank can never be read back (readers skip blanks
// between tokens), so the table leaves it empty.
inline constexpr bool IsUsableCommonRow(int row) { return kTokFirstCommon + row != ' '; }

// A letter byte of the token code stands for character byte + 3.
inline constexpr bool IsLetterToken(std::uint8_t b) { return (b >= 125 && b <= 177) || (b >= 210 && b <= 254); }
inline constexpr bool IsDigitToken(std::uint8_t b) { return b >= 211 && b <= 220; }
// The token that stands for a character of the data encoding, or 0 when no
// letter token can express it.
inline constexpr std::uint8_t LetterTokenFor(std::uint8_t c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c + 163);
  const std::uint8_t t = static_cast<std::uint8_t>(c - 3);
  if (!IsLetterToken(t) || IsDigitToken(t) || t == 253 || t == 254) return 0;
  return t;
}

// The language of the words after token 208, up to the next such token or
// the end of the paragraph or footnote line (before the first, the book's):
// its three parameter bytes are the stored language plus one, then 1 and 1,
// so that none is 0. The view draws Persian and Arabic alike; the token tells
// which letters the glyphs the two share stand for (an Arabic quotation in a
// Persian book).
inline void EncodeLanguageRun(foundation::Language language, std::uint8_t out[3]) {
  out[0] = static_cast<std::uint8_t>(foundation::StoredLanguage(language) + 1);
  out[1] = out[2] = 1;
}
inline std::optional<foundation::Language> DecodeLanguageRun(std::uint8_t b1) {
  return b1 == 0 ? std::nullopt : foundation::LanguageFromStored(b1 - 1);
}

// Footnote group number carried by token 195: three base-200 digits, each
// stored plus one so that no parameter byte is 0.
inline constexpr std::int32_t kMaxFootnoteGroup = 200 * 200 * 200 - 1;
inline constexpr std::int32_t DecodeFootnoteGroup(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return b1 * 40000 + b2 * 200 + b3 - 40201;
}
inline void EncodeFootnoteGroup(std::int32_t g, std::uint8_t out[3]) {
  out[0] = static_cast<std::uint8_t>(g / 40000 + 1);
  out[1] = static_cast<std::uint8_t>((g / 200) % 200 + 1);
  out[2] = static_cast<std::uint8_t>(g % 200 + 1);
}

// The common-word table is stored scrambled: each byte of row r is combined
// with this key. The word index uses a different rule of its own.
inline constexpr std::uint8_t CommonWordKey(int row) {
  return static_cast<std::uint8_t>((row * 73 + 0x5B) ^ (row >> 3));
}

// The fields of the data files are read and written with the platform's
// little-endian helpers.
using platform::GetI16;
using platform::GetI32;
using platform::GetU16;
using platform::GetU24;
using platform::GetU32;
using platform::PutU16;
using platform::PutU24;
using platform::PutU32;

}  // namespace data
