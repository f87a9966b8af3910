#include "platform/rop.h"

namespace platform {

Pixel Rop3(int index, Pixel p, Pixel s, Pixel d) {
  switch (index) {
    case 0xCC:
      return s;
    case 0xF0:
      return p;
    case 0x88:
      return s & d;
    case 0xEE:
      return s | d;
    case 0x66:
      return s ^ d;
    case 0x5A:
      return p ^ d;
    case 0x55:
      return ~d & 0xFFFFFF;
    default:
      break;
  }
  // Bit i of the table is the result for pattern bit (i>>2)&1, source bit
  // (i>>1)&1 and destination bit i&1.
  Pixel out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(index & (1 << i))) continue;
    Pixel m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    out |= m;
  }
  return out & 0xFFFFFF;
}

Pixel Rop2(int mode, Pixel pen, Pixel d) {
  // The sixteen binary operations: mode - 1 is a truth table whose bit
  // (2 x pen bit + destination bit) gives the result.
  int table = mode - 1;
  Pixel out = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(table & (1 << i))) continue;
    bool pb = i & 2;
    bool db = i & 1;
    out |= (pb ? pen : ~pen) & (db ? d : ~d);
  }
  return out & 0xFFFFFF;
}

}  // namespace platform
