// Checks the layout of every file the builder writes, field by field.
#include <algorithm>

#include "data/shellservices.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "libraryfixture.h"
#include "searchsteps.h"

namespace data::test {
namespace {

class LibraryFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(TempFolder("files"));
    builder_ = new builder::LibraryBuilder;
    ASSERT_TRUE(BuildFixture(*folder_, builder_));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
    delete builder_;
  }
  static std::string File(int n) { return ReadAll(DataFile(*folder_, n)); }
  static const builder::Layout& L() { return builder_->GetLayout(); }
  static std::filesystem::path* folder_;
  static builder::LibraryBuilder* builder_;
};
std::filesystem::path* LibraryFiles::folder_ = nullptr;
builder::LibraryBuilder* LibraryFiles::builder_ = nullptr;

TEST_F(LibraryFiles, ContainerHoldsFiveStreamsInsideTheFile) {
  const std::string box = File(kFileContainer);
  ASSERT_GE(box.size(), 2u + 6 * 8);
  EXPECT_EQ(GetU16(U8(box, 0)), 6);
  std::uint32_t expected_offset = 2 + 6 * 8;
  for (int i = 0; i < 6; ++i) {
    const std::uint32_t len = GetU32(U8(box, 2 + 4 * i));
    const std::uint32_t off = GetU32(U8(box, 2 + 24 + 4 * i));
    EXPECT_EQ(off, expected_offset) << "stream " << i;
    expected_offset += len;
  }
  EXPECT_EQ(expected_offset, box.size());
  EXPECT_EQ(GetU32(U8(box, 2 + 4 * kStreamBooks)), kBookTableSize);
  EXPECT_EQ(GetU32(U8(box, 2 + 4 * kStreamParagraphs)), L().paragraphs.size() * kParagRecordSize);
  EXPECT_EQ(GetU32(U8(box, 2 + 4 * kStreamCommonWords)) % kCommonWordSize, 0u);
}

std::string Stream(const std::string& box, int i) {
  const std::uint32_t len = GetU32(U8(box, 2 + 4 * i));
  const std::uint32_t off = GetU32(U8(box, 2 + 24 + 4 * i));
  return box.substr(off, len);
}

TEST_F(LibraryFiles, BookSectionPageAndParagraphRecords) {
  const std::string box = File(kFileContainer);
  const std::string books = Stream(box, kStreamBooks), sections = Stream(box, kStreamSections),
                    pages = Stream(box, kStreamPages), index = Stream(box, kStreamParagraphs);
  const std::uint8_t* b0 = U8(books, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b0)), L().books[0].title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b0 + kBookShortTitle)), L().books[0].shortTitle);
  // Titles are stored in the glyph encoding and read back to the source text.
  EXPECT_EQ(glyph::GlyphsToUtf8(reinterpret_cast<const char*>(b0), foundation::Language::Persian), "کتاب آزمون");
  EXPECT_EQ(GetI16(b0 + kBookSectionCount), 2);
  EXPECT_EQ(GetI32(b0 + kBookFirstParag), 0);
  EXPECT_EQ(GetU32(b0 + kBookFirstSection), 0u);
  EXPECT_EQ(GetI32(b0 + kBookParagEnd), 7);   // heading, 2 + poem, heading, 2 in volume 2
  EXPECT_EQ(GetU32(b0 + kBookLanguage), 0u);  // Persian
  const std::uint8_t* b1 = U8(books, kBookRecordSize);
  EXPECT_EQ(GetI32(b1 + kBookFirstParag), 7);
  EXPECT_EQ(GetU32(b1 + kBookFirstSection), 2u);

  // Volume 2 of book 0: pages 5 and 6, paragraphs 4 to 6.
  const std::uint8_t* s1 = U8(sections, kSectionRecordSize);
  EXPECT_EQ(GetI32(s1 + kSectionFirstParag), 4);
  EXPECT_EQ(GetI32(s1 + kSectionLastParag), 6);
  EXPECT_EQ(GetU32(s1 + kSectionFirstPage), 2u);
  EXPECT_EQ(GetI16(s1 + kSectionFirstPageNo), 5);
  EXPECT_EQ(GetI16(s1 + kSectionLastPageNo), 6);
  EXPECT_EQ(GetI32(U8(pages, 2 * kPageRecordSize + kPageFirstParag)), 4);
  EXPECT_EQ(GetI32(U8(pages, 3 * kPageRecordSize + kPageFirstParag)), 6);
  EXPECT_EQ(GetU32(U8(pages, 3 * kPageRecordSize + kPageNumberField)), 6u);

  // Paragraph 5: book 0, section 1, stored page 4 (page 5), under node 3.
  const std::uint8_t* p5 = U8(index, 5 * kParagRecordSize);
  EXPECT_EQ(GetI32(p5 + kParagContents), 2);
  EXPECT_EQ(GetI32(p5 + kParagOffset), L().paragraphs[5].offset);
  EXPECT_EQ(p5[kParagBook], 0);
  EXPECT_EQ(p5[kParagSection], 1);
  EXPECT_EQ(GetI16(p5 + kParagPage), 4);
  // Offsets ascend and every paragraph ends with the end token.
  const std::string texts = File(kFileTexts);
  for (std::size_t n = 0; n < L().paragraphs.size(); ++n) {
    const std::uint32_t off = GetU32(U8(index, n * kParagRecordSize + kParagOffset));
    const std::uint32_t next = n + 1 < L().paragraphs.size()
                                   ? GetU32(U8(index, (n + 1) * kParagRecordSize + kParagOffset))
                                   : std::uint32_t(texts.size());
    ASSERT_LT(off, next);
    EXPECT_EQ(std::uint8_t(texts[next - 1]), kTokEnd);
  }
}

TEST(CommonWords, TheRowWhoseTokenIsTheBlankStaysEmpty) {
  // Token 25 + 7 is the blank that separates tokens: a word in that row would
  // vanish from the rendered text.
  const char* letters[] = {"ب", "ت", "ج", "د", "ر", "س", "ف", "ک", "ل", "م", "ن"};
  std::vector<std::string> ranked;  // most frequent first
  builder::TokenEncoder::WordCounts counts;
  for (int i = 0; i < 120; ++i) {
    const std::string word = std::string("ب") + letters[i % 11] + letters[i / 11];
    ranked.push_back(word);
    counts[glyph::Utf8ToGlyphs(word).glyphs] = 1000 - i;
  }
  const std::vector<std::string> words = builder::TokenEncoder::ChooseCommonWords(counts);
  ASSERT_EQ(words.size(), std::size_t(kMaxCommonWords));
  const std::size_t blank = std::size_t(' ' - kTokFirstCommon);
  EXPECT_TRUE(words[blank].empty());
  EXPECT_EQ(words[blank + 1], glyph::Utf8ToGlyphs(ranked[blank]).glyphs);
  // The word of that rank is written with the next row's token.
  builder::TokenEncoder encoder;
  encoder.SetCommonWords(words);
  std::vector<builder::Piece> pieces;
  ASSERT_TRUE(encoder.Parse(ranked[blank], builder::ParagKind::kText, {"x", 1}, &pieces));
  std::string code;
  encoder.Emit(pieces, foundation::Language::Persian, {}, &code);
  EXPECT_EQ(code, std::string(1, char(' ' + 1)) + " ");
}

// The encoder counts each word where it keeps it, by its UTF-8 form; the
// sums by stored word must be the pieces' own count, footnotes included and
// forms that store alike (digits of either script, a thousands separator)
// added together.
TEST(CommonWords, TheEncodersCountIsThePiecesCount) {
  const std::string paragraphs[] = {"1000 ۱۰۰۰ کتاب [^۱٬۰۰۰ کتاب|کتاب‌ها] کتاب",
                                    "{h کتاب} «دو» دو", "* * *"};
  builder::TokenEncoder encoder;
  builder::TokenEncoder::WordCounts expected, counted;
  std::vector<builder::Piece> pieces;
  for (const std::string& text : paragraphs) {
    ASSERT_TRUE(encoder.Parse(text, builder::ParagKind::kText, {"x", 1}, &pieces)) << encoder.Error();
    builder::TokenEncoder::CountWords(pieces, &expected);
    encoder.CountParsedWords();
  }
  // A parse that is not counted adds nothing.
  ASSERT_TRUE(encoder.Parse("کتاب کتاب", builder::ParagKind::kText, {"x", 2}, &pieces));
  encoder.AddWordCounts(&counted);
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(counted[glyph::Utf8ToGlyphs("1000").glyphs], 3);
}

TEST_F(LibraryFiles, CommonWordsAreScrambledRows) {
  const std::string words = Stream(File(kFileContainer), kStreamCommonWords);
  ASSERT_EQ(words.size(), L().commonWords.size() * kCommonWordSize);
  for (std::size_t r = 0; r < L().commonWords.size(); ++r) {
    std::string row = words.substr(r * kCommonWordSize, kCommonWordSize);
    for (char& c : row) c = char(std::uint8_t(c) ^ CommonWordKey(int(r)));
    EXPECT_EQ(row.substr(0, row.find(' ')), L().commonWords[r]);
  }
}

// A library with more frequent words than the common-word table holds: every
// word of every paragraph reads back from the texts, whichever row or letter
// run carries it.
TEST(CommonWords, EveryWordReadsBackFromTheTexts) {
  const std::string letters[] = {"ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ر", "س"};
  std::string line;
  for (const auto& a : letters)
    for (const auto& b : letters) line += a + b + " ";
  std::string source(kFixtureSource), book = "@book 12\n@title پر\n@short پر\n@volume یک\n";
  for (int k = 0; k < 6; ++k) book += line + "\n\n";
  source.insert(source.find("@topic"), book);
  const auto folder = TempFolder("common");
  builder::LibraryBuilder builder;
  builder::Library library;
  ASSERT_TRUE(BuildFixture(folder, &builder, source, &library));
  const builder::Layout& layout = builder.GetLayout();
  ASSERT_EQ(layout.commonWords.size(), std::size_t(kMaxCommonWords));
  for (int r = 0; r < kMaxCommonWords; ++r)
    EXPECT_EQ(layout.commonWords[std::size_t(r)].empty(), !IsUsableCommonRow(r)) << r;
  KxTavlInfo info(folder.string() + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  for (std::size_t n = 0; n < layout.paragraphs.size(); ++n) {
    const builder::Paragraph* p = layout.paragraphs[n].source;
    if (!p) continue;
    std::vector<builder::Piece> pieces;
    builder::TokenEncoder encoder;
    ASSERT_TRUE(encoder.Parse(p->text, p->kind, p->pos, &pieces)) << encoder.Error();
    std::vector<std::string> expected, read;
    for (const builder::Piece& piece : pieces) {
      if (piece.kind == builder::Piece::Kind::kToken && piece.token == kTokDash)
        expected.emplace_back(1, char(Shell().PunctuationGlyph(kTokDash)));
      if (piece.kind != builder::Piece::Kind::kWord) continue;
      std::string word;
      for (std::size_t k = 0; k < piece.word.size(); ++k) {
        word += piece.word[k];
        if (!piece.diacritics.empty() && std::uint8_t(piece.diacritics[k]) != kDiacriticNone)
          word += piece.diacritics[k];
      }
      expected.push_back(word);
    }
    info.ForEachWord(std::int32_t(n), [&](std::string_view w, int) { read.emplace_back(w); });
    EXPECT_EQ(read, expected) << p->pos.Where();
  }
  std::filesystem::remove_all(folder);
}

// A base paragraph marked @empty-link carries a link with no records (the
// text-and-commentary page then disables every key); one that passages
// explain keeps their records.
TEST(CommentaryLinks, AnEmptyLinkHasNoRecordsAndPassagesWinOverIt) {
  std::string source(kFixtureSource);
  source.replace(source.find("متن پایه بند یک."), 0, "@empty-link\n");
  source.replace(source.find("متن پایه بند دو."), 0, "@empty-link\n");
  const auto folder = TempFolder("emptylink");
  builder::LibraryBuilder builder;
  builder::Library library;
  ASSERT_TRUE(BuildFixture(folder, &builder, source, &library));
  const std::string links = ReadAll(DataFile(folder, kFileLinkIndex)), records = ReadAll(DataFile(folder, kFileLinks));
  ASSERT_EQ(links.size(), 2 * kLinkIndexSize);
  EXPECT_EQ(std::int8_t(links[4]), 0);                   // paragraph one: no passage
  EXPECT_EQ(std::int8_t(links[kLinkIndexSize + 4]), 1);  // paragraph two: its passage
  EXPECT_EQ(records.size(), kLinkRecordSize);
  std::filesystem::remove_all(folder);
}

TEST(TitleWords, TitlesSplitAsTextsAndCountFromZero) {
  std::vector<std::pair<std::string, int>> words;
  builder::ForEachTitleWord(glyph::Utf8ToGlyphs("نخست: آغاز - «پایان»").glyphs, [&](std::string_view w, int p) {
    words.emplace_back(glyph::GlyphsToUtf8(w, foundation::Language::Persian), p);
  });
  EXPECT_EQ(words, (std::vector<std::pair<std::string, int>>{{"نخست", 0}, {"آغاز", 1}, {"-", 2}, {"پایان", 3}}));
}

TEST(TitleWords, EachTitleCountsItsWordsFromZeroAtItsParagraph) {
  const auto folder = TempFolder("titles");
  builder::LibraryBuilder builder;
  for (const auto& step : builder::SearchWriterSteps((folder / "no-dictionary").string())) builder.AddStep(step);
  ASSERT_TRUE(BuildFixture(folder, &builder));
  // The book title and the first heading both lead to paragraph 0.
  KxBitSet all(std::uint32_t(builder.GetLayout().paragraphs.size()));
  all.SetAll();
  KxWordsList titles(DataFile(folder, 27).string(), DataFile(folder, 28).string(), DataFile(folder, 29).string(), &all,
                     data::CompareMode::Forward, glyph::CollationTable().data());
  ASSERT_TRUE(titles.IsOk());
  for (const char* word : {"دیباچه", "کتاب", "آزمون"}) {
    const std::int32_t record = titles.FindWord(glyph::Utf8ToGlyphs(word).glyphs);
    ASSERT_GE(record, 0) << word;
    auto postings = titles.GetPostings(record);
    ASSERT_TRUE(postings);
    KxOccurrence o;
    ASSERT_TRUE(postings->Next(o));
    EXPECT_EQ(o.unit, 0) << word;
    EXPECT_EQ(o.region.first, std::string(word) == "آزمون" ? 1 : 0) << word;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(LibraryFiles, FootnoteGroupPointsAtItsLines) {
  ASSERT_EQ(L().footnoteGroups.size(), 1u);
  const std::string groups = File(kFileFootnoteIndex), notes = File(kFileFootnotes);
  ASSERT_EQ(groups.size(), kFootnoteGroupHeader + 2 * 2);
  EXPECT_EQ(GetI32(U8(groups, 0)), 0);
  EXPECT_EQ(GetU16(U8(groups, 4)), 2);
  EXPECT_EQ(GetU16(U8(groups, 6)), 0);
  const std::uint16_t second = GetU16(U8(groups, 8));
  EXPECT_EQ(std::uint8_t(notes[second - 1]), kTokEnd);
  EXPECT_EQ(std::uint8_t(notes.back()), kTokEnd);
  // The paragraph carries token 195 with group 0 as three digits plus one.
  const std::string texts = File(kFileTexts);
  const auto at = texts.find(char(kTokFootnote));
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(DecodeFootnoteGroup(U8(texts, at)[1], U8(texts, at)[2], U8(texts, at)[3]), 0);
}

TEST_F(LibraryFiles, ContentsTreeNodesInPreOrder) {
  const std::string nodes = File(kFileContentsNodes), texts = File(kFileContentsTexts);
  ASSERT_EQ(nodes.size(), L().nodes.size() * kTreeNodeSize);
  // Node 1: root of book 0, first child node 2 (its first heading), next
  // sibling node 4 (root of book 1); node 2's previous is its parent.
  EXPECT_EQ(GetU24(U8(nodes, 3)), 4u);
  EXPECT_EQ(GetU24(U8(nodes, 6)), 2u);
  EXPECT_EQ(GetU24(U8(nodes, 9)), 0u);
  EXPECT_EQ(GetU24(U8(nodes, 12 + 9)), 1u);
  EXPECT_EQ(GetU24(U8(nodes, 12 + 3)), 3u);
  EXPECT_EQ(GetU24(U8(nodes, 24 + 9)), 2u);
  // Node 3's text and data record: book 0, the second volume (section 1),
  // page 5 (stored as 4, as the paragraph index stores it), paragraph 4.
  const std::uint32_t at = GetU24(U8(nodes, 24));
  const std::uint16_t len = GetU16(U8(texts, at));
  EXPECT_EQ(texts.substr(at + 2, len), L().nodes[2].text);
  const std::uint8_t* data = U8(texts, at + 2 + len);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[1], 1);
  EXPECT_EQ(GetU16(data + 2), 4);
  EXPECT_EQ(GetU24(data + 4), 4u);
  // The root of book 0 addresses its first paragraph: section 0, page 0.
  const std::uint32_t root = GetU24(U8(nodes, 0));
  const std::uint8_t* root_data = U8(texts, root + 2 + GetU16(U8(texts, root)));
  EXPECT_EQ(root_data[1], 0);
  EXPECT_EQ(GetU16(root_data + 2), 0);
  // 75 trees: the last root has no next.
  std::uint32_t roots = 0;
  for (std::uint32_t n = 1; n != 0; n = GetU24(U8(nodes, (n - 1) * kTreeNodeSize + 3))) ++roots;
  EXPECT_EQ(roots, 75u);
}

TEST_F(LibraryFiles, WriterListsLinksBriefsAboutAndHelp) {
  const std::string index = File(kFileWriterIndex), titles = File(kFileWriterTitles);
  ASSERT_EQ(index.size(), kWriterCount * kWriterIndexSize);
  EXPECT_EQ(GetI16(U8(index, 0)), 0);
  EXPECT_EQ(U8(index, 0)[2], 1);  // writer 0: book 0
  EXPECT_EQ(GetI16(U8(index, 3)), 1);
  EXPECT_EQ(U8(index, 3)[2], 2);  // writer 1: books 7 and 29
  ASSERT_EQ(titles.size(), 3 * kWriterTitleSize);
  std::string caption(titles.data());
  std::reverse(caption.begin(), caption.end());
  EXPECT_EQ(caption, L().books[0].title);
  EXPECT_EQ(U8(titles, kWriterCaptionSize)[0], 0);
  EXPECT_EQ(U8(titles, kWriterTitleSize + kWriterCaptionSize)[0], 7);

  const std::string links = File(kFileLinkIndex), records = File(kFileLinks);
  ASSERT_EQ(links.size(), kLinkIndexSize);
  EXPECT_EQ(GetI32(U8(links, 0)), 0);
  EXPECT_EQ(std::int8_t(links[4]), 1);
  ASSERT_EQ(records.size(), kLinkRecordSize);
  EXPECT_EQ(GetI32(U8(records, 0)), L().books[7].first);
  EXPECT_EQ(GetI16(U8(records, 4)), 0);
  EXPECT_EQ(records[6], 7);

  const std::string brief_index = File(kFileBriefIndexFa), brief = File(kFileBriefTextFa);
  ASSERT_EQ(brief_index.size(), kBookCount * kBriefIndexSize);
  EXPECT_EQ(GetU32(U8(brief_index, 0)), 0u);
  EXPECT_EQ(std::size_t(GetI16(U8(brief_index, 4))), brief.size());
  EXPECT_EQ(File(kFileAboutEntryFa).size(), std::size_t(kBookCount));
  // The second set (Arabic and English interfaces) has its own brief where
  // the sources give one.
  const std::string brief_ar_index = File(kFileBriefIndexAr), briefAr = File(kFileBriefTextAr);
  ASSERT_EQ(brief_ar_index.size(), kBookCount * kBriefIndexSize);
  EXPECT_EQ(briefAr, glyph::Utf8ToGlyphs("كتاب قصير للاختبار.").glyphs);
  EXPECT_EQ(std::size_t(GetI16(U8(brief_ar_index, 4))), briefAr.size());

  const std::string authors = File(kFileAboutAuthorsFa);
  ASSERT_EQ(authors.size(), 2 * kAboutMainSize);
  EXPECT_EQ(File(kFileAboutBooksFa).size(), kBookCount * kAboutMainSize);
  EXPECT_EQ(File(kFileAboutAuthorBooksFa).size(), 3 * kAboutRelatSize);
  const std::string texts = File(kFileAboutAuthorTextsFa);
  EXPECT_EQ(GetU16(U8(texts, 0)), 4);  // two names and two bios
  // Each set sorts its own names: the Arabic name of writer 1 moves it last.
  auto first_name = [](const std::string& list) { return std::string(list.c_str()); };
  EXPECT_EQ(first_name(authors), glyph::Utf8ToGlyphs("نویسنده دوم").glyphs);
  const std::string authors_ar = File(kFileAboutAuthorsAr);
  ASSERT_EQ(authors_ar.size(), 2 * kAboutMainSize);
  EXPECT_EQ(first_name(authors_ar), glyph::Utf8ToGlyphs("نویسنده نخست").glyphs);
  EXPECT_EQ(first_name(authors_ar.substr(kAboutMainSize)), glyph::Utf8ToGlyphs("يحيى الثاني").glyphs);
  const std::string texts_ar = File(kFileAboutAuthorTextsAr);
  // The texts are written as the screen shows them.
  const auto shown = [](const char* utf8) {
    return data::ConvertText(glyph::Utf8ToGlyphs(utf8).glyphs, foundation::kCodeDisplay);
  };
  EXPECT_NE(texts_ar.find(shown("سيرة الكاتب الثاني.")), std::string::npos);
  EXPECT_EQ(texts_ar.find(shown("زندگی دوم.")), std::string::npos);

  const std::string help = File(kFileHelpEn);
  const std::uint16_t lines = GetU16(U8(help, 0));
  ASSERT_EQ(lines, 4);
  const std::uint32_t end = GetU32(U8(help, 4 + 6 * 3)) + GetU16(U8(help, 8 + 6 * 3));
  ASSERT_EQ(help.size() - end, 2 * 16u);
  EXPECT_EQ(GetI32(U8(help, end)), 1000);
  EXPECT_EQ(GetI32(U8(help, end + 4)), 1000);
  EXPECT_EQ(GetI32(U8(help, end + 8)), 1001);
  EXPECT_EQ(GetI16(U8(help, end + 12)), 0);
  EXPECT_EQ(GetI16(U8(help, end + 14)), 2);
  EXPECT_NE(help.find("Start \\k\\233\\003\\000\\000next\\E"), std::string::npos);
  // A popup link carries bit 31 in its id.
  EXPECT_NE(help.find(", \\k\\233\\003\\000\\128term\\E"), std::string::npos);
  // A help picture is a figure of the view's bitmap of its data file.
  EXPECT_NE(help.find("\\B\\000\\000\\000\\000\\011 Line."), std::string::npos);
  // The about boxes' texts: a heading and a paragraph a line, with links,
  // and in print markup without them.
  const std::string maker = File(221), program = File(223);
  EXPECT_EQ(GetU16(U8(maker, 0)), 2);
  EXPECT_EQ(GetU16(U8(program, 0)), 3);
  EXPECT_NE(maker.find("\\YMaker\\E"), std::string::npos);
  EXPECT_NE(maker.find("One \\k\\160\\134\\001\\000home\\E."), std::string::npos);
  EXPECT_EQ(File(225), "Maker\\p}One home.\\p}");
  EXPECT_EQ(File(227), "Program\\p}Two.\\p}Three.\\p}");
  for (const int print : {132, 133, 224, 226}) EXPECT_NE(File(print).find("\\p}"), std::string::npos) << print;
}

TEST(SourceReader, RefusesBadSourcesWithFileAndLine) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"@book 80\n", "bad.txt:1"},
      {"@book 1\n@title t\n@short t\n\ntext before a volume\n", "bad.txt:5"},
      {"@book 1\n@volume v\n@frobnicate\n", "bad.txt:3"},
      {"@book 1\n@volume v\n@heading x\n", "bad.txt:3"},
      {"@author-ar 3 x\n\n@author-ar 3 y\n", "bad.txt:3"},
      {"@brief-ar x\n", "bad.txt:1"},
      {"@about other x\n", "bad.txt:1"},
      {"@about maker x\n@about maker y\n", "bad.txt:2"},
  };
  for (const auto& c : cases) {
    builder::Library library;
    builder::SourceReader reader;
    EXPECT_FALSE(reader.ReadText("bad.txt", c.text, &library)) << c.text;
    EXPECT_EQ(reader.Error().rfind(c.where, 0), 0u) << reader.Error();
  }
  // An Arabic entry of a writer that has no Persian one.
  builder::Library library;
  builder::SourceReader reader;
  ASSERT_TRUE(reader.ReadText("ar.txt", "# writers\n@author-ar 4 x\n", &library));
  EXPECT_FALSE(reader.Finish(&library));
  EXPECT_EQ(reader.Error().rfind("ar.txt:2", 0), 0u) << reader.Error();
}

TEST(SourceReader, RefusesBooksTheFilesCannotHold) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      // Latin letters have no place in the token code.
      {"@book 0\n@title t\n@short t\n@volume v\nplain latin words\n", "x.txt:5"},
      // Both names read "الجزء ا" in the seven bytes the volume chooser shows.
      {"@book 0\n@title t\n@short t\n@volume الجزء الأول\nیک\n@volume الجزء الثاني\nدو\n", "x.txt:6"},
  };
  for (const auto& c : cases) {
    builder::Library library;
    builder::SourceReader reader;
    ASSERT_TRUE(reader.ReadText("x.txt", c.text, &library));
    ASSERT_TRUE(reader.Finish(&library));
    builder::LibraryBuilder builder;
    const auto folder = TempFolder("refused");
    EXPECT_FALSE(builder.Build(library, folder.string(), {true, true})) << c.text;
    EXPECT_NE(builder.Error().find(c.where), std::string::npos) << builder.Error();
    std::filesystem::remove_all(folder);
  }
}

TEST(SourceReader, TakesTheThousandsSeparatorTheJoinerAndHehWithYehAbove) {
  std::string source = kFixtureSource;
  const std::size_t at = source.find("@book 29");
  ASSERT_NE(at, std::string::npos);
  source.insert(at, "جمعیت ۱٬۲۵۰٬۰۰۰ نفر بود، در سال ۱۳۰۰ ه\u200D.ش در خانۀ ما.\n\n");
  const auto folder = TempFolder("signs");
  builder::LibraryBuilder builder;
  EXPECT_TRUE(BuildFixture(folder, &builder, source));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace data::test
