// Listener delivery: entries selected by mask, item entries through their
// window, and listeners that are gone (deleted, destroyed, or deleting
// others while being told) never sent to. Run under the sanitizers, a
// send to a deleted listener would be a use after free.
#include <gtest/gtest.h>

#include "toolkit/informlist.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::ToolkitTest;

class InformTest : public ToolkitTest {};

TEST_F(InformTest, EntriesAreSelectedByMaskAndItemsGetThroughTheirWindow) {
  Recorder a, b;
  a.Make();
  b.Make();
  KxTabButton target(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 1, 1, nullptr, false,
                     foundation::Language::English);
  toolkit::InformList list;
  list.AddWindow(&a, 1);
  list.AddWindow(&b, 2);
  list.AddItem(&target, 3);
  EXPECT_EQ(list.Notify(WM_TAB_COMMAND, 2, 9, toolkit::InformList::Select::MaskMatches), 1)
      << "the item has no window: skipped";
  EXPECT_EQ(a.log.size(), 0u);
  EXPECT_EQ(b.Events(WM_TAB_COMMAND), std::vector<int>{2});
  EXPECT_EQ(list.Notify(WM_TAB_COMMAND, 4, 9, toolkit::InformList::Select::All), 2);
}

TEST_F(InformTest, ADeletedListenerReceivesNothing) {
  auto gone = std::make_unique<Recorder>();
  gone->Make();
  Recorder stays;
  stays.Make();
  KxTabScrollBar bar(bank.get(), nullptr, 0, 0, 16, 100, 0, nullptr, nullptr, false, 0, 100, 10, 1, nullptr);
  bar.AddListener(gone.get());
  bar.AddListener(&stays);
  gone.reset();
  // A new window may take the old address; it was never registered.
  Recorder stranger;
  stranger.Make();
  bar.NotifyListeners(3);
  EXPECT_EQ(stays.Events(WM_SCROLL_NOTIFY), std::vector<int>{3});
  EXPECT_TRUE(stranger.log.empty());
}

TEST_F(InformTest, ADestroyedWindowAndADeletedItemReceiveNothing) {
  Recorder destroyed, stays;
  destroyed.Make();
  stays.Make();
  auto item = std::make_unique<KxTabButton>(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 1, 1, nullptr, false,
                                            foundation::Language::English);
  item->Create(&host);
  KxTabScrollBar bar(bank.get(), nullptr, 0, 0, 16, 100, 0, nullptr, nullptr, false, 0, 100, 10, 1, nullptr);
  bar.AddListener(&destroyed);
  bar.AddItemListener(item.get());
  bar.AddListener(&stays);
  destroyed.DestroyWindow();
  item->Destroy();
  item.reset();
  EXPECT_EQ(bar.NotifyListeners(6), 3) << "the count of listeners, as registered";
  EXPECT_TRUE(destroyed.log.empty());
  EXPECT_EQ(stays.Events(WM_SCROLL_NOTIFY), std::vector<int>{6});
}

TEST_F(InformTest, AListenerThatDeletesAnotherWhileBeingToldIsSafe) {
  auto second = std::make_unique<Recorder>();
  second->Make();
  Recorder first, third;
  first.Make();
  third.Make();
  KxTabButton button(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 77, 1, nullptr, false,
                     foundation::Language::English);
  button.AddListener(&first, 3);
  button.AddListener(second.get(), 3);
  button.AddListener(&third, 3);
  first.onMessage = [&](const toolkittest::Received&) {
    second.reset();
    // Registering while being told does not disturb this delivery.
    button.AddListener(&first, 3);
  };
  button.NotifyListeners(2);
  EXPECT_EQ(first.Events(WM_TAB_COMMAND), std::vector<int>{2});
  EXPECT_EQ(third.Events(WM_TAB_COMMAND), std::vector<int>{2});
  EXPECT_EQ(third.log[0].lParam, 77);
}
