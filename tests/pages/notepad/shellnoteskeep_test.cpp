// The notes document's keep at every interval is written away from the
// interface's thread: a forget, a take-back, a keep at the end and the
// document's end each wait for the write under way, so a late write never
// brings back a copy forgotten nor puts an older text over a newer one; a
// copy that would be the same is not written again, and a keep that could
// not be written is told at the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "edit/editor/notesfile.h"
#include "pages/notepad/keptnotesstore.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/profile.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/withoutreadoverride.h"

namespace {

using testing_support::ScratchFolder;

// Notes named `name`, as a failure shows them (a long text by its length
// and its last byte).
std::string Named(const std::string& name, std::string_view text) {
  if (text.size() <= 64) return name + ": " + std::string(text);
  return name + ": " + std::to_string(text.size()) + " bytes ending in " + text.back();
}

// What a later run takes back from `path`, with the name it had (the
// profile's).
std::string TakenBack(platform::Profile& profile, const std::string& path) {
  pages::ShellNotesDocument notes(profile);
  if (!notes.TakeBackUnsaved(path)) return "(not taken back)";
  return Named(notes.GetFileName(false), notes.Buffer().Text());
}

// Notes long enough that their write goes on well after the keep returns
// (a few megabytes converted and synced to disk).
std::string LongNotes(char last) {
  std::string text;
  while (text.size() < 4u << 20) text += "a line of notes long enough to take a while to write\r\n";
  return text + last;
}

struct Kept : ::testing::Test {
  ScratchFolder folder;
  platform::Profile profile{folder / "profile.ini"};
  const std::string path = folder / "TvNotes.rcv";
};

TEST_F(Kept, AForgetWhileTheWriteGoesOnLeavesNoFile) {
  {
    pages::ShellNotesDocument notes(profile);
    ASSERT_TRUE(notes.InsertText(LongNotes('x').c_str()));
    ASSERT_TRUE(notes.KeepUnsavedSoon(path));
    notes.ForgetKept(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the write under way put the forgotten copy back";
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "the write under way put the forgotten copy back";
  EXPECT_EQ(TakenBack(profile, path), "(not taken back)");
}

// Whichever way the keeps follow each other, the file ends with the last
// text, named as the notes were.
TEST_F(Kept, TheLastTextWins) {
  enum class Then { KeepSoon, KeepAtTheEnd, DocumentEnds, TakeBack };
  for (const Then then : {Then::KeepSoon, Then::KeepAtTheEnd, Then::DocumentEnds, Then::TakeBack}) {
    SCOPED_TRACE(static_cast<int>(then));
    std::filesystem::remove(path);
    const std::string older = LongNotes('o');
    {
      pages::ShellNotesDocument notes(profile);
      ASSERT_TRUE(notes.SaveAs(folder / "mine.txt", 1, false));
      ASSERT_TRUE(notes.InsertText(older.c_str()));
      ASSERT_TRUE(notes.KeepUnsavedSoon(path));
      if (then == Then::TakeBack) {
        // Taken back while its write goes on: the whole text, named.
        ASSERT_TRUE(notes.TakeBackUnsaved(path));
        EXPECT_EQ(Named(notes.GetFileName(false), notes.Buffer().Text()), Named("mine.txt", older));
        continue;
      }
      ASSERT_TRUE(notes.InsertText("n"));
      // The document's end waits for the keep it started.
      const bool kept = then == Then::KeepAtTheEnd ? notes.KeepUnsaved(path) : notes.KeepUnsavedSoon(path);
      EXPECT_TRUE(kept);
      if (then == Then::KeepSoon) {
        EXPECT_TRUE(notes.FinishKeeping());
      }
    }
    EXPECT_EQ(TakenBack(profile, path), Named("mine.txt", older + "n"));
  }
}

// A kill while a keep is written leaves the copy before it, which keeps its
// name though the profile already names the text being written.
TEST_F(Kept, TheCopyBeforeAKeepUnderWayKeepsItsName) {
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.SaveAs(folder / "mine.txt", 1, false));
  ASSERT_TRUE(notes.InsertText("first"));
  ASSERT_TRUE(notes.KeepUnsaved(path));
  const std::string before = ScratchFolder::Read(path);
  ASSERT_TRUE(notes.InsertText(" second"));
  ASSERT_TRUE(notes.KeepUnsavedSoon(path));
  ASSERT_TRUE(notes.FinishKeeping());
  // The file as the kill left it: the keep before's, whole.
  folder.Write("TvNotes.rcv", before);
  EXPECT_EQ(TakenBack(profile, path), "mine.txt: first");
}

// The copy's name and type come back only while the file they name is as
// the notes last read or wrote it: a file written since (the notes saved
// after the keep, and a kill before the copy went; another run's save
// before the keep) holds what the copy does not, and a save under its name
// would put the older text over it.
TEST_F(Kept, TheNameComesBackOnlyWhileItsFileIsAsItWas) {
  enum class Since { Nothing, Saved, WrittenByAnother, Gone, WrittenBeforeTheKeep };
  for (const Since since :
       {Since::Nothing, Since::Saved, Since::WrittenByAnother, Since::Gone, Since::WrittenBeforeTheKeep}) {
    SCOPED_TRACE(static_cast<int>(since));
    const std::string mine = folder / "mine.txt";
    std::string kept;
    {
      pages::ShellNotesDocument notes(profile);
      ASSERT_TRUE(notes.SaveAs(mine, 4097, false));
      if (since == Since::WrittenBeforeTheKeep) folder.Write("mine.txt", "another run's save");
      ASSERT_TRUE(notes.InsertText("older"));
      ASSERT_TRUE(notes.KeepUnsavedSoon(path));
      ASSERT_TRUE(notes.FinishKeeping());
      kept = ScratchFolder::Read(path);
      ASSERT_TRUE(notes.InsertText(" newer"));
      if (since == Since::Saved) {
        ASSERT_TRUE(notes.Save(edit::Unkept::Dropped));
      }
    }
    if (since == Since::WrittenByAnother) folder.Write("mine.txt", "another program's");
    if (since == Since::Gone) std::filesystem::remove(mine);
    // What a kill left: the copy kept before.
    folder.Write("TvNotes.rcv", kept);
    const bool named = since == Since::Nothing || since == Since::Gone;
    EXPECT_EQ(TakenBack(profile, path), Named(named ? "mine.txt" : "Untitled", "older"));
  }
}

// Notes of a UTF-8 file, kept and taken back after a kill, are saved as
// the notes before the kill would have been: the characters the notes show
// no glyph for (an emoji, quotes, direction marks) stay in the file where
// the writer did not change them, and a save that would drop one asks.
TEST_F(Kept, NotesTakenBackKeepWhatTheirFileHeldThatNoGlyphShows) {
  const std::string file = "\u201C\u0646\u0642\u0644\u201D \U0001F600\u200F\n\u0633\u0637\u0631\n";
  const std::string mine = folder.Write("mine.txt", file);
  profile.WriteString("EdData", "EditorFileName", mine);
  profile.WriteInt("EdData", "Format", 4097);
  {
    pages::ShellNotesDocument notes(profile);
    ASSERT_EQ(notes.GetFileName(false), "mine.txt");
    notes.Buffer().SetCaret(static_cast<int>(notes.Buffer().Text().size()));
    // A Latin run stands turned in right-to-left notes.
    ASSERT_TRUE(notes.InsertText("dne"));
    ASSERT_TRUE(notes.KeepUnsaved(path));
  }
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.TakeBackUnsaved(path));
  ASSERT_EQ(notes.GetFileName(false), "mine.txt");
  EXPECT_TRUE(notes.Save(edit::Unkept::Refused)) << "asked to drop what it kept";
  EXPECT_EQ(ScratchFolder::Read(mine), file + "end");
}

// What the notes knew of their file goes with a copy kept of them: a word
// of UTF-8 that the program's own type read as its glyphs (text 310) comes
// back so, and a save over it asks first; once the writer agreed to put
// the notes over it (a save, here without the question, as after Yes) it
// comes back asking nothing, though its bytes still read two ways, as
// before the kill.
TEST_F(Kept, NotesTakenBackKnowWhatTheirFileSeemedToBe) {
  for (const bool savedFirst : {false, true}) {
    SCOPED_TRACE(savedFirst ? "saved after Yes" : "as read");
    const std::string mine = folder.Write("mine.txt", "را");
    profile.WriteString("EdData", "EditorFileName", mine);
    profile.WriteInt("EdData", "Format", 4097);
    {
      pages::ShellNotesDocument notes(profile);
      ASSERT_EQ(notes.GetFileName(false), "mine.txt");
      ASSERT_TRUE(notes.PartlyRead()) << "a save over a file read one way of two asks";
      if (savedFirst) {
        ASSERT_TRUE(notes.Save(edit::Unkept::Dropped));
        ASSERT_EQ(ScratchFolder::Read(mine), "را");
      }
      ASSERT_TRUE(notes.InsertText(" "));
      ASSERT_TRUE(notes.KeepUnsaved(path));
    }
    pages::ShellNotesDocument notes(profile);
    ASSERT_TRUE(notes.TakeBackUnsaved(path));
    ASSERT_EQ(notes.GetFileName(false), "mine.txt");
    EXPECT_EQ(notes.PartlyRead(), !savedFirst);
  }
}

// The facts kept beside a copy are under a name of the program's own
// ("<profile>.kept"): a link planted there to a file of the user's (two
// comment lines, which read as a profile) is neither read nor written
// through, and the facts go to the user's state folder, where the next run
// finds them. A link planted under the copy's own name since it was
// claimed fails the keep and is not written through either.
TEST_F(Kept, ALinkPlantedAtTheKeptNamesIsNotWrittenThrough) {
  testing_support::ScopedEnv env;
  env.Set("XDG_STATE_HOME", folder / "state");
  const std::string conf = "# my settings\n# keep these\n";
  const std::string mine = folder.Write("mine.conf", conf);
  std::filesystem::create_symlink(mine, folder / "profile.ini.kept");
  {
    pages::ShellNotesDocument notes(profile);
    ASSERT_TRUE(notes.SaveAs(folder / "notes.txt", 4097, false));
    ASSERT_TRUE(notes.InsertText(" typed"));
    EXPECT_TRUE(notes.KeepUnsaved(path));
    EXPECT_TRUE(notes.KeepUnsavedSoon(path));
    ASSERT_TRUE(notes.InsertText(" more"));
    EXPECT_TRUE(notes.KeepUnsavedSoon(path));
    EXPECT_TRUE(notes.FinishKeeping());
  }
  EXPECT_EQ(ScratchFolder::Read(mine), conf);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "profile.ini.kept"));
  EXPECT_TRUE(std::filesystem::is_regular_file(
      folder / ("state/Zendar/Tavelon/" + pages::KeptNotesStore::SecondPlaceName(profile.Path()))));
  EXPECT_EQ(TakenBack(profile, path), "notes.txt:  typed more");

  const std::string theirs = folder.Write("theirs.txt", "another file");
  std::filesystem::remove(path);
  std::filesystem::create_symlink(theirs, path);
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.InsertText("notes"));
  EXPECT_FALSE(notes.KeepUnsaved(path));
  EXPECT_EQ(ScratchFolder::Read(theirs), "another file");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// The keep at an interval leaves the program's profile alone: its synced
// save would hold the typing, and the profile is the interface's thread's.
TEST_F(Kept, AKeepAtAnIntervalDoesNotWriteTheProgramsProfile) {
  profile.WriteInt("Setup", "Written", 1);
  const std::string before = ScratchFolder::Read(folder / "profile.ini");
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.InsertText("notes"));
  ASSERT_TRUE(notes.KeepUnsavedSoon(path));
  ASSERT_TRUE(notes.FinishKeeping());
  EXPECT_EQ(ScratchFolder::Read(folder / "profile.ini"), before);
  EXPECT_EQ(TakenBack(profile, path), "Untitled: notes");
}

TEST_F(Kept, TheSameTextIsNotWrittenAgain) {
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.InsertText("notes"));
  EXPECT_TRUE(notes.KeepUnsavedSoon(path));
  EXPECT_TRUE(notes.FinishKeeping());
  std::filesystem::remove(path);
  EXPECT_TRUE(notes.KeepUnsavedSoon(path));
  EXPECT_TRUE(notes.FinishKeeping());
  EXPECT_FALSE(std::filesystem::exists(path)) << "the same text was written again";
}

// A folder that takes no file: the keep that could not be written is told
// at the next one, which starts none (the caller keeps elsewhere); once
// the folder takes files the text is written again though it is the same.
TEST_F(Kept, AKeepThatCouldNotBeWrittenIsToldNextTime) {
  pages::ShellNotesDocument notes(profile);
  ASSERT_TRUE(notes.InsertText("notes"));
  const std::string missing = folder / "no folder/TvNotes.rcv";
  EXPECT_TRUE(notes.KeepUnsavedSoon(missing));
  // The interval passes: the write has ended (a keep never waits for it).
  notes.WaitForKeeps();
  EXPECT_FALSE(notes.KeepUnsavedSoon(missing));
  EXPECT_TRUE(notes.FinishKeeping()) << "a keep was started after the failure was told";
  std::filesystem::create_directory(folder / "no folder");
  EXPECT_TRUE(notes.KeepUnsavedSoon(missing));
  EXPECT_TRUE(notes.FinishKeeping());
  EXPECT_EQ(TakenBack(profile, missing), "Untitled: notes");
  EXPECT_FALSE(notes.KeepUnsaved(folder / "no folder/none/TvNotes.rcv"));
}

// A kept copy comes back byte for byte whatever else its bytes could be
// read as: glyphs of the notes that make well-formed UTF-8 or UTF-16, and
// bytes the notes took as glyphs from a file of another program (UTF-8's
// mark and letters among them). A copy read as any file is read came back
// as other text, or without its first bytes.
TEST_F(Kept, ACopyComesBackByteForByteWhateverElseItsBytesCouldBe) {
  const struct {
    const char* what;
    std::string text;
  } copies[] = {
      {"the glyphs of «لتاج», a character beyond U+3FFFF in UTF-8", "\xF1\x92\x83\x97"},
      {"the glyphs of «بیتی», presentation forms in UTF-16", "\x8E\xFE\x92\xFC"},
      {"the bytes of «سلام دنیا» in UTF-8", "سلام دنیا"},
      {"UTF-8's mark over glyphs", "\xEF\xBB\xBF\x8E\xFE\x92\xFC"},
  };
  for (const auto& c : copies) {
    SCOPED_TRACE(c.what);
    {
      pages::ShellNotesDocument notes(profile);
      ASSERT_TRUE(notes.InsertText(c.text.c_str()));
      ASSERT_TRUE(notes.KeepUnsaved(path));
    }
    EXPECT_EQ(TakenBack(profile, path), Named("Untitled", c.text));
  }
}

// Whose a kept copy is: the profile whose notes kept it, while it holds
// the text they kept (or a keep a kill stopped left the text before);
// another profile's over the same folder is not, nor a file no profile
// kept, nor a copy of another profile's that took a name this one's store
// still remembers. One that cannot be read to compare is taken for the
// store's, whose start then says why it cannot come back.
TEST_F(Kept, ACopyIsItsOwnProfilesAlone) {
  platform::Profile other{folder / "other.ini"};
  const std::string theirs = folder / "TvNotes2.rcv";
  {
    pages::ShellNotesDocument mine(profile), another(other);
    ASSERT_TRUE(mine.InsertText("mine"));
    ASSERT_TRUE(another.InsertText("theirs"));
    ASSERT_TRUE(mine.KeepUnsaved(path));
    ASSERT_TRUE(another.KeepUnsaved(theirs));
  }
  folder.Write("TvNotes3.rcv", "nobody's");
  {
    pages::ShellNotesDocument mine(profile), another(other);
    EXPECT_TRUE(mine.IsOwnKeptCopy(path));
    EXPECT_FALSE(mine.IsOwnKeptCopy(theirs));
    EXPECT_FALSE(mine.IsOwnKeptCopy(folder / "TvNotes3.rcv"));
    EXPECT_TRUE(another.IsOwnKeptCopy(theirs));
    EXPECT_FALSE(another.IsOwnKeptCopy(path));
    // Mine thrown away by hand; the other profile's next copy takes its name.
    std::filesystem::remove(path);
    EXPECT_FALSE(mine.IsOwnKeptCopy(path));
    ASSERT_TRUE(another.InsertText(" and more"));
    ASSERT_TRUE(another.KeepUnsaved(path));
  }
  pages::ShellNotesDocument mine(profile), another(other);
  EXPECT_FALSE(mine.IsOwnKeptCopy(path)) << "the name this profile's store remembers holds another's notes";
  EXPECT_TRUE(another.IsOwnKeptCopy(path));
  // Too large to read (sparse: no disk is filled): the store that names it
  // takes it for its copy; under a name no store names it is nobody's.
  std::filesystem::resize_file(path, edit::kMaxNotesFile + 1);
  EXPECT_TRUE(another.IsOwnKeptCopy(path));
  std::filesystem::resize_file(folder / "TvNotes3.rcv", edit::kMaxNotesFile + 1);
  EXPECT_FALSE(another.IsOwnKeptCopy(folder / "TvNotes3.rcv"));
}

// Two runs of one profile that both run (no lock could tell them apart):
// each run's write of the facts reads the store as it stands and changes
// only the copies that run kept or forgot, so a later start names every
// copy a run kept, with the facts of its last keep, and none a run forgot.
TEST_F(Kept, TwoRunsOfOneProfileEachLeaveTheirCopiesNamed) {
  const std::string theirs = folder / "TvNotes2.rcv", left = folder / "TvNotes3.rcv";
  {
    // A run that ended left a copy, which both runs read at their start.
    pages::ShellNotesDocument ended(profile);
    ASSERT_TRUE(ended.InsertText("left"));
    ASSERT_TRUE(ended.KeepUnsaved(left));
  }
  {
    platform::Profile same(profile.Path());
    pages::ShellNotesDocument mine(profile), another(same);
    ASSERT_TRUE(mine.InsertText("mine"));
    ASSERT_TRUE(mine.KeepUnsaved(path));
    ASSERT_TRUE(another.InsertText("theirs"));
    ASSERT_TRUE(another.KeepUnsaved(theirs));
    // The other run's start offered the copy left, and the user threw it
    // away; then each run keeps again.
    another.ForgetKept(left);
    ASSERT_TRUE(mine.InsertText(" more"));
    ASSERT_TRUE(mine.KeepUnsavedSoon(path));
    ASSERT_TRUE(mine.FinishKeeping());
    ASSERT_TRUE(another.InsertText(" more"));
    ASSERT_TRUE(another.KeepUnsaved(theirs));
  }
  pages::ShellNotesDocument later(profile);
  EXPECT_TRUE(later.IsOwnKeptCopy(path));
  EXPECT_TRUE(later.IsOwnKeptCopy(theirs)) << "one run's write dropped the other's copy";
  EXPECT_EQ(TakenBack(profile, path), "Untitled: mine more");
  EXPECT_EQ(TakenBack(profile, theirs), "Untitled: theirs more");
  EXPECT_EQ(ScratchFolder::Read(profile.Path() + ".kept").find("TvNotes3.rcv"), std::string::npos)
      << "a copy thrown away is named again";
}

// Two runs writing the facts at the same moment, many times over: no
// write crosses another's (each holds the store's folder from its read to
// its write), so every copy both kept stays named.
TEST_F(Kept, WritesOfTwoRunsAtOnceLoseNoCopy) {
  constexpr int kCopies = 40;
  const auto run = [&](char who) {
    platform::Profile same(profile.Path());
    pages::KeptNotesStore store(same);
    for (int i = 0; i < kCopies; ++i) {
      store.Note(std::string(1, who) + std::to_string(i) + ".rcv", {}, static_cast<std::size_t>(i), std::nullopt);
      if (!store.Written()) return false;
    }
    return true;
  };
  std::vector<pid_t> runs;
  for (const char who : {'a', 'b'}) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(run(who) ? 0 : 1);
    ASSERT_GT(child, 0);
    runs.push_back(child);
  }
  for (const pid_t child : runs) {
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  const pages::KeptNotesStore later(profile);
  int named = 0;
  for (const char who : {'a', 'b'})
    for (int i = 0; i < kCopies; ++i) named += later.Names(std::string(1, who) + std::to_string(i) + ".rcv");
  EXPECT_EQ(named, 2 * kCopies);
}

// A kept copy holds what the user typed and did not save: for the user
// alone in a research folder others may read, under a mask that lets them
// read new files, whether it is made or replaces a copy an older run let
// others read; the keep at an interval as the keep at the end.
TEST_F(Kept, ACopyIsForTheUserAlone) {
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const mode_t mask = ::umask(022);
  for (const bool soon : {false, true})
    for (const mode_t before : {mode_t{0}, mode_t{0644}}) {
      SCOPED_TRACE(std::string(soon ? "at an interval" : "at the end") + (before ? ", over a readable copy" : ""));
      std::filesystem::remove(path);
      if (before) {
        folder.Write("TvNotes.rcv", "older");
        ASSERT_EQ(::chmod(path.c_str(), before), 0);
      }
      pages::ShellNotesDocument notes(profile);
      ASSERT_TRUE(notes.InsertText("typed"));
      ASSERT_TRUE(soon ? notes.KeepUnsavedSoon(path) : notes.KeepUnsaved(path));
      ASSERT_TRUE(notes.FinishKeeping());
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      EXPECT_EQ(TakenBack(profile, path), "Untitled: typed");
    }
  ::umask(mask);
}

}  // namespace

namespace {

// A link planted where the store beside the profile goes leaves that name
// alone, and the facts go into the run's second place for notes, not the
// usual one: the notes come back with their name, and a run that keeps no
// notes elsewhere (one that leaves the user's files alone) writes nothing
// there.
TEST_F(Kept, WithALinkPlantedAtTheStoreTheFactsGoToTheRunsSecondPlace) {
  std::filesystem::create_symlink(folder / "elsewhere", folder / "profile.ini.kept");
  testing_support::ScopedEnv env;
  env.Set("XDG_STATE_HOME", folder / "state");
  const std::string leaf = pages::KeptNotesStore::SecondPlaceName(profile.Path());
  const std::string usual = folder / ("state/Zendar/Tavelon/" + leaf);
  for (const std::string& second : {std::string(folder / "second"), std::string()}) {
    SCOPED_TRACE(second.empty() ? "nowhere else" : "a second place");
    {
      pages::ShellNotesDocument notes(profile);
      notes.SecondNotesPlace(second);
      ASSERT_TRUE(notes.SaveAs(folder / "mine.txt", 4097, false));
      ASSERT_TRUE(notes.InsertText("older"));
      ASSERT_TRUE(notes.KeepUnsaved(path));
    }
    pages::ShellNotesDocument notes(profile);
    notes.SecondNotesPlace(second);
    ASSERT_TRUE(notes.TakeBackUnsaved(path));
    EXPECT_EQ(Named(notes.GetFileName(false), notes.Buffer().Text()),
              Named(second.empty() ? "Untitled" : "mine.txt", "older"));
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere")) << "written through the planted link";
    EXPECT_FALSE(std::filesystem::exists(usual));
    if (!second.empty()) {
      EXPECT_TRUE(std::filesystem::exists(second + "/" + leaf));
    }
  }
}

}  // namespace

namespace {

// The profile's folder read-only (as a user: root writes in any folder): a
// run's keep puts the facts in the state folder, under the profile's own
// name there, and a kill leaves them; a later start offers the notes, with
// the folder still read-only and once it is writable again, when the facts
// come beside the profile at the next keep and leave the state folder.
TEST_F(Kept, WithTheProfilesFolderReadOnlyTheFactsGoToTheStateFolderAndComeBack) {
  testing_support::ScopedEnv env;
  env.Set("XDG_STATE_HOME", folder / "state");
  const std::string readOnly = folder / "config";
  std::filesystem::create_directories(readOnly);
  const std::string profilePath = readOnly + "/profile.ini";
  const std::string state = folder / ("state/Zendar/Tavelon/" + pages::KeptNotesStore::SecondPlaceName(profilePath));
  ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
  testing_support::SecondProcess run([&](const testing_support::SecondProcess::Tell& kept) {
    const testing_support::WithoutReadOverride asAUser;
    platform::Profile mine(profilePath);
    pages::ShellNotesDocument notes(mine);
    if (!notes.SaveAs(folder / "mine.txt", 4097, false) || !notes.InsertText(" typed")) ::_exit(4);
    if (notes.KeepUnsaved(path)) kept();
  });
  ASSERT_TRUE(run.Ready()) << "the keep failed";
  run.Kill();
  EXPECT_FALSE(std::filesystem::exists(profilePath + ".kept"));
  EXPECT_NE(ScratchFolder::Read(state).find("[Recovered]"), std::string::npos);
  {
    const testing_support::WithoutReadOverride asAUser;
    platform::Profile mine(profilePath);
    pages::ShellNotesDocument notes(mine);
    EXPECT_TRUE(notes.IsOwnKeptCopy(path));
    EXPECT_EQ(TakenBack(mine, path), "mine.txt:  typed");
  }

  ASSERT_EQ(::chmod(readOnly.c_str(), 0700), 0);
  platform::Profile mine(profilePath);
  pages::ShellNotesDocument notes(mine);
  EXPECT_TRUE(notes.IsOwnKeptCopy(path));
  ASSERT_TRUE(notes.TakeBackUnsaved(path));
  ASSERT_TRUE(notes.InsertText(" more"));
  ASSERT_TRUE(notes.KeepUnsaved(path));
  EXPECT_NE(ScratchFolder::Read(profilePath + ".kept").find("[Recovered]"), std::string::npos);
  EXPECT_EQ(ScratchFolder::Read(state).find("TvNotes.rcv"), std::string::npos) << "still named in the state folder";
  EXPECT_EQ(TakenBack(mine, path), Named("mine.txt", notes.Buffer().Text()));
}

// A profile's folder turned read-only while the run keeps: the next keep
// moves the facts whole to the state folder, and a later start believes
// them there, not the older ones left beside the profile, with the folder
// read-only still and writable again.
TEST_F(Kept, AProfileFolderTurnedReadOnlyDuringARunSendsTheFactsToTheStateFolder) {
  testing_support::ScopedEnv env;
  env.Set("XDG_STATE_HOME", folder / "state");
  const std::string config = folder / "config";
  std::filesystem::create_directories(config);
  platform::Profile mine(config + "/profile.ini");
  {
    pages::ShellNotesDocument notes(mine);
    ASSERT_TRUE(notes.SaveAs(folder / "mine.txt", 4097, false));
    ASSERT_TRUE(notes.InsertText(" typed"));
    ASSERT_TRUE(notes.KeepUnsaved(path));
    // Written a while before the next keep, as the keeps of a run are.
    const std::string beside = config + "/profile.ini.kept";
    const timespec aMinuteAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, beside.c_str(), aMinuteAgo, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_EQ(::chmod(config.c_str(), 0555), 0);
    const testing_support::WithoutReadOverride asAUser;
    ASSERT_TRUE(notes.InsertText(" more"));
    EXPECT_TRUE(notes.KeepUnsaved(path));
  }
  for (const mode_t mode : {mode_t{0555}, mode_t{0700}}) {
    SCOPED_TRACE(mode == 0555 ? "read-only" : "writable again");
    ASSERT_EQ(::chmod(config.c_str(), mode), 0);
    const testing_support::WithoutReadOverride asAUser;
    EXPECT_EQ(TakenBack(mine, path), "mine.txt:  typed more");
  }
}

}  // namespace
