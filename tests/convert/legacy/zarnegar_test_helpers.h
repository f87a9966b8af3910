#pragma once
// Zarnegar documents for the tests: real text written in the codes of a
// document's Persian font, and a converter with the legacy converters.

#include <string>
#include <string_view>

#include "convert/convsite.h"
#include "convert/codetable.h"
#include "convert/sharedstate.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zarexport.h"

namespace conv {

// Glyph text in the codes of a document's Persian fonts, as the code-55
// writer puts it in a record.
inline std::string DocCodes(std::string_view glyphs) {
  SharedState state;
  std::string out;
  for (std::size_t pos = 0; pos < glyphs.size();) {
    const int step = ConvExpZarDocLine(ConvSite(ConvTextInHand(glyphs), pos), out, state);
    pos += static_cast<std::size_t>(step > 0 ? step : 1);
  }
  return out;
}
inline std::string Doc(std::string_view utf8) { return DocCodes(Storage(utf8)); }

// Record bytes of a document body.
inline std::string FontRecord(int number) { return B({0x1C, number}); }
inline const std::string kLineRecord = B({0x01, 0x00, 0x00, 0x00});  // a space in the text
inline std::string AnchorRecord() { return B({0x1C, 0x7E, 0x00}) + std::string(8, 'x'); }
inline std::string NumberRecord(std::string_view text) {
  return B({0xF8, 0xFF, static_cast<int>(text.size() + 1), 0x00, static_cast<int>(text.size())}) + std::string(text);
}
inline std::string FootnoteEndRecord() { return B({0xF7, 0xFF, 0x1D, 0x00}) + std::string(29, '\0'); }

struct ZarFixture : ::testing::Test {
  ZarFixture() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  // A body after a written document's header, converted with `code`.
  std::string Import(std::string_view body, int code = 90, ConvTags tags = ConvTags::Off,
                     FootnoteSection footnotes = FootnoteSection::AtEnd, int state = 0) {
    std::string out;
    EXPECT_EQ(file.ConvertBytes(ZarDocumentHeader() + std::string(body), out, code, ConvLineMode::Whole, 0, state, tags,
                                footnotes),
              ConvFileStatus::Ok);
    return out;
  }
  std::string Save(std::string_view glyphs, ConvTags tags = ConvTags::Off) {
    std::string out;
    EXPECT_EQ(file.ConvertBytes(glyphs, out, 55, ConvLineMode::Whole, 0, 0, tags), ConvFileStatus::Ok);
    return out;
  }
  std::string Open(std::string_view bytes, int code = 90, ConvTags tags = ConvTags::Off) {
    std::string out;
    EXPECT_EQ(file.ConvertBytes(bytes, out, code, ConvLineMode::Whole, 0, 0, tags), ConvFileStatus::Ok);
    return out;
  }
  CodeTable table;
  KxConverter converter;
  FileConverter file;
};

}  // namespace conv
