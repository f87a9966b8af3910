/*
 * Holds the one set of dialog entries, created empty by the first Get().
 */
#include "pages/reading/readingdialogs.h"

namespace pages {

ReadingDialogs& ReadingDialogs::Get() {
  static ReadingDialogs dialogs;
  return dialogs;
}

}  // namespace pages
