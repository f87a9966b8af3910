#include "view/kxprnabort.h"

#include <cstdio>

#include "foundation/devreport.h"

namespace view {

KxPrnAbort::KxPrnAbort() { UserAbort() = false; }

bool& KxPrnAbort::UserAbort() {
  static bool abort = false;
  return abort;
}

bool KxPrnAbort::CreateModeless() {
  created_ = true;
  return true;
}

void KxPrnAbort::DestroyWindow() {
  created_ = false;
  rangeSet_ = false;
}

void KxPrnAbort::SetPageRange(int first, int last) {
  first_ = first;
  last_ = last;
  rangeSet_ = true;
}

void KxPrnAbort::SetPage(int page) {
  if (!rangeSet_) {
    foundation::DevReport("Assertion failed : kxprnabort : SetPage before SetPageRange");
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Page  %d  of  %d", page, last_);
  pageText_ = text;
  std::snprintf(text, sizeof text, "%d%%", Percent(page, last_));
  percentText_ = text;
}

}  // namespace view
