#pragma once
// The caret of a text view: a position with its place on screen.
#include <cstdint>

#include "platform/geometry.h"
#include "view/kxvpos.h"

class KxViewCaret : public KxVPos {
 public:
  KxViewCaret() = default;
  // The text offset is not taken: the caret finds its own when it is placed.
  explicit KxViewCaret(const KxVPos& pos) : KxVPos(pos.parag, pos.line, pos.charInLine, pos.absChar) {}
  KxViewCaret(const KxViewCaret&) = default;
  KxViewCaret& operator=(const KxViewCaret&) = default;
  ~KxViewCaret() override;

  std::int32_t height = 0;  // the caret line's height minus 4
  platform::POINT point;    // client coordinates of the caret's top end
};
