// The rules of the external file types' converters, each reached by a case
// of real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvcodetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace {


std::string S(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Routines : ::testing::Test {
  Routines() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  KxConvCodeTable table;
  KxConverter converter;
};

// Glyphs of real words: "با" (beh joined to a final alef), "کتاب".
struct Glyphs {
  std::string ba = Storage("با");
  unsigned char alefFinal = static_cast<unsigned char>(ba[1]);
  unsigned char keheh = static_cast<unsigned char>(Storage("ک")[0]);
  unsigned char fatha = static_cast<unsigned char>(Storage("\u064E")[0]);
  std::string lamHeh = Storage("سله").substr(1);  // medial lam, final heh
};

TEST_F(Routines, VisualExportsAndTheirImports) {
  const Glyphs g;
  struct Case {
    int type, exportCode, importCode;
    bool dropsMarks, pairs, splits;
  };
  const Case cases[] = {{4098, 45, 32, true, true, true},
                        {4104, 40, 8, false, true, true},
                        {4102, 43, 25, true, false, true}};
  for (const Case& c : cases) {
    const ExtEncoding& e = ExtTables(c.type);
    SCOPED_TRACE(c.exportCode);
    // The paragraph mark ends the line.
    EXPECT_EQ(Run("\xB1", c.exportCode), "\r\n");
    // A final alef after a joining glyph takes the alternate code.
    EXPECT_EQ(Run(g.ba, c.exportCode), S({e.out[static_cast<unsigned char>(g.ba[0])], e.alternates[0]}));
    EXPECT_EQ(Run(Run(g.ba, c.exportCode), c.importCode), g.ba);
    // A mark is dropped or kept.
    EXPECT_EQ(Run(std::string(1, static_cast<char>(g.fatha)), c.exportCode).empty(), c.dropsMarks);
    // Lam and heh as one code, read back as the two glyphs.
    const std::string pair = Run(g.lamHeh, c.exportCode);
    EXPECT_EQ(pair.size() == 1, c.pairs);
    EXPECT_EQ(Run(pair, c.importCode), g.lamHeh);
    // Keheh with the stroke after it; the stroke vanishes on import.
    const std::string k(1, static_cast<char>(g.keheh));
    EXPECT_EQ(Run(k, c.exportCode), c.splits ? S({e.out[g.keheh], e.stroke}) : S({e.out[g.keheh]}));
    EXPECT_EQ(Run(Run(k, c.exportCode), c.importCode), k);
  }
}

TEST_F(Routines, Import8PutsAMarkBetweenThePairsGlyphs) {
  const Glyphs g;
  const ExtEncoding& e = ExtTables(4104);
  const std::string lamMeem = Storage("سلم").substr(1);
  const std::string expected = {lamMeem[0], static_cast<char>(g.fatha), lamMeem[1]};
  EXPECT_EQ(Run(S({e.pairCodes[1], e.out[g.fatha]}), 8), expected);
}

TEST_F(Routines, Import19GivesAnAlefAfterAJoiningGlyphItsFinalForm) {
  const ExtEncoding& e = ExtTables(4103);
  const std::string beh = Storage("ب"), alef = Storage("ا");
  const std::string isolated = S({e.out[static_cast<unsigned char>(Storage("با")[0])],
                                  e.out[static_cast<unsigned char>(alef[0])]});
  EXPECT_EQ(Run(isolated, 19), Storage("با"));
  // After a glyph that does not join, the alef stays isolated.
  EXPECT_EQ(Run(S({e.out[static_cast<unsigned char>(Storage("د")[0])], e.out[static_cast<unsigned char>(alef[0])]}), 19),
            Storage("دا"));
  // Export 42 writes only the first alef of its list in the joined code.
  EXPECT_EQ(Run(Storage("با"), 42).back(), static_cast<char>(e.alternates[0]));
}

TEST_F(Routines, Import25ReadsThePairCodeBeforeAnAlternateAsTheLead) {
  const ExtEncoding& e = ExtTables(4102);
  EXPECT_EQ(Run(S({e.pairCodes[0], e.alternates[1]}), 25), S({static_cast<unsigned char>(e.pairLeads[0])}));
  EXPECT_EQ(Run(S({e.stroke, e.stroke2}), 25), "");
}

TEST_F(Routines, Import70AndExport51) {
  const ExtEncoding& e = ExtTables(4101);
  const std::string kehehIsol = Storage("ک"), kehehMedi = Storage("کت").substr(0, 1);
  EXPECT_EQ(Run(S({e.out[static_cast<unsigned char>(kehehIsol[0])], 0x90}), 70), kehehMedi);
  EXPECT_EQ(Run(S({0x90, 0xA0, 0x83}), 70), "");
  const std::string lamKashida = Storage("سلـ").substr(1);
  EXPECT_EQ(Run(S({0x8A}), 70), lamKashida);
  EXPECT_EQ(Run(lamKashida, 51), S({0x8A}));
  // A kashida alone is not written.
  EXPECT_EQ(Run(Storage("ـ"), 51), "");
}

TEST_F(Routines, CodePageLayouts) {
  const std::string shaddaFatha = Storage("\u064E\u0651");  // vowel before shadda
  for (int code : {53, 54}) {
    EXPECT_EQ(Run(shaddaFatha, code), "\xF8\xF3") << code;
    EXPECT_EQ(Run(std::string("\x19\x1D", 2), code), "") << code;
    // Digit runs go out in reading order; "2nd" is no run.
    EXPECT_EQ(Run("8731", code), "1378") << code;
    EXPECT_EQ(Run("dn2", code), "dn2") << code;
  }
  for (int code : {82, 83}) {
    EXPECT_EQ(Run("\t", code), "   ") << code;
    EXPECT_EQ(Run("a\rb", code), "a\r\nb") << code;
    EXPECT_EQ(Run("\xE1\xC7", code), Storage("لا")) << code;
    EXPECT_EQ(Run("\x9E\xFE", code), "") << code;
    EXPECT_EQ(Run("1378 \xC8", code), "8731 " + Storage("ب")) << code;
  }
  EXPECT_EQ(Run("\xF8\xF3", 82), Run("\xF8\xF3", 83));
  // Only 82 joins lam with an alef with hamza.
  EXPECT_EQ(Run("\xE1\xC3", 82), Storage("لا"));
  EXPECT_NE(Run("\xE1\xC3", 83), Storage("لا"));
}

TEST_F(Routines, MlsSlots) {
  // Latin letters with 0x40, the run without its trailing digit; a mark in
  // the four-byte slot of its letter; CR LF as one paragraph slot.
  const std::string beh = Storage("ب"), fatha = Storage("\u064E");
  EXPECT_EQ(Run("ab1", 44), std::string("a\x40" "b\x40" "1\x41", 6));
  EXPECT_EQ(Run(beh + fatha, 44), std::string("\xC8\x81\x01\xF3", 4));
  EXPECT_EQ(Run("\r\n", 44), std::string("\x80\x41", 2));
  EXPECT_EQ(Run("a\xB1", 44), std::string("a\x40\x80\x40", 4));
  EXPECT_EQ(Run("?", 44), std::string("?\x40", 2));
}

}  // namespace
