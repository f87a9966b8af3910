// What reaches an edit from outside: a stored text (a profile value, a
// followed list row), clipboard text pasted with both paste keys, history
// entries and keys, in an edit of the language, input mode, keyboard and
// limit the first bytes choose (tests/edit/editfuzz_entry.h). The edit keeps
// its selection inside the text, its caret on a boundary and its text
// within its limit.
#include "edit/editfuzz_entry.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editfuzz::FuzzEdit(data, size);
  return 0;
}

// Persian and English edits with a stored word, a pasted line, two history
// entries and a few keys: letters, a backspace, a history pick, undo.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string parts = std::string(
                                "\xE2\xAB\x84 \xF1\x82\x01"
                                "abc \xC7\xE1\r\n12\x01"
                                "\xE2\xAB\n(x)\x01") +
                            "\x0C\x0D\x6C\x08\x12\x03\x25\x2E";
  for (const char head : {'\x00', '\x01', '\x06', '\x03'}) {
    std::string input{head, '\x28', '\x02'};
    seeds.Add(input + parts);
  }
  seeds.Add(std::string("\x00\x05\x00", 3) + std::string(40, '\x0C'));  // typing past a short limit
  // Letters under two marks typed in a Persian edit on the first layout:
  // lam with fatha and damma before alef with hamza, beh with two tanwins
  // before ain, meem with two vowels before yeh.
  seeds.Add(std::string("\x02\x28\x07\x01\x01\x01", 6) + "gUTGfWEulUTd");
  // A Persian copy on the clipboard (UTF-8 with the Persian yeh) pasted.
  seeds.Add(std::string("\x00\x28\x02", 3) + "\x01\xD8\xA8\xDB\x8C\xDB\x8C \xDA\xA9\x01\x01\x0C\x0D");
}
