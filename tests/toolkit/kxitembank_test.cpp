// The pool of control windows and the item base: reuse and control ids,
// windows made anew for list items, types without a factory, hit tests,
// pending focus and the disabled style.
#include <gtest/gtest.h>

#include "platform/focus.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::ToolkitTest;

namespace {

// Makes an item 40 wide and 20 high. The raw pointer has no owner yet; each caller here hands it
// straight to a page's AddItem.
KxTabButton* Button(KxSuperItemBank* bank, int left = 10, int top = 10, int id = 1) {
  return new KxTabButton(bank, left, top, left + 40, top + 20, nullptr, nullptr, nullptr, 7, id, nullptr, false,
                         foundation::Language::English);
}

// An item of any type code, with the standard attach and detach.
class AnyItem : public KxTabItem {
 public:
  AnyItem(KxSuperItemBank* bank, int type) : KxTabItem(bank, 0, 0, 20, 20, nullptr, 1, nullptr), type_(type) {}
  int CreateWindow(Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(true); }
  // The bank picks the window factory by this code, so one class can stand in for a list, a tree
  // or another type.
  int GetType() const override { return type_; }

 private:
  int type_;
};

}  // namespace

class ItemBankTest : public ToolkitTest {};

TEST_F(ItemBankTest, PagesShownOneAfterTheOtherShareOneButtonWindow) {
  KxTabPage first(0, 0, 0, 0, nullptr, nullptr, 0, nullptr), second(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  first.AddItem(Button(bank.get()));
  second.AddItem(Button(bank.get()));
  ASSERT_EQ(first.Create(&host), 1);
  // The pointer is kept past Destroy on purpose: the window goes back to the pool alive, so it can
  // still be asked about and compared.
  Window* w = first.Item(0)->GetWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetDlgCtrlID(), 200);
  EXPECT_EQ(w->GetParent(), &host);
  first.Destroy(&host);
  EXPECT_EQ(w->GetParent(), nullptr);
  EXPECT_FALSE(w->IsWindowVisible());
  second.Create(&host);
  // The first page gave its window back before the second asked, so one window serves both. Had
  // both pages been shown at once, the pool would have needed two.
  EXPECT_EQ(second.Item(0)->GetWindow(), w);
  EXPECT_EQ(bank->PoolSize(), 1);
  second.Destroy(&host);
}

TEST_F(ItemBankTest, ButtonsShownTogetherGetConsecutiveControlIds) {
  KxTabPage page(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  page.AddItem(Button(bank.get(), 10));
  // This item asks for a window while the first item still holds one, so the bank has to make
  // another, with the next id after 200.
  page.AddItem(Button(bank.get(), 60));
  page.Create(&host);
  EXPECT_EQ(page.Item(0)->GetWindow()->GetDlgCtrlID(), 200);
  EXPECT_EQ(page.Item(1)->GetWindow()->GetDlgCtrlID(), 201);
  EXPECT_NE(page.Item(0)->GetWindow(), page.Item(1)->GetWindow());
  page.Destroy(&host);
}

TEST_F(ItemBankTest, AWindowMadeAnewOnReuseKeepsItsControlId) {
  toolkit::WindowFactory lists;
  lists.make = [](Window* parent, int id) -> std::unique_ptr<Window> {
    auto w = std::make_unique<Window>();
    if (!w->Create("", "list", WS_CHILD, toolkit::kPoolWindowRect, parent, id)) return nullptr;
    return w;
  };
  // With this set, the bank replaces a pooled window when it is next asked for, instead of handing
  // the same one out again.
  lists.remakeOnReuse = true;
  // The factory has to be in place before the first Create, since an item whose type has none gets
  // no window.
  toolkit::SetWindowFactory(toolkit::kTypeListBox, lists);
  AnyItem item(bank.get(), toolkit::kTypeListBox);
  item.Create(&host);
  Window* before = item.GetWindow();
  const int id = before->GetDlgCtrlID();
  // A WindowRef turns null when its window dies. The plain pointer would dangle, and a new window
  // could even get the same address, so comparing pointers would prove nothing.
  const WindowRef old(before);
  item.Destroy();
  item.Create(&host);
  EXPECT_EQ(old.Get(), nullptr) << "the old list window is gone";
  EXPECT_EQ(item.GetWindow()->GetDlgCtrlID(), id);
  // The new window takes the old one's place in the pool, so the count stays at 1 and the id is
  // not advanced.
  EXPECT_EQ(bank->PoolSize(), 1);
  item.Destroy();
}

TEST_F(ItemBankTest, ATypeWithoutAFactoryLeavesItsItemWindowless) {
  KxTabPage page(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  // No factory is set for this type here. The item is added first, so the button behind it shows
  // whether the page stops at the failure.
  page.AddItem(new AnyItem(bank.get(), toolkit::kTypeTree));
  page.AddItem(Button(bank.get()));
  EXPECT_EQ(page.Create(&host), 1);
  EXPECT_EQ(page.Item(0)->GetWindow(), nullptr);
  EXPECT_NE(page.Item(1)->GetWindow(), nullptr) << "the page goes on past the windowless item";
  EXPECT_EQ(bank->Acquire(4, &host), nullptr);
  EXPECT_EQ(bank->Acquire(99, &host), nullptr);
  EXPECT_EQ(page.Destroy(&host), 1);
}

TEST_F(ItemBankTest, AWindowTheBankDidNotMakeIsNotTaken) {
  Window stranger;
  ASSERT_TRUE(stranger.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, &host));
  // Only windows from the bank's own pool are taken back. Accepting this one would hide it and
  // take it from its parent, as happens to a returned button.
  EXPECT_EQ(bank->Release(&stranger), 0);
  EXPECT_TRUE(stranger.IsWindowVisible());
  EXPECT_EQ(stranger.GetParent(), &host);
}

TEST_F(ItemBankTest, HitTestEdges) {
  struct Case {
    const char* what;
    int x, y;
    bool disabled, hidden, parentHidden;
    int expected;
  };
  // The item covers x from 10 to 50 and y from 10 to 30, with the right and bottom edges left out
  // as in a RECT: (49, 29) hits, while x 50 or y 30 misses.
  const Case cases[] = {
      {"inside", 20, 15, false, false, false, 5},
      {"left and top edges hit", 10, 10, false, false, false, 5},
      {"right edge misses", 50, 15, false, false, false, kHitMiss},
      {"bottom edge misses", 20, 30, false, false, false, kHitMiss},
      {"last column and row hit", 49, 29, false, false, false, 5},
      {"disabled", 20, 15, true, false, false, kHitMiss},
      {"hidden", 20, 15, false, true, false, kHitMiss},
      {"parent hidden", 20, 15, false, false, true, kHitMiss},
  };
  for (const Case& c : cases) {
    // A fresh parent for each case, so that one hidden by a case does not spoil the next.
    Window parent;
    ASSERT_TRUE(parent.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 200, 200}, &host));
    KxTabButton item(bank.get(), 10, 10, 50, 30, nullptr, nullptr, nullptr, 7, 5, nullptr, false,
                     foundation::Language::English);
    item.Create(&parent);
    item.Enable(!c.disabled);
    item.Show(!c.hidden);
    if (c.parentHidden) parent.ShowWindow(SW_HIDE);
    EXPECT_EQ(item.HitTest(c.x, c.y), c.expected) << c.what;
    // The window goes back to the bank before the parent is destroyed at the end of the pass;
    // still inside, it would die with it.
    item.Destroy();
  }
  KxTabButton zero(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 7, 0, nullptr, false,
                   foundation::Language::English);
  // The answer is the item's id, here 0, so callers have to compare with kHitMiss and not treat 0
  // as a miss. The item has no window at this point.
  EXPECT_EQ(zero.HitTest(5, 5), 0) << "an item with id 0 answers 0";
}

TEST_F(ItemBankTest, FocusAskedWhileHiddenLandsWhenTheWindowComes) {
  KxTabButton item(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 7, 1, nullptr, false,
                   foundation::Language::English);
  // There is no window to focus yet, so the item notes the wish and answers 1; Create then moves
  // the focus and clears the note.
  EXPECT_EQ(item.SetFocus(true), 1);
  EXPECT_TRUE(item.IsFocusPending());
  item.Create(&host);
  EXPECT_EQ(GetFocus(), item.GetWindow());
  EXPECT_FALSE(item.IsFocusPending());
  item.Destroy();

  KxTabButton disabled(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 7, 1, nullptr, false,
                       foundation::Language::English);
  disabled.Enable(false);
  // A disabled item refuses and notes nothing, so no focus request is left waiting for a later
  // Create.
  EXPECT_EQ(disabled.SetFocus(true), 0);
  EXPECT_FALSE(disabled.IsFocusPending());
}

TEST_F(ItemBankTest, DisabledWhileHiddenIsDisabledWhenShownAndEnabledBackInThePool) {
  KxTabButton item(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 7, 1, nullptr, false,
                   foundation::Language::English);
  // Without a window the state lives in the item alone, and Create has to carry it over to the
  // borrowed window.
  item.Enable(false);
  item.Create(&host);
  Window* w = item.GetWindow();
  EXPECT_TRUE(w->GetStyle() & WS_DISABLED);
  item.Destroy();
  // The window is back in the pool but still alive. Had it kept the style, the next item to borrow
  // it would start out disabled.
  EXPECT_FALSE(w->GetStyle() & WS_DISABLED);
}

TEST_F(ItemBankTest, AWindowThatDiedWithItsParentIsMadeAnew) {
  auto parent = std::make_unique<Window>();
  ASSERT_TRUE(parent->Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 200, 200}, &host));
  KxTabButton item(bank.get(), 0, 0, 10, 10, nullptr, nullptr, nullptr, 7, 1, nullptr, false,
                   foundation::Language::English);
  item.Create(parent.get());
  parent.reset();  // takes the borrowed window down with it
  // The item's window is already gone here, so Destroy has to cope with a dead window before
  // Create can ask for another.
  item.Destroy();
  item.Create(&host);
  ASSERT_NE(item.GetWindow(), nullptr);
  EXPECT_TRUE(item.GetWindow()->IsAlive());
  // The new window takes over the dead one's id, so it is 200 and not 201.
  EXPECT_EQ(item.GetWindow()->GetDlgCtrlID(), 200);
  item.Destroy();
}
