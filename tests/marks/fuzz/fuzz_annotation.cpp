// libFuzzer target: arbitrary bytes as the file of one store.
#include "marks/fuzz/marksfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return marksfuzz::AnnotationFiles(data, size);
}
