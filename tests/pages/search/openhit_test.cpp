// A hit opens in the text window; "Go to 'View'" there takes the reading
// on in the book view at the paragraph the window hands back, anything
// else leaves the search page as it was.
#include "pages/reading/kxtextdlg.h"
#include "platform/focus.h"
#include "searchfixture.h"
#include "toolkit/kxtoolkitmessages.h"

namespace search::test {
namespace {

using shell::test::Press;

class OpenHitTest : public SearchPageTest {
 protected:
  static KxTextDlg* TextWindow() { return dynamic_cast<KxTextDlg*>(GetActiveWindow()); }
};

TEST_F(OpenHitTest, GoToViewReadsOnInTheBookViewElseNothing) {
  for (const bool goToView : {true, false}) {
    SCOPED_TRACE(goToView);
    MakeMain(2);
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian("خود"); });
    script.push_back([this] {
      Enter();
      RunToEnd();
      ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
    });
    script.push_back([this] { Click(Page()->HitText()); });
    script.push_back([] { Press('T', true); });
    script.push_back([goToView] {
      KxTextDlg* window = TextWindow();
      ASSERT_NE(window, nullptr);
      if (goToView)
        window->SendMessage(WM_TAB_COMMAND, kButtonClick, 132);
      else
        Press(VK_ESCAPE);
    });
    script.push_back([this, goToView] {
      EXPECT_EQ(TextWindow(), nullptr);
      EXPECT_EQ(Host()->CurrentPage(), goToView ? 0 : 1);
    });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
