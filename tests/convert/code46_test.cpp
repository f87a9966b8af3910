#include "convert/code46.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "glyphtext_test_helpers.h"

namespace conv {

namespace {

std::string Print(const std::string& storage, int digits = 0, int ascii = 0) {
  return KxConverter::Program().Convert(storage, 46, digits, ascii);
}

const char* const kSentences[] = {
    "کتاب را به دوستم دادم.",
    "این کتاب در سال 1385 چاپ شد.",
    "می‌خواهم فردا به کتابخانه بروم؛ آیا می‌آیی؟",
    "لا إله إلا الله",
    "قالَ الرّجُلُ: إنّ العِلمَ نورٌ.",
    "ذهب الطالب إلى المدرسة، ثم عاد إلى البيت.",
};

}  // namespace

TEST(Code46, PrintGlyphsAgreeWithTheScreenPath) {
  // Storage -> print directly, and storage -> screen -> print (code 78).
  KxConverter& converter = KxConverter::Program();
  for (const char* s : kSentences) {
    const std::string stored = Storage(s);
    EXPECT_EQ(Print(stored), converter.Convert(converter.Convert(stored, 52), 78)) << s;
  }
}

TEST(Code46, TahAndZahTakeTheirFormFromBothNeighbours) {
  // Storage keeps one byte for every form of tah and zah; print has four,
  // as the screen has.
  KxConverter& converter = KxConverter::Program();
  for (const char* s : {"طب", "بطب", "بط", "ط", "ظلم", "حفظ کن", "مُطّلع", "نظَر"}) {
    const std::string stored = Storage(s);
    EXPECT_EQ(Print(stored), converter.Convert(converter.Convert(stored, 52), 78)) << s;
  }
  using glyph::GlyphForm;
  const std::string beh = PrintOf(0x0628, GlyphForm::Fina);
  EXPECT_EQ(Print(Storage("بطب")), PrintOf(0x0628, GlyphForm::Init) + PrintOf(0x0637, GlyphForm::Medi) + beh);
  EXPECT_EQ(Print(Storage("ظب")), PrintOf(0x0638, GlyphForm::Init) + beh);
}

TEST(Code46, ParagraphMarksAndOptions) {
  for (int digits : {0, 1}) {
    for (int ascii : {0, 1}) EXPECT_EQ(Print("\xB1", digits, ascii), "\r\n");
  }
  EXPECT_EQ(Print("2", 1), std::string(1, static_cast<char>(glyph::ArabicDigitPrintByte('2'))));
  EXPECT_EQ(Print("2", 0), "2");
  // With the pass-through every printable ASCII byte is copied as it is.
  std::string ascii;
  for (int b = 32; b < 127; ++b) {
    if (b != '\\') ascii.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(Print(ascii, 0, 1), ascii);
}

TEST(Code46, MarkupPassesAndKeepsTheJoining) {
  const std::string word = Storage("بم");
  const std::string plain = Print(word);
  const std::string markup = "\\fa3@\\fs18@\\gs80@";
  EXPECT_EQ(Print(word.substr(0, 1) + markup + word.substr(1)), plain.substr(0, 1) + markup + plain.substr(1));
  EXPECT_EQ(Print("\\p}" + word), "\\p}" + plain);
  EXPECT_EQ(Print("\\FS12@\\fs12@"), "\\FS12@\\fs12@");
  EXPECT_EQ(Print(word + "\\x"), plain + "\\x");
  EXPECT_EQ(Print(word + "\\fs12"), plain + "\\fs12");
  EXPECT_EQ(Print("\\xx" + word.substr(0, 1)), "\\xx" + word.substr(0, 1));
}

TEST(Code46, LamAlefIsOnePrintGlyph) {
  // A vowel between the lam and any of the four alefs is printed, as the
  // screen shows it.
  for (const char* s : {"لأ", "لا", "سلام", "الإمام", "لَا", "فَلِلَّهِ", "لَأ", "فلَأ", "لُإ", "لِآ", "مسألَةٌ لَأَنَّ"}) {
    const std::string printed = Print(Storage(s));
    const std::string viaScreen =
        KxConverter::Program().Convert(KxConverter::Program().Convert(Storage(s), foundation::kCodeDisplay), 78);
    EXPECT_EQ(printed, viaScreen) << s;
  }
  const std::string lamHamzaAlef = Storage("لأ");
  EXPECT_EQ(lamHamzaAlef.size(), 2u);
  EXPECT_EQ(Print(lamHamzaAlef).size(), 1u);
  // A mark on the lam has the lam's mark sign after it, which gives the
  // printout's text the mark before the alef; a mark on the alef has none.
  const std::string lamsMark = Print(Storage("لًا"));
  ASSERT_EQ(lamsMark.size(), 3u);
  EXPECT_EQ(lamsMark[2], static_cast<char>(glyph::kPrintLamMarkSign));
  EXPECT_EQ(Print(Storage("لاً")).size(), 2u);
}

TEST(Code46, TheFileFormStartsUnjoinedLikeTheStringForm) {
  const std::string text = Storage("سلام") + "\xB1" + Storage("بم") + "\\fs10@";
  std::istringstream in(text);
  std::ostringstream out;
  ASSERT_EQ(ConvFile46(in, out, AsciiPassThrough::Off, DigitVariant::Off), ConvFileStatus::Ok);
  EXPECT_EQ(out.str(), Print(text));
}

}  // namespace conv
