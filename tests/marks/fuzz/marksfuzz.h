// Fuzz entry points for the store file readers: each writes the bytes as the
// store's file and drives the store over it. Shared by the libFuzzer targets
// and by the replay test that runs in every build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace marksfuzz {

int AnnotationFiles(const std::uint8_t* data, std::size_t size);
int BookmarkFile(const std::uint8_t* data, std::size_t size);
int CategoryFile(const std::uint8_t* data, std::size_t size);
int AddressFile(const std::uint8_t* data, std::size_t size);

}  // namespace marksfuzz
