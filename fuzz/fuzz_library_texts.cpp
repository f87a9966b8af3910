// The paragraph texts (data file 79) damaged or cut short, the other files
// the sample library's: every paragraph whose code starts inside the input
// is rendered in each form, the others read past the file's end.
#include "fuzzing.h"
#include "providerwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  library.Put(tavl::kFileTexts, std::string_view(reinterpret_cast<const char*>(data), size));
  KxTavlInfo info(library.Folder());
  std::vector<std::int32_t> inside;
  for (std::int32_t p = 0; p < info.GetParagCount() && inside.size() < 16; ++p)
    if (std::uint32_t(info.GetParagOffset(p)) < size) inside.push_back(p);
  fuzzing::WalkLibrary(info, inside, 20);
  return 0;
}

// The start of the texts (whole paragraphs of headings, poems, footnotes and
// links), and the paragraphs that hold footnotes and commentary links.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string texts = fuzzing::ReadLibraryFile(tavl::kFileTexts);
  seeds.Add(texts.substr(0, 4096));
  seeds.Add(texts.substr(0, 16384));
  KxTavlInfo sample(fuzzing::SampleLibrary());
  for (std::uint8_t token : {tavl::kTokFootnote, tavl::kTokCommentary, tavl::kTokPoem, tavl::kTokCentre}) {
    const auto parags = fuzzing::ParagraphsWithToken(token, 1);
    if (parags.empty()) continue;
    // Up to the paragraph's end, so that the paragraphs before it are whole.
    const std::size_t at = std::size_t(sample.GetParagOffset(parags[0]));
    seeds.Add(texts.substr(0, texts.find(static_cast<char>(tavl::kTokEnd), at) + 1));
  }
}
