#pragma once
// Galleries: sheets of one family of controls over the sample library,
// for looking at them before the pages that use them exist
// (tavelon --gallery NAME). Each registers itself by name in
// RegisterGalleries (galleries.cpp), one line per gallery.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commandline.h"
#include "platform/window.h"
#include "foundation/language.h"

class KxFontManager;
class KxImage;
class KxItemBank;
class KxTabPage;

// What a gallery is built with.
struct GallerySession {
  KxFontManager& fonts;
  KxItemBank& bank;
  foundation::Language language;
  std::string libraryFolder;
};

class Gallery {
 public:
  virtual ~Gallery() = default;
  // Builds the gallery's windows on the screen; false with `error`.
  virtual bool Open(const GallerySession& session, std::string& error) = 0;
  // Before the keys of a headless run: what its picture should show.
  virtual void Stage() {}
};

// A sheet's background: the skin's window picture, or the plain panel
// colour when the skin has none.
void DrawGallerySheet(platform::DC* dc, KxImage* picture, const platform::RECT& client);

// A sheet's keys over a page of items: Tab and Shift+Tab move the focus
// through them, Esc ends the gallery; true when the key was one of those.
bool GallerySheetKey(const platform::MSG& msg, KxTabPage& page);

// The screen behind a gallery's sheet, in the desktop's colour. Open covers
// the screen with it and puts `sheet` on it, centred, with the size of
// `window` (the skin's "window" place); false with `error`.
class GalleryDesk : public platform::Window {
 public:
  bool Open(platform::Window& sheet, const platform::RECT& window, std::string& error);
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
};

using GalleryMaker = std::function<std::unique_ptr<Gallery>()>;

void RegisterGallery(const std::string& name, GalleryMaker maker);
// Null for a name nobody registered.
std::unique_ptr<Gallery> MakeGallery(const std::string& name);
std::vector<std::string> GalleryNames();
// Registers every gallery of the program (once).
void RegisterGalleries();

// Runs the gallery the command line names, on the desktop or headless;
// the exit code.
int RunGallery(const CommandLine& line);
