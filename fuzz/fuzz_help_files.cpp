// The library's paragraph-indexed files that a text view shows (the help of
// each interface language, the about pages' texts) through their reader:
// every paragraph is the bytes its entry names when the entry lies in the
// file and keeps to the header's longest length, and the empty text
// otherwise; its measured length stays inside the text.
#include "data/tavlformat.h"
#include "foundation/kxviewparag.h"
#include "fuzzing.h"
#include "platform/littleendian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  KxViewParag source(fuzzing::WriteScratch("help", file));
  const std::int32_t count = size >= 4 ? platform::GetU16(data) : 0;
  const std::size_t longest = size >= 4 ? platform::GetU16(data + 2) : 0;
  FUZZ_CHECK(source.Failed() == (size < 4));
  FUZZ_CHECK(source.GetParagCount() == count);
  for (std::int32_t n = -1; n <= count; ++n) {
    const std::string_view text = source.GetParagText(n);
    std::string_view expected;
    const std::size_t entry = 4 + 6 * static_cast<std::size_t>(n);
    if (n >= 0 && n < count && entry + 6 <= size) {
      const std::size_t offset = platform::GetU32(data + entry), length = platform::GetU16(data + entry + 4);
      if (length <= longest && offset + length <= size) expected = file.substr(offset, length);
    }
    FUZZ_CHECK(text == expected);
    FUZZ_CHECK(static_cast<std::size_t>(source.GetParagLength(n)) <= text.size() + 1);
  }
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const int number : {data::kFileHelpFa, data::kFileHelpAr, data::kFileHelpEn, data::kFileAboutAuthorTextsFa,
                           data::kFileAboutBookTextsAr})
    seeds.AddLibraryFile(number);
}
