// The footnote texts (data file 80) or the footnote index (data file 8)
// damaged, picked by the first byte; the other files the sample library's.
// The paragraphs with footnotes are rendered with their footnotes inline,
// as the print object asks for them.
#include "fuzzing.h"
#include "providerwalk.h"

namespace {

const int kFiles[] = {data::kFileFootnotes, data::kFileFootnoteIndex};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  static const std::vector<std::int32_t> notes = fuzzing::ParagraphsWithToken(data::kTokFootnote, 16);
  fuzzing::Input input(data, size);
  const int file = kFiles[input.TakeByte() % 2];
  library.Put(file, input.Rest());
  KxTavlInfo info(library.Folder());
  fuzzing::WalkLibrary(info, notes, 20);
  // Lines read directly by their offsets, where the footnote source would.
  for (std::int32_t offset : {0, 1, 100, static_cast<int>(size), static_cast<int>(size) - 1}) {
    FUZZ_CHECK(info.RenderFootnoteLine(offset, 0).size() <= KxTavlInfo::kFootnoteLineSize);
    FUZZ_CHECK(info.RenderFootnoteLine(offset, 1).size() <= KxTavlInfo::kFootnoteLineSize);
  }
  library.Restore(file);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (std::uint8_t i = 0; i < 2; ++i) seeds.AddSelected(i, fuzzing::ReadLibraryFile(kFiles[i]));
}
