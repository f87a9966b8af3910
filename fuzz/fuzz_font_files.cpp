// The font layer over a damaged font file: the first byte picks a Persian or
// English screen font file (.Fon) or one of the two Erab files. The fonts
// that live in that file are made, measured and drawn, and the diacritic
// placement read for marks over every base.
#include <algorithm>

#include "foundation/fontdatafiles.h"
#include "foundation/libraryfontmanager.h"
#include "fuzzing.h"

namespace {

constexpr int kFarsiIndexes[] = {0, 1, 2, 3, 11, 12, 13, 14, 15};
constexpr int kEnglishIndexes[] = {0, 1, 2, 3, 4};
constexpr foundation::Language kPersian = foundation::Language::Persian;
constexpr int kChoices = 9 + 5 + 2;

// The data file of choice c, and the language and file index of its fonts
// (file index -1 for an Erab file).
struct Choice {
  int file;
  foundation::Language language;
  int index;
};

Choice ChoiceOf(int c) {
  if (c < 9) return {foundation::FarsiFontDataFile(kFarsiIndexes[c], false), kPersian, kFarsiIndexes[c]};
  if (c < 14)
    return {foundation::EnglishFontDataFile(kEnglishIndexes[c - 9]), foundation::Language::English,
            kEnglishIndexes[c - 9]};
  return {foundation::ErabDataFile(c - 14), kPersian, -1};
}

void UseFont(KxFontManager& fonts, int number, foundation::Language language) {
  KxFontRecord record;
  if (!fonts.GetFont(number, record, foundation::FontLock::No, language)) return;
  FUZZ_CHECK(record.font != nullptr && record.widths != nullptr);
  const std::string text = "\xC7\xE1\xD3\xE1\xC7\xE3 abc 123 \xFE\xDA";
  const int width = fonts.GetTextWidth(text, number, language);
  int count = 0, fitted = 0;
  fonts.GetFitCount(width / 2, text, number, language, count, fitted);
  FUZZ_CHECK(count >= 0 && count <= static_cast<int>(text.size()));
  for (int code : {0, 32, 65, 0xC7, 0xDA, 0xFE, 0xFF}) {
    const platform::GlyphImage& glyph = record.font->Glyph(static_cast<std::uint8_t>(code));
    FUZZ_CHECK(glyph.width >= 0 && glyph.rows >= 0);
    FUZZ_CHECK(glyph.coverage.size() == static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  }
  KxFontManager::PadToWidth(width + 7, record, text);
  fonts.IsNonSpacing(0xF0, number, language);
  fonts.IsStretchable(0xC7, number, language);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  fuzzing::Input input(data, size);
  const Choice choice = ChoiceOf(input.TakeByte() % kChoices);
  library.Put(choice.file, input.Rest());
  {
    foundation::LibraryFontManager fonts(library.Folder());
    fonts.OpenErabData();
    const int count = choice.language == foundation::Language::English ? 82 : 96;
    int used = 0;
    for (int number = 0; number < count && used < 3; ++number) {
      if (choice.index >= 0 ? KxFontManager::FileIndexOf(number, choice.language) != choice.index
                            : (number % 23 != 0 && number != 61 && number != 69))
        continue;
      UseFont(fonts, number, choice.language);
      ++used;
    }
    if (choice.index < 0) {
      for (int mark = 170; mark <= 220; mark += 3)
        for (int base = 0; base < 256; base += 17) {
          for (auto [markFont, baseFont] : {std::pair{0, 23}, {61, 69}, {46, 0}}) {
            const foundation::ErabPlacement p = fonts.GetErabOffsets(markFont, baseFont, mark, base);
            FUZZ_CHECK(p.markClass >= 0 && p.markClass <= 4);
            FUZZ_CHECK(p.anchorX >= 0 && p.anchorX < 256 && p.anchorY >= 0 && p.anchorY < 256);
          }
        }
    }
    fonts.FreeFonts();
  }
  library.Restore(choice.file);
  return 0;
}

// The smaller screen font files and both Erab files.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (int c = 0; c < kChoices; ++c) {
    const std::string file = fuzzing::ReadLibraryFile(ChoiceOf(c).file);
    if (file.size() <= 200000) seeds.AddSelected(static_cast<std::uint8_t>(c), file);
  }
}
