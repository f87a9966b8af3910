/*
 * Keeps one program-wide maker function; registering replaces it, and each pane request calls
 * whichever is current.
 */
#include "toolkit/textpane.h"

namespace toolkit {

namespace {

TextPaneMaker& Maker() {
  static TextPaneMaker maker;
  return maker;
}

}  // namespace

void SetTextPaneMaker(TextPaneMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<TextPane> MakeTextPane() { return Maker() ? Maker()() : nullptr; }

}  // namespace toolkit
