#pragma once
// The ground of the editor tests: the editor ground (support/ground/
// editorground.h: the program-wide objects, the toolkit, a host window, the
// library's fonts, the program's converters and the clipboard) with the
// editor's window factories, and an editor item shown on the host with its
// two scroll-bar items; typing by injected keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "convert/legacy/legacyconverters.h"
#include "edit/editorwindows.h"
#include "edit/kxeditwin.h"
#include "edit/kxtabeditwin.h"
#include "foundation/libraryfontmanager.h"
#include "foundation/services.h"
#include "foundation/kxstrings.h"
#include "platform/clipboard.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "support/ground/editorground.h"
#include "support/scratchfolder.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

namespace edit::test {

// Switches the typing keyboard between Persian and Latin in a key string.
inline constexpr char kSwitchKeyboard = '\x01';

// A window that logs the WM_EDITOR_NOTIFY events it gets.
class EventLog : public platform::Window {
 public:
  std::vector<int> events;
  bool Make() { return Create("", "log", platform::WS_POPUP, {0, 0, 10, 10}, nullptr); }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    if (msg == WM_EDITOR_NOTIFY) {
      events.push_back(static_cast<int>(w));
      return 0;
    }
    return Window::WindowProc(msg, w, l);
  }
  int Count(int event) const {
    int n = 0;
    for (int e : events) n += e == event;
    return n;
  }
};

class EditorTest : public ground::Hosted<ground::EditorGround> {
 protected:
  void SetUp() override {
    Hosted::SetUp();
    edit::RegisterEditorWindows();
    ASSERT_TRUE(log.Make());
  }
  void TearDown() override {
    Hide();
    items_.clear();
    bank.reset();
    log.DestroyWindow();
    Hosted::TearDown();
  }

  struct Options {
    bool leftToRight = false;
    bool singleLine = false;
    bool wrap = true;
    const char* name = "TestEditor";
    bool fresh = true;  // nothing of an earlier item of the name in the profile
    platform::RECT rect{20, 20, 420, 220};
  };

  // An editor item (with its scroll bars) made and shown on the host.
  KxTabEditWin* Show(const Options& o) {
    Hide();
    items_.clear();
    const platform::RECT r = o.rect;
    auto vbar = std::make_unique<KxTabScrollBar>(bank.get(), "TestVBar", r.right, r.top, r.right + 16, r.bottom, 0,
                                                 nullptr, nullptr, false, 0, 100, 10, 11, nullptr);
    auto hbar = std::make_unique<KxTabScrollBar>(bank.get(), "TestHBar", r.left, r.bottom, r.right, r.bottom + 16, 0,
                                                 nullptr, nullptr, true, 0, 100, 10, 12, nullptr);
    if (o.fresh) platform::AppProfile().DeleteSection(o.name);
    platform::AppProfile().WriteInt(o.name, "WordWrap", o.wrap ? 1 : 0);
    auto item =
        std::make_unique<KxTabEditWin>(bank.get(), r.left, r.top, r.right, r.bottom, o.name, vbar.get(), hbar.get(), 1,
                                       o.singleLine, o.leftToRight, 10, foundation::kWhite, foundation::kBlack);
    item->AddInform(&log, 0xFFFF & ~kItemListener);
    vbar_ = vbar.get();
    hbar_ = hbar.get();
    item_ = item.get();
    items_.push_back(std::move(vbar));
    items_.push_back(std::move(hbar));
    items_.push_back(std::move(item));
    ShowAgain();
    return item_;
  }
  void ShowAgain() {
    for (auto& i : items_) i->Create(&host);
    if (Editor()) Editor()->SetFocus();
    platform::PumpUntilIdle();
  }
  void Hide() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->Destroy();
  }
  // Items gone, as at the end of a run: they write their profile values.
  void DestroyItems() {
    Hide();
    items_.clear();
    item_ = nullptr;
  }

  KxEditWin* Window() const { return item_ ? dynamic_cast<KxEditWin*>(item_->GetWindow()) : nullptr; }
  KxEditor* Editor() const { return Window() ? Window()->Editor() : nullptr; }
  std::string Text() const { return std::string(Editor()->Text()); }

  // Each character typed by its key on the US layout; kSwitchKeyboard
  // switches between the Persian and the Latin keyboard.
  void Type(std::string_view keys) {
    for (const char c : keys) {
      if (c == kSwitchKeyboard) {
        if (Editor()->State().language == edit::Keyboard::Persian)
          Editor()->SetLanguageLatin();
        else
          Editor()->SetLanguageFarsi();
        continue;
      }
      ASSERT_TRUE(platform::InjectChar(static_cast<unsigned char>(c))) << "no key types " << c;
      platform::PumpUntilIdle();
    }
  }
  void Press(int vk, bool shift = false, bool ctrl = false) {
    if (shift) platform::InjectKey(platform::VK_SHIFT, true);
    if (ctrl) platform::InjectKey(platform::VK_CONTROL, true);
    platform::InjectKeyPress(vk);
    if (ctrl) platform::InjectKey(platform::VK_CONTROL, false);
    if (shift) platform::InjectKey(platform::VK_SHIFT, false);
    platform::PumpUntilIdle();
  }
  void Presses(int vk, int times, bool shift = false, bool ctrl = false) {
    for (int i = 0; i < times; ++i) Press(vk, shift, ctrl);
  }
  // A point of the editor in screen coordinates.
  platform::POINT At(int x, int y) const {
    platform::POINT p{x, y};
    Editor()->ClientToScreen(p);
    return p;
  }
  // The text put into the editor as it stands (no typing).
  void Put(std::string_view bytes) {
    Editor()->SelectAll();
    Editor()->Clear();
    Editor()->InsertText(std::string(bytes).c_str(), false);
    platform::PumpUntilIdle();
  }

  // The text saved to a file of the test's own, as the notepad saves it: the
  // save clears the modified flag, the state the tests that follow it start
  // from. A save the writer refuses fails the test here.
  void SaveToScratch() {
    ASSERT_EQ(Editor()->SaveFile((scratch_ / "notes.txt").c_str(), 56, false), 1)
        << "the save to " << (scratch_ / "notes.txt") << " was refused";
    ASSERT_FALSE(Editor()->GetModify());
  }

  EventLog log;
  KxTabEditWin* item_ = nullptr;
  KxTabScrollBar* vbar_ = nullptr;
  KxTabScrollBar* hbar_ = nullptr;

 private:
  std::vector<std::unique_ptr<KxTabItem>> items_;
  testing_support::ScratchFolder scratch_;
};

}  // namespace edit::test
