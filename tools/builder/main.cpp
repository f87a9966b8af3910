// tavelon-build-library SOURCES OUT: builds the library's numbered data files
// from the sources into OUT/DATA and checks them.
#include <chrono>
#include <cstdio>
#include <string>

#include "librarybuilder.h"
#include "librarystatistic.h"
#include "searchsteps.h"
#include "sourcereader.h"

// Exits with 2 for a wrong argument count and with 1 when reading or building fails, so a calling
// script can tell the two apart.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE-FOLDER OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  builder::Library library;
  builder::SourceReader reader;
  if (!reader.ReadFolder(argv[1], &library)) {
    std::fprintf(stderr, "%s\n", reader.Error().c_str());
    return 1;
  }
  builder::LibraryBuilder builder;
  // ReadFolder takes only .txt files, so the .dict files in this subfolder of the sources are not
  // read as books.
  for (auto& step : builder::SearchWriterSteps(std::string(argv[1]) + "/dictionary")) builder.AddStep(step);
  if (!builder.Build(library, argv[2], {})) {
    std::fprintf(stderr, "%s\n", builder.Error().c_str());
    return 1;
  }
  // Taken before the statistic is measured, so the printed time covers reading and building only.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("library: %zu paragraphs in %zu books, %zu contents nodes, %zu footnote groups, %zu links (%lld ms)\n",
              builder.GetLayout().paragraphs.size(), builder.GetLayout().books.size(), builder.GetLayout().nodes.size(),
              builder.GetLayout().footnoteGroups.size(), builder.GetLayout().links.size(),
              static_cast<long long>(ms.count()));
  // Measures every book, since no set is passed, with the composed paragraphs included.
  std::printf("%s\n", builder::DescribeStatistic(builder::MeasureLibrary(library)).c_str());
  return 0;
}
