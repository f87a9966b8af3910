#pragma once
// The data provider: the single object that knows the library's numbered data
// files and turns any global paragraph into marked-up text with its book,
// volume, section and page.
//
// Unlike the files it reads, it never trusts what they say: every record,
// offset and count is checked against the real lengths, and a library that is
// missing or damaged leaves the provider unusable with one clear error
// (IsUsable, LoadError) instead of crashing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxbitset.h"
#include "data/contentssource.h"
#include "data/shellservices.h"
#include "data/tavlformat.h"
#include "data/termsource.h"
#include "data/termtable.h"
#include "foundation/kxappinfo.h"
#include "foundation/kxfilemanager.h"
#include "foundation/kxfstream.h"
#include "foundation/kxvstream.h"

class KxTavlInfo : public KxAppInfo, public data::TermSource {
 public:
  static constexpr std::int32_t kNotFound = -1;
  static constexpr std::size_t kOutSize = 11002;
  static constexpr std::size_t kFootnoteLineSize = 2000;
  // The caption's narrowest columns, and the room left after a column's
  // widest text.
  static constexpr int kAddressColumn = 110;
  static constexpr int kAddressWidth = 50;
  static constexpr int kColumnGap = 8;

  // Opens the library whose DATA folder lies in the base folder (or in the
  // folder TAVELON_LIBRARY names, which tests and `make run` use).
  KxTavlInfo();
  // Opens the library whose DATA folder lies in `library_folder`: a
  // program-style folder name ending in a separator, or empty for the
  // working folder.
  explicit KxTavlInfo(std::string library_folder);
  ~KxTavlInfo() override;

  static std::string DefaultLibraryFolder();

  bool IsUsable() const { return usable_; }
  const std::string& LoadError() const { return error_; }

  // KxAppInfo.
  bool NextTermHit(foundation::TermId term, KxOccurrence& occurrence, foundation::HitOrder order) override;
  std::int32_t NextTermMark(foundation::TermId term, std::int32_t unit) override;
  void SeekTermMark(foundation::TermId term, std::int32_t unit) override;
  bool OpenTermHook(std::int32_t word, foundation::TermId term) override;
  void CloseTermHook(foundation::TermId term) override;
  std::string_view GetCaption(std::int32_t unit, std::int32_t unused = 0) override;
  std::string GetAppPath(std::string_view name) override;
  std::string GetDataFileName(std::int32_t number) override;
  std::string_view GetMarkedPrintText(std::int32_t unit, const KxBitSet& marks) override;
  std::int32_t GetParagOffset(std::int32_t parag) override;
  std::int32_t GetSameTextParag(std::int32_t parag) override;
  std::int32_t GetParagCount() override { return paragCount_; }
  std::string_view GetParagText(std::int32_t parag) override;
  std::int32_t GetSearchPos() override { return terms_.GetSearchPos(); }
  bool SeekTermHit(foundation::TermId term, std::int32_t unit) override { return terms_.SeekTermHit(term, unit); }
  std::int32_t ParagToUnit(std::int32_t parag) override { return parag; }
  std::int32_t GetUnitCount() override { return paragCount_; }
  std::int32_t GetMarkSetSize() override { return 1000; }
  std::string_view GetParagHitText(std::int32_t unit, const KxBitSet& marks) override;
  // The paragraph as the book views show it (links and all), with the words
  // whose positions `marks` holds marked as found (an anchor of the
  // paragraph's number in the found words' palette).
  std::string_view GetMarkedParagText(std::int32_t parag, const KxBitSet& marks);
  // Where the paragraph's own text begins in GetParagText: after the
  // caption over a page's first paragraph (book, volume and page), which
  // is no text of the book; 0 for the others.
  std::int32_t GetParagTextStart(std::int32_t parag);
  void ResetSearchPos() override { terms_.ResetSearchPos(); }

  // The terms of the query leaves (word lists, wildcard lists, too-many flag).
  data::TermTable& Terms() override { return terms_; }
  // The active word list; selector 1 for the text word list, 0 for the title one.
  void SetWordList(KxWordsList* list, int selector) { terms_.SetWordList(list, selector); }
  void SetWildCards(KxWildCard* const lists[4]) { terms_.SetWildCards(lists); }
  void ClearTooMany() { terms_.ClearTooMany(); }
  bool IsTooMany() const { return terms_.IsTooMany(); }

  // Setters the pages call.
  void EnableLinks(int on) { links_ = on != 0; }
  bool AreLinksEnabled() const { return links_; }
  std::int16_t SetTextWidth(std::int16_t width);
  void SetTitleLength(std::int16_t length) { titleLength_ = length; }
  void SetShortCaption(int flag) { shortCaption_ = flag != 0; }
  // A hit's caption stands in three columns: the short title (110 pixels,
  // a gap before the page included: a longer one is cut at its reading end
  // with the continuation mark), the volume and page, the contents heading.
  // The page that shows captions gives the width of a text in its font
  // (glyph bytes, book language Persian or Arabic), and the contents column moves so
  // that the library's widest volume name and page number fit before it.
  using CaptionWidth = std::function<int(std::string_view text, foundation::Language language)>;
  void FitCaptionColumns(const CaptionWidth& width);
  // The width a hit row may take in the list that shows it, in the
  // measure FitCaptionColumns was given: a heading longer than the room
  // after the contents column is cut at its reading end with the
  // continuation mark, so that a row stays one line (0: no limit).
  void SetCaptionRoom(int width) { captionRoom_ = width; }
  int GetContentsColumn() const { return contentsColumn_; }
  void SetContentsSource(data::ContentsSource* source) { contents_ = source; }

  // Texts (view and print markup).
  // Every text is a byte range of the buffer it was built in, valid until
  // the next text of its kind; marked-up text may hold zero bytes.
  std::string_view GetPrintText(std::int32_t parag, int inline_footnotes, const KxBitSet* marks = nullptr);
  std::string_view RenderViewText(std::int32_t offset, const KxBitSet* marks);
  std::string_view RenderPrintText(std::int32_t offset, int inline_footnotes, const KxBitSet* marks);
  std::string_view RenderFootnoteLine(std::int32_t offset, int print);
  // Every word of the paragraph with its word position, counted as hit
  // marks count them (the word index is built from these).
  void ForEachWord(std::int32_t parag, const std::function<void(std::string_view word, int position)>& visit);
  std::string_view MakeAddressCaption(int book, int section, int page);
  std::string_view MakePrintAddressCaption(int book, int section, int page);
  // Lines of a footnote group of data file 8, read directly (used when no
  // footnote source is installed). False when the group is not in the file.
  bool ReadFootnoteGroup(std::int32_t group, std::vector<std::int32_t>* line_offsets);

  // Lookups. Books are 0..74; out-of-range arguments give the "none" answers
  // documented on each, never a read outside a stream.
  std::int32_t GetBookFirstParag(int book);           // kNotFound for a bad book
  std::int32_t GetBookParagEnd(int book);             // kNotFound for a bad book
  std::string_view GetBookTitle(int book, int full);  // "" for a bad book
  std::int32_t GetBookBase(int book);
  // Persian or Arabic (Persian for a bad book): its captions and texts are
  // shown in its language's letters and digits.
  foundation::Language GetBookLanguage(int book);
  // Every book's language in book order, as the contents trees are stored.
  std::vector<foundation::Language> GetBookLanguages();
  int GetSectionCount(int book);
  bool GetParagAddress(std::int32_t parag, int* book, int* section, int* page);
  // The language of a paragraph's book, which its words are rendered in
  // (Arabic when the paragraph is not found).
  foundation::Language GetParagLanguage(std::int32_t parag);
  // The language the footnote lines are rendered in: that of the paragraph
  // rendered last.
  foundation::Language GetFootnoteLanguage() const { return textLanguage_; }
  std::int32_t FindParagByOffset(std::int32_t offset);    // kNotFound when no paragraph has it
  std::int32_t GetParagNumber(std::int32_t parag);        // kNotFound for a bad paragraph
  const std::uint8_t* GetSection(int book, int section);  // the 55-byte record, name cut
  int GetSectionLastPage(int book, int section, std::int16_t* last_page);
  std::int32_t GetPageFirstParag(int book, int section, int page);
  std::int32_t GetPageLastParag(int book, int section, int page);
  // A paragraph's caption for printing and exports (print markup): its
  // book's full title, volume and page and its contents heading, read in
  // the book's language.
  std::string_view GetPlainCaption(std::int32_t parag);
  void SetFullSearchRange();
  void SetSearchRange(const KxBitSet& books, const KxBitSet& volumes);
  KxBitSet* GetSearchRange() { return range_.get(); }

 private:
  enum class Kind { kEnd, kAddress, kClosing, kJoining, kOpening, kLink, kWord, kNone, kFootnote, kLanguage };
  struct Token {
    Kind kind = Kind::kNone;
    std::size_t consumed = 1;
    std::string_view text;
    bool endsParagraph = false;                                     // the text ends a paragraph of a printout
    foundation::Language language = foundation::Language::Persian;  // kLanguage: the run's
  };
  class Out;

  bool Fail(std::string message);
  bool CheckRecords(const std::string& box);
  bool LoadTables();
  bool OpenFiles();
  // Record `index` of `size` bytes of a container stream; false when it
  // does not lie wholly inside the stream.
  static bool ReadRecord(KxVStream* stream, std::uint32_t index, std::size_t size, void* record);
  // Up to `count` bytes of `file` at `offset`, never past its end.
  static std::size_t ReadAt(KxFStream* file, std::int64_t length, std::int64_t offset, void* buffer, std::size_t count);
  // The token code at `offset` of the texts file into parag_ (at most a
  // paragraph's bytes, a 255 behind them); returns how many were read.
  std::size_t ReadParagBytes(std::int32_t offset);
  bool ReadParagRecord(std::int32_t parag, std::uint8_t* record);
  bool ReadSectionRecord(int book, int section, std::uint8_t* record);
  int ClampBook(int book) const;
  // The section record with book and section clamped into their ranges.
  bool ReadClampedSection(int book, int section, std::uint8_t* record);
  const std::uint8_t* Book(int book) const { return &bookTable_[std::size_t(book) * data::kBookRecordSize]; }
  Token ReadToken(const std::uint8_t* code, std::size_t len, std::size_t p, bool print, std::string& work);
  // Reads the tokens from p up to the end token, handing each to visit with
  // the offset it starts at.
  template <class Visit>
  void WalkTokens(const std::uint8_t* code, std::size_t len, std::size_t p, bool print, Visit&& visit);
  std::size_t TextStart(const std::uint8_t* code, std::size_t len) const;
  Token ReadLayoutView(std::uint8_t t, const std::uint8_t* code, std::size_t len, std::size_t p, std::string& work);
  Token ReadLayoutPrint(std::uint8_t t, const std::uint8_t* code, std::size_t len, std::size_t p, std::string& work);
  std::size_t TakeWord(const std::uint8_t* code, std::size_t len, std::size_t p, std::string_view word,
                       std::string& out);
  void PlaceToken(Out& out, const Token& token);
  // `inEffect`: the language a printout reads the text in before the lines
  // and after them (none: not known, a line said a run's).
  void RenderFootnoteGroupInline(Out& out, std::int32_t group, std::optional<foundation::Language>* inEffect);
  // A page's caption in `code`: its book's title and volume in the book's
  // letters and digits, the page word and number in the interface's.
  std::string BuildAddressCaption(int book, int section, int page, foundation::ConverterCode code);
  // The next texts' words are converted in the language of the paragraph's
  // book.
  void UseLanguageOf(std::int32_t parag) { textLanguage_ = GetParagLanguage(parag); }
  // The heading of a paragraph's contents entry (from its record) in
  // reading order, at most `length` bytes: a longer one is cut at its
  // reading end and ends in the continuation mark. Empty without a
  // contents source.
  std::string ContentsText(std::int32_t entry, std::size_t length);

  bool usable_ = false;
  std::string error_;
  std::string folder_;
  std::string dataFolder_;
  // Renderer state.
  bool shortCaption_ = true;
  int contentsColumn_ = kAddressColumn + kAddressWidth;
  CaptionWidth captionWidth_;
  int captionRoom_ = 0;
  bool inFootnote_ = false, sectionFlag_ = false;
  bool hitTrailer_ = false, indexAddress_ = false, keepLinks_ = false, block_ = false, links_ = false,
       pendingEnd_ = false;
  const KxBitSet* marks_ = nullptr;
  std::size_t viewTextStart_ = 0;  // RenderViewText: where the text after a page caption starts
  std::int32_t hitId_ = 0;
  std::int32_t lastGroup_ = -1;
  // A book's words keep its own digits: the language of the paragraph last
  // rendered, which its footnote lines are shown in too.
  foundation::Language textLanguage_ = foundation::Language::Arabic;
  data::TermTable terms_;
  std::int16_t titleLength_ = 20;
  std::int16_t textWidth_ = 100;
  data::ContentsSource* contents_ = nullptr;
  std::unique_ptr<KxBitSet> range_;
  // Files and tables.
  std::unique_ptr<KxFStream> texts_;
  std::unique_ptr<KxFStream> footnoteTexts_;
  std::unique_ptr<KxFileManager> container_;
  std::unique_ptr<KxVStream> paragStream_, pageStream_, sectionStream_;
  std::unique_ptr<KxFStream> footnoteIndex_;
  std::int64_t footnoteTextsLength_ = 0;
  std::int64_t footnoteIndexLength_ = 0;
  bool footnoteIndexTried_ = false;
  std::vector<std::uint8_t> bookTable_;
  std::vector<std::string> commonWords_;
  std::int32_t paragCount_ = 0;  // also the unit count: a unit is a paragraph
  std::uint32_t textsLength_ = 0;
  std::uint8_t paragRecord_[data::kParagRecordSize] = {};
  std::uint8_t sectionRecord_[data::kSectionRecordSize] = {};
  // Buffers.
  std::vector<std::uint8_t> parag_;
  std::vector<std::uint8_t> footnoteCode_;
  std::vector<char> viewOut_, printOut_, footnoteOut_;
  std::string caption_;
  std::string bookTitle_;
};
