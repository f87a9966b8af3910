// The hypertext view: what a click on a topic or popup link, Alt+arrows and
// Enter tell its listeners, and where a topic link takes the view.
#include "helpfixture.h"
#include "toolkit/windowfactory.h"
#include "toolkit/kxtoolkitmessages.h"

namespace helptest {
namespace {

using namespace platform;

// Clicks links and presses keys in a live hypertext view, then compares the notifications it sent
// with the topic its source stands on. Open must come first in a test: it builds the chain of
// file, topic source and view, in which each is handed a pointer to the one before, and attaches
// the recorder. Topic links change the source's topic and history, while popup links only leave an
// id for the listener to fetch.
class HyperTextTest : public HelpTest {
 protected:
  void Open(const std::string& bytes) {
    file = std::make_unique<KxFStream>(WriteHelp(bytes), foundation::kOpenRead | foundation::kOpenAbsolute);
    source = std::make_unique<KxHprTxtParag>(file.get());
    ASSERT_TRUE(source->IsLoaded()) << source->LoadError();
    view = std::make_unique<KxHyperText>(source.get(), nullptr);
    view->SetLanguage(foundation::Language::English);
    ASSERT_TRUE(recorder.Make(&host));
    // Listening starts before the window exists, and the focus is set afterwards so that injected
    // keys reach the view.
    view->AddInform(&recorder, 0xFFFF);
    ASSERT_TRUE(view->Create({10, 10, 610, 410}, &host, 100));
    view->SetFocus();
    PumpUntilIdle();
  }
  std::vector<int> Events() const { return recorder.Events(WM_HYPERTEXT_NOTIFY); }
  // The events without the mouse's entering and leaving links.
  std::vector<int> Clicks() const {
    std::vector<int> out;
    for (int e : Events())
      if (e != KxHyperText::kLinkEnter && e != KxHyperText::kLinkLeave) out.push_back(e);
    return out;
  }
  void TearDown() override {
    // The window goes before its object, and both go before the base fixture is torn down. Both
    // checks are needed because a failed Open can leave no view, or one without a window.
    if (view && view->IsAlive()) view->DestroyWindow();
    view.reset();
    HelpTest::TearDown();
  }

  // Members are destroyed in reverse order, so the source goes before the file it was given.
  std::unique_ptr<KxFStream> file;
  std::unique_ptr<KxHprTxtParag> source;
  std::unique_ptr<KxHyperText> view;
  toolkittest::Recorder recorder;
};

TEST_F(HyperTextTest, ATopicLinkGoesThereThenReportsTheRelease) {
  Open(SampleHelp());
  const POINT link = LinkPoint(*view, 1001);
  ASSERT_NE(link.x, -1);
  ClickAt(link);
  EXPECT_EQ(Clicks(), (std::vector<int>{KxHyperText::kTopicLink, KxHyperText::kRelease}));
  EXPECT_EQ(Events().front(), KxHyperText::kLinkEnter) << "the mouse came onto the link first";
  EXPECT_EQ(source->GetCurTopic(), 1001);
  EXPECT_EQ(view->GetCurTopic(), 1001);
  EXPECT_TRUE(source->CanGoBack());
  EXPECT_EQ(view->Engine().GetFirstVisLine(), 0) << "the new topic shows from its first line";
  EXPECT_NE(LinkSense(*view, 1000), nullptr) << "the view laid out the new topic";
}

TEST_F(HyperTextTest, APopupLinkAsksForItsTopicAndGoesNowhere) {
  Open(SampleHelp());
  // A popup link's id is its topic with the kPopup bit set; GetPopupTopic gives 1200 back without
  // that bit.
  ClickAt(LinkPoint(*view, static_cast<std::int32_t>(kPopup | 1200)));
  EXPECT_EQ(Clicks(), (std::vector<int>{KxHyperText::kPopupLink, KxHyperText::kRelease}));
  EXPECT_EQ(view->GetPopupTopic(), 1200);
  EXPECT_EQ(source->GetCurTopic(), 1000);
  EXPECT_FALSE(source->CanGoBack());
}

// All 31 bits of a popup link's id name its topic: with the id cut to 27
// bits, topic 0x0C0004B0 asked for topic 1200.
TEST_F(HyperTextTest, APopupLinkKeepsAllThirtyOneBits) {
  // 1200 is 0x4B0, so this id differs from it only in bits 26 and 27. The file has no such topic:
  // the view just reports the id.
  const std::uint32_t big = 0x0C0004B0;
  Open(helpfiles::Chain({{1000, {"See " + helpfiles::Link(kPopup | big, "this") + "."}}}));
  ClickAt(LinkPoint(*view, static_cast<std::int32_t>(kPopup | big)));
  EXPECT_EQ(view->GetPopupTopic(), static_cast<std::int32_t>(big));
}

TEST_F(HyperTextTest, AltArrowsAndEnterAreReported) {
  Open(SampleHelp());
  const struct {
    int key, held, event;
  } cases[] = {
      {VK_LEFT, VK_MENU, KxHyperText::kAltLeft}, {VK_RIGHT, VK_MENU, KxHyperText::kAltRight},
      {VK_UP, VK_MENU, KxHyperText::kAltUp},     {VK_DOWN, VK_MENU, KxHyperText::kAltDown},
      {VK_RETURN, 0, KxHyperText::kRelease},     {VK_RETURN, VK_CONTROL, KxHyperText::kRelease},
  };
  for (const auto& c : cases) {
    recorder.log.clear();
    Chord(c.key, c.held);
    // The whole list is compared, so a key that told its event twice, or another beside it, fails
    // too.
    EXPECT_EQ(Events(), (std::vector<int>{c.event})) << c.key << " with " << c.held;
  }
  // A plain arrow is the view's own.
  recorder.log.clear();
  Chord(VK_UP, 0);
  Chord(VK_DOWN, 0);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(source->GetCurTopic(), 1000);
}

TEST_F(HyperTextTest, TheItemBankMakesHyperTextViews) {
  Open(SampleHelp());
  const toolkit::WindowFactory* factory = toolkit::FindWindowFactory(toolkit::kTypeHyperText);
  ASSERT_NE(factory, nullptr);
  auto made = factory->make(&host, 205);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<KxHyperText*>(made.get()), nullptr);
  // As in TearDown, the window is destroyed before its owner frees the object.
  made->DestroyWindow();
}

}  // namespace
}  // namespace helptest
