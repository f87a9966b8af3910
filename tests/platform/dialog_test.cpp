/*
 * Runs modal dialogs for real: DoModal blocks in its own message loop, so whatever happens during
 * it comes from an init callback, a message handler, a timer, or a script whose steps run when the
 * loop is idle. Scripts are therefore filled before DoModal is called, and most results are
 * checked after it returns. The tests follow the dialog's result, the enabling of its owner, and
 * how focus, capture and timers behave while loops are nested.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "probe.h"
#include "support/idlescript.h"

using namespace platform;
using namespace platform::test;

namespace {

using Script = testing_support::IdleScript;

// A dialog steered from outside through two optional callbacks. `on` sees each message first: a
// value it returns is the answer, and nullopt passes the message to Dialog. `init` may itself
// install `on`, as the nested tests do. Without `init`, OnInitDialog answers true and leaves the
// first focus to the dialog.
class TestDialog : public Dialog {
 public:
  std::function<bool(TestDialog&)> init;
  std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> on;
  bool OnInitDialog() override { return init ? init(*this) : true; }
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (on)
      if (auto r = on(m, w, l)) return *r;
    return Dialog::WindowProc(m, w, l);
  }
};

// A control that its dialog's end deletes, like the controls a dialog
// makes in code.
class OwnedProbe : public Probe {
 public:
  using Probe::Probe;
  // Runs at the very end of the window's destruction, so the object must come from `new` and must
  // not be touched afterwards.
  void PostNcDestroy() override { delete this; }
};

// Makes a visible child that deletes itself with its window; the caller never frees it. The
// returned pointer can be used only while the dialog lives. `extra` adds styles such as
// WS_TABSTOP, without which Tab passes the control by.
Probe* AddControl(Window* parent, const std::string& name, int id, DWORD extra, RECT r) {
  auto* c = new OwnedProbe(name);
  c->Create("", "", WS_CHILD | WS_VISIBLE | extra, r, parent, id);
  return c;
}

}  // namespace

using Dialogs = WindowTest;

TEST_F(Dialogs, EndDialogFromOnInitDialogNeverShowsIt) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}, nullptr));
  TestDialog dlg;
  bool shown = false;
  dlg.init = [&](TestDialog& d) {
    d.EndDialog(42);
    return true;
  };
  dlg.on = [&](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // WM_SHOWWINDOW carries a nonzero wParam when the window is being shown, so a hide would not
    // set the flag.
    if (m == WM_SHOWWINDOW && w) shown = true;
    return std::nullopt;
  };
  EXPECT_EQ(dlg.DoModal(&main, {10, 10, 100, 100}), 42);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(dlg.IsAlive());
  EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(Dialogs, NestedLoopsEndFromANotificationInsideAnInnerLoop) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  Script script;
  TestDialog outer, inner;
  int innerResult = 0;
  outer.init = [&](TestDialog& d) {
    d.MoveWindow(20, 20, 200, 200);
    auto* button = AddControl(&d, "opener", 100, WS_TABSTOP, {10, 10, 60, 30});
    button->on = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Blocks inside the button's handler until the inner loop ends, with the outer loop waiting
      // underneath. `innerResult` is set only once that nested call returns.
      if (m == WM_LBUTTONUP) innerResult = inner.DoModal(&outer, {50, 50, 150, 150});
      return std::nullopt;
    };
    return true;
  };
  inner.init = [&](TestDialog& d) {
    auto* ok = AddControl(&d, "ok", 200, WS_TABSTOP, {5, 5, 40, 20});
    // The button notifies its dialog, which ends both loops: the inner
    // with its own result, the outer from inside the inner loop.
    ok->on = [&, ok](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_LBUTTONUP) ok->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 1);
      return std::nullopt;
    };
    d.on = [&](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_COMMAND && LOWORD(w) == 200) {
        // The outer dialog is ended while its loop is still buried under the inner one. Its 7 has
        // to be kept until the inner DoModal has returned IDYES and control is back in the outer
        // loop.
        outer.EndDialog(7);
        inner.EndDialog(IDYES);
        return 0;
      }
      return std::nullopt;
    };
    return true;
  };
  // Screen position: dialog corner, then 3 of border and 21 of border and caption, then 20 into
  // the client area. That gives 43,61, inside the button, which spans 33 to 83 and 51 to 71.
  script.Then([] { InjectClick({20 + 3 + 20, 20 + 21 + 20}); });  // the opener, inside the caption frame
  script.Then([] {
    EXPECT_FALSE(IsWindow(nullptr));
    InjectClick({50 + 3 + 10, 50 + 21 + 10});  // inner "ok"
  });
  EXPECT_EQ(outer.DoModal(&main, {20, 20, 220, 220}), 7);
  EXPECT_EQ(innerResult, IDYES);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_FALSE(inner.IsAlive());
  EXPECT_FALSE(outer.IsAlive());
}

TEST_F(Dialogs, OwnerIsDisabledAndClicksOnItBeep) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  Script script;
  TestDialog dlg;
  // Starts as true, so the test also fails if the script step that reads the owner's state does
  // not run.
  bool ownerEnabledInside = true;
  script.Then([&] {
    ownerEnabledInside = main.IsWindowEnabled();
    // Lies on the owner but outside the dialog, which ends at 100,100. The owner is disabled, so
    // it must not receive the button press.
    InjectClick({390, 390});
  });
  script.Then([&] { dlg.EndDialog(IDOK); });
  EXPECT_EQ(dlg.DoModal(&main, {10, 10, 100, 100}), IDOK);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_EQ(Count("main", WM_LBUTTONDOWN), 0);
  EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(Dialogs, TimersKeepFiringInsideNestedLoopsAndDieWithTheirWindow) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  main.SetTimer(1, 50);
  TestDialog dlg;
  // A plain Probe rather than an OwnedProbe: the object outlives its window, can still be asked
  // IsAlive after the dialog is gone, and is deleted by hand at the end.
  auto* ticker = new Probe("ticker");
  dlg.init = [&](TestDialog& d) {
    ticker->Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &d);
    ticker->SetTimer(9, 20);
    return true;
  };
  int ticks = 0;
  ticker->on = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER && ++ticks == 5) dlg.EndDialog(IDOK);
    return std::nullopt;
  };
  // No script: the idle loop moves the virtual clock from timer to timer.
  EXPECT_EQ(dlg.DoModal(&main, {10, 10, 100, 100}), IDOK);
  // Five ticks of 20 ms end the dialog at 100 ms, by which time the owner's 50 ms timer has fired
  // twice.
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(Count("main", WM_TIMER), 2);  // at 50 and 100 ms
  EXPECT_FALSE(ticker->IsAlive());
  AdvanceClock(1000);
  EXPECT_EQ(ticks, 5);
  // Another 1000 ms gives the owner 1000 / 50 = 20 more ticks. The ticker's count stays at 5
  // because its timer went with its window.
  EXPECT_EQ(Count("main", WM_TIMER), 2 + 20);
  delete ticker;
}

TEST_F(Dialogs, TabTraversalEnterAndEscape) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  Script script;
  TestDialog dlg;
  Probe *a = nullptr, *b = nullptr, *skip = nullptr, *c = nullptr, *editor = nullptr;
  dlg.init = [&](TestDialog& d) {
    a = AddControl(&d, "a", 1, WS_TABSTOP, {0, 0, 10, 10});
    skip = AddControl(&d, "skip", 2, 0, {0, 20, 10, 30});
    b = AddControl(&d, "b", 3, WS_TABSTOP, {0, 40, 10, 50});
    c = AddControl(&d, "c", 4, WS_TABSTOP | WS_DISABLED, {0, 60, 10, 70});
    editor = AddControl(&d, "editor", 5, WS_TABSTOP, {0, 80, 10, 90});
    // Like a multi-line edit: wants Enter, leaves Tab to the dialog.
    editor->on = [](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      // For WM_GETDLGCODE, wParam is the key being asked about. Claiming all keys for Enter alone
      // keeps the dialog from answering IDOK, while Tab and Esc still go to the dialog.
      if (m == WM_GETDLGCODE) return w == VK_RETURN ? DLGC_WANTALLKEYS : 0;
      return std::nullopt;
    };
    return true;
  };
  std::vector<Window*> seen;
  // Each step records the focus before it sends its key, so the effect of a key shows in the entry
  // of the following step.
  script.Then([&] {
    seen.push_back(GetFocus());
    InjectKeyPress(VK_TAB);
  });
  script.Then([&] {
    seen.push_back(GetFocus());
    InjectKeyPress(VK_TAB);
  });
  script.Then([&] {
    seen.push_back(GetFocus());
    InjectKeyPress(VK_RETURN);
  });
  script.Then([&] {
    seen.push_back(GetFocus());
    InjectKey(VK_SHIFT, true);
    InjectKeyPress(VK_TAB);
    InjectKey(VK_SHIFT, false);
  });
  script.Then([&] {
    seen.push_back(GetFocus());
    InjectKeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(&main, {10, 10, 200, 200}), IDCANCEL);
  // Tab goes from `a` over `skip`, which is no tab stop, to `b`, then over the disabled `c` to
  // `editor`. Enter stays in the editor and moves nothing; Shift+Tab passes `c` again, back to
  // `b`.
  EXPECT_EQ(seen, (std::vector<Window*>{a, b, editor, editor, b}));
  EXPECT_EQ(Count("editor", WM_CHAR), 1);  // its Enter

  TestDialog second;
  Script again;
  second.init = [&](TestDialog& d) {
    AddControl(&d, "x", 1, WS_TABSTOP, {0, 0, 10, 10});
    return true;
  };
  again.Then([] { InjectKeyPress(VK_RETURN); });
  // No control claims Enter here, so the dialog ends with IDOK even though it has no button.
  EXPECT_EQ(second.DoModal(&main, {10, 10, 200, 200}), IDOK);
  (void)skip;
  (void)c;
}

TEST_F(Dialogs, NextDlgCtlInBothForms) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  TestDialog dlg;
  std::vector<Probe*> made;
  std::vector<Window*> seen;
  dlg.init = [&](TestDialog& d) {
    for (int i = 0; i < 3; ++i) made.push_back(AddControl(&d, "c", i + 1, WS_TABSTOP, {0, i * 20, 10, i * 20 + 10}));
    // With a nonzero lParam, wParam is the control to focus. With lParam 0 it is a direction: 0
    // moves on, wrapping from the last control to the first, and nonzero moves back, wrapping to
    // the last again.
    d.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(made[2]), 1);
    seen.push_back(GetFocus());
    d.SendMessage(WM_NEXTDLGCTL, 0, 0);
    seen.push_back(GetFocus());
    d.SendMessage(WM_NEXTDLGCTL, 1, 0);
    seen.push_back(GetFocus());
    d.EndDialog(IDOK);
    // False tells the dialog that the focus has been set already.
    return false;
  };
  dlg.DoModal(&main, {0, 0, 100, 100});
  EXPECT_EQ(seen, (std::vector<Window*>{made[2], made[0], made[2]}));
}

TEST_F(Dialogs, CaptureHeldAcrossANestedLoop) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  Probe dragger("dragger");
  ASSERT_TRUE(dragger.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, &main));
  dragger.SetCapture();
  Script script;
  TestDialog dlg;
  // The point lies over `main` and outside the dialog, yet the move must reach `dragger`, whose
  // capture was taken before the nested loop began.
  script.Then([] { InjectMouseMove({300, 300}); });
  script.Then([&] { dlg.EndDialog(IDOK); });
  dlg.DoModal(&main, {100, 100, 200, 200}, WS_POPUP);
  EXPECT_EQ(GetCapture(), &dragger);
  EXPECT_EQ(Count("dragger", WM_MOUSEMOVE), 1);
  EXPECT_EQ(Count("main", WM_MOUSEMOVE), 0);
}

TEST_F(Dialogs, LoopsNestSixDeep) {
  Probe main("main");
  ASSERT_TRUE(main.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 400, 400}, nullptr));
  // Holds pointers, so the dialogs stay where they are when the vector grows during the nested
  // calls, and they live until every loop has returned.
  std::vector<std::unique_ptr<TestDialog>> dialogs;
  std::vector<int> results;
  std::function<void(Window*, int)> open = [&](Window* owner, int depth) {
    dialogs.push_back(std::make_unique<TestDialog>());
    TestDialog* d = dialogs.back().get();
    d->init = [&, depth](TestDialog& self) {
      // Each level opens the next from a posted message, inside its own loop.
      self.PostMessage(WM_USER + 1, 0, 0);
      // `depth` is captured by value because this handler runs after `init` has returned.
      self.on = [&, depth](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_USER + 1) return std::nullopt;
        if (depth < 6) open(&self, depth + 1);
        // Reached only after the deeper `open` has returned, so each level ends after the ones it
        // opened. A result is stored when its DoModal returns, which gives 6 first and 1 last.
        self.EndDialog(depth);
        return 0;
      };
      return true;
    };
    results.push_back(d->DoModal(owner, {depth * 10, depth * 10, depth * 10 + 100, depth * 10 + 100}));
  };
  open(&main, 1);
  EXPECT_EQ(results, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_TRUE(main.IsWindowEnabled());
}
