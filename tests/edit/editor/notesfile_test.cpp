// Notes texts to files and back: every file type, with and without
// visual-order lines and paragraph line ends, comes back byte for byte; a
// failed save keeps the old file; a name is a name, not a pattern.
#include "edit/editor/notesfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/glyphtext_test_helpers.h"
#include "convert/legacy/fileconverter.h"
#include "edit/editor/legacyconverter.h"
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
  std::optional<std::string> ConvertText(int, std::string_view) override { return std::nullopt; }
  std::optional<std::string> ConvertDocument(int, std::string_view) override { return std::nullopt; }
  std::optional<std::string> ImportDocument(int, std::string_view) override { return std::nullopt; }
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
