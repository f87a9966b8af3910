// A complete library around the synthetic text: the sample library's
// books, writers and help as the builder reads them, each book's volumes
// replaced by paragraphs of the synthetic words, the fonts and skins of
// the built sample library copied beside the new data files.
#include <chrono>
#include <filesystem>

#include "benchlibrary.h"
#include "data/wordindexwriter.h"
#include "foundation/glyphcollation.h"
#include "librarybuilder.h"
#include "searchsteps.h"
#include "sourcereader.h"

namespace fs = std::filesystem;

bool WriteBenchLibrary(const std::string& builderSources, const std::string& sampleLibrary,
                       const std::string& outFolder, uint64_t totalWords, std::string& error,
                       BenchLibraryTimes* times) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
  BenchLibraryTimes measured;
  auto t = Clock::now();
  BenchLibrary bench;
  if (!MakeBenchLibrary("/usr/share/hunspell/fa_IR.dic", totalWords, 1, bench, error)) return false;
  measured.generate = seconds(t);
  builder::Library library;
  builder::SourceReader reader;
  if (!reader.ReadFolder(builderSources, &library)) {
    error = reader.Error();
    return false;
  }
  for (auto& [number, book] : library.books) {
    if (number < 0 || number >= 75) continue;
    const int32_t first = bench.bookStarts[size_t(number)];
    const int32_t end = number + 1 < 75 ? bench.bookStarts[size_t(number) + 1] : bench.UnitCount();
    builder::Volume volume;
    volume.name = book.volumes.empty() ? std::string() : book.volumes.front().name;
    for (int32_t u = first; u < end; ++u) {
      builder::Paragraph p;
      p.text = bench.UnitText(u);
      p.newPage = (u - first) % 20 == 0;
      volume.paragraphs.push_back(std::move(p));
    }
    if (volume.paragraphs.empty()) volume.paragraphs.emplace_back().text = bench.utf8[bench.byRank[0]];
    book.volumes.assign(1, std::move(volume));
    // A commentary's links point into the sample's texts, not these.
    book.commentaryOf = -1;
  }
  std::error_code ec;
  fs::remove_all(outFolder, ec);
  fs::create_directories(fs::path(outFolder) / "DATA", ec);
  // Fonts, skins and whatever else the builder does not write.
  fs::copy(fs::path(sampleLibrary) / "DATA", fs::path(outFolder) / "DATA",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy the sample library's files: " + ec.message();
    return false;
  }
  t = Clock::now();
  builder::LibraryBuilder libraryBuilder;
  for (auto& step : builder::SearchWriterSteps(builderSources + "/dictionary")) libraryBuilder.AddStep(step);
  if (!libraryBuilder.Build(library, outFolder, {true, false})) {
    error = libraryBuilder.Error();
    return false;
  }
  measured.builder = seconds(t);
  if (times) {
    // The index writer alone over the same words, into a scratch folder.
    const fs::path scratch = fs::path(outFolder) / "index-writer-alone";
    fs::create_directories(scratch, ec);
    const data::WordIndexFiles files{(scratch / "masks").string(), (scratch / "words").string(),
                                     (scratch / "postings").string(), (scratch / "packed").string()};
    t = Clock::now();
    data::WordIndexWriter writer(bench.bookStarts, glyph::CollationTable().data());
    for (int32_t u = 0; u < bench.UnitCount(); ++u)
      for (uint32_t w = bench.unitStart[size_t(u)]; w < bench.unitStart[size_t(u) + 1]; ++w)
        writer.Add(std::string_view(bench.bytes[bench.tokens[w]]), u, uint16_t(w - bench.unitStart[size_t(u)]));
    if (!writer.Write(files, &error)) return false;
    measured.indexWriter = seconds(t);
    fs::remove_all(scratch, ec);
    *times = measured;
  }
  return true;
}
