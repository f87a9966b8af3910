// libFuzzer entry: the files the book chooser (writers' index and books,
// data files 54 and 55) and the book brief (index, texts, about entries)
// read, over arbitrary bytes. Built with clang as
// convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_pages_reading_files
//   build/fuzz/fuzz/fuzz_pages_reading_files -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "pages/reading/readingfiles_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readingfuzz::FuzzReadingFiles(data, size);
  return 0;
}
