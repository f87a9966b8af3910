// The profile store's file: loaded with whatever it holds, every value read
// back, and written again. What the store keeps must come back the same
// through its own text and through its file, and a damaged file is kept
// beside it before the first rewrite.
#include <unistd.h>

#include "fuzzing.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzzing::WriteScratch("Tavelon.profile", bytes);
  const std::string bad = path + ".bad";
  ::unlink(bad.c_str());
  platform::Profile profile(path);
  for (const std::string& section : profile.Sections()) {
    profile.SubSections(section);
    for (const std::string& key : profile.Keys(section)) {
      const auto type = profile.TypeOf(section, key);
      FUZZ_CHECK(type.has_value());
      FUZZ_CHECK(profile.GetBinary(section, key).has_value() == (*type == platform::ProfileValueType::Binary));
      profile.GetInt(section, key, 0);
      profile.GetString(section, key, "");
    }
  }
  const std::string text = profile.Serialize();
  platform::Profile again;
  again.Parse(text);
  FUZZ_CHECK(again.LoadProblems().empty());
  FUZZ_CHECK(again.Serialize() == text);

  FUZZ_CHECK(profile.WriteString("Fuzz\\Sub", "Key", bytes.substr(0, 64)));
  FUZZ_CHECK(profile.GetString("fuzz\\sub", "KEY", "") == bytes.substr(0, 64));
  FUZZ_CHECK(profile.DeleteSection("Fuzz"));
  const std::string saved = profile.Serialize();
  FUZZ_CHECK(fuzzing::ReadFile(path) == saved);
  FUZZ_CHECK(profile.LoadProblems().empty() || fuzzing::ReadFile(bad) == bytes);
  platform::Profile reloaded(path);
  FUZZ_CHECK(reloaded.LoadProblems().empty());
  FUZZ_CHECK(reloaded.Serialize() == saved);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  platform::Profile profile;
  profile.WriteBinary("HistFind\\MRUList", "MRUList", std::string("\x01\x00\x02\x00", 4));
  profile.WriteInt("Setup", "Name", -2);
  profile.WriteString("Setup", "Text", "first line\r\nsecond \xC8\xD3 [=%#]");
  profile.WriteString("Notes\\Editor", "EditorFileName", "C:\\Notes\\a.txt");
  profile.WriteInt("Notes\\Editor", "CaretBufPtr", 2147483647);
  const std::string text = profile.Serialize();
  seeds.Add(text);
  seeds.Add(text + "[broken\nkey=int:x\nother=str:%4\n=bin:0\n[]\nx=y:1\r\n");
}
