// The main of a target built without libFuzzer:
//
//   <target>_replay [--mutations N] [PATH...]   run the entry over the seeds,
//       N mutations of each (default 0), and every file under each PATH
//   <target>_replay --write-seeds FOLDER        write the seeds as files
//
// The tests run it over the target's kept regressions in every tree, so an
// input that once crashed a reader keeps being read; `make fuzz` writes the
// seeds it starts from with it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzzing.h"

namespace {

namespace fs = std::filesystem;

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Byte edits of the kinds that break sizes and offsets, always the same for
// the same seed.
std::string Mutate(std::string b, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = b.empty() ? 0 : rng() % b.size();
    switch (rng() % 6) {
      case 0:
        if (!b.empty()) b[at] = static_cast<char>(rng());
        break;
      case 1:
        b.resize(at);
        break;
      case 2:
        b.insert(at, 1, static_cast<char>(rng()));
        break;
      case 3:
        for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = (rng() % 2) ? '\xFF' : '\x80';
        break;
      case 4:
        if (!b.empty()) b.erase(at, 1 + rng() % 16);
        break;
      default:
        if (!b.empty()) b[at] = static_cast<char>(b[at] ^ (1 << (rng() % 8)));
    }
  }
  return b;
}

int WriteSeedFiles(const std::string& folder) {
  fuzzing::Seeds seeds;
  WriteSeeds(seeds);
  fs::create_directories(folder);
  int n = 0;
  for (const std::string& input : seeds.Inputs()) {
    std::ofstream(folder + "/seed-" + std::to_string(n++), std::ios::binary)
        .write(input.data(), std::streamsize(input.size()));
  }
  std::printf("%d seeds written to %s\n", n, folder.c_str());
  return n > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) return WriteSeedFiles(argv[2]);
  int mutations = 0;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc)
      mutations = std::atoi(argv[++i]);
    else
      paths.emplace_back(argv[i]);
  }
  fuzzing::Seeds seeds;
  WriteSeeds(seeds);
  if (seeds.Inputs().empty()) {
    std::fprintf(stderr, "the target has no seeds: is the sample library built?\n");
    return 1;
  }
  std::mt19937 rng(20261214);
  int runs = 0;
  for (const std::string& seed : seeds.Inputs()) {
    Run(seed);
    ++runs;
    for (int m = 0; m < mutations; ++m, ++runs) Run(Mutate(seed, rng));
  }
  int kept = 0;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;  // a target with nothing kept yet
    std::vector<fs::path> files;
    if (fs::is_directory(path, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(path, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.emplace_back(path);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      Run(std::string(std::istreambuf_iterator<char>(in), {}));
      ++kept;
    }
  }
  std::printf("%d seeds and mutations, %d kept inputs: every one read\n", runs, kept);
  return 0;
}
