#pragma once
// What the editor needs of the item whose window hosts it: the item's
// listeners, which receive the editor's events while it is attached, and
// the item's two scroll-bar items, which are then the editor's bars.
class KxTabScrollBar;

namespace edit {

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  virtual void InformListeners(int event) = 0;
  virtual KxTabScrollBar* VerticalBarItem() const = 0;
  virtual KxTabScrollBar* HorizontalBarItem() const = 0;
};

}  // namespace edit
