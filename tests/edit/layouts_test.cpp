// Every keyboard layout types a table of Persian and Arabic words into the
// notes editor and into the Persian one-line edit's shaper: each word's
// characters by the keys that give them on the layout, and the stored text
// is the word's. A layout types every word whose letters it has; the
// Persian layouts have them all, the Arabic ones every Arabic word.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editortestsupport.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"

namespace {

using edit::test::EditorTest;

enum Letters {
  kCommon,   // every layout has them
  kPersian,  // holds پ چ ژ گ ک or ی, which the Arabic layouts lack
  // ends in an Arabic kaf or yeh: the Arabic layouts type their joining
  // forms, which end the word as the Arabic letters, final or isolated
  kFinalKafOrYeh,
  kAlefMaksura,  // the national Persian standard has no key for it
};

struct Word {
  const char* text;
  Letters letters;
};

const Word kWords[] = {
    {"کتاب ", kPersian},
    {"پژوهش ", kPersian},
    {"گنجشک ", kPersian},
    {"چراغ ", kPersian},
    {"ضعیف ", kPersian},
    {"صبح ", kCommon},
    {"ثروت ", kCommon},
    {"قلم ", kCommon},
    {"فردا ", kCommon},
    {"غذا ", kCommon},
    {"خدا ", kCommon},
    {"حرف ", kCommon},
    {"ظرف ", kCommon},
    {"طلا ", kCommon},
    {"ذوق ", kCommon},
    {"آسمان ", kCommon},
    {"زمین ", kPersian},
    {"كتب ", kCommon},
    {"مدرسة ", kCommon},
    {"على ", kAlefMaksura},
    {"سؤال ", kCommon},
    {"إسلام ", kCommon},
    {"أحمد ", kCommon},
    {"شيء ", kFinalKafOrYeh},
    {"ملك ", kFinalKafOrYeh},
    {"بيت ", kCommon},
    {"لا ", kCommon},
    // Arabic kaf and yeh ending a word joined and unjoined, before a blank,
    // a hamza and a sign; the Persian letters in the same places.
    {"درك ", kFinalKafOrYeh},
    {"رأي ", kFinalKafOrYeh},
    {"في،", kFinalKafOrYeh},
    {"پاک ", kPersian},
    {"روی ", kPersian},
    {"نیک،", kPersian},
};

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int j = 1; j < n; ++j) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

bool ArabicLayout(int layout) { return layout == 2 || layout == 5 || layout == 6; }

char KeyOf(int layout, char32_t c) {
  if (c == U' ') return ' ';
  // The Arabic layouts' kaf and yeh keys type the joining forms.
  if (ArabicLayout(layout) && c == 0x643) c = 0xFEDB;
  if (ArabicLayout(layout) && c == 0x64A) c = 0xFEF3;
  for (int key = 33; key <= 126; ++key)
    if (glyph::LayoutCharacter(layout, key) == c) return static_cast<char>(key);
  return 0;
}

// The keys that type a word on a layout, or nothing when a letter has no
// key there. Inside a word the Arabic kaf and yeh of the Persian layouts
// are typed as keheh and Persian yeh, whose joined forms they share.
std::optional<std::string> KeysOf(int layout, std::string_view utf8) {
  const std::u32string word = CodePoints(utf8);
  std::string keys;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t c = word[i];
    // Only a letter joins; hamza joins nothing, so a letter before it, a
    // blank or a sign ends its group.
    const char32_t next = i + 1 < word.size() ? word[i + 1] : 0;
    const bool joinsNext = next >= 0x620 && next <= 0x6FF && next != 0x621;
    if (joinsNext && c == 0x643 && KeyOf(layout, 0x6A9)) c = 0x6A9;
    if (joinsNext && c == 0x64A && KeyOf(layout, 0x6CC)) c = 0x6CC;
    // The Arabic layouts' lam-alef key.
    if (c == 0x644 && i + 1 < word.size() && word[i + 1] == 0x627 && KeyOf(layout, 0xFEFB)) {
      keys += KeyOf(layout, 0xFEFB);
      ++i;
      continue;
    }
    const char key = KeyOf(layout, c);
    if (!key) return std::nullopt;
    keys += key;
  }
  return keys;
}

TEST_F(EditorTest, EveryLayoutTypesTheWordsOfItsLetters) {
  for (int layout = 0; layout < glyph::kKeyboardLayouts; ++layout) {
    foundation::TheFarsi().SetKeyboard(layout);
    const bool arabic = ArabicLayout(layout);
    for (const Word& w : kWords) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ": " << w.text);
      const auto keys = KeysOf(layout, w.text);
      if (!keys) {
        const bool persianStandard = layout == 1 || layout == 4;
        EXPECT_TRUE((arabic && w.letters == kPersian) || (persianStandard && w.letters == kAlefMaksura))
            << "a letter has no key";
        continue;
      }
      Show({});
      Editor()->SetLanguageFarsi();
      Type(*keys);
      const glyph::GlyphText expected = glyph::Utf8ToGlyphs(w.text, glyph::BaseDirection::RightToLeft);
      ASSERT_TRUE(expected.ok());
      EXPECT_EQ(Text(), expected.glyphs) << "keys " << *keys;
    }
  }
  foundation::TheFarsi().SetKeyboard(0);
}

}  // namespace
