// The notes document's outside input: a notes file of each file type (the
// first byte picks it and its form) read back, UTF-16 and damaged files
// among them, its rows laid out and edited, the bytes pasted as the
// desktop's clipboard text and copied out again, and an editor item's
// profile values restored into a live editor window.
#include "edit/notes_fuzz_entry.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editfuzz::Prepare();
  editfuzz::FuzzNotes(data, size);
  return 0;
}

// Each file type's own form of a short text with Latin runs, digits and
// several lines, as the notepad writes it.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12\r\n\x8E\xB1 Latin (x) \xC7\xE1\r\n", 29);
  // And letters under two marks: a joined lam before a final alef, a joined
  // teh before a Latin run.
  const std::string marked =
      "\xF1\x07\x01\x83 \x92\x01\x0C"
      "abc\r\n";
  for (std::uint8_t type = 0; type < std::size(editfuzz::kTypes); ++type) {
    const edit::NotesFormat format{edit::NotesConvCode(editfuzz::kTypes[type], edit::ConvWay::Export), false, false,
                                   true};
    for (const std::string& notes : {text, marked})
      if (const auto file = edit::EncodeNotes(notes, format, editfuzz::Converter())) seeds.AddSelected(type, *file);
  }
  // UTF-8 files the code page types read as UTF-8, with the byte order mark
  // and without.
  const std::string utf8 = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8 (Hello) 12\r\n\xD9\x86\xD8\xA7\xD9\x85.";
  for (std::uint8_t type = 0; type < std::size(editfuzz::kTypes); ++type) {
    if (!editfuzz::Converter().CodePageText(edit::NotesConvCode(editfuzz::kTypes[type], edit::ConvWay::Import)))
      continue;
    seeds.AddSelected(type, utf8);
    seeds.AddSelected(type, "\xEF\xBB\xBF" + utf8);
    // The same as UTF-16 both ways round, marked and not; UTF-8 with bad
    // bytes, and the mark of UTF-8 over code page bytes.
    for (const auto order : {edit::Utf16Order::LittleEndian, edit::Utf16Order::BigEndian}) {
      seeds.AddSelected(type, edit::Utf8AsUtf16("\xEF\xBB\xBF" + utf8, order));
      seeds.AddSelected(type, edit::Utf8AsUtf16(utf8, order));
    }
    seeds.AddSelected(type, "abc \xFF\xFE bad \xC3\x28 " + utf8);
    seeds.AddSelected(type, "\xEF\xBB\xBF\xDF\xCA\xC7\xC8 12");
  }
}
