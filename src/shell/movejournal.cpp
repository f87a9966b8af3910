#include "shell/movejournal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "shell/researchfolder.h"

namespace shell {
namespace {

// The head of the journals this program writes, whose copy lines hold all
// a copy is known again by, and of the older ones, whose copy lines hold
// its device and inode alone.
constexpr std::string_view kHead = "tavelon move journal 2\n";
constexpr std::string_view kOlderHead = "tavelon move journal 1\n";
static_assert(kHead.size() == kOlderHead.size());
// A journal names each file twice in a line of its own; a folder of the
// program's files needs far less than this.
constexpr std::size_t kJournalLimit = 8u << 20;
// No folder the system can open has a longer path.
constexpr std::size_t kLongestFolder = PATH_MAX;

// Reads the words of one journal line, the name last.
class Line {
 public:
  explicit Line(std::string_view text) : text_(text) {}
  template <typename Number>
  bool Read(Number& value) {
    const char* end = text_.data() + text_.size();
    const auto [next, error] = std::from_chars(text_.data(), end, value);
    if (error != std::errc() || next == end || *next != ' ') return false;
    text_.remove_prefix(static_cast<std::size_t>(next - text_.data()) + 1);
    return true;
  }
  // The rest: one of the program's names.
  bool Name(std::string& name) {
    if (!IsResearchFileName(text_)) return false;
    name = std::string(text_);
    return true;
  }

 private:
  std::string_view text_;
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < kJournalLimit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

Moment MomentOf(const struct statx_timestamp& t) { return {t.tv_sec, t.tv_nsec}; }

// The birth of what `fd` (or `path` from the working folder) names, where
// the file system keeps one.
std::optional<Moment> BirthOf(int fd, const char* path, int flags) {
  struct statx sx;
  if (::statx(fd, path, flags, STATX_BTIME, &sx) != 0 || (sx.stx_mask & STATX_BTIME) == 0) return std::nullopt;
  return MomentOf(sx.stx_btime);
}

// The folder of a Linux path, where a backslash is a letter of a name.
void SyncFolderOf(const std::string& path) { platform::SyncFolder(path.substr(0, path.rfind('/') + 1)); }

std::string Join(const std::string& folder, std::string_view name) {
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + std::string(name);
}

// A new journal in `folder`, whole (empty) and locked before it has its
// name `path`, which it takes without replacing anything: no other run ever
// sees it unlocked. -1, errno telling why, when it cannot be had (EEXIST:
// another run made one meanwhile). Made without a name where the system
// can, so that a kill leaves nothing behind; else under a temporary name
// of the move's, left at once (a kill before that leaves it a second name
// of the journal, which a settling knows by its inode).
int MakeJournal(const std::string& folder, const std::string& path) {
  for (const bool unnamed : {true, false}) {
    std::string temp;
    if (!unnamed) temp = Join(folder, std::string(kMoveTemporaryPrefix) + "XXXXXX");
    const int fd =
        unnamed ? ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && unnamed) continue;
    if (fd < 0) return -1;
    const bool whole = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fsync(fd) == 0;
    const std::string name = unnamed ? "/proc/self/fd/" + std::to_string(fd) : temp;
    const bool linked = whole && ::linkat(AT_FDCWD, name.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    const int error = errno;
    if (!unnamed) ::unlink(temp.c_str());
    if (linked) return fd;
    ::close(fd);
    // An unnamed file with no /proc to name it by: a temporary name, then.
    if (unnamed && whole && error == ENOENT) continue;
    errno = error;
    return -1;
  }
  return -1;
}

}  // namespace

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool IdentityOfFile(const std::string& path, FileIdentity& identity) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  identity = IdentityOf(st);
  return true;
}

bool BirthOfFile(const std::string& path, Moment& born) {
  const std::optional<Moment> birth = BirthOf(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
  if (birth) born = *birth;
  return birth.has_value();
}

void ContentDigest::Add(std::string_view bytes) {
  for (const char c : bytes) {
    value_ ^= static_cast<unsigned char>(c);
    value_ *= 0x100000001b3u;
  }
}

bool DigestOfFile(const std::string& path, FileIdentity& identity, std::uint64_t& digest) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat before, after;
  ContentDigest bytes;
  bool read = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  char buffer[65536];
  while (read) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      read = n == 0;
      break;
    }
    bytes.Add(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  // Written to while it was read: not the file it was.
  read = read && ::fstat(fd, &after) == 0 && IdentityOf(after) == IdentityOf(before);
  ::close(fd);
  if (!read) return false;
  identity = IdentityOf(before);
  digest = bytes.Value();
  return true;
}

namespace {

constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTemporaryTail = 6;

}  // namespace

bool IsMoveTemporaryName(std::string_view name) {
  if (!name.starts_with(kMoveTemporaryPrefix) || name.size() != kMoveTemporaryPrefix.size() + kTemporaryTail)
    return false;
  name.remove_prefix(kMoveTemporaryPrefix.size());
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return kTemporaryLetters.find(c) != std::string_view::npos; });
}

std::string NewMoveTemporaryName() {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kTemporaryLetters.size() - 1);
  std::string name(kMoveTemporaryPrefix);
  for (std::size_t i = 0; i < kTemporaryTail; ++i) name += kTemporaryLetters[letter(random)];
  return name;
}

std::string JournalHead(const std::string& from) {
  // The folder's length first: a folder's name may hold a line end.
  return std::string(kHead) + "from " + std::to_string(from.size()) + " " + from + "\n";
}

namespace {

// A file's identity as a line holds it, the words each followed by a blank.
std::string IdentityWords(const FileIdentity& f) {
  return std::to_string(f.device) + " " + std::to_string(f.inode) + " " + std::to_string(f.size) + " " +
         std::to_string(f.modifiedSeconds) + " " + std::to_string(f.modifiedNanoseconds) + " ";
}

bool ReadIdentity(Line& line, FileIdentity& f) {
  return line.Read(f.device) && line.Read(f.inode) && line.Read(f.size) && line.Read(f.modifiedSeconds) &&
         line.Read(f.modifiedNanoseconds);
}

}  // namespace

std::string JournalCopy(const MoveJournal::Copy& copy) {
  return "copy " + IdentityWords(copy.made) + std::to_string(copy.digest) + " " + copy.name + "\n";
}

std::string JournalTemporary(std::string_view name) { return "temporary " + std::string(name) + "\n"; }

std::string JournalComplete(const std::vector<MoveJournal::Arrived>& arrived) {
  std::string lines;
  for (const MoveJournal::Arrived& a : arrived) lines += "arrived " + IdentityWords(a.source) + a.name + "\n";
  return lines + "complete\n";
}

std::string JournalSwitched() { return "switched\n"; }

MoveJournal ParseMoveJournal(std::string_view bytes) {
  MoveJournal journal;
  const auto damaged = [] {
    MoveJournal none;
    none.damaged = true;
    return none;
  };
  // Cut within the head (a journal made, and killed before it held
  // anything) reads as a journal without copies.
  const bool older = bytes.starts_with(kOlderHead);
  if (!older && !bytes.starts_with(kHead))
    return kHead.starts_with(bytes) || kOlderHead.starts_with(bytes) ? journal : damaged();
  bytes.remove_prefix(kHead.size());
  constexpr std::string_view from = "from ";
  if (!bytes.starts_with(from)) return from.starts_with(bytes) ? journal : damaged();
  bytes.remove_prefix(from.size());
  std::size_t length = 0;
  const auto [next, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), length);
  const std::size_t digits = static_cast<std::size_t>(next - bytes.data());
  if (digits == bytes.size() && digits < 20) return journal;
  if (error != std::errc() || *next != ' ' || length > kLongestFolder) return damaged();
  // The folder's bytes, then its line end: fewer is a line cut short.
  if (length >= bytes.size() - digits - 1) return journal;
  bytes.remove_prefix(digits + 1);
  const std::string_view folder = bytes.substr(0, length);
  if (bytes[length] != '\n' || !folder.starts_with('/') || folder.find('\0') != std::string_view::npos)
    return damaged();
  journal.from = std::string(folder);
  bytes.remove_prefix(length + 1);

  std::vector<MoveJournal::Arrived> arrived;
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    const std::string_view text = bytes.substr(0, end);
    bool understood = true;
    if (journal.complete) {
      // Nothing follows but the switch to the new folder, once.
      understood = text == "switched" && !journal.switched;
      journal.switched = understood;
    } else if (text == "complete") {
      journal.complete = true;
      journal.arrived = std::move(arrived);
    } else if (text.starts_with("copy ")) {
      Line line(text.substr(5));
      MoveJournal::Copy copy;
      copy.whole = !older;
      understood = older ? line.Read(copy.made.device) && line.Read(copy.made.inode) && line.Name(copy.name)
                         : ReadIdentity(line, copy.made) && line.Read(copy.digest) && line.Name(copy.name);
      if (understood) journal.copies.push_back(std::move(copy));
    } else if (text.starts_with("temporary ")) {
      // Named before a file took the name; the older form named none.
      const std::string_view name = text.substr(10);
      understood = !older && IsMoveTemporaryName(name);
      if (understood) journal.temporaries.emplace_back(name);
    } else if (text.starts_with("arrived ")) {
      Line line(text.substr(8));
      MoveJournal::Arrived a;
      understood = ReadIdentity(line, a.source) && line.Name(a.name);
      if (understood) arrived.push_back(std::move(a));
    } else {
      understood = false;
    }
    // A line the program never writes: what the journal says of the copies
    // cannot be told any more.
    if (!understood) return damaged();
  }
  // What is left is the last line, cut short by the kill: the copy it was
  // to name had not taken its name yet.
  return journal;
}

MoveJournalFile::Taken MoveJournalFile::Take(const std::string& folder, bool makeWhenMissing) {
  Remove();
  const std::string path = Join(folder, kMoveJournal);
  // A few turns at most: each is lost only to another run that made or
  // removed the journal in between.
  for (int turn = 0; turn < 8; ++turn) {
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0) {
      if (errno != ENOENT) return Taken::Refused;
      if (!makeWhenMissing) return Taken::None;
      const int fd = MakeJournal(folder, path);
      if (fd >= 0) {
        SyncFolderOf(path);
        path_ = path;
        fd_ = fd;
        left_ = {};
        return Taken::Fresh;
      }
      if (errno == EEXIST) continue;
      return Taken::Refused;
    }
    // Only a plain file of the user's own is a journal: a link, a pipe or
    // a device of that name is opened never, another user's file never
    // taken.
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return Taken::Refused;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      return Taken::Refused;
    }
    struct stat held;
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) {
      ::close(fd);
      return Taken::Refused;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Taken::Busy : Taken::Refused;
    }
    // The lock is the journal's only while the name still leads to it: a
    // run that settled it may have removed it since, and another made anew.
    struct stat now;
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
      ::close(fd);
      continue;
    }
    // A journal the program did not write (damaged, or far longer than any
    // it writes) cannot tell the move's copies from the folder's files: it
    // stays as it is, and so does everything it might speak of.
    MoveJournal left =
        held.st_size <= static_cast<off_t>(kJournalLimit) ? ParseMoveJournal(ReadAll(fd)) : MoveJournal{};
    if (held.st_size > static_cast<off_t>(kJournalLimit) || left.damaged) {
      ::close(fd);
      return Taken::Refused;
    }
    path_ = path;
    fd_ = fd;
    left_ = std::move(left);
    return Taken::LeftOver;
  }
  return Taken::Busy;
}

std::optional<Moment> MoveJournalFile::Born() const {
  if (fd_ < 0) return std::nullopt;
  return BirthOf(fd_, "", AT_EMPTY_PATH);
}

bool MoveJournalFile::IsJournal(const struct stat& st) const {
  struct stat held;
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino;
}

bool MoveJournalFile::Begin(const std::string& from) {
  if (fd_ < 0 || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  left_ = {};
  return Add(JournalHead(from));
}

bool MoveJournalFile::Add(std::string_view lines) {
  return fd_ >= 0 && ::lseek(fd_, 0, SEEK_END) >= 0 && platform::WriteAllTo(fd_, lines) && ::fdatasync(fd_) == 0;
}

void MoveJournalFile::Remove() {
  if (fd_ < 0) return;
  // Removed while still locked: a run that opened it meanwhile finds the
  // name gone once it holds the lock.
  ::unlink(path_.c_str());
  SyncFolderOf(path_);
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  left_ = {};
}

}  // namespace shell
