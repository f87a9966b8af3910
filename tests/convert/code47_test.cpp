#include "convert/code47.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert/kxconvrt.h"
#include "glyphtext_test_helpers.h"

namespace conv {

namespace {

using glyph::GlyphForm;
constexpr GlyphForm Isol = GlyphForm::Isol, Fina = GlyphForm::Fina, Medi = GlyphForm::Medi, Init = GlyphForm::Init;
constexpr char32_t kTah = 0x0637, kZah = 0x0638, kBeh = 0x0628, kLam = 0x0644, kAlef = 0x0627, kAlefHamza = 0x0623,
                   kFatha = 0x064E, kShadda = 0x0651;

std::string Print47(const std::string& text) { return KxConverter::Program().Convert(text, 47); }

std::string File47(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  EXPECT_EQ(ConvFile47(in, out), ConvFileStatus::Ok);
  return out.str();
}

}  // namespace

TEST(Code47, TextWithoutTahOrZahPrintsAsCode46Does) {
  for (const char* s : {"کتاب را به دوستم دادم.", "این کتاب در سال 1385 چاپ شد.", "لا إله إلا الله",
                        "قالَ الرّجُلُ: إنّ العِلمَ نورٌ.", "فَلِلَّهِ الأَمرُ"}) {
    const std::string stored = Storage(s);
    EXPECT_EQ(Print47(stored), KxConverter::Program().Convert(stored, 46)) << s;
  }
}

TEST(Code47, Rules) {
  const std::string beh = PrintOf(kBeh, Fina);
  const struct {
    const char* utf8;
    std::string printed;
  } cases[] = {
      // Rule 2: lam and an alef are one glyph, by whether the lam is joined;
      // a mark between them follows the ligature (three bytes in, two out).
      {"لأ", PrintOf(kLam, Isol, kAlefHamza)},
      {"بلأ", PrintOf(kBeh, Init) + PrintOf(kLam, Fina, kAlefHamza)},
      {"لَا", PrintOf(kLam, Isol, kAlef) + PrintOf(kFatha)},
      {"بلَا", PrintOf(kBeh, Init) + PrintOf(kLam, Fina, kAlef) + PrintOf(kFatha)},
      // Rule 3: tah and zah by what follows and the joining flag.
      {"طب", PrintOf(kTah, Init) + beh},
      {"بطب", PrintOf(kBeh, Init) + PrintOf(kTah, Medi) + beh},
      {"بط", PrintOf(kBeh, Init) + PrintOf(kTah, Fina)},
      {"طّب", PrintOf(kTah, Init) + PrintOf(kShadda) + beh},
      {"ظا", PrintOf(kZah, Init) + PrintOf(kAlef, Fina)},
      // Rule 4 after rule 3: a tah with nothing to join is isolated.
      {"ط", PrintOf(kTah, Isol)},
      {"ط ب", PrintOf(kTah, Isol) + " " + PrintOf(kBeh, Isol)},
  };
  for (const auto& c : cases) EXPECT_EQ(Print47(Storage(c.utf8)), c.printed) << c.utf8;
  // Rule 1.
  EXPECT_EQ(Print47("\xB1"), "\r\n");
  EXPECT_EQ(Print47(Storage("ب") + "\xB1" + Storage("ب")), PrintOf(kBeh, Isol) + "\r\n" + PrintOf(kBeh, Isol));
}

TEST(Code47, ConsumedCounts) {
  const std::string lamFathaAlef = Storage("لَا");
  ASSERT_EQ(lamFathaAlef.size(), 3u);
  SharedState shared;
  const auto step = [&](const std::string& s) {
    std::string out;
    const auto at = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
    return ConvChar47(0, at(0), at(1), at(2), out, shared);
  };
  EXPECT_EQ(step(lamFathaAlef), 3);
  EXPECT_EQ(step(Storage("لأ")), 2);
  EXPECT_EQ(step(Storage("طب")), 1);
  EXPECT_EQ(step(Storage("ل")), 1);
}

TEST(Code47, MarkupPassesInAString) {
  // Markup keeps the joining of the glyph before it.
  const std::string word = Storage("بط");
  EXPECT_EQ(Print47(word.substr(0, 1) + "\\fs12@" + word.substr(1)),
            PrintOf(kBeh, Init) + "\\fs12@" + PrintOf(kTah, Fina));
  EXPECT_EQ(Print47("\\oc"), "\\oc");
  EXPECT_EQ(Print47("\\xx" + Storage("ب")), "\\xx" + Storage("ب"));
}

TEST(Code47, TheFileFormDiffersInTwoPoints) {
  // An unknown markup code: its backslash is a character (a print glyph
  // 0x5C is doubled) and its letters are converted one by one.
  EXPECT_EQ(Print47("\\oc"), "\\oc");
  EXPECT_EQ(File47("\\oc"), "\\\\oc");
  // A glyph right after 'x' or 'X' is copied in a file, converted in a string.
  const std::string beh = Storage("ب");
  EXPECT_EQ(Print47("x" + beh), "x" + PrintOf(kBeh, Isol));
  EXPECT_EQ(File47("x" + beh), "x" + beh);
  EXPECT_EQ(File47("X" + beh + beh), "X" + beh + PrintOf(kBeh, Isol));
  // Everything else is the same, and a file starts unjoined like a string.
  const std::string text = Storage("سلام بط") + "\xB1" + Storage("طب") + "\\fs10@";
  EXPECT_EQ(File47(text), Print47(text));
}

}  // namespace conv
