/*
 * Holds the one maker function behind KxMakeTextPane, which returns null while no maker is set.
 */
#include "toolkit/kxtextpane.h"

namespace {

KxTextPaneMaker& Maker() {
  static KxTextPaneMaker maker;
  return maker;
}

}  // namespace

void KxSetTextPaneMaker(KxTextPaneMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<KxTextPane> KxMakeTextPane() { return Maker() ? Maker()() : nullptr; }
