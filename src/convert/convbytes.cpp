/*
 * Appends a stream's remaining bytes to a string in fixed windows.
 */
#include "convert/convbytes.h"

#include <istream>

namespace conv {

bool ConvReadAll(std::istream& input, std::string& text) {
  char window[1000];
  // A short last read fails but still leaves bytes, which gcount reports.
  while (input.read(window, sizeof window) || input.gcount() > 0) {
    text.append(window, static_cast<std::size_t>(input.gcount()));
    if (input.eof()) break;
  }
  return !input.bad();
}

}  // namespace conv
