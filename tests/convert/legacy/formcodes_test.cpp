// Codes 21, 27, 29, 33, 35: Zarnegar letter codes written in the form a
// letter has when nothing before joins it take their form from the byte
// before (and, for ain and ghain, the byte after).

#include <gtest/gtest.h>

#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace {

// Glyph text as these converters read it: every medial glyph as the
// initial one, every final glyph as the isolated one, in Zarnegar codes.
std::string LeftShaped(std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) {
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    auto b = static_cast<unsigned char>(g);
    if (row && row->kind == glyph::GlyphKind::Letter && row->cp2 == 0) {
      const glyph::GlyphForm form = row->form == glyph::GlyphForm::Medi   ? glyph::GlyphForm::Init
                                    : row->form == glyph::GlyphForm::Fina ? glyph::GlyphForm::Isol
                                                                          : row->form;
      if (const auto left = glyph::StorageByteOf(row->cp, form)) b = *left;
    }
    out.push_back(static_cast<char>(TablesZar().toZar[b]));
  }
  return out;
}

TEST(FormCodes, WordsTakeTheirFormsBackWithEveryCode) {
  LegacyConverter c;
  for (const char* utf8 : {"کتاب فارسی", "عین غین", "بیست و یک", "نامهٔ دوم", "معلم", "شعر", "بلاغ"}) {
    const std::string text = Storage(utf8);
    for (int code : {21, 27, 29, 33, 35}) EXPECT_EQ(c.Run(LeftShaped(text), code), text) << code << utf8;
  }
}

TEST(FormCodes, RulesOfTheirOwn) {
  LegacyConverter c;
  const ZarTables& z = TablesZar();
  auto code = [&](const char* utf8, std::size_t i) {
    return std::string(1, static_cast<char>(z.toZar[static_cast<unsigned char>(Storage(utf8)[i])]));
  };
  const std::string lamInit = code("لب", 0), alef = code("ا", 0), madda = code("آ", 0);
  const std::string behInit = code("بب", 0);
  struct Case {
    int code;
    std::string input, expected;
  } cases[] = {
      // Code 27 joins lam and alef; the others read them as two letters.
      {27, lamInit + alef, Storage("لا")},
      {27, behInit + lamInit + alef, Storage("بلا")},
      {27, lamInit + madda, Storage("لآ")},
      {21, lamInit + alef, Storage("لب").substr(0, 1) + Storage("با").substr(1)},
      // Codes 29, 33, 35: a letter and the hamza sign 0x8B; the sign and
      // 0xC7 give nothing of their own.
      {29, code("ی", 0) + "\x8B", Storage("ئ")},
      {35, behInit + code("ی", 0) + "\x8B", Storage("بئ")},
      {33, code("یب", 0) + "\x8B" + code("ب", 0), Storage("یٔب")},
      {29, code("و", 0) + "\x8B", Storage("ؤ")},
      {29, behInit + code("ه", 0) + "\x8B", Storage("بهٔ")},
      {35, "\xC7", ""},
      {21, code("ی", 0) + "\x8B", Storage("ی")},  // no hamza rule: the sign's table entry is empty
      // Code 33: seen, sheen, sad, dad, feh are a base and a stroke, the
      // joined base after a joining letter.
      {33, code("ص", 0), Storage("ص") + Storage("ـ")},
      {33, behInit + code("ف", 0), Storage("بف").substr(0, 1) + Storage("فف").substr(0, 1) + Storage("ـ")},
      // Ain: initial before a letter that takes the join, medial between.
      {21, code("ع", 0) + code("ب", 0), Storage("عب")},
      {21, behInit + code("ع", 0) + code("ب", 0), Storage("بعب")},
      {21, behInit + code("ع", 0), Storage("بع")},
  };
  for (const Case& k : cases) EXPECT_EQ(c.Run(k.input, k.code), k.expected) << k.code << " case " << (&k - cases);
}

}  // namespace
