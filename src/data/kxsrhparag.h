#pragma once
// The search source: one search (a parsed query or a single word) advanced a
// hit at a time in the caller's time slices, with the list of hit units.
// Each hit's text comes with its matched words marked.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/kxbitset.h"
#include "data/kxparser.h"
#include "data/kxquerynode.h"
#include "data/kxterminal.h"
#include "foundation/kxparagraph.h"

class KxAppInfo;
class KxWordsList;

namespace data {

// What a search reads its words with, handed over with its query, so that
// nothing is left set on the provider for the next search to undo: the
// word list whose rows the query's words are and the index it lists (1 the
// texts', 0 the titles'); for a chosen word, whether it is searched alone,
// without the words that fold to its form, and whether it is named by its
// record number rather than its row.
struct SearchOptions {
  KxWordsList* words = nullptr;
  int32_t index = 1;
  bool alone = false;
  WordNumber number = WordNumber::Item;
};

}  // namespace data

class KxSrhParag : public KxParagraph {
 public:
  KxSrhParag(KxAppInfo* info, KxWordsList* words, int32_t firstParag, int32_t lastParag, int alphabetMode);
  ~KxSrhParag() override;

  // True when a search is ready. An empty or invalid query ends the
  // previous search and returns false with the parser's error.
  bool SetQuery(const char* query);
  bool SetWord(int32_t word, bool allowBeyond);
  // The same, reading the words as `options` say; the provider's terms read
  // the options' word list until the next search gives its own.
  bool SetQuery(const char* query, const data::SearchOptions& options);
  bool SetWord(int32_t word, bool allowBeyond, const data::SearchOptions& options);
  // One step: true when a hit was added.
  virtual bool SearchNext();
  void Stop() { finished_ = true; }
  void Reset();
  void SetWordList(KxWordsList* words);
  void SetRange(int32_t firstParag, int32_t lastParag);
  bool IsFinished() const { return finished_; }

  int32_t GetHitCount() const { return hitCount_; }
  int32_t GetHitUnit(int32_t i) const;
  std::string_view GetHitText(int32_t i);
  std::string_view GetHitPrintText(int32_t i);
  std::string_view GetHitCaption(int32_t i);
  // The marks of hit i's words (one bit per word position).
  const KxBitSet& MarkHit(int32_t i);
  const char* GetErrorText(int32_t& offset, int32_t maxLength, bool convert,
                           foundation::Language language = foundation::Language::Persian);
  // Sets the region-order flag of every node under an ordered, phrase or
  // first-word node (and of those nodes), as a parsed tree needs.
  static void SetRegionOrder(KxQueryNode* root);
  // The tree with every OR of a phrase (or distance) over two words and its
  // mirror (a -5- b | b -5- a, proximity in either order) made one phrase
  // that pairs both ways and reads each word once.
  static std::unique_ptr<KxQueryNode> JoinMirroredPhrases(std::unique_ptr<KxQueryNode> root);
  // The parser's error code after a refused query (-1: none).
  int16_t GetErrorCode() const { return (parser_ && !tree_) ? parser_->GetErrorCode() : int16_t(-1); }

  // The paragraph-source view of the hits: hit i is the paragraph of its
  // unit.
  int32_t GetParagCount() override { return hitCount_; }
  int32_t MapParagNo(int32_t n) override { return GetHitUnit(n); }
  std::string_view GetParagText(int32_t n) override { return GetHitText(n); }

 private:
  void Begin(std::unique_ptr<KxQueryNode> tree);
  void UseWords(const data::SearchOptions& options);
  bool StartWord(int32_t word, bool allowBeyond, data::WordNumber number);

  bool finished_ = true;
  bool firstStep_ = false;
  KxAppInfo* info_;
  // Hit units in memory: 4 bytes a hit, under a megabyte for a search that
  // hits every paragraph of the library.
  std::vector<int32_t> hits_;
  KxBitSet marks_;
  int alphabetMode_;
  std::unique_ptr<KxParser> parser_;
  std::unique_ptr<KxQueryNode> tree_;
  int32_t firstParag_;
  int32_t lastParag_;
  KxWordsList* words_;
  int32_t hitCount_ = 0;
  int32_t lastUnit_ = 0;
  int32_t lastHitUnit_ = -1;
  // The hit units of a query over whole units, taken at the first step,
  // and handed out from a slice of them read off the set a 64-bit word at
  // a time (a common word's set holds a hundred thousand).
  bool bulk_ = false;
  KxBitSet units_;
  int32_t nextUnit_ = 0;  // the first unit not yet read into the slice
  std::vector<int32_t> slice_;
  size_t sliceAt_ = 0;
  void ReadSlice();
};
