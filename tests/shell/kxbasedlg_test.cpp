// The page host with pages that note what reaches them: notifications go to
// the current page only, the page keys and Escape, the paragraph request,
// the press-and-hold timers, and the page bookkeeping across a rebuild.
#include "shellfixture.h"

#include "shell/kxbasedlg.h"
#include "shell/hostpage.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"

namespace shell::test {
namespace {

using namespace platform;

class NotingPage : public shell::HostPage {
 public:
  NotingPage(int index, std::vector<std::string>& log) : index_(index), log_(log) { Build(); }
  KxTabPage* GetTabPage() override { return page_; }
  void OnPageEnter() override { Note("enter"); }
  void OnPageLeave() override { Note("leave"); }
  bool OnPageKey(unsigned key) override {
    // The modifiers of a chord reach the page too; the tests look at the keys.
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) Note("key " + std::to_string(key));
    return takeKeys;
  }
  void OnTabCommand(WPARAM w, LPARAM l) override { Note("command " + std::to_string(w) + " " + std::to_string(l)); }
  void OnTimer(std::uintptr_t id) override { Note("timer " + std::to_string(id)); }
  void OnGotoParagraph(std::int32_t parag) override { Note("goto " + std::to_string(parag)); }
  void StoreBookView() override { Note("store"); }
  void RestoreBookView() override { Note("restore"); }
  void OnEditorEvent(WPARAM w, LPARAM) override { Note("editor " + std::to_string(w)); }
  void Rebuild(KxTab*, bool) override { Build(); }

  bool takeKeys = false;

 private:
  void Build() {
    // Headers side by side along the bottom, each page its own.
    page_ = new KxTabPage(100 * index_, 560, 100 * index_ + 90, 590, nullptr, nullptr, 0, nullptr);
  }
  void Note(const std::string& what) { log_.push_back(std::to_string(index_) + " " + what); }

  int index_;
  std::vector<std::string>& log_;
  KxTabPage* page_ = nullptr;
};

class PageHostTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::Parts::Get().makePage = [this](int index, KxBaseDlg&, KxTab&, KxItemBank&) {
      auto page = std::make_unique<NotingPage>(index, log);
      pages[static_cast<std::size_t>(index)] = page.get();
      return page;
    };
  }
  KxBaseDlg* Host() const { return main->PageHost(); }
  // What the pages noted since the last look.
  std::vector<std::string> Noted() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  std::vector<std::string> log;
  std::array<NotingPage*, 5> pages{};
};

TEST_F(PageHostTest, NotificationsReachTheCurrentPageOnly) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_TRUE(Host()->IsAlive());
        EXPECT_EQ(Host()->CurrentPage(), 0);
        Noted();
        Press('3', false, true);
      },
      [&] {
        EXPECT_EQ(Host()->CurrentPage(), 2);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"0 store", "2 enter"}));
        Host()->SendMessage(WM_TAB_COMMAND, kButtonClick, 109);
        Host()->SendMessage(WM_TIMER, 101, 0);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"2 command 2 109", "2 timer 101"}));
        // Ctrl+Alt+2 is no page key; Alt+Shift+2 is.
        Press('2', true, true);
      },
      [&] {
        EXPECT_EQ(Host()->CurrentPage(), 2);
        Noted();
        Press('2', false, true, true);
      },
      [&] {
        EXPECT_EQ(Host()->CurrentPage(), 1);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"2 leave"}));
        // A paragraph request goes to the book view, which comes first; the
        // search page is told it is left (it lets go of its postings).
        Host()->SendMessage(WM_GOTO_PARAG, 1234, 0);
        EXPECT_EQ(Host()->CurrentPage(), 0);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"0 restore", "1 leave", "0 goto 1234"}));
        // The notes editor is heard whatever page is current.
        Host()->SendMessage(WM_EDITOR_NOTIFY, 5, 0);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"4 editor 5"}));
      },
  });
}

TEST_F(PageHostTest, EscapeAsksTheSearchPageFirst) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] {
        pages[1]->takeKeys = true;
        Press('2', false, true);
      },
      [&] {
        Noted();
        Press(VK_ESCAPE);
      },
      [&] {
        // The search page took it: the host stays.
        EXPECT_TRUE(Host()->IsAlive());
        EXPECT_EQ(Noted(), (std::vector<std::string>{"1 key 27"}));
        pages[1]->takeKeys = false;
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(Host()->IsAlive());
        EXPECT_EQ(Noted(), (std::vector<std::string>{"1 key 27"}));
      },
      [&] { Press('L'); },
      [&] {
        // The host opens again on the page it was left on.
        EXPECT_EQ(Host()->CurrentPage(), 1);
        Press('5', false, true);
      },
      [&] {
        Noted();
        Press(VK_ESCAPE);
      },
      [&] {
        // Leaving from the notes tells their editor first.
        EXPECT_EQ(Noted(), (std::vector<std::string>{"4 editor 1"}));
        EXPECT_FALSE(Host()->IsAlive());
      },
  });
}

TEST_F(PageHostTest, ARaisedButtonStopsThePagesRepeatTimers) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] {
        for (std::uintptr_t id : KxBaseDlg::kRepeatTimers) Host()->SetTimer(id, 60000);
        Host()->SetTimer(105, 60000);
        InjectMouseButton(WM_LBUTTONUP, {500, 300});
      },
      [&] {
        for (std::uintptr_t id : KxBaseDlg::kRepeatTimers) EXPECT_FALSE(Host()->KillTimer(id)) << id;
        // A timer that is none of them keeps running.
        EXPECT_TRUE(Host()->KillTimer(105));
      },
  });
}

TEST_F(PageHostTest, ARebuildCountsPageZeroAsCurrent) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { Press('4', false, true); },
      [&] {
        EXPECT_EQ(Host()->CurrentPage(), 3);
        Press(VK_ESCAPE);
      },
      [&] {
        Host()->Rebuild(false);
        EXPECT_EQ(Host()->CurrentPage(), 0);
        Noted();
        Press('L');
      },
      [&] {
        // The new strip opens on the page the profile kept, and the
        // bookkeeping runs from page 0 to it.
        EXPECT_EQ(Host()->TabStrip()->GetCurPage(), 3);
        EXPECT_EQ(Host()->CurrentPage(), 3);
        EXPECT_EQ(Noted(), (std::vector<std::string>{"0 restore", "0 store"}));
      },
  });
}

}  // namespace
}  // namespace shell::test
