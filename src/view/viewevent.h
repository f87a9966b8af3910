#pragma once

namespace view {

// The numbers a text view sends its listeners with WM_VIEW_NOTIFY (wParam).
// A free view sends an event to each listener whose 16-bit mask shares a bit
// with the number; a view lent to a view item lets the item tell all of its
// listeners.
enum ViewEvent : int {
  kViewLinkEnter = 1,
  kViewLinkLeave = 2,
  kViewAnnotEnter = 3,
  kViewAnnotLeave = 4,
  kViewIconEnter = 5,
  kViewIconLeave = 6,
  kViewLinkDown = 7,  // also Enter on a link
  kViewLinkUp = 8,
  kViewAnnotDown = 9,
  kViewAnnotUp = 10,
  kViewIconDown = 11,
  kViewIconUp = 12,
  kViewTextDown = 13,
  kViewRightDown = 14,
  kViewTextUp = 15,
  kViewDoubleClick = 17,
  kViewParagChanged = 18,  // also a new source, a reload, an attach with text
  kViewFocus = 19,
  kViewFocusLost = 20,
  kViewBookmarkEnter = 21,
  kViewBookmarkLeave = 22,
  kViewBookmarkDown = 23,
  kViewBookmarkUp = 24,
  kViewWordChanged = 28,
};

}  // namespace view
