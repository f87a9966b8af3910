// The derived tables: folding and sort order, the code page, the shaper's
// lists and the keyboards.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/glyphclasses.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

using namespace glyph;

namespace {

std::string S(const char* utf8) {
  const GlyphText g = Utf8ToGlyphs(utf8);
  EXPECT_TRUE(g.ok()) << utf8;
  return g.glyphs;
}

}  // namespace

TEST(GlyphFolding, WhatReadersExpectToMatch) {
  struct Pair {
    const char* a;
    const char* b;
    bool equal;
  };
  const Pair pairs[] = {
      {"آب", "اب", true},                // alef with madda
      {"أحمد", "احمد", true},            // hamza above
      {"إسلام", "اسلام", true},          // hamza below
      {"لأن", "لان", true},              // lam-alef ligature vs lam + hamza alef
      {"كتاب", "کتاب", true},            // Arabic and Persian kaf
      {"علي", "علی", true},              // Arabic and Persian yeh
      {"موسى", "موسی", true},            // alef maksura
      {"مسئول", "مسیول", true},          // yeh with hamza
      {"مؤمن", "مومن", true},            // waw with hamza
      {"مدرسة", "مدرسه", true},          // teh marbuta
      {"کـتـاب", "کتاب", true},          // kashida away
      {"كِتَابٌ", "کتاب", true},            // marks are not letters
      {"می‌روم", "میروم", true},  // zero-width non-joiner
      {"Book", "book", true},            // Latin case
      {"کتاب", "کتب", false},
      {"باد", "بار", false},
      {"ب ۱۲", "ب ۲۱", false},
      {"الله", "اله", false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " / " + p.b);
    EXPECT_EQ(FoldEqual(S(p.a), S(p.b)), p.equal);
  }
}

TEST(GlyphFolding, TablesAreConsistent) {
  const auto& rank = CollationTable();
  const auto& rep = FoldRepresentativeTable();
  for (int b = 1; b < 256; ++b) {
    const auto g = static_cast<std::uint8_t>(b);
    ASSERT_NE(rep[g], 0) << b;
    // The representative folds like the byte it stands for.
    EXPECT_EQ(rank[rep[g]], rank[g]) << b;
  }
  for (int d = 0; d < 256; ++d) EXPECT_NE(ScreenFoldTable()[static_cast<std::size_t>(d)], 0);
  // Every contextual form of beh shares the screen fold of its storage forms.
  const auto beh = *StorageByteOf(0x628, GlyphForm::Isol);
  for (int d = 65; d <= 68; ++d) EXPECT_EQ(ScreenFoldTable()[static_cast<std::size_t>(d)], rank[beh]);
}

TEST(GlyphCollation, PersianAlphabeticalOrder) {
  const std::vector<const char*> sorted = {
      "آب",   "اسب", "ابر",  "باد",  "پدر", "تاج", "ثمر", "جام", "چای", "حال", "خانه", "در",
      "ذرت",  "رود", "زر",   "ژاله", "سر",  "شب",  "صبر", "ضرب", "طلا", "ظهر", "عسل",  "غم",
      "فردا", "قلم", "کتاب", "گل",   "لب",  "ماه", "نان", "وطن", "هوا", "یار",
  };
  std::vector<std::string> words;
  for (const char* w : sorted) words.push_back(S(w));
  std::vector<std::string> shuffled(words.rbegin(), words.rend());
  std::sort(shuffled.begin(), shuffled.end(),
            [](const std::string& a, const std::string& b) { return CollateCompare(a, b) < 0; });
  // "اسب" and "ابر" differ at the second letter: beh sorts before seen.
  std::swap(words[1], words[2]);
  EXPECT_EQ(shuffled, words);
  // Distinct words never compare equal, even when they fold alike.
  EXPECT_NE(CollateCompare(S("آب"), S("اب")), 0);
  EXPECT_EQ(CollateCompare(S("کتاب"), S("کتاب")), 0);
  EXPECT_LT(CollateCompare(S("کتاب"), S("کتابها")), 0);
  EXPECT_LT(CollateCompare(S("12"), S("ب")), 0);  // digits before letters
}

TEST(GlyphCodePage, StorageToCp1256) {
  EXPECT_EQ(StorageToCp1256(0xF0).view(), "\xE1\xC7");                                // lam-alef: two letters
  EXPECT_EQ(StorageToCp1256(*StorageByteOf(0x6A9, GlyphForm::Init)).view(), "\x98");  // keheh
  EXPECT_EQ(StorageToCp1256(*StorageByteOf(0x6A9, GlyphForm::Init), foundation::Language::Arabic).view(), "\xDF");
  EXPECT_EQ(StorageToCp1256('A').view(), "A");
  EXPECT_TRUE(StorageToCp1256(0xB1).empty());
  // Every letter and mark of the storage layout has a cp1256 spelling.
  for (int b = 0; b < 256; ++b) {
    const GlyphRow* r = StorageRow(static_cast<std::uint8_t>(b));
    if (!r || (r->kind != GlyphKind::Mark && r->kind != GlyphKind::Letter) || r->role == GlyphRole::ShapeOnly) continue;
    if (r->cp == 0x670 || r->cp == 0x653 || r->cp == 0x654 || r->cp == 0x655 || r->cp == 0x6CC)
      continue;  // not in the code page
    EXPECT_FALSE(StorageToCp1256(static_cast<std::uint8_t>(b)).empty()) << r->name;
  }
}

TEST(GlyphShaping, ListsPairUp) {
  const auto& s = StorageShaping();
  ASSERT_EQ(s.a.size(), s.b.size());
  ASSERT_EQ(s.c.size(), s.g.size());
  ASSERT_EQ(s.d.size(), s.e.size());
  for (std::size_t i = 0; i < s.a.size(); ++i) {
    const auto a = static_cast<std::uint8_t>(s.a[i]), b = static_cast<std::uint8_t>(s.b[i]);
    EXPECT_TRUE(JoinsNext(a));
    EXPECT_FALSE(JoinsNext(b));
    EXPECT_EQ(StorageRow(a)->cp, StorageRow(b)->cp);
  }
  for (std::size_t i = 0; i < s.d.size(); ++i) {
    const auto d = static_cast<std::uint8_t>(s.d[i]), e = static_cast<std::uint8_t>(s.e[i]);
    EXPECT_TRUE(AcceptsJoin(d));
    EXPECT_FALSE(AcceptsJoin(e));
    EXPECT_EQ(StorageRow(d)->cp, StorageRow(e)->cp);
  }
  EXPECT_EQ(s.c.substr(0, s.a.size()), s.a);  // every A glyph joins the next one
  // Lists hold no terminator inside them.
  for (const std::string* list : {&s.a, &s.b, &s.c, &s.g, &s.d, &s.e}) EXPECT_EQ(list->find('\0'), std::string::npos);
}

TEST(GlyphKeyboard, KeysTypeTheirLetters) {
  struct Case {
    char key;
    char32_t cp;
    GlyphForm storageForm;
  };
  const Case cases[] = {
      {'h', 0x627, GlyphForm::Isol}, {'H', 0x622, GlyphForm::Isol}, {'f', 0x628, GlyphForm::Init},
      {'g', 0x644, GlyphForm::Init}, {'d', 0x6CC, GlyphForm::Medi}, {'u', 0x639, GlyphForm::Init},
      {'i', 0x647, GlyphForm::Init}, {'m', 0x621, GlyphForm::None}, {'M', 0x200C, GlyphForm::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto g = StorageKeyTable()[static_cast<std::size_t>(c.key - 32)];
    EXPECT_EQ(g, *StorageByteOf(c.cp, c.storageForm));
    // The screen row types the initial form of a dual-joining letter.
    const auto d = ScreenKeyRow(0)[static_cast<std::size_t>(c.key - 32)];
    ASSERT_NE(d, 0);
    EXPECT_EQ(ScreenRow(d)->cp, c.cp);
  }
  EXPECT_EQ(StorageKeyTable()['(' - 32], ')');  // mirrored
  EXPECT_EQ(StorageKeyTable()['1' - 32], '1');
  EXPECT_EQ(EditorKeyTable(1)['1' - 32], '!');  // keyboard type 1 shifts the digits
  EXPECT_EQ(EditorKeyTable(1)['!' - 32], '1');
  EXPECT_EQ(ScreenKeyRow(3)['!' - 32], '1');
}

TEST(GlyphKeyboard, LabelsShowWhatTheKeysType) {
  const auto& labels = KeyLabels(0);
  const std::size_t f = kOnScreenKeyChars.find('f');
  const std::uint8_t typed = ScreenKeyRow(0)['f' - 32];
  EXPECT_EQ(labels[f][0], typed - 3);  // isolated form of the initial the key types
  EXPECT_EQ(labels[f][1], 0);
  const std::size_t h = kOnScreenKeyChars.find('h');
  EXPECT_EQ(ScreenRow(labels[55 + h][0])->cp, 0x622u);  // shifted: alef with madda
  EXPECT_EQ(labels[110 + h][0], labels[55 + h][0]);
  for (std::size_t n = 47; n < 55; ++n) EXPECT_EQ(labels[n][0], 0);
  EXPECT_EQ(NotepadGlyphCaptions(0)[f][0], StorageKeyTable()['f' - 32]);
  EXPECT_EQ(NotepadLatinCaptions()[f][0], 'f');
}

namespace {

// The names of the glyphs of a screen or print list, with their forms.
std::string GlyphNames(const std::string& bytes, bool print) {
  std::string names;
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    const GlyphRow* row = nullptr;
    for (const GlyphRow& r : GlyphRows()) {
      if ((print ? r.printByte() : r.d) == byte) {
        row = &r;
        break;
      }
    }
    if (!names.empty()) names += ", ";
    names += row ? row->name : "?";
    if (row && row->form == GlyphForm::Medi) names += "/m";
    if (row && row->form == GlyphForm::Init) names += "/i";
  }
  return names;
}

}  // namespace

TEST(GlyphClasses, EditTables) {
  EXPECT_EQ(GlyphNames(EditDigitGlyphs(), false),
            "digit 0, digit 1, digit 2, digit 3, digit 4, digit 5, digit 6, digit 7, digit 8, digit 9, arabic-indic "
            "digit 2, arabic-indic digit 4, arabic-indic digit 5, arabic-indic digit 6");
  // A digit key types the Arabic shape where the screen has one.
  const std::array<std::uint8_t, 10>& arabic = EditArabicDigitGlyphs();
  EXPECT_EQ(GlyphNames(std::string(arabic.begin(), arabic.end()), false),
            "digit 0, digit 1, arabic-indic digit 2, digit 3, arabic-indic digit 4, arabic-indic digit 5, "
            "arabic-indic digit 6, digit 7, digit 8, digit 9");
  EXPECT_EQ(GlyphNames(EditSkipGlyphs(), false),
            "superscript alef, maddah above, hamza above, hamza below, shadda with fatha, shadda with damma, shadda "
            "with kasra, shadda with fathatan, shadda with dammatan, fatha, damma, kasra, fathatan, dammatan, "
            "kasratan, shadda, sukun");
  // The medial and initial forms of the letters that join the next, in the
  // print layout.
  EXPECT_EQ(GlyphNames(KashidaLetters(), true),
            "beh/m, beh/i, peh/m, peh/i, teh/m, teh/i, theh/m, theh/i, jeem/m, jeem/i, tcheh/m, tcheh/i, heh/i, "
            "hah/m, hah/i, khah/m, khah/i, seen/m, seen/i, sheen/m, sheen/i, sad/m, sad/i, dad/m, dad/i, tah/m, "
            "tah/i, zah/m, zah/i, ain/m, ain/i, lam/m, lam/i, ghain/m, ghain/i, feh/m, feh/i, qaf/m, qaf/i, "
            "keheh/m, keheh/i, gaf/m, gaf/i, meem/m, meem/i, noon/m, noon/i, yeh/m, yeh/i, yeh with hamza "
            "above/m, yeh with hamza above/i, heh/m");
}

TEST(GlyphDrawing, FontsDrawLettersWithTheirPresentationForms) {
  for (int d = 0; d < 256; ++d) {
    const GlyphRow* r = ScreenRow(static_cast<std::uint8_t>(d));
    if (!r || r->kind != GlyphKind::Letter) continue;
    SCOPED_TRACE(r->name);
    const char32_t cp = ScreenDrawCodePoint(static_cast<std::uint8_t>(d));
    EXPECT_TRUE((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC)) << d;
    if (r->printByte() >= 0) {
      EXPECT_EQ(PrintDrawCodePoint(static_cast<std::uint8_t>(r->printByte())), cp);
    }
  }
  EXPECT_EQ(ScreenDrawCodePoint(' '), U' ');
  EXPECT_EQ(ScreenDrawCodePoint(65), U'\uFE8F');  // beh isolated
  EXPECT_EQ(PrintDrawCodePoint(253), U'\u0640');  // print kashida
  EXPECT_NE(PrintDrawCodePoint(252), 0u);         // footnote sign
}

// What a few keys type on each layout, in both glyph sets and on the key
// captions (the screen glyph of the character's free form).
TEST(GlyphKeyboard, EachLayoutTypesItsOwnArrangement) {
  struct Case {
    int layout;
    char key;
    char32_t cp;  // 0: the key types its US sign
  };
  const Case cases[] = {
      {0, 'm', 0x621},  {1, 'm', 0x67E}, {2, 'm', 0x629}, {0, '\\', 0x67E}, {1, '\\', 0},    {2, '`', 0x630},
      {1, 'B', 0x200C}, {1, 'S', 0x626}, {2, ']', 0x62F}, {2, 'v', 0x631},  {2, 'n', 0x649}, {4, '1', 0},
      {4, '!', 0},      {5, '(', 0},     {6, 'q', 0x636}, {1, '@', 0x66C},  {2, 'Y', 0x625}, {3, ';', 0x6A9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " key " << c.key);
    const char32_t typed = LayoutCharacter(c.layout, c.key);
    if (c.cp == 0) {
      EXPECT_LT(typed, 128u);
      continue;
    }
    EXPECT_EQ(typed, c.cp);
    const auto g = StorageKeyTable(c.layout)[static_cast<std::size_t>(c.key - 32)];
    ASSERT_NE(g, 0);
    EXPECT_EQ(StorageRow(g)->cp, c.cp);
    const auto d = ScreenKeyRow(c.layout)[static_cast<std::size_t>(c.key - 32)];
    ASSERT_NE(d, 0);
    EXPECT_EQ(ScreenRow(d)->cp, c.cp);
  }
  // The digits change places with their signs on 3, 4 and 5.
  for (int layout : {3, 4, 5}) {
    EXPECT_EQ(LayoutCharacter(layout, '1'), U'!');
    EXPECT_EQ(LayoutCharacter(layout, '!'), U'1');
  }
  EXPECT_EQ(DigitsShiftedLayout(1), 4);
  EXPECT_EQ(DigitsShiftedLayout(6), 5);
  // The Arabic arrangement's b types lam-alef; its captions show it.
  const std::size_t b = kOnScreenKeyChars.find('b');
  EXPECT_EQ(StorageKeyTable(2)['b' - 32], 0xF0);
  EXPECT_EQ(ScreenRow(KeyLabels(2)[b][0])->cp2, 0x627u);
  // Its kaf types the joining glyph it shares with keheh; the caption is
  // the Arabic kaf's own.
  const std::size_t semicolon = kOnScreenKeyChars.find(';');
  EXPECT_EQ(StorageKeyTable(2)[';' - 32], StorageKeyTable(0)[';' - 32]);
  EXPECT_EQ(ScreenRow(KeyLabels(2)[semicolon][0])->cp, 0x643u);
  // Layout 6 types the Arabic digit shapes on the screen; its captions are 2's.
  EXPECT_EQ(ScreenRow(ScreenKeyRow(6)['4' - 32])->cp, 0x664u);
  EXPECT_EQ(&KeyLabels(6), &KeyLabels(2));
  EXPECT_EQ(NotepadGlyphCaptions(1)[kOnScreenKeyChars.find('m')][0], StorageKeyTable(1)['m' - 32]);
}

TEST(GlyphKeyboard, EveryKeyThatTypesACharacterHasACaptionShowingIt) {
  for (int layout = 0; layout < 6; ++layout)
    for (std::size_t n = 0; n < 47; ++n)
      for (const bool shifted : {false, true}) {
        const char key = kOnScreenKeyChars[shifted ? 53 + n : n];
        const char32_t c = LayoutCharacter(layout, static_cast<unsigned char>(key));
        if (c == 0 || c == U' ' || c == 0x200C) continue;
        const std::uint8_t caption = KeyLabels(layout)[shifted ? 55 + n : n][0];
        SCOPED_TRACE(testing::Message() << "layout " << layout << ", key " << key);
        ASSERT_NE(caption, 0) << "a blank caption";
        const GlyphRow* row = ScreenRow(caption);
        ASSERT_NE(row, nullptr);
        // A sign shows as right-to-left text stores it (brackets and
        // guillemets mirrored), an ASCII one in the glyph the screen draws
        // for it where it has one.
        if (c < 128) {
          const char32_t stored = MirroredInRightToLeft(static_cast<unsigned char>(c));
          const int image = ScreenByteOf(static_cast<std::uint8_t>(stored), Adjacency::Unjoined);
          EXPECT_EQ(image >= 0 ? static_cast<int>(caption) : static_cast<int>(row->cp),
                    image >= 0 ? image : static_cast<int>(stored));
        } else if (c < 0xFB50) {
          EXPECT_EQ(row->cp, MirroredInRightToLeft(c));
        }
      }
}
