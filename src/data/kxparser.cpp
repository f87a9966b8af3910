#include "data/kxparser.h"

#include <algorithm>
#include <cstring>

#include "convert/kxconvrt.h"
#include "data/kxand.h"
#include "data/kxfirst.h"
#include "data/kxnot.h"
#include "data/kxor.h"
#include "data/kxorderedand.h"
#include "data/kxphrase.h"
#include "data/kxterminal.h"
#include "data/wordindex.h"
#include "data/kxwordslist.h"
#include "data/kxxor.h"
#include "foundation/latinorder.h"
#include "foundation/messagerun.h"

namespace {

const char* const kEnglishErrors[7] = {
    "The '(' is forgotten.",
    "Phrase Error : the Word or the '(' is forgotten.",
    "The used operator is wrong.",
    "Two operators cannot be beside one another.",
    "A dual operator is required.",
    "This Word is not available whithin the difined range.\n%s",
    "A distance operator is not closed with its own character.",
};
const char* const* gErrorTexts = kEnglishErrors;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A query word as it reads. The index keeps a number's digits turned,
// whether the number stands alone or against letters; the digits of a
// Latin run, and the letters, stand as they read.
std::string AsItReads(std::string word) {
  for (const glyph::TextRun& run :
       glyph::RunsOf(word, glyph::StorageLatinLetters(word), true, glyph::LineOrder::RightToLeft))
    if (!run.latin)
      std::reverse(word.begin() + static_cast<std::ptrdiff_t>(run.begin),
                   word.begin() + static_cast<std::ptrdiff_t>(run.end));
  return word;
}

bool IsBinary(data::QueryToken k) {
  switch (k) {
    case data::QueryToken::And:
    case data::QueryToken::Near:
    case data::QueryToken::After:
    case data::QueryToken::Within:
    case data::QueryToken::Or:
    case data::QueryToken::Ordered:
    case data::QueryToken::XOr:
    case data::QueryToken::Blank:
      return true;
    default:
      return false;
  }
}

}  // namespace

void KxParser::SetErrorTexts(const char* const texts[7]) { gErrorTexts = texts ? texts : kEnglishErrors; }

KxParser::KxParser(const char* query, KxAppInfo* info, KxWordsList* words, int alphabetMode)
    : info_(info), words_(words), query_(query ? query : ""), alphabet_(data::Alphabet::ForMode(alphabetMode)) {
  // Offsets are 16-bit; a longer query is cut where they end.
  if (query_.size() > 30000) query_.resize(30000);
  Reset();
}

KxParser::~KxParser() = default;

void KxParser::Reset() {
  depth_ = 0;
  pos_ = 0;
  kind_ = data::QueryToken::Start;
  token_.clear();
  SkipBlanks();
}

void KxParser::SkipBlanks() {
  const size_t from = pos_;
  while (pos_ < query_.size() && IsBlank(query_[pos_])) ++pos_;
  blankSeen_ = pos_ > from;
}

bool KxParser::Fail(data::ParseError code, size_t offset) {
  if (!error_) {
    error_ = true;
    errorCode_ = code;
    errorOffset_ = int16_t(std::min<size_t>(offset, 30000));
    // The words that go in place of "%s", as they read: the unknown word
    // (its numbers come turned, as the index keeps them), or the distance
    // operator as far as it was written.
    errorWord_ = code == data::kParseUnknownWord        ? AsItReads(token_)
                 : code == data::kParseUnclosedDistance ? query_.substr(tokenStart_, offset - tokenStart_)
                                                        : std::string();
  }
  return false;
}

bool KxParser::ScanToken() {
  if (error_) return false;
  const data::QueryToken p = kind_;
  tokenStart_ = pos_;
  if (pos_ >= query_.size()) {
    token_.clear();
    kind_ = data::QueryToken::End;
    return false;
  }
  const char c = query_[pos_];
  const uint8_t u = uint8_t(c);
  if ((alphabet_.Contains(u) || c == '!' || c == '#' || c == ')') &&
      (p == data::QueryToken::Word || p == data::QueryToken::Open)) {
    if (!blankSeen_) return Fail(data::kParseBadCharacter, pos_);
    kind_ = data::QueryToken::Blank;
    token_ = " ";
    distance_ = 0;
    return true;  // the character stays for the next token
  }
  data::QueryToken k;
  if (std::strchr("().&^|=+-", c) && c != 0) {
    switch (c) {
      case '(':
        k = data::QueryToken::Open;
        break;
      case ')':
        k = data::QueryToken::Close;
        break;
      case '.':
        k = data::QueryToken::Ordered;
        break;
      case '&':
        k = data::QueryToken::And;
        break;
      case '^':
        k = data::QueryToken::XOr;
        break;
      case '|':
        k = data::QueryToken::Or;
        break;
      case '=':
        k = data::QueryToken::Near;
        break;
      case '+':
        k = data::QueryToken::After;
        break;
      default:
        k = data::QueryToken::Within;
        break;
    }
    token_.assign(1, c);
    ++pos_;
    if (k == data::QueryToken::Near || k == data::QueryToken::After || k == data::QueryToken::Within) {
      while (pos_ < query_.size() && IsBlank(query_[pos_])) ++pos_;
      int32_t d = 0;
      while (pos_ < query_.size() && IsDigit(query_[pos_])) {
        d = std::min(d * 10 + (query_[pos_] - '0'), 0x7FFF);
        ++pos_;
      }
      while (pos_ < query_.size() && IsBlank(query_[pos_])) ++pos_;
      if (pos_ >= query_.size() || query_[pos_] != c) return Fail(data::kParseUnclosedDistance, pos_);
      ++pos_;
      distance_ = int16_t(d);
    }
  } else if (alphabet_.Contains(u) || IsDigit(c)) {
    const bool letters = alphabet_.Contains(u);
    size_t e = pos_;
    while (e < query_.size() && (letters ? alphabet_.Contains(uint8_t(query_[e])) : IsDigit(query_[e]))) ++e;
    token_ = query_.substr(pos_, e - pos_);
    pos_ = e;
    k = data::QueryToken::Word;
  } else if (c == '!' || c == '#') {
    k = c == '!' ? data::QueryToken::Not : data::QueryToken::First;
    token_.assign(1, c);
    ++pos_;
  } else {
    return Fail(data::kParseBadCharacter, pos_);
  }
  if (k == p && (IsBinary(k) || k == data::QueryToken::Not || k == data::QueryToken::First))
    return Fail(data::kParseRepeatedOperator, pos_ - 1);
  kind_ = k;
  SkipBlanks();
  return true;
}

int32_t KxParser::LookUp() {
  if (token_ == "1" || token_ == "2") return token_[0] == '1' ? -1 : -2;
  // The check looks every word up, and the parse that builds the nodes
  // again: a word is looked up in the list once a query.
  if (const auto found = lookedUp_.find(token_); found != lookedUp_.end()) return found->second;
  // A query word is compared as the index keeps words: what a typist adds
  // (a zero-width non-joiner, a kashida) is left out, and only as many
  // bytes count as the index keeps.
  std::string buffer;
  const int32_t record = words_ ? words_->FindWord(data::wordindex::IndexWord(token_, buffer)) : -1;
  return lookedUp_.emplace(token_, record < 0 ? kNoWord : record).first->second;
}

bool KxParser::Check() {
  lookedUp_.clear();
  error_ = false;
  errorCode_ = -1;
  errorOffset_ = 0;
  Reset();
  while (ScanToken()) {
    if (kind_ == data::QueryToken::Word && words_ && LookUp() == kNoWord)
      Fail(data::kParseUnknownWord, tokenStart_ + token_.size());
  }
  if (!error_) {
    Reset();
    build_ = false;
    ScanToken();
    ParseOr();
    if (!error_ && kind_ != data::QueryToken::End) Fail(data::kParseMissingOperator, pos_ > 0 ? pos_ - 1 : 0);
  }
  Reset();
  return !error_;
}

std::unique_ptr<KxQueryNode> KxParser::Parse() {
  if (!Check()) return nullptr;
  build_ = true;
  ScanToken();
  Node root = ParseOr();
  build_ = false;
  Reset();
  return error_ ? nullptr : std::move(root);
}

KxParser::Node KxParser::Binary(Node node, Node second, Node first) {
  if (!build_ || error_) return nullptr;
  node->SetSecond(std::move(second));
  node->SetFirst(std::move(first));
  return node;
}

KxParser::Nesting::Nesting(KxParser* parser) : parser_(parser) {
  // Every level is a call here and a node whose walks recurse: a query
  // nested deeper than any reader writes is refused before the stack is.
  if (++parser_->depth_ > kMaxNesting) parser_->Fail(data::kParseBadCharacter, parser_->tokenStart_);
}

// One right-associative level: operand [op chain].
KxParser::Node KxParser::ParseChain(data::QueryToken op, Node (KxParser::*operand)(), Node (KxParser::*chain)(),
                                    Node (*make)()) {
  Node n = (this->*operand)();
  if (error_ || kind_ != op) return n;
  const Nesting nest(this);
  ScanToken();
  Node rest = error_ ? nullptr : (this->*chain)();
  return Binary(build_ ? make() : nullptr, std::move(n), std::move(rest));
}

KxParser::Node KxParser::ParseOr() {
  return ParseChain(data::QueryToken::Or, &KxParser::ParseXOr, &KxParser::ParseOr, [] { return Node(new KxOr); });
}

KxParser::Node KxParser::ParseXOr() {
  return ParseChain(data::QueryToken::XOr, &KxParser::ParseAnd, &KxParser::ParseXOr, [] { return Node(new KxXOr); });
}

KxParser::Node KxParser::ParseAnd() {
  return ParseChain(data::QueryToken::And, &KxParser::ParseOrdered, &KxParser::ParseAnd,
                    [] { return Node(new KxAnd); });
}

KxParser::Node KxParser::ParseOrdered() {
  return ParseChain(data::QueryToken::Ordered, &KxParser::ParsePhrase, &KxParser::ParseOrdered,
                    [] { return Node(new KxOrderedAnd); });
}

KxParser::Node KxParser::ParsePhrase() {
  Node n = ParseNot();
  if (error_) return n;
  int16_t direction;
  switch (kind_) {
    case data::QueryToken::Blank:
    case data::QueryToken::Near:
      direction = 0;
      break;
    case data::QueryToken::After:
      direction = 1;
      break;
    case data::QueryToken::Within:
      direction = -1;
      break;
    default:
      return n;
  }
  const int16_t distance = kind_ == data::QueryToken::Blank ? 0 : distance_;
  const Nesting nest(this);
  ScanToken();
  Node rest = error_ ? nullptr : ParsePhrase();
  return Binary(build_ ? std::make_unique<KxPhrase>(distance, direction) : nullptr, std::move(n), std::move(rest));
}

KxParser::Node KxParser::ParseNot() {
  if (kind_ != data::QueryToken::Not) return ParseFirstWord();
  ScanToken();
  Node operand = ParseFirstWord();
  if (!build_ || error_) return nullptr;
  auto node = std::make_unique<KxNot>(info_, words_ ? words_->GetDomain() : nullptr);
  node->SetSecond(std::move(operand));
  return node;
}

KxParser::Node KxParser::ParseFirstWord() {
  if (kind_ != data::QueryToken::First) return ParseTerm();
  ScanToken();
  Node operand = ParseTerm();
  if (!build_ || error_) return nullptr;
  auto node = std::make_unique<KxFirst>();
  node->SetSecond(std::move(operand));
  return node;
}

KxParser::Node KxParser::ParseTerm() {
  if (error_) return nullptr;
  if (kind_ == data::QueryToken::Word) {
    Node leaf;
    if (build_) {
      // The check found every word; the lookup is the same.
      const int32_t word = LookUp();
      if (word == kNoWord) {
        Fail(data::kParseUnknownWord, tokenStart_ + token_.size());
        return nullptr;
      }
      leaf = std::make_unique<KxTerminal>(info_, word, word < 0 ? data::WordNumber::Item : data::WordNumber::Record);
    }
    ScanToken();
    return leaf;
  }
  if (kind_ == data::QueryToken::Close) {
    const Nesting nest(this);
    ScanToken();
    Node inner = error_ ? nullptr : ParseOr();
    if (error_) return nullptr;
    if (kind_ != data::QueryToken::Open) {
      Fail(data::kParseUnclosedGroup, pos_);
      return nullptr;
    }
    ScanToken();
    return inner;
  }
  Fail(data::kParseMissingOperand, tokenStart_);
  return nullptr;
}

namespace {

// A word of the query shown in a message of `language`: its Latin runs as
// English text, the rest in display glyphs. A right-to-left message holds a
// number turned, as its lines are drawn from the right; an English one
// holds it as typed, in the Latin face's digits.
std::string ShownWord(const std::string& word, foundation::Language language) {
  std::string out;
  std::size_t at = 0;
  auto display = [&](std::string_view text) {
    if (!text.empty()) out += KxConverter::Program().Convert(std::string(text), foundation::kCodeDisplay);
  };
  for (const auto& run : glyph::RunsOf(word, glyph::StorageLatinLetters(word), true, glyph::LineOrder::RightToLeft)) {
    display(std::string_view(word).substr(at, run.begin - at));
    const std::string_view text = std::string_view(word).substr(run.begin, run.end - run.begin);
    if (run.latin || !foundation::IsRightToLeft(language)) {
      out += foundation::MessageLatinRun(text, language) + foundation::MessageFaceAfterLatin(language);
    } else {
      display(std::string(text.rbegin(), text.rend()));
    }
    at = run.end;
  }
  display(std::string_view(word).substr(at));
  return out;
}

}  // namespace

const char* KxParser::GetErrorText(int32_t& offset, int32_t maxLength, bool convert, foundation::Language language) {
  offset = errorOffset_;
  if (errorCode_ < 0 || errorCode_ > 6) {
    message_.clear();
    return message_.c_str();
  }
  // Any text may hold the placeholder: the language tables give code 6
  // the text of code 5.
  maxLength = std::clamp(maxLength, 0, 95);
  std::string word = errorWord_;
  if (int32_t(word.size()) >= maxLength && maxLength > 0) word = word.substr(0, size_t(maxLength)) + "...";
  if (convert) word = ShownWord(word, language);
  // The installed texts are the shell's, not formats: the word replaces the
  // first "%s" and nothing else is read into them.
  message_ = gErrorTexts[errorCode_];
  if (const size_t at = message_.find("%s"); at != std::string::npos) message_.replace(at, 2, word);
  return message_.c_str();
}

void KxParser::Walk(KxQueryNode* node, const Visit& visit, const Filter& filter) {
  if (!node || (filter && !filter(node))) return;
  visit(node);
  Walk(node->GetSecond(), visit, filter);
  Walk(node->GetFirst(), visit, filter);
}
