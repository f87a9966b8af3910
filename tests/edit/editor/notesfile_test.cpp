// Notes texts to files and back: every file type, with and without
// visual-order lines and paragraph line ends, comes back byte for byte; a
// failed save keeps the old file; a name is a name, not a pattern.
#include "edit/editor/notesfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/fileconverter.h"
#include "edit/editor/editednotes.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfilelook.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"

namespace {

using testing_support::ScratchFolder;

constexpr int kFileTypes[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};

edit::CoreNotesConverter& Converter() { return edit::test::LegacyNotesConverter(); }

// A note as the editor holds it: storage glyphs in display order.
std::string Note(const char* utf8) { return conv::Storage(utf8); }

}  // namespace

TEST(NotesFile, EveryTypeComesBackAsItWasSaved) {
  const std::string text = Note(
      "کتاب را به دوستم دادم و گفت خوب است.\r\nفردا به کتابخانه "
      "می‌روم.\r\n");
  for (const int type : kFileTypes)
    for (const bool reverse : {false, true}) {
      const int out = edit::NotesConvCode(type, edit::ConvWay::Export),
                in = edit::NotesConvCode(type, edit::ConvWay::Import);
      const auto file = edit::EncodeNotes(text, {out, reverse, false, true}, Converter());
      ASSERT_TRUE(file) << type;
      const auto back = edit::DecodeNotes(*file, {in, reverse, false, true}, Converter());
      ASSERT_TRUE(back) << type;
      EXPECT_EQ(*back, text) << "type " << type << (reverse ? " reversed" : "");
    }
}

TEST(NotesFile, FilesWithAFormOfTheirOwnAreNeverReversedLineByLine) {
  // An MLS file is a header and character slots, a Zarnegar file begins
  // with "/Far/": reversing their lines would make files no reader opens.
  const std::string text = Note("کتاب را به دوستم دادم.\r\nفردا می‌روم.\r\n");
  const struct {
    int type;
    std::string_view start;
  } forms[] = {{4108, "MLS 2.00"}, {4105, "/Far/"}};
  for (const auto& f : forms) {
    const int out = edit::NotesConvCode(f.type, edit::ConvWay::Export);
    const auto reversed = edit::EncodeNotes(text, {out, true, false, true}, Converter());
    ASSERT_TRUE(reversed) << f.type;
    EXPECT_EQ(reversed->substr(0, f.start.size()), f.start) << f.type;
    EXPECT_EQ(reversed, edit::EncodeNotes(text, {out, false, false, true}, Converter())) << f.type;
  }
  // The MLS import takes it as an MLS file.
  conv::FileConverter file;
  std::string opened;
  const auto mls =
      edit::EncodeNotes(text, {edit::NotesConvCode(4108, edit::ConvWay::Export), true, false, true}, Converter());
  EXPECT_EQ(file.ConvertBytes(mls.value_or(""), opened, edit::NotesConvCode(4108, edit::ConvWay::Import)),
            conv::ConvFileStatus::Ok);
  EXPECT_EQ(opened, text);
}

// A long plain file read for the editor becomes its text where it was read:
// a copy would be as many fresh pages again, each dear on a busy machine.
TEST(NotesFile, APlainFileTakenWholeBecomesTheTextWithoutACopy) {
  std::string file;
  while (file.size() < 256 * 1024) file += Note("سطر Tavelon ۱۲") + "\r\n";
  const std::string text = edit::DecodeNotes(file, {edit::kPlainCode, false, false, true}, Converter()).value_or("");
  const char* bytes = file.data();
  const auto taken = edit::DecodeNotes(std::move(file), {edit::kPlainCode, false, false, true}, Converter());
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, text);
  EXPECT_EQ(static_cast<const void*>(taken->data()), static_cast<const void*>(bytes));
}

TEST(NotesFile, PlainFilesHoldLatinRunsInReadingOrderAndParagraphMarksAlone) {
  const std::string text = Note("نام برنامه Tavelon است.") + "\xB1\r\n" + Note("پایان.") + "\xB1\r\n";
  const auto file = edit::EncodeNotes(text, {edit::kPlainCode, false, true, true}, Converter());
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("Tavelon"), std::string::npos);
  EXPECT_EQ(file->find("\r\n"), std::string::npos);
  EXPECT_EQ(std::count(file->begin(), file->end(), '\xB1'), 2);
  EXPECT_EQ(edit::DecodeNotes(*file, {edit::kPlainCode, false, true, true}, Converter()), text);
  // A left-to-right note is written as it stands.
  EXPECT_EQ(edit::EncodeNotes("ab cd", {edit::kPlainCode, false, false, false}, Converter()), "ab cd");
}

TEST(NotesFile, APlainFileOpenedAndSavedIsTheSameFile) {
  // Right to left, the notepad's own setting: a Latin run turns round on
  // the way in and back on the way out, so the run read from the note must
  // be the run the file gave, whatever brackets stand at its ends.
  const edit::NotesFormat plain{edit::kPlainCode, false, false, true};
  const std::string book = Note("کتاب"), is = Note("است");
  struct Case {
    std::string file;
    std::string shown;  // the note as the screen shows it, left to right; "" not looked at
  };
  const Case cases[] = {
      {"(see f(x))", "(see f(x))"},
      {"(a(b))", "(a(b))"},
      {"f(x))", ""},
      {"Call f(x) now (see page 3).", ""},
      {"call g(f(x))", "call g(f(x))"},
      {"L)t((", ""},
      {"[a(b]c)", ""},
      {"x) (y", ""},
      {"(x)", "(x)"},
      {")x(", ""},
      {"f(x) + g(y)", "f(x) + g(y)"},
      {"1402/05/12 (Tavelon 2.0)", ""},
      {"(12) ab (34)", ""},
      {book + " (see f(x)) " + is, ""},
      {book + " f(x)) " + is, ""},
      {"(" + book + " f(x))", ""},
      {book + " (Tavelon) " + is + "\r\n(" + is + " 12) x(y", ""},
  };
  for (const Case& c : cases) {
    const auto note = edit::DecodeNotes(c.file, plain, Converter());
    ASSERT_TRUE(note) << c.file;
    if (!c.shown.empty()) {
      EXPECT_EQ(std::string(note->rbegin(), note->rend()), c.shown) << c.file;
    }
    EXPECT_EQ(edit::EncodeNotes(*note, plain, Converter()), c.file);
  }
  // Any line of signs, brackets, letters, digits and glyphs.
  const std::string bytes = std::string("ab1 ()[]{}.") + book;
  std::mt19937 random(62);
  for (int n = 0; n < 20000; ++n) {
    std::string file(random() % 12, ' ');
    for (char& b : file) b = bytes[random() % bytes.size()];
    const auto note = edit::DecodeNotes(file, plain, Converter());
    ASSERT_TRUE(note);
    ASSERT_EQ(edit::EncodeNotes(*note, plain, Converter()), file);
    ASSERT_EQ(edit::DecodeNotes(edit::EncodeNotes(file, plain, Converter()).value_or(""), plain, Converter()), file);
  }
}

// The code page types' imports and exports.
edit::NotesFormat Saving(int type, foundation::Language language = foundation::Language::Persian) {
  return {edit::NotesConvCode(type, edit::ConvWay::Export), false, false, true, language};
}
edit::NotesFormat Opening(int type, foundation::Language language = foundation::Language::Persian) {
  return {edit::NotesConvCode(type, edit::ConvWay::Import), false, false, true, language};
}

TEST(NotesFile, AUtf8FileIsSavedInItsTypeAsTheUtf8ItWas) {
  // As the desktop writes text: Persian letters, guillemets, Persian and
  // Arabic-Indic digits, a Latin word and its number.
  const std::string first = "«کتاب‌خانه» ۴۵۶ و ١٢٣ یکی", second = "خط دوم (Tavelon 2.0)";
  for (const std::string mark : {"", "\xEF\xBB\xBF"})
    for (const std::string end : {"\n", "\r\n"})
      for (const int type : {4099, 4100, 4109}) {
        SCOPED_TRACE(std::to_string(type) + (mark.empty() ? "" : " marked") + (end == "\n" ? " LF" : " CR LF"));
        const std::string file = mark + first + end + second + end;
        auto notes = edit::test::EditedNotes::Open(file, Opening(type), Converter());
        ASSERT_TRUE(notes);
        ASSERT_TRUE(notes->facts.source && notes->facts.source->Utf8()) << "read as UTF-8";
        // Saved unchanged, it is the same file.
        EXPECT_EQ(notes->Save(Saving(type), Converter()), file);
        // A word typed at the start of the first line and a new line of a
        // number the file did not have: the changed line keeps its letters
        // and digits, the new one takes the file's, and both the line end.
        const std::string note = notes->text;
        notes->Put(0, 0, Note("و "));
        notes->Put(notes->text.size(), 0, Note("سال ۷۸"));
        EXPECT_EQ(notes->Save(Saving(type), Converter()), mark + "و " + first + end + second + end + "سال ۷۸");
        // Without the form, the type's own: code page 1256.
        const auto codePage = edit::EncodeNotes(note, Saving(type), Converter());
        ASSERT_TRUE(codePage);
        EXPECT_EQ(codePage->find("\xEF\xBB\xBF"), std::string::npos);
        EXPECT_FALSE(glyph::IsUtf8ArabicText(*codePage));
      }
}

TEST(NotesFile, ANulByteBecomesABlankThatKeepsWhatFollowsAndIsSaid) {
  // Each type's file of two words and a blank, the blank then a NUL: the
  // NUL reads as the blank did.
  const std::string words = Note("سلام دنيا");
  for (const int type : kFileTypes) {
    if (type == 4105 || type == 4108) continue;  // their frames hold NULs of their own
    for (const bool reverse : {false, true}) {
      const edit::NotesFormat in{edit::NotesConvCode(type, edit::ConvWay::Import), reverse, false, true};
      const auto file = edit::EncodeNotes(
          words, {edit::NotesConvCode(type, edit::ConvWay::Export), reverse, false, true}, Converter());
      ASSERT_TRUE(file);
      std::string withNul = *file;
      const std::size_t blank = withNul.find(' ');
      ASSERT_NE(blank, std::string::npos) << type;
      withNul[blank] = '\0';
      edit::NotesFileFacts facts, none;
      const auto read = edit::DecodeNotes(withNul, in, Converter(), &facts);
      EXPECT_EQ(read, edit::DecodeNotes(*file, in, Converter(), &none)) << type;
      EXPECT_TRUE(facts.heldNul) << type;
      EXPECT_FALSE(none.heldNul) << type;
    }
  }
  // A UTF-8 file opened as code page text.
  for (const int type : {4099, 4100, 4109}) {
    edit::NotesFileFacts facts;
    EXPECT_EQ(edit::DecodeNotes(std::string("سلام\0دنيا", 17), Opening(type), Converter(), &facts),
              edit::DecodeNotes(std::string_view("سلام دنيا"), Opening(type), Converter()));
    EXPECT_TRUE(facts.heldNul);
  }
}

TEST(NotesFile, CodePageFilesReadTheirYehAsTheInterfacesLetter) {
  // Code page 1256 has one yeh for the Persian and the Arabic letter (and
  // a kaf of each).
  const std::string arabic = Note("في ذلك"), persian = Note("فی ذلك");
  for (const int type : {4099, 4100, 4109, 4108}) {
    const auto file = edit::EncodeNotes(arabic, Saving(type, foundation::Language::Arabic), Converter());
    ASSERT_TRUE(file);
    EXPECT_NE(file->find('\xED'), std::string::npos) << type << ": the code page's yeh";
    EXPECT_EQ(edit::DecodeNotes(*file, Opening(type, foundation::Language::Arabic), Converter()), arabic) << type;
    EXPECT_EQ(edit::DecodeNotes(*file, Opening(type, foundation::Language::Persian), Converter()), persian) << type;
  }
}

// A code page type's file saved in its type as it was read (Ctrl+S) is the
// same file, whatever its import made of it: a lone CR (82 and 83 end it
// as a line), a lone LF, the kashida the imports drop, a byte without a
// glyph, a kaf of either letter; a NUL is the blank it was read as. With a
// word typed before its first line, its other lines are still the file's.
TEST(NotesFile, ACodePageFileSavedAsReadGivesBackWhatDidNotChange) {
  const struct {
    std::string file, saved;
  } rows[] = {
      {"\xE3\xCA\xE4 1 2\r\n\xC7\xE1\xDF\xCA\xC7\xC8\r\n\x98\xCA\xC7\xC8", ""},
      {"a\rb\r\n\xC8\xDC\xC7\r\n", ""},
      {"a\nb \xC8\x9E\xC8\r\n(12) 34", ""},
      {std::string("\xC8\0\xC7\r\n\xC8", 6), "\xC8 \xC7\r\n\xC8"},
  };
  for (const int type : {4099, 4100, 4109})
    for (const auto& row : rows) {
      SCOPED_TRACE(std::to_string(type) + ": " + row.file);
      const std::string saved = row.saved.empty() ? row.file : row.saved;
      auto notes = edit::test::EditedNotes::Open(row.file, Opening(type), Converter());
      ASSERT_TRUE(notes && notes->facts.source);
      EXPECT_EQ(notes->Save(Saving(type), Converter()), saved);
      notes->Put(0, 0, Note("و "));
      const auto changed = notes->Save(Saving(type), Converter());
      ASSERT_TRUE(changed);
      EXPECT_TRUE(changed->ends_with(saved.substr(saved.find("\r\n")))) << *changed;
    }
}

// A visual layout's lone CR ends a line of the notes, as a code page
// file's does, so that the line after it has a row of its own. In visual
// order a line is turned whole between CR LF, and a lone CR inside it is
// no line end: a word typed at the end of such a line stands before the
// whole line in the file, which keeps its bytes in their order.
TEST(NotesFile, ALoneCrEndsALineButInAVisualOrderFile) {
  const std::string file = "abc\rdef\r\nghi";
  for (const int type : {4098, 4101, 4102, 4103, 4104, 4100, 4099, 4109})
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::to_string(type) + (reverse ? " in visual order" : ""));
      const edit::NotesFormat opening{edit::NotesConvCode(type, edit::ConvWay::Import), reverse, false, true};
      const edit::NotesFormat saving{edit::NotesConvCode(type, edit::ConvWay::Export), reverse, false, true};
      auto notes = edit::test::EditedNotes::Open(file, opening, Converter());
      ASSERT_TRUE(notes && notes->facts.source);
      EXPECT_EQ(std::count(notes->text.begin(), notes->text.end(), '\n'), reverse ? 1 : 2) << notes->text;
      const std::size_t lineEnd = notes->text.find("\r\n");
      notes->Put(lineEnd, 0, Note(" و"));
      const auto changed = notes->Save(saving, Converter());
      ASSERT_TRUE(changed);
      if (reverse) {
        EXPECT_TRUE(changed->ends_with(file)) << *changed;
      } else {
        EXPECT_TRUE(changed->starts_with("abc")) << *changed;
        EXPECT_TRUE(changed->ends_with("\rdef\r\nghi")) << *changed;
      }
      if (!reverse) continue;
      // A last line that opens with a lone CR ends with it in the notes, not
      // as a line: a word typed after it stands at the line's start.
      const std::string opensWithCr = "abc\r\n\rdef";
      auto last = edit::test::EditedNotes::Open(opensWithCr, opening, Converter());
      ASSERT_TRUE(last && last->facts.source);
      last->Put(last->text.size(), 0, Note(" و"));
      const auto typed = last->Save(saving, Converter());
      ASSERT_TRUE(typed);
      EXPECT_TRUE(typed->starts_with("abc\r\n") && typed->ends_with("\rdef") && typed->size() > opensWithCr.size())
          << *typed;
    }
}

// A visual-order line whose one glyph is a lone line feed is not a line
// of nothing the notes show: what gave no glyph on either side of it (the
// quotes the imports leave out) stays on its side when the line is joined
// to the one before and a word is typed after it.
TEST(NotesFile, ALoneLineFeedOfAVisualOrderLineKeepsWhatStandsAroundIt) {
  const std::string file = "abc\r\n\x8B\n\x9B";
  for (const int type : {4100, 4099, 4109}) {
    SCOPED_TRACE(type);
    const edit::NotesFormat opening{edit::NotesConvCode(type, edit::ConvWay::Import), true, false, true};
    const edit::NotesFormat saving{edit::NotesConvCode(type, edit::ConvWay::Export), true, false, true};
    auto notes = edit::test::EditedNotes::Open(file, opening, Converter());
    ASSERT_TRUE(notes && notes->facts.source);
    const std::size_t lineEnd = notes->text.find("\r\n");
    ASSERT_EQ(notes->text.substr(lineEnd), "\r\n\n");
    notes->Put(lineEnd, 2, "");
    notes->Put(notes->text.size(), 0, Note(" و"));
    const auto saved = notes->Save(saving, Converter());
    ASSERT_TRUE(saved);
    // The line turned: the word typed first, then the joined line's bytes
    // and the first line's.
    EXPECT_TRUE(
        saved->ends_with("\x8B\n\x9B"
                         "abc"))
        << testing_support::Hex(*saved);
    EXPECT_GT(saved->size(), file.size() - 2);
  }
}

// Two lines of nothing the notes show (a quote each, which the imports
// leave out) joined in turn to the visual-order line before them: the
// joined line is turned whole, each line's bytes a stretch of its own,
// so the later line's quote comes first.
TEST(NotesFile, LinesOfNoGlyphJoinedToAVisualOrderLineTurnWithIt) {
  const std::string file = "abc\r\n\x93\r\n\x94\r\ndef";
  for (const int type : {4100, 4099, 4109}) {
    SCOPED_TRACE(type);
    const edit::NotesFormat opening{edit::NotesConvCode(type, edit::ConvWay::Import), true, false, true};
    const edit::NotesFormat saving{edit::NotesConvCode(type, edit::ConvWay::Export), true, false, true};
    auto notes = edit::test::EditedNotes::Open(file, opening, Converter());
    ASSERT_TRUE(notes && notes->facts.source);
    for (int join = 0; join < 2; ++join) {
      const std::size_t lineEnd = notes->text.find("\r\n");
      ASSERT_NE(lineEnd, std::string::npos);
      notes->Put(lineEnd, 2, "");
    }
    ASSERT_EQ(std::count(notes->text.begin(), notes->text.end(), '\n'), 1) << testing_support::Hex(notes->text);
    const auto saved = notes->Save(saving, Converter());
    ASSERT_TRUE(saved);
    EXPECT_EQ(testing_support::Hex(*saved), testing_support::Hex("\x94\x93"
                                                                 "abc\r\ndef"));
  }
}

TEST(NotesFile, ParagraphMarksSurviveEveryConvertedType) {
  const std::string text = Note("یک") + "\xB1\r\n" + Note("دو") + "\xB1\r\n";
  for (const int type : {4100, 4098, 4104})
    for (const bool reverse : {false, true}) {
      const edit::NotesFormat out{edit::NotesConvCode(type, edit::ConvWay::Export), reverse, true, true};
      const edit::NotesFormat in{edit::NotesConvCode(type, edit::ConvWay::Import), reverse, true, true};
      const auto file = edit::EncodeNotes(text, out, Converter());
      ASSERT_TRUE(file) << type;
      EXPECT_EQ(edit::DecodeNotes(*file, in, Converter()), text) << type << " " << reverse;
    }
}

// A converter that refuses every code.
class Refusing final : public edit::NotesConverter {
 public:
  std::optional<std::string> ConvertText(int, std::string_view, foundation::Language, foundation::SyncSink*) override {
    return std::nullopt;
  }
  std::optional<std::string> ConvertDocument(int, std::string_view, foundation::Language,
                                             foundation::SyncSink*) override {
    return std::nullopt;
  }
  std::optional<std::string> ImportDocument(int, std::string_view, foundation::Language,
                                            foundation::SyncSink*) override {
    return std::nullopt;
  }
  bool WholeFile(int) override { return false; }
};

TEST(NotesFile, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  ScratchFolder dir;
  const std::string path = dir.Write("notes.txt", "old");
  Refusing refusing;
  EXPECT_EQ(edit::WriteNotesFile(path, "new", {38, false, false, true}, refusing),
            edit::NotesFileStatus::ConversionFailed);
  EXPECT_EQ(ScratchFolder::Read(path), "old");
  EXPECT_EQ(edit::WriteNotesFile(dir / "no/folder/notes.txt", "new", {}, Converter()),
            edit::NotesFileStatus::WriteFailed);
  std::string text = "untouched";
  EXPECT_EQ(edit::ReadNotesFile(dir / "missing.txt", {}, Converter(), text), edit::NotesFileStatus::Missing);
  EXPECT_EQ(text, "untouched");
}

// Notes kept elsewhere through a link are saved into the linked file; the
// link stays a link.
TEST(NotesFile, ASaveOverALinkWritesTheLinkedFile) {
  ScratchFolder dir;
  const std::string linked = dir.Write("documents/notes.txt", "old");
  const std::string link = dir / "notes.txt";
  std::filesystem::create_symlink("documents/notes.txt", link);
  const edit::NotesFormat plain{edit::kPlainCode, false, false, false};
  EXPECT_EQ(edit::WriteNotesFile(link, "new text", plain, Converter()), edit::NotesFileStatus::Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ScratchFolder::Read(linked), "new text");
  std::string text;
  EXPECT_EQ(edit::ReadNotesFile(link, plain, Converter(), text), edit::NotesFileStatus::Ok);
  EXPECT_EQ(text, "new text");
}

TEST(NotesFile, ANameIsTestedExactlyNotAsAPattern) {
  ScratchFolder dir;
  dir.Write("notes1.txt", "x");
  EXPECT_TRUE(edit::NotesFileExists(dir / "notes1.txt"));
  EXPECT_FALSE(edit::NotesFileExists(dir / "notes?.txt"));
  EXPECT_FALSE(edit::NotesFileExists(dir / "*.txt"));
  EXPECT_FALSE(edit::NotesFileExists(dir.Path()));
}

TEST(NotesFile, ConversionCodesByFileType) {
  EXPECT_EQ(edit::NotesConvCode(4104, edit::ConvWay::Import), 8);
  EXPECT_EQ(edit::NotesConvCode(4109, edit::ConvWay::Export), 54);
  EXPECT_EQ(edit::NotesConvCode(4106, edit::ConvWay::Import), edit::kPlainCode);
  EXPECT_EQ(edit::NotesConvCode(4098 + 65536, edit::ConvWay::Export), 45);
}

// Files that are not what the type chosen says: every type reads
// UTF-16 (both ways round, with its byte order mark or without) as its
// text and write it back byte for byte, whatever the type; what a type
// cannot read whole (bad UTF-8, UTF-8's mark over other bytes, bytes no
// text holds) is told, and read as far as it goes; so is a file whose
// bytes read as well as text of another kind. A file read whole saved
// unchanged is the same file.
TEST(NotesFile, AFileItsTypeCannotReadWholeSaysWhatItSeems) {
  using edit::FileLook;
  using edit::Utf16Order;
  const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // سلام
  const std::string lines = "سلام دنیا «کتاب»\r\nخط دوم (Tavelon)\r\n";
  const std::string code1256 = conv::Utf8ToCp1256("این عکس من است");
  std::string elf(
      "\x7F"
      "ELF\x02\x01\x01",
      7);
  elf += std::string(9, '\0') + std::string("\x02\x00\x3E\x00\x01\x00\x00\x00\x40\x10\x40\x00", 12) + "Tavelon";
  struct Case {
    const char* what;
    std::string file;
    int type;
    FileLook look;
    const char* reads = nullptr;  // the note's text, as UTF-8, where the type reads it as text
    Utf16Order utf16 = Utf16Order::None;
  };
  const Case cases[] = {
      {"bad UTF-8", "abc \xFF\xFE bad \xC3\x28 " + salam, 4100, FileLook::BadUtf8, "abc ? bad ?( سلام"},
      {"bad UTF-8, marked",
       "\xEF\xBB\xBF"
       "abc \xFF " +
           salam,
       4099, FileLook::BadUtf8, "abc ? سلام"},
      {"UTF-8's mark over code page bytes", "\xEF\xBB\xBF" + code1256, 4100, FileLook::MarkOverOtherBytes,
       "این عکس من است"},
      {"UTF-8's mark over glyph bytes, plain type", "\xEF\xBB\xBF" + code1256, 4097, FileLook::MarkOverOtherBytes},
      // Glyph bytes make good UTF-8 now and then: the other types ask for
      // more letters, and fewer bad bytes.
      {"bad UTF-8, plain type", "abc \xFF\xFE bad \xC3\x28 " + salam + " " + salam + " " + salam, 4097,
       FileLook::BadUtf8, "abc ? bad ?( سلام سلام سلام"},
      {"bad UTF-8, visual type", "abc \xFF\xFE bad \xC3\x28 " + salam + " " + salam + " " + salam, 4102,
       FileLook::BadUtf8, "abc ? bad ?( سلام سلام سلام"},
      {"UTF-16LE", edit::Utf8AsUtf16("\xEF\xBB\xBF" + lines, Utf16Order::LittleEndian), 4100, FileLook::Whole,
       lines.c_str(), Utf16Order::LittleEndian},
      {"UTF-16BE", edit::Utf8AsUtf16("\xEF\xBB\xBF" + lines, Utf16Order::BigEndian), 4109, FileLook::Whole,
       lines.c_str(), Utf16Order::BigEndian},
      {"UTF-16LE unmarked", edit::Utf8AsUtf16(lines, Utf16Order::LittleEndian), 4099, FileLook::Whole, lines.c_str(),
       Utf16Order::LittleEndian},
      {"UTF-16 with a lone surrogate", std::string("\xFF\xFE\x33\x06\x00\xD8", 6), 4100, FileLook::BadUtf16},
      {"UTF-16 of an odd length", "\xFF\xFE\x33\x06\x44", 4100, FileLook::BadUtf16},
      {"no text", elf, 4100, FileLook::NotText},
      {"no text, plain type", elf, 4097, FileLook::NotText},
      // Bytes that read well as another kind than the key's: Windows 1256
      // text under the program's own type, a word of UTF-8 that is also a
      // shaped note under an older word processor's.
      {"code page text, plain type", code1256, 4097, FileLook::CodePageText},
      {"a word of UTF-8 that is a note's shape too", "\xD8\xA2\xD9\x86", 4098, FileLook::Utf8Text},
  };
  // Read whole, as they were: code page text with a word that is good UTF-8
  // by chance (the ain and keheh of «عکس»), UTF-8, a NUL in a text, and
  // files that only look odd to another type.
  const Case kept[] = {
      {"code page text", code1256, 4100, FileLook::Whole, "این عکس من است"},
      {"code page word", conv::Utf8ToCp1256("عکس"), 4100, FileLook::Whole, "عکس"},
      {"UTF-8", lines, 4100, FileLook::Whole, lines.c_str()},
      {"a NUL", std::string("\xD3\xE1\xC7\xE3\0\xCF\xE4\xED\xC7", 9), 4100, FileLook::Whole, "سلام دنیا"},
      {"bad UTF-8 of a few letters, plain type", "abc \xFF\xFE bad \xC3\x28 " + salam, 4097, FileLook::Whole},
      // Every type reads UTF-16 as its text.
      {"UTF-16LE, plain type", edit::Utf8AsUtf16("\xEF\xBB\xBF" + lines, Utf16Order::LittleEndian), 4097,
       FileLook::Whole, lines.c_str(), Utf16Order::LittleEndian},
      {"UTF-16BE unmarked, visual type", edit::Utf8AsUtf16(lines, Utf16Order::BigEndian), 4101, FileLook::Whole,
       lines.c_str(), Utf16Order::BigEndian},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(kept), std::end(kept));
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    const auto notes = edit::test::EditedNotes::Open(c.file, Opening(c.type), Converter());
    ASSERT_TRUE(notes);
    const edit::NotesFileFacts& facts = notes->facts;
    EXPECT_EQ(facts.look, c.look);
    if (c.reads) {
      EXPECT_EQ(notes->text, Note(c.reads));
    }
    EXPECT_EQ(facts.source && facts.source->Utf8() ? facts.source->Utf8()->utf16 : Utf16Order::None, c.utf16);
    if (c.look != FileLook::Whole) continue;
    // Saved unchanged in the form it was read in, it is the same file (a
    // NUL of 8-bit text the blank it was read as).
    std::string blanked = c.file;
    if (c.utf16 == Utf16Order::None) std::replace(blanked.begin(), blanked.end(), '\0', ' ');
    EXPECT_EQ(notes->Save(Saving(c.type), Converter()), blanked);
  }
}
