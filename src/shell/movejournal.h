// The journal a research-folder move keeps in the folder its files go to.
// A move copies every file before the settings name the new folder, so a
// move cut short (a kill, a power cut) leaves whole copies there that are
// no run's marks: the journal tells them from the files of the folder and
// says how far the move came, and it is locked while its move lives, so a
// move of another run beside this one (the instance lock is per profile) is
// never taken for a dead one.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The journal's name in the folder the files go to. It is none of the
// program's research files, so no move ever takes it along.
inline constexpr const char* kMoveJournal = ".tavelon-moving";
// The copies under way, before they take their names: the prefix and six
// letters or digits chosen at random, written down in the journal before a
// file takes the name.
inline constexpr std::string_view kMoveTemporaryPrefix = ".tavelon-move-";

// A file as it was when the move saw it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const struct stat& st);
// The identity of what `path` names (a link itself, not where it leads);
// false when nothing does or it is no plain file.
bool IdentityOfFile(const std::string& path, FileIdentity& identity);

// When a file came to be: its birth, which cannot be set by hand. A
// move's copies are never older than its journal; a file the user had
// before a journal was planted or restored beside it is.
struct Moment {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  auto operator<=>(const Moment&) const = default;
};
// False when nothing is under `path` (a link itself is looked at) or its
// file system keeps no birth time (ramfs, ext4 with 128-byte inodes): no
// other time tells when a file came to be, as a rename, a change of mode
// or a write changes them all, and a journal's own can be set back.
bool BirthOfFile(const std::string& path, Moment& born);

// A file's bytes reduced to 64 bits (FNV-1a): what a journal keeps of a
// copy to know it again, unchanged, after a kill.
class ContentDigest {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325u;
};
// The plain file `path` (a link itself is never followed) as it is: its
// identity and the digest of its bytes, read whole while it stayed that
// file. False when it is none, or changed while it was read.
bool DigestOfFile(const std::string& path, FileIdentity& identity, std::uint64_t& digest);

// A copy under way, as a move names it: the prefix and six letters or
// digits. Only such names, and only those a journal names, are ever
// removed as a dead move's.
bool IsMoveTemporaryName(std::string_view name);
// A name of that shape, chosen at random.
std::string NewMoveTemporaryName();

struct MoveJournal {
  // The folder the files came from.
  std::string from;
  // Written down before each copy takes its name: the copy as the move
  // made it (device, inode, size and last write) and its bytes' digest. A
  // file of that name that is still all of this is the move's copy as made.
  // A journal of the older form wrote device and inode alone (`whole`
  // false), which a file made since may share: a file system may give a
  // freed inode number to the next file at once, and a copy may be written
  // to in place. Such a line proves nothing.
  struct Copy {
    std::string name;
    FileIdentity made;
    std::uint64_t digest = 0;
    bool whole = true;
  };
  std::vector<Copy> copies;
  // The names the copies under way took, each written down before a file
  // took it: what a kill in the middle of a copy leaves (a journal of an
  // earlier version names none, and its temporaries stay).
  std::vector<std::string> temporaries;
  // Once every copy arrived: the names that did (a name the folder already
  // held kept its file), each with its source as it was copied, so that
  // finishing the move deletes no source that changed since.
  struct Arrived {
    std::string name;
    FileIdentity source;
  };
  std::vector<Arrived> arrived;
  bool complete = false;  // every copy arrived
  bool switched = false;  // the settings were told the new folder
  // Holds a line the program never writes (a cut last line is no damage):
  // nothing it says can be trusted, and it is read as saying nothing.
  bool damaged = false;
};

// The journal's lines. A journal cut off anywhere reads as far as its last
// whole line; one with a line the program never writes is `damaged`.
std::string JournalHead(const std::string& from);
std::string JournalCopy(const MoveJournal::Copy& copy);
std::string JournalTemporary(std::string_view name);
std::string JournalComplete(const std::vector<MoveJournal::Arrived>& arrived);
std::string JournalSwitched();
MoveJournal ParseMoveJournal(std::string_view bytes);

// A run's hold on the journal of one folder: made afresh or taken over from
// a move that died, locked while the hold lasts, removed when it ends.
class MoveJournalFile {
 public:
  enum class Taken {
    Fresh,     // there was none: this run's, empty
    LeftOver,  // a dead move's: its journal in Left()
    None,      // there was none and none was asked for
    Busy,      // a live run's (its move or its settling)
    Refused,   // no journal of ours can be had: a link, a pipe, another
               // user's file, a damaged journal, a folder that takes no file
  };
  MoveJournalFile() = default;
  MoveJournalFile(const MoveJournalFile&) = delete;
  MoveJournalFile& operator=(const MoveJournalFile&) = delete;
  ~MoveJournalFile() { Remove(); }

  Taken Take(const std::string& folder, bool makeWhenMissing);
  const MoveJournal& Left() const { return left_; }
  // The birth of the journal file held; none where the file system keeps
  // no birth times. A copy older than this is none of the move's. A
  // left-over journal that Begin starts over keeps the dead run's birth,
  // earlier than this run's move: its copy lines, which name each copy's
  // size, time and digest, are what tell this move's copies.
  std::optional<Moment> Born() const;
  // Whether `st` is the journal file held (under any of its names).
  bool IsJournal(const struct stat& st) const;
  // Starts this run's journal over what the hold has; then adds to it.
  // Each is on disk when it returns true.
  bool Begin(const std::string& from);
  bool Add(std::string_view lines);
  // Removes the journal and lets go of it.
  void Remove();

 private:
  std::string path_;
  int fd_ = -1;
  MoveJournal left_;
};

}  // namespace shell
