#include "foundation/kxfarsi.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/glyphkeyboard.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "foundation/fontsample.h"

namespace {

// A right-to-left edit in visual order (index 0 leftmost) with the caret at
// its left end, where typing happens.
struct Edit {
  std::string text;
  int (KxFarsi::*shape)(int, int&, int&, int&);
  KxFarsi farsi;

  void Type(int key) {
    int right = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    int outer = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
    int typed = key, left = 0;
    const int extra = (farsi.*shape)(outer, right, typed, left);
    if (right != 0) text[0] = static_cast<char>(right);
    if (typed != 0) text.insert(text.begin(), static_cast<char>(typed));
    if (extra != 0) text.insert(text.begin(), static_cast<char>(extra));
  }
  void TypeAll(const std::string& keys) {
    for (char k : keys) Type(static_cast<unsigned char>(k));
  }
};

// The US key that types a letter on the Persian keyboard.
char KeyOf(char32_t letter) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows())
    if (r.cp == letter && r.cp2 == 0 && r.key != 0) return r.key;
  return 0;
}

std::string KeysFor(const std::u32string& word) {
  std::string keys;
  for (char32_t c : word) keys.push_back(c == U' ' ? ' ' : KeyOf(c));
  return keys;
}

std::string Reversed(std::string s) { return {s.rbegin(), s.rend()}; }

struct Word {
  const char* utf8;
  std::u32string letters;
};

const Word kWords[] = {
    {"سلام", U"سلام"}, {"کتاب", U"کتاب"}, {"به", U"به"},     {"دوست", U"دوست"}, {"پنجره", U"پنجره"}, {"می", U"می"},
    {"نور", U"نور"},   {"گل", U"گل"},     {"ژاله", U"ژاله"}, {"بیت", U"بیت"},   {"عشق", U"عشق"},     {"چشم", U"چشم"},
};

TEST(KxFarsiScreenSet, TypingAWordShowsItsJoinedForms) {
  for (auto mode : {&KxFarsi::ShapeTypedAlt})
    for (const Word& w : kWords) {
      const std::string keys = KeysFor(w.letters);
      ASSERT_EQ(keys.find('\0'), std::string::npos) << w.utf8;
      // The last letter keeps its joining form until a blank ends the word.
      Edit e{{}, mode, {}};
      e.TypeAll(keys + " ");
      const std::string stored = foundation::ScreenGlyphsFromUtf8(w.utf8);
      // A blank after a letter that does not join is typed as a blank.
      std::string shown = e.text;
      if (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
      EXPECT_EQ(shown, Reversed(stored)) << w.utf8;
    }
}

TEST(KxFarsiScreenSet, ABlankEndsTheWordAndReshapesItsLastLetter) {
  // Mode 1: a blank that reshapes the letter before it is not inserted; a
  // second blank, with nothing left to reshape, is.
  Edit e{{}, &KxFarsi::ShapeTypedAlt, {}};
  e.TypeAll(KeysFor(U"ب"));
  const std::string joined = e.text;
  e.Type(' ');
  EXPECT_EQ(e.text, Reversed(foundation::ScreenGlyphsFromUtf8("ب")));
  EXPECT_NE(e.text, joined);
  e.Type(' ');
  EXPECT_EQ(e.text, " " + Reversed(foundation::ScreenGlyphsFromUtf8("ب")));

  // Mode 2: the blank comes back as the result, never as the typed code.
  KxFarsi f;
  int right = 0, typed = ' ', left = 0;
  EXPECT_EQ(f.ShapeTypedAlt2(0, right, typed, left), 32);
  EXPECT_EQ(typed, 0);
}

TEST(KxFarsiScreenSet, ASignEndsTheWordBeforeIt) {
  // Mode 1: the letter before a sign takes its final or isolated shape, as
  // before a blank, and the sign goes in («دان*», not the joined noon).
  struct Case {
    const char* written;
    std::u32string letters;
  };
  const Case cases[] = {
      {"دان*", U"دان*"}, {"دان؟", U"دان؟"}, {"کتب،", U"کتب،"}, {"علم*", U"علم*"}, {"بن؟", U"بن؟"},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (char32_t letter : c.letters) keys.push_back(letter == U'*' ? '*' : KeyOf(letter));
    ASSERT_EQ(keys.find('\0'), std::string::npos) << c.written;
    Edit e{{}, &KxFarsi::ShapeTypedAlt, {}};
    e.TypeAll(keys);
    EXPECT_EQ(e.text, Reversed(foundation::ScreenGlyphsFromUtf8(c.written))) << c.written;
  }
}

TEST(KxFarsiScreenSet, ControlKeysAndKeysOutsideTheRowsChangeNothing) {
  const glyph::ScreenShapingLists& t = glyph::ScreenShaping();
  const int joining = static_cast<unsigned char>(t.j[0]);
  struct Case {
    int key;
    bool mode2;
  } cases[] = {{0, false},   {7, false}, {28, false}, {29, false}, {30, false}, {31, false},
               {251, false}, {0, true},  {9, true},   {31, true},  {251, true}, {-5, false}};
  for (const Case& c : cases) {
    KxFarsi f;
    int right = joining, typed = c.key, left = joining;
    const int result =
        c.mode2 ? f.ShapeTypedAlt2(joining, right, typed, left) : f.ShapeTypedAlt(joining, right, typed, left);
    EXPECT_EQ(result, 0) << c.key;
    EXPECT_EQ(right, 0) << c.key;
    EXPECT_EQ(typed, 0) << c.key;
    EXPECT_EQ(left, 0) << c.key;
  }
  // Keys 128 and above map to nothing: nothing is inserted.
  KxFarsi f;
  int right = 0, typed = 200, left = 0;
  f.ShapeTypedAlt(0, right, typed, left);
  EXPECT_EQ(typed, 0);
}

TEST(KxFarsiScreenSet, BackspaceLeavesTheNeighboursInTheirFreeForms) {
  const std::string pair = foundation::ScreenGlyphsFromUtf8("بب");  // initial, final
  const std::string isolated = foundation::ScreenGlyphsFromUtf8("ب");
  const int initial = static_cast<unsigned char>(pair[0]);
  const int final = static_cast<unsigned char>(pair[1]);
  const int alone = static_cast<unsigned char>(isolated[0]);
  struct Case {
    int right, left, newRight, newLeft;
  } cases[] = {
      {0, final, 0, alone},  // the letter before the deleted one ends a word now
      {32, final, 32, alone},
      {0, 0, 0, 0},
  };
  for (auto mode : {&KxFarsi::ShapeTypedAlt, &KxFarsi::ShapeTypedAlt2})
    for (const Case& c : cases) {
      KxFarsi f;
      int right = c.right, typed = 8, left = c.left;
      EXPECT_EQ((f.*mode)(0, right, typed, left), 0);
      EXPECT_EQ(typed, 0);
      EXPECT_EQ(right, c.newRight);
      EXPECT_EQ(left, c.newLeft);
    }
  (void)initial;
}

TEST(KxFarsiStorageSet, ABlankUnjoinsTheGlyphBeforeIt) {
  const glyph::StorageShapingLists& t = glyph::StorageShaping();
  ASSERT_EQ(t.a.size(), t.b.size());
  for (std::size_t i = 0; i < t.a.size(); ++i) {
    KxFarsi f;
    int right = static_cast<unsigned char>(t.a[i]), typed = ' ', left = 0;
    // With a joining glyph beyond it, the yeh keeps its word-end form.
    const int outer = static_cast<unsigned char>(t.c[0]);
    f.ShapeTyped(outer, right, typed, left);
    EXPECT_EQ(right, static_cast<unsigned char>(t.b[i])) << i;
    EXPECT_EQ(typed, 32);
  }
}

TEST(KxFarsiStorageSet, BlankAtTheStartOfAFieldInsertsOnlyTheBlank) {
  KxFarsi f;
  int right = 0, typed = ' ', left = 0;
  EXPECT_EQ(f.ShapeTyped(0, right, typed, left), 0);
  EXPECT_EQ(typed, 32);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(left, 0);
}

// A joined letter stays joined to the letter Backspace leaves after it
// (edit tests: a word left before a blank ends there).
TEST(KxFarsiStorageSet, BackspaceNeverInsertsAndLeavesAJoinedRightNeighbourJoinedToALetter) {
  const glyph::StorageShapingLists& t = glyph::StorageShaping();
  for (char a : t.a) {
    KxFarsi f;
    int right = static_cast<unsigned char>(a), typed = 8, left = static_cast<unsigned char>(t.d[0]);
    f.ShapeTyped(0, right, typed, left);
    EXPECT_EQ(typed, 0);
    EXPECT_EQ(right, static_cast<unsigned char>(a));
  }
}

// Erasing the blank between «بتن» and a word: the noon joins the letter
// after it, which then joins the noon in its new form, its medial one, for
// every letter whose initial and medial glyphs differ.
TEST(KxFarsiStorageSet, ErasingTheBlankBetweenTwoWordsJoinsTheLetterAfterInItsMedialForm) {
  using glyph::GlyphForm;
  const std::uint8_t teh = *glyph::StorageByteOf(0x62A, GlyphForm::Medi),
                     noonFinal = *glyph::StorageByteOf(0x646, GlyphForm::Fina),
                     noonMedial = *glyph::StorageByteOf(0x646, GlyphForm::Medi);
  int letters = 0;
  for (char32_t cp = 0x620; cp <= 0x6D3; ++cp) {
    const std::optional<std::uint8_t> initial = glyph::StorageByteOf(cp, GlyphForm::Init),
                                      medial = glyph::StorageByteOf(cp, GlyphForm::Medi);
    if (!initial || !medial || *initial == *medial) continue;
    ++letters;
    for (const auto language : {foundation::Language::Persian, foundation::Language::Arabic}) {
      StorageTyping c{0, teh, noonFinal, 8, *initial};
      KxFarsi::ShapeStorage(c, StorageStep::Erase, false, language);
      EXPECT_EQ(c.b1, noonMedial) << std::hex << static_cast<int>(cp);
      EXPECT_EQ(c.n, *medial) << std::hex << static_cast<int>(cp);
    }
  }
  EXPECT_GE(letters, 3);
}

TEST(KxFarsiStorageSet, KeysOutsideTheKeyTableTypeNothing) {
  for (int key : {127, 128, 200, 255}) {
    KxFarsi f;
    const int a = static_cast<unsigned char>(glyph::StorageShaping().a[0]);
    int right = a, typed = key, left = a;
    EXPECT_EQ(f.ShapeTyped(0, right, typed, left), 0);
    EXPECT_EQ(typed, 0) << key;
    EXPECT_EQ(right, 0) << key;
    EXPECT_EQ(left, 0) << key;
  }
}

TEST(KxFarsiStorageSet, Mode2GivesAWordStartTheFormWithNothingBefore) {
  const glyph::StorageShapingLists& t = glyph::StorageShaping();
  int checked = 0;
  for (int key = 32; key <= 126; ++key) {
    const int glyphOfKey = glyph::StorageKeyTable()[static_cast<std::size_t>(key - 32)];
    const int k = KxFarsi::FindChar(t.c, glyphOfKey);
    if (glyphOfKey == 0 || k < 0 || glyphOfKey == 8 || glyphOfKey == 46 || glyphOfKey == 32) continue;
    for (bool mode2 : {false, true}) {
      KxFarsi f;
      int right = 0, typed = key, left = 0;
      mode2 ? f.ShapeTyped2(0, right, typed, left) : f.ShapeTyped(0, right, typed, left);
      EXPECT_EQ(typed, mode2 ? static_cast<unsigned char>(t.g[static_cast<std::size_t>(k)]) : glyphOfKey) << key;
    }
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

// Characters typed one key each into storage text through the keyboard's
// shaper, as the Persian one-line edits type: the glyph before the caret
// takes the form the rules give it and the typed glyph follows.
int KeyOnLayout(int layout, char32_t c) {
  int key = c == U' ' ? ' ' : 0;
  for (int k = 33; k <= 126 && !key; ++k)
    if (glyph::LayoutCharacter(layout, k) == c) key = k;
  EXPECT_NE(key, 0) << "no key on layout " << layout << " for U+" << std::hex << static_cast<int>(c);
  return key;
}

std::string TypeOnLayout(int layout, std::u32string_view chars) {
  KxFarsi f;
  f.SetKeyboard(layout);
  std::string text;
  for (const char32_t c : chars) {
    const int key = KeyOnLayout(layout, c);
    StorageTyping t;
    const auto at = [&](std::size_t back) {
      return text.size() >= back ? static_cast<std::uint8_t>(text[text.size() - back]) : std::uint8_t{0};
    };
    t.b1 = at(1), t.b2 = at(2), t.b3 = at(3);
    if (!f.TypeStorage(key, t, false)) continue;
    if (t.b1 && !text.empty()) text.back() = static_cast<char>(t.b1);
    if (t.t) text += static_cast<char>(t.t);
  }
  return text;
}

TEST(KxFarsiStorageSet, AWordEndsInTheKafAndYehOfTheLettersTheLayoutTypes) {
  struct Case {
    int layout;
    std::u32string_view typed;  // U+FEDB and U+FEF3 are the Arabic layouts' kaf and yeh keys
    const char* word;
  } cases[] = {
      // The Arabic arrangement: the Arabic letters' own final and isolated glyphs.
      {2, U"\u0645\u0644\uFEDB ", "ملك "},
      {6, U"\u0641\uFEF3 ", "في "},
      {5, U"\u062F\u0631\uFEDB ", "درك "},
      {2, U"\u0631\u0623\uFEF3 ", "رأي "},
      {2, U"\u0634\uFEF3\u0621", "شيء"},
      // The Persian layouts: keheh and Persian yeh, and the Arabic letters' own keys.
      {0, U"\u067E\u0627\u06A9 ", "پاک "},
      {1, U"\u0631\u0648\u06CC ", "روی "},
      {1, U"\u0646\u06CC\u06A9 ", "نیک "},
      {1, U"\u0645\u0644\u0643 ", "ملك "},
  };
  for (const Case& c : cases) {
    const glyph::GlyphText expected = glyph::Utf8ToGlyphs(c.word, glyph::BaseDirection::RightToLeft);
    ASSERT_TRUE(expected.ok()) << c.word;
    EXPECT_EQ(TypeOnLayout(c.layout, c.typed), expected.glyphs) << "layout " << c.layout << ": " << c.word;
  }
}

// The Arabic edits type screen glyphs: there too a word ends in the kaf and
// yeh of the letters the layout types, and reads back as those letters.
TEST(KxFarsiScreenSet, AWordEndsInTheKafAndYehOfTheLettersTheLayoutTypes) {
  struct Case {
    int layout;
    std::u32string_view typed;  // U+FEDB and U+FEF3 are the Arabic layouts' kaf and yeh keys
    const char* word;
  } cases[] = {
      {2, U"\u0645\u0644\uFEDB ", "ملك"}, {6, U"\u0641\uFEF3 ", "في"},        {5, U"\u062F\u0631\uFEDB ", "درك"},
      {2, U"\u0631\u0623\uFEF3 ", "رأي"}, {2, U"\u0641\uFEF3\u060C", "في،"},  {0, U"\u067E\u0627\u06A9 ", "پاک"},
      {1, U"\u0646\u06CC\u06A9 ", "نیک"}, {1, U"\u0631\u0648\u06CC ", "روی"},
  };
  for (const Case& c : cases) {
    Edit e{{}, &KxFarsi::ShapeTypedAlt, {}};
    e.farsi.SetKeyboard(c.layout);
    for (const char32_t ch : c.typed) e.Type(KeyOnLayout(c.layout, ch));
    std::string shown = e.text;
    if (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
    EXPECT_EQ(shown, Reversed(foundation::ScreenGlyphsFromUtf8(c.word))) << "layout " << c.layout << ": " << c.word;
  }
  // Erasing what stood between a final Arabic kaf and a letter joins them
  // again, as it joins keheh.
  auto screen = [](char32_t cp, glyph::GlyphForm form, glyph::Adjacency before) {
    return glyph::ScreenByteOf(*glyph::StorageByteOf(cp, form), before);
  };
  const int kafFinal = screen(0x643, glyph::GlyphForm::Fina, glyph::Adjacency::Joined);
  const int kafMedial = screen(0x643, glyph::GlyphForm::Medi, glyph::Adjacency::Joined);
  const int tehInitial = screen(0x62A, glyph::GlyphForm::Init, glyph::Adjacency::Unjoined);
  const int tehMedial = screen(0x62A, glyph::GlyphForm::Medi, glyph::Adjacency::Joined);
  KxFarsi f;
  f.SetKeyboard(2);
  int right = kafFinal, typed = 8, left = tehInitial;
  f.ShapeTypedAlt(0, right, typed, left);
  EXPECT_EQ(right, kafMedial);
  EXPECT_EQ(left, tehMedial);
}

TEST(KxFarsiLetters, FarsiLetterRanges) {
  struct Case {
    int code;
    bool letter;
  } cases[] = {{128, false}, {129, true}, {137, true},  {138, false}, {141, false}, {142, true},  {175, true},
               {176, false}, {180, true}, {185, true},  {186, false}, {189, true},  {190, false}, {223, false},
               {224, true},  {254, true}, {255, false}, {47, false},  {48, true},   {57, true},   {58, false}};
  for (const Case& c : cases) EXPECT_EQ(KxFarsi::IsFarsiLetter(c.code), c.letter) << c.code;
  EXPECT_EQ(KxFarsi::FindChar("abc", 'b'), 1);
  EXPECT_EQ(KxFarsi::FindChar("abc", 0), 3);
  EXPECT_EQ(KxFarsi::FindChar("abc", 'z'), -1);
}

}  // namespace
