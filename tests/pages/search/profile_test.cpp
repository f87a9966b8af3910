// Values the search page reads back from the profile are outside input:
// a stored search type, layout or list page out of range opens the page on
// the text search, the normal layout and a page that exists.
#include "platform/profile.h"
#include "searchpagefixture.h"
#include "toolkit/kxtab.h"

namespace search::test {
namespace {

using SearchProfileTest = SearchPageTest;

TEST_F(SearchProfileTest, StoredValuesOutOfRangeOpenAPageThatExists) {
  struct Case {
    int type, layout, listPage;
    int wantType;
  };
  for (const Case c : {Case{7, 1, 9, 0}, Case{-1, 5, -3, 0}, Case{1 << 20, -1, 2, 0}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(c.type);
    Profile& profile = AppProfile();
    profile.WriteInt("SearchPage", "SearchTyp", c.type);
    profile.WriteInt("TabListShow", "CurPage", c.layout);
    profile.WriteInt("TxtListTab", "CurPage", c.listPage);
    profile.WriteInt("TitlListTab", "CurPage", c.listPage);
    MakeMain(foundation::Language::English);
    auto script = OpenSearchPage();
    script.push_back([&] {
      EXPECT_EQ(Page()->Type(), c.wantType);
      EXPECT_EQ(Page()->TypeTab()->GetCurPage(), c.wantType);
      EXPECT_EQ(Page()->Layout(), 0);
      EXPECT_EQ(Page()->LayoutTab()->GetCurPage(), 0);
      EXPECT_GE(Page()->ListPage(), 0);
      EXPECT_LE(Page()->ListPage(), 2);
      EXPECT_EQ(Page()->ListPage(), Page()->ListTab(c.wantType)->GetCurPage());
    });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
