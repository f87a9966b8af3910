// The about box's texts (data files 47, 48 and their twins): every run the
// first two input bytes choose is either refused or read, and each
// paragraph read stays inside the longest length the file gives.
#include "fuzzing.h"
#include "shell/kxabdpar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const int first = input.TakeByte();
  const int count = input.TakeByte();
  KxAboutDataPar texts(fuzzing::WriteScratch("about-texts.cdf", input.Rest()));
  const int32_t all = texts.GetParagCount();
  FUZZ_CHECK(all >= 0 && all == texts.FileParagCount());
  const bool taken = texts.SetParagRange(first, count);
  FUZZ_CHECK(taken == (first + count <= all));
  const int32_t shown = texts.GetParagCount();
  FUZZ_CHECK(shown == (taken ? count : all));
  for (int32_t n = -1; n <= shown && n < 400; ++n) {
    const std::string_view text = texts.GetParagText(n);
    FUZZ_CHECK(text.size() <= input.Rest().size());
    if (n < 0 || n == shown) FUZZ_CHECK(text.empty());
  }
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (int file : {47, 48, 230, 231}) {
    const std::string bytes = fuzzing::ReadLibraryFile(file);
    seeds.Add(std::string("\x01\x02", 2) + bytes.substr(0, 4096));
  }
}
