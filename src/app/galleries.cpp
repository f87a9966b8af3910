// Every gallery of the program, one line each.
#include "gallery.h"
#include "toolkitgallery.h"
#include "viewgallery.h"

void RegisterGalleries() {
  static const bool done = [] {
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    RegisterGallery("view", [] { return MakeViewGallery(); });
    return true;
  }();
  (void)done;
}
