#include "shell/researchfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/damagedfiles.h"
#include "platform/filename.h"
#include "platform/readwholefile.h"
#include "platform/userfolders.h"
#include "shell/movejournal.h"
#include "shell/notesrecovery.h"

namespace shell {
namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
}

bool CopyBytes(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!platform::WriteAllTo(out, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
  }
}

enum class Copy { Done, NameTaken, Failed };

// `from` is a regular file (checked by the caller). `copying` learns the
// copy (its device and inode) and the source as copied before the copy
// takes its name; false from it stops the copy.
Copy CopyNoReplace(const std::string& from, const std::string& toFolder, const std::string& target,
                   const std::function<bool(const struct stat& copy, const struct stat& source)>& copying) {
  struct stat there;
  if (::lstat(target.c_str(), &there) == 0) return Copy::NameTaken;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return Copy::Failed;
  struct stat st;
  std::string temp = Join(toFolder, std::string(kMoveTemporaryPrefix) + "XXXXXX");
  const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) ? ::mkostemp(temp.data(), O_CLOEXEC) : -1;
  if (out < 0) {
    ::close(in);
    return Copy::Failed;
  }
  struct stat copy;
  bool ok = CopyBytes(in, out) && ::fchmod(out, st.st_mode & 0777) == 0 && ::fsync(out) == 0 &&
            ::fstat(out, &copy) == 0 && ::fstat(in, &st) == 0;
  ok = (::close(out) == 0) && ok;
  ::close(in);
  ok = ok && copying(copy, st);
  if (ok && platform::RenameWithoutReplacing(temp, target)) return Copy::Done;
  const bool taken = errno == EEXIST;
  ::unlink(temp.c_str());
  return ok && taken ? Copy::NameTaken : Copy::Failed;
}

// Files that only make sense together: the annotation addresses point into
// the annotation texts, and the highlight address files belong to the
// categories by id. A group moves whole or not at all.
std::string GroupOf(std::string name) {
  // A damaged file's copy goes with the file.
  if (const std::string_view file = platform::FileOfDamagedCopy(name); !file.empty()) name = std::string(file);
  if (name == "TvAntDat.cdf" || name == "TvAntAdr.cdf") return "annotations";
  if (name == "HilitDat.cdf" || name.compare(0, 3, "HlA") == 0) return "highlights";
  return name;
}

// A kept notes name that a running program claimed is taken before its
// file is written.
bool NameTaken(const std::string& folder, const std::string& name) {
  struct stat st;
  return ::lstat(Join(folder, name).c_str(), &st) == 0 || RecoveryFileHeld({folder}, name);
}

std::vector<std::string> ResearchFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir))
    if (IsResearchFileName(entry->d_name)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string ResearchFolderPath(std::string_view text) {
  if (text.empty() || text.find('\0') != std::string_view::npos) return {};
  std::string path(text);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path[0] == '/' ? path : std::string();
}

bool PrepareResearchFolder(std::string_view text) {
  const std::string path = ResearchFolderPath(text);
  return !path.empty() && platform::CreatePrivateFolders(path) && platform::FolderTakesFiles(path);
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

namespace {

// "Tavelon-YYYYMMDD-HHMMSS.pdf", "-<n>" before ".pdf" when the name was
// taken: the printout's own name.
bool IsPrintoutName(std::string_view name) {
  constexpr std::string_view head = "Tavelon-", tail = ".pdf";
  if (!name.starts_with(head) || !name.ends_with(tail)) return false;
  std::string_view stamp = name.substr(head.size(), name.size() - head.size() - tail.size());
  if (stamp.size() < 15 || !AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9, 6)))
    return false;
  stamp.remove_prefix(15);
  return stamp.empty() ||
         (stamp.size() >= 2 && stamp.size() <= 6 && stamp[0] == '-' && stamp[1] != '0' && AllDigits(stamp.substr(1)));
}

// A note is a line; anything longer is no note of ours.
constexpr std::size_t kNoteLimit = 4096;

}  // namespace

bool IsResearchFileName(std::string_view name) {
  if (IsMarksFileName(name) || IsRecoveryFileName(name) || IsPrintoutName(name)) return true;
  // A damaged marks file's copies, beside it.
  const std::string_view file = platform::FileOfDamagedCopy(name);
  return !file.empty() && IsMarksFileName(file);
}

bool IsMarksFileName(std::string_view name) {
  if (name == "TvAntDat.cdf" || name == "TvAntAdr.cdf" || name == "HilitDat.cdf" || name == "BokMrkDat.cdf")
    return true;
  // HlA00000.cdf .. HlA99999.cdf: a highlight category's addresses.
  if (name.size() == 12 && name.substr(0, 3) == "HlA" && name.substr(8) == ".cdf") return AllDigits(name.substr(3, 5));
  // ViwFlg1.txt .. ViwFlg75.txt: a book view's state, numbered from 1.
  if (name.size() > 10 && name.substr(0, 6) == "ViwFlg" && name.substr(name.size() - 4) == ".txt") {
    const std::string_view number = name.substr(6, name.size() - 10);
    if (!AllDigits(number) || number[0] == '0' || number.size() > 2) return false;
    const int book = std::atoi(std::string(number).c_str());
    return book >= 1 && book <= 75;
  }
  return false;
}

std::string MovedNoteFolder(std::string_view note) {
  const std::size_t end = note.find('\n');
  return ResearchFolderPath(note.substr(0, end == std::string_view::npos ? note.size() : end));
}

bool HoldsResearchFiles(const std::string& folder) { return !ResearchFilesIn(folder).empty(); }

std::string FolderFilesWentTo(const std::string& folder) {
  if (HoldsResearchFiles(folder)) return {};
  const std::string path = Join(folder, kMovedNote);
  // Only a plain file: opening a pipe of that name would wait for a writer
  // and hold up the start.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string note;
  if (platform::ReadWholeFile(platform::ExactName(path), kNoteLimit, note) != platform::ReadStatus::Ok || note.empty())
    return {};
  const std::string went = MovedNoteFolder(note);
  if (went.empty() || SameFolder(went, folder) || !HoldsResearchFiles(went)) return {};
  return went;
}

namespace {

// Copies under way that no move will name any more: the move that made
// them is over (the caller holds the folder's journal).
void RemoveMoveTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> strays;
  while (const dirent* entry = ::readdir(dir))
    if (std::string_view(entry->d_name).starts_with(kMoveTemporaryPrefix)) strays.emplace_back(entry->d_name);
  ::closedir(dir);
  for (const std::string& name : strays) {
    const std::string path = Join(folder, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
  }
}

// Takes back the copies a move made in `to` that are still as it made them
// (a file that took such a name since is another's).
void UndoMove(const std::string& to, const std::vector<MoveJournal::Copy>& copies) {
  for (const MoveJournal::Copy& copy : copies) {
    const std::string path = Join(to, copy.name);
    FileIdentity now;
    if (IdentityOfFile(path, now) && now.device == copy.device && now.inode == copy.inode) ::unlink(path.c_str());
  }
  platform::SyncFolder(to);
}

// The files have arrived and the settings name `to`: the sources leave
// `from`, each only while it is still the file that was copied, and the
// note says where they went.
void FinishMove(const std::string& from, const std::string& to, const std::vector<MoveJournal::Arrived>& arrived,
                ResearchMove& result) {
  ::unlink(Join(to, kMovedNote).c_str());
  // A source already gone went with a run that was cut short after it.
  bool went = false;
  for (const MoveJournal::Arrived& file : arrived) {
    const std::string source = Join(from, file.name);
    FileIdentity now, copy;
    // The copy is there, as long as its source: a journal that says more
    // than happened deletes nothing that has no copy.
    const bool copied = IdentityOfFile(Join(to, file.name), copy) && copy.size == file.source.size;
    if (copied && IdentityOfFile(source, now) && now == file.source && ::unlink(source.c_str()) == 0) {
      result.moved.push_back(file.name);
      went = true;
    } else {
      result.leftBehind.push_back(file.name);
      struct stat st;
      went = went || (copied && ::lstat(source.c_str(), &st) != 0 && errno == ENOENT);
    }
  }
  // Where they went, for a start that still reads the old folder. The note
  // is the program's own file: a link planted under its name is never
  // written through.
  if (went) {
    platform::AtomicFile note(platform::LinuxPath{Join(from, kMovedNote)}, platform::WriteTarget::OwnName);
    note.Write(to + "\n");
    note.Commit();
  }
  platform::SyncFolder(from);
}

// A journal a dead move left: finished once the move had passed the
// settings (or had copied everything into the folder the settings name),
// undone otherwise.
void SettleLeftMove(const std::string& to, const MoveJournal& left, bool inUse) {
  if (left.switched || (left.complete && inUse)) {
    ResearchMove ignored;
    FinishMove(left.from, to, left.arrived, ignored);
  } else {
    UndoMove(to, left.copies);
  }
}

// Takes `folder`'s journal for this run once what a dead move left there
// is settled and the copies no move will name are gone; a folder the
// settings name is taken only when it holds a journal. False when no
// journal is this run's: none there, or a live run's, or none to be had.
bool HoldFolder(MoveJournalFile& journal, const std::string& folder, MoveSettling settling) {
  const bool inUse = settling == MoveSettling::FolderInUse;
  const MoveJournalFile::Taken taken = journal.Take(folder, !inUse);
  if (taken == MoveJournalFile::Taken::LeftOver) SettleLeftMove(folder, journal.Left(), inUse);
  const bool held = taken == MoveJournalFile::Taken::LeftOver || taken == MoveJournalFile::Taken::Fresh;
  if (held) RemoveMoveTemporaries(folder);
  return held;
}

}  // namespace

void SettleMoveInto(const std::string& folder, MoveSettling settling) {
  MoveJournalFile journal;
  HoldFolder(journal, folder, settling);
}

ResearchMove MoveResearchFiles(const std::string& from, const std::string& to, const std::function<void()>& arrived) {
  ResearchMove result;
  if (SameFolder(from, to)) {
    result.sameFolder = true;
    return result;
  }
  std::vector<std::string> names = ResearchFilesIn(from);
  // The notes a running program keeps are that program's to write: they
  // stay (this run keeps its own anew in the new folder).
  std::erase_if(names, [&](const std::string& name) { return RecoveryFileHeld({from}, name); });
  // The journal first: another run's move into the folder, live, is left
  // alone; a dead one is finished or undone before any file is copied, so
  // its copies are never taken for files of the folder.
  MoveJournalFile journal;
  if (!HoldFolder(journal, to, MoveSettling::MoveRemembered) || !journal.Begin(from)) {
    result.copyFailed = true;
    result.leftBehind = names;
    return result;
  }
  // A group of which the new folder holds a file already stays whole in
  // the old folder: half of it would mix with the new folder's marks.
  std::vector<std::string> keptGroups;
  for (const std::string& name : names)
    if (NameTaken(to, name)) keptGroups.push_back(GroupOf(name));
  std::vector<MoveJournal::Copy> copies;
  std::vector<MoveJournal::Arrived> copied;
  for (const std::string& name : names) {
    if (std::find(keptGroups.begin(), keptGroups.end(), GroupOf(name)) != keptGroups.end()) {
      result.leftBehind.push_back(name);
      continue;
    }
    const std::string source = Join(from, name);
    struct stat st;
    // A link or anything but a plain file is the user's arrangement: it stays.
    if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      result.leftBehind.push_back(name);
      continue;
    }
    MoveJournal::Arrived file{name, {}};
    auto noted = [&](const struct stat& copy, const struct stat& was) {
      file.source = IdentityOf(was);
      const FileIdentity made = IdentityOf(copy);
      copies.push_back({name, made.device, made.inode});
      return journal.Add(JournalCopy(copies.back()));
    };
    switch (CopyNoReplace(source, to, Join(to, name), noted)) {
      case Copy::Done:
        copied.push_back(std::move(file));
        break;
      case Copy::NameTaken:
        result.leftBehind.push_back(name);
        break;
      case Copy::Failed:
        result.leftBehind.push_back(name);
        result.copyFailed = true;
        break;
    }
  }
  platform::SyncFolder(to);
  if (!result.copyFailed && !journal.Add(JournalComplete(copied))) result.copyFailed = true;
  if (result.copyFailed) {
    // Half a move would split the marks between two folders: the copies go
    // again and every file stays in the old folder.
    UndoMove(to, copies);
    for (const MoveJournal::Arrived& file : copied) result.leftBehind.push_back(file.name);
  } else {
    // The new folder is the one in use from here on: the caller writes it
    // down before any file leaves the old folder.
    if (arrived) arrived();
    // A journal that cannot take the line is removed by this run all the
    // same; only a kill before that leaves it, to a start that finishes it
    // in the folder the settings name.
    journal.Add(JournalSwitched());
    FinishMove(from, to, copied, result);
  }
  journal.Remove();
  std::sort(result.leftBehind.begin(), result.leftBehind.end());
  return result;
}

}  // namespace shell
