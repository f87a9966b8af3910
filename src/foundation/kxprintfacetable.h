#pragma once
// The print faces by face number, with the flag the paragraph manager reads
// when it justifies a line (kashidas only in the program's own faces).
#include <array>

constexpr int kPrintFaceCount = 16;

struct KxPrintFace {
  bool ownFace;
  const char* name;
};

const std::array<KxPrintFace, kPrintFaceCount>& PrintFaceTable();
