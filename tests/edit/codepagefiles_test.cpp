// Notes files of the code page types through a real editor window, bytes in
// and bytes out: opened, saved again unchanged (Ctrl+S keeps the form the
// file was read in), and saved with a word typed into them. The numbers of
// a right-to-left line read as fribidi reads them, the kaf of each word is
// the file's, a UTF-8 file's numbers keep their digits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codepagejudge.h"
#include "edit/editor/notestext.h"
#include "edit/editor/notesfile.h"
#include "foundation/glyphtable.h"
#include "editortestsupport.h"
#include "platform/clipboard.h"
#include "platform/iconvjudge.h"
#include "platform/keys.h"
#include "support/commandoutput.h"
#include "support/ground/interfacelanguage.h"
#include "support/scratchfolder.h"
#include "support/visualorder.h"

namespace {

using edit::test::EditorTest;
using edit::test::ReadCp1256;
using edit::test::WithoutJoinTatweels;
using edit::test::WriteCp1256;
using foundation::Language;
using testing_support::ScratchFolder;

constexpr int kCodePageTypes[] = {4099, 4100, 4109};
constexpr Language kLanguages[] = {Language::Persian, Language::Arabic, Language::English};

// How the note draws a line of storage glyphs: its first byte at the right
// end. Its characters from the left.
std::u32string NoteDraws(std::string_view line) {
  return testing_support::DrawnCharacters(std::string(line.rbegin(), line.rend()), testing_support::DrawnAs::Storage);
}

// A saved code page file as UTF-8, without the kashidas "Windows 1256 +"
// writes at the joins of a word's letters.
std::string Saved(const std::string& path) { return WithoutJoinTatweels(ReadCp1256(ScratchFolder::Read(path))); }

std::string Trace(int type, Language language, const std::string& text) {
  const char* names[] = {"fa", "ar", "en"};
  return std::to_string(type) + " " + names[static_cast<int>(language)] + ": " + text;
}

class CodePageFiles : public EditorTest {
 protected:
  // The editor of a fresh note holding the file at `path`, opened as `type`.
  KxEditor& Open(const std::string& path, int type) {
    Show({});
    KxEditor& editor = *Editor();
    editor.SetLanguageFarsi();
    EXPECT_TRUE(editor.LoadFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Import), false));
    return editor;
  }
  // Ctrl+S: the file written in the form it was read in.
  static bool Save(KxEditor& editor, const std::string& path, int type) {
    return editor.SaveFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Export), false,
                           KxEditor::FileForm::AsRead) != 0;
  }
};

}  // namespace

// Two numbers with a blank or brackets between them in a right-to-left
// line are two numbers, each read from the right: the note draws every
// line as fribidi lays it out, a line with a word typed into it is written
// as it read with the word, and an unchanged save gives the file back.
TEST_F(CodePageFiles, NumbersOfALineReadAsRightToLeftTextReadsThem) {
  if (!testing_support::OnPath("fribidi")) GTEST_SKIP() << "needs fribidi (tools/install-deps.sh)";
  ScratchFolder dir;
  const struct {
    const char* file;
    bool bidi;  // read as fribidi reads it; else by the Latin run rule (docs/glyph-encoding.md)
  } rows[] = {
      {"متن 1 2", true},
      {"متن (12) 34 (56)", true},
      {"متن [1] 2", true},
      {"[1] 2", true},
      {"متن 1) 2", true},
      {"[123] 456\r\nمتن 1 2\r\n", true},
      // One number, or a Latin word's: read so before.
      {"قيمت 1,000 تومان", true},
      {"ساعت 10:30", true},
      {"1402/05/06", true},
      {"متن [a] 2", false},
  };
  for (const int type : kCodePageTypes)
    for (const Language language : kLanguages) {
      const ground::InterfaceLanguage ui(language);
      for (const auto& [utf8, bidi] : rows) {
        const std::string row = utf8;
        SCOPED_TRACE(Trace(type, language, row));
        const std::string file = WriteCp1256(row);
        const std::string path = dir.Write("numbers.txt", file);
        KxEditor& editor = Open(path, type);
        const std::string read = Text();
        const std::vector<edit::FileLine> lines = edit::FileLines(row, false), note = edit::FileLines(read, false);
        ASSERT_EQ(note.size(), lines.size());
        for (std::size_t i = 0; bidi && i < lines.size(); ++i)
          EXPECT_EQ(testing_support::EncodeUtf8(NoteDraws(note[i].text)),
                    testing_support::EncodeUtf8(
                        testing_support::FribidiOrder(std::string(lines[i].text), true).value_or(U"")))
              << "line " << i;
        ASSERT_TRUE(Save(editor, path, type));
        EXPECT_EQ(ScratchFolder::Read(path), file);
        Type("j ");
        ASSERT_TRUE(Save(editor, path, type));
        EXPECT_EQ(Saved(path), "ت " + row);
      }
    }
}

// Code page 1256 has an Arabic kaf and a Persian keheh, which the note
// draws with one glyph where they join the next letter: the file's words
// keep the one they had, in a line saved unchanged and in a line with a
// word typed into it, and a word typed keeps the letter its key typed,
// whichever the file's word beside it has.
TEST_F(CodePageFiles, EachWordKeepsItsKaf) {
  ScratchFolder dir;
  const struct {
    Language language;
    const char* file;
    const char* keys;  // typed at the end of the first line, a blank ending the word
    const char* saved;
  } rows[] = {
      {Language::Persian, "الكتاب", " j ", "الكتاب ت "},
      {Language::English, "الكتاب", " j ", "الكتاب ت "},
      {Language::Arabic, "کتاب", " j ", "کتاب ت "},
      // An Arabic kaf at the end of a word has its own glyph.
      {Language::Persian, "كتابك و کتاب", " j ", "كتابك و کتاب ت "},
      // Two lines the note reads the same: each keeps its own.
      {Language::Persian, "الكتاب\r\nالکتاب", " j ", "الكتاب ت \r\nالکتاب"},
      // The same word typed with the Persian keyboard's keheh.
      {Language::Persian, "الكتاب\r\nکتاب", " hg;jhf ", "الكتاب الکتاب \r\nکتاب"},
      {Language::Arabic, "کتاب", " ;jhf ", "کتاب کتاب "},
  };
  for (const int type : kCodePageTypes)
    for (const auto& row : rows) {
      SCOPED_TRACE(Trace(type, row.language, row.file) + " + " + row.keys);
      const ground::InterfaceLanguage ui(row.language);
      const std::string file = WriteCp1256(row.file);
      const std::string path = dir.Write("kaf.txt", file);
      KxEditor& editor = Open(path, type);
      ASSERT_TRUE(Save(editor, path, type));
      EXPECT_EQ(ScratchFolder::Read(path), file);
      Press(platform::VK_END);
      Type(row.keys);
      ASSERT_TRUE(Save(editor, path, type));
      EXPECT_EQ(Saved(path), row.saved);
    }
}

// A UTF-8 file opened through a code page type and saved again with a word
// typed at the end of each line: each number keeps the digits it had, a
// Latin word's too, though another of the same value on the line has
// others.
TEST_F(CodePageFiles, ChangedUtf8LinesKeepEachNumbersDigits) {
  ScratchFolder dir;
  const std::vector<std::string> lines = {"متن [۱۲۳] {١٢٣}", "متن ١٢٣ و ۱۲۳", "Hello ١٢٣ متن"};
  for (const int type : kCodePageTypes)
    for (const std::string end : {"\n", "\r\n"}) {
      SCOPED_TRACE(std::to_string(type) + (end == "\n" ? " LF" : " CR LF"));
      std::string file, saved;
      for (const std::string& line : lines) {
        file += line + end;
        saved += line + " ت " + end;
      }
      const std::string path = dir.Write("digits.txt", file);
      KxEditor& editor = Open(path, type);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        Press(platform::VK_END);
        Type(" j ");
        Press(platform::VK_DOWN);
      }
      ASSERT_TRUE(Save(editor, path, type));
      EXPECT_EQ(ScratchFolder::Read(path), saved);
    }
}

namespace {

// A file's lines as UTF-8, without their ends: a UTF-16 one as iconv reads
// it, a code page one as iconv reads it without the kashidas "Windows 1256
// +" writes at joins.
std::vector<std::string> SavedLines(const std::string& bytes, const char* encoding, bool joins) {
  std::string utf8 = bytes;
  if (std::string_view(encoding) == "CP1256")
    utf8 = joins ? WithoutJoinTatweels(ReadCp1256(bytes)) : ReadCp1256(bytes);
  else if (std::string_view(encoding) != "UTF-8")
    utf8 = iconvjudge::Convert("UTF-8", encoding, bytes, '\x01', iconvjudge::Utf16Skip).value_or("(not UTF-16)");
  std::vector<std::string> lines;
  for (const edit::FileLine& line : edit::FileLines(utf8, true)) lines.emplace_back(line.text);
  return lines;
}

}  // namespace

// Each kind of edit through the editor, in a file opened with the key a
// writer would take (the first key, or a Windows 1256 one): a word typed,
// a paste, Backspace, Replace, Replace All. The line edited changes where
// the edit was made; every other line is byte for byte the file's, and in
// the edited line each word the edit did not reach keeps its own kaf, the
// characters the notes show as '?' and the digits it had. In UTF-8, UTF-16
// and the code page, in every interface.
TEST_F(CodePageFiles, EachEditChangesOnlyWhatItTouches) {
  ScratchFolder dir;
  const auto note = [](const char* utf8) { return conv::Storage(utf8); };
  const struct Encoding {
    const char* name;
    int type;
    const char* iconvName;
    std::vector<std::string> lines;  // the file's, in UTF-8
  } encodings[] = {
      {"UTF-8, the first key", 4097, "UTF-8", {"“نقل” 😀 و كتاب", "يكتب الكتاب ۱۲۳ ص", "مكتب مکتب"}},
      {"UTF-16, a Windows 1256 key", 4099, "UTF-16", {"“نقل” 😀 و كتاب", "يكتب الكتاب ۱۲۳ ص", "مكتب مکتب"}},
      {"Windows 1256", 4100, "CP1256", {"“نقل” و كتاب", "يكتب الكتاب 123 ص", "مكتب مکتب"}},
      {"Windows 1256 +", 4109, "CP1256", {"“نقل” و كتاب", "يكتب الكتاب 123 ص", "مكتب مکتب"}},
  };
  const struct Edit {
    const char* what;
    std::size_t line;
    std::function<void(KxEditor&)> make;
    std::function<std::string(const std::string&)> expect;  // the edited line from the file's
  } edits[] = {
      {"typed", 0,
       [this](KxEditor&) {
         Press(platform::VK_END);
         Type(" j");
       },
       [](const std::string& l) { return l + " ت"; }},
      {"pasted", 1,
       [this](KxEditor& e) {
         Press(platform::VK_DOWN);
         Press(platform::VK_END);
         ASSERT_TRUE(platform::Clipboard().SetText(" سلام"));
         EXPECT_EQ(e.Paste(), 1);
       },
       [](const std::string& l) { return l + " سلام"; }},
      {"Backspace", 2,
       [this](KxEditor&) {
         Presses(platform::VK_DOWN, 2);
         Press(platform::VK_END);
         Press(platform::VK_BACK);
       },
       [](const std::string& l) { return l.substr(0, l.size() - std::string("ب").size()); }},
      // (The word with the keheh, not the one before it with the Arabic
      // kaf, which the notes draw with the same glyphs.)
      {"Replace", 2,
       [&](KxEditor& e) {
         ASSERT_TRUE(e.Find(note("مکتب").c_str(), false));
         EXPECT_EQ(e.Replace(note("مکتب").c_str(), note("دفتر").c_str()), 1);
       },
       [](const std::string& l) { return l.substr(0, l.size() - std::string("مکتب").size()) + "دفتر"; }},
      {"Replace All", 0, [&](KxEditor& e) { EXPECT_EQ(e.ReplaceAll(note("و").c_str(), note("اما").c_str()), 1); },
       [](const std::string& l) {
         std::string out = l;
         return out.replace(out.find(" و "), std::string(" و ").size(), " اما ");
       }},
  };
  for (const Encoding& enc : encodings)
    for (const Language language : kLanguages)
      for (const Edit& edit : edits) {
        SCOPED_TRACE(Trace(enc.type, language, std::string(enc.name) + ", " + edit.what));
        const ground::InterfaceLanguage ui(language);
        std::string text;
        for (const std::string& line : enc.lines)
          text += line + (enc.iconvName == std::string("CP1256") ? "\r\n" : "\n");
        std::string file = text;
        if (enc.iconvName == std::string("CP1256")) file = WriteCp1256(text);
        if (enc.iconvName == std::string("UTF-16"))
          file = edit::Utf8AsUtf16("\xEF\xBB\xBF" + text, edit::Utf16Order::LittleEndian);
        const std::string path = dir.Write("edited.txt", file);
        KxEditor& editor = Open(path, enc.type);
        ASSERT_NO_FATAL_FAILURE(edit.make(editor));
        ASSERT_TRUE(Save(editor, path, enc.type));
        const std::string saved = ScratchFolder::Read(path);
        const bool joins = enc.type == 4099 || enc.type == 4109;
        const std::vector<std::string> was = SavedLines(file, enc.iconvName, false),
                                       now = SavedLines(saved, enc.iconvName, false),
                                       nowLetters = SavedLines(saved, enc.iconvName, joins);
        ASSERT_EQ(now.size(), was.size());
        for (std::size_t i = 0; i < was.size(); ++i) {
          if (i == edit.line)
            EXPECT_EQ(nowLetters[i], edit.expect(enc.lines[i])) << "the edited line";
          else
            EXPECT_EQ(now[i], was[i]) << "line " << i << " as it was";
        }
      }
}

namespace {

// The glyphs of storage text but its marks.
std::string Letters(std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs)
    if (!glyph::IsStorageMark(static_cast<std::uint8_t>(g))) out += g;
  return out;
}

}  // namespace

// However many marks stand on a letter of a code page file, the letters on
// both sides of it join as typing joins them (with three, the importer
// looked through two and left them apart), and Ctrl+S writes the file back
// byte for byte.
TEST_F(CodePageFiles, MarksOnALetterLeaveItsNeighboursJoined) {
  ScratchFolder dir;
  const char* const texts[] = {
      "بَت",       // one mark
      "بَّت",       // two
      "بَّْت",       // three
      "سبَّْت",      // three, in the middle of a word
      "بًٌٍَُِّْت",       // all eight of the code page
      "بَّْا",       // three before an alef
      "كتبَّْ است",  // three on a word's last letter
  };
  for (const int type : {4100, 4109}) {
    for (const char* text : texts) {
      SCOPED_TRACE(Trace(type, Language::Persian, text));
      const std::string file = WriteCp1256(text);
      ASSERT_EQ(ReadCp1256(file), text);
      const std::string path = dir.Write("marks.txt", file);
      KxEditor& editor = Open(path, type);
      // The letters' forms (the file types keep a shadda and its vowel as
      // two glyphs or one, by their own rule).
      EXPECT_EQ(Letters(Editor()->Text()), Letters(glyph::Utf8ToGlyphs(text).glyphs));
      ASSERT_TRUE(Save(editor, path, type));
      EXPECT_EQ(ScratchFolder::Read(path), file);
    }
  }
}
