/*
 * Searches byte lists and reads parallel lists by the index found. The membership and joining
 * tests rest on one linear search that returns the first match.
 */
#include "convert/findcharindex.h"

namespace conv {

int FindCharIndex(std::string_view list, unsigned char byte) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<unsigned char>(list[i]) == byte) return static_cast<int>(i);
  }
  // The view leaves out the terminator, so byte 0 gets the index size(): 3 for a three-byte list,
  // 0 for an empty one.
  return byte == 0 ? static_cast<int>(list.size()) : -1;
}

int FindListIndex(std::string_view list, unsigned char byte) {
  if (byte == 0) return -1;
  return FindCharIndex(list, byte);
}

bool ConvInList(std::string_view list, unsigned char byte) { return FindListIndex(list, byte) >= 0; }

unsigned char ConvParallelEntry(std::string_view parallel, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parallel.size()) return 0;
  return static_cast<unsigned char>(parallel[static_cast<std::size_t>(index)]);
}

bool ConvJoinsThrough(std::string_view set, std::string_view transparent, unsigned char b1, unsigned char b2,
                      unsigned char b3) {
  if (ConvInList(set, b1)) return true;
  if (!ConvInList(transparent, b1)) return false;
  if (ConvInList(set, b2)) return true;
  // b3 is the last byte examined, so a third transparent byte that is not in the set gives false.
  return ConvInList(transparent, b2) && ConvInList(set, b3);
}

}  // namespace conv
