// The notes document saved through the conversion core: real Persian text in
// the file types whose converters the core has, and a failed save for those
// it has not.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/corenotesconverter.h"
#include "marks/marktestsupport.h"
#include "pages/notepad/kxeditbuffer.h"
#include "support/secondprocess.h"
#include "support/staletemporary.h"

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

// The temporaries of writers that the folder holds.
std::vector<std::string> TemporariesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".tv") && name.ends_with(".tmp")) found.push_back(entry.path().string());
  }
  return found;
}

// Dates the last write of each of `paths` two minutes back, as a later start
// finds them.
void Age(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    std::error_code ignored;
    std::filesystem::last_write_time(path, then, ignored);
  }
}

// Notes of about `megabytes` MB, in the stored bytes the plain type writes.
std::string LargeNotes(int megabytes) {
  const std::string line = conv::Storage(kNotes[1]) + "\r\n";
  std::string text;
  while (text.size() < static_cast<std::size_t>(megabytes) << 20) text += line;
  return text;
}

struct CoreNotes : ::testing::Test {
  // A table of its own: the converters other libraries install at start-up
  // do not reach it.
  conv::CodeTable table;
  KxConverter core{table};
  edit::CoreNotesConverter conv{core};
  platform::Profile profile;
  TempDir dir;

  // Notes of `text`, taken in once by the test: every second process it
  // starts saves its own copy of them, and taking in megabytes of text costs
  // more than a save.
  std::unique_ptr<KxEditBuffer> NotesOf(const std::string& text) {
    auto b = std::make_unique<KxEditBuffer>("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    if (!b->InsertText(text.c_str(), Lines::AsIs)) return nullptr;
    return b;
  }

  // What a second process does that saves `b` as plain notes to `path`
  // over and over, until it is killed.
  static std::function<void(const testing_support::SecondProcess::Tell&)> SavesOverAndOver(KxEditBuffer& b,
                                                                                           const std::string& path) {
    return [&b, path](const testing_support::SecondProcess::Tell& ready) {
      ready();
      for (;;) b.SaveAs(path, kPlainType, Lines::AsIs);
    };
  }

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

// A UTF-8 file named in a profile that has no type for it (the first
// key's, the program's own text) is read as the UTF-8 it is, and a save
// writes it as UTF-8 again: the text put in at its start beside the file's
// bytes, every one as it was.
TEST_F(CoreNotes, AUtf8FileNamedInTheProfileWithoutATypeIsReadAndSavedAsUtf8) {
  const std::string file = "«سلام» “quoted” — dash … end\nيكتب الكتاب في بيته\n";
  const std::string path = dir / "notes.txt";
  WriteBytes(path, Bytes(file.begin(), file.end()));
  profile.WriteString("EdData", "EditorFileName", path);
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_EQ(b.GetFileName(true), path);
  EXPECT_NE(b.Text().find(conv::Storage("يكتب الكتاب في بيته")), std::string::npos) << "read as UTF-8";
  ASSERT_TRUE(b.InsertText(conv::Storage("و ").c_str(), Lines::AsIs));
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(FileText(path), "و " + file);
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

// A save killed half way leaves its cut temporary beside the notes; the
// next save in that folder (of these notes or others, Save As) removes it,
// and the notes are whole.
TEST_F(CoreNotes, ASaveRemovesWhatAKilledSaveLeftInItsFolder) {
  // Five megabytes keep a save's temporary on disk long enough for a round
  // to cut it, in either tree.
  const std::string large = LargeNotes(5);
  const std::unique_ptr<KxEditBuffer> notes = NotesOf(large);
  ASSERT_TRUE(notes);
  const std::string path = dir / "notes.txt";
  std::mt19937 random(10);
  int cut = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    testing_support::SecondProcess saving(SavesOverAndOver(*notes, path));
    ASSERT_TRUE(saving.Ready());
    // A random while, then the next moment a save has its temporary under
    // way (most of a save's time goes into making the file's bytes).
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
    for (int i = 0; i < 20000 && TemporariesIn(dir.Path()).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    saving.Kill();
    const std::vector<std::string> left = TemporariesIn(dir.Path());
    cut += !left.empty();
    Age(left);
    const std::string small = conv::Storage(kNotes[0]);
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    ASSERT_TRUE(b.InsertText(small.c_str(), Lines::AsIs));
    const std::string other = dir / (round % 2 ? "notes.txt" : "other notes.txt");
    ASSERT_TRUE(b.SaveAs(other, kPlainType, Lines::AsIs));
    EXPECT_EQ(TemporariesIn(dir.Path()), std::vector<std::string>{}) << "a cut temporary stayed";
    const std::string now = FileText(path);
    EXPECT_TRUE(now.empty() || now == large || now == small) << now.size() << " bytes";
  }
  EXPECT_GT(cut, 0) << "no save was cut: the kills came too late";
}

// A save that another run has under way keeps its temporary, however long
// it has not been written (a run stopped in the middle of a save).
TEST_F(CoreNotes, ASaveLeavesTheTemporaryOfASaveStillUnderWay) {
  const std::unique_ptr<KxEditBuffer> notes = NotesOf(LargeNotes(20));
  ASSERT_TRUE(notes);
  const std::string path = dir / "notes.txt";
  testing_support::SecondProcess saving(SavesOverAndOver(*notes, path));
  ASSERT_TRUE(saving.Ready());
  // Stopped while its temporary is there. Under the sanitizers most of a
  // save goes into making its bytes, so the moment may take many tries.
  std::vector<std::string> under;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (under.empty() && std::chrono::steady_clock::now() < giveUp) {
    saving.Signal(SIGSTOP);
    ::waitpid(saving.Pid(), nullptr, WUNTRACED);
    under = TemporariesIn(dir.Path());
    if (under.empty()) {
      saving.Signal(SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_EQ(under.size(), 1u);
  Age(under);
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_TRUE(b.InsertText(conv::Storage(kNotes[0]).c_str(), Lines::AsIs));
  ASSERT_TRUE(b.SaveAs(dir / "other notes.txt", kPlainType, Lines::AsIs));
  EXPECT_EQ(TemporariesIn(dir.Path()), under) << "the temporary of a live save was removed";
  saving.Signal(SIGCONT);
}
