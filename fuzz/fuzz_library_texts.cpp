// The paragraph texts (data file 79) damaged or cut short, the other files
// the sample library's: every paragraph whose code starts in the damaged
// part is rendered in each form.
#include "fuzzing.h"
#include "providerwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  static const std::string real = fuzzing::ReadLibraryFile(data::kFileTexts);
  fuzzing::Input input(data, size);
  // Bit 0 of the first byte: the input is the whole file (usually cut short,
  // which the provider refuses) or the damaged start of a file whose rest is
  // the real one, so that every paragraph still starts inside it.
  const bool whole = input.TakeByte() & 1;
  const std::string_view start = input.Rest();
  std::string file(start);
  if (!whole && file.size() < real.size()) file += real.substr(file.size());
  library.Put(data::kFileTexts, file);
  KxTavlInfo info(library.Folder());
  std::vector<std::int32_t> damaged;
  for (std::int32_t p = 0; p < info.GetParagCount() && damaged.size() < 16; ++p)
    if (std::uint32_t(info.GetParagOffset(p)) < start.size()) damaged.push_back(p);
  fuzzing::WalkLibrary(info, damaged, 20);
  return 0;
}

// The start of the texts (whole paragraphs of headings, poems, footnotes and
// links) up to the paragraphs that hold footnotes, commentary links and
// language runs, and the whole file.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string texts = fuzzing::ReadLibraryFile(data::kFileTexts);
  seeds.AddSelected(0, texts.substr(0, 4096));
  KxTavlInfo sample(fuzzing::SampleLibrary());
  for (std::uint8_t token :
       {data::kTokFootnote, data::kTokCommentary, data::kTokPoem, data::kTokCentre, data::kTokLanguage}) {
    const auto parags = fuzzing::ParagraphsWithToken(token, 1);
    if (parags.empty()) continue;
    // Up to the paragraph's end, so that the paragraphs before it are whole.
    const std::size_t at = std::size_t(sample.GetParagOffset(parags[0]));
    seeds.AddSelected(0, texts.substr(0, texts.find(static_cast<char>(data::kTokEnd), at) + 1));
  }
  seeds.AddSelected(1, texts);
}
