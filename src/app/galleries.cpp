// Every gallery of the program, one line each.
#include "editsgallery.h"
#include "gallery.h"
#include "listsgallery.h"
#include "toolkitgallery.h"

void RegisterGalleries() {
  static const bool done = [] {
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    RegisterGallery("lists", [] { return MakeListsGallery(); });
    RegisterGallery("edits", [] { return MakeEditsGallery(); });
    return true;
  }();
  (void)done;
}
