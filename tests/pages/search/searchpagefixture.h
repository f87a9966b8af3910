#pragma once
// The search page in the real program over the sample library, run
// headless: the main window, the library's page host with the program's
// pages, keys and clicks injected, and a clock that moves one millisecond
// each time it is read, so that a search slice (which reads the clock once
// before it starts and once after each step) ends after a known number of
// steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/controlwindows.h"
#include "support/ground/persiantyping.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "edit/editwindows.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "pages/search/kxtavelsearch.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "programpages.h"
#include "shell/kxbasedlg.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/program.h"
#include "shell/shellfixture.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabitem.h"
#include "view/kxtabview.h"

namespace search::test {

using namespace platform;

// The ink of the hit list's rows.
inline constexpr COLORREF kInk = RGB(0, 20, 183);

class SearchPageTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    controls::RegisterControlWindows();
    edit::RegisterEditWindows();
    shell::Parts::Get().makePage = MakeProgramPage;
  }
  void TearDown() override {
    platform::Clock::SetSource({});
    ShellTest::TearDown();
  }

  KxBaseDlg* Host() const { return main->PageHost(); }
  KxTavelSearch* Page() const { return dynamic_cast<KxTavelSearch*>(Host()->PageAt(1)); }

  // From now on every reading of the clock moves it a millisecond.
  void TickingClock() {
    now_ = platform::Clock::Now();
    platform::Clock::SetSource([this] { return ++now_; });
  }

  // Clicks the middle of an item's window.
  static void Click(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    const platform::RECT r = item->GetWindow()->GetWindowRect();
    platform::InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  // Types a Persian text with the keys of the Persian keyboard.
  static void TypePersian(const std::string& utf8) { ground::TypePersian(utf8); }

  // Opens the library and its search page and clicks into the query edit.
  // From here on the clock moves a millisecond each time it is read.
  std::vector<std::function<void()>> OpenSearchPage() {
    return {[] { shell::test::Press('L'); }, [] { shell::test::Press('2', false, true); },
            [this] {
              ASSERT_EQ(Host()->CurrentPage(), 1);
              ASSERT_NE(Page(), nullptr);
              TickingClock();
              // The edit keeps its text in the profile: each run starts empty.
              Page()->QueryEdit()->SetText("");
              Click(Page()->QueryEdit());
            }};
  }

  // The domain narrowed to one book (its word list refilled), then the
  // query edit emptied with the keys in it.
  void OnlyBook(int book) {
    Page()->BookSet().ClearAll();
    Page()->BookSet().Set(static_cast<std::uint32_t>(book), true);
    Page()->ApplyChosenDomain();
    PumpUntil([&] { return Page()->AreControlsEnabled(); });
    Page()->QueryEdit()->SetText("");
    Click(Page()->QueryEdit());
  }

  // Messages in turn until `done`; a search's timer comes due every few
  // looks at the clock, and input goes before it.
  void PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) PumpMessage();
  }
  // Paints what waits for it (paints go before timers).
  void PaintNow() {
    for (int i = 0; i < 100 && FindWindowToPaint(); ++i) PumpMessage();
  }
  void OneSlice() {
    const int before = Page()->SliceCount();
    PumpUntil([&] { return Page()->SliceCount() != before; });
  }
  // The pattern of group `group` (0 or 1) expanded whole: from an Enter
  // that starts its expansion, or while it runs, until it ends.
  void ExpandToEnd(int group = 0) {
    PumpUntil([&] { return Page()->IsExpanding(group); });
    PumpUntil([&] { return !Page()->IsExpanding(group); });
  }
  void RunToEnd() {
    PumpUntil([&] { return !Page()->IsSearchRunning() || Page()->IsSearchPaused(); });
  }
  // The search page with `word` typed and searched for one slice, then
  // `then` in the same step (the search goes on once the step is over).
  std::vector<std::function<void()>> AfterOneSlice(const std::string& word, std::function<void()> then) {
    auto script = OpenSearchPage();
    script.push_back([word] { TypePersian(word); });
    script.push_back([this, then] {
      Enter();
      OneSlice();
      ASSERT_TRUE(Page()->IsSearchRunning());
      then();
    });
    return script;
  }
  // The search at rest: nothing running, the controls open, the search
  // button's faces at rest and no slice however long the clock goes on.
  void ExpectAtRest() {
    EXPECT_FALSE(Page()->IsSearchRunning());
    EXPECT_TRUE(Page()->AreControlsEnabled());
    EXPECT_EQ(Page()->SearchFaces(), 0);
    EXPECT_TRUE(NoMoreSlices());
  }
  // True when no slice runs however long the clock goes on.
  bool NoMoreSlices() {
    const int slices = Page()->SliceCount();
    for (int i = 0; i < 300; ++i) PumpMessage();
    return Page()->SliceCount() == slices;
  }
  void Enter() {
    shell::test::Press(VK_RETURN);
    PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
  }

  // Pixels of the hit list in the ink of its text.
  int InkInHitList() {
    PaintNow();
    const RECT r = Page()->HitList()->GetWindow()->GetWindowRect();
    Screen::Get().Composite();
    const Bitmap& frame = Screen::Get().Frame();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ToColorRef(frame.At(x, y)) == kInk;
    return n;
  }

  // The hit units of the engine's own run of `query` over the text words.
  std::vector<std::int32_t> EngineHits(const std::string& query) {
    KxTavlInfo& provider = *shell::Program::Get().provider;
    KxSrhParag engine(&provider, Page()->Words(0), 0, provider.GetUnitCount() - 1, 0);
    std::vector<std::int32_t> units;
    if (!engine.SetQuery(query.c_str())) return units;
    while (engine.SearchNext()) {}
    for (std::int32_t i = 0; i < engine.GetHitCount(); ++i) units.push_back(engine.GetHitUnit(i));
    return units;
  }
  std::vector<std::int32_t> PageHits() {
    std::vector<std::int32_t> units;
    KxAppSrhParag& s = *Page()->Search(0);
    for (std::int32_t i = 0; i < s.GetHitCount(); ++i) units.push_back(s.GetHitUnit(i));
    return units;
  }

  // The step after a search: a message box the search opened runs it in its
  // own loop; the box's text is kept and the box acknowledged.
  std::function<void()> TakeMessage(std::string& message) {
    return [this, &message] {
      if (!OpenBox()) return;
      message = OpenBox()->CurrentText();
      shell::test::Press(VK_RETURN);
    };
  }

  std::uint32_t now_ = 100000;
};

}  // namespace search::test
