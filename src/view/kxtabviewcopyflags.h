#pragma once
// Which groups KxTabView::CopyFrom copies from another view item, one flag
// a group (non-zero: copy), in the order the copy takes them.
#include <cstdint>

struct KxTabViewCopyFlags {
  std::uint8_t pressedLinkId = 1;
  std::uint8_t caretEnabled = 1;
  std::uint8_t selectionEnabled = 1;
  std::uint8_t borderStyle = 1;
  std::uint8_t state = 1;  // the formatting state
  std::uint8_t info = 1;   // the formatting tables
  std::uint8_t nextMarkId = 1;
  std::uint8_t nextHilitId = 1;
  std::uint8_t nextAnnotId = 1;
  std::uint8_t nextBookmarkId = 1;
  std::uint8_t selEnd = 1;
  std::uint8_t selAnchor = 1;
  std::uint8_t marks = 1;
  std::uint8_t bookmarks = 1;
  std::uint8_t annotMarks = 1;
  std::uint8_t hilits = 1;
  std::uint8_t firstLine = 1;
  std::uint8_t caret = 1;

  // Every flag clear, to set a few by hand.
  static KxTabViewCopyFlags None() { return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }
};
static_assert(sizeof(KxTabViewCopyFlags) == 18, "eighteen one-byte flags");
