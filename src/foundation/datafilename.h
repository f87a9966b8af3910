#pragma once
// The name of a numbered data file of the library, the one place that
// spells it: "Tvl" and the number in five digits, in the folder "DATA".

#include <cstdio>
#include <string>

namespace foundation {

inline std::string DataFileLeaf(int number) {
  char leaf[24];
  std::snprintf(leaf, sizeof leaf, "Tvl%05d.cdf", number < 0 ? 0 : number);
  return leaf;
}

}  // namespace foundation
