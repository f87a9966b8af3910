// Help from inside the library, headless over the program's own pages and
// its help window: F1 on the item that has the keys, and the help button
// followed by a click, open the nearest topic the help holds (the item's,
// else its page's, else the first), in every interface language.
#include <functional>
#include <string>
#include <vector>

#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingcommands.h"
#include "shell/kxbasedlg.h"
#include "shell/kxhelpdlg.h"
#include "shell/shellfixture.h"
#include "support/ground/programparts.h"
#include "toolkit/kxtabitem.h"
#include "controls/kxtabtree.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

namespace apptest {
namespace {

using namespace platform;
using shell::test::Press;

class PageHelpTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ground::InstallProgramPages();
  }
  KxBaseDlg* Host() const { return main->PageHost(); }
  KxHelpDlg& Help() const { return *main->HelpWindow(); }
  KxTavelView& BookView() const { return dynamic_cast<KxTavelView&>(*Host()->PageAt(0)); }
  static void Focus(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    item->GetWindow()->SetFocus();
  }
};

// Reading a book, the search language, text and commentary, the notepad:
// the page's topic; the dictionary and the about box have none of their
// own and open the first topic.
TEST_F(PageHelpTest, FOneOnEveryPageOpensTheNearestTopic) {
  struct Case {
    const char* where;
    std::function<void()> go;  // to the page, its item focused; the host is open
    std::int32_t topic;
  };
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    const std::vector<Case> cases = {
        {"the book text", [] { Press('1', false, true); }, 1001},
        {"the book text", [this] { Focus(BookView().ActiveView()); }, 1001},
        {"the contents tree", [this] { Focus(BookView().ActiveTree()); }, 1001},
        {"the search page", [] { Press('2', false, true); }, 1004},
        {"text and commentary", [] { Press('3', false, true); }, 1003},
        {"the dictionary", [] { Press('4', false, true); }, 1000},
        {"the notepad", [] { Press('5', false, true); }, 1008},
    };
    std::vector<std::pair<bool, std::int32_t>> seen(cases.size() + 1, {false, 0});
    std::vector<std::function<void()>> script = {[] { Press('L'); }};
    for (std::size_t i = 0; i < cases.size(); ++i)
      script.insert(script.end(), {cases[i].go, [] { Press(VK_F1); },
                                   [this, &seen, i] {
                                     // The help window's loop runs this step.
                                     seen[i] = {Help().IsOpen(), Help().MainSource().GetCurTopic()};
                                     Press(VK_ESCAPE);
                                   }});
    // The about box of the library, from the main screen.
    script.insert(script.end(), {[] { Press(VK_ESCAPE); }, [] { Press('A'); }, [] { Press(VK_F1); },
                                 [this, &seen] {
                                   seen.back() = {Help().IsOpen(), Help().MainSource().GetCurTopic()};
                                   Press(VK_ESCAPE);
                                 },
                                 [] { Press(VK_ESCAPE); }});
    Run(script);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_TRUE(seen[i].first) << cases[i].where << ": no help";
      EXPECT_EQ(seen[i].second, cases[i].topic) << cases[i].where;
    }
    EXPECT_TRUE(seen.back().first) << "the about box: no help";
    EXPECT_EQ(seen.back().second, 1000) << "the about box";
    main.reset();
  }
}

// The page's help button, then a click on its text: the book view's topic.
TEST_F(PageHelpTest, TheHelpButtonThenAClickOpensThePagesTopic) {
  MakeMain(foundation::Language::Persian);
  bool open = false;
  std::int32_t topic = 0;
  Run({[] { Press('L'); }, [this] { BookView().OnTabCommand(kButtonClick, pages::reading::kHelp); },
       [this] {
         const RECT r = BookView().ActiveView()->GetWindow()->GetWindowRect();
         InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
       },
       [&] {
         open = Help().IsOpen();
         topic = Help().MainSource().GetCurTopic();
         Press(VK_ESCAPE);
       }});
  EXPECT_TRUE(open);
  EXPECT_EQ(topic, 1001);
}

}  // namespace
}  // namespace apptest
