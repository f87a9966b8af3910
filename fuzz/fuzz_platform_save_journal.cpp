// The journal an in-place save leaves in the program's save folder, read at
// the next start to finish or undo the save: whatever lies there by then is
// read, and only a journal exactly as a save writes it may name a file to
// write into.
#include <string>
#include <string_view>

#include "fuzzing.h"
#include "platform/inplacesave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto journal = platform::ParseInPlaceJournal(text, &error);
  // Refused with a reason, or taken only as it would be written again.
  FUZZ_CHECK(journal ? error.empty() : !error.empty());
  if (journal) {
    FUZZ_CHECK(!journal->file.empty() && journal->file[0] == '/');
    FUZZ_CHECK(platform::FormatInPlaceJournal(*journal) == text);
  }
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.Add(platform::FormatInPlaceJournal({"/home/reader/notes.txt", 5242880, 0x0123456789abcdefu, 5238559, 42}));
  seeds.Add(platform::FormatInPlaceJournal({"/tmp/a\nb\\c", 0, platform::kFreshDigest, 1, 1}));
  seeds.Add("tavelon in-place save 1\nfile /n\nold 1 0000000000000000\n");
  seeds.Add("");
}
