// Every gallery of the program, one line each.
#include "chartsgallery.h"
#include "editsgallery.h"
#include "editorgallery.h"
#include "filedlggallery.h"
#include "fontdemo.h"
#include "gallery.h"
#include "helpgallery.h"
#include "keyboardgallery.h"
#include "listsgallery.h"
#include "toolkitgallery.h"
#include "viewgallery.h"

void RegisterGalleries() {
  // The initializer of a function's static runs on the first call only, so calling this again
  // registers nothing.
  static const bool done = [] {
    // The name is the key that --gallery is looked up by. A name used twice would keep just the
    // later maker, because registering assigns into the map. The lambda builds its gallery when it
    // is called, not here.
    RegisterGallery("fonts", [] { return MakeFontSheetGallery(); });
    RegisterGallery("toolkit", [] { return MakeToolkitGallery(); });
    RegisterGallery("lists", [] { return MakeListsGallery(); });
    RegisterGallery("view", [] { return MakeViewGallery(); });
    RegisterGallery("edits", [] { return MakeEditsGallery(); });
    RegisterGallery("editor", [] { return MakeEditorGallery(); });
    RegisterGallery("help", [] { return MakeHelpGallery(); });
    RegisterGallery("filedlg", [] { return MakeFileDialogGallery(); });
    RegisterGallery("charts", [] { return MakeChartsGallery(); });
    RegisterGallery("transition", [] { return MakeTransitionGallery(); });
    RegisterGallery("keyboard", [] { return MakeKeyboardGallery(); });
    return true;
  }();
  (void)done;
}
