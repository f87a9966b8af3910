// Every gallery of the program, one line each.
#include "editorgallery.h"
#include "gallery.h"
#include "toolkitgallery.h"

void RegisterGalleries() {
  static const bool done = [] {
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    RegisterGallery("editor", [] { return MakeEditorGallery(); });
    return true;
  }();
  (void)done;
}
