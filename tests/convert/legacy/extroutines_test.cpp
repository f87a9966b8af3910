// The rules of the external file types' converters, each reached by a case
// of real text.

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

std::string S(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Routines : ::testing::Test {
  Routines() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  CodeTable table;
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
  const Case cases[] = {
      {4098, 45, 32, true, true, true}, {4104, 40, 8, false, true, true}, {4102, 43, 25, true, false, true}};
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
  const std::string isolated =
      S({e.out[static_cast<unsigned char>(Storage("با")[0])], e.out[static_cast<unsigned char>(alef[0])]});
  EXPECT_EQ(Run(isolated, 19), Storage("با"));
  // After a glyph that does not join, or after the kashida (no letter),
  // the alef stays isolated.
  EXPECT_EQ(
      Run(S({e.out[static_cast<unsigned char>(Storage("ـ")[0])], e.out[static_cast<unsigned char>(alef[0])]}), 19),
      Storage("ـ") + alef);
  EXPECT_EQ(
      Run(S({e.out[static_cast<unsigned char>(Storage("د")[0])], e.out[static_cast<unsigned char>(alef[0])]}), 19),
      Storage("دا"));
  // Export 42 writes only the first alef of its list in the joined code.
  EXPECT_EQ(Run(Storage("با"), 42).back(), static_cast<char>(e.alternates[0]));
}

TEST_F(Routines, Import25ReadsLamBeforeAnAlefAsTheLamAlef) {
  const ExtEncoding& e = ExtTables(4102);
  const unsigned char lam = e.out[static_cast<unsigned char>(Storage("لب")[0])];
  const unsigned char finalAlef = e.out[static_cast<unsigned char>(Storage("با")[1])];
  EXPECT_EQ(Run(S({lam, e.alternates[0]}), 25), Storage("لا"));
  EXPECT_EQ(Run(S({lam, finalAlef}), 25), Storage("لا"));
  // An alef with a hamza is no partner: the lam and the alef stay.
  EXPECT_EQ(Run(S({lam, e.alternates[2]}), 25), Storage("لأ"));
  EXPECT_EQ(Run(S({lam}), 25), Storage("لب").substr(0, 1));
  // Three codes give nothing.
  EXPECT_EQ(Run(S({e.stroke, e.stroke2, 0xFF}), 25), "");
}

TEST_F(Routines, Import8SplitCodes) {
  const ExtEncoding& e = ExtTables(4104);
  const std::string fatha = Storage("\u064E");
  const std::string lamLamHeh = Storage("للله").substr(1), bism = Storage("بسم");
  struct Case {
    std::string input, expected;
  } cases[] = {
      {S({e.pairCodes[0]}), Storage("سله").substr(1)},
      // The first split code takes no mark between its glyphs.
      {S({e.pairCodes[0], e.out[0x01]}), Storage("سله").substr(1) + fatha},
      {S({0xFD}), lamLamHeh},
      {S({0xFE}), bism},
      {S({0xFE, e.out[0x01]}), bism.substr(0, 1) + fatha + bism.substr(1)},
      {S({e.stroke, e.stroke2, 0xFF}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.input, 8), c.expected) << (&c - cases);
}

TEST_F(Routines, Import32) {
  const ExtEncoding& e = ExtTables(4098);
  auto code = [&](const std::string& glyphs, std::size_t i) { return e.out[static_cast<unsigned char>(glyphs[i])]; };
  const std::string bb = Storage("ببب"), kafFinal = Storage("بك").substr(1), kashida = Storage("ـ");
  struct Case {
    std::string input, expected;
  } cases[] = {
      // Kaf's final form with the stroke after it: the glyph, the stroke taken next.
      {S({code(kafFinal, 0), e.stroke}), kafFinal},
      // The connector between two joined glyphs gives nothing; elsewhere a kashida.
      {S({code(bb, 0), 0xFD, code(bb, 1)}), bb.substr(0, 2)},
      {S({0xFD, code(bb, 1)}), kashida + bb.substr(1, 1)},
      {S({code(bb, 0), 0xFD}), bb.substr(0, 1) + kashida},
      // Lam and a final glyph in one code.
      {S({0xFE}), Storage("سلی").substr(1)},
      {S({e.pairCodes[1]}), Storage("سلم").substr(1)},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.input, 32), c.expected) << (&c - cases);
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
    // Numbers go out in reading order, each on its own; "2nd" is no run.
    EXPECT_EQ(Run("8731", code), "1378") << code;
    EXPECT_EQ(Run("21 43 ]1[", code), "12 34 [1]") << code;
    EXPECT_EQ(Run("dn2", code), "dn2") << code;
  }
  for (int code : {82, 83}) {
    EXPECT_EQ(Run("\t", code), "   ") << code;
    EXPECT_EQ(Run("a\rb", code), "a\rb") << code;  // a visual-order line's lone CR
    EXPECT_EQ(Run("\xE1\xC7", code), Storage("لا")) << code;
    EXPECT_EQ(Run("\x9E\xFE", code), "") << code;
    EXPECT_EQ(Run("1378 \xC8", code), "8731 " + Storage("ب")) << code;
    EXPECT_EQ(Run("12 34 [1] \xC8", code), "21 43 ]1[ " + Storage("ب")) << code;
  }
  EXPECT_EQ(Run("\xF8\xF3", 82), Run("\xF8\xF3", 83));
  // Lam and an alef with a hamza: the lam and the final alef (83 by its
  // two-form list and K, 82 by its lam-alef rule).
  EXPECT_EQ(Run("\xE1\xC3", 82), Storage("لأ"));
  EXPECT_EQ(Run("\xE1\xC3", 83), Storage("لأ"));
  struct Case {
    int code;
    std::string input, expected;
  } cases[] = {
      // Shadda and kasratan have no combined glyph: both are written.
      {83, "\xF8\xF2", Storage("\u0651") + Storage("\u064D")},
      {82, "\xF8\xF2", Storage("\u0651") + Storage("\u064D")},
      // The tatweel, the joiner of exports 53 and 54, gives nothing; the
      // letters join across it.
      {83, "\xC8\xDC\xC8", Storage("بب")},
      {82, "\xC8\xDC\xC8", Storage("بب")},
      {82, "\xC8\xDC\xC7", Storage("با")},
      // Teh marbuta, the fifth member of K, after a joining letter.
      {82, "\xE1\xC9", Storage("لة")},
      {83, "\xC8\xC9", Storage("بة")},
      // Heh and kaf take four forms.
      {83, "\xC8\xE5\xC8", Storage("بهب")},
      {82, "\xC8\xDF", Storage("بك")},
      // Brackets: stored as drawn in right-to-left text either way.
      {83, "(12)", ")21("},
      {83, "(ab)", ")ab("},
      {82, "(ab)", ")ab("},
      {82, "\xE1\xC7", Storage("لا")},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.input, c.code), c.expected) << c.code << " case " << (&c - cases);
}

TEST_F(Routines, MlsSlots) {
  // Latin letters with 0x40, the run without its trailing digit; a mark in
  // the four-byte slot of its letter; CR LF as one paragraph slot.
  const std::string beh = Storage("ب"), fatha = Storage("\u064E");
  EXPECT_EQ(Run("ab1", 44), std::string("a\x40"
                                        "b\x40"
                                        "1\x41",
                                        6));
  EXPECT_EQ(Run(beh + fatha, 44), std::string("\xC8\x81\x01\xF3", 4));
  EXPECT_EQ(Run("\r\n", 44), std::string("\x80\x41", 2));
  EXPECT_EQ(Run("a\xB1", 44), std::string("a\x40\x80\x40", 4));
  EXPECT_EQ(Run("?", 44), std::string("?\x40", 2));
}

}  // namespace

}  // namespace conv
