/*
 * Runs one search over text units and keeps the hits it finds. SetQuery parses a query into a tree
 * of nodes, SetWord makes a tree of a single term, and both reset the search state through Begin.
 * Each SearchNext call then adds at most one unit to hits_, until finished_ is set. The tree is
 * kept after the last step, since marking a hit asks it again for the matches in that unit.
 */
#include "data/kxsrhparag.h"

#include <algorithm>
#include <cassert>

#include "foundation/kxappinfo.h"
#include "data/kxphrase.h"
#include "data/kxterminal.h"
#include "data/termsource.h"
#include "data/termtable.h"
#include "data/kxwordslist.h"

KxSrhParag::KxSrhParag(KxAppInfo* info, KxWordsList* words, int32_t firstParag, int32_t lastParag, int alphabetMode)
    : info_(info),
      marks_(info ? uint32_t(info->GetMarkSetSize()) : 0u),
      alphabetMode_(alphabetMode),
      firstParag_(firstParag),
      lastParag_(lastParag),
      words_(words) {}

KxSrhParag::~KxSrhParag() {
  tree_.reset();  // the leaves close their terms before the parser goes
  parser_.reset();
}

void KxSrhParag::Reset() {
  tree_.reset();
  parser_.reset();
  hits_.clear();
  hitCount_ = 0;
  lastHitUnit_ = -1;
  bulk_ = false;
  finished_ = true;
}

void KxSrhParag::SetWordList(KxWordsList* words) {
  assert(finished_);
  words_ = words;
}

// The last paragraph becomes a unit when a search starts, the first only at its first step, so a
// new range belongs before SetQuery or SetWord.
void KxSrhParag::SetRange(int32_t firstParag, int32_t lastParag) {
  firstParag_ = firstParag;
  lastParag_ = lastParag;
}

void KxSrhParag::Begin(std::unique_ptr<KxQueryNode> tree) {
  bulk_ = false;
  units_ = KxBitSet();
  hitCount_ = 0;
  lastHitUnit_ = -1;
  firstStep_ = true;
  finished_ = false;
  tree_ = std::move(tree);
  hits_.clear();
}

bool KxSrhParag::SetQuery(const char* query) {
  // The old tree has to go before the next line replaces the old parser, the same order as in the
  // destructor.
  tree_.reset();
  parser_ = std::make_unique<KxParser>(query, info_, words_, alphabetMode_);
  Begin(parser_->Parse());
  if (!tree_) {
    // The parser stays without a tree, which is the state GetErrorText needs to report the error.
    finished_ = true;
    return false;
  }
  lastUnit_ = info_->ParagToUnit(lastParag_);
  tree_ = JoinMirroredPhrases(std::move(tree_));
  SetRegionOrder(tree_.get());
  return true;
}

namespace {

// The word of a leaf, or none.
int32_t LeafWord(const KxQueryNode* n) {
  return n && n->GetKind() == KxQueryNode::Terminal ? static_cast<const KxTerminal*>(n)->GetWord() : INT32_MIN;
}

// Whether n is an OR of a phrase over two words and the same phrase over
// them swapped.
bool IsMirroredPair(const KxQueryNode* n) {
  if (n->GetKind() != KxQueryNode::Or) return false;
  const KxQueryNode* x = n->GetSecond();
  const KxQueryNode* y = n->GetFirst();
  if (!x || !y || x->GetKind() != KxQueryNode::Phrase || y->GetKind() != KxQueryNode::Phrase) return false;
  const auto* p = static_cast<const KxPhrase*>(x);
  const auto* q = static_cast<const KxPhrase*>(y);
  if (p->GetDistance() != q->GetDistance() || p->GetDirection() != q->GetDirection() || p->IsEitherOrder() ||
      q->IsEitherOrder())
    return false;
  const int32_t a = LeafWord(p->GetSecond()), b = LeafWord(p->GetFirst());
  // With p leading with word 5 and followed by 9, a is 5 and b is 9, so q must have 9 as second
  // child and 5 as first. INT32_MIN is ruled out because two operands that aren't leaves would
  // otherwise compare equal.
  return a != INT32_MIN && b != INT32_MIN && LeafWord(q->GetFirst()) == a && LeafWord(q->GetSecond()) == b;
}

}  // namespace

std::unique_ptr<KxQueryNode> KxSrhParag::JoinMirroredPhrases(std::unique_ptr<KxQueryNode> root) {
  if (!root) return root;
  if (IsMirroredPair(root.get())) {
    std::unique_ptr<KxQueryNode> phrase = root->TakeSecond();
    // The phrase kept now pairs both ways; its mirror is destroyed together with the OR node.
    static_cast<KxPhrase*>(phrase.get())->SetEitherOrder();
    return phrase;
  }
  // Nesting is bounded by the parser (KxParser::kMaxNesting).
  if (root->GetSecond()) root->SetSecond(JoinMirroredPhrases(root->TakeSecond()));
  if (root->GetFirst()) root->SetFirst(JoinMirroredPhrases(root->TakeFirst()));
  return root;
}

void KxSrhParag::SetRegionOrder(KxQueryNode* root) {
  // Nodes under an ordered, phrase or first-word node read their terms in
  // position order.
  KxParser::Walk(root, [](KxQueryNode* n) {
    const KxQueryNode::Kind k = n->GetKind();
    const bool positional = k == KxQueryNode::OrderedAnd || k == KxQueryNode::Phrase || k == KxQueryNode::First;
    if (positional) n->SetRegionOrder();
    // Flags move down one level a visit, so Walk must reach a parent before its children for them
    // to cover the whole subtree.
    if (n->HasFlag(KxQueryNode::RegionOrder)) {
      for (KxQueryNode* child : {n->GetFirst(), n->GetSecond()})
        if (child) {
          child->SetRegionOrder();
          child->SetRegionsRead();
        }
    }
  });
}

bool KxSrhParag::SetWord(int32_t word, bool allowBeyond) {
  return StartWord(word, allowBeyond, data::WordNumber::Item);
}

bool KxSrhParag::StartWord(int32_t word, bool allowBeyond, data::WordNumber number) {
  // A refused word leaves the previous search as it was.
  if (word < 0 || (!allowBeyond && (!words_ || word >= words_->GetCount()))) return false;
  tree_.reset();
  parser_.reset();
  Begin(std::make_unique<KxTerminal>(info_, word, number));
  lastUnit_ = info_->ParagToUnit(lastParag_);
  return true;
}

// The word list is changed before the old search is dropped, so that search must have finished or
// been Reset.
void KxSrhParag::UseWords(const data::SearchOptions& options) {
  SetWordList(options.words);
  if (auto* source = dynamic_cast<data::TermSource*>(info_))
    source->Terms().UseWords(options.words, options.index, options.alone);
}

bool KxSrhParag::SetQuery(const char* query, const data::SearchOptions& options) {
  UseWords(options);
  return SetQuery(query);
}

bool KxSrhParag::SetWord(int32_t word, bool allowBeyond, const data::SearchOptions& options) {
  UseWords(options);
  return StartWord(word, allowBeyond, options.number);
}

bool KxSrhParag::SearchNext() {
  if (finished_) return false;
  int32_t unit = -1;
  if (tree_ && firstStep_) {
    firstStep_ = false;
    const int32_t from = info_->ParagToUnit(firstParag_);
    // A query over whole units that reads more than a few postings takes
    // its hit units at once, as a set of every unit, and hands them out
    // one a step; a set costs about a posting for every 200 units.
    const int32_t unitCount = std::max(info_->GetUnitCount(), 0);
    // With 100000 units, a cost of 500 takes the set and 499 reads the stream.
    if (tree_->CollectsWholeUnits() && tree_->GetCost() * 200 >= unitCount) {
      units_ = KxBitSet(uint32_t(unitCount));
      tree_->CollectUnits(from, units_);
      nextUnit_ = std::max(from, 0);
      slice_.clear();
      sliceAt_ = 0;
      bulk_ = true;
      hits_.reserve(hits_.size() + units_.GetCount());
    } else {
      const KxOccurrence* o = nullptr;
      if (tree_->SeekNext(o, from)) unit = o->unit;
    }
  } else if (tree_ && !bulk_) {
    const KxOccurrence* o = nullptr;
    bool ok;
    // A node may deliver several occurrences in one unit; those in the unit of the last hit are
    // skipped, so a unit is listed once.
    do ok = tree_->GetNext(o);
    while (ok && o->unit == lastHitUnit_);
    if (ok) unit = o->unit;
  }
  if (bulk_) {
    if (sliceAt_ == slice_.size()) ReadSlice();
    unit = sliceAt_ < slice_.size() ? slice_[sliceAt_++] : -1;
  }
  // Units come in ascending order, so the first one past lastUnit_ ends the search. The set needs
  // this check too, as CollectUnits is given only a lower bound.
  if (unit < 0 || unit > lastUnit_) {
    finished_ = true;
    return false;
  }
  hits_.push_back(unit);
  lastHitUnit_ = unit;
  hitCount_ = int32_t(hits_.size());
  return true;
}

void KxSrhParag::ReadSlice() {
  slice_.clear();
  sliceAt_ = 0;
  // The result is where the next slice starts.
  nextUnit_ = int32_t(units_.AppendSet(uint32_t(std::max(nextUnit_, 0)), slice_, 4096));
}

int32_t KxSrhParag::GetHitUnit(int32_t i) const { return (i >= 0 && i < hitCount_) ? hits_[size_t(i)] : -1; }

// All hits share marks_, so the returned set holds only until the next call; an index out of range
// gives an empty set.
const KxBitSet& KxSrhParag::MarkHit(int32_t i) {
  marks_.ClearAll();
  const int32_t unit = GetHitUnit(i);
  if (tree_ && unit >= 0) tree_->MarkUnit(unit, marks_);
  return marks_;
}

std::string_view KxSrhParag::GetHitText(int32_t i) {
  const int32_t unit = GetHitUnit(i);
  if (unit < 0) return {};
  return info_->GetParagHitText(unit, MarkHit(i));
}

std::string_view KxSrhParag::GetHitPrintText(int32_t i) {
  const int32_t unit = GetHitUnit(i);
  if (unit < 0) return {};
  return info_->GetMarkedPrintText(unit, MarkHit(i));
}

std::string_view KxSrhParag::GetHitCaption(int32_t i) {
  const int32_t unit = GetHitUnit(i);
  return unit < 0 ? std::string_view() : info_->GetCaption(unit, 0);
}

const char* KxSrhParag::GetErrorText(int32_t& offset, int32_t maxLength, bool convert, foundation::Language language) {
  // Only a failed SetQuery leaves a parser without a tree; SetWord and Reset drop the parser.
  if (tree_ || !parser_) return nullptr;
  return parser_->GetErrorText(offset, maxLength, convert, language);
}
