// Every gallery of the program, one line each.
#include "gallery.h"
#include "listsgallery.h"
#include "toolkitgallery.h"

void RegisterGalleries() {
  static const bool done = [] {
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    RegisterGallery("lists", [] { return MakeListsGallery(); });
    return true;
  }();
  (void)done;
}
