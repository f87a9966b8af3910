#pragma once
// The ground of the text view window tests: the editor ground
// (support/ground/editorground.h: the program-wide objects, the toolkit,
// the library's fonts, the clipboard) with the view's window factories,
// and a top-level host window on which a view item with
// its scroll-bar item shows a real book of the sample library (book 0,
// Persian, through the data provider). Input is injected, time is the
// virtual clock, pixels are read from the composed screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxstrparag.h"
#include "foundation/kxbmp.h"
#include "foundation/services.h"
#include "platform/clipboard.h"
#include "platform/dib.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "support/ground/editorground.h"
#include "support/testimages.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"
#include "toolkit/toolkitfixture.h"
#include "view/booktables.h"
#include "view/kxtabview.h"
#include "view/kxview.h"
#include "view/viewwindows.h"
#include "viewtestsupport.h"

namespace viewtest {

// The sample library's data provider, opened once.
inline KxTavlInfo& Library() {
  static KxTavlInfo* info = [] {
    auto* provider = new KxTavlInfo(std::string(TAVELON_LIBRARY_DIR) + "/");
    EXPECT_TRUE(provider->IsUsable()) << provider->LoadError();
    return provider;
  }();
  return *info;
}

// A listener window that logs the view events it is sent.
class EventLog : public platform::Window {
 public:
  std::vector<int> events;
  std::vector<platform::LPARAM> senders;

  bool Make() { return Create("", "events", platform::WS_POPUP, {0, 0, 10, 10}, nullptr); }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    if (msg == WM_VIEW_NOTIFY) {
      events.push_back(static_cast<int>(w));
      senders.push_back(l);
      return 0;
    }
    return Window::WindowProc(msg, w, l);
  }
  int Count(int event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
  void Clear() {
    events.clear();
    senders.clear();
  }
};

using testing_support::ImageOf;

// A picture|mask image `width` wide when drawn: `picture` where `shape`
// holds, the background showing elsewhere.
inline std::unique_ptr<KxBmp> MaskedImage(int width, int height,
                                          const std::function<platform::COLORREF(int, int)>& picture,
                                          const std::function<bool(int, int)>& shape = {}) {
  return ImageOf(2 * width, height, [&](int x, int y) {
    const bool inside = !shape || shape(x % width, y);
    if (x >= width) return inside ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255);
    return inside ? picture(x, y) : platform::RGB(0, 0, 0);
  });
}
inline std::unique_ptr<KxBmp> MaskedImage(int width, int height, platform::COLORREF picture) {
  return MaskedImage(width, height, [=](int, int) { return picture; });
}

// Persian paragraphs of `repeat` sentences each (one sentence takes most
// of a line of the fixture's view).
inline void AddPersian(KxStrParag& source, int count, int repeat) {
  const std::string sentence = Markup(
      "{در این فصل از آداب نوشتن و خواندن سخن می‌رود و یاران گفته‌ها "
      "را "
      "به "
      "یاد "
      "می‌سپرند.} ");
  for (int i = 0; i < count; ++i) {
    std::string text;
    for (int r = 0; r < repeat; ++r) text += sentence;
    source.AddParag(text);
  }
}

// English paragraphs (code 110 makes each left to right).
inline void AddEnglish(KxStrParag& source, std::initializer_list<std::string_view> parags) {
  for (std::string_view text : parags) source.AddParag("\\G\\002" + std::string(text));
}

// Colours that tell the palette's roles apart on screen.
inline KxPalette TestPalette() {
  KxPalette p;
  p[0] = KxColor(0, 100, 0);      // pressed link
  p[1] = KxColor(255, 245, 200);  // the caret's paragraph
  p[2] = KxColor(200, 0, 0);      // marks
  p[3] = KxColor(0, 0, 0);        // text
  p[4] = KxColor(235, 240, 255);  // background
  p[5] = KxColor(150, 0, 150);    // marks elsewhere
  p[6] = KxColor(90, 90, 90);     // text elsewhere
  p[7] = KxColor(128, 64, 0);     // figures
  p[8] = KxColor(0, 0, 200);      // links
  p[9] = KxColor(40, 40, 120);    // selection
  p[10] = KxColor(255, 200, 200);
  p[11] = KxColor(255, 255, 255);
  return p;
}

// The headless clipboard the tests read.
inline platform::HeadlessClipboard& HeadlessClipboard() { return ground::HeadlessClipboard(); }

// The screen composed once, for reading many pixels.
inline platform::COLORREF PixelAt(int x, int y) { return platform::Screen::Get().PixelAt(x, y); }

// The editor ground (host window, item bank, factories, fonts) with the
// view's factory.
class ViewWindowTest : public ground::Hosted<ground::EditorGround> {
 protected:
  static constexpr platform::RECT kViewRect{40, 30, 640, 530};
  static constexpr int kBarWidth = 16;

  void SetUp() override {
    Hosted::SetUp();
    view::RegisterViewWindows();
    ASSERT_TRUE(events.Make());
    book.SetBook(0);
  }
  void TearDown() override {
    item.reset();
    bar.reset();
    events.DestroyWindow();
    Hosted::TearDown();
  }

  // A view item over `source` (the book by default) with a plain bar at its
  // side, set up like a book view; not yet shown.
  void MakeItem(KxParagraph* source = nullptr, const char* name = "BookView", int border = 2,
                platform::RECT r = kViewRect) {
    bar = std::make_unique<KxTabScrollBar>(bank.get(), "BookBar", r.right, r.top, r.right + kBarWidth, r.bottom, 16,
                                           nullptr, nullptr, false, 0, 100, 10, 2, nullptr);
    item = std::make_unique<KxTabView>(bank.get(), r.left, r.top, r.right, r.bottom, name, source ? source : &book,
                                       bar.get(), border, 1, 0);
    ASSERT_TRUE(SetUpBookTables(*item));
    item->SetAlignment(3);
    item->AddListener(&events);
  }
  // Shows the bar, then the view, and paints.
  void Show() {
    bar->Create(&host);
    item->Create(&host);
    platform::PumpUntilIdle();
  }
  void Hide() {
    item->Destroy();
    bar->Destroy();
    platform::PumpUntilIdle();
  }
  KxView* View() const { return item->View(); }
  // Screen coordinates of a point in the view's text coordinates.
  platform::POINT OnScreen(platform::POINT text) const {
    platform::POINT p{text.x + View()->TextOrigin().x, text.y + View()->TextOrigin().y};
    View()->ClientToScreen(p);
    return p;
  }
  // Clicks a second apart, so that two are never a double click.
  void Click(platform::POINT text) {
    platform::AdvanceClock(1000);
    platform::InjectClick(OnScreen(text));
    platform::PumpUntilIdle();
  }
  void Key(int vk, std::initializer_list<int> held = {}) {
    for (int h : held) platform::InjectKey(h, true);
    platform::InjectKeyPress(vk);
    for (int h : held) platform::InjectKey(h, false);
    platform::PumpUntilIdle();
  }
  void Focus() {
    View()->SetFocus();
    platform::PumpUntilIdle();
  }
  // The caret's text-coordinate point, one pixel into its entry.
  platform::POINT CaretPoint() const { return View()->GetCaret().point; }
  // Writes the screen to the build tree's screens/ folder.
  static void WriteScreen(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TAVELON_BUILD_DIR) / "screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(platform::Screen::Get().WritePng((folder / (name + ".png")).string()));
  }

  // A part of the screen enlarged `scale` times, for looking at details.
  static void WriteZoom(const std::string& name, const platform::RECT& part, int scale) {
    platform::Screen::Get().Composite();
    const platform::Bitmap& frame = platform::Screen::Get().Frame();
    platform::Bitmap zoom(part.Width() * scale, part.Height() * scale, platform::BitmapKind::Color);
    for (int y = 0; y < zoom.Height(); ++y)
      for (int x = 0; x < zoom.Width(); ++x) zoom.Set(x, y, frame.At(part.left + x / scale, part.top + y / scale));
    const std::filesystem::path folder = std::filesystem::path(TAVELON_BUILD_DIR) / "screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(platform::WriteBitmapPng(zoom, (folder / (name + ".png")).string()));
  }

  EventLog events;
  KxBookParag book{&Library()};
  std::unique_ptr<KxTabScrollBar> bar;
  std::unique_ptr<KxTabView> item;
};

}  // namespace viewtest
