// The search page's hit source over the sample library: the current hit
// tells the provider where its first marked word lies, and no other hit
// moves that position.
#include "pages/search/kxappsrhparag.h"

#include <gtest/gtest.h>

#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "shell/servicesfixture.h"

namespace {

using HitSource = shell::test::ServicesTest;

TEST_F(HitSource, TheCurrentHitTellsTheProviderItsFirstMarkedWord) {
  ASSERT_TRUE(provider.IsUsable()) << provider.LoadError();
  KxWordsList words(provider.GetDataFileName(23), provider.GetDataFileName(24), provider.GetDataFileName(25),
                    provider.GetSearchRange(), data::CompareMode::Forward, glyph::CollationTable().data(),
                    provider.GetDataFileName(26));
  ASSERT_TRUE(words.IsOk());
  provider.SetWordList(&words, 1);
  KxAppSrhParag hits(provider, &words, 0, provider.GetParagCount() - 1);
  // A word of the sample library's first paragraph.
  std::string word;
  provider.ForEachWord(0, [&](std::string_view w, int) {
    if (word.empty()) word = std::string(w);
  });
  ASSERT_FALSE(word.empty());
  ASSERT_TRUE(hits.SetQuery(word.c_str()));
  while (hits.SearchNext()) {}
  ASSERT_GT(hits.GetHitCount(), 0);
  provider.SetHitWordPos(-7);
  // Another hit than the current leaves the position alone.
  hits.SetCurHit(5);
  hits.GetParagText(0);
  EXPECT_EQ(provider.GetHitWordPos(), -7);
  hits.SetCurHit(0);
  EXPECT_FALSE(hits.GetParagText(0).empty());
  const KxBitSet& marks = hits.MarkHit(0);
  int first = -1;
  for (int j = 0; j < provider.GetMarkSetSize() && first < 0; ++j)
    if (marks.IsSet(static_cast<std::uint32_t>(j))) first = j;
  EXPECT_EQ(provider.GetHitWordPos(), first);
}

}  // namespace
