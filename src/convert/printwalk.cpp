#include "convert/printwalk.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "convert/findcharindex.h"

namespace {

bool IsLetterByte(unsigned char b) {
  return b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

}  // namespace

void PrintWalk(std::string_view text, std::string& out, const PrintStep& step,
               std::string_view joiningList, PrintWalkRules rules, KxConvState& shared) {
  shared.joining = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\') {
      const std::size_t passed = MarkupPassThrough(text, i, out, rules.unknown);
      if (passed > 0) {
        i += passed;
        continue;
      }
    }
    const unsigned char b = ConvByteAt(text, i);
    if (rules.copyAfterX && i > 0 && IsLetterByte(b) && (text[i - 1] == 'x' || text[i - 1] == 'X')) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int taken = step(text, i, out);
    if (taken < 1) taken = 1;
    const std::size_t consumed = std::min<std::size_t>(static_cast<std::size_t>(taken), text.size() - i);
    const unsigned char last = ConvByteAt(text, i + consumed - 1);
    if (last >= 0x80) {
      shared.joining = ConvInList(joiningList, last) ? 1 : 0;
    } else if (last == ' ' || last == '\r' || last == '\n') {
      shared.joining = 0;
    }
    i += consumed;
  }
}

ConvFileStatus PrintWalkFile(std::istream& input, std::ostream& output, const PrintFileWalk& walk) {
  std::string text;
  if (!ConvReadAll(input, text)) return ConvFileStatus::ReadError;
  KxConvState shared;
  std::string converted;
  walk(text, converted, shared);
  output.write(converted.data(), static_cast<std::streamsize>(converted.size()));
  return output ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}
