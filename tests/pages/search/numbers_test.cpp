// Numbers searched from the query edit: typed, joined to a word, and taken
// from the word list with F8. The word index keeps a number's digits
// turned; what the page finds is what the index holds for the number.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/kxwordpostings.h"
#include "data/kxwordslist.h"
#include "foundation/fontsample.h"
#include "pages/search/querytext.h"
#include "searchpagefixture.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtablistbox.h"

namespace search::test {
namespace {

using shell::test::Press;

bool IsNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class SearchNumbersTest : public SearchPageTest {
 protected:
  // The units the word index holds item `item` of the text word list in.
  std::vector<std::int32_t> IndexUnits(std::int32_t item) {
    std::set<std::int32_t> units;
    if (auto postings = Page()->Words(0)->GetPostings(item))
      for (KxOccurrence o; postings->Next(o);) units.insert(o.unit);
    return {units.begin(), units.end()};
  }
  // The item of the text word list that is the number `number` (as it
  // reads), or -1.
  std::int32_t ItemOf(const std::string& number) {
    KxWordsList& words = *Page()->Words(0);
    const std::string stored(number.rbegin(), number.rend());
    for (std::int32_t i = 0; i < words.GetCount(); ++i)
      if (const char* key = words.GetKey(i); key && stored == key) return i;
    return -1;
  }
  // The steps that search the query typed key by key (`typed`, in reading
  // order), or what F8 puts into the query (`typed` empty), and keep the
  // hits; a refused query's message is acknowledged and its hits are none.
  std::vector<std::function<void()>> SearchTyped(const std::string& typed, std::vector<std::int32_t>& hits) {
    return {[this] {
              Page()->QueryEdit()->SetText("");
              Click(Page()->QueryEdit());
            },
            [typed] {
              if (typed.empty())
                Press(VK_F8);
              else
                ground::TypePersian(typed, ground::AsciiKeys::All);
            },
            [this, &hits] {
              Enter();
              RunToEnd();
              hits = OpenBox() ? std::vector<std::int32_t>{} : PageHits();
            },
            [this] {
              if (OpenBox()) Press(VK_RETURN);
            }};
  }
};

// «742» stands in three paragraphs of the library and «1131» in two; each
// is found by typing it, joined to a word of its paragraphs, and from the
// word list, in every interface.
TEST_F(SearchNumbersTest, ANumberIsFoundTypedJoinedToAWordAndFromTheWordList) {
  const std::string drought = "خشکسالی";  // in both paragraphs of «1131»
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    struct Seen {
      std::string query;
      std::vector<std::int32_t> hits;
    };
    std::vector<Seen> seen = {{"742", {}}, {"1131", {}}, {"1131 & " + drought, {}}, {"", {}}};
    std::vector<std::int32_t> units742, units1131, droughtUnits;
    auto script = OpenSearchPage();
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
      const auto typing = SearchTyped(seen[i].query, seen[i].hits);
      script.insert(script.end(), typing.begin(), typing.end());
    }
    // The word list's row of «742», put into the query with F8.
    script.push_back([&] { Page()->WordList(0)->SetCurRow(ItemOf("742")); });
    const auto f8 = SearchTyped("", seen.back().hits);
    script.insert(script.end(), f8.begin(), f8.end());
    // The engine reads the page's word list once a search has given it.
    script.push_back([&] {
      units742 = IndexUnits(ItemOf("742"));
      units1131 = IndexUnits(ItemOf("1131"));
      droughtUnits = EngineHits(pages::ParserQuery(foundation::ScreenGlyphsFromUtf8(drought)));
    });
    Run(script);

    ASSERT_EQ(units742.size(), 3u);
    ASSERT_EQ(units1131.size(), 2u);
    std::vector<std::int32_t> both;
    std::set_intersection(units1131.begin(), units1131.end(), droughtUnits.begin(), droughtUnits.end(),
                          std::back_inserter(both));
    ASSERT_EQ(both, units1131);
    EXPECT_EQ(seen[0].hits, units742) << "742 typed";
    EXPECT_EQ(seen[1].hits, units1131) << "1131 typed";
    EXPECT_EQ(seen[2].hits, both) << "1131 & a word";
    EXPECT_EQ(seen[3].hits, units742) << "742 from the word list";
    main.reset();
  }
}

// Every number of the word list is found by typing it (but 1 and 2, which
// name the word groups): its hits are the units the index holds it in.
TEST_F(SearchNumbersTest, EveryNumberOfTheWordListIsFoundTyped) {
  struct Seen {
    std::string number;
    std::vector<std::int32_t> units, hits;
  };
  std::vector<Seen> seen;
  // A first run reads the numbers off the word list, a second types them.
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  script.push_back([&] {
    KxWordsList& words = *Page()->Words(0);
    for (std::int32_t i = 0; i < words.GetCount(); ++i) {
      const char* key = words.GetKey(i);
      if (!key || !IsNumber(key)) continue;
      const std::string number(std::string_view(key).rbegin(), std::string_view(key).rend());
      if (number == "1" || number == "2") continue;
      seen.push_back({number, IndexUnits(i), {}});
    }
  });
  Run(script);
  main.reset();
  ASSERT_GE(seen.size(), 50u);
  MakeMain(foundation::Language::Persian);
  script = OpenSearchPage();
  for (Seen& s : seen) {
    const auto typing = SearchTyped(s.number, s.hits);
    script.insert(script.end(), typing.begin(), typing.end());
  }
  Run(script);
  int wrong = 0;
  for (const Seen& s : seen) {
    EXPECT_FALSE(s.units.empty()) << s.number;
    wrong += s.hits != s.units;
    EXPECT_EQ(s.hits, s.units) << s.number;
  }
  EXPECT_EQ(wrong, 0) << "of " << seen.size() << " numbers";
}

// A word the library lacks is named in the message: a number typed against
// letters, after them or before them, is named as the same number typed
// alone is (as the query edit shows it), not with its digits turned.
TEST_F(SearchNumbersTest, ANumberTypedAgainstAWordIsNamedAsTheNumberAloneIs) {
  const std::vector<std::string> typed = {"98765", "98765سن", "سن98765"};
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic}) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    std::vector<std::string> named(typed.size());
    auto script = OpenSearchPage();
    for (std::size_t i = 0; i < typed.size(); ++i)
      script.insert(script.end(), {[this] {
                                     Page()->QueryEdit()->SetText("");
                                     Click(Page()->QueryEdit());
                                   },
                                   [&typed, i] { ground::TypePersian(typed[i], ground::AsciiKeys::All); },
                                   [this] {
                                     Enter();
                                     RunToEnd();
                                   },
                                   [this, &named, i] {
                                     ASSERT_NE(OpenBox(), nullptr) << "the library holds no such word";
                                     named[i] = OpenBox()->CurrentText();
                                     Press(VK_RETURN);
                                   }});
    Run(script);
    // The word in place of the message's "%s".
    const std::string message = KxTvlLang::Program().Text(shell::text::kParserErrors + 5);
    const std::size_t at = message.find("%s");
    ASSERT_NE(at, std::string::npos);
    const auto word = [&](const std::string& text) {
      EXPECT_TRUE(text.starts_with(message.substr(0, at))) << text;
      return text.substr(std::min(at, text.size()));
    };
    const std::string alone = word(named[0]);
    ASSERT_FALSE(alone.empty());
    for (std::size_t i = 1; i < typed.size(); ++i) {
      SCOPED_TRACE(typed[i]);
      const std::string against = word(named[i]);
      EXPECT_NE(against, alone);
      EXPECT_NE(against.find(alone), std::string::npos);
    }
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
