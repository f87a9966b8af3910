// One rule for the numbers the program writes: the interface's digits, in
// the Persian, Arabic and English interfaces alike, wherever they stand (a
// digit typed into the query, a group's number put into it, the hit
// number, the book view's page box on an Arabic book), so that no screen
// shows ۴ beside ٤.
#include "data/kxqwildcard.h"
#include "foundation/glyphconvert.h"
#include "pages/reading/kxtavelview.h"
#include "searchpagefixture.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"

namespace search::test {
namespace {

using shell::test::Press;

// A digit as the interface writes it: Arabic's own shape in the Arabic
// interface where it differs, the ASCII digit otherwise.
std::string Digit(char digit, foundation::Language ui) {
  const int arabic = glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(digit));
  return std::string(1, ui == foundation::Language::Arabic && arabic > 0 ? static_cast<char>(arabic) : digit);
}

TEST_F(SearchPageTest, NumbersTakeTheInterfacesDigitsEverywhere) {
  platform::Screen::Get().SetSize(1024, 768);
  for (const foundation::Language ui : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(ui));
    MakeMain(ui);
    struct Seen {
      const char* where;
      std::string text;
      char digit;
    };
    std::vector<Seen> seen;
    auto script = OpenSearchPage();
    script.insert(script.end(),
                  {[] { Press('5'); },
                   [&] {
                     seen.push_back({"a digit typed into the query", Page()->QueryEdit()->GetText(), '5'});
                     Page()->QueryEdit()->SetText("");
                     Click(Page()->QueryEdit());
                   },
                   [] { TypePersian("خود"); },
                   [&] {
                     Enter();
                     RunToEnd();
                     ASSERT_GT(Page()->Search(0)->GetHitCount(), 6);
                     Page()->HitList()->GoTo(5, 0, false);
                     seen.push_back({"the hit number", Page()->NumberEdit(0, 0)->GetText(), '6'});
                     // The second group's number into the query.
                     Page()->ListTab(0)->SelectPage(2);
                   },
                   [&] {
                     ASSERT_EQ(Page()->ListPage(), 2);
                     Page()->PatternEdit(1)->SetText("");
                     Click(Page()->PatternEdit(1));
                   },
                   [] { TypePersian("خو"); }, [&] { Page()->OnTabCommand(2, KxTavelSearch::kCmdStar); },
                   [&] {
                     Press(VK_RETURN);
                     ExpandToEnd(1);
                     ASSERT_GT(Page()->WildCard(0, 1)->GetCount(), 0);
                     Page()->QueryEdit()->SetText("");
                     Page()->OnTabCommand(2, KxTavelSearch::kCmdTransferGroup);
                     seen.push_back({"the group's number in the query", Page()->QueryEdit()->GetText(), '2'});
                     Page()->ListTab(0)->SelectPage(0);
                     Press('1', false, true);
                   },
                   [&] {
                     // Page 4 of an Arabic book in the book view.
                     auto* view = dynamic_cast<KxTavelView*>(Host()->PageAt(0));
                     ASSERT_NE(view, nullptr);
                     ASSERT_EQ(Host()->CurrentPage(), 0);
                     view->OnGotoParagraph(shell::Program::Get().provider->GetPageFirstParag(37, 0, 3));
                     ASSERT_EQ(view->CurrentBook(), 37);
                     ASSERT_NE(view->PageEdit(), nullptr);
                     seen.push_back({"the page box", view->PageEdit()->GetText(), '4'});
                   }});
    Run(script);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) EXPECT_EQ(s.text, Digit(s.digit, ui)) << s.where;
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
