// The commentary links (data file 116, the index of link numbers, and 117,
// their records) as the text-and-commentary page reads them: the first byte
// picks which of the two the input replaces beside the sample library's
// other, the second how many link numbers to read past the index's end.
// Every record given back names a book of the library and a paragraph
// inside it, and no more records than its entry counts; the files are read
// through the page's reader over a library copy, as the program opens them,
// and the books' paragraphs are the sample library's.
#include <algorithm>

#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "fuzzing.h"
#include "pages/reading/sharhlinks.h"

namespace {

// A paragraph inside its book of the sample library: the check the page
// asks of the reader.
bool InBook(std::int32_t parag, int book) {
  static KxTavlInfo info(fuzzing::SampleLibrary());
  const std::int32_t first = info.GetBookFirstParag(book), end = info.GetBookParagEnd(book);
  return first >= 0 && parag >= first && parag < end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const bool records = input.TakeByte() & 1;
  const int beyond = input.TakeByte() % 16;
  static fuzzing::LibraryCopy library;
  const int number = records ? data::kFileLinks : data::kFileLinkIndex;
  library.Put(number, input.Rest());
  pages::SharhLinkFiles files;
  files.Open(library.DataFile(data::kFileLinkIndex), library.DataFile(data::kFileLinks));
  FUZZ_CHECK(files.IsOpen());
  const std::int32_t count =
      static_cast<std::int32_t>(fuzzing::ReadFile(library.DataFile(data::kFileLinkIndex)).size() / 5);
  for (std::int32_t n = -1; n < std::min(count, 4000) + beyond; ++n) {
    const std::vector<pages::SharhLink> links = files.Read(n, InBook);
    FUZZ_CHECK(links.size() <= 127);
    FUZZ_CHECK(n >= 0 || links.empty());
    for (const pages::SharhLink& l : links) FUZZ_CHECK(l.book >= 0 && l.book < 75 && InBook(l.parag, l.book));
  }
  library.Restore(number);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.Add(std::string{'\0', '\2'} + fuzzing::ReadLibraryFile(data::kFileLinkIndex));
  seeds.Add(std::string{'\1', '\1'} + fuzzing::ReadLibraryFile(data::kFileLinks));
  seeds.Add(std::string{'\0', '\0'});
}
