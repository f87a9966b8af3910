#include "foundation/kxalignpad.h"

// The font manager's own padding replaces this body once font records are
// available to the foundation; till then a width cannot be measured.
std::string KxPadToWidth(int, const KxFontRecord*, std::string_view text) { return std::string(text); }
