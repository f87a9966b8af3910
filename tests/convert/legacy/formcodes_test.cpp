// Codes 21, 27, 29, 33, 35: the letter codes of a Zarnegar document's
// Persian fonts, written in the form a letter has when nothing before joins
// it, take their form from the byte before (and, for ain and ghain, the
// byte after).

#include <gtest/gtest.h>

#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zarnegar_test_helpers.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

// Glyph text as these converters read it: every medial glyph as the
// initial one, every final glyph as the isolated one, in the document's
// codes.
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
    out.push_back(static_cast<char>(ZarDocLayout().toDoc[b]));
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
  const ZarDocTables& z = ZarDocLayout();
  auto code = [&](const char* utf8, std::size_t i) {
    return std::string(1, static_cast<char>(z.toDoc[static_cast<unsigned char>(Storage(utf8)[i])]));
  };
  const std::string lamInit = code("لب", 0), alef = code("ا", 0), madda = code("آ", 0);
  const std::string behInit = code("بب", 0), yeh = code("ی", 0);
  const std::string sign = B({ZarDocTables::kHamzaSign}), prefix = B({ZarDocTables::kMarkPrefix});
  struct Case {
    int code;
    std::string input, expected;
  } cases[] = {
      // Code 27 joins lam and alef; the others read them as two letters.
      {27, lamInit + alef, Storage("لا")},
      {27, behInit + lamInit + alef, Storage("بلا")},
      {27, lamInit + madda, Storage("لآ")},
      {21, lamInit + alef, Storage("لب").substr(0, 1) + Storage("با").substr(1)},
      // Codes 29, 33, 35: a letter and the hamza sign; the sign and the
      // mark prefix give nothing of their own.
      {29, yeh + sign, Storage("ئ")},
      {33, yeh + sign, Storage("ئ")},
      {35, yeh + sign, Storage("ئ")},
      {35, behInit + yeh + sign, Storage("بئ")},
      {33, code("یب", 0) + sign + code("ب", 0), Storage("یٔب")},
      {29, code("و", 0) + sign, Storage("ؤ")},
      {29, behInit + code("ه", 0) + sign, Storage("بهٔ")},
      {29, sign, ""},
      {33, prefix, ""},
      {35, prefix, ""},
      {21, yeh + sign, Storage("ی")},  // no hamza rule: the sign's table entry is empty
      // The document writer puts fatha, damma and shadda after the prefix.
      {29, Doc("بَد"), Storage("بَد")},
      // Code 33: seen, sheen, sad, dad, feh are a base and a stroke, the
      // joined base after a joining letter.
      {33, code("ص", 0), Storage("ص") + Storage("ـ")},
      {33, behInit + code("ص", 0), Storage("بص").substr(0, 1) + Storage("صص").substr(0, 1) + Storage("ـ")},
      {33, behInit + code("ف", 0), Storage("بف").substr(0, 1) + Storage("فف").substr(0, 1) + Storage("ـ")},
      // Ain: initial before a letter that takes the join, medial between.
      {21, code("ع", 0) + code("ب", 0), Storage("عب")},
      {21, behInit + code("ع", 0) + code("ب", 0), Storage("بعب")},
      {21, behInit + code("ع", 0), Storage("بع")},
  };
  for (const Case& k : cases) EXPECT_EQ(c.Run(k.input, k.code), k.expected) << k.code << " case " << (&k - cases);
}

}  // namespace

}  // namespace conv
