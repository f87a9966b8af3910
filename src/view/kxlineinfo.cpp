/*
 * Defines a laid-out line's destructor and its reset.
 */
#include "view/kxlineinfo.h"

KxLineInfo::~KxLineInfo() = default;

// The sentinel goes too, so even Entry(0) is out of range until glyphs are added again.
void KxLineInfo::Clear() {
  glyphs.clear();
  textEnd = ascent = descent = height = count = 0;
}
