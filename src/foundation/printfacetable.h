#pragma once
// The print faces by face number, with the flag the paragraph manager reads
// when it justifies a line (kashidas only in the program's own faces).
#include <array>

namespace foundation {

constexpr int kPrintFaceCount = 16;

struct PrintFace {
  bool ownFace;
  const char* name;
};

const std::array<PrintFace, kPrintFaceCount>& PrintFaceTable();

}  // namespace foundation
