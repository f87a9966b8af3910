// The notes document saved through the conversion core: real Persian text in
// the file types whose converters the core has, and a failed save for those
// it has not.

#include <gtest/gtest.h>

#include <algorithm>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/corenotesconverter.h"
#include "marks/marktestsupport.h"
#include "pages/notepad/kxeditbuffer.h"

using namespace marktest;
using Lines = KxEditBuffer::Lines;

namespace {

constexpr int kPlainType = 4097;
constexpr int kCp1256Type = 4100;

const char* const kNotes[] = {
    "کتاب را به دوستم دادم.",
    "می‌خواهم فردا به کتابخانه بروم؛ آیا می‌آیی؟",
    "این کتاب در سال 1385 چاپ شد.\r\nگفت: «زندگی زیباست» (صفحه 12).",
};

std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// The lines of a text, each reversed, the CR LF pairs in place.
std::string LinesReversed(const std::string& s) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find("\r\n", start);
    out += Reversed(s.substr(start, end - start));
    if (end == std::string::npos) return out;
    out += "\r\n";
    start = end + 2;
  }
}

struct CoreNotes : ::testing::Test {
  // A table of its own: the converters other libraries install at start-up
  // do not reach it.
  conv::CodeTable table;
  KxConverter core{table};
  edit::CoreNotesConverter conv{core};
  platform::Profile profile;
  TempDir dir;

  std::string FileText(const std::string& path) {
    const Bytes b = ReadBytes(path);
    return std::string(b.begin(), b.end());
  }
};

}  // namespace

TEST_F(CoreNotes, PersianNotesSavedAsCodePage1256AreTheirWindowsText) {
  for (const char* utf8 : kNotes) {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    ASSERT_TRUE(b.InsertText(conv::Storage(utf8).c_str(), Lines::AsIs));
    const std::string path = dir / "notes.txt";
    ASSERT_TRUE(b.SaveAs(path, kCp1256Type, Lines::AsIs)) << utf8;
    EXPECT_TRUE(b.IsSaved());
    EXPECT_EQ(FileText(path), conv::Utf8ToCp1256(utf8)) << utf8;
    // Read back by the import code, the file is the text it was.
    EXPECT_EQ(core.Convert(FileText(path), KxEditBuffer::GetConvCode(kCp1256Type, KxEditBuffer::Way::Import)),
              conv::Storage(utf8))
        << utf8;
  }
}

TEST_F(CoreNotes, ReversedLinesAreConvertedThenReversedLineByLine) {
  const char* utf8 = kNotes[2];
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_TRUE(b.InsertText(conv::Storage(utf8).c_str(), Lines::AsIs));
  const std::string path = dir / "notes.txt";
  ASSERT_TRUE(b.SaveAs(path, kCp1256Type, Lines::Reversed));
  EXPECT_EQ(FileText(path), LinesReversed(conv::Utf8ToCp1256(utf8)));
}

TEST_F(CoreNotes, PlainTypeWritesTheStoredBytes) {
  const std::string stored = conv::Storage(kNotes[1]);
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_TRUE(b.InsertText(stored.c_str(), Lines::AsIs));
  const std::string path = dir / "notes.txt";
  ASSERT_TRUE(b.SaveAs(path, kPlainType, Lines::AsIs));
  EXPECT_EQ(FileText(path), stored);
}

TEST_F(CoreNotes, TypesWithoutAConverterFailToSaveAndLeaveTheFileAlone) {
  // Every other file type's export code is refused by a core without the
  // converters of the older word processors (the Zarnegar document has a
  // writer of its own, below).
  for (const int type : {4098, 4099, 4101, 4102, 4103, 4104, 4108, 4109}) {
    for (const Lines lines : {Lines::AsIs, Lines::Reversed}) {
      KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
      ASSERT_TRUE(b.InsertText(conv::Storage(kNotes[0]).c_str(), Lines::AsIs));
      const std::string path = dir / "old.txt";
      WriteBytes(path, Bytes{'o', 'l', 'd'});
      EXPECT_FALSE(b.SaveAs(path, type, lines)) << type;
      EXPECT_FALSE(b.IsSaved()) << type;
      EXPECT_EQ(b.GetFileType(), kPlainType) << type;
      EXPECT_EQ(FileText(path), "old") << type;
    }
  }
}

constexpr foundation::Language kPersian = foundation::Language::Persian;

TEST_F(CoreNotes, EmptyTextConvertsToAnEmptyFileNotAFailure) {
  EXPECT_EQ(conv.ConvertText(38, "", kPersian), std::optional<std::string>(""));
  EXPECT_EQ(conv.ConvertDocument(38, "", kPersian), std::optional<std::string>(""));
  EXPECT_EQ(conv.ConvertText(45, "", kPersian), std::nullopt);
}

TEST_F(CoreNotes, FileFormsComeWithTheirHeaders) {
  // Code 61 is in the core; its file begins with "/Far/", which the string
  // conversion does not write. Code 44 (MLS) is not in a bare core.
  const std::string stored = conv::Storage(kNotes[0]);
  const std::optional<std::string> text = conv.ConvertText(61, stored, kPersian);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(conv.ConvertDocument(61, stored, kPersian), std::optional<std::string>("/Far/" + *text));
  EXPECT_EQ(conv.ConvertDocument(44, stored, kPersian), std::nullopt);
  EXPECT_EQ(conv.ConvertDocument(38, stored, kPersian), conv.ConvertText(38, stored, kPersian));
}

TEST_F(CoreNotes, ZarnegarDocumentsAreWrittenWhole) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_TRUE(b.InsertText(conv::Storage(kNotes[0]).c_str(), Lines::AsIs));
  const std::string path = dir / "zar.doc";
  ASSERT_TRUE(b.SaveAs(path, 4105, Lines::AsIs));
  const std::string whole = FileText(path);
  EXPECT_GT(whole.size(), conv::Storage(kNotes[0]).size());
  // A file with a form of its own is never reversed line by line: it is the
  // same file either way.
  ASSERT_TRUE(b.SaveAs(path, 4105, Lines::Reversed));
  EXPECT_EQ(FileText(path), whole);
}
