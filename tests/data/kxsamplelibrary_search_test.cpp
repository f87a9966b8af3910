// The sample library's text word index, searched through the library's own
// provider, against the reference evaluator over the same texts: every
// operator, a nesting of each kind, the whole library and a few books.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "data/alphabet.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "searchfixture.h"
#include "searchsteps.h"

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

TEST(SampleLibrarySearch, MatchesTheReference) {
  data::Alphabet::SetGlyphLetters(nullptr, 0);  // the encoding's own letters
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  ASSERT_FALSE(info.GetDataFileName(data::kFileTextIndex).empty());
  KxWordsList list(info.GetDataFileName(data::kFileTextIndex), info.GetDataFileName(data::kFileTextIndexWords),
                   info.GetDataFileName(data::kFileTextIndexPostings), info.GetSearchRange(),
                   data::CompareMode::Forward, glyph::CollationTable().data(),
                   info.GetDataFileName(data::kFileTextIndexPacked));
  ASSERT_TRUE(list.IsOk());
  info.SetWordList(&list, 1);

  // The texts as the index sees them, and the most frequent words.
  std::vector<std::vector<std::string>> units(size_t(info.GetParagCount()));
  std::map<std::string, int> frequency;
  for (int32_t p = 0; p < info.GetParagCount(); ++p)
    info.ForEachWord(p, [&](std::string_view word, int position) {
      auto& unit = units[size_t(p)];
      if (unit.size() <= size_t(position)) unit.resize(size_t(position) + 1);
      unit[size_t(position)] = builder::IndexWord(word);
      if (!unit[size_t(position)].empty()) ++frequency[unit[size_t(position)]];
    });
  std::vector<std::pair<int, std::string>> ranked;
  for (auto& [w, n] : frequency) ranked.emplace_back(-n, w);
  std::sort(ranked.begin(), ranked.end());
  ASSERT_GE(ranked.size(), 40u);
  const std::vector<std::vector<std::string>> wordSets = {
      {ranked[0].second, ranked[1].second, ranked[2].second, ranked[3].second, ranked[4].second},
      {ranked[5].second, ranked[0].second, ranked[12].second, ranked[30].second, ranked[2].second},
  };

  KxBitSet books(data::kBookCount), volumes(data::kBookCount * data::kMaxSections);
  for (int b : {8, 37, 46}) books.Set(uint32_t(b), true);
  volumes.SetAll();
  for (int limited = 0; limited < 2; ++limited) {
    if (limited)
      info.SetSearchRange(books, volumes);
    else
      info.SetFullSearchRange();
    for (const auto& words : wordSets)
      for (const Case& c : kCases) {
        const std::string query = Fill(c.query, words);
        SCOPED_TRACE(std::string(c.tree) + (limited ? " in 3 books" : ""));
        KxSrhParag search(&info, &list, 0, info.GetParagCount() - 1, 0);
        ASSERT_TRUE(search.SetQuery(query.c_str())) << "error " << search.GetErrorCode();
        while (search.SearchNext()) {}
        std::vector<int32_t> hits;
        for (int32_t i = 0; i < search.GetHitCount(); ++i) hits.push_back(search.GetHitUnit(i));
        EXPECT_EQ(hits, ReferenceSearch(c.tree, units, *info.GetSearchRange(), glyph::CollationTable().data(), words));
      }
  }
}
