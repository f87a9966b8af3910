// The sample library's text word index, searched through the library's own
// provider, against what its UTF-8 sources say: every word of the sources
// finds exactly the paragraphs that hold it, and every operator and a
// nesting of each kind agree with the reference evaluator over the words
// the sources give each paragraph. The words are split, converted and
// folded here as docs/library-format.md and docs/glyph-encoding.md say,
// not read back through the provider that is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "data/alphabet.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "latinwordindex.h"
#include "sourceunits.h"

namespace {

using data::test::IndexForm;

// A source word as a reader types it into a query: its glyphs without the
// marks (the query alphabet has none); a zero-width non-joiner or kashida
// stays, as typed.
std::string TypedForm(const std::string& glyphs) {
  std::string out;
  for (char c : glyphs)
    if (!glyph::IsStorageMark(uint8_t(c))) out += c;
  return out;
}

// Per global paragraph, the glyphs of its source words ("" for a dash).
const std::vector<std::vector<std::string>>& LibraryUnits() { return data::test::SourceUnits(TAVELON_LIBRARY_SOURCES); }

class SampleLibrarySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    data::Alphabet::SetGlyphLetters(nullptr, 0);  // the encoding's own letters
    info_ = std::make_unique<KxTavlInfo>(std::string(TAVELON_LIBRARY_DIR) + "/");
    ASSERT_TRUE(info_->IsUsable()) << info_->LoadError();
    list_ = std::make_unique<KxWordsList>(
        info_->GetDataFileName(data::kFileTextIndex), info_->GetDataFileName(data::kFileTextIndexWords),
        info_->GetDataFileName(data::kFileTextIndexPostings), info_->GetSearchRange(), data::CompareMode::Forward,
        glyph::CollationTable().data(), info_->GetDataFileName(data::kFileTextIndexPacked));
    ASSERT_TRUE(list_->IsOk());
    info_->SetWordList(list_.get(), 1);
    ASSERT_EQ(LibraryUnits().size(), size_t(info_->GetParagCount()));
  }

  // The hit paragraphs of a query over the whole library, or {-1 - error}.
  std::vector<int32_t> Search(const std::string& query) {
    KxSrhParag search(info_.get(), list_.get(), 0, info_->GetParagCount() - 1, 0);
    if (!search.SetQuery(query.c_str())) return {-1 - search.GetErrorCode()};
    while (search.SearchNext()) {}
    std::vector<int32_t> hits;
    for (int32_t i = 0; i < search.GetHitCount(); ++i) hits.push_back(search.GetHitUnit(i));
    return hits;
  }

  std::unique_ptr<KxTavlInfo> info_;
  std::unique_ptr<KxWordsList> list_;
};

}  // namespace

TEST_F(SampleLibrarySearch, EveryWordOfTheSourcesFindsTheParagraphsThatHoldIt) {
  std::map<std::string, std::set<int32_t>> paragraphs;  // by fold key
  std::map<std::string, std::string> typed;             // a spelling of each, as typed
  const auto& units = LibraryUnits();
  for (size_t p = 0; p < units.size(); ++p)
    for (const std::string& w : units[p]) {
      const std::string key = glyph::FoldKey(IndexForm(w));
      if (key.empty()) continue;
      paragraphs[key].insert(int32_t(p));
      typed.emplace(key, TypedForm(w));
    }
  ASSERT_GT(paragraphs.size(), 500u);
  int wrong = 0;
  for (const auto& [key, expected] : paragraphs) {
    const std::string& query = typed[key];
    if (query == "1" || query == "2") continue;  // the query words of the wildcard lists
    const std::vector<int32_t> hits = Search(query);
    if (hits == std::vector<int32_t>(expected.begin(), expected.end())) continue;
    if (++wrong <= 20)
      ADD_FAILURE() << glyph::GlyphsToUtf8(query, foundation::Language::Persian) << ": " << hits.size()
                    << " hits (first " << (hits.empty() ? -1 : hits[0]) << "), the sources hold it in "
                    << expected.size() << " paragraphs (first " << *expected.begin() << ")";
  }
  EXPECT_EQ(wrong, 0) << "of " << paragraphs.size() << " words";
}

namespace {

struct Case {
  const char* query;  // {n} stands for word n
  const char* tree;   // w<n> stands for word n
};

const Case kCases[] = {
    {"{0}", "w0"},
    {"{1} | {2}", "OR(w1,w2)"},
    {"{0} ^ {1}", "XOR(w0,w1)"},
    {"{0} & {1}", "AND(w0,w1)"},
    {"{0} . {1}", "ORD(w0,w1)"},
    {"{0} {1}", "PHR<0,0>(w0,w1)"},
    {"{1} =1= {0}", "PHR<1,0>(w1,w0)"},
    {"{0} +2+ {1}", "PHR<2,1>(w0,w1)"},
    {"{0} -3- {2}", "PHR<3,-1>(w0,w2)"},
    {"{0} & !{1}", "AND(w0,NOT(w1))"},
    {"!{0}", "NOT(w0)"},
    {"#{3}", "FIRST(w3)"},
    {"){0} | {3}( {1}", "PHR<0,0>(OR(w0,w3),w1)"},
    {"){0} & {1}( | ){2} ^ {3}(", "OR(AND(w0,w1),XOR(w2,w3))"},
    {"{4} . {0} {1}", "ORD(w4,PHR<0,0>(w0,w1))"},
    {")!{0} {1}( {2}", "PHR<0,0>(PHR<0,0>(NOT(w0),w1),w2)"},
    {"{2} . )!{0} {1}(", "ORD(w2,PHR<0,0>(NOT(w0),w1))"},
    {")!{3} {1}( =2= {2}", "PHR<2,0>(PHR<0,0>(NOT(w3),w1),w2)"},
    {"#)!{0} {1}(", "FIRST(PHR<0,0>(NOT(w0),w1))"},
};

std::string Fill(const char* pattern, const std::vector<std::string>& words) {
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '{') {
      out += words[size_t(p[1] - '0')];
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

TEST_F(SampleLibrarySearch, OperatorsMatchTheReferenceOverTheSources) {
  // The paragraphs as the sources give them, each word in its index form,
  // and the most frequent words.
  std::vector<std::vector<std::string>> units;
  std::map<std::string, int> frequency;
  std::map<std::string, std::string> spelling;
  for (const auto& source : LibraryUnits()) {
    std::vector<std::string> unit;
    for (const std::string& w : source) {
      unit.push_back(IndexForm(w));
      const std::string key = glyph::FoldKey(unit.back());
      if (key.empty()) continue;
      ++frequency[key];
      spelling.emplace(key, unit.back());
    }
    units.push_back(std::move(unit));
  }
  std::vector<std::pair<int, std::string>> ranked;
  for (auto& [key, n] : frequency) ranked.emplace_back(-n, spelling[key]);
  std::sort(ranked.begin(), ranked.end());
  ASSERT_GE(ranked.size(), 40u);
  const std::vector<std::vector<std::string>> wordSets = {
      {ranked[0].second, ranked[1].second, ranked[2].second, ranked[3].second, ranked[4].second},
      {ranked[5].second, ranked[0].second, ranked[12].second, ranked[30].second, ranked[2].second},
  };
  const ReferenceFold fold = [](const std::string& w) { return glyph::FoldKey(w); };

  KxBitSet books(data::kBookCount), volumes(data::kBookCount * data::kMaxSections);
  for (int b : {8, 37, 46}) books.Set(uint32_t(b), true);
  volumes.SetAll();
  for (int limited = 0; limited < 2; ++limited) {
    if (limited)
      info_->SetSearchRange(books, volumes);
    else
      info_->SetFullSearchRange();
    for (const auto& words : wordSets)
      for (const Case& c : kCases) {
        const std::string query = Fill(c.query, words);
        SCOPED_TRACE(std::string(c.tree) + (limited ? " in 3 books" : ""));
        KxSrhParag search(info_.get(), list_.get(), 0, info_->GetParagCount() - 1, 0);
        ASSERT_TRUE(search.SetQuery(query.c_str())) << "error " << search.GetErrorCode();
        while (search.SearchNext()) {}
        std::vector<int32_t> hits;
        for (int32_t i = 0; i < search.GetHitCount(); ++i) hits.push_back(search.GetHitUnit(i));
        EXPECT_EQ(hits, ReferenceSearch(c.tree, units, *info_->GetSearchRange(), fold, words));
      }
  }
}
