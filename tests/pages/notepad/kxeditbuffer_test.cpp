#include "pages/notepad/kxeditbuffer.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "edit/editor/notestext.h"
#include "marks/marktestsupport.h"
#include "pages/notepad/keptnotesstore.h"
#include "platform/filename.h"
#include "platform/fileops.h"

using namespace marktest;
using Lines = KxEditBuffer::Lines;

namespace {

// Converts by tagging the text with its code, so a test sees which converter
// ran and how; a code in `failing` fails.
class FakeConverter final : public edit::NotesConverter {
 public:
  std::optional<std::string> ConvertText(int code, std::string_view text, foundation::Language,
                                         foundation::SyncSink*) override {
    if (code == failing) return std::nullopt;
    return "[" + std::to_string(code) + "]" + std::string(text);
  }
  std::optional<std::string> ConvertDocument(int code, std::string_view text, foundation::Language,
                                             foundation::SyncSink*) override {
    if (code == failing) return std::nullopt;
    return "HDR" + std::to_string(code) + ":" + std::string(text);
  }
  std::optional<std::string> ImportDocument(int code, std::string_view file, foundation::Language,
                                            foundation::SyncSink*) override {
    if (code == failing) return std::nullopt;
    return "IMP" + std::to_string(code) + ":" + std::string(file);
  }
  bool WholeFile(int) override { return false; }
  int failing = -1;
};

struct BufferFixture : ::testing::Test {
  platform::Profile profile;
  FakeConverter conv;
  TempDir dir;
  std::string Text(const KxEditBuffer& b) {
    return std::string(b.GetText(), static_cast<std::size_t>(b.GetLength() - 1));
  }
  std::string FileText(const std::string& path) {
    const Bytes b = ReadBytes(path);
    return std::string(b.begin(), b.end());
  }
};

}  // namespace

TEST_F(BufferFixture, NewDocumentIsEmptyUntitledAndSaved) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  EXPECT_EQ(Text(b), "");
  EXPECT_EQ(b.GetLength(), 1);
  EXPECT_EQ(b.GetCapacity(), 100);
  EXPECT_TRUE(b.IsSaved());
  EXPECT_EQ(b.GetFileName(false), "Untitled");
  EXPECT_EQ(b.GetFileType(), 4097);
}

TEST_F(BufferFixture, BlockGrowsInSixteenKilobyteSteps) {
  struct Case {
    std::size_t insert;
    int capacity;
  };
  for (const Case c : {Case{99, 100}, Case{100, 16384}, Case{16384, 32768}}) {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    const std::string text(c.insert, 'x');
    ASSERT_TRUE(b.InsertText(text.c_str(), Lines::AsIs));
    EXPECT_EQ(b.GetCapacity(), c.capacity) << c.insert;
    EXPECT_EQ(Text(b), text);
  }
}

TEST_F(BufferFixture, InsertAtCaretKeepsTheRestBehindAndClearsTheSelection) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  b.InsertText("abcdef", Lines::AsIs);
  b.SetCaret(2);
  b.SetSelection(1, 3);
  b.SetSaved(true);
  ASSERT_TRUE(b.InsertText("XY", Lines::AsIs));
  EXPECT_EQ(Text(b), "abXYcdef");
  EXPECT_EQ(b.GetCaret(), 4);
  EXPECT_EQ(b.GetSelStart(), -1);
  EXPECT_EQ(b.GetSelEnd(), -1);
  EXPECT_FALSE(b.IsSaved());
  ASSERT_TRUE(b.InsertText("ab\r\ncd", Lines::Reversed));
  EXPECT_EQ(Text(b), "abXYba\r\ndccdef");
}

TEST_F(BufferFixture, EmptyOrNullTextInsertsNothing) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  EXPECT_FALSE(b.InsertText(nullptr, Lines::AsIs));
  EXPECT_FALSE(b.InsertText("", Lines::Reversed));
  EXPECT_TRUE(b.IsSaved());
  EXPECT_EQ(b.GetLength(), 1);
}

TEST(KxEditBuffer, ConversionCodesByFileType) {
  using W = KxEditBuffer::Way;
  EXPECT_EQ(KxEditBuffer::GetConvCode(4104, W::Import), 8);
  EXPECT_EQ(KxEditBuffer::GetConvCode(4106, W::Import), 56);
  EXPECT_EQ(KxEditBuffer::GetConvCode(4106, W::Export), 56);
  EXPECT_EQ(KxEditBuffer::GetConvCode(4109, W::Export), 54);
  EXPECT_EQ(KxEditBuffer::GetConvCode(4098 + 65536, W::Export), 45);  // taken as 16 bits
  EXPECT_EQ(KxEditBuffer::GetConvCode(-1, W::Export), 56);
}

TEST(KxEditBuffer, ReverseLinesKeepsLineEnds) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"ab\r\ncd", "ba\r\ndc"}, Case{"a\rb", "b\ra"}, Case{"ab\r\n", "ba\r\n"},
                        Case{"a\nb", "b\na"}, Case{"\r\n\r\n", "\r\n\r\n"}}) {
    std::string s = c.in;
    EXPECT_TRUE(KxEditBuffer::ReverseLines(s));
    EXPECT_EQ(s, c.out);
  }
  std::string empty;
  EXPECT_FALSE(KxEditBuffer::ReverseLines(empty));
}

TEST(KxEditBuffer, ReorderLatinRunsTurnsRunsBack) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ab cd\r\n", "dc ba\r\n"},
      {"\x90 12 ab", "\x90 ba 21"},          // a prefix of digits joins the run; blanks at its ends stay
      {"\x90 12 ab\x90", "\x90 ba 21\x90"},  // R _ 1 2 _ a b R
      {"ab \x90", "ba \x90"},                // the blank between a run and a glyph stays between them
      {"12~ab\x90", "ba~21\x90"},            // '~' is Latin punctuation in a run ...
      {"ab~c\x90", "c~ba\x90"},              // ... wherever it stands
      {"1\t2ab\x90", "1\tba2\x90"},          // a byte of no class ends what came before
      {"1\xB1"
       "ab\x90",
       "1\xB1"
       "ba\x90"},  // the paragraph mark drops it
      {"\x90\x91", "\x90\x91"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_TRUE(KxEditBuffer::ReorderLatinRuns(s));
    EXPECT_EQ(s, c.out) << c.in;
    // Turned round again, the text is as it was: a load undoes a save.
    EXPECT_TRUE(edit::ReorderLatinRuns(s, glyph::LineOrder::Reading));
    EXPECT_EQ(s, c.in);
  }
}

TEST(KxEditBuffer, CharacterClasses) {
  int punct = 0, letter = 0, digit = 0, rtl = 0;
  for (int b = 0; b < 256; ++b) {
    const auto u = static_cast<std::uint8_t>(b);
    punct += KxEditBuffer::IsLatinPunct(u);
    letter += KxEditBuffer::IsLatinLetter(u);
    digit += KxEditBuffer::IsDigit(u);
    rtl += KxEditBuffer::IsRtlChar(u);
  }
  EXPECT_EQ(punct, 8 + 15 + 7 + 6 + 5);
  EXPECT_EQ(letter, 52);
  EXPECT_EQ(digit, 10);
  EXPECT_EQ(rtl, 7 + 2 + 2 + 6 + 1 + 48 + 29);
  EXPECT_TRUE(KxEditBuffer::IsLatinPunct('~') && KxEditBuffer::IsRtlChar('~'));
  EXPECT_FALSE(KxEditBuffer::IsLatinPunct(' '));
}

TEST_F(BufferFixture, WritesReorderedTextThroughTheFileTypesConverter) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  b.InsertText("ab cd\r\n", Lines::AsIs);
  const std::string plain = dir / "plain.txt";
  ASSERT_TRUE(b.SaveAs(plain, 4097, Lines::AsIs));
  EXPECT_EQ(FileText(plain), "dc ba\r\n");
  const std::string mls = dir / "mls.txt";
  ASSERT_TRUE(b.SaveAs(mls, 4108, Lines::AsIs));
  EXPECT_EQ(FileText(mls), "HDR44:dc ba\r\n");
  const std::string rev = dir / "rev.txt";
  ASSERT_TRUE(b.SaveAs(rev, 4098, Lines::Reversed));
  EXPECT_EQ(FileText(rev), "ab cd]54[\r\n");
  EXPECT_EQ(b.GetFileName(true), rev);
  EXPECT_EQ(FileText(plain), "dc ba\r\n") << "a Save As left the file before it as it was";
}

TEST_F(BufferFixture, LeftToRightDocumentIsWrittenAsItStands) {
  KxEditBuffer b("X", KxEditBuffer::Direction::LeftToRight, profile, conv);
  b.InsertText("ab cd", Lines::AsIs);
  ASSERT_TRUE(b.SaveAs((dir / "o"), 4097, Lines::AsIs));
  EXPECT_EQ(FileText((dir / "o")), "ab cd");
}

TEST_F(BufferFixture, FailedConversionOrWriteIsReportedAndChangesNothing) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  b.InsertText("text", Lines::AsIs);
  const std::string path = dir / "doc.txt";
  WriteBytes(path, {'o', 'l', 'd'});
  conv.failing = 38;
  EXPECT_FALSE(b.SaveAs(path, 4100, Lines::AsIs));
  EXPECT_FALSE(b.IsSaved());
  EXPECT_EQ(b.GetFileName(true), "Untitled");
  EXPECT_EQ(FileText(path), "old");
  EXPECT_FALSE(b.SaveAs((dir / "no/such/folder/doc.txt"), 4097, Lines::AsIs));
  ASSERT_TRUE(b.SaveAs(path, 4097, Lines::AsIs));
  EXPECT_TRUE(b.IsSaved());
  EXPECT_EQ(b.GetFileName(true), path);
  EXPECT_EQ(b.GetFileName(false), "doc.txt");
  b.InsertText("+", Lines::AsIs);
  ASSERT_TRUE(b.Save());
  // The Latin run turned into reading order; the sign after it is no part of it.
  EXPECT_EQ(FileText(path), "txet+");
}

// The notes know their file as they last read or wrote it: anything done
// to it since by someone else (written again, even to the same size; moved
// away; deleted; another file or a link to one put under its name) is a
// change, which a save asks about; the notes' own saves are not, and after
// one the file is known anew.
TEST_F(BufferFixture, AFileChangedSinceTheNotesReadOrWroteItIsKnown) {
  namespace fs = std::filesystem;
  const std::string path = dir / "n.txt";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"written again",
       [&] {
         WriteBytes(path, {'n', 'e', 'w'});
       }},
      {"written to the same size, its time kept",
       [&] {
         const auto time = fs::last_write_time(path);
         WriteBytes(path, {'t', 'x', 'e', 'u'});
         fs::last_write_time(path, time);
       }},
      {"moved away", [&] { fs::rename(path, dir / "moved.txt"); }},
      {"deleted", [&] { fs::remove(path); }},
      {"another file put in its place",
       [&] {
         WriteBytes(dir / "other.txt", {'t', 'x', 'e', 't'});
         fs::rename(dir / "other.txt", path);
       }},
      {"a link put in its place",
       [&] {
         WriteBytes(dir / "target.txt", {'t', 'x', 'e', 't'});
         fs::remove(path);
         fs::create_symlink(dir / "target.txt", path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    EXPECT_FALSE(b.FileChangedSince()) << "untitled notes have no file";
    b.InsertText("text", Lines::AsIs);
    ASSERT_TRUE(b.SaveAs(path, 4097, Lines::AsIs));
    EXPECT_FALSE(b.FileChangedSince());
    b.InsertText("+", Lines::AsIs);
    ASSERT_TRUE(b.Save());
    EXPECT_FALSE(b.FileChangedSince()) << "the notes' own save";
    c.change();
    EXPECT_TRUE(b.FileChangedSince());
    ASSERT_TRUE(b.Save());
    EXPECT_FALSE(b.FileChangedSince()) << "the file written is known anew";
    fs::remove(dir / "moved.txt");
    fs::remove(dir / "target.txt");
  }
  // Notes read from the file the profile names know it as read.
  fs::remove(path);
  WriteBytes(path, {'o', 'l', 'd'});
  profile.WriteString("EdData", "EditorFileName", path);
  KxEditBuffer read("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_EQ(read.GetFileName(true), path);
  EXPECT_FALSE(read.FileChangedSince());
  WriteBytes(path, {'n', 'e', 'w', ' ', 'o', 'n', 'e'});
  EXPECT_TRUE(read.FileChangedSince());
}

// The notes know their file by the bytes they read or wrote, stamped as
// the file was at that moment: no save and no open reads the file back, so
// a file another program writes after the notes' own write is never taken
// for what they wrote (the next save asks), and a note of megabytes is read
// once.
TEST_F(BufferFixture, TheNotesKnowTheirFileByTheBytesTheyReadOrWroteAndReadItNoMore) {
  const std::string path = dir / "n.txt";
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.Path().c_str(), IN_OPEN), 0);
  // How often the file was opened since the last look.
  const auto opened = [&] {
    int count = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len && std::string(event->name) == "n.txt") ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return count;
  };
  {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    b.InsertText("text", Lines::AsIs);
    ASSERT_TRUE(b.SaveAs(path, 4097, Lines::AsIs));
    b.InsertText("+", Lines::AsIs);
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(opened(), 0) << "a save reads nothing back";
    EXPECT_FALSE(b.FileChangedSince());
    EXPECT_EQ(opened(), 1) << "the look before a save reads the file";
  }
  profile.WriteString("EdData", "EditorFileName", path);
  KxEditBuffer read("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  ASSERT_EQ(read.GetFileName(true), path);
  EXPECT_EQ(opened(), 1) << "an open reads the file once";
  EXPECT_FALSE(read.FileChangedSince());
  close(watch);
}

// A copy kept by an older run has the stamp of the file it names without
// the digest of its bytes: while that file is as it was the notes come back
// with its name, and once it was written since they come back untitled.
TEST_F(BufferFixture, ACopyKeptWithAStampWithoutADigestComesBackByTheStampAlone) {
  const std::string mine = dir / "mine.txt", kept = dir / "TvNotes.rcv";
  for (const bool writtenSince : {false, true}) {
    SCOPED_TRACE(writtenSince ? "written since" : "as it was");
    WriteBytes(mine, {'s', 'a', 'v', 'e', 'd'});
    WriteBytes(kept, {'o', 'l', 'd', 'e', 'r'});
    pages::KeptNotesStore store(profile);
    store.Note("TvNotes.rcv", {mine, 4097, false, platform::FileStamp(mine), std::nullopt},
               KxEditBuffer::Digest("older"), std::nullopt);
    if (writtenSince) WriteBytes(mine, {'a', 'n', 'o', 't', 'h', 'e', 'r'});
    KxEditBuffer b("EdData", KxEditBuffer::Direction::LeftToRight, profile, conv);
    const KxEditBuffer::TakenBack taken = b.TakeBackUnsaved(kept, store);
    ASSERT_TRUE(taken.digest);
    EXPECT_EQ(Text(b), "older");
    EXPECT_EQ(b.GetFileName(true), writtenSince ? "Untitled" : mine);
    EXPECT_EQ(taken.changedSince, writtenSince ? mine : "");
    EXPECT_FALSE(b.FileChangedSince());
    if (writtenSince) continue;
    WriteBytes(mine, {'a', 'n', 'o', 't', 'h', 'e', 'r'});
    EXPECT_TRUE(b.FileChangedSince()) << "a write after the take-back";
  }
}

// Once a save is on disk the profile names the file the notes were saved
// in, with its type and line order, not only when the run ends: a run
// killed afterwards starts again on that file. New notes (the editor's new
// text) are named "Untitled" there at once too.
TEST_F(BufferFixture, TheProfileNamesTheFileAsSoonAsTheNotesAreSavedInIt) {
  const std::string onDisk = dir / "tavelon.profile";
  platform::Profile file(onDisk);
  const auto named = [&] {
    const platform::Profile read(onDisk, platform::Profile::Access::ReadOnly);
    return read.GetString("EdData", "EditorFileName", "") + " " + std::to_string(read.GetInt("EdData", "Format", 0)) +
           (read.GetInt("EdData", "Revers", 0) ? " reversed" : "");
  };
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, file, conv);
  b.InsertText("text", Lines::AsIs);
  const std::string first = dir / "n.txt", second = dir / "second.txt";
  ASSERT_TRUE(b.SaveAs(first, 4097, Lines::AsIs));
  EXPECT_EQ(named(), first + " 4097");
  ASSERT_TRUE(b.SaveAs(second, 4098, Lines::Reversed));
  EXPECT_EQ(named(), second + " 4098 reversed");
  b.InsertText("+", Lines::AsIs);
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(named(), second + " 4098 reversed");
  // A save that fails names nothing new.
  EXPECT_FALSE(b.SaveAs(dir / "no folder/third.txt", 4097, Lines::AsIs));
  EXPECT_EQ(named(), second + " 4098 reversed");
  b.RecordFile("Untitled", 4097, false, {});
  EXPECT_EQ(named(), "Untitled 4097");
}

TEST_F(BufferFixture, AnExactNameIsSavedToItsOwnFileAndShownWhole) {
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  b.InsertText("text", Lines::AsIs);
  std::filesystem::create_directories(dir / "a");
  WriteBytes(dir / "a/b", {'o', 't', 'h', 'e', 'r'});
  const std::string name = platform::ExactName(dir / "a\\b");
  ASSERT_TRUE(b.SaveAs(name, 4097, Lines::AsIs));
  EXPECT_EQ(FileText(dir / "a\\b"), "txet");
  EXPECT_EQ(FileText(dir / "a/b"), "other");
  EXPECT_EQ(b.GetFileName(false), "a\\b") << "the notepad shows the file's own name";
}

TEST_F(BufferFixture, StateRoundTripsThroughTheProfile) {
  {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    b.InsertText("abc", Lines::AsIs);
    b.SetSaved(true);
    b.SetSelection(0, 2);
  }
  EXPECT_EQ(profile.GetInt("EdData", "CaretBufPtr", -9), 3);
  EXPECT_EQ(profile.GetInt("EdData", "FileSave", -9), 1);
  EXPECT_EQ(profile.GetString("EdData", "EditorFileName", ""), "Untitled");
  {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    b.InsertText("x", Lines::AsIs);  // not saved: the caret is stored as 0
  }
  EXPECT_EQ(profile.GetInt("EdData", "CaretBufPtr", -9), 0);
  EXPECT_EQ(profile.GetInt("EdData", "FileSave", -9), 0);
}

// Notes named in the profile are read from their file at the start, so a
// later save writes back what the file held and more; a name that gives
// no text is dropped, and nothing is ever written over that file.
TEST_F(BufferFixture, AFileNamedInTheProfileIsReadOrItsNameDropped) {
  const std::string kept = dir / "kept.txt";
  {
    KxEditBuffer writer("Writer", KxEditBuffer::Direction::RightToLeft, profile, conv);
    writer.InsertText("first notes", Lines::AsIs);
    ASSERT_TRUE(writer.SaveAs(kept, 4097, Lines::AsIs));
  }
  profile.WriteString("EdData", "EditorFileName", kept);
  profile.WriteInt("EdData", "Format", 4097);
  profile.WriteInt("EdData", "CaretBufPtr", 5);
  {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    EXPECT_EQ(b.GetFileName(true), kept);
    EXPECT_EQ(Text(b), "first notes");
    EXPECT_EQ(b.GetCaret(), 5);
    EXPECT_TRUE(b.IsSaved());
    ASSERT_TRUE(b.InsertText(" and more", Lines::AsIs));
    ASSERT_TRUE(b.Save());
  }
  profile.WriteString("EdData", "EditorFileName", kept);
  {
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    EXPECT_EQ(Text(b), "first and more notes");
  }

  // Names that give no text: a file that is gone, a folder, a file its
  // type cannot read. The notes start untitled and the file stays as it is.
  WriteBytes(dir / "other.txt", {'o', 't', 'h', 'e', 'r'});
  conv.failing = KxEditBuffer::GetConvCode(4100, KxEditBuffer::Way::Import);
  struct Case {
    std::string name;
    int type;
  };
  for (const Case& c : {Case{dir / "gone.txt", 4097}, Case{dir.Path(), 4097}, Case{dir / "other.txt", 4100}}) {
    SCOPED_TRACE(c.name);
    profile.WriteString("EdData", "EditorFileName", c.name);
    profile.WriteInt("EdData", "Format", c.type);
    KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
    EXPECT_EQ(b.GetFileName(true), "Untitled");
    EXPECT_EQ(Text(b), "");
    EXPECT_TRUE(b.IsSaved());
  }
  EXPECT_EQ(FileText(dir / "other.txt"), "other");
  EXPECT_FALSE(std::filesystem::exists(dir / "gone.txt"));
}

TEST_F(BufferFixture, StoredPositionsBeyondTheTextAreBroughtBack) {
  profile.WriteInt("EdData", "CaretBufPtr", 5000);
  profile.WriteInt("EdData", "nStartSelPtr", 10);
  profile.WriteInt("EdData", "EndSelPtr", 20);
  profile.WriteInt("EdData", "StartLine", -4);
  profile.WriteInt("EdData", "Format", 77);
  profile.WriteInt("EdData", "LastPrevLeter", 0x1C3);
  KxEditBuffer b("EdData", KxEditBuffer::Direction::RightToLeft, profile, conv);
  EXPECT_EQ(b.GetCaret(), 0);
  EXPECT_EQ(b.GetSelStart(), -1);
  EXPECT_EQ(b.GetSelEnd(), -1);
  EXPECT_EQ(b.GetStartLine(), 0);
  EXPECT_EQ(b.GetFileType(), 4097);
  EXPECT_EQ(b.GetLastLetter(), 0xC3);
  EXPECT_TRUE(b.InsertText("safe", Lines::AsIs));
  EXPECT_EQ(Text(b), "safe");
}

TEST_F(BufferFixture, KilledWriteLeavesOldOrNewDocument) {
  const std::string path = dir / "notes.txt";
  const std::string a(200000, 'a'), c(300000, 'c');
  WriteBytes(path, Bytes(a.begin(), a.end()));
  KillDuringWrites(
      12,
      [&](int k) {
        KxEditBuffer b("K", KxEditBuffer::Direction::LeftToRight, profile, conv);
        b.InsertText((k % 2 ? a : c).c_str(), Lines::AsIs);
        b.SaveAs(path, 4097, Lines::AsIs);
      },
      [&](int) {
        const std::string got = FileText(path);
        EXPECT_TRUE(got == a || got == c) << got.size();
      });
}
