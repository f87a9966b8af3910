/*
 * Builds a small word index on disk from words given in memory, runs queries over it, and works
 * out the same answers by brute force for comparison. The fixture writes the index files, opens a
 * word list over them and keeps the units, so that the reference search can scan the very words
 * that were indexed. DumpTree turns a parsed query into text, ParseExpr reads that same notation
 * back, and Eval computes which word spans of one unit match it. The fixture's domain limits both
 * searches to the selected books.
 */
#include "latinwordindex.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "data/alphabet.h"
#include "data/kxphrase.h"
#include "data/kxsrhparag.h"
#include "data/kxterminal.h"
#include "data/wordindexwriter.h"

namespace fs = std::filesystem;

const uint8_t* TestCollation() {
  // Built once and kept for the life of the program, so the returned pointer stays valid for
  // whoever holds it.
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = uint8_t(std::tolower(b));
    return t;
  }();
  return table.data();
}

// Units are numbered through all books, and bookStarts holds the first unit of each book. domain_
// takes its size from units_, so units_ must be declared before it in the class.
SearchFixture::SearchFixture(std::vector<std::vector<std::string>> units, std::vector<int32_t> bookStarts,
                             const uint8_t* collation)
    : units_(std::move(units)), bookStarts_(std::move(bookStarts)), domain_(int32_t(units_.size())) {
  // Query words of these tests are Latin letters and digits, read as the
  // letters of the data encoding (alphabet mode 0).
  static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // This setting outlives the fixture. A test with words in another encoding must set its own
  // letters after constructing the fixture, as the next construction puts these back.
  data::Alphabet::SetGlyphLetters(reinterpret_cast<const uint8_t*>(letters.data()), int(letters.size()));
  static int serial = 0;
  // The process id keeps parallel test runs apart, the serial number the fixtures within one run.
  dir_ = fs::temp_directory_path() / ("tv_search_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  fs::create_directories(dir_);
  // The writer and the list below get the same collation, since lookups rely on the order the
  // words were written in.
  data::WordIndexWriter writer(bookStarts_, collation);
  for (size_t u = 0; u < units_.size(); ++u)
    for (size_t p = 0; p < units_[u].size(); ++p) writer.Add(units_[u][p], int32_t(u), uint16_t(p));
  std::string error;
  const data::WordIndexFiles files{(dir_ / "masks").string(), (dir_ / "words").string(), (dir_ / "postings").string(),
                                   (dir_ / "packed").string()};
  if (!writer.Write(files, &error)) throw std::runtime_error(error);
  domain_.SetAll();
  words_ = std::make_unique<KxWordsList>(files.masks, files.words, files.postings, &domain_, data::CompareMode::Forward,
                                         collation, files.packed);
  info_ = std::make_unique<data::IndexInfo>(int32_t(units_.size()));
  info_->Terms().SetWordList(words_.get(), 1);
}

SearchFixture::~SearchFixture() {
  // info_ holds a pointer to the word list, so it goes first, and the files are deleted only after
  // both are gone. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  info_.reset();
  words_.reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void SearchFixture::SelectBooks(const std::set<int>& books) {
  domain_.ClearAll();
  for (int b : books) {
    const int32_t from = bookStarts_[size_t(b)];
    // A book ends where the next one starts, the last at the end of the units: with starts {0, 2}
    // and three units, book 0 is units 0 and 1, book 1 is unit 2.
    const int32_t to = size_t(b + 1) < bookStarts_.size() ? bookStarts_[size_t(b + 1)] : int32_t(units_.size());
    for (int32_t u = from; u < to; ++u) domain_.Set(u, true);
  }
}

// A refused query gives {-1}, which keeps it distinct from a query without hits, which gives an
// empty list. A negative lastParag means the last unit.
std::vector<int32_t> SearchFixture::Search(const std::string& query, int32_t firstParag, int32_t lastParag) {
  if (lastParag < 0) lastParag = int32_t(units_.size()) - 1;
  KxSrhParag source(info_.get(), words_.get(), firstParag, lastParag, 0);
  std::vector<int32_t> hits;
  if (!source.SetQuery(query.c_str())) return {-1};
  while (source.SearchNext()) {}
  for (int32_t i = 0; i < source.GetHitCount(); ++i) hits.push_back(source.GetHitUnit(i));
  return hits;
}

std::string DumpTree(KxQueryNode* n, KxWordsList& words) {
  if (!n) return "none";
  auto two = [&](const char* name) {
    // The second child is the left operand, so it is printed first; Eval depends on this order for
    // ORD and PHR.
    return std::string(name) + "(" + DumpTree(n->GetSecond(), words) + "," + DumpTree(n->GetFirst(), words) + ")";
  };
  switch (n->GetKind()) {
    case KxQueryNode::Or:
      return two("OR");
    case KxQueryNode::XOr:
      return two("XOR");
    case KxQueryNode::And:
      return two("AND");
    case KxQueryNode::OrderedAnd:
      return two("ORD");
    case KxQueryNode::Phrase: {
      auto* p = static_cast<KxPhrase*>(n);
      const std::string name =
          "PHR<" + std::to_string(p->GetDistance()) + "," + std::to_string(p->GetDirection()) + ">";
      // Both orders: the OR of the phrase and its mirror it stands for.
      if (p->IsEitherOrder()) {
        const std::string a = DumpTree(n->GetSecond(), words), b = DumpTree(n->GetFirst(), words);
        return "OR(" + name + "(" + a + "," + b + ")," + name + "(" + b + "," + a + "))";
      }
      return two(name.c_str());
    }
    case KxQueryNode::Not:
      return "NOT(" + DumpTree(n->GetSecond(), words) + ")";
    case KxQueryNode::First:
      return "FIRST(" + DumpTree(n->GetSecond(), words) + ")";
    case KxQueryNode::Terminal: {
      const int32_t w = static_cast<KxTerminal*>(n)->GetWord();
      if (w < 0) return std::to_string(-w);
      words.SetRawIndex(true);            // the parser's leaves name records
      std::string key = words.GetKey(w);  // shown in its folded form
      // Raw mode ends up off whatever it was before, so a caller that needs it must turn it on
      // again.
      words.SetRawIndex(false);
      for (char& c : key) c = char(words.GetCharTable()[uint8_t(c)]);
      return key;
    }
  }
  return "?";
}

namespace {

using Regions = std::set<std::pair<int32_t, int32_t>>;  // (-1, -1) is the empty region

// A node without args is a leaf, and op is then its word. d and r are filled only from a "<d,r>"
// suffix.
struct Expr {
  std::string op;
  int d = 0, r = 0;
  std::vector<Expr> args;
};

// Reads one expression at i and leaves i just behind it. "PHR<2,1>(a,b)" gives op PHR, d 2, r 1
// and the leaves a and b. The text must be well formed, without blanks.
Expr ParseExpr(const std::string& s, size_t& i) {
  Expr e;
  size_t j = i;
  while (j < s.size() && (std::isalnum(uint8_t(s[j])) || s[j] == '\'' || s[j] == '-')) ++j;
  e.op = s.substr(i, j - i);
  i = j;
  if (i < s.size() && s[i] == '<') {
    const size_t c = s.find(',', i), g = s.find('>', i);
    e.d = std::atoi(s.c_str() + i + 1);
    e.r = std::atoi(s.c_str() + c + 1);
    i = g + 1;
  }
  if (i < s.size() && s[i] == '(') {
    ++i;
    for (;;) {
      e.args.push_back(ParseExpr(s, i));
      // Steps over the character after an argument: a comma leads to the next one, a closing
      // bracket ends the list.
      if (s[i++] == ')') break;
    }
  }
  return e;
}

// With words null, a leaf is the word itself; otherwise it is one character followed by an index
// into words, so "w3" means words[3].
struct Context {
  ReferenceFold fold;
  const std::vector<std::string>* words;
};

// Byte by byte through a table.
ReferenceFold TableFold(const uint8_t* collation) {
  return [collation](const std::string& w) {
    std::string f = w;
    for (char& c : f) c = char(collation[uint8_t(c)]);
    return f;
  };
}

bool Empty(const std::pair<int32_t, int32_t>& r) { return r.first == -1; }

// Returns the spans of first and last word position where the expression matches; no spans means
// no match. In the unit {a, b, a} the leaf a gives (0,0) and (2,2). A NOT that holds has no
// position, so it returns the empty region, which still counts as a match.
Regions Eval(const Expr& e, const std::vector<std::string>& unit, const Context& cx) {
  Regions out;
  if (e.args.empty()) {
    const std::string& word = cx.words ? (*cx.words)[size_t(std::atoi(e.op.c_str() + 1))] : e.op;
    const std::string folded = cx.fold(word);
    for (size_t p = 0; p < unit.size(); ++p)
      if (cx.fold(unit[p]) == folded) out.insert({int32_t(p), int32_t(p)});
    return out;
  }
  const Regions s = Eval(e.args[0], unit, cx);
  if (e.op == "NOT") return s.empty() ? Regions{{-1, -1}} : Regions{};
  if (e.op == "FIRST") {
    // The empty region starts at -1, so FIRST of a NOT finds nothing.
    for (auto& r : s)
      if (r.first == 0) out.insert(r);
    return out;
  }
  const Regions f = Eval(e.args[1], unit, cx);
  if (e.op == "OR" || e.op == "AND" || e.op == "XOR") {
    if (e.op == "AND" && (s.empty() || f.empty())) return {};
    // AND with one NOT operand is the other operand where the NOT holds.
    if (e.op == "AND" && (e.args[0].op == "NOT") != (e.args[1].op == "NOT")) return e.args[0].op == "NOT" ? f : s;
    if (e.op == "XOR" && !s.empty() && !f.empty()) return {};
    out = s;
    out.insert(f.begin(), f.end());
    return out;
  }
  for (auto& a : s)
    for (auto& b : f) {
      const bool precedes = Empty(a) || Empty(b) || a.second < b.first;
      bool ok = precedes;
      if (e.op == "PHR" && !Empty(a) && !Empty(b)) {
        // With a ending at 2 and d = 1, lo is 4: r = 0 accepts only a start at 4, r > 0 accepts 4
        // and beyond, r < 0 accepts 3 or 4, because b must still follow a.
        const int32_t lo = a.second + e.d + 1;
        ok = ok && (e.r > 0 ? b.first >= lo : e.r == 0 ? b.first == lo : b.first <= lo);
      }
      // An empty region adds no words, so the span is the other operand's; two empty ones stay
      // empty.
      if (ok) out.insert(Empty(a) ? b : Empty(b) ? a : std::make_pair(a.first, std::max(a.second, b.second)));
    }
  return out;
}

}  // namespace

// Folds with TestCollation, so it is comparable only with a fixture built on that table. The range
// includes both ends.
std::vector<int32_t> ReferenceSearch(const std::string& tree, const SearchFixture& library, int32_t firstParag,
                                     int32_t lastParag) {
  size_t i = 0;
  const Expr e = ParseExpr(tree, i);
  if (lastParag < 0) lastParag = int32_t(library.Units().size()) - 1;
  auto& lib = const_cast<SearchFixture&>(library);
  std::vector<int32_t> hits;
  for (int32_t u = firstParag; u <= lastParag; ++u)
    if (lib.Domain().IsSet(u) && !Eval(e, library.Units()[size_t(u)], {TableFold(TestCollation()), nullptr}).empty())
      hits.push_back(u);
  return hits;
}

// Takes any fold, including one that changes a word's length, which a byte table cannot do. Leaves
// are numbers into words here, and all units in the domain are scanned.
std::vector<int32_t> ReferenceSearch(const std::string& tree, const std::vector<std::vector<std::string>>& units,
                                     const KxBitSet& domain, const ReferenceFold& fold,
                                     const std::vector<std::string>& words) {
  size_t i = 0;
  const Expr e = ParseExpr(tree, i);
  std::vector<int32_t> hits;
  for (size_t u = 0; u < units.size(); ++u)
    if (domain.IsSet(uint32_t(u)) && !Eval(e, units[u], {fold, &words}).empty()) hits.push_back(int32_t(u));
  return hits;
}
