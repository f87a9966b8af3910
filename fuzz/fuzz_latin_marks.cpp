// The Latin letters of an edit's text and of a history's entries, kept in
// the profile beside them: a stored value against its stored text, read as
// an edit item and a profile history read them. Marks are taken only where
// they fit the text, only on its ASCII letters, and write back as they were
// read.
#include <algorithm>

#include "foundation/kxregcollect.h"
#include "foundation/latinmarks.h"
#include "fuzzing.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const std::size_t split = input.TakeByte();
  const std::string_view rest = input.Rest();
  const std::string_view value = rest.substr(0, std::min<std::size_t>(split, rest.size()));
  const std::string text(rest.substr(value.size()));
  if (const auto marks = foundation::DecodeLatinMarks(value, text)) {
    FUZZ_CHECK(marks->size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      FUZZ_CHECK(!(*marks)[i] || (text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'));
    const bool any = std::find(marks->begin(), marks->end(), true) != marks->end();
    FUZZ_CHECK(foundation::EncodeLatinMarks(*marks) == (any ? std::string(value) : std::string()));
  }
  // A history stored with the value beside its one entry.
  platform::Profile profile;
  profile.WriteString("HistFuzz", "00001", text);
  profile.WriteBinary("HistFuzz", "MRUList", std::string("\x01\x00", 2));
  profile.WriteBinary("HistFuzz", "00001Latin", value);
  KxRegCollect history(profile, "HistFuzz", 8);
  const std::vector<bool> kept = history.LatinOf(text);
  FUZZ_CHECK(kept.empty() || kept.size() == text.size());
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.AddSelected(1, std::string("\x1F", 1) + "NOTES");
  seeds.AddSelected(1, std::string("\xF8", 1) + "\xE9\xF1 SETON");
  seeds.AddSelected(1, std::string("\x04", 1) + "AB\xE9");
  seeds.AddSelected(0, "text without marks");
}
