/*
 * Moves through the text by markup code, copied letter or converted character, keeping
 * shared.joining current for the next call of step.
 */
#include "convert/printwalk.h"

#include <algorithm>

#include "convert/findcharindex.h"

namespace conv {

namespace {

bool IsLetterByte(unsigned char b) { return b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

}  // namespace

void PrintWalk(std::string_view text, std::string& out, const PrintStep& step, std::string_view joiningList,
               PrintWalkRules rules, SharedState& shared) {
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
    // Looks at the source byte before, not the output: in "xab" the 'a' is copied and the 'b' goes
    // to step. A copied letter leaves the joining flag alone.
    if (rules.copyAfterX && i > 0 && IsLetterByte(b) && (text[i - 1] == 'x' || text[i - 1] == 'X')) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int taken = step(text, i, out);
    // A step that reports nothing consumed still moves one byte on, or the loop would not end.
    if (taken < 1) taken = 1;
    const std::size_t consumed = std::min<std::size_t>(static_cast<std::size_t>(taken), text.size() - i);
    const unsigned char last = ConvByteAt(text, i + consumed - 1);
    // Other bytes below 0x80, digits among them, leave the flag as it was.
    if (last >= 0x80) {
      shared.joining = ConvInList(joiningList, last) ? 1 : 0;
    } else if (last == ' ' || last == '\r' || last == '\n') {
      shared.joining = 0;
    }
    i += consumed;
  }
}

}  // namespace conv
