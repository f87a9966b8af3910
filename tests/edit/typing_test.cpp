// Typing into a real editor window: keys injected one by one, the text
// compared with what the glyph encoding makes of the expected words (in
// display order), then saved as plain and code page 1256 text, compared in
// reading order, and loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codepagejudge.h"
#include "editortestsupport.h"
#include "edit/editkeys.h"
#include "edit/editor/utf8notes.h"
#include "foundation/glyphkeyboard.h"
#include "platform/codepage.h"
#include "platform/iconvjudge.h"
#include "platform/screen.h"
#include "support/ground/interfacelanguage.h"
#include "support/ground/persiantyping.h"
#include "support/commandoutput.h"
#include "support/scratchfolder.h"

namespace {

using edit::test::EditorTest;
using edit::test::ReadCp1256;
using edit::test::WithoutJoinTatweels;
using edit::test::WriteCp1256;
using testing_support::ScratchFolder;

constexpr char S = edit::test::kSwitchKeyboard;

enum class Board { Persian0, Persian1, Latin };

struct Typed {
  bool leftToRight;
  Board keyboard;
  std::string keys;  // US keys; S switches between the Persian and the Latin keyboard
  const char* expected;
  const char* latinWord;  // a Latin word the file holds in reading order, or null
};

const Typed kTable[] = {
    {false, Board::Persian0, ";jhf o,f ", "کتاب خوب ", nullptr},
    {false, Board::Persian0, "sghl ", "سلام ", nullptr},  // lam and alef become one glyph
    {false, Board::Persian0, "nsjMih ", "دست‌ها ", nullptr},
    {false, Board::Persian0, ";Ujhf ", "کَتاب ", nullptr},
    // The Persian edits type with the same rules (kxsupereditinput_test).
    {false, Board::Persian0, edit::KeysOfText("دیِ بیِ "), "دیِ بیِ ", nullptr},
    {false, Board::Persian0, ";jhf\ro,f ", "کتاب\r\nخوب ", nullptr},
    {false, Board::Persian0, ";jhff\b ", "کتاب ", nullptr},
    {false, Board::Persian0, "khl " + std::string(1, S) + "Tavelon Reader" + std::string(1, S) + " hsj ",
     "نام Tavelon Reader است ", "Tavelon Reader"},
    {false, Board::Persian0, "shg 1385 f,n ", "سال 1385 بود ", nullptr},
    {false, Board::Persian1, "shg !#*% f,n ", "سال 1385 بود ", nullptr},
    {false, Board::Latin, "Tavelon " + std::string(1, S) + "khl ", "Tavelon نام ", "Tavelon"},
    {true, Board::Latin, "Notes of today ", "Notes of today ", nullptr},
    // What follows a number or a Latin phrase in reading order goes after
    // the whole of it, a line break too; brackets and digits belong to the
    // phrase.
    {false, Board::Persian0, "f 12\rf ", "ب 12\r\nب ", nullptr},
    {false, Board::Latin, "a (b) c" + std::string(1, S) + " f ", "a (b) c ب ", "a (b) c"},
    {false, Board::Latin, "a (b) c" + std::string(1, S) + " f\rf ", "a (b) c ب\r\nب ", "a (b) c"},
    {false, Board::Latin, "(draft 2)" + std::string(1, S) + " f ", "(draft 2) ب ", "draft 2"},
    {false, Board::Latin, "Tavelon 2.0" + std::string(1, S) + " f ", "Tavelon 2.0 ب ", "Tavelon 2.0"},
    {false, Board::Latin, "Hello (world)\r", "Hello (world)\r\n", "Hello (world)"},
    {false, Board::Persian0, ";jhf" + std::string(1, S) + "Hello" + std::string(1, S) + " ", "کتابHello ", "Hello"},
    // Numbers with their separators, the full stop typed on the Persian
    // keyboard too, and beside Latin words: read as typed.
    {false, Board::Persian0, "shg 3.14 f,n ", "سال 3.14 بود ", nullptr},
    {false, Board::Persian0, "shg 1402/05/12 f,n ", "سال 1402/05/12 بود ", nullptr},
    {false, Board::Persian0, "shg 3.14\rf ", "سال 3.14\r\nب ", nullptr},
    {false, Board::Persian0, "khl 12." + std::string(1, S) + "DOC" + std::string(1, S) + " hsj ", "نام 12.DOC است ",
     nullptr},
    {false, Board::Persian0, "khl " + std::string(1, S) + "DOC" + std::string(1, S) + ".12 hsj ", "نام DOC.12 است ",
     nullptr},
    {false, Board::Persian0, "khl 12 " + std::string(1, S) + "DOC" + std::string(1, S) + " hsj ", "نام 12 DOC است ",
     nullptr},
    {false, Board::Persian0, "khl " + std::string(1, S) + "DOC" + std::string(1, S) + " 12 hsj ", "نام DOC 12 است ",
     nullptr},
    {false, Board::Latin, "3.14" + std::string(1, S) + " f ", "3.14 ب ", nullptr},
    // Backspace after a number or a Latin word takes the byte typed last.
    {false, Board::Persian0, "shg 12\b3 f,n ", "سال 13 بود ", nullptr},
    {false, Board::Persian0, "khl " + std::string(1, S) + "DOX\bC" + std::string(1, S) + " hsj ", "نام DOC است ",
     nullptr},
};

// The text with the full stop the '.' key types on the Persian keyboard (a
// glyph of its own) as the '.' it reads as.
std::string WithPlainFullStops(std::string text) {
  std::replace(text.begin(), text.end(), '\xDD', '.');
  return text;
}

// Text as the desktop's clipboard holds it: lines end in a line feed.
std::string ClipboardLines(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Its numbers in the Persian digits the notepad shows them in (a Latin
// word's stay ASCII).
std::string PersianDigits(const std::string& text) {
  std::u32string chars = platform::Utf8ToUtf32(text);
  edit::Utf8Form persian;
  persian.zero = 0x06F0;
  edit::InFormDigits(chars, persian);
  std::string out;
  for (const char32_t c : chars) platform::AppendUtf8(out, c);
  return out;
}

}  // namespace

TEST_F(EditorTest, TypedKeysBecomeTheWordsInDisplayOrderAndTheirFilesReadRight) {
  ScratchFolder dir;
  for (const Typed& row : kTable) {
    Show({.leftToRight = row.leftToRight});
    KxEditor& editor = *Editor();
    editor.SetKeyboardType(row.keyboard == Board::Persian1 ? 1 : 0);
    if (row.keyboard == Board::Latin)
      editor.SetLanguageLatin();
    else
      editor.SetLanguageFarsi();
    Type(row.keys);
    const auto direction = row.leftToRight ? glyph::BaseDirection::LeftToRight : glyph::BaseDirection::RightToLeft;
    const glyph::GlyphText expected = glyph::Utf8ToGlyphs(row.expected, direction);
    ASSERT_TRUE(expected.ok()) << row.expected;
    EXPECT_EQ(WithPlainFullStops(Text()), expected.glyphs) << row.expected;
    EXPECT_TRUE(editor.GetModify());
    editor.SelectAll();
    editor.Copy();
    // A copy writes numbers in the digits the notepad shows them in.
    EXPECT_EQ(platform::Clipboard().GetText(), std::optional<std::string>(PersianDigits(ClipboardLines(row.expected))));

    const std::string plain = dir / "plain.txt", cp1256 = dir / "cp1256.txt";
    ASSERT_TRUE(editor.SaveFile(plain.c_str(), 56, false)) << row.expected;
    EXPECT_FALSE(editor.GetModify());
    ASSERT_TRUE(editor.SaveFile(cp1256.c_str(), 38, false)) << row.expected;
    EXPECT_EQ(ScratchFolder::Read(cp1256), conv::Utf8ToCp1256(row.expected)) << row.expected;
    if (row.latinWord) {
      EXPECT_NE(ScratchFolder::Read(plain).find(row.latinWord), std::string::npos) << row.expected;
    }
    for (const auto& [path, code] : {std::pair{plain, 56}, std::pair{cp1256, 1}}) {
      editor.NewFile();
      ASSERT_TRUE(editor.LoadFile(path.c_str(), code, false)) << path;
      EXPECT_EQ(WithPlainFullStops(Text()), expected.glyphs) << row.expected << " from " << path;
      EXPECT_FALSE(editor.GetModify());
    }
  }
}

namespace {

// The ink of a cell of the editor's client, row by row: which pixels are
// not the background.
std::vector<bool> CellInk(KxEditor& editor, int left, int top, int width, int height) {
  platform::Screen::Get().Composite();
  platform::POINT origin{0, 0};
  editor.ClientToScreen(origin);
  std::vector<bool> ink;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      ink.push_back(platform::ToColorRef(platform::Screen::Get().Frame().At(origin.x + x, origin.y + y)) !=
                    platform::RGB(255, 255, 255));
  return ink;
}

}  // namespace

// The editor faces draw a digit byte in its Persian shape; a digit of a
// Latin run, typed on the Latin keyboard or not, keeps its Latin shape.
TEST_F(EditorTest, DigitsOfALatinRunAreDrawnLatin) {
  Show({});
  KxEditor& editor = *Editor();
  editor.SetLanguageLatin();
  Type("Tavelon 2");
  editor.SetLanguageFarsi();
  Type(std::string("\r") + edit::KeysOfText("سال ") + "2" + edit::KeysOfText(" بود "));
  ASSERT_EQ(Text(), glyph::Utf8ToGlyphs("Tavelon 2\r\nسال 2 بود ").glyphs);
  platform::PumpUntilIdle();
  // Each line's digit: the first byte of the first line, drawn rightmost;
  // the fifth of the second.
  const int w = editor.GetCharWidth('2'), h = editor.LineHeight();
  int before = 0;
  for (int i = 0; i < 4; ++i) before += editor.GetCharWidth(static_cast<std::uint8_t>(Text()[11 + i]));
  const std::vector<bool> latin = CellInk(editor, editor.XSize() - w, 0, w, h);
  const std::vector<bool> persian = CellInk(editor, editor.XSize() - before - w, h, w, h);
  EXPECT_NE(std::count(persian.begin(), persian.end(), true), 0);
  EXPECT_NE(std::count(latin.begin(), latin.end(), true), 0);
  EXPECT_NE(latin, persian);
}

// A bilingual note typed and saved in the two Windows 1256 formats reads,
// by iconv, as it was typed: Latin words with their brackets, digits and
// signs in their order, nothing joining a Persian word to a Latin one.
TEST_F(EditorTest, ANoteSavedInTheCodePageFormatsReadsAsTypedThroughIconv) {
  ScratchFolder dir;
  struct Note {
    std::string keys;
    const char* typed;
    const char* put = nullptr;  // then put in at the caret, as a paste is (in the note's order)
  };
  const Note notes[] = {
      {std::string(1, S) + "Hello (world)", "Hello (world)"},
      {";jhf" + std::string(1, S) + "Hello" + std::string(1, S) + " hsj", "کتابHello است"},
      {";jhf " + std::string(1, S) + "(draft 2)" + std::string(1, S) + " hsj\r" + std::string(1, S) + "f(x) = 2",
       "کتاب (draft 2) است\r\nf(x) = 2"},
      {std::string(1, S) + "notes." + std::string(1, S) + " ;jhf", "notes. کتاب"},
      {"shg 1402 " + std::string(1, S) + "Tavelon 2.0" + std::string(1, S) + " hsj", "سال 1402 Tavelon 2.0 است"},
      // The full stop the '.' key types, in a number and beside a Latin word.
      {"shg 3.14 hsj", "سال 3.14 است"},
      {"khl 12." + std::string(1, S) + "DOC" + std::string(1, S) + " hsj", "نام 12.DOC است"},
      {"khl " + std::string(1, S) + "DOC" + std::string(1, S) + ".12 hsj", "نام DOC.12 است"},
      // The word's last letter, still joined as typing leaves it, meets the
      // Latin word put in after it.
      {";jhf", "کتابHello", "olleH"},
  };
  for (const Note& n : notes) {
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    Type(n.keys);
    if (n.put) {
      ASSERT_TRUE(editor.InsertText(n.put, false));
    }
    for (const int code : {38, 53}) {
      const std::string path = dir / "note.txt";
      ASSERT_TRUE(editor.SaveFile(path.c_str(), code, false));
      std::string read = ReadCp1256(ScratchFolder::Read(path));
      if (code == 53) read = WithoutJoinTatweels(read);
      EXPECT_EQ(read, n.typed) << "code " << code;
    }
  }
}

// A code page 1256 file written by another program opens as it was written:
// the note holds what the glyph encoding makes of its text.
TEST_F(EditorTest, AnOutsideCodePageFileOpensAsWritten) {
  ScratchFolder dir;
  const char* const texts[] = {"(test)",      "Hello (world)", "کتاب (Hello) است", "نام Tavelon 2.0 است.",
                               "notes. کتاب", "(draft 2)"};
  for (const char* text : texts) {
    const std::string path = dir.Write("outside.txt", WriteCp1256(text));
    ASSERT_EQ(ReadCp1256(ScratchFolder::Read(path)), text);
    for (const int code : {1, 82, 83}) {
      Show({});
      ASSERT_TRUE(Editor()->LoadFile(path.c_str(), code, false)) << code;
      EXPECT_EQ(Text(), glyph::Utf8ToGlyphs(text).glyphs) << text << ", code " << code;
    }
  }
}

// On this platform plain text is UTF-8: a UTF-8 file opened through a code
// page format reads as UTF-8, with its byte order mark or without, and is
// saved in the format chosen.
TEST_F(EditorTest, AUtf8FileOpensThroughTheCodePageFormats) {
  ScratchFolder dir;
  const char* const texts[] = {"کتاب (Hello) است", "نام Tavelon 2.0 است.\r\nسال 1402", "یادداشت"};
  for (const char* text : texts) {
    for (const bool mark : {false, true}) {
      const std::string path = dir.Write("utf8.txt", (mark ? std::string("\xEF\xBB\xBF") : std::string()) + text);
      for (const int code : {1, 82, 83}) {
        Show({});
        ASSERT_TRUE(Editor()->LoadFile(path.c_str(), code, false)) << code;
        EXPECT_EQ(Text(), glyph::Utf8ToGlyphs(text).glyphs) << text << ", code " << code << (mark ? ", marked" : "");
      }
      const std::string saved = dir / "saved.txt";
      ASSERT_TRUE(Editor()->SaveFile(saved.c_str(), 38, false));
      // As the code page holds it: one yeh, the Arabic letter's.
      std::string oneYeh = text;
      for (std::size_t at; (at = oneYeh.find("ی")) != std::string::npos;) oneYeh.replace(at, 2, "ي");
      EXPECT_EQ(ReadCp1256(ScratchFolder::Read(saved)), oneYeh);
    }
  }
  // ASCII alone, the same in both, and a code page file of Arabic letters,
  // which is not UTF-8, open as they did.
  for (const std::string& file : {std::string("plain (text) 12"), WriteCp1256("کتاب است")}) {
    const std::string path = dir.Write("cp.txt", file);
    Show({});
    ASSERT_TRUE(Editor()->LoadFile(path.c_str(), 1, false));
    EXPECT_EQ(Text(), glyph::Utf8ToGlyphs(ReadCp1256(file)).glyphs);
  }
}

// A UTF-8 file opened through a code page format and saved again (Ctrl+S:
// the form it was read in) stays UTF-8 with its line ends and its byte
// order mark, as the desktop's tools read it: its letters, guillemets and
// digits as they were, with the letters typed into it.
TEST_F(EditorTest, AUtf8FileSavedAgainStaysUtf8AsItWas) {
  ScratchFolder dir;
  const std::string first = "«کتاب‌خانه» ۴۵۶ و ١٢٣ یکی", second = "خط دوم (Tavelon 2.0)";
  for (const std::string mark : {"", "\xEF\xBB\xBF"})
    for (const std::string end : {"\n", "\r\n"})
      for (const int type : {4099, 4100, 4109}) {
        SCOPED_TRACE(std::to_string(type) + (mark.empty() ? "" : " marked") + (end == "\n" ? " LF" : " CR LF"));
        const std::string path = dir.Write("utf8.txt", mark + first + end + second + end);
        Show({});
        KxEditor& editor = *Editor();
        editor.SetLanguageFarsi();
        ASSERT_TRUE(editor.LoadFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Import), false));
        Type("j ");
        ASSERT_TRUE(editor.SaveFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Export), false,
                                    KxEditor::FileForm::AsRead));
        const std::string saved = ScratchFolder::Read(path);
        EXPECT_EQ(testing_support::CommandOutput("file -b --mime-encoding '" + path + "'"), "utf-8\n");
        EXPECT_EQ(iconvjudge::Convert("UTF-8", "UTF-8", saved, '?', iconvjudge::Utf8Skip), saved);
        EXPECT_EQ(saved, mark + "ت " + first + end + second + end);
      }
}

namespace {

// UTF-8 text with its ASCII digits Persian, as a Persian note's copy gives
// its numbers.
std::string WithPersianDigits(std::string_view text) {
  std::string out;
  for (const char c : text)
    out += c >= '0' && c <= '9' ? std::string{'\xDB', static_cast<char>('\xB0' + (c - '0'))} : std::string(1, c);
  return out;
}

// How fribidi draws a line of right-to-left text: its characters from the
// left, shaped, brackets and guillemets mirrored.
std::u32string FribidiDraws(const std::string& utf8) {
  std::string drawn = testing_support::CommandOutput("printf '%s' '" + utf8 + "' | fribidi --rtl --nopad --nobreak");
  if (drawn.ends_with('\n')) drawn.pop_back();
  return ground::Codepoints(drawn);
}

}  // namespace

// Guillemets and brackets typed into a Persian note go out as they read on
// the screen: the copy and the code page files start with the opening one,
// which fribidi draws at the right end, where the note shows it, and every
// file type gives them back.
TEST_F(EditorTest, TypedGuillemetsAndBracketsGoOutAsTheyReadOnTheScreen) {
  if (!testing_support::OnPath("fribidi")) GTEST_SKIP() << "needs fribidi (tools/install-deps.sh)";
  ScratchFolder dir;
  const struct {
    int layout;
    std::string keys;
    const char* typed;
  } cases[] = {
      {0, "K;jhfMohkiL", "«کتاب‌خانه»"},  // the key column of the glyph encoding
      {1, "K;jhfBohkiL", "«کتاب‌خانه»"},  // the national Persian standard
      // The Arabic arrangement; its kaf key types the joining glyph kaf
      // and keheh share, which a Persian note reads as keheh.
      {2, "(;jhf)", "(کتاب)"},
      {0, "K" + std::string(1, S) + "Hello" + std::string(1, S) + "L", "«Hello»"},
      // Numbers with a blank or brackets between them: each reads from the
      // right where it stands, and goes out so ("Windows 1256 +" wrote the
      // first as «متن 2 1»).
      {0, "Kljk 1 2L", "«متن 1 2»"},
      {0, "Kljk (12) 34 (56) hsjL", "«متن (12) 34 (56) است»"},
      {0, "Kljk 1) 2L", "«متن 1) 2»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    foundation::TheFarsi().SetKeyboard(c.layout);
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    Type(c.keys);
    const std::string note = Text();
    editor.SelectAll();
    const std::string copied = editor.SelectionClipboardText();
    EXPECT_EQ(copied, WithPersianDigits(c.typed));
    // The screen draws the note's first byte at the right end, its last at
    // the left, as fribidi draws the copy.
    const std::u32string drawn = FribidiDraws(copied);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), glyph::StorageRow(static_cast<std::uint8_t>(note.back()))->drawn);
    EXPECT_EQ(drawn.back(), glyph::StorageRow(static_cast<std::uint8_t>(note.front()))->drawn);
    for (const int type : {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109}) {
      const std::string path = dir / "note.txt";
      ASSERT_TRUE(editor.SaveFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Export), false)) << type;
      if (type == 4099 || type == 4100 || type == 4109) {
        EXPECT_EQ(WithoutJoinTatweels(ReadCp1256(ScratchFolder::Read(path))), c.typed) << type;
      }
      Show({});
      ASSERT_TRUE(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Import), false)) << type;
      EXPECT_EQ(Text(), note) << type;
      Show({});
      Editor()->SetLanguageFarsi();
      Type(c.keys);
    }
  }
  foundation::TheFarsi().SetKeyboard(0);
}

// A letter typed right before a number or a Latin word is copied as the
// file keeps it: the word ends there, no kashida joins it to the run. (The
// copy writes a number in the digits the notepad shows, the code page file
// in its own.)
TEST_F(EditorTest, ACopyOfALetterBeforeARunReadsAsItsSavedFile) {
  const auto AsCopied = [](const std::string& bytes) { return WithPersianDigits(ReadCp1256(bytes)); };
  ScratchFolder dir;
  for (const std::string& keys : {std::string("khl12"), "khl" + std::string(1, S) + "Doc"}) {
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    Type(keys);
    editor.SelectAll();
    const std::string path = dir / "note.txt";
    ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false));
    EXPECT_EQ(editor.SelectionClipboardText(), AsCopied(ScratchFolder::Read(path))) << keys;
  }
  // Put in as it stands: the meem keeps the form that joins what follows.
  Show({});
  KxEditor& editor = *Editor();
  std::string joined = glyph::Utf8ToGlyphs("نامب").glyphs;
  joined.back() = '1';
  Put(joined + "2");
  editor.SelectAll();
  const std::string path = dir / "note.txt";
  ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false));
  EXPECT_EQ(editor.SelectionClipboardText(), AsCopied(ScratchFolder::Read(path)));
}

// Backspace that takes a run's only byte is the ordinary delete: the
// letters either side read as after Backspace over a blank.
TEST_F(EditorTest, BackspaceOverALoneDigitLeavesTheWordAsOverABlank) {
  Show({});
  KxEditor& editor = *Editor();
  editor.SetLanguageFarsi();
  Type("khl \bf ");
  const std::string afterBlank = Text();
  editor.NewFile();
  Type("khl1\bf ");
  EXPECT_EQ(Text(), afterBlank);
}

// Backspace and Delete leave the letters around what they take in the forms
// typing gives them: the letter before a blank a word's last letter, ended in
// the note (every file would write a kashida after a joined one), and two
// words joined once the blank between them goes, as typed without it, the
// letter after in its medial form where it has one. Marks on the letters do
// not change that. A letter typed after the ended word goes on with it.
TEST_F(EditorTest, AfterBackspaceAndDeleteTheLettersAroundTakeTheFormsTypingGivesThem) {
  const struct {
    const char* what;
    const char* typed;
    int back;  // the caret this many characters back from the end
    int key;
    const char* then;  // typed after the key
    const char* typedSo;
  } cases[] = {
      {"Backspace before a blank", "بتن سبد", 4, platform::VK_BACK, "", "بت سبد"},
      {"Delete before a blank", "بتن سبد", 5, platform::VK_DELETE, "", "بت سبد"},
      {"Delete before a blank, then a letter", "بتن سبد", 5, platform::VK_DELETE, "ه", "بته سبد"},
      {"Backspace before a blank, a mark on the letter left", "بتِن سبد", 4, platform::VK_BACK, "", "بتِ سبد"},
      {"Delete before a blank, a mark on the letter left", "بتِن سبد", 5, platform::VK_DELETE, "", "بتِ سبد"},
      {"Delete before a blank, two marks on the letter left", "بتَّن سبد", 5, platform::VK_DELETE, "", "بتَّ سبد"},
      {"Delete before a blank, the letter after a yeh", "بین سبد", 5, platform::VK_DELETE, "", "بی سبد"},
      {"Backspace of a blank", "بتن سبد", 3, platform::VK_BACK, "", "بتنسبد"},
      {"Delete of a blank", "بتن سبد", 4, platform::VK_DELETE, "", "بتنسبد"},
      {"Backspace of a blank before an ain", "بتن عبد", 3, platform::VK_BACK, "", "بتنعبد"},
      {"Delete of a blank before a heh", "بتن هبد", 4, platform::VK_DELETE, "", "بتنهبد"},
      {"Backspace of a blank, a mark on the letter before", "بتنِ غبد", 3, platform::VK_BACK, "", "بتنِغبد"},
      {"Delete of a blank, two marks on the letter before", "بتنَّ عبد", 4, platform::VK_DELETE, "", "بتنَّعبد"},
      {"Backspace of a blank after a yeh", "بی سبد", 3, platform::VK_BACK, "", "بیسبد"},
  };
  auto typed = [&](const char* utf8) {
    Show({});
    Editor()->SetLanguageFarsi();
    Type(edit::KeysOfText(utf8));
    return Text();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = typed(c.typedSo);
    typed(c.typed);
    Presses(platform::VK_RIGHT, c.back);
    Press(c.key);
    Type(edit::KeysOfText(c.then));
    EXPECT_EQ(Text(), expected);
  }
}

namespace {

// Lines ending in CR LF, as the notes and their code page files hold them.
std::string CrLfLines(const std::string& text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n' && !lines.ends_with('\r')) lines += '\r';
    lines += c;
  }
  return lines;
}

// UTF-8 lines as the note holds them.
std::string NoteOf(const std::string& utf8) { return glyph::Utf8ToGlyphs(CrLfLines(utf8)).glyphs; }

}  // namespace

// A word typed right before a line end or a blank ends there in the note
// itself, as a blank typed after it would end it: its last letter is a
// final form on the screen and in every file and copy, whether or not
// anything is typed after the word; a letter typed next goes on with the
// word. The UTF-8 note saved again, its Windows 1256 file, the plain file
// and the copy read as typed, with no kashida nobody typed.
TEST_F(EditorTest, AWordTypedBeforeALineEndOrABlankEndsThere) {
  ScratchFolder dir;
  struct Case {
    const char* what;
    std::string file;  // a UTF-8 note, opened through the Windows 1256 type
    int moves;         // after Ctrl+Home: End (-1), or this many characters on
    std::string keys;
    std::string saved;
  };
  const std::string second = "\nسطر دوم";
  const Case cases[] = {
      {"at a line's end", "سطر اول" + second, -1, " ;jhf", "سطر اول کتاب" + second},
      {"at a line's end, CR LF", "سطر اول\r\nسطر دوم", -1, " ;jhf", "سطر اول کتاب\r\nسطر دوم"},
      {"and the word goes on", "سطر اول" + second, -1, " ;jhfi", "سطر اول کتابه" + second},
      {"with a mark on its letter", "سطر اول" + second, -1, " ;jhfU", "سطر اول کتابَ" + second},
      {"after a Backspace", "سطر اول" + second, -1, " ;jhfi\b", "سطر اول کتاب" + second},
      {"before a blank", "کتا است" + second, 3, "f", "کتاب است" + second},
      // A tatweel typed after the ended letter joins it again, as a letter does.
      {"before a blank, a tatweel after it", "کتا است" + second, 3, "fJ", "کتاب\u0640 است" + second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.Write("note.txt", c.file);
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    ASSERT_TRUE(editor.LoadFile(path.c_str(), 1, false));
    Press(platform::VK_HOME, false, true);
    if (c.moves < 0)
      Press(platform::VK_END);
    else
      Presses(platform::VK_LEFT, c.moves);
    Type(c.keys);
    EXPECT_EQ(Text(), NoteOf(c.saved));
    ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false, KxEditor::FileForm::AsRead));
    EXPECT_EQ(ScratchFolder::Read(path), c.saved);
    const std::string cp1256 = dir / "cp1256.txt", plain = dir / "plain.txt";
    ASSERT_TRUE(editor.SaveFile(cp1256.c_str(), 38, false));
    EXPECT_EQ(ReadCp1256(ScratchFolder::Read(cp1256)), CrLfLines(c.saved));
    editor.SelectAll();
    EXPECT_EQ(editor.SelectionClipboardText(), ClipboardLines(c.saved));
    ASSERT_TRUE(editor.SaveFile(plain.c_str(), 56, false));
    EXPECT_EQ(ScratchFolder::Read(plain), NoteOf(c.saved));
  }
}

// A mark typed on lam before alef stays the lam's: «لَا» goes out as lam,
// mark, alef (the glyph text's lam, mark and final alef, not the lam-alef
// glyph with the mark after it), in the copy, the UTF-8 note and the
// Windows 1256 file, for every mark each layout types, in the Persian and
// the English interface.
TEST_F(EditorTest, AMarkTypedBetweenLamAndAlefStaysOnTheLam) {
  ScratchFolder dir;
  for (const int layout : {0, 1, 2}) {
    auto keyOf = [&](char32_t c) {
      for (int key = 33; key < 127; ++key)
        if (glyph::LayoutCharacter(layout, key) == c) return static_cast<char>(key);
      return '\0';
    };
    const char lam = keyOf(0x0644), alef = keyOf(0x0627);
    ASSERT_TRUE(lam && alef) << layout;
    int marks = 0;
    for (int key = 33; key < 127; ++key) {
      const char32_t mark = glyph::LayoutCharacter(layout, key);
      if (mark < 0x064B || mark > 0x0652) continue;
      ++marks;
      std::string typed = "ل";
      platform::AppendUtf8(typed, mark);
      typed += "ا";
      for (const auto language : {foundation::Language::Persian, foundation::Language::English}) {
        SCOPED_TRACE(std::to_string(layout) + " " + std::string(1, static_cast<char>(key)) +
                     (language == foundation::Language::English ? " en" : " fa"));
        const ground::InterfaceLanguage interface(language);
        foundation::TheFarsi().SetKeyboard(layout);
        const std::string path = dir.Write("note.txt", "سطر\n");
        Show({});
        KxEditor& editor = *Editor();
        editor.SetLanguageFarsi();
        ASSERT_TRUE(editor.LoadFile(path.c_str(), 1, false));
        Press(platform::VK_END, false, true);
        Type(std::string{lam, static_cast<char>(key), alef});
        EXPECT_EQ(Text(), NoteOf("سطر\n" + typed));
        ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false, KxEditor::FileForm::AsRead));
        EXPECT_EQ(ScratchFolder::Read(path), "سطر\n" + typed);
        ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false));
        EXPECT_EQ(ReadCp1256(ScratchFolder::Read(path)), CrLfLines("سطر\n" + typed));
        editor.SelectAll();
        EXPECT_EQ(editor.SelectionClipboardText(), "سطر\n" + typed);
      }
    }
    EXPECT_GE(marks, 3) << layout;
  }
  foundation::TheFarsi().SetKeyboard(0);
}

namespace {

// What code page 1256 holds of UTF-8 text: one yeh, the Arabic letter's,
// and no superscript alef.
std::string AsCodePageHolds(std::string text) {
  for (std::size_t at; (at = text.find("ی")) != std::string::npos;) text.replace(at, 2, "ي");
  for (std::size_t at; (at = text.find("\u0670")) != std::string::npos;) text.erase(at, 2);
  return text;
}

}  // namespace

// Marks do not part a letter from its neighbours, however many it carries:
// a shadda with its vowel (in either order), two vowels, a mark over a
// superscript alef leave the letter under them joined to the letter after
// them and end its word where the word ends, as one mark does. Three
// glyphs back the second mark hid the letter: «لَّا» kept a free alef
// after the joined lam, and the copy, the UTF-8 note and the Windows 1256
// file each wrote a tatweel between them nobody typed. A tatweel typed
// stays, once. In the Persian, Arabic and English interface.
TEST_F(EditorTest, LettersUnderTwoMarksJoinAndEndTheirWordsAsUnderOne) {
  ScratchFolder dir;
  const std::string kFatha = "\u064E", kDamma = "\u064F", kKasra = "\u0650", kFathatan = "\u064B", kKasratan = "\u064D",
                    kShadda = "\u0651", kSukun = "\u0652", kSuperscriptAlef = "\u0670";
  struct Case {
    const char* what;
    // Keys of layout 0: U fatha, T damma, Y kasra, R fathatan, E kasratan,
    // I shadda, Q sukun, X superscript alef, J tatweel, M non-joiner.
    std::string keys;
    std::string typed;
    std::string before = "سطر\n", after = "";  // the line the keys are typed into, around the caret
    std::string put = "";                      // then put in at the caret, as a paste is (in the note's order)
    int back = 0, erase = 0;                   // then the caret this many back, and this key
  };
  static constexpr char kMarkKeys[] = "UTYREIQX";
  const Case cases[] = {
      {"shadda, fatha on lam, alef", "gIUh", std::string("ل") + kShadda + kFatha + "ا"},
      {"fatha, shadda on lam, alef", "gUIh", std::string("ل") + kFatha + kShadda + "ا"},
      {"shadda, kasra on lam, alef", "gIYh", std::string("ل") + kShadda + kKasra + "ا"},
      {"shadda, fatha on teh, alef", "jIUh", std::string("ت") + kShadda + kFatha + "ا"},
      {"fatha, shadda on seen, alef", "sUIh", std::string("س") + kFatha + kShadda + "ا"},
      {"shadda, damma, alef with hamza above", "jITG", std::string("ت") + kShadda + kDamma + "أ"},
      {"kasra, shadda, alef with hamza below", "jYIF", std::string("ت") + kKasra + kShadda + "إ"},
      {"shadda, fathatan, alef with madda", "jIRH", std::string("ت") + kShadda + kFathatan + "آ"},
      {"kasratan, shadda, alef", "jEIh", std::string("ت") + kKasratan + kShadda + "ا"},
      {"sukun, shadda, alef", "jQIh", std::string("ت") + kSukun + kShadda + "ا"},
      {"fatha, superscript alef, alef", "jUXh", std::string("ت") + kFatha + kSuperscriptAlef + "ا"},
      {"three marks, alef", "jIUXh", std::string("ت") + kShadda + kFatha + kSuperscriptAlef + "ا"},
      {"shadda, fatha, heh", "jIUi", std::string("ت") + kShadda + kFatha + "ه"},
      {"shadda, fatha, ain", "jIUu", std::string("ت") + kShadda + kFatha + "ع"},
      {"shadda, fatha, yeh, a blank", "fIUd ", std::string("ب") + kShadda + kFatha + "ی "},
      {"shadda, fatha, waw", "jIU,", std::string("ت") + kShadda + kFatha + "و"},
      {"shadda, fatha, dal", "jIUn", std::string("ت") + kShadda + kFatha + "د"},
      {"shadda, fatha, reh", "jIUv", std::string("ت") + kShadda + kFatha + "ر"},
      {"shadda, fatha, a blank", "jIU ", std::string("ت") + kShadda + kFatha + " "},
      {"shadda, fatha, a line end", "jIU\rf", std::string("ت") + kShadda + kFatha + "\nب"},
      {"shadda, fatha, a non-joiner", "jIUMih", std::string("ت") + kShadda + kFatha + "\u200Cها"},
      {"shadda, fatha, a Latin word", "jIU" + std::string(1, S) + "Doc", std::string("ت") + kShadda + kFatha + "Doc"},
      // A letter taken from between: the one after it joins the marked one.
      {"Backspace between", "jIUnu", std::string("ت") + kShadda + kFatha + "ع", "سطر\n", "", "", 1, platform::VK_BACK},
      {"Delete between", "jIUnu", std::string("ت") + kShadda + kFatha + "ع", "سطر\n", "", "", 2, platform::VK_DELETE},
      {"a tatweel typed after the marks", "jIUJh", std::string("ت") + kShadda + kFatha + "\u0640ا"},
      // A Latin word put in after the letter, which stays joined at the text's
      // end: the copy and the files end its word there.
      {"shadda, fatha, a Latin word put in", "jIU", std::string("ت") + kShadda + kFatha + "Doc", "سطر\n", "", "coD"},
      {"before a blank, the word going on", "fIUi", std::string("ب") + kShadda + kFatha + "ه", "سب", " است"},
      {"before a blank, a tatweel after it", "fIUiJ", std::string("ب") + kShadda + kFatha + "ه\u0640", "سب", " است"},
  };
  // The note of the keys typed into the case's line, its marks left out.
  auto typedWithoutMarks = [&](const Case& c, const std::string& keys) {
    const std::string path = dir.Write("note.txt", c.before + c.after);
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    EXPECT_TRUE(editor.LoadFile(path.c_str(), 1, false));
    Press(platform::VK_END, false, true);
    if (!c.after.empty()) {
      Press(platform::VK_HOME, false, true);
      Presses(platform::VK_LEFT, static_cast<int>(ground::Codepoints(c.before).size()));
    }
    Type(keys);
    Presses(platform::VK_RIGHT, c.back);
    if (c.erase) Press(c.erase);
    std::string note = Text();
    std::erase_if(note, [](char g) { return edit::IsZeroWidthMark(static_cast<std::uint8_t>(g)); });
    return note;
  };
  for (const Case& c : cases) {
    // The same keys with the first mark key alone.
    std::string oneMark = c.keys;
    const std::size_t first = oneMark.find_first_of(kMarkKeys);
    oneMark.erase(std::remove_if(oneMark.begin() + static_cast<std::ptrdiff_t>(first + 1), oneMark.end(),
                                 [](char k) { return std::string_view(kMarkKeys).find(k) != std::string_view::npos; }),
                  oneMark.end());
    for (const auto language :
         {foundation::Language::Persian, foundation::Language::Arabic, foundation::Language::English}) {
      SCOPED_TRACE(std::string(c.what) + (language == foundation::Language::Persian  ? " fa"
                                          : language == foundation::Language::Arabic ? " ar"
                                                                                     : " en"));
      const ground::InterfaceLanguage interface(language);
      const std::string underOne = typedWithoutMarks(c, oneMark);
      EXPECT_EQ(typedWithoutMarks(c, c.keys), underOne);
      const std::string path = dir / "note.txt", saved = c.before + c.typed + c.after;
      KxEditor& editor = *Editor();
      if (!c.put.empty()) {
        ASSERT_TRUE(editor.InsertText(c.put.c_str(), false));
      }
      editor.SelectAll();
      EXPECT_EQ(editor.SelectionClipboardText(), saved);
      ASSERT_TRUE(editor.SaveFile(path.c_str(), 38, false, KxEditor::FileForm::AsRead));
      EXPECT_EQ(ScratchFolder::Read(path), saved);
      const std::string cp1256 = dir / "cp1256.txt";
      ASSERT_TRUE(editor.SaveFile(cp1256.c_str(), 38, false));
      EXPECT_EQ(ReadCp1256(ScratchFolder::Read(cp1256)), CrLfLines(AsCodePageHolds(saved)));
    }
  }
}
