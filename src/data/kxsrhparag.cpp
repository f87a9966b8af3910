#include "data/kxsrhparag.h"

#include <cassert>

#include "foundation/kxappinfo.h"
#include "data/kxterminal.h"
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
  finished_ = true;
}

void KxSrhParag::SetWordList(KxWordsList* words) {
  assert(finished_);
  words_ = words;
}

void KxSrhParag::SetRange(int32_t firstParag, int32_t lastParag) {
  firstParag_ = firstParag;
  lastParag_ = lastParag;
}

void KxSrhParag::Begin(std::unique_ptr<KxQueryNode> tree) {
  hitCount_ = 0;
  lastHitUnit_ = -1;
  firstStep_ = true;
  finished_ = false;
  tree_ = std::move(tree);
  hits_.clear();
}

bool KxSrhParag::SetQuery(const char* query) {
  tree_.reset();
  parser_ = std::make_unique<KxParser>(query, info_, words_, alphabetMode_);
  Begin(parser_->Parse());
  if (!tree_) {
    finished_ = true;
    return false;
  }
  lastUnit_ = info_->ParagToUnit(lastParag_);
  // Nodes under an ordered, phrase or first-word node read their terms in
  // position order.
  KxParser::Walk(tree_.get(), [](KxQueryNode* n) {
    const KxQueryNode::Kind k = n->GetKind();
    const bool positional = k == KxQueryNode::OrderedAnd || k == KxQueryNode::Phrase || k == KxQueryNode::First;
    if (positional) n->SetRegionOrder();
    if (n->HasFlag(KxQueryNode::RegionOrder)) {
      if (n->GetFirst()) n->GetFirst()->SetRegionOrder();
      if (n->GetSecond()) n->GetSecond()->SetRegionOrder();
    }
  });
  return true;
}

bool KxSrhParag::SetWord(int32_t word, bool allowBeyond) {
  if (word < 0 || (!allowBeyond && (!words_ || word >= words_->GetCount()))) return false;
  tree_.reset();
  parser_.reset();
  Begin(std::make_unique<KxTerminal>(info_, word));
  lastUnit_ = info_->ParagToUnit(lastParag_);
  return true;
}

bool KxSrhParag::SearchNext() {
  if (finished_) return false;
  const KxOccurrence* o = nullptr;
  bool ok = false;
  if (!tree_) {
    ok = false;
  } else if (firstStep_) {
    ok = tree_->SeekNext(o, info_->ParagToUnit(firstParag_));
    firstStep_ = false;
  } else {
    do ok = tree_->GetNext(o);
    while (ok && o->unit == lastHitUnit_);
  }
  if (!ok || o->unit > lastUnit_) {
    finished_ = true;
    return false;
  }
  hits_.push_back(o->unit);
  lastHitUnit_ = o->unit;
  hitCount_ = int32_t(hits_.size());
  return true;
}

int32_t KxSrhParag::GetHitUnit(int32_t i) const { return (i >= 0 && i < hitCount_) ? hits_[size_t(i)] : -1; }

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

const char* KxSrhParag::GetErrorText(int32_t& offset, int32_t maxLength, bool convert) {
  if (tree_ || !parser_) return nullptr;
  return parser_->GetErrorText(offset, maxLength, convert);
}
