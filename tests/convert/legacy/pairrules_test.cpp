// Codes 57 to 79 whose rules read one byte and the byte after it: a table
// of cases, each rule reached at least once.

#include <gtest/gtest.h>

#include <string>

#include "convert/codetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// A glyph's byte in the layout of a code.
int L(int code, std::string_view utf8) { return ExtTables(code).out[static_cast<unsigned char>(Storage(utf8)[0])]; }

struct PairRules : ::testing::Test {
  PairRules() : converter(table) { RegisterLegacyConverters(table); }
  CodeTable table;
  KxConverter converter;
};

TEST_F(PairRules, CasesOfEachCode) {
  const std::string fatha = Storage("\u064E"), kasra = Storage("\u0650"), damma = Storage("\u064F");
  const std::string shadda = Storage("\u0651"), hamza = Storage("\u0654"), kashida = Storage("ـ");
  const std::string formula = Storage("ب") + Storage("س") + Storage("م") + Storage("ه");
  struct Case {
    int code;
    std::string input, expected;
  };
  const Case cases[] = {
      {57, B({'A', 0xCB}), "A" + fatha},
      {57, B({'B', 0xD2}), "B" + kasra},
      {57, B({'A', 0xD3}), "A" + damma},
      {57, B({'A', 0xF1}), "I"},
      {57, B({L(57, "ا"), 0xD0}), Storage("ا") + hamza},
      {57, "A", "A"},
      {58, B({0xC2}), ""},
      {58, B({0xF2}), formula},
      // 0xCC is no mark of code 58's letter rule: it follows as itself.
      {58, B({'A', 0xCC}), "A" + std::string(1, static_cast<char>(ExtTables(58).in[0xCC]))},
      {58, B({'B', 0xD2}), "B" + kasra},
      {59, B({'A', 0xF1}), "&"},
      {59, B({'B', 0xF1}), "'"},
      {59, B({0xC5}), ""},
      {62, B({0xE2, 0xFE}), ""},
      {62, B({0xDD}), formula},
      // The lam-alef codes: the ligature lead (the lam) and the final alef.
      {62, B({ExtTables(62).out[0xB5]}), Storage("لآ")},
      {62, B({ExtTables(62).out[0xB9]}), Storage("لإ")},
      {62, B({ExtTables(62).out[static_cast<unsigned char>(Storage("با")[1])]}), Storage("با").substr(1)},
      {63, B({'B', 0xE1}), "B" + shadda},
      {65, B({L(65, "گ"), 0x90}),
       Storage("گت").substr(0, 1) + std::string(1, static_cast<char>(ExtTables(65).in[0x90]))},
      {67, B({L(67, "گ"), 0xA0}), Storage("گت").substr(0, 1)},
      {67, B({0x90}), ""},
      {68, B({L(68, "ی"), 0x90}),
       Storage("یت").substr(0, 1) + std::string(1, static_cast<char>(ExtTables(68).in[0x90]))},
      {69, B({0xF1, 0x8E}), Storage("ل")},
      {79, "&", "&" + kashida},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(converter.Convert(c.input, c.code), c.expected) << "code " << c.code;
  }
  // Code 65: 0x8A is its glyph and a kashida.
  EXPECT_EQ(converter.Convert(B({0x8A}), 65).substr(1), kashida);
  // Code 79 with a state word transcribes control bytes as code 76 does.
  EXPECT_EQ(converter.Convert("&", 79, 0, 1), converter.Convert("&", 76, 0, 1));
}

}  // namespace

}  // namespace conv
