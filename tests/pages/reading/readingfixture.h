#pragma once
// The ground of the reading tests: the shell's test ground with the list,
// tree and edit windows, the book view as the host's page 0, and helpers
// to reach the page, press keys, click in the dialogs, find a footnote
// mark on the screen (readingprobe.h), count ink in a rectangle and write
// pictures under the build's screens/reading.
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "controls/controlwindows.h"
#include "data/kxtavlinfo.h"
#include "edit/editwindows.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingprobe.h"
#include "platform/colorref.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "shell/kxbasedlg.h"
#include "shell/program.h"
#include "shell/kxtvllang.h"
#include "shell/shellfixture.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "view/kxtabview.h"
#include "view/kxview.h"
#include "view/kxvdatamanager.h"

namespace pages::test {

using shell::test::Press;

class ReadingTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    controls::RegisterControlWindows();
    edit::RegisterEditWindows();
    shell::Parts::Get().makePage = [](int index, KxBaseDlg& host, KxTab& strip,
                                      KxItemBank& bank) -> std::unique_ptr<shell::HostPage> {
      if (index == 0) return std::make_unique<KxTavelView>(host, &strip, &bank);
      return nullptr;
    };
  }

  KxTavelView* Page() const {
    KxBaseDlg* host = main ? main->PageHost() : nullptr;
    return host && host->IsAlive() ? static_cast<KxTavelView*>(host->PageAt(0)) : nullptr;
  }
  static KxTavlInfo& Provider() { return *shell::Program::Get().provider; }

  // A point of a window of `width` x `height` centred on the screen.
  static platform::POINT InCentred(int width, int height, int x, int y) {
    const platform::SIZE s = platform::Screen::Get().Size();
    return {(s.cx - width) / 2 + x, (s.cy - height) / 2 + y};
  }
  static void ClickCentred(int width, int height, int x, int y) {
    platform::InjectClick(InCentred(width, height, x, y));
  }

  // A journey's first steps: the library opened on book `book`, the page
  // (from 1) and volume of the caret noted, then `then` (a dialog opened
  // over the book, say).
  std::vector<std::function<void()>> IntoBook(int book, int& page, int& section, std::function<void()> then) const {
    return {[] { Press('L'); }, [this, book] { Page()->OnSelectBook(1, book); },
            [this, &page, &section, then] {
              std::tie(page, section) = CaretPage();
              then();
            }};
  }

  // The global paragraph of the active view's caret.
  std::int32_t CaretParag() const {
    KxTavelView* page = Page();
    KxTabView* view = page ? page->ActiveView() : nullptr;
    if (!view) return -1;
    const std::int32_t first = Provider().GetBookFirstParag(page->CurrentBook());
    return first + view->GetCaretParagNo();
  }
  // The page (from 1) and volume (from 0) of the caret.
  std::pair<int, int> CaretPage() const {
    int book = 0, section = 0, page = 0;
    Provider().GetParagAddress(CaretParag(), &book, &section, &page);
    return {page + 1, section};
  }

  // The first and last paragraphs a view's window shows, {-1, -1} without
  // a window or lines.
  static std::pair<std::int32_t, std::int32_t> ShownRows(KxTabView* item) {
    KxView* view = item ? item->View() : nullptr;
    if (!view || view->Engine().GetFirstVisLine() < 0) return {-1, -1};
    return {view->Data().GetLineInfo(view->Engine().GetFirstVisLine()).parag,
            view->Data().GetLineInfo(view->Engine().GetLastVisLine()).parag};
  }

  static platform::POINT FindLink(KxTabView* view, std::int32_t* id = nullptr) { return probe::FindLink(view, id); }
  // A click on place `place` of skin table `table` in `dialog`'s client, as
  // the mouse gives it: a button of a dialog drawn from that table.
  static void ClickPlace(platform::Window* dialog, const char* table, const char* place) {
    const skins::Skin skin(*skins::FindTable(table), KxTvlLang::Program().GetLanguage(),
                           [](int number) { return Provider().GetDataFileName(number); });
    const platform::RECT r = skin.Place(place);
    platform::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    dialog->ClientToScreen(p);
    platform::InjectClick(p);
  }
  // How many pixels of `rect` (screen) are `colour`.
  static int PixelsOf(const platform::RECT& rect, platform::Pixel colour) {
    platform::Screen::Get().Composite();
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) n += (platform::Screen::Get().Frame().At(x, y) & 0xFFFFFF) == colour;
    return n;
  }
  static int Ink(const platform::RECT& rect) { return probe::Ink(rect); }
  static platform::RECT ScreenRect(platform::Window* w) { return w ? w->GetWindowRect() : platform::RECT{}; }

  static void Write(const std::string& name) {
    const std::string folder = std::string(TAVELON_BUILD_DIR) + "/screens/reading";
    std::filesystem::create_directories(folder);
    platform::Screen::Get().Composite();
    EXPECT_TRUE(platform::Screen::Get().WritePng(folder + "/" + name + ".png")) << name;
  }

  // Book `book`'s marks file in the test's research folder, and what it
  // holds now, read as its per-book view reads it.
  std::string MarksFileOf(int book) const { return research() + "/ViwFlg" + std::to_string(book + 1) + ".txt"; }
  KxVDataManager FiledMarks(int book) const { return FiledMarksIn(research(), book); }
  static KxVDataManager FiledMarksIn(const std::string& folder, int book) {
    KxVDataManager data;
    view::MarkCounters counters{};
    data.Load(counters, static_cast<std::int16_t>(book + 1), folder + "/ViwFlg" + std::to_string(book + 1) + ".txt",
              view::kAllMarkTypes, false);
    return data;
  }
};

}  // namespace pages::test
