#pragma once
// The headless screen the control benchmarks draw on: the library's fonts
// opened, a 1024 x 768 screen, the toolkit's and the controls' windows
// registered and the fonts given to the toolkit.
#include <cstdio>
#include <string>

#include "controls/controlwindows.h"
#include "foundation/libraryfontmanager.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

// False, with `bench` naming itself on stderr, when the fonts cannot be read.
inline bool SetUpBenchScreen(foundation::LibraryFontManager& fonts, const char* bench, const std::string& folder) {
  if (!fonts.OpenErabData()) {
    std::fprintf(stderr, "%s: no fonts in %s\n", bench, folder.c_str());
    return false;
  }
  platform::ResetWindowSystem();
  platform::Screen::Get().SetSize(1024, 768);
  toolkit::RegisterToolkitWindows();
  controls::RegisterControlWindows();
  toolkit::Services::Get().fonts = &fonts;
  return true;
}
