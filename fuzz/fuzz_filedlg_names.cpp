// Names the file dialog reads from disk or from its name edit: how a name
// is shown (any bytes), whether it may be made or renamed to, what a typed
// name asks for and whether its last part can name a new file, and whether
// a name passes a filter pattern.
#include <algorithm>

#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/shownname.h"
#include "edit/typedname.h"
#include "fuzzing.h"
#include "platform/filename.h"
#include "platform/shellnamespace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);

  const controls::ShownName shown = controls::ShowName(name);
  FUZZ_CHECK(name.empty() == shown.glyphs.empty() || shown.rightToLeft);
  if (!shown.rightToLeft)
    FUZZ_CHECK(std::all_of(shown.glyphs.begin(), shown.glyphs.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x7F;
    }));

  if (platform::RefusedName(name).empty()) {
    FUZZ_CHECK(!name.empty() && name != "." && name != "..");
    FUZZ_CHECK(name.find_first_of("/\\:*?") == std::string::npos);
    FUZZ_CHECK(std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    FUZZ_CHECK(KxFDList::MatchPattern(name, name));
    FUZZ_CHECK(KxFDList::MatchPattern("*", name));
    FUZZ_CHECK(edit::IsTypedFileName(name));
  }

  // A name the user types is cut at '/' only, each part kept as typed.
  const edit::TypedName typed = edit::SplitTypedName(name);
  for (const auto& part : typed.parts) {
    FUZZ_CHECK(!part.empty() && part != "." && part.find('/') == std::string::npos);
    // Any part but ".." can name a new file, whatever else it holds but NUL.
    FUZZ_CHECK(edit::IsTypedFileName(part) == (part != ".." && part.find('\0') == std::string::npos));
  }
  const std::string native = edit::TypedNative(typed, "/");
  FUZZ_CHECK(native.empty() || native.front() == '/');

  // A name from the file system comes back as its own bytes, whatever it
  // holds (a backslash, "..", a drive's colon), and is the leaf shown.
  if (!name.empty() && name != "." && name != ".." &&
      name.find_first_of(std::string_view("/\0", 2)) == std::string::npos) {
    const std::string file = "/tavelon-fuzz-no-such-folder/" + name;
    const std::string program = platform::ProgramPathOf(file);
    FUZZ_CHECK(platform::NativePath(program) == file);
    FUZZ_CHECK(platform::LeafOf(program) == name);
  }
  KxFDList::MatchPattern(name, "NOTES.2024.TXT");
  return 0;
}

// Plain, Persian and Arabic names, names that are no text, typed paths.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const char* name : {"notes.txt",   "notes.2024.txt",
                           "یادداشت.txt", "ملاحظات الدرس.txt",
                           "x 10:30.txt", "..\\letter.txt",
                           "a\\b",        "..\\..\\x",
                           "c:x.txt",     "Notes.TXT",
                           "../x",        "\\\\?\\/etc/passwd",
                           "C:",          "/home/user",
                           "*.txt",       "c\\*.doc",
                           "bad\xff\xfe", "tab\there",
                           "..",          ".",
                           "   ",         "a?c",
                           "*."})
    seeds.Add(name);
}
