/*
 * Holds the whole input and the whole result in memory between reading and writing, and returns
 * the status of the first stage that fails.
 */
#include "convert/convfiledriver.h"

#include <istream>
#include <ostream>

#include "convert/convbytes.h"

namespace conv {

ConvFileStatus ConvFileOnStreams(std::istream& input, std::ostream& output, const ConvFileBytes& convert) {
  std::string text;
  if (!ConvReadAll(input, text)) return ConvFileStatus::ReadError;
  std::string converted;
  const ConvFileStatus status = convert(text, converted);
  if (status != ConvFileStatus::Ok) return status;
  output.write(converted.data(), static_cast<std::streamsize>(converted.size()));
  return output ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}

void ConvTickPerWindow(std::size_t size, const std::function<void()>& tick) {
  // Calling an empty std::function would throw.
  if (!tick) return;
  // A partial window counts too: 2500 bytes tick three times, 1000 once, 0 not at all.
  for (std::size_t read = 0; read < size; read += 1000) tick();
}

}  // namespace conv
