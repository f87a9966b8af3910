#pragma once
// A small library for search tests: units of Latin words written into a real
// word index in a temporary folder, the word list and a provider over it,
// and a brute-force reference evaluator over the same texts.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/kxbitset.h"
#include "data/indexinfo.h"
#include "data/kxquerynode.h"
#include "data/kxwordslist.h"

// Folds ASCII upper case to lower case; every other byte maps to itself.
const uint8_t* TestCollation();

class SearchFixture {
 public:
  // units[u] is the text of unit u; bookStarts[b] the first unit of book b.
  SearchFixture(std::vector<std::vector<std::string>> units, std::vector<int32_t> bookStarts,
                const uint8_t* collation = TestCollation());
  ~SearchFixture();

  KxWordsList& Words() { return *words_; }
  data::IndexInfo& Info() { return *info_; }
  KxBitSet& Domain() { return domain_; }
  const std::vector<std::vector<std::string>>& Units() const { return units_; }
  const std::vector<int32_t>& BookStarts() const { return bookStarts_; }
  std::filesystem::path Dir() const { return dir_; }
  // Limits the domain to the units of the given books.
  void SelectBooks(const std::set<int>& books);

  // Every hit unit of the query over the whole unit range, in order.
  std::vector<int32_t> Search(const std::string& query, int32_t firstParag = 0, int32_t lastParag = -1);

 private:
  std::filesystem::path dir_;
  std::vector<std::vector<std::string>> units_;
  std::vector<int32_t> bookStarts_;
  KxBitSet domain_;
  std::unique_ptr<KxWordsList> words_;
  std::unique_ptr<data::IndexInfo> info_;
};

// Query trees written as text: OR(a,b) XOR AND ORD PHR<d,r>(a,b) NOT(a)
// FIRST(a) and words; the first operand is the one written first in the
// query (the node's second child).
std::string DumpTree(KxQueryNode* node, KxWordsList& words);

// The reference: evaluates a tree text by brute force over the units.
std::vector<int32_t> ReferenceSearch(const std::string& tree, const SearchFixture& library, int32_t firstParag = 0,
                                     int32_t lastParag = -1);
// The form two words must share to match.
using ReferenceFold = std::function<std::string(const std::string&)>;
// The same over any units, domain and folding; a leaf "w<n>" stands for
// words[n] (words of any bytes).
std::vector<int32_t> ReferenceSearch(const std::string& tree, const std::vector<std::vector<std::string>>& units,
                                     const KxBitSet& domain, const ReferenceFold& fold,
                                     const std::vector<std::string>& words);
