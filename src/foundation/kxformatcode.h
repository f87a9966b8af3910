// One item of marked-up text as the format-code reader (kxfsm.h) reports it.
#pragma once

#include <cstdint>

namespace foundation {

// Where a code acts: on the view (general), on the paragraph's formatting,
// or inside the paragraph's content (plain characters are of this class).
enum CodeClass : int32_t { kClassGeneral = 0, kClassParagraph = 1, kClassCharacter = 2 };

}  // namespace foundation

struct KxFormatCode {
  int32_t code = 0;  // the code number; 0 for a plain character
  int32_t p1 = 0;    // for a plain character: its byte value
  int32_t p2 = 0;
  int32_t p3 = 0;
  int32_t p4 = 0;
  int32_t p5 = 0;
  int32_t p6 = 0;
  int32_t letter = 0;  // the code letter; 0 for a plain character
  int32_t codeClass = foundation::kClassGeneral;
};
