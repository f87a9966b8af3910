#pragma once
// What a list box asks of an edit it follows (the edit layer's KxEdit,
// which sits above the lists): the list moves to the entry that begins
// with the typed text, or to the typed position in a number edit.
#include <string>

namespace controls {

class FollowedEdit {
 public:
  virtual ~FollowedEdit() = default;
  // Input mode 0 to 3; 3 is number entry.
  virtual int GetDirection() = 0;
  // The text in reading order in language 0 (Persian), 1 (Arabic) or 2.
  virtual std::string GetTextAs(int language) = 0;
  // The number edit's numbers are 1-based row positions.
  virtual bool IsPositionNumber() = 0;
  virtual int GetInt() = 0;
};

}  // namespace controls
