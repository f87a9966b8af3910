// Code 38 (storage text into code page 1256) on the cases its rules name.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvrt.h"
#include "glyphtext_test_helpers.h"

namespace conv {

TEST(Code38, Rules) {
  KxConverter& converter = KxConverter::Program();
  const std::string beh = Storage("بب").substr(0, 1), fatha = Storage("\u064E");
  struct Case {
    const char* rule;
    std::string input, expected;
  };
  const Case cases[] = {
      {"the paragraph mark ends the line", Storage("و") + "\xB1" + Storage("و"), "\xE6\r\n\xE6"},
      {"digits in reading order, the space after", "4002 ", "2004 "},
      {"a Latin letter between brackets", ")a(", "(a)"},
      {"a byte without a code page form vanishes", "\x1D", ""},
      {"no joiner at the end", beh, "\xC8"},
      {"nor with a mark at the end", beh + fatha, "\xC8\xF3"},
      // Tah and zah have one glyph for every form: theirs says nothing of a
      // join, so a word ending in them ends in them.
      {"no joiner after a tah or zah that ends its word", Storage("خط را، وتسقط. حفظ"),
       Utf8ToCp1256("خط را، وتسقط. حفظ")},
      {"nor after a kashida the text has", Storage("بـ ب"), Utf8ToCp1256("بـ ب")},
      {"the Arabic percent sign is the code page's", Storage("۵۰٪ تخفیف"), Utf8ToCp1256("50% تخفیف")},
      {"alone too", Storage("٪"), "%"},
      // The full stop the '.' key types is the '.' of a number or a Latin
      // word (the notes hand their Latin words over as written).
      {"the typed full stop joins the digits of a number",
       "41\xDD"
       "3",
       "3.14"},
      {"after a number it stays after it", "2041\xDD", "1402."},
      {"a number before a Latin word over the typed full stop",
       "12\xDD"
       "DOC",
       "12.DOC"},
      {"a Latin word, the typed full stop and a number",
       "DOC\xDD"
       "12",
       "DOC.12"},
  };
  for (const Case& c : cases) EXPECT_EQ(converter.Convert(c.input, 38), c.expected) << c.rule;
}

}  // namespace conv
