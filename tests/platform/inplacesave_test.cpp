// Saves into the file itself where a replacing file could not keep what the
// file has: another user's file, a group the writer is not in, more than one
// name. Judged as the writer and the file's owner would, by stat, getfacl
// and the bytes; a kill at each step of a 5 MB save leaves, once the next
// start has settled it, the old text or the new one whole.
#include "platform/atomicfile.h"
#include "platform/inplacesave.h"
#include "support/attributes.h"
#include "support/fulldisk.h"
#include "support/scratchfolder.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using testing_support::ScratchFolder;

namespace {

// Ids no account has, for a writer and the owners and groups it meets.
struct Ids {
  uid_t writer = 0, other = 0;
  gid_t shared = 0, secret = 0;
  bool found = false;
};

Ids FreeIds() {
  Ids ids;
  std::vector<unsigned> free;
  for (unsigned id = 48100; id < 48300 && free.size() < 4; ++id)
    if (!::getpwuid(id) && !::getgrgid(id)) free.push_back(id);
  if (free.size() < 4) return ids;
  ids = {free[0], free[1], free[2], free[3], true};
  return ids;
}

// Runs `work` in a child as `uid`, of group `uid` and the supplementary
// `groups`; whether it returned true.
bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(uid, uid, uid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
      ::_exit(2);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Described(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "gone";
  char text[96];
  std::snprintf(text, sizeof text, "%u:%u %o links %u", static_cast<unsigned>(st.st_uid),
                static_cast<unsigned>(st.st_gid), static_cast<unsigned>(st.st_mode & 07777),
                static_cast<unsigned>(st.st_nlink));
  return text;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Who may do what with the notes after a save made by a plain user: the
// same as before, owner, group, mode, access list, names; the text is the
// new one under every name.
TEST(InPlaceSave, ASaveKeepsOwnerGroupAccessListAndEveryName) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make the other users' files and groups";
  if (!testing_support::AttributeToolsInstalled()) GTEST_SKIP() << testing_support::kNeedsAttributeTools;
  const Ids ids = FreeIds();
  ASSERT_TRUE(ids.found);
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* list;  // setfacl -m, or none
    bool link;         // a second name m.txt
    mode_t folderMode;
    gid_t folderGroup;
  };
  const Case cases[] = {
      {"setgid folder, 0640 of a group the writer is not in", ids.writer, ids.secret, 0640, nullptr, false, 02775,
       ids.shared},
      {"setgid folder, 0660 of a group the writer is not in", ids.writer, ids.secret, 0660, nullptr, false, 02775,
       ids.shared},
      {"another user's file shared by an access-list entry", ids.other, ids.shared, 0660, "u:WRITER:rw,m::rw", false,
       02775, ids.shared},
      {"the writer's file with two names", ids.writer, ids.writer, 0644, nullptr, true, 0755, ids.writer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string state = dir / "state";
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
    ASSERT_EQ(::chown(state.c_str(), ids.writer, ids.writer), 0);
    const std::string folder = dir / "notes";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ids.writer, c.folderGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string notes = dir.Write("notes/n.txt", "old text\n");
    ASSERT_EQ(::chown(notes.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(notes.c_str(), c.mode), 0);
    if (c.list) {
      std::string list = c.list;
      list.replace(list.find("WRITER"), 6, std::to_string(ids.writer));
      ASSERT_TRUE(testing_support::SetAccessList(notes, "-m " + list));
    }
    if (c.link) {
      ASSERT_EQ(::link(notes.c_str(), (folder + "/m.txt").c_str()), 0);
    }
    const std::string before = Described(notes), listBefore = testing_support::AccessListText(notes);
    const bool saved = AsUser(ids.writer, {ids.shared}, [&] {
      SetInPlaceSaveFolder(state);
      std::string error;
      const bool ok = WriteFileAtomically(LinuxPath{notes}, "new text, longer than the old\n", &error);
      if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
      return ok;
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(ScratchFolder::Read(notes), "new text, longer than the old\n");
    EXPECT_EQ(Described(notes), before) << "owner, group, mode and links";
    EXPECT_EQ(testing_support::AccessListText(notes), listBefore);
    if (c.link) {
      EXPECT_EQ(ScratchFolder::Read(folder + "/m.txt"), "new text, longer than the old\n");
    }
    const std::vector<std::string> names =
        c.link ? std::vector<std::string>{"m.txt", "n.txt"} : std::vector<std::string>{"n.txt"};
    EXPECT_EQ(FolderEntries(folder), names) << "nothing made beside the notes";
    EXPECT_EQ(FolderEntries(state), std::vector<std::string>{}) << "the copies and the journal went";
  }
}

// Which files are written into: only those a replacement could not keep.
TEST(InPlaceSave, OnlyWhatAReplacementCannotKeepIsWrittenInto) {
  struct stat st {};
  st.st_uid = ::geteuid();
  st.st_gid = ::getegid();
  st.st_nlink = 1;
  EXPECT_EQ(WhyWriteInPlace(st), InPlaceReason::None);
  st.st_nlink = 2;
  EXPECT_EQ(WhyWriteInPlace(st), InPlaceReason::Links);
  if (::geteuid() == 0) return;
  st.st_nlink = 1;
  st.st_uid = ::geteuid() + 1;
  EXPECT_EQ(WhyWriteInPlace(st), InPlaceReason::Owner);
}

std::string NumberedText(std::size_t bytes, char salt) {
  std::string text;
  text.reserve(bytes + 16);
  for (std::size_t line = 0; text.size() < bytes; ++line)
    text += std::string(1, salt) + " line " + std::to_string(line) + " of the notes\n";
  text.resize(bytes);
  return text;
}

int killAt = 0;
void KillAtStep(int step) {
  if (step == killAt) ::raise(SIGKILL);
}

// A kill at each step of an in-place save of a 5 MB note, then the next
// start's settling: the file, under both its names, holds the old text or
// the new whole, a save decided is finished and said so, and nothing is
// left in the save folder.
TEST(InPlaceSave, AKillAtAnyStepLeavesTheOldTextOrTheNewWholeOnceSettled) {
  ScratchFolder dir;
  const std::string oldText = NumberedText(5 << 20, 'o'), newText = NumberedText((5 << 20) - 4321, 'n');
  const std::string state = dir / "state", notes = dir / "n.txt", other = dir / "m.txt";
  struct Expected {
    bool mixedMayShow;    // the file may be cut between the two before settling
    const char* settled;  // "old" or "new"
    bool told;
  };
  // Steps 1-5: nothing decided yet; 6: decided, file untouched; 7-8: cut;
  // 9: whole, journal left; 10: journal gone.
  const Expected expected[11] = {{},
                                 {false, "old", false},
                                 {false, "old", false},
                                 {false, "old", false},
                                 {false, "old", false},
                                 {false, "old", false},
                                 {false, "new", true},
                                 {true, "new", true},
                                 {true, "new", true},
                                 {false, "new", false},
                                 {false, "new", false}};
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    std::filesystem::remove_all(state);
    std::filesystem::remove(other);
    dir.Write("n.txt", oldText);
    ASSERT_EQ(::link(notes.c_str(), other.c_str()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetInPlaceSaveFolder(state);
      killAt = step;
      SetInPlaceSaveStepHook(KillAtStep);
      AtomicFile out(LinuxPath{notes});
      out.Write(newText.substr(0, newText.size() / 2));
      out.Write(newText.substr(newText.size() / 2));
      ::_exit(out.Commit() ? 3 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    const std::string cut = ScratchFolder::Read(notes);
    if (!expected[step].mixedMayShow) {
      EXPECT_TRUE(cut == oldText || cut == newText) << cut.size() << " bytes";
    }
    const std::vector<SettledSave> settled = SettleInterruptedSaves(state);
    const std::string& whole = std::string(expected[step].settled) == "old" ? oldText : newText;
    EXPECT_TRUE(ScratchFolder::Read(notes) == whole) << "not the " << expected[step].settled << " text";
    EXPECT_TRUE(ScratchFolder::Read(other) == whole) << "the other name";
    ASSERT_EQ(settled.size(), expected[step].told ? 1u : 0u);
    if (expected[step].told) {
      EXPECT_EQ(settled[0].outcome, SettledSave::Outcome::Finished);
      EXPECT_EQ(settled[0].file, notes);
    }
    EXPECT_EQ(FolderEntries(state), std::vector<std::string>{});
  }
}

// The settling of a journal whose copies are not what it says: a spoiled
// copy of the new text gives the file its old bytes back; with both
// spoiled, a file another program wrote since, or a journal that is none,
// everything stays as it is, and the start says why.
TEST(InPlaceSave, ASpoiledCopyPutsTheOldTextBackAndABadJournalLosesNothing) {
  ScratchFolder dir;
  const std::string state = dir / "state", notes = dir.Write("n.txt", "old old old\n");
  ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
  const InPlaceJournal journal{notes, 12, DigestOf("old old old\n"), 9, DigestOf("new text\n")};
  struct Case {
    const char* what;
    std::string journal, oldCopy, newCopy;
    const char* outcome;  // "put back", "unsettled"
    const char* file;     // what the file holds afterwards
  };
  const Case cases[] = {
      {"the new copy spoiled", FormatInPlaceJournal(journal), "old old old\n", "new tex", "put back", "old old old\n"},
      {"both spoiled", FormatInPlaceJournal(journal), "old", "new", "unsettled", "mixed text\n"},
      // Neither the old text, the new, nor the new's start over the old:
      // another program wrote the file after the save was cut short.
      {"the file written since", FormatInPlaceJournal(journal), "old old old\n", "new text\n", "unsettled",
       "mixed text\n"},
      {"a journal that is none", "tavelon in-place save 1\nfile n.txt\n", "old old old\n", "new text\n", "unsettled",
       "mixed text\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("n.txt", "mixed text\n");
    dir.Write("state/1-2-3.journal", c.journal);
    dir.Write("state/1-2-3.old", c.oldCopy);
    dir.Write("state/1-2-3.new", c.newCopy);
    dir.Write("state/unrelated.old", "a user's file");
    const std::vector<SettledSave> settled = SettleInterruptedSaves(state);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].outcome,
              std::string(c.outcome) == "put back" ? SettledSave::Outcome::PutBack : SettledSave::Outcome::Unsettled);
    EXPECT_EQ(ScratchFolder::Read(notes), c.file);
    if (std::string(c.outcome) == "unsettled") {
      EXPECT_FALSE(settled[0].why.empty());
      EXPECT_EQ(FolderEntries(state),
                (std::vector<std::string>{"1-2-3.journal", "1-2-3.new", "1-2-3.old", "unrelated.old"}));
      EXPECT_EQ(ScratchFolder::Read(state + "/1-2-3.journal"), c.journal) << "kept as it was";
    } else {
      EXPECT_EQ(FolderEntries(state), std::vector<std::string>{"unrelated.old"});
    }
    std::filesystem::remove_all(state);
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
  }
}

// A save in progress holds its copy: a start meanwhile leaves it alone.
TEST(InPlaceSave, ASaveInProgressIsLeftAlone) {
  ScratchFolder dir;
  const std::string state = dir / "state", notes = dir.Write("n.txt", "old\n");
  ASSERT_EQ(::link(notes.c_str(), (dir / "m.txt").c_str()), 0);
  SetInPlaceSaveFolder(state);
  {
    AtomicFile out(LinuxPath{notes});
    ASSERT_TRUE(out.Write("new\n"));
    const pid_t child = ::fork();
    if (child == 0) ::_exit(SettleInterruptedSaves(state).empty() && FolderEntries(state).size() == 1 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another start touched the save in progress";
    EXPECT_TRUE(out.Commit()) << out.Error();
  }
  SetInPlaceSaveFolder({});
  EXPECT_EQ(ScratchFolder::Read(dir / "m.txt"), "new\n");
  EXPECT_EQ(FolderEntries(state), std::vector<std::string>{});
}

// A full disk: the save fails before a byte of the file changes.
TEST(InPlaceSave, AFullDiskFailsTheSaveWithTheFileAsItWas) {
  ScratchFolder dir;
  const std::string disk = dir / "disk";
  ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    testing_support::FullDisk full(disk);
    if (!full.Ready()) ::_exit(77);
    const std::string notes = disk + "/n.txt", old(20000, 'o');
    std::FILE* f = std::fopen(notes.c_str(), "wb");
    std::fwrite(old.data(), 1, old.size(), f);
    std::fclose(f);
    if (::link(notes.c_str(), (disk + "/m.txt").c_str()) != 0 || !full.Fill()) ::_exit(5);
    SetInPlaceSaveFolder(dir / "state");
    bool failed = false;
    {
      AtomicFile out(LinuxPath{notes});
      out.Write(std::string(200000, 'n'));
      failed = !out.Commit() && out.Failure() == WriteFailure::NoRoom;
    }
    const bool kept = ScratchFolder::Read(notes) == old && ScratchFolder::Read(disk + "/m.txt") == old;
    ::_exit(failed && kept ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file system can be mounted here (not root)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FolderEntries(dir / "state"), std::vector<std::string>{});
}

// The journal is read back only as it was written; anything else is
// refused, saying why.
TEST(InPlaceSave, TheJournalIsReadOnlyAsItWasWritten) {
  const InPlaceJournal journal{"/home/u/notes\nwith a line feed and a \\", 5, 0x0123456789abcdefu, 18446744073709551u,
                               1};
  const std::string text = FormatInPlaceJournal(journal);
  std::string error;
  EXPECT_EQ(ParseInPlaceJournal(text, &error), journal) << error;
  const std::string head = "tavelon in-place save 1\n", file = "file /n\n";
  const std::string refused[] = {
      "",
      text.substr(0, text.size() - 1),
      "tavelon in-place save 2\n" + text.substr(head.size()),
      head + "file n\nold 1 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "old 01 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "old +1 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "old 1 000000000000000A\nnew 1 0000000000000000\n",
      head + file + "old 1 00000000000000000\nnew 1 0000000000000000\n",
      head + file + "old 99999999999999999999 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "old 18446744073709551615 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "new 1 0000000000000000\nold 1 0000000000000000\n",
      head + "file /a\\tb\nold 1 0000000000000000\nnew 1 0000000000000000\n",
      head + file + "old 1 0000000000000000\nnew 1 0000000000000000\nmore\n",
      head + file + "old 1 0000000000000000 \nnew 1 0000000000000000\n",
  };
  for (const std::string& bad : refused) {
    error.clear();
    EXPECT_FALSE(ParseInPlaceJournal(bad, &error)) << bad;
    EXPECT_TRUE(error.starts_with("not a save's journal: ")) << error;
  }
}

}  // namespace
