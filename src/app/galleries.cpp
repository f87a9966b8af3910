// Every gallery of the program, one line each.
#include "gallery.h"
#include "toolkitgallery.h"

void RegisterGalleries() {
  static const bool done = [] {
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    return true;
  }();
  (void)done;
}
