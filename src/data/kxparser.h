#pragma once
// The query parser: checks a query (every word in the active word list, the
// syntax complete) and builds its tree of evaluation nodes. Failures give one
// error code and a byte offset in the query.
//
// Operators: "|" or, "^" xor, "&" and, "." ordered, white space (phrase),
// =N= / +N+ / -N- (exactly / at least / at most N words between), "!" not,
// "#" first word. Reading the query from its first byte, ")" opens a group
// and "(" closes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/alphabet.h"
#include "data/kxquerynode.h"
#include "foundation/language.h"

class KxAppInfo;
class KxWordsList;

namespace data {

enum class QueryToken : uint8_t {
  Word,
  And,
  Open,
  Close,
  Near,
  After,
  Within,
  Or,
  Ordered,
  XOr,
  Not,
  First,
  Blank,
  Start,
  End
};

enum ParseError : int16_t {
  kParseUnclosedGroup = 0,
  kParseMissingOperand = 1,
  kParseBadCharacter = 2,
  kParseRepeatedOperator = 3,
  kParseMissingOperator = 4,
  kParseUnknownWord = 5,
  kParseUnclosedDistance = 6,
};

}  // namespace data

class KxParser {
 public:
  // Groups and operator chains nest at most this deep.
  static constexpr int kMaxNesting = 256;

  KxParser(const char* query, KxAppInfo* info, KxWordsList* words, int alphabetMode);
  ~KxParser();
  KxParser(const KxParser&) = delete;
  KxParser& operator=(const KxParser&) = delete;

  bool Check();
  std::unique_ptr<KxQueryNode> Parse();
  bool ScanToken();

  int16_t GetErrorCode() const { return errorCode_; }
  int16_t GetErrorOffset() const { return errorOffset_; }
  // The message of the error (the word of error 5 cut to maxLength
  // characters and "..."); sets offset. With `convert` the word is in
  // display glyphs for a message in `language`, its Latin runs marked as
  // English text («\G» codes), which the screen glyphs could not tell.
  const char* GetErrorText(int32_t& offset, int32_t maxLength, bool convert,
                           foundation::Language language = foundation::Language::Persian);
  // The texts of codes 0 to 6 in the current interface language (English
  // until the shell installs its table); code 5's text holds one "%s".
  static void SetErrorTexts(const char* const texts[7]);

  using Visit = std::function<void(KxQueryNode*)>;
  using Filter = std::function<bool(KxQueryNode*)>;
  // Pre-order: the node, its second child, then its first.
  static void Walk(KxQueryNode* node, const Visit& visit, const Filter& filter = {});

  data::QueryToken GetToken() const { return kind_; }
  const std::string& GetTokenText() const { return token_; }

 private:
  using Node = std::unique_ptr<KxQueryNode>;
  static constexpr int32_t kNoWord = INT32_MIN;
  // One level of nesting while it is parsed.
  class Nesting {
   public:
    explicit Nesting(KxParser* parser);
    ~Nesting() { --parser_->depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    KxParser* parser_;
  };
  void Reset();
  // The word of the current token: -1 or -2 for the wildcard lists'
  // words, else its record in the word list, or kNoWord.
  int32_t LookUp();
  void SkipBlanks();
  bool Fail(data::ParseError code, size_t offset);
  Node ParseChain(data::QueryToken op, Node (KxParser::*operand)(), Node (KxParser::*chain)(), Node (*make)());
  Node ParseOr();
  Node ParseXOr();
  Node ParseAnd();
  Node ParseOrdered();
  Node ParsePhrase();
  Node ParseNot();
  Node ParseFirstWord();
  Node ParseTerm();
  Node Binary(Node node, Node second, Node first);

  // The words of the query looked up so far, and what each found.
  std::unordered_map<std::string, int32_t> lookedUp_;
  bool error_ = false;
  bool blankSeen_ = false;
  int depth_ = 0;
  bool build_ = false;
  KxAppInfo* info_;
  KxWordsList* words_;
  data::QueryToken kind_ = data::QueryToken::Start;
  std::string query_;
  size_t pos_ = 0;
  size_t tokenStart_ = 0;
  std::string token_;
  const data::Alphabet& alphabet_;
  int16_t distance_ = 0;
  int16_t errorOffset_ = 0;
  int16_t errorCode_ = -1;
  std::string errorWord_;
  std::string message_;
};
