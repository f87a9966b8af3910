#include <gtest/gtest.h>

#include <string>

#include "chunkedrun_test_helpers.h"
#include "convert/kxconvrt.h"
#include "convert/runtimeroutines.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "glyphtext_test_helpers.h"

namespace conv {

namespace {

std::string Conv(const std::string& text, int code, int a4 = 0, int a5 = 0) {
  return KxConverter::Program().Convert(text, code, a4, a5);
}
std::string S(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None) {
  return std::string(1, static_cast<char>(*glyph::StorageByteOf(cp, form)));
}

const char* const kSentences[] = {
    "کتاب را به دوستم دادم.",
    "گفت: «زندگی زیباست» (صفحه 12).",
    "می‌خواهم فردا به کتابخانه بروم؛ آیا می‌آیی؟",
    "لا إله إلا الله",
    "قالَ الرّجُلُ: إنّ العِلمَ نورٌ.",
    "في عام 2024 زرتُ الدارَ (المجلد 3).",
};

}  // namespace

TEST(Code76And77, ScreenTextFoldsBackToItsStorage) {
  for (const char* s : kSentences) {
    const std::string stored = Storage(s);
    const std::string screen = Conv(stored, 52);
    EXPECT_EQ(Conv(screen, 76), stored) << s;
    // Code 77 writes every lam-alef as its two letters.
    std::string letters = stored;
    const std::string lamAlef(1, static_cast<char>(*glyph::StorageByteOf(0x0644, glyph::GlyphForm::Isol, 0x0627)));
    const std::string lamThenAlef = S(0x0644, glyph::GlyphForm::Medi) + S(0x0627, glyph::GlyphForm::Fina);
    for (std::size_t at; (at = letters.find(lamAlef)) != std::string::npos;) letters.replace(at, 1, lamThenAlef);
    EXPECT_EQ(Conv(screen, 77), letters) << s;
  }
}

TEST(Code76And77, LamAlefAndTheAllahLigature) {
  using glyph::GlyphForm;
  const std::string lam = S(0x0644, GlyphForm::Medi);
  const std::string alef = S(0x0627, GlyphForm::Fina);
  const std::string madda = S(0x0622, GlyphForm::Fina);
  const std::string kasra = S(0x0650);
  const std::string screenKasra(
      1, static_cast<char>(glyph::ScreenByteOf(static_cast<std::uint8_t>(kasra[0]), glyph::Adjacency::Unjoined)));
  const std::string allah = std::string(glyph::ScreenToStorage(0xEA).view());
  ASSERT_EQ(allah.size(), 4u);
  const std::string onLam(1, static_cast<char>(glyph::kLamMarkSign));
  const struct {
    int code;
    std::string screen, storage;
  } cases[] = {
      {76, "\x8A" + screenKasra, lam + madda + kasra},
      {76, "\x88" + screenKasra, std::string(glyph::ScreenToStorage(0x88).view()) + kasra},
      {76, "\x88", std::string(glyph::ScreenToStorage(0x88).view())},
      {76, "\x8A", lam + madda},
      // The lam's mark sign puts the mark between the lam and the alef.
      {76, "\x88" + screenKasra + onLam, lam + kasra + alef},
      {76, "\x8A" + screenKasra + onLam, lam + kasra + madda},
      {76, "\x88" + onLam, std::string(glyph::ScreenToStorage(0x88).view())},
      {77, "\x88", lam + alef},
      {77, "\x88" + screenKasra, lam + alef + kasra},
      {77, "\x88" + screenKasra + onLam, lam + kasra + alef},
      {76, "\xEA", allah},
      {77, "\xEA", allah},
  };
  for (const auto& c : cases) EXPECT_EQ(Conv(c.screen, c.code), c.storage) << c.code;
}

TEST(Code76, AMarkOfALamAlefStaysOnItsLetter) {
  // The screen draws a lam-alef and its mark alike whichever letter the
  // mark is on; the notes take it on the letter these words have it on.
  for (const char* word : {"احتمالاً", "لاَ", "كتاباً", "لأَ", "لَا", "فلّا", "لِأَنَّ"})
    EXPECT_EQ(Conv(Conv(Storage(word), 52), 76), Storage(word)) << word;
}

TEST(Code76, ControlByteTranscriptionWithAState) {
  SharedState shared;
  std::string out;
  EXPECT_EQ(CallAt(ConvPlainChar76, "\x1C", 0, out, shared, 1), 1);
  EXPECT_EQ(out, "CU");
  out.clear();
  for (const char* c : {"\x1D", "\x80", "\x10"}) CallAt(ConvPlainChar76, c, 0, out, shared, 1);
  EXPECT_EQ(out,
            "Du\x80"
            "0");
}

TEST(Code78, MarksFontSwitchesAndDroppedMarks) {
  KxConverter& converter = KxConverter::Program();
  const std::string fatha = "\xD3";
  const std::string alone = converter.Convert("\x8A", 78);
  // A vowel after a lam-alef prints: no lam-alef glyph of the layout carries
  // one (لَآ keeps its fatha on paper as on the screen).
  EXPECT_EQ(converter.Convert("\x8A" + fatha, 78), alone + converter.Convert(fatha, 78));
  // After an ordinary letter it prints.
  const std::string beh = Conv(Storage("ب"), 52);
  EXPECT_EQ(converter.Convert(beh + fatha + " ", 78),
            converter.Convert(beh, 78) + converter.Convert(fatha, 78) + converter.Convert(" ", 78));
  // The search page's query line: operator glyphs in a face of their own.
  std::string out;
  converter.Convert("\xD4\xD7", out, 78, 0, 0, 1);
  EXPECT_EQ(out, "\\fa5@\"\\fa0@\\fa14@. \\fa0@");
  converter.Convert("\xD1", out, 78, 0, 0, 1);
  EXPECT_EQ(out, "\\fa14@&\\fa0@");
  EXPECT_NE(converter.Convert("\xD4", 78), "\\fa5@\"\\fa0@");
}

}  // namespace conv
