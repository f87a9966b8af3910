// The search page's hit source over the sample library: a search takes its
// word list with its query, and reading a hit's text is a read, which
// neither the provider nor the hits remember.
#include "pages/search/kxappsrhparag.h"

#include <gtest/gtest.h>

#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "shell/servicesfixture.h"

namespace {

using HitSource = shell::test::ServicesTest;

TEST_F(HitSource, ASearchReadsTheWordListItIsGivenAndReadingHitsChangesNothing) {
  ASSERT_TRUE(provider.IsUsable()) << provider.LoadError();
  KxWordsList words(provider.GetDataFileName(23), provider.GetDataFileName(24), provider.GetDataFileName(25),
                    provider.GetSearchRange(), data::CompareMode::Forward, glyph::CollationTable().data(),
                    provider.GetDataFileName(26));
  ASSERT_TRUE(words.IsOk());
  // No word list is set on the provider: the query brings its own.
  KxAppSrhParag hits(provider, nullptr, 0, provider.GetParagCount() - 1);
  // A word of the sample library's first paragraph.
  std::string word;
  provider.ForEachWord(0, [&](std::string_view w, int) {
    if (word.empty()) word = std::string(w);
  });
  ASSERT_FALSE(word.empty());
  data::SearchOptions options;
  options.words = &words;
  ASSERT_TRUE(hits.SetQuery(word.c_str(), options));
  while (hits.SearchNext()) {}
  ASSERT_GT(hits.GetHitCount(), 1);
  hits.SetCurHit(0);
  const std::string first(hits.GetParagText(0));
  EXPECT_FALSE(first.empty());
  (void)hits.GetParagText(1);
  EXPECT_EQ(hits.GetParagText(0), first);
  const KxBitSet& marks = hits.MarkHit(0);
  int marked = -1;
  for (int j = 0; j < provider.GetMarkSetSize() && marked < 0; ++j)
    if (marks.IsSet(static_cast<std::uint32_t>(j))) marked = j;
  ASSERT_GE(marked, 0);
  EXPECT_EQ(hits.FirstMarkedWord(0), marked);
  EXPECT_EQ(hits.FirstMarkedWord(hits.GetHitCount()), 0);
  EXPECT_EQ(hits.GetParagText(0), first);
}

// A word chosen from the list is searched alone, while a typed one takes
// the words that fold to its form, and the list keeps its own matching.
TEST_F(HitSource, AChosenWordIsSearchedAloneWithoutChangingTheList) {
  ASSERT_TRUE(provider.IsUsable()) << provider.LoadError();
  KxWordsList words(provider.GetDataFileName(23), provider.GetDataFileName(24), provider.GetDataFileName(25),
                    provider.GetSearchRange(), data::CompareMode::Forward, glyph::CollationTable().data(),
                    provider.GetDataFileName(26));
  ASSERT_TRUE(words.IsOk());
  ASSERT_TRUE(words.IsFoldMatch());
  // A row whose next row folds to the same form.
  std::int32_t row = -1;
  for (std::int32_t i = 0; i + 1 < words.GetCount() && row < 0; ++i) {
    const std::string key = words.GetKey(i);
    if (words.Compare(words.GetKey(i + 1), key) == 0) row = i;
  }
  ASSERT_GE(row, 0) << "the sample library has no two words of one folded form";
  KxAppSrhParag hits(provider, &words, 0, provider.GetParagCount() - 1);
  auto count = [&](bool alone) {
    data::SearchOptions options;
    options.words = &words;
    options.alone = alone;
    EXPECT_TRUE(hits.SetWord(row, true, options));
    while (hits.SearchNext()) {}
    return hits.GetHitCount();
  };
  const std::int32_t folded = count(false), alone = count(true);
  EXPECT_GT(alone, 0);
  EXPECT_GT(folded, alone);
  EXPECT_TRUE(words.IsFoldMatch());
  EXPECT_EQ(count(false), folded);
}

}  // namespace
