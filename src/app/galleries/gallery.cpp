/*
 * Keeps the table of gallery makers by name and runs the one the command line asks for. A run
 * registers the makers, builds the chosen gallery, sets up the services its controls draw on
 * (fonts, language, string converter, item bank, tooltip), and then hands two callbacks to the
 * screen runner: one opens the gallery, the other stages it. Several global services point at
 * locals of the run, so the order of the teardown matters. The desk window and the sheet helpers
 * are shared by the galleries themselves.
 */
#include "gallery.h"

#include <cstdio>
#include <map>

#include "controls/controlwindows.h"
#include "convert/kxconvrt.h"
#include "edit/editwindows.h"
#include "foundation/kximage.h"
#include "foundation/kxstrings.h"
#include "foundation/libraryfontmanager.h"
#include "foundation/kxsuperlang.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "screenrun.h"
#include "skins/skintable.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabwin.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/windowfactory.h"

namespace {

// As a function's static the map is built on first use, so it is ready whoever registers first.
// Its keys are sorted, which makes the list of names alphabetical.
std::map<std::string, GalleryMaker>& Registry() {
  static std::map<std::string, GalleryMaker> registry;
  return registry;
}

// The interface language of a gallery run: its tooltip fonts are the
// program's (Persian 94, English 0); it has no string tables of its own.
class GalleryLanguage : public KxSuperLang {
 public:
  GalleryLanguage() : KxSuperLang("Language") {
    tipFont1_ = 0;
    tipFont2_ = 94;
  }
  void SetArabicTexts() override {}
  void SetEnglishTexts() override {}
  void SetFarsiTexts() override {}
};

}  // namespace

void DrawGallerySheet(platform::DC* dc, KxImage* picture, const platform::RECT& client) {
  if (picture)
    picture->Draw(dc, 0, 0);
  else
    dc->FillSolidRect(client, skins::kCream);
}

bool GallerySheetKey(const platform::MSG& msg, KxTabPage& page) {
  if (msg.message != platform::WM_KEYDOWN) return false;
  if (msg.wParam == platform::VK_ESCAPE) {
    platform::PostQuitMessage(0);
    return true;
  }
  if (msg.wParam != platform::VK_TAB) return false;
  // The high bit of the key state is set while Shift is held, and then the focus moves backwards.
  page.MoveFocus(!(platform::GetKeyState(platform::VK_SHIFT) & 0x8000), true);
  return true;
}

bool GalleryDesk::Open(platform::Window& sheet, const platform::RECT& window, std::string& error) {
  const platform::SIZE screen = platform::Screen::Get().Size();
  if (!Create("", "Tavelon", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr)) {
    error = "cannot make the gallery's window";
    return false;
  }
  // Half of the spare room goes on either side: a sheet 620 wide on a screen of 1024 starts at
  // 202.
  const int x = (screen.cx - window.Width()) / 2, y = (screen.cy - window.Height()) / 2;
  sheet.Create("", "", platform::WS_CHILD | platform::WS_VISIBLE, window.Offset(x, y), this);
  return true;
}

platform::LRESULT GalleryDesk::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (msg == platform::WM_ERASEBKGND) {
    // For this message wParam carries the device context to paint on; the result 1 says that the
    // background is done.
    reinterpret_cast<platform::DC*>(wParam)->FillSolidRect(GetClientRect(),
                                                           platform::GetSysColor(platform::COLOR_BACKGROUND));
    return 1;
  }
  return Window::WindowProc(msg, wParam, lParam);
}

void RegisterGallery(const std::string& name, GalleryMaker maker) { Registry()[name] = std::move(maker); }

std::unique_ptr<Gallery> MakeGallery(const std::string& name) {
  // One lookup serves both cases, so an unknown name yields null and adds no empty entry, as
  // indexing the map would.
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second();
}

std::vector<std::string> GalleryNames() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : Registry()) names.push_back(name);
  return names;
}

int RunGallery(const CommandLine& line) {
  RegisterGalleries();
  std::unique_ptr<Gallery> gallery = MakeGallery(line.gallery);
  if (!gallery) {
    std::string names;
    for (const std::string& n : GalleryNames()) names += " " + n;
    std::fprintf(stderr, "tavelon: no gallery \"%s\"; there are:%s\n", line.gallery.c_str(), names.c_str());
    // An unknown name leaves before any global service is set, so there is nothing to take down
    // here.
    return 2;
  }
  // A gallery starts afresh every time and keeps nothing: its items save
  // their state into a profile of their own, in memory.
  platform::SetAppProfile(std::make_unique<platform::Profile>());
  foundation::LibraryFontManager fonts(line.libraryFolder);
  GalleryLanguage language;
  language.SetLanguage(line.language.value_or(foundation::Language::Persian));
  toolkit::RegisterToolkitWindows();
  controls::RegisterControlWindows();
  edit::RegisterEditWindows();
  // The string conversions of the lower layers (the clipboard's text) go
  // through the program's converter.
  foundation::SetStringConverter(
      [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
  auto bank = std::make_unique<KxItemBank>();
  toolkit::Services& services = toolkit::Services::Get();
  // The services hold plain pointers to locals of this function, which is why they are cleared
  // before it returns.
  services.fonts = &fonts;
  services.language = &language;
  KxTabWin::SetToolTipDelays(200, 8000, 200);
  KxToolTip tip(94, 0, language.GetLanguage());

  ScreenRun run;
  run.size = line.size;
  run.screenshot = line.screenshot;
  run.keys = line.keys;
  const int code = RunOnScreen(
      run,
      [&] {
        // Missing fonts are reported but do not stop the run; the gallery still opens, without
        // texts.
        if (!fonts.OpenErabData())
          std::fprintf(stderr, "tavelon: no fonts in %s/DATA; texts are not drawn.\n", line.libraryFolder.c_str());
        if (tip.Create(nullptr)) services.toolTip = &tip;
        // The tooltip sees the messages first, and the result false lets them go on to their
        // windows.
        platform::SetPreTranslateHook([&](platform::MSG& msg) {
          if (tip.IsAlive()) tip.RelayEvent(msg);
          return false;
        });
        std::string error;
        if (!gallery->Open({fonts, *bank, language.GetLanguage(), line.libraryFolder}, error)) {
          std::fprintf(stderr, "tavelon: %s\n", error.c_str());
          return false;
        }
        return true;
      },
      [&] { gallery->Stage(); });
  // The gallery goes first, since its windows were built on the bank, the fonts and the services.
  // Then the hook and the services let go of the tooltip before its window is destroyed, and the
  // bank and the fonts follow.
  gallery.reset();
  foundation::SetStringConverter(nullptr);
  platform::SetPreTranslateHook(nullptr);
  services = toolkit::Services{};
  tip.DestroyWindow();
  bank.reset();
  fonts.FreeFonts();
  return code;
}
