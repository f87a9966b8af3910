// The annotations' texts: a text file of about 900 KB holding 9,000
// annotation texts, each read by its record's range as the list of
// annotations reads them, in file order and in a scattered order.
//
//   marks_bench [--texts N]
//
// A text costs what its own bytes cost, whatever the size of the file.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "marks/annottext.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  int texts = 9000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--texts") && i + 1 < argc) {
      texts = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: marks_bench [--texts N]\n");
      return 2;
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("marks_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "TvAntDat.cdf").string();
  std::vector<KxAnotData> records;
  {
    std::ofstream out(path, std::ios::binary);
    std::int32_t at = 0;
    for (int i = 0; i < texts; ++i) {
      const std::string text = "annotation " + std::to_string(i) + " " + std::string(80 + i % 40, 'x');
      out.write(text.c_str(), static_cast<std::streamsize>(text.size() + 1));
      KxAnotData d;
      d.textOffset = at;
      d.textLength = static_cast<std::int32_t>(text.size() + 1);
      records.push_back(d);
      at += d.textLength;
    }
  }
  std::printf("text file: %ju bytes, %d texts\n\n| step | ms |\n|---|---:|\n", fs::file_size(path), texts);
  auto readAll = [&](const std::vector<KxAnotData>& order) {
    std::size_t bytes = 0;
    const auto t = Clock::now();
    for (const KxAnotData& d : order) bytes += marks::ReadAnnotText(path, d).text.size();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    if (bytes == 0) std::fprintf(stderr, "marks_bench: no text read\n");
    return ms;
  };
  std::printf("| every text, in file order | %.3f |\n", readAll(records));
  std::vector<KxAnotData> scattered = records;
  std::shuffle(scattered.begin(), scattered.end(), std::mt19937(35));
  const double ms = readAll(scattered);
  std::printf("| every text, scattered | %.3f |\n", ms);
  std::printf("| one text (each, scattered) | %.4f |\n", ms / texts);
  fs::remove_all(folder);
  return 0;
}
