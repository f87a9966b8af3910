// The about box's lists (data files 45, 46, 49, 50 and their twins): the
// first input byte picks the main or the related list and the next two a
// run of the related one; every row reads without leaving the file, a
// refused run changes nothing, and rows past the end have no key.
#include "fuzzing.h"
#include "shell/kxabmlst.h"
#include "shell/kxabrlst.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const bool related = input.TakeByte() & 1;
  const int first = input.TakeByte();
  const int count = input.TakeByte();
  const std::string path = fuzzing::WriteScratch("about-list.cdf", input.Rest());
  if (!related) {
    KxAboutMainList list(path);
    FUZZ_CHECK(list.GetCount() == static_cast<int32_t>(input.Rest().size() / 43));
    for (int32_t n = 0; n < list.GetCount() && n < 400; ++n) {
      const std::string_view key = list.GetKey(n, 0);
      FUZZ_CHECK(key.size() < 35 && (key.empty() || key.back() != ' '));
      list.GetText(n);
    }
    FUZZ_CHECK(list.GetKey(list.GetCount(), 0).data() == nullptr);
    return 0;
  }
  KxAboutRelatList list(path);
  const int32_t records = list.GetCount();
  FUZZ_CHECK(records == static_cast<int32_t>(input.Rest().size() / 41));
  const bool taken = list.SetRange(first, count);
  FUZZ_CHECK(taken == (first + count <= records));
  FUZZ_CHECK(list.GetCount() == (taken ? count : records));
  for (int32_t n = 0; n < list.GetCount() && n < 400; ++n) {
    FUZZ_CHECK(list.GetKey(n, 0).size() < 35);
    list.GetText(n);
  }
  FUZZ_CHECK(list.GetKey(list.GetCount(), 0).data() == nullptr);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (int file : {45, 49, 228, 232}) seeds.Add(std::string("\x00\x00\x00", 3) + fuzzing::ReadLibraryFile(file));
  for (int file : {46, 50, 229, 233}) seeds.Add(std::string("\x01\x01\x02", 3) + fuzzing::ReadLibraryFile(file));
}
