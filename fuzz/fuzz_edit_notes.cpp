// The notes document's outside input: a notes file of each file type (the
// first byte picks it and its form) read back, UTF-16 and damaged files
// among them, saved with a word typed into one of its lines (the file's
// other lines stay byte for byte), the letter each of its joined kafs and
// yehs stands for, its rows laid out and edited, the bytes pasted as the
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
  // UTF-8 files, which every type reads as UTF-8, with the byte order mark
  // and without; one with what the notes show as '?' or not at all (quotes,
  // an emoji, the joiner, a direction mark).
  const std::string utf8 = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8 (Hello) 12\r\n\xD9\x86\xD8\xA7\xD9\x85.";
  const std::string unheld =
      "\xE2\x80\x9C\xD9\x86\xD9\x82\xD9\x84\xE2\x80\x9D \xF0\x9F\x98\x80\n\xD9\x87\xE2\x80"
      "\x8D.\xD8\xB4 \xE2\x80\x8F\xD8\xB1\xD8\xA7\xD8\xB3\xD8\xAA 50\xD9\xAA\n";
  // A code page file with the quotes, dashes and signs its imports leave
  // out, two spellings of a word with kaf, and a vowel before its shadda.
  const std::string codePage =
      "\x93\xE4\xDE\xE1\x94 \x96 \xD7 \xE9\r\n\xDF\xCA\xC7\xC8 \xE6 \x98\xCA\xC7\xC8\r\n\xC8\xF3\xF8";
  for (std::uint8_t type = 0; type < std::size(editfuzz::kTypes); ++type) {
    seeds.AddSelected(type, unheld);
    seeds.AddSelected(type, codePage);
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
