// The text view's copy in the desktop clipboard's form: storage text into
// UTF-8 with each letter as the text has it, otherwise as code 38 writes it.

#include <gtest/gtest.h>

#include <string>

#include "convert/clipboardtext.h"
#include "convert/kxconvrt.h"
#include "foundation/glyphtable.h"
#include "glyphtext_test_helpers.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"

namespace conv {

namespace {

std::string Connecting(char32_t letter) {
  return std::string(1, static_cast<char>(*glyph::StorageByteOf(letter, glyph::GlyphForm::Medi)));
}

std::string Mark(char32_t mark) { return std::string(1, static_cast<char>(*glyph::StorageByteOf(mark))); }

}  // namespace

TEST(ClipboardText, LettersGoOutAsTheTextHasThem) {
  struct Case {
    const char* what;
    std::string storage;
    int language;
    std::string expected;
  };
  const Case cases[] = {
      {"Persian yeh and keheh", Storage("یکی از کتاب‌های ایرانی"), 0,
       "یکی از کتاب‌های ایرانی"},
      {"Arabic yeh and kaf", Storage("في كتابي الذي"), 1, "في كتابي الذي"},
      {"an Arabic yeh in a Persian text", Storage("علي و علی"), 0, "علي و علی"},
      {"a word cut after a joined letter: no kashida", Storage("آنگاه").substr(0, 2) + Connecting(U'\u06AF'), 0, "آنگ"},
      {"a yeh cut inside its word", Storage("بی").substr(0, 1) + Connecting(U'\u06CC'), 0, "بی"},
      {"numbers in reading order, signs as the code page has them", Storage("۵۰٪ در ۱۴۰۲/۰۵/۱۲ و ۲٫۵"), 0,
       "50% در 1402/05/12 و 2.5"},
      {"brackets and guillemets turned, yeh with hamza composed", Storage("«مسئله» (یک)"), 0, "«مسئله» (یک)"},
      {"a line end the text holds: a line feed, as lines on the desktop end", Storage("یک") + "\xB1" + Storage("دو"), 0,
       "یک\nدو"},
      {"the line ends of notes", Storage("یک") + "\r\n" + Storage("دو") + "\r\n", 0, "یک\nدو\n"},
      {"a mark the code page lacks: the hamza over a heh", Storage("رسالهٔ نوشتهٔ"), 0, "رسالهٔ نوشتهٔ"},
      {"a mark after a lam-alef stays after the alef", Storage("احتمالاً"), 0, "احتمالاً"},
      {"a mark on the lam of a lam-alef stays between them", Storage("معتدلًا"), 1, "معتدلًا"},
      {"a shadda with its vowel in the text's order, the vowel first", Storage("كلَّهُ وربَّ ومُتَّهَمِ"), 1, "كلَّهُ وربَّ ومُتَّهَمِ"},
      {"a word ending in tah or zah: no tatweel", Storage("خط را و فقط تحفظ فیه"), 0, "خط را و فقط تحفظ فیه"},
      {"nor in Arabic, before a full stop", Storage("تقوم وتسقط."), 1, "تقوم وتسقط."},
      {"a tatweel the text has stays one", Storage("بـ و طـ"), 0, "بـ و طـ"},
      {"marks over a lam that joins the heh after them: no tatweel", Storage("اللّٰه"), 0, "اللّٰه"},
      {"marks over a joined letter stand before its tatweel",
       Connecting(U'\u0628') + Mark(U'\u0651') + Mark(U'\u0670') + Storage(" و"), 0, "بّٰـ و"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StorageToClipboardUtf8(c.storage, *foundation::LanguageFromStored(c.language)), c.expected) << c.what;
}

TEST(ClipboardText, WhatCodePage1256HoldsIsTheCodePageFormWidened) {
  // Apart from the Persian yeh (and a shadda with its vowel, which the code
  // page form writes shadda first), the two forms agree byte for byte: the
  // code page file types keep what they always wrote.
  KxConverter& converter = KxConverter::Program();
  for (const char* s : {"قالَ الرّجُلُ: إنّ العِلمَ نورٌ.", "في عام 2024 زرتُ الدارَ (المجلد 3).",
                        "گفت: «زندگی زیباست» (صفحه 12).", "Tavelon 2.0 را نصب کنید"}) {
    for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic}) {
      const std::string stored = Storage(s);
      EXPECT_EQ(AsCp1256Holds(StorageToClipboardUtf8(stored, language)),
                platform::Cp1256ToUtf8(converter.Convert(stored, 38, foundation::StoredLanguage(language))))
          << s << " in language " << foundation::LanguageCode(language);
    }
  }
}

TEST(ClipboardText, APersianCopyPastesBackAsItWas) {
  // Out through the desktop clipboard's UTF-8 and in by the paste code.
  KxConverter& converter = KxConverter::Program();
  for (const char* s : {"یکی از کتاب‌های ایرانی", "این مسئله را در سال 1399 دیدم."}) {
    const std::string stored = Storage(s);
    ASSERT_TRUE(platform::Clipboard().SetText(StorageToClipboardUtf8(stored, foundation::Language::Persian)));
    const auto cp1256 = platform::GetClipboardCp1256();
    ASSERT_TRUE(cp1256.has_value());
    EXPECT_EQ(converter.Convert(*cp1256, 1, 0), stored) << s;
  }
}

TEST(ClipboardText, LinesEndInALineFeedOnTheDesktopAndInCrLfInTheProgramsTexts) {
  KxConverter& converter = KxConverter::Program();
  const std::string notes = Storage("یک") + "\r\n" + Storage("دو") + "\r\n" + Storage("سه");
  // The code page form, which the code page file types write, keeps CR LF.
  EXPECT_EQ(platform::Cp1256ToUtf8(converter.Convert(notes, 38, 0)), AsCp1256Holds("یک\r\nدو\r\nسه"));
  const std::string copied = StorageToClipboardUtf8(notes, foundation::Language::Persian);
  EXPECT_EQ(copied, "یک\nدو\nسه");
  // Pasted back, whether the desktop's text ends its lines in LF or CR LF.
  for (const std::string& desktop : {copied, std::string("یک\r\nدو\nسه")}) {
    ASSERT_TRUE(platform::Clipboard().SetText(desktop));
    const auto cp1256 = platform::GetClipboardCp1256();
    ASSERT_TRUE(cp1256.has_value());
    EXPECT_EQ(converter.Convert(*cp1256, 1, 0), notes);
  }
}

}  // namespace conv
