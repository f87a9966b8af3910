/*
 * Holds the fixed table of print faces and maps a symbol-face code to the character drawn for it.
 * Both are plain lookups that keep no changing state.
 */
#include "foundation/printfacetable.h"

#include "platform/codepage.h"

namespace foundation {

// The position is the face number, so the reserved entries must stay to keep later faces in place;
// kSymbolPrintFace (5) has to match ZendarSymbol_2.
const std::array<PrintFace, kPrintFaceCount>& PrintFaceTable() {
  static const std::array<PrintFace, kPrintFaceCount> table = {{
      {true, "ZendarLotus"},
      {true, "ZendarTraffic"},
      {true, "ZendarKoodak"},
      {true, "ZendarYaghout"},
      {true, "ZendarBadr"},
      {false, "ZendarSymbol_2"},
      {true, "ZendarTitr"},
      {false, "Reserved"},
      {false, "Reserved"},
      {true, "Quran1"},
      {false, "Quran2"},
      {false, "Quran3"},
      {false, "WingDing"},
      {false, "PrnTimes"},
      {false, "Courier New"},
      {false, "Times New Roman"},
  }};
  return table;
}

char32_t SymbolFaceCharacter(std::uint8_t code) {
  // Stars and florettes of the dingbats; the diamond heads the page number.
  static constexpr char32_t kOrnaments[26] = {0x2726, 0x2727, 0x2729, 0x272A, 0x272B, 0x272C, 0x272D, 0x272E, 0x272F,
                                              0x2741, 0x2731, 0x2732, 0x2733, 0x2734, 0x2756, 0x2735, 0x2736, 0x2737,
                                              0x2738, 0x2739, 0x273A, 0x273B, 0x273C, 0x273D, 0x273E, 0x273F};
  // The range test keeps the index within 0 to 25: 'o' gives 14, hence 0x2756.
  return code >= 'a' && code <= 'z' ? kOrnaments[code - 'a'] : platform::Cp1252ToUnicode(code);
}

}  // namespace foundation
