#include "shell/researchfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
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

bool CopyBytes(int in, int out, ContentDigest& digest) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    const std::string_view bytes(buffer, static_cast<std::size_t>(n));
    if (!platform::WriteAllTo(out, bytes)) return false;
    digest.Add(bytes);
  }
}

enum class Copy { Done, NameTaken, TemporaryTaken, Failed };

// `from` is a regular file (checked by the caller); `temp` is the name in
// the target's folder that the journal holds for the copy under way.
// `copying` learns the copy as made, the source as copied and the digest
// of the bytes before the copy takes its name; false from it stops the
// copy. TemporaryTaken: a file has that name now (not the move's, which
// frees it after each copy), and the copy waits for another.
Copy CopyNoReplace(
    const std::string& from, const std::string& temp, const std::string& target,
    const std::function<bool(const struct stat& copy, const struct stat& source, std::uint64_t digest)>& copying) {
  struct stat there;
  if (::lstat(target.c_str(), &there) == 0) return Copy::NameTaken;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return Copy::Failed;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return Copy::Failed;
  }
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const bool taken = errno == EEXIST;
    ::close(in);
    return taken ? Copy::TemporaryTaken : Copy::Failed;
  }
  struct stat copy;
  ContentDigest digest;
  bool ok = CopyBytes(in, out, digest) && ::fchmod(out, st.st_mode & 0777) == 0 && ::fsync(out) == 0 &&
            ::fstat(out, &copy) == 0 && ::fstat(in, &st) == 0;
  ok = (::close(out) == 0) && ok;
  ::close(in);
  ok = ok && copying(copy, st, digest.Value());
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

// Two folders, each there, that are not one folder under two names (a
// link, a trailing separator): the only pair a move ever deletes between.
bool TwoFolders(const std::string& a, const std::string& b) {
  struct stat st;
  return ::stat(b.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         !SameFolder(a, b);
}

// Whether a file in the folder a move went to is that move's copy.
enum class Whose {
  Move,     // the copy as the move made it, unchanged: the move's to take back
  Other,    // none of the move's: another file has the name, or it is older
            // than the journal
  Unknown,  // a file a copy line names by device and inode that cannot be
            // proven the copy as made: changed since, perhaps another file
            // that took the freed inode number, or on a file system that
            // cannot tell when it was made
};

// What proves a file to be a move's copy as the move made it: the whole
// record of a copy line (device, inode, size, last write and the digest of
// its bytes), and that it was made by this run's own move or, for a dead
// run's journal, born no earlier than that journal, which only a file
// system that keeps birth times tells.
struct CopyProof {
  const std::vector<MoveJournal::Copy>& copies;
  bool thisRun = false;
  std::optional<Moment> journalBorn;  // a dead run's journal's birth
};

// Whether the file at `path` was born no earlier than a dead run's journal
// began; `told` says whether that could be told at all. Where the file
// system keeps no birth times it cannot: nothing there is proven the
// move's, since every other time of a file changes with a rename, a change
// of mode or a write, and a journal's own can be set back.
bool BornSince(const std::string& path, const std::optional<Moment>& journalBorn, bool& told) {
  Moment born;
  told = journalBorn && BirthOfFile(path, born);
  return told && born >= *journalBorn;
}

// Whose the file `name` in `to` is; `copy` learns the copy when it is the
// move's.
Whose WhoseCopy(const std::string& to, const std::string& name, const CopyProof& proof, FileIdentity& copy) {
  const std::string path = Join(to, name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Whose::Other;
  const FileIdentity now = IdentityOf(st);
  const auto named = [&](const MoveJournal::Copy& line) {
    return line.name == name && line.made.device == now.device && line.made.inode == now.inode;
  };
  const auto line = std::find_if(proof.copies.begin(), proof.copies.end(), named);
  if (line == proof.copies.end()) return Whose::Other;
  if (!proof.thisRun) {
    bool told = false;
    // The folder had it before the journal came: whatever the journal says.
    if (!BornSince(path, proof.journalBorn, told) && told) return Whose::Other;
    if (!told) return Whose::Unknown;
  }
  FileIdentity read;
  std::uint64_t digest = 0;
  const bool unchanged = std::any_of(line, proof.copies.end(), [&](const MoveJournal::Copy& c) {
    return named(c) && c.whole && c.made == now && DigestOfFile(path, read, digest) && read == c.made &&
           digest == c.digest;
  });
  if (!unchanged) return Whose::Unknown;
  copy = read;
  return Whose::Move;
}

// Whether the plain files `a` and `b`, each still the file its identity
// says, hold the same bytes.
bool SameBytes(const std::string& a, const FileIdentity& ia, const std::string& b, const FileIdentity& ib) {
  if (ia.size != ib.size) return false;
  const auto open = [](const std::string& path, const FileIdentity& identity) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || IdentityOf(st) != identity)) {
      ::close(fd);
      return -1;
    }
    return fd;
  };
  const int fa = open(a, ia), fb = fa < 0 ? -1 : open(b, ib);
  bool same = fa >= 0 && fb >= 0;
  const auto read = [](int fd, char* into, std::size_t count) {
    while (count > 0) {
      const ssize_t n = ::read(fd, into, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      into += n;
      count -= static_cast<std::size_t>(n);
    }
    return true;
  };
  std::vector<char> ba(65536), bb(65536);
  for (std::int64_t left = ia.size; same && left > 0;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, 65536));
    same = read(fa, ba.data(), want) && read(fb, bb.data(), want) &&
           std::equal(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(want), bb.begin());
    left -= static_cast<std::int64_t>(want);
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

// Copies under way that no move will name any more, in a folder a dead
// move left its journal in: only the names the journal wrote down before a
// file took them, each a plain file of the user's made since that journal
// began (a file the folder had before, or one of the move's shape that the
// journal never named, stays), and a second name of the journal itself,
// left by a kill as it was made. Returns the names whose birth the file
// system cannot tell, left as they are.
std::vector<std::string> RemoveMoveTemporaries(const std::string& folder, const MoveJournalFile& journal) {
  const std::optional<Moment> journalBorn = journal.Born();
  std::vector<std::string> named = journal.Left().temporaries, unknown;
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  for (const std::string& name : named) {
    const std::string path = Join(folder, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    bool told = false;
    if (BornSince(path, journalBorn, told))
      ::unlink(path.c_str());
    else if (!told)
      unknown.push_back(name);
  }
  if (DIR* dir = ::opendir(folder.c_str())) {
    std::vector<std::string> journalNames;
    while (const dirent* entry = ::readdir(dir)) {
      struct stat st;
      if (IsMoveTemporaryName(entry->d_name) && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(st.st_mode) && journal.IsJournal(st))
        journalNames.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : journalNames) ::unlink(Join(folder, name).c_str());
  }
  return unknown;
}

// Takes back the copies a move made in `to` that are still as it made them
// (a file that took such a name since is another's, and so is one older
// than the journal). Returns the names of those it could not prove its own.
std::vector<std::string> UndoMove(const std::string& to, const CopyProof& proof) {
  std::vector<std::string> unknown;
  for (const MoveJournal::Copy& copy : proof.copies) {
    FileIdentity made;
    const Whose whose = WhoseCopy(to, copy.name, proof, made);
    if (whose == Whose::Move) ::unlink(Join(to, copy.name).c_str());
    if (whose == Whose::Unknown) unknown.push_back(copy.name);
  }
  platform::SyncFolder(to);
  std::sort(unknown.begin(), unknown.end());
  unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
  return unknown;
}

// What a move wrote down: the folder its files came from, what proves its
// copies, and the files that arrived.
// A file the new folder held already under a source's name, another file
// with the source's bytes: it stands for the copy. Only the run that
// compared them knows it; a journal never speaks of it.
struct Found {
  std::string name;
  FileIdentity there;
};

// Whether the file `name` of `to` is one the move found there, unchanged
// since; `copy` learns it.
bool StillFound(const std::string& to, const std::string& name, const std::vector<Found>* found, FileIdentity& copy) {
  if (!found) return false;
  const auto it = std::find_if(found->begin(), found->end(), [&](const Found& f) { return f.name == name; });
  FileIdentity now;
  if (it == found->end() || !IdentityOfFile(Join(to, name), now) || now != it->there) return false;
  copy = now;
  return true;
}

// Whether the new folder's file `name` holds already what the old folder's
// does: a plain file of the user's, another than the source, with the same
// bytes. `there` learns it and `source` the source, as compared.
bool AlreadyThere(const std::string& from, const std::string& to, const std::string& name, FileIdentity& source,
                  FileIdentity& there) {
  const std::string path = Join(to, name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  there = IdentityOf(st);
  return IdentityOfFile(Join(from, name), source) && (source.device != there.device || source.inode != there.inode) &&
         SameBytes(Join(from, name), source, path, there);
}

struct MoveRecord {
  const std::string& from;
  CopyProof proof;
  const std::vector<MoveJournal::Arrived>& arrived;
  const std::vector<Found>* found = nullptr;  // this run's own move alone
};

// The files have arrived and the settings name `to`: the sources leave
// `from`, each only while it is still the file that was copied and its
// copy in `to` is the move's own (or the file this run found there with
// its bytes, unchanged), a different file with the same bytes, and the
// note says where they went. Two names of one folder (or an old
// folder gone) are no move: nothing is deleted, and nothing stayed behind.
void FinishMove(const MoveRecord& move, const std::string& to, ResearchMove& result) {
  const std::string& from = move.from;
  if (!TwoFolders(from, to)) return;
  ::unlink(Join(to, kMovedNote).c_str());
  // A source already gone went with a run that was cut short after it.
  bool went = false;
  for (const MoveJournal::Arrived& file : move.arrived) {
    const std::string source = Join(from, file.name);
    FileIdentity now, copy;
    // A journal that says more than happened deletes nothing that has no copy.
    const bool copied =
        WhoseCopy(to, file.name, move.proof, copy) == Whose::Move || StillFound(to, file.name, move.found, copy);
    if (copied && IdentityOfFile(source, now) && now == file.source &&
        (now.device != copy.device || now.inode != copy.inode) && SameBytes(source, now, Join(to, file.name), copy) &&
        ::unlink(source.c_str()) == 0) {
      result.moved.push_back(file.name);
      went = true;
    } else {
      struct stat st;
      const bool gone = ::lstat(source.c_str(), &st) != 0 && errno == ENOENT;
      if (!gone) result.leftBehind.push_back(file.name);
      went = went || (copied && gone);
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
SettledMove SettleLeftMove(const std::string& to, const MoveJournal& left, const std::optional<Moment>& journalBorn,
                           bool inUse) {
  SettledMove settled;
  const CopyProof proof{left.copies, false, journalBorn};
  if (left.switched || (left.complete && inUse)) {
    ResearchMove finished;
    FinishMove({left.from, proof, left.arrived}, to, finished);
    settled.leftBehind = std::move(finished.leftBehind);
  } else {
    settled.leftHere = UndoMove(to, proof);
    settled.undone = true;
  }
  return settled;
}

// Takes `folder`'s journal for this run once what a dead move left there
// is settled, with the copies that move had under way; a journal is made
// only when `makeWhenMissing`. False when no journal is this run's: none
// there, or a live run's, or none to be had. `settled` learns what the
// settling left.
bool HoldFolder(MoveJournalFile& journal, const std::string& folder, MoveSettling settling, bool makeWhenMissing,
                SettledMove& settled) {
  const MoveJournalFile::Taken taken = journal.Take(folder, makeWhenMissing);
  if (taken == MoveJournalFile::Taken::LeftOver) {
    settled = SettleLeftMove(folder, journal.Left(), journal.Born(), settling == MoveSettling::FolderInUse);
    for (std::string& name : RemoveMoveTemporaries(folder, journal)) settled.leftHere.push_back(std::move(name));
    std::sort(settled.leftHere.begin(), settled.leftHere.end());
  }
  return taken == MoveJournalFile::Taken::LeftOver || taken == MoveJournalFile::Taken::Fresh;
}

}  // namespace

SettledMove SettleMoveInto(const std::string& folder, MoveSettling settling) {
  // A folder without a journal holds nothing of a move: nothing is made
  // there, and nothing in it is taken for a move's.
  MoveJournalFile journal;
  SettledMove settled;
  HoldFolder(journal, folder, settling, false, settled);
  return settled;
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
  // What the dead move left there unproven keeps its names (below).
  MoveJournalFile journal;
  SettledMove ignored;
  // The name the copies take while under way, written down before a file
  // has it; when another file took it meanwhile, another name is.
  std::string temporary;
  const auto nameTemporary = [&] {
    const std::string name = NewMoveTemporaryName();
    temporary = Join(to, name);
    return journal.Add(JournalTemporary(name));
  };
  if (!HoldFolder(journal, to, MoveSettling::MoveRemembered, true, ignored) || !journal.Begin(from) ||
      !nameTemporary()) {
    result.copyFailed = true;
    result.leftBehind = names;
    return result;
  }
  // A group of which the new folder holds a file already stays whole in
  // the old folder: half of it would mix with the new folder's marks. A
  // file there that holds the old one's bytes is no other mark, though: it
  // is what a move cut short leaves where nothing proved its copies its
  // own (a file system without birth times), or a copy the user made. It
  // stands for its copy, and the rest of its group comes.
  std::vector<std::string> keptGroups;
  std::vector<Found> found;
  std::vector<MoveJournal::Arrived> copied;
  for (const std::string& name : names) {
    FileIdentity source, there;
    if (!NameTaken(to, name)) continue;
    if (!RecoveryFileHeld({to}, name) && AlreadyThere(from, to, name, source, there)) {
      found.push_back({name, there});
      copied.push_back({name, source});
    } else {
      keptGroups.push_back(GroupOf(name));
    }
  }
  const auto kept = [&](const std::string& name) {
    return std::find(keptGroups.begin(), keptGroups.end(), GroupOf(name)) != keptGroups.end();
  };
  std::erase_if(found, [&](const Found& f) { return kept(f.name); });
  std::erase_if(copied, [&](const MoveJournal::Arrived& a) { return kept(a.name); });
  std::vector<MoveJournal::Copy> copies;
  for (const std::string& name : names) {
    if (kept(name)) {
      result.leftBehind.push_back(name);
      continue;
    }
    if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.name == name; })) continue;
    const std::string source = Join(from, name);
    struct stat st;
    // A link or anything but a plain file is the user's arrangement: it stays.
    if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      result.leftBehind.push_back(name);
      continue;
    }
    MoveJournal::Arrived file{name, {}};
    auto noted = [&](const struct stat& copy, const struct stat& was, std::uint64_t digest) {
      file.source = IdentityOf(was);
      copies.push_back({name, IdentityOf(copy), digest});
      return journal.Add(JournalCopy(copies.back()));
    };
    Copy done = CopyNoReplace(source, temporary, Join(to, name), noted);
    for (int turn = 0; done == Copy::TemporaryTaken && turn < 4; ++turn)
      done = nameTemporary() ? CopyNoReplace(source, temporary, Join(to, name), noted) : Copy::Failed;
    switch (done) {
      case Copy::Done:
        copied.push_back(std::move(file));
        break;
      case Copy::NameTaken:
        result.leftBehind.push_back(name);
        break;
      case Copy::TemporaryTaken:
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
    UndoMove(to, {copies, true, {}});
    for (const MoveJournal::Arrived& file : copied) result.leftBehind.push_back(file.name);
  } else {
    // The new folder is the one in use from here on: the caller writes it
    // down before any file leaves the old folder.
    if (arrived) arrived();
    // A journal that cannot take the line is removed by this run all the
    // same; only a kill before that leaves it, to a start that finishes it
    // in the folder the settings name.
    journal.Add(JournalSwitched());
    FinishMove({from, {copies, true, {}}, copied, &found}, to, result);
  }
  journal.Remove();
  std::sort(result.moved.begin(), result.moved.end());
  std::sort(result.leftBehind.begin(), result.leftBehind.end());
  return result;
}

}  // namespace shell
