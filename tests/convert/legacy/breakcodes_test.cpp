// Codes 15 and 60: visual layouts read into glyph text, the breaks they
// draw restored with the non-joiner; each step reached by a case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using glyph::GlyphForm;

// Glyph text in the layout of a code.
std::string Layout(int code, std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) out.push_back(static_cast<char>(ExtTables(code).out[static_cast<unsigned char>(g)]));
  return out;
}

// A visual file draws its forms and holds no non-joiner.
std::string Visual(int code, std::string glyphs) {
  std::erase(glyphs, Storage("\u200C")[0]);
  return Layout(code, glyphs);
}

std::string Code(unsigned char b) { return std::string(1, static_cast<char>(b)); }

std::string Glyph(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0) {
  return Code(static_cast<unsigned char>(convtables::Storage(cp, form, cp2)));
}

std::string LigatureCode(int code, char32_t alef, GlyphForm form) {
  return Code(ExtTables(code).out[convtables::ShapeOnlyStorage(U'\u0644', form, alef)]);
}

struct BreakCodes : ::testing::Test {
  LegacyConverter legacy;
};

// The letter rule, the split glyphs and the table, as both codes read them.
std::vector<ConvCase> SharedCases(int code) {
  const ExtEncoding& e = ExtTables(code);
  return {
      {Code(e.stroke), ""},
      {"\x1A", ""},
      // A free letter before a letter: the break the layout draws.
      {Visual(code, Storage("می‌روم")), Storage("می‌روم")},
      {Visual(code, Storage("میِ‌روم")), Storage("میِ‌روم")},  // with a mark between
      // The non-joiner the file holds itself gives no second one.
      {Layout(code, Storage("می‌روم")), Storage("می‌روم")},
      // Before a space, a digit or the end nothing is added.
      {Layout(code, Storage("کتاب من")), Storage("کتاب من")},
      {Layout(code, Storage("میِ")) + " ", Storage("میِ") + " "},
      {Layout(code, Storage("ب")) + "2", Storage("ب") + "2"},
      // A break code between letters: the non-joiner, nothing at the end.
      {Layout(code, Storage("می")) + "\x1C" + Layout(code, Storage("روم")), Storage("می‌روم")},
      {Layout(code, Storage("می")) + "\x1D", Storage("می")},
      // The lam-alef with hamza, which storage text writes as two glyphs.
      {LigatureCode(code, U'\u0623', GlyphForm::Isol), Storage("لأ")},
      {Layout(code, Storage("مل").substr(0, 1)) + LigatureCode(code, U'\u0622', GlyphForm::Fina), Storage("ملآ")},
      // The free codes 0xFD, 0xFE: heh with the hamza sign.
      {"\xFD", Storage("هٔ")},
      {Layout(code, Storage("به").substr(0, 1)) + "\xFE", Storage("بهٔ")},
      {Layout(code, Storage("سلام")), Storage("سلام")},
  };
}

TEST_F(BreakCodes, Code15) {
  const ExtEncoding& e = ExtTables(15);
  ExpectCases(legacy, 15, SharedCases(15));
  ExpectCases(legacy, 15,
              {
                  {Layout(15, Storage("\u200C")), ""},
                  {"\x7F", ""},
                  {Layout(15, Storage("\u0655")), ""},  // the hamza below is not read
                  // Lam and a final letter in one code: the alternates and the pair codes.
                  {Code(e.alternates[1]), Storage("لآ")},
                  {Code(e.pairCodes[0]), Storage("له")},
                  {Code(e.pairCodes[1]), Storage("لم")},
              });
}

TEST_F(BreakCodes, Code60) {
  const ExtEncoding& e = ExtTables(60);
  const std::string shaddaFatha = Glyph(U'\u0651', GlyphForm::None, U'\u064E');
  ExpectCases(legacy, 60, SharedCases(60));
  ExpectCases(legacy, 60,
              {
                  {Layout(60, Storage("\u200C")), ""},
                  {"\x0C", ""},
                  // Every byte from 0xCB to 0xF1 after a letter counts as its mark.
                  {Layout(60, Storage("ی")) + "\xEE" + Layout(60, Storage("ب")),
                   Storage("ی") + Code(e.in[0xEE]) + Storage("\u200C") + Storage("ب")},
                  // The pair codes: lam and noon with a shadda; a vowel after them
                  // gives the combined mark.
                  {Code(e.pairCodes[0]) + "\xCB", Glyph(U'\u0644', GlyphForm::Medi) + shaddaFatha},
                  {Code(e.pairCodes[1]), Glyph(U'\u0646', GlyphForm::Fina) + Glyph(U'\u0651')},
                  // The alternates: the final alefs with the tanween.
                  {Layout(60, Storage("با").substr(0, 1)) + Code(e.alternates[0]), Storage("باً")},
                  // 'A' and 'B' with a vowel: the shadda with it.
                  {"A\xCB", shaddaFatha},
                  {"B\xD3", Glyph(U'\u0651', GlyphForm::None, U'\u064F')},
                  {"A", "A"},
                  // A letter and the hamza sign (0xD0): the letter with hamza.
                  {Layout(60, Storage("ا")) + "\xD0", Storage("أ")},
                  {Layout(60, Storage("بی")) + "\xD0", Storage("بئ")},
              });
}

TEST_F(BreakCodes, PersianSentencesComeBackFromTheirLayouts) {
  const std::string sentence = Storage(
      "کتاب‌های فارسی را در کتابخانه می‌خوانیم و آن را دوست "
      "داریم");
  for (int code : {15, 60}) {
    EXPECT_EQ(legacy.Run(Layout(code, sentence), code), sentence) << code;
    EXPECT_EQ(legacy.Run(Visual(code, sentence), code), sentence) << code;
  }
}

}  // namespace

}  // namespace conv
