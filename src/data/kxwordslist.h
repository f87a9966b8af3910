#pragma once
// The word list over one word index: the sorted words the search page shows
// and the query parser looks words up in, with the book filter and the
// posting cursors of its words.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kxbitset.h"
#include "platform/mappedfile.h"
#include "data/kxwordpostings.h"
#include "foundation/kxsuperlist.h"
#include "foundation/language.h"

struct KxFontRecord;

namespace data {

enum class CompareMode : int32_t { Forward = 0, Backward = 1 };

// Filtering and wildcard slices take the list's time-up test.
using TimeUp = foundation::TimeUp;

}  // namespace data

class KxWordsList : public KxSuperList {
 public:
  KxWordsList(const std::string& masksFile, const std::string& wordsFile, const std::string& postingsFile,
              const KxBitSet* domain, data::CompareMode mode, const uint8_t* collation,
              const std::string& packedFile = {});
  ~KxWordsList() override;
  KxWordsList(const KxWordsList&) = delete;
  KxWordsList& operator=(const KxWordsList&) = delete;

  // False when a file did not open, or since a lookup met records out of
  // order (a damaged index: searches over it would disagree with
  // themselves); a damaged list finds no word from then on.
  bool IsOk() const { return ok_; }
  int32_t GetRecordCount() const { return recordCount_; }

  // The word of item i for display (converted to screen glyphs, reversed
  // for a right-to-left list) and as stored (unshifted). Empty when i is
  // out of range.
  std::string_view GetText(int32_t n) override;
  const char* GetKey(int32_t i);
  std::string_view GetKey(int32_t n, size_t) override { return GetKey(n); }
  int32_t GetRecordValue() override;  // postings offset of the record read last
  int32_t GetTotal() override;        // its count over the selected books

  // The list line of item i: the word and its count over the selected
  // books; right-to-left lines are padded with blanks to the line width in
  // the list font and reversed whole.
  std::string_view GetItemText(int32_t n) override;

  int Compare(std::string_view a, std::string_view b) override;
  int CompareN(std::string_view a, std::string_view b, size_t count) override;
  // "1" and "2" stand for the checked words of wildcard list 1 or 2: found
  // at positions -1 and -2.
  bool Find(std::string_view text, int32_t& position) override;
  bool Contains(std::string_view text) override;
  // The record of a query word (as the index keeps words): the first
  // record of its folded form (in fold-match mode) or of its raw bytes,
  // when one of them occurs in the selected books; -1 otherwise. Every
  // record is searched, so a query does not wait for the filter of the
  // list's items.
  int32_t FindWord(std::string_view word);
  // The first record from `from` up to `to` that `before` is false for,
  // where `before` holds for a start of the records' order (a binary
  // search). Every record the search reads, and the records beside the one
  // it lands on, are checked against their neighbours in the order: at the
  // first pair out of order the list becomes damaged and the answer is -1.
  int32_t Partition(int32_t from, int32_t to, const std::function<bool(std::string_view)>& before);
  // The first record whose word is not below `word`, checked as above.
  int32_t LowerBound(std::string_view word) {
    return Partition(0, recordCount_, [&](std::string_view w) { return Compare(w, word) < 0; });
  }

  // The books mask: 10 bytes, bit b for book b.
  void SetMask(const uint8_t mask[10]);
  void SetMask(std::string_view mask) override;
  void ClearMask() override;
  int FilterStep(const data::TimeUp& timeUp) override;
  bool IsReady() override { return !filter_ || scan_ >= recordCount_; }
  int32_t GetProgress() override;
  bool IsInSelectedBooks(int32_t record) const;
  bool IsAllBooks() const { return allBooks_; }

  // The postings searches read leave the program's memory (see
  // MappedFile::LetGoOfPages) when the search page is left: the commonest
  // words' postings are megabytes.
  void LetGoOfPostings() const { postings_.LetGoOfPages(); }
  // The number of postings of a record in the selected books.
  int64_t GetPostingCount(int32_t record) const;
  // A new cursor over the postings of item i; none when the record's
  // postings do not lie inside the postings file.
  std::unique_ptr<KxWordPostings> GetPostings(int32_t i) { return RecordPostings(ToRecord(i), domain_); }
  // The same for a record, its cursor skipping the units outside `domain`.
  std::unique_ptr<KxWordPostings> RecordPostings(int32_t record, const KxBitSet* domain) const;
  // Whether the record's postings lie inside the postings file (whether
  // RecordPostings gives a cursor), reading no posting.
  bool HasPostings(int32_t record) const;
  // Sets the bits of the record's units from `from` on that lie inside the
  // domain (bits beyond `size` left alone), reading only the postings of
  // the selected books: the record's per-book counts say where each book's
  // postings lie, so a word of no selected book reads nothing. The last
  // unit set, or -1. The caller recounts the set.
  int32_t CollectUnits(int32_t record, int32_t from, uint8_t* bits, uint32_t size) const;
  // The record number of item i (-1 when there is none).
  int32_t ToRecordNumber(int32_t i) const { return ToRecord(i); }

  void SetHideCount(bool hide) { hideCount_ = hide; }
  void SetRightToLeft(bool rtl) { rightToLeft_ = rtl; }
  bool IsRightToLeft() const { return rightToLeft_; }
  // The interface language the list is written for: Arabic draws the
  // counts and the numbers among the words in the Arabic digits, the others
  // in the Persian face's own, so that a list shows one script's digits.
  void SetDigitLanguage(foundation::Language language) { digitLanguage_ = language; }
  // The font the lines are measured in (not owned; none measures nothing)
  // and the line width in pixels.
  void SetFont(const KxFontRecord* font, int lineWidth) {
    font_ = font;
    lineWidth_ = lineWidth;
  }
  data::CompareMode GetCompareMode() const { return mode_; }
  bool IsFoldMatch() const { return GetFoldMatch() == foundation::FoldMatch::Folded; }
  void SetRawIndex(bool raw) { rawIndex_ = raw; }
  bool IsRawIndex() const { return rawIndex_; }
  void SetDomain(const KxBitSet* domain) { domain_ = domain; }
  const KxBitSet* GetDomain() const { return domain_; }
  const uint8_t* GetCharTable() const { return table_; }
  // The packed words (one zero-terminated word per record), or none.
  const char* GetPackedWords() const;
  size_t GetPackedSize() const { return packed_.Size(); }
  // Where each record's packed word begins, found on first use. A file
  // that ends early (or holds more words than the list) gives fewer
  // offsets than records.
  const std::vector<uint32_t>& GetPackedOffsets();

 private:
  int32_t ToRecord(int32_t i) const;
  // Where a record's postings lie and how many there are; false when the
  // file's offset and counts put them outside the postings file.
  bool PostingsOf(int32_t record, uint64_t& offset, uint64_t& count) const;
  const uint8_t* ReadRecord(int32_t record);
  // The unshifted word of a record, in buffer (17 bytes).
  std::string_view RecordWord(int32_t record, char* buffer) const;
  // Whether the records' words a and b are in the list's order (a first);
  // the list becomes damaged when they are not.
  bool Ordered(std::string_view a, std::string_view b);
  uint8_t Map(uint8_t b) const { return table_ ? table_[b] : b; }

  bool ok_ = false;
  bool allBooks_ = true;
  bool hideCount_ = false;
  bool rightToLeft_ = false;
  foundation::Language digitLanguage_ = foundation::Language::Persian;
  bool rawIndex_ = false;
  std::unique_ptr<std::vector<int32_t>> filter_;
  std::vector<uint32_t> packedOffsets_;
  bool packedIndexed_ = false;
  const KxBitSet* domain_;
  // Whether each book is among the selected: read for every book of every
  // word a search collects, so a plain array.
  std::array<bool, 75> chosen_{};
  std::vector<uint8_t> chosenBooks_;  // the selected books' numbers, in order
  // The runs of neighbouring selected books, [first, end): a word's
  // postings in a run are one block of the postings file.
  std::vector<std::pair<uint8_t, uint8_t>> chosenRuns_;
  void FindChosenRuns();
  platform::MappedFile words_, postings_, masks_, packed_;
  data::CompareMode mode_;
  const uint8_t* table_;
  const KxFontRecord* font_ = nullptr;
  int lineWidth_ = 0;
  const uint8_t* record_ = nullptr;
  char text_[20] = {};
  std::string display_;
  std::string line_;
  int32_t scan_ = 0;
  int32_t recordCount_ = 0;
  uint8_t selected_[10] = {};
};
