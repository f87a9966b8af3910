// The rules of the exports into the visual layouts (40, 42, 43, 45, 51),
// row by row on real text: each row reaches one rule of its routine.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/exportlists.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct Case {
  const char* rule;
  std::string input, expected;
};

// The layout's codes of storage glyphs.
std::string Codes(int type, std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) {
    const unsigned char code = ExtTables(type).out[static_cast<unsigned char>(g)];
    if (code != 0) out.push_back(static_cast<char>(code));
  }
  return out;
}

std::string Byte(unsigned char b) { return std::string(1, static_cast<char>(b)); }

// Glyphs of real words.
struct Words {
  std::string fatha = Storage("\u064E"), damma = Storage("\u064F"), sukun = Storage("\u0652");
  std::string hamzaAbove = Storage("\u0654"), hamzaBelow = Storage("\u0655"), maddah = Storage("\u0653");
  std::string ba = Storage("با"), baMadda = Storage("بآ"), da = Storage("دا");
  std::string beh = Storage("ب"), behJoining = Storage("بب").substr(0, 1);
  std::string alefFinal = Storage("با").substr(1), kashida = Storage("ـ");
  std::string sala = Storage("سلس").substr(0, 2);  // seen, medial lam
  std::string pelle = Storage("پله"), qalam = Storage("قلم"), kalah = Storage("کلاه");
  std::string keheh = Storage("ک"), pas = Storage("پس"), qaf = Storage("ق"), bastan = Storage("بستن");
  std::string masale = Storage("مسئله");
  // The ligatures fonts draw; text conversion never writes them.
  std::string lamAlefMadda = Byte(static_cast<unsigned char>(ExpLamAlef(U'\u0622', glyph::GlyphForm::Isol)));
  std::string lamAlefHamza = Byte(static_cast<unsigned char>(ExpLamAlef(U'\u0623', glyph::GlyphForm::Isol)));
};

struct VisualExports : ::testing::Test {
  std::string Run(std::string_view text, int code) { return converter.Run(text, code); }
  template <std::size_t N>
  void Check(int code, const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(Run(c.input, code), c.expected) << code << ": " << c.rule;
  }
  LegacyConverter converter;
  const Words w;
};

TEST_F(VisualExports, ListSizes) {
  EXPECT_EQ(ExpMarks().size(), 17u);
  EXPECT_EQ(ExpJoiningGlyphs().size(), 28u);
  EXPECT_EQ(ExpJoiningSet().size(), 45u);
  for (const int type : {4098, 4101, 4102, 4103, 4104}) {
    EXPECT_EQ(ExtTables(type).formGlyphs.size(), 4u) << type;
    EXPECT_EQ(ExtTables(type).splitGlyphs.size(), 11u) << type;
    EXPECT_EQ(ExtTables(type).splitCodes.size(), 11u) << type;
  }
}

TEST_F(VisualExports, Code45) {
  const ExtEncoding& e = ExtTables(4098);
  const Case cases[] = {
      {"marks are dropped", w.beh + w.fatha, Codes(4098, w.beh)},
      {"paragraph mark", "\xB1", "\r\n"},
      {"final alef after a joining glyph", w.ba, Codes(4098, w.behJoining) + Byte(e.alternates[0])},
      {"the alef with madda too", w.baMadda, Codes(4098, w.behJoining) + Byte(e.alternates[1])},
      {"over one mark", w.behJoining + w.fatha + w.alefFinal, Codes(4098, w.behJoining) + Byte(e.alternates[0])},
      {"not over two", w.behJoining + w.fatha + w.sukun + w.alefFinal, Codes(4098, w.behJoining + w.alefFinal)},
      {"the kashida is not in the joining set", w.behJoining + w.kashida + w.alefFinal,
       Codes(4098, w.behJoining + w.kashida + w.alefFinal)},
      {"lam and final heh", w.pelle, Codes(4098, w.pelle.substr(0, 1)) + Byte(e.pairCodes[0])},
      {"lam and final meem", w.qalam, Codes(4098, w.qalam.substr(0, 1)) + Byte(e.pairCodes[1])},
      {"lam and final alef: the lam-alef", w.sala + w.alefFinal, Codes(4098, w.sala.substr(0, 1) + Storage("لا"))},
      {"a lam at the end", w.sala, Codes(4098, w.sala)},
      {"keheh with its stroke", w.keheh, Codes(4098, w.keheh) + Byte(e.stroke)},
      {"free seen with its tail", w.pas, Codes(4098, w.pas) + Byte(e.stroke2)},
      {"connecting seen as it is, free noon with its tail", w.bastan, Codes(4098, w.bastan) + Byte(e.stroke2)},
      {"the table", w.da, Codes(4098, w.da)},
  };
  Check(45, cases);
}

TEST_F(VisualExports, Code43) {
  const ExtEncoding& e = ExtTables(4102);
  const Case cases[] = {
      {"marks are dropped", w.beh + w.fatha, Codes(4102, w.beh)},
      {"paragraph mark", "\xB1", "\r\n"},
      {"final alef after a joining glyph", w.ba, Codes(4102, w.behJoining) + Byte(e.alternates[0])},
      {"over two marks: the joining set holds the marks", w.behJoining + w.fatha + w.sukun + w.alefFinal,
       Codes(4102, w.behJoining) + Byte(e.alternates[0])},
      {"no ligature", w.pelle, Codes(4102, w.pelle)},
      {"keheh with its stroke", w.keheh, Codes(4102, w.keheh) + Byte(e.stroke)},
      {"free seen with its tail", w.pas, Codes(4102, w.pas) + Byte(e.stroke2)},
      {"the table", w.da, Codes(4102, w.da)},
  };
  Check(43, cases);
}

TEST_F(VisualExports, Code42) {
  const ExtEncoding& e = ExtTables(4103);
  const std::string joined = Codes(4103, w.behJoining) + Byte(e.alternates[0]);
  const Case cases[] = {
      {"marks are dropped", w.beh + w.fatha, Codes(4103, w.beh)},
      {"paragraph mark", "\xB1", "\r\n"},
      {"final alef after a joining glyph", w.ba, joined},
      {"over one mark", w.behJoining + w.fatha + w.alefFinal, joined},
      {"over two marks", w.behJoining + w.fatha + w.sukun + w.alefFinal, joined},
      {"a mark two back decides whatever stands between", w.behJoining + w.fatha + " " + w.alefFinal,
       Codes(4103, w.behJoining) + " " + Byte(e.alternates[0])},
      {"only the plain alef", w.baMadda, Codes(4103, w.baMadda)},
      {"the kashida does not join", w.behJoining + w.kashida + w.alefFinal,
       Codes(4103, w.behJoining + w.kashida + w.alefFinal)},
      {"no split glyphs", w.keheh, Codes(4103, w.keheh)},
  };
  Check(42, cases);
}

TEST_F(VisualExports, Code51) {
  const ExtEncoding& e = ExtTables(4101);
  const std::string lamKashida = Storage("سلـ").substr(1);
  const Case cases[] = {
      {"marks are dropped", w.beh + w.fatha, Codes(4101, w.beh)},
      {"but the hamza above", w.masale, Codes(4101, w.masale)},
      {"a kashida alone", w.kashida, ""},
      {"paragraph mark", "\xB1", "\r\n"},
      {"final alef after a joining glyph", w.ba, Codes(4101, w.behJoining) + Byte(e.alternates[0])},
      {"over a kashida (dropped, so transparent)", w.behJoining + w.kashida + w.alefFinal,
       Codes(4101, w.behJoining) + Byte(e.alternates[0])},
      {"lam and kashida: one code", lamKashida, Byte(e.pairGlyphCode)},
      {"keheh with its stroke", w.keheh, Codes(4101, w.keheh) + Byte(e.stroke)},
      {"free seen with its tail", w.pas, Codes(4101, w.pas) + Byte(e.stroke2)},
      {"no ligature", w.pelle, Codes(4101, w.pelle)},
  };
  Check(51, cases);
}

TEST_F(VisualExports, Code40) {
  const ExtEncoding& e = ExtTables(4104);
  const std::string seen = Codes(4104, w.sala.substr(0, 1));
  const Case cases[] = {
      {"paragraph mark", "\xB1", "\r\n"},
      {"the signs no file carries", "\x19\x1D", ""},
      {"marks are kept", w.beh + w.fatha, Codes(4104, w.beh + w.fatha)},
      {"final alef after a joining glyph", w.ba, Codes(4104, w.behJoining) + Byte(e.alternates[0])},
      {"over two marks", w.behJoining + w.fatha + w.sukun + w.alefFinal,
       Codes(4104, w.behJoining + w.fatha + w.sukun) + Byte(e.alternates[0])},
      {"lam and final heh", w.pelle, Codes(4104, w.pelle.substr(0, 1)) + Byte(e.pairCodes[0])},
      {"the hamza below goes into it", w.pelle + w.hamzaBelow,
       Codes(4104, w.pelle.substr(0, 1)) + Byte(e.pairCodes[0])},
      {"another mark stays", w.pelle + w.damma,
       Codes(4104, w.pelle.substr(0, 1)) + Byte(e.pairCodes[0]) + Codes(4104, w.damma)},
      {"lam and final meem", w.qalam, Codes(4104, w.qalam.substr(0, 1)) + Byte(e.pairCodes[1])},
      {"lam and final alef", w.sala + w.alefFinal, seen + Codes(4104, Storage("لا"))},
      {"with a maddah", w.sala + w.alefFinal + w.maddah, seen + Codes(4104, w.lamAlefMadda)},
      {"with a hamza above", w.sala + w.alefFinal + w.hamzaAbove, seen + Codes(4104, w.lamAlefHamza)},
      {"with another mark", w.sala + w.alefFinal + w.fatha, seen + Codes(4104, Storage("لا") + w.fatha)},
      {"keheh with its stroke", w.keheh, Codes(4104, w.keheh) + Byte(e.stroke)},
      {"free qaf with its tail", w.qaf, Codes(4104, w.qaf) + Byte(e.stroke2)},
      {"the table", w.da, Codes(4104, w.da)},
  };
  Check(40, cases);
}

// What a visual layout can carry comes back from its import: ligatures,
// split glyphs and final alefs of real words. (Marks are not drawn by 4098,
// 4101 but the hamza above, 4102, 4103.)
TEST_F(VisualExports, WordsComeBackFromTheImport) {
  struct Type {
    int exportCode, importCode;
  };
  const Type types[] = {{45, 32}, {43, 25}, {42, 19}, {51, 70}, {40, 8}};
  const std::string words[] = {w.pelle,
                               w.qalam,
                               w.kalah,
                               w.pas,
                               w.bastan,
                               Storage("نقش رقص عوض وطن"),
                               Storage("کتاب‌های فارسی"),
                               Storage("آسمان و باران"),
                               w.keheh + w.qaf};
  for (const Type& t : types) {
    for (const std::string& word : words) {
      EXPECT_EQ(Run(Run(word, t.exportCode), t.importCode), word) << t.exportCode;
    }
  }
  EXPECT_EQ(Run(Run(w.masale, 51), 70), w.masale);
  // By design of the layouts: a lam before a final alef (text conversion
  // writes the lam-alef instead) comes back as the lam-alef; in 4104 a
  // maddah after it makes the madda ligature, and a hamza below after lam
  // and final heh is not carried.
  const std::string lamAlef = Storage("لا");
  EXPECT_EQ(Run(Run(w.sala + w.alefFinal, 45), 32), w.sala.substr(0, 1) + lamAlef);
  EXPECT_EQ(Run(Run(w.sala + w.alefFinal + w.maddah, 40), 8), w.sala.substr(0, 1) + w.lamAlefMadda);
  EXPECT_EQ(Run(Run(w.pelle + w.hamzaBelow, 40), 8), w.pelle);
}

}  // namespace

}  // namespace conv
