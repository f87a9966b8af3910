#include "foundation/printfacetable.h"

namespace foundation {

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

}  // namespace foundation
