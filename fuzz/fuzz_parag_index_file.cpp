// A paragraph-indexed text file: a file the reader takes hands out
// paragraphs inside its bounds, and written again it reads back the same.
#include "convert/paragindexfile.h"
#include "convert/paragindexwriter.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = conv::ParagIndexFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!file) return 0;
  std::vector<std::string> paragraphs;
  for (std::size_t i = 0; i < file->Count(); ++i) {
    const std::string_view text = file->Paragraph(i);
    FUZZ_CHECK(text.size() <= file->Longest());
    paragraphs.emplace_back(text);
  }
  FUZZ_CHECK(file->Paragraph(file->Count()).empty());
  conv::ConvFileStatus status = conv::ConvFileStatus::WriteError;
  const auto again = conv::ParagIndexFile::Parse(conv::ParagIndexWriter::Build(paragraphs, &status));
  FUZZ_CHECK(status == conv::ConvFileStatus::Ok && again.has_value());
  FUZZ_CHECK(again->Count() == paragraphs.size() && again->Longest() <= file->Longest());
  for (std::size_t i = 0; i < paragraphs.size(); ++i) FUZZ_CHECK(again->Paragraph(i) == paragraphs[i]);
  return 0;
}

// Files the writer makes, and the dictionary's meanings (data file 36).
void WriteSeeds(fuzzing::Seeds& seeds) {
  seeds.Add(
      conv::ParagIndexWriter::Build({"\xE2\xAB\x84 \xF1\x82", "", std::string(30, '\xA9'), "\\G\x02Latin"}, nullptr));
  seeds.Add(conv::ParagIndexWriter::Build({}, nullptr));
  seeds.AddLibraryFile(36);
}
