// The data provider over a fixture library: rendering, lookups, damage.
#include "data/kxtavlinfo.h"

#include <string_view>
#include <vector>

#include "convert/kxconvrt.h"
#include "data/shellservices.h"
#include "foundation/printmarkup.h"
#include "foundation/viewmarkup.h"
#include "foundation/services.h"
#include "platform/filename.h"
#include "platform/readwholefile.h"

#include "libraryfixture.h"

namespace data::test {
namespace {

std::string Shown(const std::string& glyphs) { return KxConverter::Program().Convert(glyphs, 52, 1, 0, 0); }
std::string Printed(const std::string& glyphs) { return KxConverter::Program().Convert(glyphs, 46, 1, 0, 0); }

// Overwrites a 32-bit field of record `index` of a container stream.
void PutStreamField(const std::filesystem::path& folder, int stream, std::size_t record_size, std::size_t index,
                    std::size_t field, std::uint32_t value) {
  std::string box = ReadAll(DataFile(folder, kFileContainer));
  const std::uint32_t at = GetU32(U8(box, 2 + 24 + 4 * std::size_t(stream)));
  PutU32(reinterpret_cast<std::uint8_t*>(box.data()) + at + index * record_size + field, value);
  WriteAll(DataFile(folder, kFileContainer), box);
}

class Provider : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TempFolder("provider");
    ASSERT_TRUE(BuildFixture(folder_, &builder_));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Root() const { return folder_.string() + "/"; }
  // Replaces the code of paragraph n (same length or shorter, end token added).
  void SetCode(std::int32_t n, const std::string& code) {
    std::string texts = ReadAll(DataFile(folder_, kFileTexts));
    const auto& ps = builder_.GetLayout().paragraphs;
    const std::size_t at = std::size_t(ps[std::size_t(n)].offset);
    ASSERT_LE(at + code.size() + 1,
              n + 1 < std::int32_t(ps.size()) ? std::size_t(ps[std::size_t(n) + 1].offset) : texts.size());
    texts.replace(at, code.size() + 1, code + char(kTokEnd));
    WriteAll(DataFile(folder_, kFileTexts), texts);
  }
  // Overwrites a 32-bit field of paragraph n's index record in the container.
  void SetParagField(std::int32_t n, std::size_t field, std::uint32_t value) {
    PutStreamField(folder_, kStreamParagraphs, kParagRecordSize, std::size_t(n), field, value);
  }
  std::filesystem::path folder_;
  builder::LibraryBuilder builder_;
};

TEST_F(Provider, LookupsOfBooksVolumesAndPages) {
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  EXPECT_EQ(info.GetParagCount(), std::int32_t(builder_.GetLayout().paragraphs.size()));
  EXPECT_EQ(info.GetBookFirstParag(0), 0);
  EXPECT_EQ(info.GetBookParagEnd(0), 7);
  EXPECT_EQ(info.GetSectionCount(0), 2);
  EXPECT_EQ(info.GetSectionCount(-3), 2);
  int b, s, p;
  ASSERT_TRUE(info.GetParagAddress(6, &b, &s, &p));  // last paragraph of the book and of volume 2
  EXPECT_EQ(b, 0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(p, 5);
  ASSERT_TRUE(info.GetParagAddress(7, &b, &s, &p));  // first paragraph of book 1
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(info.GetParagAddress(info.GetParagCount(), &b, &s, &p));
  EXPECT_FALSE(info.GetParagAddress(-1, &b, &s, &p));
  // Pages of volume 2 are 5 and 6 (stored 4 and 5).
  EXPECT_EQ(info.GetPageFirstParag(0, 1, 4), 4);
  EXPECT_EQ(info.GetPageFirstParag(0, 1, 5), 6);
  EXPECT_EQ(info.GetPageFirstParag(0, 1, 0), 4);   // below the first page: the first page
  EXPECT_EQ(info.GetPageFirstParag(0, 1, 99), 6);  // above the last: the last page record
  EXPECT_EQ(info.GetPageLastParag(0, 1, 4), 5);
  EXPECT_EQ(info.GetPageLastParag(0, 1, 5), 6);   // the last page ends with the volume
  EXPECT_EQ(info.GetPageFirstParag(0, 9, 0), 4);  // volume clamped to the last
  std::int16_t last = 0;
  info.GetSectionLastPage(0, 1, &last);
  EXPECT_EQ(last, 6);
  // Section names are cut after 7 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.GetSection(0, 0))),
            builder_.GetLayout().books[0].sections[0].name.substr(0, 7));
  // Offsets: each paragraph's own; an unknown offset is "not found", not paragraph 0.
  EXPECT_EQ(info.FindParagByOffset(info.GetParagOffset(5)), 5);
  EXPECT_EQ(info.FindParagByOffset(info.GetParagOffset(5) + 1), KxTavlInfo::kNotFound);
  EXPECT_EQ(info.FindParagByOffset(1 << 30), KxTavlInfo::kNotFound);
  EXPECT_EQ(info.FindParagByOffset(-4), KxTavlInfo::kNotFound);
  EXPECT_EQ(info.GetParagNumber(5), 2);
  EXPECT_EQ(info.GetParagNumber(-1), KxTavlInfo::kNotFound);
  EXPECT_EQ(info.GetBookTitle(99, 1), "");
}

// The book view moves to a contents node by the node's data record: the
// section indexes the volume list and the page counts from 0, as the
// paragraph index stores both. Every node must give its paragraph's address
// and a page that holds that paragraph.
void ExpectNodesAddressTheirParagraphs(KxTavlInfo& info) {
  std::string nodes, texts;
  ASSERT_EQ(platform::ReadWholeFile(info.GetDataFileName(kFileContentsNodes), 1 << 24, nodes),
            platform::ReadStatus::Ok);
  ASSERT_EQ(platform::ReadWholeFile(info.GetDataFileName(kFileContentsTexts), 1 << 24, texts),
            platform::ReadStatus::Ok);
  ASSERT_FALSE(nodes.empty());
  for (std::size_t at = 0; at + kTreeNodeSize <= nodes.size(); at += kTreeNodeSize) {
    const std::uint32_t text = GetU24(U8(nodes, at));
    ASSERT_LT(text + 2, texts.size());
    const std::uint8_t* data = U8(texts, text + 2 + GetU16(U8(texts, text)));
    const std::int32_t parag = std::int32_t(GetU24(data + 4));
    int b = -1, s = -1, p = -1;
    ASSERT_TRUE(info.GetParagAddress(parag, &b, &s, &p)) << "node " << at / kTreeNodeSize + 1;
    EXPECT_EQ(data[0], b) << "node " << at / kTreeNodeSize + 1;
    EXPECT_EQ(data[1], s) << "node " << at / kTreeNodeSize + 1;
    EXPECT_EQ(GetU16(data + 2), p) << "node " << at / kTreeNodeSize + 1;
    EXPECT_LE(info.GetPageFirstParag(b, s, p), parag);
    EXPECT_GE(info.GetPageLastParag(b, s, p), parag);
  }
}

TEST_F(Provider, ContentsNodesAddressTheirParagraphsAsTheBookViewReadsThem) {
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  ExpectNodesAddressTheirParagraphs(info);
  // The heading of book 0's second volume, which starts at page 5: section 1,
  // page 4, the page whose first paragraph is the heading.
  const auto& nodes = builder_.GetLayout().nodes;
  ASSERT_GE(nodes.size(), 3u);
  EXPECT_EQ(nodes[2].section, 1);
  EXPECT_EQ(nodes[2].page, 4);
  EXPECT_EQ(info.GetPageFirstParag(0, nodes[2].section, nodes[2].page), nodes[2].parag);
}

TEST(SampleLibrary, ContentsNodesAddressTheirParagraphs) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  ExpectNodesAddressTheirParagraphs(info);
}

TEST_F(Provider, DataFilesAreNamedInTheBaseFolder) {
  const std::string saved = KxFStream::GetBaseFolder();
  KxFStream::SetBaseFolder(folder_.string());
  {
    KxTavlInfo info;  // no folder given: the base folder's library
    ASSERT_TRUE(info.IsUsable()) << info.LoadError();
    EXPECT_EQ(info.GetDataFileName(81), folder_.string() + "/DATA\\Tvl00081.cdf");
    EXPECT_EQ(info.GetAppPath("Tavelon.ini"), folder_.string() + "/Tavelon.ini");
  }
  KxFStream::SetBaseFolder(saved);
  // A file that is not there keeps the name built from the folder given.
  KxTavlInfo bare("");
  EXPECT_FALSE(bare.IsUsable());
  EXPECT_EQ(bare.GetDataFileName(79), "DATA\\Tvl00079.cdf");
}

TEST_F(Provider, LibraryOnTheCdLabelledTavelon) {
  for (const char* label : {"tavelon", "Tavelon"}) {
    foundation::Services::Get().volumes = [label] {
      return std::vector<foundation::VolumeInfo>{{"X:", label, foundation::VolumeInfo::Kind::CdRom}};
    };
    platform::SetDriveRoot('X', folder_.string());
    KxTavlInfo info("");  // nothing in the working folder
    const bool exact = std::string(label) == "Tavelon";
    EXPECT_EQ(info.GetDataFileName(79), exact ? "X:DATA\\Tvl00079.cdf" : "DATA\\Tvl00079.cdf") << label;
    EXPECT_EQ(info.IsUsable(), exact) << label;
    platform::ClearDriveRoots();
    foundation::Services::Reset();
  }
}

TEST_F(Provider, SearchRangeOfChosenVolumes) {
  KxTavlInfo info(Root());
  KxBitSet books(kBookCount), volumes(kBookCount * kMaxSections);
  books.Set(0, 1);
  volumes.Set(1, 1);
  volumes.Set(29 * kMaxSections, 1);  // book 29 not chosen: contributes nothing
  info.SetSearchRange(books, volumes);
  EXPECT_EQ(info.GetSearchRange()->GetCount(), 3);
  EXPECT_TRUE(info.GetSearchRange()->IsSet(4));
  EXPECT_FALSE(info.GetSearchRange()->IsSet(3));
  info.SetFullSearchRange();
  EXPECT_TRUE(info.GetSearchRange()->IsFull());
}

TEST_F(Provider, FootnoteCommentaryAndPageMarksInViewText) {
  KxTavlInfo info(Root());
  // Paragraph 2 opens page 2 and carries footnote group 0.
  // Link parameters may hold zero bytes: the text keeps its true length.
  const std::string text(info.GetParagText(2));
  EXPECT_EQ(text.rfind("\\Y\\i\x01", 0), 0u) << "page mark first";
  // The page's caption is in display glyphs, like the words after it.
  const std::string caption(info.MakeAddressCaption(1, 1, 2));
  EXPECT_EQ(text.find(caption), 5u);
  // The book's own text begins after the caption; a paragraph that opens
  // no page has none.
  EXPECT_EQ(info.GetParagTextStart(2), std::int32_t(5 + caption.size() + 4));
  EXPECT_EQ(text.substr(std::size_t(info.GetParagTextStart(2)) - 4, 4), "\\E\\E");
  EXPECT_EQ(info.GetParagTextStart(1), 0);
  const std::string link = std::string("\\k") + std::string(4, '\0') + "**\\E";
  EXPECT_NE(text.find(link), std::string::npos);
  // The base paragraph 2 of book 29 links to its commentary only while links are on.
  const std::int32_t base = info.GetBookFirstParag(29) + 1;
  EXPECT_EQ(info.GetParagText(base).find("\\k"), std::string::npos);
  info.EnableLinks(1);
  const std::string linked(info.GetParagText(base));
  const auto at = linked.find("\\k");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(std::uint8_t(linked[at + 5]), 64);  // link 0 with bit 30 of the sense id
  EXPECT_EQ(linked[at + 6], 14);
  // In index-address mode the page mark is skipped.
  KxBitSet marks(1000);
  marks.Set(0, 1);
  const std::string hits(info.GetParagHitText(2, marks));
  EXPECT_EQ(hits.rfind("\\x\x02", 0), 0u);
  EXPECT_NE(hits.find("\\Y\\P\x06\\m\\014\\010\\000\\E\\E"), std::string::npos);
}

// The text window's book shows the found words of a hit's paragraph: the
// view text as the book views have it, page mark and footnote links kept,
// with the marked words wrapped in an anchor of the paragraph's number.
TEST_F(Provider, AMarkedParagraphKeepsItsLinksAndPageMark) {
  KxTavlInfo info(Root());
  const std::string plain(info.GetParagText(2));
  KxBitSet marks(1000);
  marks.Set(0, 1);
  const std::string marked(info.GetMarkedParagText(2, marks));
  EXPECT_EQ(marked.rfind("\\Y\\i\x01", 0), 0u) << "page mark first";
  const std::string link = std::string("\\k") + std::string(4, '\0') + "**\\E";
  ASSERT_NE(plain.find(link), std::string::npos);
  EXPECT_NE(marked.find(link), std::string::npos);
  const std::string anchor = std::string("\\x\x02") + std::string(3, '\0') + "\\P\x05";
  EXPECT_NE(marked.find(anchor), std::string::npos);
  EXPECT_EQ(plain.find("\\x"), std::string::npos);
  EXPECT_EQ(marked.find("\\Y\\P\x06"), std::string::npos) << "no hit trailer";
  // Nothing marked: the view text itself.
  EXPECT_EQ(std::string(info.GetMarkedParagText(2, KxBitSet(1000))), plain);
  // Rendering marked leaves the plain rendering as it was.
  EXPECT_EQ(std::string(info.GetParagText(2)), plain);
}

TEST_F(Provider, PrintTextInlinesFootnotesAndCaptions) {
  KxTavlInfo info(Root());
  const std::string with(info.GetPrintText(2, 1));
  const std::string without(info.GetPrintText(2, 0));
  EXPECT_EQ(with.rfind("\\ac\\cf7@\\fa3@\\ac\\be", 0), 0u);
  EXPECT_NE(without.find(" \\uf\\fs8@\xFC\xFB\\of"), std::string::npos);
  EXPECT_GT(with.size(), without.size() + 10);
  EXPECT_NE(with.find(". \xFB\\of"), std::string::npos);
  EXPECT_NE(with.back(), ' ');
  // The view text is the same before and after a marked print rendering.
  const std::string before(info.GetParagText(2));
  KxBitSet marks(1000);
  info.GetMarkedPrintText(2, marks);
  EXPECT_EQ(before, info.GetParagText(2));
  // Captions: title, jump, page, jump, contents, end.
  const std::string caption(info.GetCaption(5));
  EXPECT_NE(caption.find("\\j\\110\\000"), std::string::npos);
  EXPECT_NE(caption.find("5\\j\\160\\000"), std::string::npos);  // a Persian book's page in Persian digits
  EXPECT_EQ(info.GetCaption(999999), "");
  EXPECT_NE(info.GetPlainCaption(5).find("     5     "), std::string::npos);
}

TEST_F(Provider, TokenKindsRenderAsTheTablesSay) {
  const std::string letters = {char(130), char(131)};  // characters 133, 134
  // Words reach the text in the glyphs of the screen (code 52) or of print
  // (code 46); marks and punctuation tokens are placed by the renderer.
  const std::string shown = Shown("\x85\x86"), printed = Printed("\x85\x86");
  // The printout's words are said to be in the book's language.
  const std::string persian = foundation::PrintLanguageCode(foundation::Language::Persian);
  struct Case {
    std::string code;
    bool print;
    std::string expected;
  } cases[] = {
      {letters + char(kTokFullStop), true, persian + printed + "."},
      {std::string(1, char(kTokOpenParen)) + letters + char(kTokCloseParen), true, ")" + persian + printed + "("},
      {std::string{char(211), char(220)}, false, "09 "},
      {letters + char(24) + char(3), false, Shown("\x85\x86\x03") + " "},
      {letters + char(kTokDash) + letters, false, shown + " - " + shown + " "},
      {std::string(1, char(kTokBlock)) + char(kTokCentre) + letters + char(kTokCloseBlock), false,
       "\\p\\175\\050\\000\\n\\000\\i\x05" + shown + "\\E"},
      {std::string(1, char(kTokPoem)) + letters + char(kTokHemistich) + letters + char(kTokPoemLineEnd), false,
       "\\s" + shown + "\\z" + shown + "\\Z"},
      // Printed, a poem holds the ends the view's holds: a paragraph end
      // after a first hemistich, a verse end after a verse, each hemistich
      // in the book's language. A slash in prose ends no hemistich.
      {std::string(1, char(kTokPoem)) + letters + char(kTokHemistich) + letters + char(kTokPoemLineEnd) + letters +
           char(kTokHemistich) + letters + char(kTokPoemLineEnd) + char(kTokCloseGroup),
       true,
       "\\p}\\pb" + persian + printed + "\\p}" + persian + printed + "\\pl" + persian + printed + "\\p}" + persian +
           printed + "\\pl\\pe"},
      {letters + char(kTokHemistich) + letters, true, persian + printed + " " + printed},
      {std::string(1, char(kTokFullStop)) + letters, false, shown + " "},  // leading mark skipped
      {std::string{char(178), char(5)} + letters, false, shown + " "},     // ignored and invalid bytes
      // A language run: said in the view text and in print, where it
      // stands for the book's language before the first word.
      {std::string{char(kTokLanguage), 2, 1, 1} + letters, false,
       foundation::ViewLanguageCode(foundation::Language::Arabic) + shown + " "},
      {std::string{char(kTokLanguage), 2, 1, 1} + letters, true,
       foundation::PrintLanguageCode(foundation::Language::Arabic) + printed},
  };
  for (const auto& c : cases) {
    SetCode(1, c.code);
    KxTavlInfo info(Root());
    const std::string got(c.print ? info.GetPrintText(1, 0) : info.GetParagText(1));
    EXPECT_EQ(got, c.expected) << "code of " << c.code.size() << " bytes";
  }
}

// A found word keeps its blank inside its marking; a full stop or comma
// after it still stands against the word, on screen and in print.
TEST_F(Provider, PunctuationStaysAgainstAMarkedWord) {
  const std::string letters = {char(130), char(131)};
  SetCode(1, letters + char(kTokFullStop) + letters + char(kTokComma) + letters);
  KxTavlInfo info(Root());
  KxBitSet marks(1000);
  marks.Set(0, 1);
  marks.Set(2, 1);
  const std::string shown = Shown("\x85\x86"), printed = Printed("\x85\x86");
  const std::string hits(info.GetParagHitText(1, marks));
  const std::string full_stop(1, char(Shell().PunctuationGlyph(kTokFullStop)));
  const std::string comma(1, char(Shell().PunctuationGlyph(kTokComma)));
  EXPECT_NE(hits.find(shown + "\\E" + full_stop + " " + shown + comma + " \\x"), std::string::npos);
  const std::string print(info.GetMarkedPrintText(1, marks));
  EXPECT_EQ(print, foundation::PrintLanguageCode(foundation::Language::Persian) + "\\ue" + printed + "\\ud. " +
                       printed + ", \\ue" + printed + " \\ud");
  // Without marks nothing changes.
  EXPECT_EQ(std::string(info.GetParagText(1)), shown + full_stop + " " + shown + comma + " " + shown + " ");
}

// The search page's hit text drops a footnote's mark and leaves the text as
// the book reads around it: no blank where the mark stood before a full
// stop or comma, one blank before the next word, a found word's marking
// closed against its punctuation.
TEST_F(Provider, AHitTextReadsOnWhereAFootnoteMarkStood) {
  const std::string letters = {char(130), char(131)};
  std::uint8_t group[3];
  EncodeFootnoteGroup(0, group);
  const std::string note = {char(kTokFootnote), char(group[0]), char(group[1]), char(group[2])};
  const std::string shown = Shown("\x85\x86");
  const std::string full_stop(1, char(Shell().PunctuationGlyph(kTokFullStop)));
  const std::string comma(1, char(Shell().PunctuationGlyph(kTokComma)));
  const std::string found = std::string("\\x\x01") + std::string(3, '\0') + "\\P\x05";
  struct Case {
    const char* name;
    std::string code;
    bool firstFound;
    std::string expected;
  } cases[] = {
      {"before a full stop", letters + note + char(kTokFullStop), false, shown + full_stop + " "},
      {"before a comma and a word", letters + note + char(kTokComma) + letters, false,
       shown + comma + " " + shown + " "},
      {"before a word", letters + note + letters, false, shown + " " + shown + " "},
      {"after a found word, before a full stop", letters + note + char(kTokFullStop), true,
       found + shown + "\\E" + full_stop + " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCode(1, c.code);
    KxTavlInfo info(Root());
    KxBitSet marks(1000);
    if (c.firstFound) marks.Set(0, 1);
    const std::string hits(info.GetParagHitText(1, marks));
    EXPECT_EQ(hits.substr(0, c.expected.size()), c.expected);
  }
}

// In print a footnote keeps its two signs, a blank before them; a full
// stop or comma after them stands against them as the book has it (the
// blanks after the signs are taken back), a found word's or not, with the
// footnote's lines set in or not.
TEST_F(Provider, PunctuationStandsAgainstAFootnotesPrintedSigns) {
  const std::string letters = {char(130), char(131)};
  std::uint8_t group[3];
  EncodeFootnoteGroup(0, group);
  const std::string note = {char(kTokFootnote), char(group[0]), char(group[1]), char(group[2])};
  const std::string close = "\xFB\\of";
  for (const char token : {char(kTokFullStop), char(kTokComma)}) {
    SetCode(1, letters + note + token + letters);
    KxTavlInfo info(Root());
    const std::string sign = token == char(kTokFullStop) ? "." : ",";
    for (const bool found : {false, true}) {
      SCOPED_TRACE(sign + (found ? " after a found word" : ""));
      KxBitSet marks(1000);
      if (found) marks.Set(0, 1);
      const std::string hit(info.GetMarkedPrintText(1, marks));
      EXPECT_NE(hit.find(close + sign + " "), std::string::npos) << hit;
    }
    const std::string inlined(info.GetPrintText(1, 1));
    EXPECT_NE(inlined.find(close + sign + " "), std::string::npos) << inlined;
  }
}

TEST_F(Provider, QuotationTokensPrintAsQuoteGlyphsNotAsALetter) {
  // In the print layout 0x22 is a letter, so a plain ASCII quote would
  // print as alef with hamza.
  const std::string letters = {char(130), char(131)};
  SetCode(1, std::string(1, char(kTokOpenQuote)) + letters + char(kTokCloseQuote));
  KxTavlInfo info(Root());
  const std::string got(info.GetPrintText(1, 0));
  const std::string open(1, char(Shell().PunctuationGlyph(kTokOpenQuote)));
  const std::string close(1, char(Shell().PunctuationGlyph(kTokCloseQuote)));
  EXPECT_EQ(got, open + foundation::PrintLanguageCode(foundation::Language::Persian) + Printed("\x85\x86") + close);
}

TEST_F(Provider, LongParagraphWithInlineFootnotesStaysInItsBuffer) {
  // Fill paragraph 0's slot with footnote links, each inlining a group.
  std::string texts = ReadAll(DataFile(folder_, kFileTexts));
  std::string code;
  std::uint8_t g[3];
  EncodeFootnoteGroup(0, g);
  while (code.size() < 7900) code += std::string{char(kTokFootnote), char(g[0]), char(g[1]), char(g[2]), char(130)};
  code += char(kTokEnd);
  texts.insert(0, code);
  WriteAll(DataFile(folder_, kFileTexts), texts);
  KxTavlInfo info(Root());
  // Paragraph 0's offset is still 0, now in front of the long code.
  const std::string text(info.GetPrintText(0, 1));
  EXPECT_LE(text.size(), KxTavlInfo::kOutSize - 2);
  EXPECT_GT(text.size(), 10000u);
}

TEST_F(Provider, ParagraphWithoutEndTokenStopsAtItsBytes) {
  // The last paragraph cut before its end token: the 255 behind the bytes read
  // is not a page marker.
  std::string texts = ReadAll(DataFile(folder_, kFileTexts));
  texts.pop_back();
  WriteAll(DataFile(folder_, kFileTexts), texts);
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable());
  const std::string text(info.GetParagText(info.GetParagCount() - 1));
  EXPECT_EQ(text.rfind("\\Y"), 0u);  // only its own page mark, at the start
}

struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& folder);
};

TEST_F(Provider, DamagedLibraryGivesOneClearError) {
  const Damage damages[] = {
      {"missing texts", [](const std::filesystem::path& f) { std::filesystem::remove(DataFile(f, kFileTexts)); }},
      {"missing container",
       [](const std::filesystem::path& f) { std::filesystem::remove(DataFile(f, kFileContainer)); }},
      {"truncated container",
       [](const std::filesystem::path& f) {
         const std::string box = ReadAll(DataFile(f, kFileContainer));
         WriteAll(DataFile(f, kFileContainer), box.substr(0, box.size() / 2));
       }},
      {"container table cut",
       [](const std::filesystem::path& f) { WriteAll(DataFile(f, kFileContainer), std::string("\x06\x00\x10", 3)); }},
      {"offset past the end",
       [](const std::filesystem::path& f) {
         std::string box = ReadAll(DataFile(f, kFileContainer));
         PutU32(reinterpret_cast<std::uint8_t*>(box.data()) + 2 + 24 + 4 * kStreamParagraphs, 0x7FFFFFF0u);
         WriteAll(DataFile(f, kFileContainer), box);
       }},
      {"page record starting at the smallest paragraph",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamPages, kPageRecordSize, 1, kPageFirstParag, 0x80000000u);
       }},
      {"page record past the last paragraph",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamPages, kPageRecordSize, 0, kPageFirstParag, 5000);
       }},
      {"section record past the page records",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamSections, kSectionRecordSize, 0, kSectionFirstPage, 0x00FFFFFFu);
       }},
      {"section record past the last paragraph",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamSections, kSectionRecordSize, 1, kSectionLastParag, 0x7FFFFFFFu);
       }},
      {"paragraph starting past the text file",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamParagraphs, kParagRecordSize, 3, kParagOffset, 0x7FFFFFF0u);
       }},
      {"negative paragraph offset",
       [](const std::filesystem::path& f) {
         PutStreamField(f, kStreamParagraphs, kParagRecordSize, 0, kParagOffset, 0xFFFFFFFFu);
       }},
      {"empty text file", [](const std::filesystem::path& f) { WriteAll(DataFile(f, kFileTexts), ""); }},
      {"book record pointing outside",
       [](const std::filesystem::path& f) {
         std::string box = ReadAll(DataFile(f, kFileContainer));
         const std::uint32_t books = GetU32(U8(box, 2 + 24 + 4 * kStreamBooks));
         PutU32(reinterpret_cast<std::uint8_t*>(box.data()) + books + kBookParagEnd, 0x01000000u);
         WriteAll(DataFile(f, kFileContainer), box);
       }},
  };
  for (const Damage& d : damages) {
    const auto folder = TempFolder(std::string("damage"));
    builder::LibraryBuilder builder;
    ASSERT_TRUE(BuildFixture(folder, &builder));
    d.apply(folder);
    KxTavlInfo info(folder.string() + "/");
    EXPECT_FALSE(info.IsUsable()) << d.name;
    EXPECT_EQ(info.LoadError().rfind("The library cannot be read: ", 0), 0u) << d.name;
    // Files are named as the system writes them, without the program's backslash.
    EXPECT_EQ(info.LoadError().find('\\'), std::string::npos) << info.LoadError();
    // Nothing crashes on an unusable provider.
    EXPECT_EQ(info.GetParagCount(), 0);
    EXPECT_EQ(info.GetParagText(0), "");
    EXPECT_EQ(info.GetCaption(0), "");
    EXPECT_EQ(info.GetPageFirstParag(0, 0, 0), KxTavlInfo::kNotFound);
    std::filesystem::remove_all(folder);
  }
}

TEST_F(Provider, FootnoteGroupsPastTheIndexHaveNoLines) {
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable());
  std::vector<std::int32_t> lines;
  EXPECT_FALSE(info.ReadFootnoteGroup(1 << 20, &lines));
}

// Names each node it is asked for.
class NodeNames : public data::ContentsSource {
 public:
  std::string_view GetNodeText(std::int32_t node) override {
    text_ = "node" + std::to_string(node);
    return text_;
  }

 private:
  std::string text_;
};

TEST_F(Provider, CaptionsNameTheContentsEntryOfTheRecord) {
  SetParagField(3, kParagContents, 0x7FFFFFFFu);
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable());
  NodeNames names;
  info.SetContentsSource(&names);
  const std::string node = "node" + std::to_string(info.GetParagNumber(5) + 1);
  const std::string reversed(node.rbegin(), node.rend());  // both captions read right to left
  EXPECT_NE(std::string(info.GetCaption(5)).find(reversed), std::string::npos);
  EXPECT_NE(std::string(info.GetPlainCaption(5)).find(reversed), std::string::npos);
  // The largest entry has no node after it: the captions name none.
  EXPECT_EQ(std::string(info.GetCaption(3)).find("edon"), std::string::npos);
  EXPECT_EQ(std::string(info.GetPlainCaption(3)).find("edon"), std::string::npos);
}

// Gives every node one heading, kept right to left as the contents files
// keep it.
class OneHeading : public data::ContentsSource {
 public:
  explicit OneHeading(std::string reading) : stored_(reading.rbegin(), reading.rend()) {}
  std::string_view GetNodeText(std::int32_t) override { return stored_; }

 private:
  std::string stored_;
};

// A heading longer than its room loses its reading end, which the
// continuation mark stands for; its start stays whole («الباب» kept its
// «ال»). Short and long headings in the hit list's short captions, the wide
// list's long ones and the plain captions of exports.
TEST_F(Provider, CaptionsCutALongHeadingAtItsReadingEndWithTheMark) {
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable());
  info.SetTitleLength(60);
  const std::string mark = "\xB8\xB8\xB8";
  struct Case {
    std::size_t length;
    bool shortCaptions;
    int room;  // 0: the plain caption, of the title length
  };
  const Case cases[] = {{5, true, 27},   {27, true, 27},  {28, true, 27},   {90, true, 27}, {27, false, 82},
                        {82, false, 82}, {83, false, 82}, {200, false, 82}, {60, false, 0}, {61, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " letters, room " << c.room);
    std::string heading;
    for (std::size_t i = 0; heading.size() < c.length; ++i)
      heading += i % 6 == 5 ? ' ' : static_cast<char>('a' + i % 26);
    heading.back() = 'z';
    OneHeading node(heading);
    info.SetContentsSource(&node);
    info.SetShortCaption(c.shortCaptions ? 1 : 0);
    const std::size_t room = c.room ? static_cast<std::size_t>(c.room) : 60;
    std::string shown;
    if (c.room) {
      const std::string caption(info.GetCaption(5));
      ASSERT_TRUE(caption.ends_with("\\E"));
      // The heading stands between the last jump and the closing code.
      const std::size_t jump = caption.rfind("\\j");
      ASSERT_NE(jump, std::string::npos);
      shown = caption.substr(jump + 10, caption.size() - 2 - jump - 10);
    } else {
      const std::string caption(info.GetPlainCaption(5));
      shown = caption.substr(caption.size() - std::min(caption.size(), heading.size()));
      if (heading.size() > room) shown = caption.substr(caption.rfind(heading.substr(0, 6)));
    }
    if (heading.size() <= room) {
      EXPECT_EQ(shown, heading);
      continue;
    }
    EXPECT_LE(shown.size(), room);
    EXPECT_GT(shown.size(), room - 8);
    if (c.room) {
      ASSERT_TRUE(shown.ends_with(mark)) << "no continuation mark";
      EXPECT_TRUE(heading.starts_with(shown.substr(0, shown.size() - 3))) << "not cut at the reading end";
    } else {
      EXPECT_TRUE(heading.starts_with(shown.substr(0, shown.size() - 3))) << "not cut at the reading end";
      EXPECT_FALSE(heading.starts_with(shown.substr(0, shown.size() - 2))) << "no continuation mark";
    }
    EXPECT_NE(shown[shown.size() - 4], ' ') << "a blank before the mark";
  }
  info.SetContentsSource(nullptr);
}

TEST_F(Provider, FootnoteLinesPastTheLargestOffsetHaveNoText) {
  // A group whose base lies so high that base + line offset overflows.
  std::string group(kFootnoteGroupHeader + 4, '\0');
  std::uint8_t* g = reinterpret_cast<std::uint8_t*>(group.data());
  PutU32(g, 0x7FFFFFF0u);
  PutU16(g + 4, 2);
  PutU16(g + 6, 0x0005);
  PutU16(g + 8, 0x0100);
  WriteAll(DataFile(folder_, kFileFootnoteIndex), group);
  KxTavlInfo info(Root());
  ASSERT_TRUE(info.IsUsable());
  std::vector<std::int32_t> lines;
  ASSERT_TRUE(info.ReadFootnoteGroup(0, &lines));
  EXPECT_EQ(lines, (std::vector<std::int32_t>{0x7FFFFFF5, KxTavlInfo::kNotFound}));
  EXPECT_EQ(info.RenderFootnoteLine(lines[0], 0), "");
  EXPECT_EQ(info.RenderFootnoteLine(lines[1], 1), "");
}

}  // namespace
}  // namespace data::test
