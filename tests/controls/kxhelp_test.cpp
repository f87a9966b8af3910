// The help window base: its toolbar by flags and language, the keys that
// close it and those that do not, navigation with and without history, a
// popup over it, and a damaged help file.
#include "helpfixture.h"
#include "support/idlescript.h"
#include "toolkit/toolkitfixture.h"

namespace helptest {
namespace {

using namespace platform;

constexpr RECT kWindow{100, 80, 600, 480};

class HelpWindowTest : public HelpTest {
 protected:
  std::unique_ptr<KxHelp> Make(int flags, foundation::Language language = foundation::Language::English,
                               const std::string& bytes = SampleHelp()) {
    return std::make_unique<KxHelp>(WriteHelp(bytes), kWindow, &host, flags, language, "Help", 0);
  }
  // Opens the window at `topic`, runs the steps inside its modal loop, and
  // answers what ShowTopic answered.
  int Run(KxHelp& help, std::int32_t topic, std::vector<std::function<void()>> steps) {
    testing_support::IdleScript script;
    for (auto& s : steps) script.Then(std::move(s));
    return help.ShowTopic(topic);
  }
};

RECT ButtonRect(KxHelp& help, int id) {
  KxButton* b = help.Button(id);
  if (!b) return {};
  RECT r = b->GetWindowRect();
  help.ScreenToClient(r);
  return r;
}

TEST_F(HelpWindowTest, TheToolbarRunsLeftToRightInEnglishAndRightToLeftOtherwise) {
  for (const auto language : {foundation::Language::English, foundation::Language::Persian}) {
    auto help = Make(255, language);
    std::vector<RECT> rects;
    int viewTop = -1;
    Run(*help, 1000, {[&] {
      for (int id = KxHelp::kPrevTopicId; id <= KxHelp::kExitId; ++id) rects.push_back(ButtonRect(*help, id));
      viewTop = help->ViewRect().top;
    }});
    ASSERT_EQ(rects.size(), 8u);
    const int w = kWindow.Width();
    // Seven on the first row, 3 pixels apart, the eighth on a second row.
    for (std::size_t i = 0; i < 7; ++i) {
      const int left = language == foundation::Language::English ? 6 + 63 * int(i) : w - 72 - 63 * int(i);
      EXPECT_EQ(rects[i], (RECT{left, 3, left + 60, 26})) << i;
    }
    const int second = language == foundation::Language::English ? 6 : w - 72;
    EXPECT_EQ(rects[7], (RECT{second, 29, second + 60, 52}));
    EXPECT_EQ(viewTop, 54) << "the view starts 2 pixels below the last row";
    // A second showing lays the window out as the first did.
    RECT view{};
    int offset = -1;
    Run(*help, 1000, {[&] {
      view = help->ViewRect();
      offset = help->PopupOffset();
    }});
    EXPECT_EQ(view, (RECT{0, 54, w, kWindow.Height()}));
    EXPECT_EQ(offset, 0);
  }
}

TEST_F(HelpWindowTest, ButtonsByFlagsTheirCaptionsAndStates) {
  auto help = Make(KxHelp::kPrevTopicButton | KxHelp::kNextTopicButton | KxHelp::kBackButton | KxHelp::kForwardButton |
                   KxHelp::kExitButton);
  std::vector<std::string> captions;
  std::vector<bool> enabled;
  bool homeMissing = false;
  Run(*help, 1000, {[&] {
    for (int id : {310, 311, 312, 313, 317}) {
      captions.push_back(help->Button(id)->Caption());
      enabled.push_back(help->Button(id)->IsWindowEnabled());
    }
    homeMissing = help->Button(KxHelp::kHomeId) == nullptr;
  }});
  // The previous-topic button says Previous and the next-topic one Next
  // (they said it the other way round).
  EXPECT_EQ(captions, (std::vector<std::string>{"Previous", "Next", "Back", "Forward", "Exit"}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, true})) << "home has a next topic only";
  EXPECT_TRUE(homeMissing);
  // Flag 256: no toolbar, the view takes the whole window.
  auto bare = Make(KxHelp::kNoToolbar | 255);
  RECT view{};
  bool none = true;
  Run(*bare, 1000, {[&] {
    view = bare->ViewRect();
    for (int id = 310; id <= 317; ++id) none = none && !bare->Button(id);
  }});
  EXPECT_TRUE(none);
  EXPECT_EQ(view, (RECT{0, 0, kWindow.Width(), kWindow.Height()}));
}

TEST_F(HelpWindowTest, KeysAndButtonsMoveThroughTopicsAndHistory) {
  auto help = Make(255);
  std::vector<std::int32_t> topics;
  auto note = [&] { topics.push_back(help->MainSource().GetCurTopic()); };
  auto press = [](int key, int held) { return [=] { Chord(key, held); }; };
  // A button takes the focus; the keys are the view's.
  auto button = [&](int id) {
    return [&help, id] {
      RECT r = help->Button(id)->GetWindowRect();
      ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      help->View()->SetFocus();
    };
  };
  bool backEnabled = true;
  const int answer = Run(*help, 1000,
                         {[&] { help->View()->SetFocus(); },
                          press(VK_LEFT, VK_MENU),
                          note,  // empty history
                          [&] { backEnabled = help->Button(KxHelp::kBackId)->IsWindowEnabled(); },
                          press(VK_UP, VK_MENU),
                          note,  // next topic
                          button(KxHelp::kNextTopicId),
                          note,  // next again
                          press(VK_LEFT, VK_MENU),
                          note,  // back
                          button(KxHelp::kForwardId),
                          note,  // forward
                          press(VK_DOWN, VK_MENU),
                          note,  // previous topic
                          button(KxHelp::kHomeId),
                          note,
                          press(VK_RETURN, 0),
                          note,  // Enter does not close
                          [&] { EXPECT_TRUE(help->IsOpen()); },
                          press('X', VK_MENU),
                          [&] { ADD_FAILURE() << "Alt+X left the window open"; }});
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(help->IsOpen());
  EXPECT_FALSE(backEnabled);
  EXPECT_EQ(topics, (std::vector<std::int32_t>{1000, 1001, 1002, 1001, 1002, 1001, 1000, 1000}));
}

TEST_F(HelpWindowTest, AMissingTopicOpensNothingAndANewFileEmptiesBothHistories) {
  auto help = Make(255);
  EXPECT_EQ(Run(*help, 4242, {[&] { ADD_FAILURE() << "the window opened"; }}), 0);
  EXPECT_FALSE(help->IsOpen());
  help->MainSource().GoNextTopic();
  help->PopupSource().GoToTopic(1200, true);
  ASSERT_TRUE(help->CanGoBack());
  const std::string other = helpfiles::Chain({{1000, {"Another home."}}, {1001, {"Another topic."}}});
  EXPECT_TRUE(help->SetHelpFile(WriteHelp(other, "other.cdf")));
  EXPECT_FALSE(help->CanGoBack());
  EXPECT_EQ(help->PopupSource().BackDepth(), 0);
  EXPECT_EQ(help->MainSource().GetCurTopic(), 1000);
  EXPECT_EQ(help->MainSource().GetParagText(0), "Another home.");
}

TEST_F(HelpWindowTest, ADamagedFileIsReportedOnceAndShowsAnEmptyWindow) {
  auto help = Make(255, foundation::Language::English, "broken");
  EXPECT_FALSE(help->FileError().empty());
  bool open = false;
  std::int32_t lines = -1;
  EXPECT_EQ(Run(*help, 1000, {[&] {
              open = help->IsOpen();
              lines = help->View()->GetSource()->GetParagCount();
            }}),
            0);
  EXPECT_TRUE(open);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(Run(*help, 1000, {}), 0);
  EXPECT_EQ(reports.size(), 1u) << "one message";
}

// A popup opens below the clicked link; a click outside closes it and the
// window's topic and caret stay; a topic link in it shows that topic in the
// window; a popup link in it replaces its text.
TEST_F(HelpWindowTest, PopupsOverTheWindow) {
  auto help = Make(255);
  const std::int32_t term = static_cast<std::int32_t>(kPopup | 1200);
  KxVPos caretBefore;
  RECT first{}, second{};
  std::int32_t popupTopic = 0;
  bool closed = false;
  Run(*help, 1000,
      {[&] { ClickAt(LinkPoint(*help->View(), term)); },  // opens the popup, whose loop runs what follows
       [&] {
         ASSERT_NE(help->ActivePopup(), nullptr);
         first = help->ActivePopup()->GetWindowRect();
         popupTopic = help->PopupSource().GetCurTopic();
         caretBefore = help->View()->GetCaret();
         // Whatever moves the window's caret meanwhile, it comes back.
         help->View()->CaretDown();
         ASSERT_NE(help->View()->GetCaret().parag, caretBefore.parag);
         ClickAt({first.right + 40, first.bottom + 40});  // outside: closes
       },
       [&] {
         closed = help->ActivePopup() == nullptr;
         EXPECT_EQ(help->MainSource().GetCurTopic(), 1000);
         EXPECT_EQ(help->View()->GetCaret().parag, caretBefore.parag);
         EXPECT_EQ(help->View()->GetCaret().absChar, caretBefore.absChar);
         ClickAt(LinkPoint(*help->View(), term));
       },
       [&] { ClickAt(LinkPoint(*help->ActivePopup()->View(), static_cast<std::int32_t>(kPopup | 1201))); },
       [&] {
         ASSERT_NE(help->ActivePopup(), nullptr) << "a popup link keeps the popup";
         second = help->ActivePopup()->GetWindowRect();
         EXPECT_EQ(help->PopupSource().GetCurTopic(), 1201);
         // Back to the short text, then its topic link.
         help->PopupSource().GoToTopic(1200, false);
         help->ActivePopup()->View()->SetSource(&help->PopupSource(), true, true);
       },
       [&] { ClickAt(LinkPoint(*help->ActivePopup()->View(), 1002)); },
       [&] {
         EXPECT_EQ(help->ActivePopup(), nullptr);
         EXPECT_EQ(help->MainSource().GetCurTopic(), 1002);
         help->EndDialog(-1);
       }});
  EXPECT_EQ(popupTopic, 1200);
  EXPECT_TRUE(closed);
  EXPECT_GT(second.Width(), first.Width()) << "the long text made the popup wider";
}

}  // namespace
}  // namespace helptest
