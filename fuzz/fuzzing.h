// What every fuzz target shares. A target is one file, fuzz_<reader>.cpp,
// that defines two functions:
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
//   void WriteSeeds(fuzzing::Seeds& seeds);
//
// The first drives the reader over one input through its public entry, as
// the program does, and stops the run (FUZZ_CHECK) when an answer lies
// outside what the reader promises. The second hands out the inputs the
// fuzzer starts from, made from the sample library and the tests' fixtures
// at run time. Built with libFuzzer (the clang fuzz tree) the file is a
// fuzzer; built with replay.cpp (every tree) it is a program that runs the
// entry over the seeds, mutations of them and the kept regressions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// A broken promise: the message names the target's check, then abort() so
// that libFuzzer keeps the input and the replay fails.
[[noreturn]] void CheckFailed(const char* file, int line, const char* condition);

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::fuzzing::CheckFailed(__FILE__, __LINE__, #condition))

// The inputs a target starts from.
class Seeds {
 public:
  void Add(std::string_view bytes) { inputs_.emplace_back(bytes); }
  // The first `limit` bytes of a file of the sample library.
  void AddLibraryFile(int number, std::size_t limit = SIZE_MAX);
  // A selector byte, then the bytes: for targets whose first byte picks
  // which file or form the rest is.
  void AddSelected(std::uint8_t selector, std::string_view bytes);
  const std::vector<std::string>& Inputs() const { return inputs_; }

 private:
  std::vector<std::string> inputs_;
};

// The input, read from the front: a target takes its choices first and
// hands the rest to the reader.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}
  // 0 once the input is used up.
  std::uint8_t TakeByte();
  std::string_view Rest() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// The folder of the built sample library (holding DATA), or the one
// TAVELON_LIBRARY names, with a trailing slash, as the data provider takes it.
const std::string& SampleLibrary();
// A file of the sample library's DATA folder by number; empty when missing.
std::string ReadLibraryFile(int number);

// A folder of this process in memory (/dev/shm where there is one), removed
// at exit, for the files a target writes; and a file written in it.
const std::string& Scratch();
std::string WriteScratch(const std::string& name, std::string_view bytes);
std::string ReadFile(const std::string& path);

// A library folder whose files are the sample library's, except those a
// target replaces with its input: the provider and the readers above it
// open a whole library, so a damaged file reaches the deep paths.
class LibraryCopy {
 public:
  LibraryCopy();
  // Folder with a trailing slash.
  const std::string& Folder() const { return folder_; }
  std::string DataFile(int number) const;
  void Put(int number, std::string_view bytes);
  // The sample library's file again.
  void Restore(int number);

 private:
  std::string folder_;
};

}  // namespace fuzzing

// Defined by each target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
void WriteSeeds(fuzzing::Seeds& seeds);
