// stringgen: turns the three interface text tables into the C++ source the
// program is built with, refusing a table that lacks an entry or holds one
// that cannot be written. Run by the build:
//   stringgen OUT.cpp PERSIAN.txt ARABIC.txt ENGLISH.txt
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/atomicfile.h"
#include "stringtable.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: stringgen OUT.cpp PERSIAN.txt ARABIC.txt ENGLISH.txt\n");
    return 2;
  }
  std::map<int, std::string> converted[stringgen::kLanguages];
  int problems = 0;
  for (int language = 0; language < stringgen::kLanguages; ++language) {
    const char* path = argv[2 + language];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "stringgen: cannot read %s\n", path);
      return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const stringgen::SourceTable table = stringgen::ParseTable(text);
    for (const std::string& problem : table.problems) {
      std::fprintf(stderr, "stringgen: %s: %s\n", path, problem.c_str());
      ++problems;
    }
    for (const auto& [entry, utf8] : table.texts) {
      std::string error;
      if (auto bytes = stringgen::ConvertEntry(entry, utf8, foundation::kAllLanguages[language], error)) {
        converted[language][entry] = std::move(*bytes);
      } else {
        std::fprintf(stderr, "stringgen: %s: entry %d cannot be written: %s\n", path, entry, error.c_str());
        ++problems;
      }
    }
  }
  if (problems) return 1;
  std::string error;
  if (!platform::WriteFileAtomically(platform::LinuxPath{argv[1]}, stringgen::GenerateSource(converted), &error)) {
    std::fprintf(stderr, "stringgen: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
