// A notes document saved in each file type and opened again gives the
// same text, where the format can carry it.

#include <gtest/gtest.h>

#include <string>

#include "convert/codetable.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "support/hexbytes.h"

namespace conv {

namespace {

using testing_support::Hex;

struct FileType {
  int type, import, exportCode;
};

constexpr FileType kTypes[] = {
    {4098, 32, 45}, {4099, 82, 53}, {4100, 1, 38},  {4101, 70, 51}, {4102, 25, 43}, {4103, 19, 42},
    {4104, 8, 40},  {4105, 90, 55}, {4108, 28, 44}, {4109, 83, 54}, {4097, 56, 56},
};

const char* const kNotes[] = {
    "کتاب‌های فارسی را می‌خوانم",
    "سلام علیکم، حال شما چطور است؟",
    "در سال 1378 چاپ شد\r\nو دوباره در سال 1385",
    "نام برنامه Tavelon است",
    "«گفتم» (آری) بیست و یک",
    "گل‌های زیبای باغ",
    "قلم و پله، نقش و رقص در وطن عوض شد",
};

struct FileTypes : ::testing::Test {
  FileTypes() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  CodeTable table;
  KxConverter converter;
  FileConverter file;
};

TEST_F(FileTypes, NotesSavedAndOpenedAgainGiveTheSameText) {
  for (const FileType& t : kTypes) {
    for (const char* utf8 : kNotes) {
      const std::string text = Storage(utf8);
      std::string saved, opened;
      ASSERT_EQ(file.ConvertToBytes(text, saved, t.exportCode), ConvFileStatus::Ok) << t.type;
      ASSERT_EQ(file.ConvertBytes(saved, opened, t.import), ConvFileStatus::Ok) << t.type;
      std::string expected = text;
      if (t.type == 4108) {
        // MLS has no lam-alef: it comes back as lam and alef, joined.
        const std::string ligature = Storage("لا");
        const std::string pair = {Storage("سلس")[1], Storage("با")[1]};
        for (std::size_t at; (at = expected.find(ligature)) != std::string::npos;) {
          expected.replace(at, ligature.size(), pair);
        }
      }
      EXPECT_EQ(Hex(opened), Hex(expected)) << "file type " << t.type << ": " << utf8;
    }
  }
}

TEST_F(FileTypes, ThousandsSeparatorComesBackWhereTheFormatHoldsIt) {
  // Only the program's own plain type holds it; the code pages and the other
  // layouts have no code for it and write the ASCII comma.
  const std::string text = Storage("الف ٬ ب");
  std::string comma = text;
  comma[comma.find(static_cast<char>(*glyph::StorageByteOf(U'\u066C')))] = ',';
  for (const FileType& t : kTypes) {
    std::string saved, opened;
    ASSERT_EQ(file.ConvertToBytes(text, saved, t.exportCode), ConvFileStatus::Ok) << t.type;
    ASSERT_EQ(file.ConvertBytes(saved, opened, t.import), ConvFileStatus::Ok) << t.type;
    EXPECT_EQ(Hex(opened), Hex(t.type == 4097 ? text : comma)) << "file type " << t.type;
  }
}

}  // namespace

namespace {

// Once the legacy family is installed no code from 0 to 93 is refused: each
// has a routine, a whole-string driver or is the plain copy.
TEST(CodeTable, EveryConverterCodeConverts) {
  CodeTable table;
  RegisterLegacyConverters(table);
  for (int code = 0; code < CodeTable::kCodeCount; ++code) {
    EXPECT_TRUE(table.Converts(code)) << code;
  }
}

}  // namespace

}  // namespace conv
