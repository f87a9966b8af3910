// Key pads: exclusive, must-select and paged toggles, keys and the mouse,
// the arrows' wrap, locking, what is drawn, and the item that keeps the
// down and enable sets while hidden and in the profile (hostile stored
// values included).
#include <gtest/gtest.h>

#include "controls/kxkeypad.h"
#include "controls/kxtabkeypad.h"
#include "controlsfixture.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxtooltip.h"

using namespace platform;
using controlstest::ControlsTest;
using controlstest::RowList;
using toolkittest::Recorder;
using toolkittest::Shot;
using toolkittest::SolidImage;

namespace {

constexpr COLORREF kBack = RGB(240, 240, 220), kUp = RGB(200, 200, 170), kDown = RGB(90, 90, 60);

// A parent that notes the focus moves its children ask for.
class Parent : public Recorder {
 public:
  std::vector<WPARAM> nextControl;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_NEXTDLGCTL) nextControl.push_back(w);
    return Recorder::WindowProc(msg, w, l);
  }
};

std::vector<std::string> Captions(int n) {
  std::vector<std::string> c;
  for (int i = 0; i < n; ++i) c.push_back(std::to_string(i));
  return c;
}

class KeyPadTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(parent.Create("", "parent", WS_CHILD | WS_VISIBLE, {0, 0, 600, 400}, &host));
  }
  // Keys of 40 x 30 in rows of five, at (10, 10) in the parent.
  KxKeyPad* Make(int keys, KxSuperList* captions = nullptr, bool paged = false) {
    pad = std::make_unique<KxKeyPad>(back.get(), up.get(), down.get(), 1, foundation::Language::English, captions,
                                     foundation::kBlack, foundation::kWhite, paged, 0, 0);
    EXPECT_TRUE(pad->Create(0, {10, 10, 210, 70}, &parent, 400));
    for (int k = 0; k < keys; ++k)
      pad->AddKey({(k % 5) * 40, (k / 5) * 30, (k % 5) * 40 + 40, (k / 5) * 30 + 30}, nullptr, {-1, -1, 0, 0});
    pad->AddInform(&parent, 0x7FFF);
    PumpUntilIdle();
    return pad.get();
  }
  std::vector<int> Events() {
    std::vector<int> e = parent.Events(WM_KEYPAD_NOTIFY);
    parent.log.clear();
    return e;
  }
  POINT KeyPoint(int key) const {
    const RECT r = pad->GetWindowRect();
    return {r.left + (key % 5) * 40 + 20, r.top + (key / 5) * 30 + 15};
  }

  Parent parent;
  std::unique_ptr<KxBmp> back = SolidImage(200, 60, kBack);
  std::unique_ptr<KxBmp> up = SolidImage(200, 60, kUp);
  std::unique_ptr<KxBmp> down = SolidImage(200, 60, kDown);
  std::unique_ptr<KxKeyPad> pad;
};

// A pad made to place its tips under their keys shows a key's tip centred
// under it, wherever the pointer rests on the key; one made otherwise
// shows it by the pointer.
TEST_F(KeyPadTest, TheTooltipPlacementThePadWasMadeWithIsKept) {
  for (const int placement : {KxToolTip::kUnderTool, KxToolTip::kAtPointer}) {
    pad = std::make_unique<KxKeyPad>(back.get(), up.get(), down.get(), 1, foundation::Language::English, nullptr,
                                     foundation::kBlack, foundation::kWhite, false, 0, placement);
    ASSERT_TRUE(pad->Create(0, {10, 10, 210, 70}, &parent, 400));
    pad->AddKey({40, 0, 80, 30}, "two", {-1, -1, 0, 0});
    pad->ToolTip()->SetDelayTime(1, 10);
    const POINT at = KeyPoint(1);
    InjectMouseMove({at.x + 12, at.y + 8});
    PumpUntilIdle();
    AdvanceClock(20);
    PumpUntilIdle();
    ASSERT_TRUE(pad->ToolTip()->IsShown()) << placement;
    const RECT tip = pad->ToolTip()->GetWindowRect();
    if (placement == KxToolTip::kUnderTool) {
      EXPECT_EQ(tip.top, pad->GetWindowRect().top + 30 + 2);
      EXPECT_LE(std::abs((tip.left + tip.right) / 2 - at.x), 1);
    } else {
      EXPECT_EQ(tip.top, at.y + 8 + 17);
    }
    pad.reset();
  }
}

TEST_F(KeyPadTest, AnExclusivePadReleasesTheOtherKeyQuietly) {
  Make(4);
  pad->AddToggleKey(0);
  pad->AddToggleKey(1);
  InjectClick(KeyPoint(0));
  PumpUntilIdle();
  EXPECT_EQ(Events(), (std::vector<int>{3, 5}));
  AdvanceClock(1000);  // no double click
  InjectClick(KeyPoint(1));
  PumpUntilIdle();
  EXPECT_EQ(Events(), (std::vector<int>{3, 5})) << "only one pair: the release of A is not told";
  EXPECT_FALSE(pad->IsKeyDown(0));
  EXPECT_TRUE(pad->IsKeyDown(1));
  EXPECT_EQ(pad->GetFirstDownKey(false), 1);
  EXPECT_EQ(pad->GetLastKey(), 1);
  // Pressing a key that is down releases it.
  AdvanceClock(1000);
  InjectClick(KeyPoint(1));
  PumpUntilIdle();
  EXPECT_EQ(Events(), (std::vector<int>{3, 6}));
  EXPECT_EQ(pad->GetFirstDownKey(false), -1);
}

TEST_F(KeyPadTest, AMustSelectPadKeepsOneKeyDown) {
  Make(4);
  pad->AddToggleKey(0);
  pad->AddToggleKey(1);
  pad->SetExclusive(false);
  pad->SetMustSelect(true);
  EXPECT_TRUE(pad->IsKeyDown(0)) << "setting it puts the first toggle down";
  pad->ReleaseKey(0);
  EXPECT_TRUE(pad->IsKeyDown(0));
  EXPECT_TRUE(Events().empty()) << "a refused release tells nothing";
  pad->PressKey(1);
  pad->ReleaseKey(0);
  EXPECT_FALSE(pad->IsKeyDown(0));
  EXPECT_EQ(Events(), (std::vector<int>{3, 5, 3, 6}));
}

// The second click of a double click is a click of its own, told before
// the double click: a plain key acts twice, a toggle goes down and up
// again, a must-select pad's only down key (down from the start) stays
// down.
TEST_F(KeyPadTest, EachClickOfADoubleClickActs) {
  const struct Case {
    const char* what;
    bool toggle, mustSelect;
    std::vector<int> events;
    bool downAfter;
  } cases[] = {
      {"a plain key", false, false, {3, 1, 2, 3, 1, 4, 2}, false},
      {"a toggle", true, false, {3, 5, 3, 6, 4}, false},
      {"the only down key of a must-select pad", true, true, {4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(4);
    if (c.toggle) pad->AddToggleKey(0);
    pad->SetMustSelect(c.mustSelect);
    Events();
    AdvanceClock(1000);
    InjectClick(KeyPoint(0));
    PumpUntilIdle();
    AdvanceClock(300);
    InjectClick(KeyPoint(0));
    PumpUntilIdle();
    EXPECT_EQ(Events(), c.events);
    if (c.toggle) {
      EXPECT_EQ(pad->IsKeyDown(0), c.downAfter);
    }
    pad.reset();
  }
}

TEST_F(KeyPadTest, APagedPadShowsThePageOfItsDownToggle) {
  RowList captions(Captions(40));
  Make(10, &captions, true);
  for (int t : {0, 1, 2}) pad->AddToggleKey(t);
  EXPECT_EQ(pad->CaptionOf(4), "4");
  pad->PressKey(2);
  EXPECT_EQ(pad->Page(), 3);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(pad->CaptionOf(k), std::to_string(30 + k));
  pad->ReleaseKey(2);
  EXPECT_EQ(pad->CaptionOf(9), "9");
  // Ten keys need ten captions a page: an eleventh key finds no room.
  EXPECT_EQ(pad->AddKey({0, 0, 1, 1}, nullptr, {-1, -1, 0, 0}), 0);
}

TEST_F(KeyPadTest, EnterAndSpaceWorkPlainKeys) {
  Make(5);
  pad->SetFocus();
  PumpUntilIdle();
  Events();
  InjectKey(VK_RETURN, true);
  PumpUntilIdle();
  EXPECT_EQ(Events(), (std::vector<int>{3, 1}));
  EXPECT_EQ(pad->FocusState(), KxKeyPad::kHeld);
  InjectKey(VK_RETURN, false);
  PumpUntilIdle();
  EXPECT_EQ(Events(), std::vector<int>{2});
  EXPECT_EQ(pad->FocusState(), KxKeyPad::kFocused);
  InjectKeyPress(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_EQ(Events(), std::vector<int>{7});
}

TEST_F(KeyPadTest, ArrowsWrapWithinTheLine) {
  Make(10);
  pad->SetFocus();
  pad->EnableKey(6, false);
  struct Step {
    int key, from, to;
  };
  const Step steps[] = {
      {VK_RIGHT, 4, 0},                                     // from the rightmost key to the first from the left
      {VK_LEFT, 0, 4},  {VK_DOWN, 1, 1},                    // 6 is disabled: the scan wraps round to the key itself
      {VK_DOWN, 2, 7},  {VK_UP, 7, 2},   {VK_RIGHT, 5, 7},  // over the disabled key
  };
  for (const Step& s : steps) {
    // The focus goes where a click puts it.
    AdvanceClock(1000);
    InjectClick(KeyPoint(s.from));
    PumpUntilIdle();
    InjectKey(VK_RETURN, false);
    ASSERT_EQ(pad->FocusKey(), s.from);
    InjectKeyPress(s.key);
    PumpUntilIdle();
    EXPECT_EQ(pad->FocusKey(), s.to) << s.key << " from " << s.from;
  }
}

TEST_F(KeyPadTest, ALockedPadIgnoresKeysAndMouseButTabAndEscape) {
  Make(5);
  pad->AddToggleKey(0);
  pad->SetLocked(true);
  pad->SetFocus();
  PumpUntilIdle();
  Events();
  for (int key : {VK_RIGHT, VK_DOWN, VK_RETURN, VK_SPACE}) InjectKeyPress(key);
  InjectClick(KeyPoint(0));
  InjectClick(KeyPoint(3));
  PumpUntilIdle();
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(pad->FocusKey(), 0);
  EXPECT_FALSE(pad->IsKeyDown(0));
  InjectKeyPress(VK_ESCAPE);
  InjectKeyPress(VK_TAB);
  PumpUntilIdle();
  EXPECT_EQ(Events(), std::vector<int>{7});
  EXPECT_EQ(parent.nextControl, std::vector<WPARAM>{0});
}

TEST_F(KeyPadTest, KeysAreDrawnFromThePadPictures) {
  Make(5);
  pad->AddToggleKey(1);
  pad->AddToggleKey(2);
  pad->PressKey(1);  // toggle index 1: key 2
  pad->SetFocus();
  PumpUntilIdle();
  const Shot shot;
  const RECT w = pad->GetWindowRect();
  EXPECT_EQ(shot.At(w.left + 60, w.top + 20), kUp) << "an up toggle";
  EXPECT_EQ(shot.At(w.left + 100, w.top + 20), kDown) << "a down toggle";
  EXPECT_EQ(shot.At(w.left + 140, w.top + 20), kBack) << "plain keys show as the background has them";
  // The focus key is drawn up, with a dotted red frame on its key rectangle.
  EXPECT_EQ(shot.At(w.left + 20, w.top + 20), kUp);
  EXPECT_EQ(shot.At(w.left + 0, w.top + 0), RGB(255, 0, 0));
  EXPECT_EQ(shot.At(w.left + 2, w.top + 0), RGB(255, 0, 0));
  EXPECT_EQ(shot.At(w.left + 39, w.top + 2), RGB(255, 0, 0));
}

TEST_F(KeyPadTest, APadWithoutCaptionsHoldsAtMost256Keys) {
  Make(0);
  for (int k = 0; k < controls::KeyPadKeys::kMaxKeys; ++k)
    ASSERT_EQ(pad->AddKey({0, 0, 1, 1}, nullptr, {-1, -1, 0, 0}), 1);
  EXPECT_EQ(pad->AddKey({0, 0, 1, 1}, nullptr, {-1, -1, 0, 0}), 0);
  EXPECT_EQ(pad->Keys()->KeyCount(), 256);
}

class KeyPadItemTest : public KeyPadTest {
 protected:
  std::unique_ptr<KxTabKeyPad> Item(const char* name, int keys, int toggles, bool paged = false,
                                    KxSuperList* captions = nullptr) {
    auto item = std::make_unique<KxTabKeyPad>(bank.get(), 10, 10, 210, 130, name, back.get(), up.get(), down.get(), 1,
                                              foundation::Language::English, captions, foundation::kBlack,
                                              foundation::kWhite, paged, 5, 0);
    for (int k = 0; k < keys; ++k)
      item->AddKey({(k % 5) * 40, (k / 5) * 30, (k % 5) * 40 + 40, (k / 5) * 30 + 30}, nullptr, {-1, -1, 0, 0});
    for (int t = 0; t < toggles; ++t) item->AddToggleKey(t);
    item->AddInform(&parent, 0x7FFF);
    return item;
  }
  KxKeyPad* Pad(const KxTabKeyPad& item) const { return dynamic_cast<KxKeyPad*>(item.GetWindow()); }
};

TEST_F(KeyPadItemTest, TheSetsGoToTheProfileAndComeBack) {
  {
    auto item = Item("Pad", 20, 10);
    item->SetExclusive(false);
    item->PressKey(3);
    item->PressKey(9);
    item->EnableKey(17, false);
  }
  const std::optional<std::string> downSet = AppProfile().GetBinary("Pad", "BitSetLock");
  const std::optional<std::string> enabledSet = AppProfile().GetBinary("Pad", "BitSetEnable");
  ASSERT_TRUE(downSet && enabledSet);
  EXPECT_EQ(*downSet, std::string("\x08\x02", 2));
  EXPECT_EQ(enabledSet->size(), 3u);
  auto again = Item("Pad", 20, 10);
  EXPECT_TRUE(again->IsKeyDown(3));
  EXPECT_TRUE(again->IsKeyDown(9));
  EXPECT_FALSE(again->IsKeyDown(4));
  again->Create(&parent);
  EXPECT_FALSE(Pad(*again)->Keys()->enabled.IsSet(17));
  EXPECT_TRUE(Pad(*again)->Keys()->enabled.IsSet(16));
}

TEST_F(KeyPadItemTest, StoredValuesOfAnyShapeAreReadSafely) {
  struct Case {
    std::string down;
    int toggle;
    bool isDown;
  };
  const Case cases[] = {
      {std::string(100, '\xFF'), 9, true},  // more bytes than the pad has bits: 256 bits taken
      {std::string("\x01", 1), 0, true},
      {std::string("\x01", 1), 9, false},  // toggles past what was stored keep their default
      {std::string(), 0, false},
  };
  for (const Case& c : cases) {
    AppProfile().WriteBinary("Odd", "BitSetLock", c.down);
    AppProfile().WriteBinary("Odd", "BitSetEnable", c.down);
    auto item = Item("Odd", 20, 10);
    EXPECT_EQ(item->IsKeyDown(c.toggle), c.isDown) << c.down.size();
    EXPECT_EQ(item->PadKeys().down.GetSize(), 256u);
    item->Create(&parent);
    PumpUntilIdle();
    item.reset();
    AppProfile().DeleteSection("Odd");
  }
  // A value of another type is no set.
  AppProfile().WriteString("Odd", "BitSetLock", "text");
  auto item = Item("Odd", 20, 10);
  EXPECT_EQ(item->GetFirstDownKey(false), -1);
}

TEST_F(KeyPadItemTest, AHiddenPadChangesOnlyItsBits) {
  RowList captions(Captions(40));
  auto item = Item("Hidden", 10, 3, true, &captions);
  EXPECT_EQ(item->GetLastKey(), 0);
  item->PressKey(1);
  EXPECT_TRUE(Events().empty());
  item->PressKey(2);
  EXPECT_FALSE(item->IsKeyDown(1)) << "exclusive while hidden too";
  item->SetMustSelect(true);
  item->ReleaseKey(2);
  EXPECT_TRUE(item->IsKeyDown(2));
  item->Create(&parent);
  ASSERT_NE(Pad(*item), nullptr);
  EXPECT_EQ(Pad(*item)->Page(), 3);
  EXPECT_EQ(Pad(*item)->CaptionOf(0), "30");
  // Events of the live pad reach the item's listeners with the item.
  Pad(*item)->PressKey(0);
  const std::vector<toolkittest::Received> log = parent.log;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().lParam, reinterpret_cast<LPARAM>(item.get()));
  EXPECT_EQ(Events(), (std::vector<int>{3, 5}));
}

}  // namespace
