// Codes 80, 84 and 86: code page 1256 text shaped into glyph text, each
// step reached by a case of real text.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/glyphtablesource.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace conv {

namespace {

using glyph::GlyphForm;

// Text as code page 1256 holds it: the Persian yeh is the code page's yeh.
std::string Cp(std::string utf8) {
  for (std::size_t at; (at = utf8.find("\xDB\x8C")) != std::string::npos;) utf8.replace(at, 2, "\xD9\x8A");
  return platform::Utf8ToCp1256(utf8);
}

std::string Glyph(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0) {
  const auto g = glyph::StorageByteOf(cp, form, cp2);
  EXPECT_TRUE(g) << static_cast<int>(cp);
  return std::string(1, static_cast<char>(g.value_or(0)));
}

// A lam-alef ligature that text conversion never writes.
std::string Ligature(char32_t alef, GlyphForm form) {
  return std::string(1, static_cast<char>(convtables::ShapeOnlyStorage(U'\u0644', form, alef)));
}

struct CpShaping : ::testing::Test {
  LegacyConverter legacy;
};

const std::string kFatha = Glyph(U'\u064E'), kShadda = Glyph(U'\u0651'), kSukun = Glyph(U'\u0652');
const std::string kBehJoining = Glyph(U'\u0628', GlyphForm::Medi), kBeh = Glyph(U'\u0628', GlyphForm::Isol);

// What the three codes share: the drop byte, the line end, the four-form
// and two-form lists, the table, and the lam-alef.
std::vector<ConvCase> SharedCases() {
  return {
      {Cp("سلام") + "\xFE", Storage("سلام")},  // right-to-left mark: nothing
      {Cp("علم"), Storage("علم")},             // ain before a joining letter: initial
      {Cp("معلم"), Storage("معلم")},           // ain between two: medial
      {Cp("جمع"), Storage("جمع")},             // ain after one: final
      {Cp("کتابخانه"), Storage("کتابخانه")},   // alef and heh final
      {Cp("من"), Storage("من")},               // meem, noon: connecting, free
      {Cp("ع"), Storage("ع")},                 // alone: the table
      {Cp("ل"), Storage("ل")},                 // lam at the end: no partner
      {"\ra", "\r\na"},                        // CR without LF
      {"\r\n", "\r\n"},
      {Cp("سلام"), Storage("سلام")},  // lam and alef: the lam-alef
  };
}

// However many marks a letter carries, the letters on both sides join it:
// an ain between two ains, and a medial ain under all eight marks of the
// code page.
std::vector<ConvCase> MarkCases() {
  const std::string ainInit = Glyph(U'\u0639', GlyphForm::Init), ainFinal = Glyph(U'\u0639', GlyphForm::Fina);
  std::string eight;
  for (const char32_t mark : std::u32string_view(U"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652"))
    eight += Glyph(mark);
  return {
      {Cp("عَع"), ainInit + kFatha + ainFinal},
      {Cp("عَّع"), ainInit + kFatha + kShadda + ainFinal},
      {Cp("عَّْع"), ainInit + kFatha + kShadda + kSukun + ainFinal},
      {Cp("بعًٌٍَُِّْب"), kBehJoining + Glyph(U'\u0639', GlyphForm::Medi) + eight + Storage("بب").substr(1)},
  };
}

TEST_F(CpShaping, Code86) {
  ExpectCases(legacy, 86, SharedCases());
  ExpectCases(legacy, 86, MarkCases());
  ExpectCases(legacy, 86,
              {
                  // Lam and alef with hamza: the ligature glyph, joined after a joining byte.
                  {Cp("لأن"), Ligature(U'\u0623', GlyphForm::Isol) + Glyph(U'\u0646', GlyphForm::Isol)},
                  {Cp("ملأ"), Glyph(U'\u0645', GlyphForm::Medi) + Ligature(U'\u0623', GlyphForm::Fina)},
                  // Beh joins the alef past its marks.
                  {Cp("بَّا"), kBehJoining + kFatha + kShadda + Glyph(U'\u0627', GlyphForm::Fina)},
              });
}

TEST_F(CpShaping, Code84) {
  ExpectCases(legacy, 84, SharedCases());
  ExpectCases(legacy, 84, MarkCases());
  ExpectCases(legacy, 84,
              {
                  // Lam and alef with hamza: the lam-alef and the alef's hamza.
                  {Cp("لأن"), Storage("لا") + Glyph(U'\u0654') + Glyph(U'\u0646', GlyphForm::Isol)},
                  {Cp("ملأ"), Storage("ملا") + Glyph(U'\u0654')},
                  {Cp("بَّا"), kBehJoining + kFatha + kShadda + Glyph(U'\u0627', GlyphForm::Fina)},
                  // Teh marbuta and alef maksura after a letter of one connecting glyph.
                  {Cp("کلمة"), Storage("کلمة")},
                  {Cp("على"), Storage("على")},
                  // A final glyph after the joiner, which the joining sets leave out.
                  {Cp("ب\u200Dا"), kBeh + Glyph(U'\u0627', GlyphForm::Fina)},
                  // Signs storage text has no glyph for: two ASCII characters.
                  {platform::Utf8ToCp1256("Œ"), "OE"},
                  {Cp("ب±"), kBeh + "+-"},
              });
}

TEST_F(CpShaping, Code80) {
  ExpectCases(legacy, 80, SharedCases());
  ExpectCases(legacy, 80, MarkCases());
  ExpectCases(legacy, 80,
              {
                  {Cp("ملأ"), Glyph(U'\u0645', GlyphForm::Medi) + Ligature(U'\u0623', GlyphForm::Fina)},
                  // Heh and yeh at a word's end after a letter of one connecting glyph.
                  {Cp("به"), Storage("به")},
                  {Cp("بی"), Storage("بی")},
                  // A fatha on a word's final alef is the tanween.
                  {Cp("كتابا") + "\xF3", Storage("كتابا") + Glyph(U'\u064B')},
                  // Beh joins the alef past its marks.
                  {Cp("بَا"), kBehJoining + kFatha + Glyph(U'\u0627', GlyphForm::Fina)},
                  {Cp("بَّا"), kBehJoining + kFatha + kShadda + Glyph(U'\u0627', GlyphForm::Fina)},
              });
}

TEST_F(CpShaping, PersianSentencesComeBackFromTheCodePage) {
  const std::string sentence = Storage(
      "کتاب‌های فارسی را در کتابخانه بزرگ شهر می‌خوانیم و آن را "
      "دوست "
      "داریم");
  const std::string cp = legacy.Run(sentence, 38);
  for (int code : {80, 84, 86}) EXPECT_EQ(legacy.Run(cp, code), sentence) << code;
}

}  // namespace

}  // namespace conv
