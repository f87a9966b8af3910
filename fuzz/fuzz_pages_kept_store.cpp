// The store of what each kept copy of unsaved notes was kept with
// (pages::KeptNotesStore, "<profile>.kept"), as a run's write meets it: the
// run read it at its start, or another run of the profile wrote it since.
// The file is outside input: another run, or anyone, may have written
// anything there. The run notes one copy and forgets another; its write
// reads the file as it stands and must change only those two, leaving
// every other copy's facts as the file held them. The input: one byte
// (odd: the file was written after the run read it, else before), then the
// store's text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzzing.h"
#include "pages/notepad/keptnotesstore.h"
#include "platform/nocase.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSection = "Recovered";
constexpr const char* kTails[] = {"", " Format", " Revers", " Stamp", " Look", " Digest", " Digest Before"};
constexpr const char* kNoted = "TvNotes.rcv";
constexpr const char* kForgotten = "TvNotes2.rcv";

// Whether `key` is one the run's write owns: a key of the copy noted or of
// the one forgotten.
bool Owed(const std::string& key) {
  for (const char* copy : {kNoted, kForgotten})
    for (const char* tail : kTails)
      if (platform::EqualsNoCase(key, std::string(copy) + tail)) return true;
  return false;
}

struct Value {
  std::optional<platform::ProfileValueType> type;
  int number = 0;
  std::string bytes;
  bool operator==(const Value&) const = default;
};

Value ValueOf(const platform::Profile& store, const std::string& key) {
  Value value;
  value.type = store.TypeOf(kSection, key);
  if (!value.type) return value;
  switch (*value.type) {
    case platform::ProfileValueType::Integer:
      value.number = store.GetInt(kSection, key, 0);
      break;
    case platform::ProfileValueType::String:
      value.bytes = store.GetString(kSection, key, "");
      break;
    case platform::ProfileValueType::Binary:
      value.bytes = store.GetBinary(kSection, key).value_or("");
      break;
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const bool writtenSince = (input.TakeByte() & 1) != 0;
  const std::string_view text = input.Rest();
  // No second place of the user's, and a folder of the input's own (a
  // damaged store leaves its copy beside it).
  ::setenv("XDG_STATE_HOME", (fuzzing::Scratch() + "/state").c_str(), 1);
  const std::string folder = fuzzing::Scratch() + "/store";
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder);
  const std::string profilePath = folder + "/Tavelon.profile";
  const std::string file = profilePath + ".kept";
  const auto put = [&](std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; };
  put(writtenSince ? std::string_view() : text);
  // The user's profile, which a store of its own sits beside; nothing is
  // written into it.
  platform::Profile profile(profilePath);
  pages::KeptNotesStore store(profile);
  if (writtenSince) put(text);
  store.Note(kNoted, {"notes.txt", 4097, true, "stamp", std::nullopt}, 7, 5);
  store.Forget(kForgotten);
  FUZZ_CHECK(store.Written());

  platform::Profile before;
  before.Parse(text);
  platform::Profile after;
  after.Parse(fuzzing::ReadFile(file));
  FUZZ_CHECK(after.LoadProblems().empty());
  // Every other copy keeps what the file held, whoever wrote it.
  for (const std::string& key : before.Keys(kSection))
    if (!Owed(key)) FUZZ_CHECK(ValueOf(after, key) == ValueOf(before, key));
  for (const std::string& key : after.Keys(kSection))
    if (!Owed(key)) FUZZ_CHECK(before.TypeOf(kSection, key).has_value());
  // The copy noted has this run's facts alone; the one forgotten, none.
  FUZZ_CHECK(after.GetString(kSection, kNoted, "") == "notes.txt");
  FUZZ_CHECK(after.GetInt(kSection, std::string(kNoted) + " Format", 0) == 4097);
  FUZZ_CHECK(after.GetInt(kSection, std::string(kNoted) + " Revers", 0) == 1);
  FUZZ_CHECK(after.GetString(kSection, std::string(kNoted) + " Digest", "") == "7");
  FUZZ_CHECK(after.GetString(kSection, std::string(kNoted) + " Digest Before", "") == "5");
  FUZZ_CHECK(!after.TypeOf(kSection, std::string(kNoted) + " Look"));
  for (const char* tail : kTails) FUZZ_CHECK(!after.TypeOf(kSection, std::string(kForgotten) + tail));
  FUZZ_CHECK(store.Names(kNoted) && !store.Names(kForgotten));
  return 0;
}

namespace {

std::string Selected(bool writtenSince, std::string_view text) {
  return std::string(1, writtenSince ? '\1' : '\0') + std::string(text);
}

}  // namespace

// Stores as runs write them: another run's copy beside the two this run
// changes, an older run's facts of both, a store of other sections, one
// whose keys differ only in case from this run's, and a damaged one.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string theirs =
      "# profile 1\n\n[Recovered]\nTvNotes3.rcv=str:/home/reader/theirs.txt\nTvNotes3.rcv Format=int:4100\n"
      "TvNotes3.rcv Revers=int:0\nTvNotes3.rcv Stamp=str:2049:131:29:1765000000.0:99\n"
      "TvNotes3.rcv Look=str:whole\nTvNotes3.rcv Digest=str:12345\n";
  const std::string both = theirs +
                           "TvNotes.rcv=str:Untitled\nTvNotes.rcv Digest=str:1\nTvNotes.rcv Look=str:UTF-8 text\n"
                           "TvNotes2.rcv=str:/home/reader/gone.txt\nTvNotes2.rcv Digest=str:2\n"
                           "TvNotes2.rcv Digest Before=str:3\n";
  const std::string cases =
      "# profile 1\n\n[Recovered]\ntvnotes.RCV digest=str:9\nTVNOTES2.rcv=str:x\n"
      "TvNotes.rcv Digest Before Digest=str:4\nTvNotes.rcv Stamp Look=str:whole\n";
  const std::string sections = "# profile 1\n\n[Setup]\nLanguage=int:1\n\n[Recovered]\nA.rcv=bin:00FF\n";
  const std::string damaged = "[Recovered]\nTvNotes3.rcv=str:%zz\nno value\nTvNotes4.rcv Digest=int:x\n=str:\n";
  for (const std::string* text : {&theirs, &both, &cases, &sections, &damaged})
    for (const bool since : {false, true}) seeds.Add(Selected(since, *text));
  seeds.Add(Selected(true, ""));
}
