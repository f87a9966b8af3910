// Latin runs in Persian and Arabic edits: measured and drawn in the English
// edit face, so that the caret and what is drawn agree.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>

#include "edit/editfixture.h"
#include "foundation/fonttable.h"
#include "foundation/latinorder.h"
#include "platform/bitmap.h"
#include "support/commandoutput.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace edittest;
using namespace platform;

namespace {

struct Sample {
  const char* utf8;
  const char* latin;  // its Latin run as it reads ("" for none)
};

// Texts a reader meets: a file name, a Latin word alone, a Latin word with
// a digit and a sign inside between Persian words, and digits alone (no
// Latin run: they stay in the edit's face).
const Sample kSamples[] = {
    {"فهرست کتابها.txt", "txt"},
    {"notes", "notes"},
    {"نسخه Tavelon v2.5 جدید", "Tavelon v2.5"},
    {"سال 1404", ""},
};

// The English edit face of the largest size that fits the edit's line.
KxFontRecord EnglishFaceFor(const KxFontRecord& edit) {
  int number = 0;
  for (int n = 0; n <= 5; ++n)
    if (foundation::EnglishFontTable()[static_cast<std::size_t>(n)].height <= edit.height) number = n;
  KxFontRecord font;
  toolkit::Services::Get().LoadFont(number, foundation::Language::English, font);
  return font;
}

// A right-to-left line as fribidi lays it out, from the left; nothing when
// the tool is missing.
std::optional<std::string> FribidiVisual(const std::string& utf8) {
  if (!testing_support::OnPath("fribidi")) return std::nullopt;
  const auto file = std::filesystem::temp_directory_path() / ("tavelon-bidi-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << utf8 << '\n';
  const std::string out = testing_support::CommandOutput("fribidi --rtl --nopad < '" + file.string() + "'");
  std::filesystem::remove(file);
  return out;
}

std::string AsciiLetters(std::string_view s) {
  std::string out;
  for (const char c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
  return out;
}

}  // namespace

TEST_F(EditTest, LatinRunsOfPersianAndArabicEditsAreMeasuredAndDrawnInTheEnglishFace) {
  for (int language : {0, 1}) {
    for (const Sample& sample : kSamples) {
      SCOPED_TRACE(std::string(sample.utf8) + (language == 0 ? " in Persian" : " in Arabic"));
      auto edit = MakeEdit(language, 1);
      KxSuperEdit* engine = edit->Inner();
      // The engine keeps the screen order; storage bytes say which are
      // Latin letters, the screen glyphs keep their places.
      const std::string storage = Reversed(Glyphs(sample.utf8, 0));
      const std::string shown = Reversed(Glyphs(sample.utf8, language));
      ASSERT_EQ(storage.size(), shown.size());
      engine->SetText(shown, false);
      std::vector<bool> letters(storage.size());
      for (std::size_t i = 0; i < storage.size(); ++i)
        letters[i] = glyph::StorageKind(static_cast<std::uint8_t>(storage[i])) == glyph::GlyphKind::Latin;
      engine->MarkLatin(letters);
      PumpUntilIdle();

      const std::string latin = sample.latin;
      const std::size_t at = latin.empty() ? std::string::npos : storage.find(latin);
      ASSERT_TRUE(latin.empty() || at != std::string::npos);
      const int from = latin.empty() ? 0 : static_cast<int>(at);
      const int to = from + static_cast<int>(latin.size());
      const KxFontRecord english = EnglishFaceFor(edit->Font());
      ASSERT_TRUE(english.font);
      std::string rest = shown;
      rest.erase(static_cast<std::size_t>(from), latin.size());
      const int width = toolkit::TextWidth(rest, edit->Font(), foundation::Language::Persian) +
                        toolkit::TextWidth(latin, english, foundation::Language::English);

      // Flush right, the caret's column left at the window's edge: the
      // text's left end, where the caret after the last character in
      // reading order stands, is the measured width in.
      const int client = engine->GetClientRect().Width() - 1;
      EXPECT_EQ(engine->PosFromChar(engine->GetTextLength()), client);
      EXPECT_EQ(engine->PosFromChar(0), client - width);
      engine->SetSelRange(0, 0, false);
      EXPECT_EQ(engine->CaretX(), client - width);
      if (latin.empty()) continue;
      EXPECT_EQ(engine->PosFromChar(to) - engine->PosFromChar(from),
                toolkit::TextWidth(latin, english, foundation::Language::English));

      // The run's pixels are those of the English face drawing its letters.
      const int left = engine->PosFromChar(from), right = engine->PosFromChar(to);
      const int height = edit->Font().height;
      auto scratch = Bitmap::Create(right - left, height);
      DC dc;
      dc.SelectBitmap(scratch);
      dc.FillSolidRect({0, 0, right - left, height}, RGB(255, 255, 255));
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(RGB(0, 0, 0));
      toolkit::TextOut(&dc, 0, (height - english.height) / 2, latin, english, foundation::Language::English);
      auto window = engine->GetDC();
      const COLORREF paper = window->GetPixel(1, 1);
      int ink = 0, differing = 0;
      for (int y = 0; y < height; ++y)
        for (int x = left; x < right; ++x) {
          const bool drawn = window->GetPixel(x, y) != paper;
          const bool expected = ToColorRef(scratch->At(x - left, y)) != RGB(255, 255, 255);
          ink += expected;
          differing += drawn != expected;
        }
      EXPECT_GT(ink, 0);
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(EditTest, LatinLettersTypedWithCapsLockAreDrawnInTheEnglishFace) {
  // "کتاب NOTES" as a typist types it: the Latin word runs left to right.
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    auto edit = MakeEdit(language, 1);
    KxSuperEdit* engine = edit->Inner();
    Type(KeysOf("کتاب ") + "{Caps}notes{Caps}");
    const std::string text = engine->StoredText();
    const std::size_t at = text.find("NOTES");
    ASSERT_NE(at, std::string::npos) << Bytes(text);
    const int from = static_cast<int>(at);
    const KxFontRecord english = EnglishFaceFor(edit->Font());
    EXPECT_EQ(engine->PosFromChar(from + 5) - engine->PosFromChar(from),
              toolkit::TextWidth("NOTES", english, foundation::Language::English));
    EXPECT_TRUE(engine->IsDrawnLatin(from));
    EXPECT_FALSE(engine->IsDrawnLatin(from + 5));
  }
}

TEST_F(EditTest, EnglishEditsAndMaskedEditsKeepTheirOneFace) {
  auto english = MakeEdit(0, 0);
  english->Inner()->SetText("notes.txt", false);
  EXPECT_EQ(english->Inner()->PosFromChar(9) - english->Inner()->PosFromChar(0),
            toolkit::TextWidth("notes.txt", english->Font(), foundation::Language::English));
  auto masked = MakeEdit(0, 1);
  masked->Inner()->SetPasswordChar('*');
  masked->Inner()->SetText("notes", false);
  EXPECT_FALSE(masked->Inner()->IsDrawnLatin(0));
  EXPECT_EQ(masked->Inner()->PosFromChar(5) - masked->Inner()->PosFromChar(0),
            toolkit::TextWidth("*****", masked->Font(), foundation::Language::Persian));
}

TEST_F(EditTest, LatinLettersPastedIntoAnArabicEditAreDrawnInTheEnglishFace) {
  auto edit = MakeEdit(1, 1);
  KxSuperEdit* engine = edit->Inner();
  clipboard.SetText("كتاب notes\r\n");
  Type("^{Ins}");
  const std::string text = engine->StoredText();
  // The Latin word stands left of the Arabic one.
  ASSERT_EQ(text.substr(0, 6), "notes ") << Bytes(text);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(engine->IsDrawnLatin(i)) << i;
  for (int i = 5; i < engine->GetTextLength(); ++i) EXPECT_FALSE(engine->IsDrawnLatin(i)) << i;
  EXPECT_EQ(engine->PosFromChar(5) - engine->PosFromChar(0),
            toolkit::TextWidth(text.substr(0, 5), engine->LatinFont(), foundation::Language::English));
}

TEST_F(EditTest, LatinTextPastedIntoPersianAndArabicEditsReadsAsItWasCopied) {
  struct Paste {
    const char* utf8;
    const char* latinFromLeft;  // the Latin letters as a reader sees them
  };
  const Paste pastes[] = {
      {"notes", "notes"},
      {"كتاب notes", "notes"},
      {"كتاب notes و more", "morenotes"},
      {"تابع f(x) است", "fx"},
      {"نسخه Tavelon v2.5 جدید", "Tavelonv"},
      {"a [b] c", "abc"},
      {"2nd", "nd"},
      {"سال 1404", ""},
  };
  for (const Paste& paste : pastes) {
    // The letters' order on the screen by the bidirectional algorithm.
    if (const auto visual = FribidiVisual(paste.utf8)) {
      EXPECT_EQ(AsciiLetters(*visual), paste.latinFromLeft);
    }
    for (int language : {0, 1}) {
      SCOPED_TRACE(std::string(paste.utf8) + (language == 0 ? " in Persian" : " in Arabic"));
      auto edit = MakeEdit(language, 1);
      KxSuperEdit* engine = edit->Inner();
      clipboard.SetText(paste.utf8);
      Type("^{Ins}");
      // The glyphs as the text conversion lays the line out, in screen
      // order, and its Latin letters drawn Latin.
      EXPECT_EQ(Bytes(engine->StoredText()), Bytes(Reversed(Glyphs(paste.utf8, language))));
      std::string drawn;
      for (int i = 0; i < engine->GetTextLength(); ++i)
        if (engine->IsDrawnLatin(i)) drawn += engine->StoredText()[static_cast<std::size_t>(i)];
      EXPECT_EQ(AsciiLetters(drawn), paste.latinFromLeft);
      // Copied again, the text reads as it came.
      clipboard.Clear();
      engine->SetSel(0xFFFF0000u, false);
      Type("~{Ins}");
      EXPECT_EQ(AsciiLetters(clipboard.GetText().value_or("")), AsciiLetters(paste.utf8))
          << clipboard.GetText().value_or("(none)");
    }
  }
}

TEST_F(EditTest, LatinLettersTypedWithCapsLockAreCopiedInTheOrderTheyWereTyped) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    auto edit = MakeEdit(language, 1);
    Type(KeysOf("کتاب ") + "{Caps}notes 2{Caps}");
    edit->Inner()->SetSel(0xFFFF0000u, false);
    Type("~{Ins}");
    EXPECT_EQ(AsciiLetters(clipboard.GetText().value_or("")), "NOTES");
  }
}

namespace {

// The ASCII characters glyph text shows from the left (its digits, signs
// and Latin letters as the run rule reads them), the others left out.
std::string ShownAscii(std::string_view text, const std::vector<bool>& letters, bool storage) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c =
        glyph::LatinRuleCharacter(static_cast<std::uint8_t>(text[i]), i < letters.size() && letters[i], storage);
    if (c < 0x80) out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

// Numbers and Latin words typed side by side, with a blank or a sign
// between: the edit shows them where a paste of the text typed lays them
// out (the run rule's order, which the bidirectional algorithm shares but
// for a number before a Latin word: «12.DOC» stays one run), and a copy
// reads as it was typed.
TEST_F(EditTest, NumbersAndLatinWordsTypedReadAsTypedOnTheScreenAndInACopy) {
  struct Row {
    std::string keys;
    const char* typed;
  };
  const Row rows[] = {
      {KeysOf("عدد ") + "3.14" + KeysOf(" است "), "عدد 3.14 است "},
      {KeysOf("سال ") + "1402/05/12" + KeysOf(" بود "), "سال 1402/05/12 بود "},
      {KeysOf("نام ") + "12.{Caps}doc{Caps}" + KeysOf(" است "), "نام 12.DOC است "},
      {KeysOf("نام ") + "{Caps}doc{Caps}.12" + KeysOf(" است "), "نام DOC.12 است "},
      {KeysOf("نام ") + "12 {Caps}doc{Caps}" + KeysOf(" است "), "نام 12 DOC است "},
      {KeysOf("نام ") + "{Caps}doc{Caps} 12" + KeysOf(" است "), "نام DOC 12 است "},
      {KeysOf("عدد ") + "3.1{BS}5" + KeysOf(" است "), "عدد 3.5 است "},
  };
  for (const Row& row : rows) {
    const std::string pasted = Reversed(Glyphs(row.typed, 0));
    for (int language : {0, 1}) {
      SCOPED_TRACE(std::string(row.typed) + (language == 0 ? " in Persian" : " in Arabic"));
      auto edit = MakeEdit(language, 1);
      KxSuperEdit& engine = *edit->Inner();
      Type(row.keys);
      EXPECT_EQ(ShownAscii(engine.StoredText(), engine.LatinLetters(false), language == 0),
                ShownAscii(pasted, glyph::StorageLatinLetters(pasted), true));
      clipboard.Clear();
      engine.SetSel(0xFFFF0000u, false);
      Type("~{Ins}");
      EXPECT_EQ(clipboard.GetText().value_or("(none)"), row.typed);
    }
  }
}
