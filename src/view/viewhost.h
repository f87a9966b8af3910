#pragma once

namespace view {

// What the window of a text view does after its settings change. The
// view's core (viewcore.h) changes its state, tables and marks on its own
// and calls its host only while it has one, that is while the view has its
// window: without a window nothing is laid out or painted.
class ViewHost {
 public:
  virtual ~ViewHost();

  // Lay the visible text out again from the first visible line, keep the
  // caret's place in its line, invalidate (erasing when asked). After
  // changes that move text: indent, margins, border, removed marks.
  virtual void Refresh(bool erase) = 0;
  // Invalidate without erasing: only colours changed.
  virtual void Repaint() = 0;
  // The vertical margins or the border changed: place the text area and
  // the text window again (before the refresh that follows).
  virtual void UpdateTextArea() = 0;
  // A new source (or the same one anew): selection cleared when reset, scroll
  // range set, position 0 when goToTop, the window filled from the scroll
  // position, the caret at the first visible line, repaint, event 18.
  virtual void SourceChanged(bool goToTop, bool reset) = 0;
  // Marks of these types were loaded by paragraph and absolute character:
  // fill in their lines from the layout.
  virtual void ResolveMarkLines(int typeMask) = 0;
};

}  // namespace view
