// A copy of a hit's text, as another program reads it from the desktop's
// clipboard: the hit's paragraph in its book's own letters (an Arabic
// book's yeh and kaf are Arabic whatever the interface), the found words
// as they stand, the line ending in a line feed.
#include "searchpagefixture.h"

#include "data/kxtavlinfo.h"
#include "pages/search/kxappsrhparag.h"
#include "support/copiedtext.h"

namespace search::test {
namespace {

using shell::test::Press;
using testing_support::Copied;
using testing_support::kArabicOpening;

TEST_F(SearchPageTest, AHitsTextCopiesWithItsBooksLettersInEveryInterface) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    std::int32_t hit = -1;
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian("مراتب"); });
    script.push_back([&] {
      Enter();
      RunToEnd();
      // The hit in book 37's paragraph «أما بعد...», which a later hit follows.
      KxTavlInfo& provider = *shell::Program::Get().provider;
      KxAppSrhParag& hits = *Page()->Search(0);
      for (std::int32_t i = 0; i + 1 < hits.GetHitCount() && hit < 0; ++i)
        if (hits.GetHitUnit(i) == provider.GetBookFirstParag(37) + 2) hit = i;
      ASSERT_GE(hit, 0);
    });
    const auto select = testing_support::SelectParagraphs([this] { return Page()->HitText(); }, [&] { return hit; }, 1);
    script.insert(script.end(), select.begin(), select.end());
    script.push_back([] { Press(VK_INSERT, true); });
    script.push_back([] { EXPECT_EQ(Copied(), kArabicOpening + "\n"); });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
