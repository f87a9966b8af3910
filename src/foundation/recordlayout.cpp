/*
 * Converts between fixed-size text fields and strings.
 */
#include "foundation/recordlayout.h"

#include <algorithm>

namespace foundation {

std::string BoundedName(const std::uint8_t* field, std::size_t size) {
  const void* nul = std::memchr(field, 0, size);
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - field) : size;
  return std::string(reinterpret_cast<const char*>(field), n);
}

void PutName(std::uint8_t* field, std::size_t size, std::string_view name) {
  // Clearing the whole field first supplies the NUL and wipes old bytes after a shorter name. Size
  // must be at least 1; a field of 8 keeps 7 bytes.
  std::memset(field, 0, size);
  const std::size_t n = std::min(name.size(), size - 1);
  std::memcpy(field, name.data(), n);
}

}  // namespace foundation
