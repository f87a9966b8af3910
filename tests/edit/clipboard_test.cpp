// The clipboard and insertions in a real editor window: text out as the
// desktop's UTF-8 with its Persian letters, through code page 1256 and
// back, long texts taken whole, the scope that cuts and says so, and a
// growth the memory refuses.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"
#include "edit/editor/notesfile.h"
#include "support/ground/interfacelanguage.h"
#include "support/scratchfolder.h"

namespace {

using edit::test::EditorTest;
using namespace platform;

struct Ceiling {
  explicit Ceiling(long long bytes) { edit::TextBlock::SetAllocationCeiling(bytes); }
  ~Ceiling() { edit::TextBlock::SetAllocationCeiling(std::nullopt); }
};

}  // namespace

TEST_F(EditorTest, CopyAndPasteCarryTheTextThroughCodePage1256) {
  Show({});
  KxEditor& e = *Editor();
  const std::string text = conv::Storage("کتاب خوب است ");
  Put(text);
  e.SelectAll();
  Press(VK_INSERT, false, true);  // Ctrl+Insert copies
  EXPECT_EQ(GetClipboardCp1256(), std::optional<std::string>(::Utf8ToCp1256("کتاب خوب است ")));
  Press(VK_DELETE, true);  // Shift+Delete cuts
  EXPECT_EQ(Text(), "");
  Press(VK_INSERT, true);  // Shift+Insert pastes
  EXPECT_EQ(Text(), text);
  // A mark stays in pasted text, as in a file read or typed.
  ASSERT_TRUE(SetClipboardCp1256(::Utf8ToCp1256("کَ")));
  Put("");
  EXPECT_EQ(e.Paste(), 1);
  EXPECT_EQ(Text(), conv::Storage("کَ"));
}

TEST_F(EditorTest, ACopyOfPersianNotesKeepsThePersianYehAndKafOnTheDesktopsClipboard) {
  Show({});
  KxEditor& e = *Editor();
  const std::string text = conv::Storage("یکی از کتاب‌ها");
  Put(text);
  e.SelectAll();
  Press(VK_INSERT, false, true);
  // The desktop's clipboard holds UTF-8: the Persian letters stay Persian
  // (code page 1256 has one yeh, the Arabic one).
  EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>("یکی از کتاب‌ها"));
  Put("");
  EXPECT_EQ(e.Paste(), 1);
  EXPECT_EQ(Text(), text);
}

TEST_F(EditorTest, APasteKeepsTheKashidasOfTheText) {
  // The desktop's text, as another program copied it: the kashida the notes
  // keyboard types stays where the text has it.
  Show({});
  for (const char* utf8 : {"سال 1402 هـ", "بـــسم الله", "كتـاب"}) {
    Put("");
    ASSERT_TRUE(Clipboard().SetText(utf8));
    EXPECT_EQ(Editor()->Paste(), 1);
    EXPECT_EQ(Text(), conv::Storage(utf8)) << utf8;
  }
}

TEST_F(EditorTest, APasteTakesTheWholeClipboard) {
  Show({});
  const std::string big(50000, 'x');
  ASSERT_TRUE(SetClipboardCp1256(big));
  EXPECT_EQ(Editor()->Paste(), 1);
  EXPECT_EQ(Text().size(), big.size());
  EXPECT_EQ(log.Count(KxEditor::kCutToScope), 0);
}

TEST_F(EditorTest, TheScopeCutsAnInsertionAndSaysSo) {
  Show({});
  KxEditor& e = *Editor();
  ASSERT_EQ(item_->SetBufferScope(10), true);
  EXPECT_EQ(e.InsertText("abcdefghijklmnop", false), 1);
  EXPECT_EQ(Text(), "abcdefgh");
  EXPECT_EQ(log.Count(KxEditor::kCutToScope), 1);
  EXPECT_EQ(e.InsertText("more", false), 0);  // no room left
  EXPECT_EQ(log.Count(KxEditor::kCutToScope), 2);
  EXPECT_EQ(Text(), "abcdefgh");
}

TEST_F(EditorTest, InsertTextReversesLinesWhenAskedAndDoesNotShape) {
  Show({});
  EXPECT_EQ(Editor()->InsertText("ab\r\ncd", true), 1);
  EXPECT_EQ(Text(), "ba\r\ndc");
  EXPECT_EQ(Editor()->InsertText("", false), 0);
  EXPECT_EQ(Editor()->InsertText(nullptr, false), 0);
}

TEST_F(EditorTest, AGrowthTheMemoryRefusesLeavesTheTextAsItWas) {
  Show({});
  KxEditor& e = *Editor();
  const std::string text(edit::kBlockStep - 2, 'a');
  Put(text);
  SaveToScratch();
  const int capacity = e.Capacity();
  {
    Ceiling ceiling(capacity);
    e.SetLanguageLatin();
    Type("bcd");
    EXPECT_EQ(e.InsertText("more", false), 0);
  }
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(e.Capacity(), capacity);
  EXPECT_FALSE(e.GetModify());
  Type("b");  // with the memory back
  EXPECT_EQ(Text().size(), text.size() + 1);
}

// A right-to-left note keeps a Latin run reversed (it reads left to right
// from the right edge); the desktop's clipboard holds it as it was typed.
// The notepad turns the runs on the way in and out, by the edits' rule:
// from the run's first to its last letter or digit, with the signs
// between; held as the library stores text, as glyphs from the right.
TEST_F(EditorTest, LatinTextPastedIntoANoteReadsAsItWasCopiedAndCopiesBackSo) {
  const auto s = [](const char* utf8) { return conv::Storage(utf8); };
  struct Case {
    std::string copied;  // the desktop's clipboard, in reading order
    std::string held;    // the note's bytes
  };
  const Case cases[] = {
      {"کتاب notes", s("کتاب ") + "seton"},
      {"notes", "seton"},
      {"نسخه Tavelon v2.5 جدید", s("نسخه ") + "5.2v nolevaT" + s(" جدید")},
      {"کتاب notes.", s("کتاب ") + "seton" + s(".")},
      {"دفتر f(x) تازه", s("دفتر ") + ")x(f" + s(" تازه")},  // drawn from the right: f(x)
      // As the library stores the text.
      {"کتاب notes (draft 2) تازه", s("کتاب notes (draft 2) تازه")},
  };
  Show({});
  KxEditor& e = *Editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copied);
    ASSERT_TRUE(Clipboard().SetText(c.copied));
    Put("");
    EXPECT_EQ(e.Paste(), 1);
    EXPECT_EQ(Text(), c.held);
    e.SelectAll();
    ASSERT_EQ(e.Copy(), 1);
    EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(c.copied));
  }
  // A left-to-right note holds its text as it reads.
  Show({.leftToRight = true});
  ASSERT_TRUE(Clipboard().SetText("notes 2"));
  Put("");
  EXPECT_EQ(Editor()->Paste(), 1);
  EXPECT_EQ(Text(), "notes 2");
  Editor()->SelectAll();
  ASSERT_EQ(Editor()->Copy(), 1);
  EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>("notes 2"));
}

namespace {

using foundation::Language;

const char* NameOf(Language language) {
  return language == Language::Arabic ? "ar" : language == Language::English ? "en" : "fa";
}

}  // namespace

// What another program copied, pasted into a note and copied out again in
// each interface: letters, vowel marks, the superscript alef, ZWNJ,
// kashida and guillemets as they came; each number in the digits the
// interface shows (the glyphs keep a digit's value, not its kind); the
// yeh and kaf that Persian and Arabic share (their joined forms) as the
// letters the text's own word-final ones are. A character the notes cannot hold is told, each
// once, and stands as '?'; a direction mark is told and left out.
TEST_F(EditorTest, APasteThenACopyGivesBackTheTextInEveryInterface) {
  const std::string bismillah = "لَا بِسْمِ اللّٰه ۱۲۳ ١٢٣", arabic = "كتاب الكتب في ذلك يكتب";
  const struct {
    std::string pasted;
    Language ui;
    std::string copied;
    std::u32string unheld;
  } cases[] = {
      {bismillah, Language::Persian, "لَا بِسْمِ اللّٰه ۱۲۳ ۱۲۳", U""},
      {bismillah, Language::Arabic, "لَا بِسْمِ اللّٰه ١٢٣ ١٢٣", U""},
      {bismillah, Language::English, "لَا بِسْمِ اللّٰه ۱۲۳ ۱۲۳", U""},
      {"بً بٌ بٍ بَ بُ بِ بّ بْ بٰ", Language::Persian, "بً بٌ بٍ بَ بُ بِ بّ بْ بٰ", U""},
      {"«می‌روم» سالـــها ۱۴۰۲", Language::Persian, "«می‌روم» سالـــها ۱۴۰۲",
       U""},
      {"«می‌روم» سالـــها ۱۴۰۲", Language::Arabic, "«می‌روم» سالـــها ١٤٠٢",
       U""},
      {"\u200Fکتاب\u200E ۱۲ \u200F", Language::Persian, "کتاب ۱۲ ", U"\u200F\u200E"},
      {"café 中 کتاب", Language::Persian, "caf? ? کتاب", U"é中"},
      {arabic, Language::Arabic, arabic, U""},
      {arabic, Language::Persian, arabic, U""},
      {arabic, Language::English, arabic, U""},
      {"یکی از کتاب‌ها", Language::Arabic, "یکی از کتاب‌ها", U""},
      {"یکی از کتاب‌ها", Language::Persian, "یکی از کتاب‌ها", U""},
      {"کتاب notes (draft 2) تازه", Language::Persian, "کتاب notes (draft 2) تازه", U""},
      // Where no word-final yeh or kaf tells whose the joined ones are,
      // they are the interface's.
      {"کتاب notes (draft 2) تازه", Language::Arabic, "كتاب notes (draft 2) تازه", U""},
      {"يكتب", Language::Persian, "یکتب", U""},
  };
  Show({});
  KxEditor& e = *Editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted + " (" + NameOf(c.ui) + ")");
    const ground::InterfaceLanguage ui(c.ui);
    ASSERT_TRUE(Clipboard().SetText(c.pasted));
    Put("");
    log.events.clear();
    Press(VK_INSERT, true);  // Shift+Insert pastes
    EXPECT_EQ(e.LastPasteUnheld(), c.unheld);
    EXPECT_EQ(log.Count(KxEditor::kPasteUnheld), c.unheld.empty() ? 0 : 1);
    e.SelectAll();
    Press(VK_INSERT, false, true);  // Ctrl+Insert copies
    EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(c.copied));
  }
}

// Code page 1256 has one yeh and one kaf: a file of it read in the Arabic
// interface holds the Arabic letters, and copies them so.
TEST_F(EditorTest, ACodePageFileReadInTheArabicInterfaceCopiesItsArabicLetters) {
  testing_support::ScratchFolder dir;
  const std::string path = dir / "arabic.txt";
  const std::string text = "كتاب الكتب في ذلك يكتب";
  dir.Write("arabic.txt", ::Utf8ToCp1256(text));
  const ground::InterfaceLanguage ui(Language::Arabic);
  Show({});
  KxEditor& e = *Editor();
  ASSERT_EQ(e.LoadFile(path.c_str(), edit::NotesConvCode(4099, edit::ConvWay::Import), false), 1);
  e.SelectAll();
  ASSERT_EQ(e.Copy(), 1);
  EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(text));
}

// A note read from a UTF-8 file copies as the file has it: a whole line it
// still holds as it stands there (the kind of each digit with it), a part
// of a line or a changed one converted with the file's digits, the
// superscript alef over its letter with no kashida before it.
TEST_F(EditorTest, ANoteReadFromAUtf8FileCopiesAsTheFileHasIt) {
  testing_support::ScratchFolder dir;
  const std::string latin = "Hello world (test) 123 ۱۲۳ ١٢٣", file = "اللّٰه\n" + latin + "\nبه نام اللّٰه ۷\n";
  const std::string path = dir.Write("notes.txt", file);
  const struct {
    std::string held;  // the bytes of the note selected
    std::string copied;
  } cases[] = {
      {conv::Storage("اللّٰه"), "اللّٰه"},  // the first line, whole
      {"leH", "Hel"},                   // the Latin run is held turned
      {conv::Storage("نام اللّٰه"), "نام اللّٰه"},
      {"7", "۷"},
  };
  Show({});
  KxEditor& e = *Editor();
  for (const Language language : {Language::Persian, Language::Arabic}) {
    SCOPED_TRACE(NameOf(language));
    const ground::InterfaceLanguage ui(language);
    ASSERT_EQ(e.LoadFile(path.c_str(), edit::NotesConvCode(4099, edit::ConvWay::Import), false), 1);
    e.SelectAll();
    ASSERT_EQ(e.Copy(), 1);
    EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(file));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.copied);
      ASSERT_EQ(e.Find(c.held.c_str(), true), 1);
      ASSERT_EQ(e.Copy(), 1);
      EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(c.copied));
    }
    // A line changed is converted.
    e.SelectAll();
    Press(VK_HOME, false, true);
    Type(" ");
    e.SelectAll();
    ASSERT_EQ(e.Copy(), 1);
    EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>(" " + file));
  }
}
