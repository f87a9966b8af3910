#pragma once
// The search page in the real program over the sample library, run
// headless: the main window, the library's page host with the program's
// pages, keys and clicks injected, and a clock that moves one millisecond
// each time it is read, so that a search slice (which reads the clock once
// before it starts and once after each step) ends after a known number of
// steps.
#include <gtest/gtest.h>

#include <string>

#include "controls/controlwindows.h"
#include "edit/editwindows.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "pages/search/kxtavelsearch.h"
#include "platform/clock.h"
#include "programpages.h"
#include "shell/kxbasedlg.h"
#include "shell/shellfixture.h"
#include "toolkit/kxtabitem.h"

namespace search::test {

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
    platform::Clock::SetSource([this] { return ++now_; });
  }

  // Clicks the middle of an item's window.
  static void Click(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    const platform::RECT r = item->GetWindow()->GetWindowRect();
    platform::InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  // Types a Persian word with the keys of the Persian keyboard (layout 0),
  // as the query edit maps them.
  static void TypePersian(const std::string& utf8) {
    for (char32_t cp : Codepoints(utf8)) {
      const int key = KeyFor(cp);
      ASSERT_NE(key, 0) << "no key types U+" << std::hex << static_cast<unsigned>(cp);
      platform::InjectChar(key);
    }
  }

  // The key (a character of the US keyboard) that types a letter.
  static int KeyFor(char32_t cp) {
    for (int key = 33; key < 127; ++key) {
      const std::uint8_t typed = glyph::ScreenKeyRow(0)[static_cast<std::size_t>(key - 32)];
      const auto* row = typed ? glyph::ScreenRow(typed) : nullptr;
      if (row && row->cp == cp) return key;
    }
    return 0;
  }

  static std::u32string Codepoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
      for (int j = 1; j < n; ++j) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
      out += cp;
      i += static_cast<std::size_t>(n);
    }
    return out;
  }

  std::uint32_t now_ = 100000;
};

}  // namespace search::test
