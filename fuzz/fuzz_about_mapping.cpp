// The about boxes' files read whole or byte by byte: the mapping files that
// turn a row of the about dialog into a book (60/59, 58/57, 123 and their
// twins) and the printing files (132, 133, 224 to 227), read whole up to
// a zero byte. The first input bytes pick the row, the
// related row, the related count and where the input splits into the two
// mapping files; a book found is always one of the library's, and always
// the byte the rows point at.
#include "fuzzing.h"
#include "shell/kxaboatprog.h"
#include "shell/kxaboutzendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const int row = input.TakeByte() - 8;
  const int related = input.TakeByte() - 8;
  const int count = input.TakeByte();
  const std::size_t split = input.TakeByte();
  const std::string_view rest = input.Rest();
  const std::string_view firstBytes = rest.substr(0, std::min(split, rest.size()));
  const std::string_view rowBytes = rest.substr(firstBytes.size());
  const std::string first = fuzzing::WriteScratch("about-first.cdf", firstBytes);
  const std::string books = fuzzing::WriteScratch("about-books.cdf", rowBytes);
  for (const bool twoFiles : {false, true}) {
    const std::optional<int> book =
        KxAboatProg::BookOfRow(books, twoFiles ? first : std::string(), row, related, count);
    if (!book) continue;
    FUZZ_CHECK(*book >= 1 && *book <= 75);
    std::size_t at = static_cast<std::size_t>(row);
    if (twoFiles) {
      FUZZ_CHECK(related >= 0 && related < count && at < firstBytes.size());
      const auto firstEntry = static_cast<std::uint8_t>(firstBytes[at]);
      FUZZ_CHECK(firstEntry >= 1);
      at = static_cast<std::size_t>(related) + firstEntry - 1;
    }
    FUZZ_CHECK(at < rowBytes.size() && static_cast<std::uint8_t>(rowBytes[at]) == *book);
  }
  const std::optional<std::string> print = KxAboutZendar::ReadPrintFile(books);
  FUZZ_CHECK(print && print->size() <= rowBytes.size() && print->find('\0') == std::string::npos);
  FUZZ_CHECK(rowBytes.substr(0, print->size()) == *print);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.Add(std::string("\x08\x08\x02", 3) + char(fuzzing::ReadLibraryFile(60).size()) + fuzzing::ReadLibraryFile(60) +
            fuzzing::ReadLibraryFile(59));
  seeds.Add(std::string("\x0A\x08\x01", 3) + char(fuzzing::ReadLibraryFile(58).size()) + fuzzing::ReadLibraryFile(58) +
            fuzzing::ReadLibraryFile(57));
  seeds.Add(std::string("\x0C\x08\x00\x00", 4) + fuzzing::ReadLibraryFile(246));
}
