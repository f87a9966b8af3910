// The Zarnegar and MLS importers and the file drivers over arbitrary bytes:
// the bytes as a file of each import code, as the body of a Zarnegar
// document, and as glyph text saved with each export code.
#include "convert/legacy/legacy_fuzz_entry.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzLegacyConverters(data, size);
  return 0;
}

// Documents as the converters write them: a Zarnegar document's records and
// trailer, an MLS file, and their glyph text.
void WriteSeeds(fuzzing::Seeds& seeds) {
  KxConvCodeTable table;
  RegisterLegacyConverters(table);
  KxConverter converter(table);
  KxConvFile file(converter);
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12 \x01\x07\x8E\xB1", 15) + "Latin\r\n";
  seeds.Add(text);
  std::string out;
  file.ConvertBytes(text, out, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
  seeds.Add(out);
  seeds.Add(std::string_view(out).substr(std::min<std::size_t>(out.size(), 5962)));
  for (int code : {44, 45, 53, 51, 43, 42, 40, 54}) {
    file.ConvertToBytes(text, out, code);
    seeds.Add(out);
  }
}
