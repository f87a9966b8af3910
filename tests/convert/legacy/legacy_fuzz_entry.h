#pragma once
// One fuzz input through the Zarnegar and MLS importers and the file
// drivers: the bytes as a file of each import code, as the body of a
// Zarnegar document (with and without tags, footnotes at the end or
// inline, line mode) and as glyph text saved with each export code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/codetable.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacyconverters.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/zarfootnotes.h"

namespace conv {

inline void FuzzLegacyConverters(const std::uint8_t* data, std::size_t size) {
  static CodeTable table;
  static const bool registered = (RegisterLegacyConverters(table), true);
  (void)registered;
  KxConverter converter(table);
  FileConverter file(converter);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const unsigned char selector = size > 0 ? data[0] : 0;
  const ConvTags tags = (selector & 1) ? ConvTags::On : ConvTags::Off;
  const FootnoteSection footnotes = (selector & 2) ? FootnoteSection::Inline : FootnoteSection::AtEnd;
  std::string out;
  // Every code, as an import of the bytes and as an export of them.
  for (int code = 0; code < CodeTable::kCodeCount; ++code) {
    file.ConvertBytes(bytes, out, code, ConvLineMode::Whole, selector >> 7, 0, tags, footnotes);
  }
  file.ConvertBytes(bytes, out, 90, ConvLineMode::Lines);
  // Code 50 with its paragraph index.
  file.SetIndexMode(ParagIndexMode::MakeIndex);
  file.ConvertBytes(bytes, out, 50);
  file.SetIndexMode(ParagIndexMode::TextOnly);
  // A document body after a real header, and the MLS header before the bytes.
  const std::string document = ZarDocumentHeader() + std::string(bytes);
  file.ConvertBytes(document, out, 90, ConvLineMode::Whole, 0, selector & 4, tags, footnotes);
  file.ConvertBytes(document, out, 90, ConvLineMode::Lines);
  file.ConvertBytes("MLS 2.00" + std::string(392, ' ') + std::string(bytes), out, 28);
  for (int code = 0; code < CodeTable::kCodeCount; ++code) file.ConvertToBytes(bytes, out, code);
  file.ConvertBytes(bytes, out, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
  // The bytes as a note with footnotes for the document writer.
  const std::string note = ")1(" + std::string(bytes) + std::string(kZarAnnotates) + "1( " + std::string(bytes);
  file.ConvertBytes(note, out, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
}

// Documents as the converters write them from glyph text with Latin runs,
// digits and marks: 0 a Zarnegar document's records and trailer, 1 an MLS
// file's body.
inline std::string LegacyFuzzSeed(int which) {
  CodeTable table;
  RegisterLegacyConverters(table);
  KxConverter converter(table);
  FileConverter file(converter);
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12 \x01\x07\x8E\xB1", 15) + "Latin\r\n";
  std::string out;
  if (which == 0) {
    file.ConvertBytes(text, out, 55, ConvLineMode::Whole, 0, 0, ConvTags::On);
    return out.substr(5962);  // the records and the trailer
  }
  file.ConvertToBytes(text, out, 44);
  return out.substr(400);
}

}  // namespace conv
