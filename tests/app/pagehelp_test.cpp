// Help from inside the program, headless over its own pages, dialogs and
// help window: F1 on the item that has the keys, and the help button
// followed by a click, open the topic of the window they are in, in every
// interface language.
#include <functional>
#include <string>
#include <vector>

#include "programpagestest.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingcommands.h"
#include "pages/reading/readingdialog.h"
#include "pages/search/kxtavelsearch.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/messageloop.h"
#include "shell/markdialogs/kxbookmarkdlg.h"
#include "shell/tavelprintrunner.h"
#include "support/ground/persiantyping.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "shell/kxbasedlg.h"
#include "shell/kxhelpdlg.h"
#include "toolkit/kxtabitem.h"
#include "controls/kxtabtree.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

namespace apptest {
namespace {

using namespace platform;
using shell::test::Press;

class PageHelpTest : public ProgramPagesTest {
 protected:
  KxBaseDlg* Host() const { return main->PageHost(); }
  KxHelpDlg& Help() const { return *main->HelpWindow(); }
  KxTavelView& BookView() const { return dynamic_cast<KxTavelView&>(*Host()->PageAt(0)); }
  static void Focus(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    item->GetWindow()->SetFocus();
  }
  static void ClickOn(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    const RECT r = item->GetWindow()->GetWindowRect();
    InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // The active window's help button, then a click on its item of id `id`.
  static void ClickInHelpMode(int id) {
    KxTab* tab = nullptr;
    if (auto* reading = dynamic_cast<pages::ReadingDialog*>(GetActiveWindow())) tab = reading->MainTab();
    if (auto* bookmarks = dynamic_cast<KxBookMarkDlg*>(GetActiveWindow())) tab = bookmarks->Tab();
    ASSERT_NE(tab, nullptr);
    KxTabPage* shown = tab->Page(tab->GetCurPage());
    KxTabItem* item = nullptr;
    for (int i = 0; i < shown->ItemCount(); ++i)
      if (shown->Item(i)->GetId() == id) item = shown->Item(i);
    tab->BeginHelpMode();
    ASSERT_NE(item, nullptr);
    ClickOn(item);
  }
  KxTavelSearch* SearchPage() const { return dynamic_cast<KxTavelSearch*>(Host()->PageAt(1)); }
  // The search page with a word searched for, then its first hit's text
  // window. The search reads the clock as it goes: from here on every
  // reading moves it a millisecond.
  std::vector<std::function<void()>> OpenHit() {
    return {[] { Press('L'); },
            [] { Press('2', false, true); },
            [this] {
              ASSERT_NE(SearchPage(), nullptr);
              std::uint32_t now = platform::Clock::Now();
              platform::Clock::SetSource([now]() mutable { return ++now; });
              SearchPage()->QueryEdit()->SetText("");
              ClickOn(SearchPage()->QueryEdit());
            },
            [] { ground::TypePersian("خود"); },
            [this] {
              Press(VK_RETURN);
              for (int i = 0; i < 20000 && SearchPage()->IsSearchRunning() && !SearchPage()->IsSearchPaused(); ++i)
                PumpMessage();
              ClickOn(SearchPage()->HitText());
            },
            [] { Press('T', true); }};
  }
};

// Every window opens its own topic, whichever of its parts has the keys or
// takes the help click: the same item ids stand for other things in other
// windows (the text window's print button, the bookmark dialog's purge
// button, the options' language keys once opened other topics or popups).
TEST_F(PageHelpTest, FOneAndAHelpClickOpenTheTopicOfTheirWindow) {
  struct Case {
    const char* where;
    std::vector<std::function<void()>> open;  // from the main screen to the window, its part focused
    std::function<void()> ask;                // F1 or a help click
    std::int32_t topic;
  };
  const auto f1 = [] { Press(VK_F1); };
  const auto library = [] { Press('L'); };
  const auto page = [](int key) { return [key] { Press(key, false, true); }; };
  // The host opens on the page it was left on, in the profile.
  const auto reading = [&](std::function<void()> then) {
    return std::vector<std::function<void()>>{library, page('1'), [this] { BookView().OnSelectBook(1, 2); },
                                              [this] {
                                                Focus(BookView().ActiveView());
                                                Press(VK_DOWN);
                                              },
                                              then};
  };
  const std::vector<Case> cases = {
      {"the book text", {library, page('1')}, f1, 1001},
      {"the book text", reading([] {}), f1, 1001},
      {"the contents tree", {library, [this] { Focus(BookView().ActiveTree()); }}, f1, 1001},
      {"the search page", {library, page('2')}, f1, 1004},
      {"text and commentary", {library, page('3')}, f1, 1003},
      {"the dictionary", {library, page('4')}, f1, 1011},
      {"the notepad", {library, page('5')}, f1, 1008},
      {"the file dialog", {library, page('5'), [] { Press('O', true); }}, f1, 1014},
      {"the print dialog", reading([] { Press('P', true); }), f1, 1013},
      {"the options, keyboard page", {[] { Press('O'); }}, f1, 1015},
      {"the options, language page", {[] { Press('O'); }, page('4')}, f1, 1015},
      {"the options, studies page", {[] { Press('O'); }, page('3')}, f1, 1015},
      {"the about box", {[] { Press('A'); }}, f1, 1016},
      {"the maker's about box", {[] { Press('C'); }}, f1, 1016},
      {"the full-screen reader", reading([] { Press(VK_F5, true); }), f1, 1001},
      {"the text window of a hit", OpenHit(), f1, 1001},
      {"the text window's print button", OpenHit(), [] { ClickInHelpMode(-1168); }, 1001},
      {"the bookmark dialog", reading([] { Press('T', true); }), f1, 1012},
      {"the bookmark dialog's purge button", reading([] { Press('T', true); }), [] { ClickInHelpMode(1041); }, 1012},
      {"the book chooser", reading([] { Press('B', true); }), f1, 1001},
  };
  shell::TavelPrintRunner printer;
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where);
      MakeMain(language);
      shell::Parts::Get().printRunner = &printer;
      bool open = false;
      std::int32_t topic = 0;
      std::vector<std::function<void()>> script = c.open;
      script.insert(script.end(), {c.ask, [&] {
                                     // The help window's loop runs this step.
                                     open = Help().IsOpen();
                                     topic = Help().MainSource().GetCurTopic();
                                     Press(VK_ESCAPE);
                                   }});
      Run(script);
      platform::Clock::SetSource({});
      EXPECT_TRUE(open) << "no help";
      EXPECT_EQ(topic, c.topic);
      main.reset();
      shell::Parts::Get().printRunner = nullptr;
    }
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
