#include "convert/runtimeroutines.h"

namespace conv {

int ConvTranscribeControl(unsigned char c, std::string& out) {
  // Control bytes 0x10..0x1F become the hex digit of their low half, so a
  // transcribed text stays readable and reversible by eye.
  static constexpr char kCharacters[] = "0123456789ABCDEF";
  if (c >= 0x10 && c <= 0x1F) {
    out.push_back(kCharacters[c - 0x10]);
    if (c == 0x1C) out.push_back('U');
    if (c == 0x1D) out.push_back('u');
  } else {
    out.push_back(static_cast<char>(c));
  }
  return 1;
}

}  // namespace conv
