/*
 * Saves a file by writing into it where it stands, so that an interruption can be mended.
 * InPlaceSave gathers the new text in a locked private copy; Commit also copies the old text,
 * publishes a journal with the sizes and digests of both, and only then overwrites the target.
 * Until the journal has its final name the target's text is untouched; from then on, one of the
 * copies can complete or undo the write. SettleInterruptedSaves goes through the folder later,
 * skips saves still locked, and lets SettleJournal decide the rest by comparing digests.
 */
#include "platform/inplacesave.h"

#include "platform/atomicfile.h"
#include "platform/userfolders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// The endings of one save's files, put after a common stem. ".journal.part" does not end in
// ".journal", so a half-written journal is not taken for a finished one.
constexpr std::string_view kJournalEnd = ".journal";
constexpr std::string_view kJournalPartEnd = ".journal.part";
constexpr std::string_view kOldEnd = ".old";
constexpr std::string_view kNewEnd = ".new";
constexpr std::string_view kJournalHead = "tavelon in-place save 1";
// A journal is four short lines; anything larger is not one.
constexpr std::size_t kLongestJournal = 64 * 1024;
// Files are copied and compared 1 MiB at a time, so memory use does not grow with their size.
constexpr std::size_t kChunk = 1 << 20;

// Empty means that no folder was set and InPlaceSaveFolder works out the default.
std::string& FolderSet() {
  static std::string folder;
  return folder;
}

void (*stepHook)(int) = nullptr;

// Steps mark the points where a save can be cut: 1 copy made, 2 text added, 3 new copy synced, 4
// old text copied, 5 journal written, 6 journal named, 7 first chunk in the target, 8 last chunk
// in, 9 target synced, 10 journal removed.
void Step(int step) {
  if (stepHook) stepHook(step);
}

bool InGroups(gid_t gid) {
  // The effective group is tested by itself because getgroups need not list it.
  if (gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

int OpenPrivate(const std::string& path, int flags) {
  // O_EXCL makes an existing name fail with EEXIST, links included, so Begin can try another one
  // and no other save's file is reused.
  return ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The size and digest of what `fd` holds from its start; false when it
// cannot be read.
bool MeasureFile(int fd, std::uint64_t& size, std::uint64_t& digest) {
  std::string chunk(kChunk, '\0');
  size = 0;
  digest = kFreshDigest;
  for (;;) {
    // The running size is also the read offset. pread leaves the descriptor's own position alone,
    // so one file can be measured repeatedly.
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    digest = DigestOf(std::string_view(chunk.data(), static_cast<std::size_t>(n)), digest);
    size += static_cast<std::uint64_t>(n);
  }
}

// Writes the first `size` bytes of `from` over `to` from its start, cuts
// `to` there and syncs it; `step` is called after the first chunk. False
// with errno at the first call that fails.
bool Overwrite(int to, int from, std::uint64_t size, int stepAfterFirstChunk = 0) {
  std::string chunk(kChunk, '\0');
  std::uint64_t at = 0;
  while (at < size) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - at));
    const ssize_t n = ::pread(from, chunk.data(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the copy is shorter than it was
      return false;
    }
    // pwrite may take fewer bytes than offered; the inner loop sends the rest at its matching
    // offset before more is read.
    for (std::size_t done = 0; done < static_cast<std::size_t>(n);) {
      const ssize_t w =
          ::pwrite(to, chunk.data() + done, static_cast<std::size_t>(n) - done, static_cast<off_t>(at + done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;
        return false;
      }
      done += static_cast<std::size_t>(w);
    }
    // Tested before `at` moves on, so it fires once, after the first chunk. An empty text skips
    // this step but still reaches the next one.
    if (at == 0 && stepAfterFirstChunk) Step(stepAfterFirstChunk);
    at += static_cast<std::uint64_t>(n);
  }
  if (stepAfterFirstChunk) Step(stepAfterFirstChunk + 1);
  // Cutting comes last, so until then a longer old text keeps its tail. HoldsNewOverOld expects
  // this shape of an interrupted write.
  return ::ftruncate(to, static_cast<off_t>(size)) == 0 && ::fsync(to) == 0;
}

// A save's name in the folder: "<pid>-<salt>-<counter>", as a writer gives it.
std::string NewSaveName() {
  // The counter separates saves within a process and the salt separates processes that get the
  // same pid, giving names such as "4121-90210-0".
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) + "-" + std::to_string(counter++);
}

// Accepts exactly three runs of 1 to 10 digits; ten are enough for a 32-bit number. For "12-345-0"
// the runs end at 2, 6 and 8, then `at` is 9 and the loop stops with three parts. The `<=` gives a
// trailing '-' one more round, where the empty run is refused.
bool IsSaveName(std::string_view name) {
  int parts = 0;
  for (std::size_t at = 0; at <= name.size(); ++parts) {
    const std::size_t end = std::min(name.find('-', at), name.size());
    if (end == at || end - at > 10) return false;
    for (std::size_t i = at; i < end; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    at = end + 1;
  }
  return parts == 3;
}

// The folder, made for the user alone when missing; one that is there must
// be the user's, and is closed to everyone else.
bool ReadyFolder(const std::string& folder, std::string& why) {
  if (folder.empty()) {
    why = "no private folder for the copies (no home)";
    return false;
  }
  if (!CreatePrivateFolders(folder)) {
    why = folder + ": the folder for the copies cannot be made: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // lstat looks at the name itself, so a link to a folder is refused even when the folder it leads
  // to is the user's.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    why = folder + ": the folder for the copies is not the user's own";
    return false;
  }
  // 077 picks the group's and others' bits: a mode of 0755 leaves 055 and is narrowed to 0700.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    why = folder + ": the folder for the copies cannot be closed to others";
    return false;
  }
  return true;
}

std::string ReadSmallFile(const std::string& path, bool& ok) {
  ok = false;
  // O_NONBLOCK keeps the open from waiting on a pipe; fstat then turns away what is not a regular
  // file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kLongestJournal) {
    // One byte more than the limit, so a file that grew after fstat shows up as too long instead
    // of being cut silently. `ok` is set when the read meets the file's end within the limit.
    text.resize(kLongestJournal + 1);
    std::size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      got += static_cast<std::size_t>(n);
      if (got > kLongestJournal) break;
    }
    text.resize(std::min(got, kLongestJournal + 1));
    ok = ok && got <= kLongestJournal;
  }
  ::close(fd);
  return text;
}

void RemoveSave(const std::string& stem) {
  ::unlink((stem + std::string(kJournalEnd)).c_str());
  // The journal's removal is synced before the copies go. Otherwise a crash could bring back a
  // journal whose copies are gone, and that save could no longer be settled.
  SyncFolder(stem.substr(0, stem.find_last_of('/')));
  ::unlink((stem + std::string(kJournalPartEnd)).c_str());
  ::unlink((stem + std::string(kOldEnd)).c_str());
  ::unlink((stem + std::string(kNewEnd)).c_str());
}

// Whether `fd` holds `size` bytes of digest `digest`.
bool Holds(int fd, std::uint64_t size, std::uint64_t digest) {
  std::uint64_t s = 0, d = 0;
  // A descriptor that failed to open holds nothing, so callers can pass one on without testing it.
  return fd >= 0 && MeasureFile(fd, s, d) && s == size && d == digest;
}

// Reads up to `want` bytes of `fd` at `at` into `into`, taking short reads
// in turn; how many it read (fewer at the file's end), -1 on a failure.
ssize_t ReadAt(int fd, char* into, std::size_t want, std::uint64_t at) {
  std::size_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd, into + got, want - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Whether `target` holds what a write of the new text over the old bytes,
// cut short anywhere, can leave: the new text's start, then the old bytes
// from there on. Anything else was written by someone else since, and is
// not the save's to overwrite.
bool HoldsNewOverOld(int target, int newCopy, std::uint64_t newSize, int oldCopy, std::uint64_t oldSize) {
  struct stat st {};
  // An interrupted write cannot make the file longer than the longer of the two texts, so a longer
  // one is refused unread.
  if (::fstat(target, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > std::max(newSize, oldSize)) return false;
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  std::string held(kChunk, '\0'), copy(kChunk, '\0');
  bool inNew = true;
  for (std::uint64_t at = 0; at < size;) {
    // With new "abcdef", old "12345678" and target "abc45678", the first round matches 3 bytes of
    // the new text. The second compares "45678" with the old text from offset 3 and finds it
    // whole, so the answer is true. Taking the longest run of new text is enough: where both texts
    // agree, the exact place of the cut makes no difference.
    const bool fromNew = inNew && at < newSize;
    const std::uint64_t end = fromNew ? newSize : oldSize;
    // Reached when the target runs past the old text with bytes that are not the new text's.
    if (at >= end) return false;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>({kChunk, size - at, end - at}));
    if (ReadAt(target, held.data(), want, at) != static_cast<ssize_t>(want) ||
        ReadAt(fromNew ? newCopy : oldCopy, copy.data(), want, at) != static_cast<ssize_t>(want))
      return false;
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(want), copy.begin()).first -
        held.begin());
    // Once the old text has begun there is no way back to the new one, so a single difference
    // decides.
    if (!fromNew && same != want) return false;
    at += same;
    // The write got this far: the old bytes from here.
    if (same != want || at >= newSize) inNew = false;
  }
  return true;
}

// Closes its descriptor on every way out of a scope; a negative one is allowed and left alone.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Settles the save whose journal is `stem`.journal (its copy's lock is
// held, or it has none).
std::optional<SettledSave> SettleJournal(const std::string& stem) {
  using Outcome = SettledSave::Outcome;
  // Tries the outcomes in order: target already new, finish from the new copy, put back from the
  // old copy, give up. Nothing is returned when the target already held a whole text and there is
  // nothing to tell. An unsettled save keeps its files, so a later run can try again.
  bool read = false;
  const std::string text = ReadSmallFile(stem + std::string(kJournalEnd), read);
  std::string error;
  const std::optional<InPlaceJournal> journal = read ? ParseInPlaceJournal(text, &error) : std::nullopt;
  if (!journal) {
    if (read)
      error = stem + std::string(kJournalEnd) + ": " + error;
    else
      error = stem + std::string(kJournalEnd) + ": cannot be read: " + std::strerror(errno);
    return SettledSave{Outcome::Unsettled, {}, error};
  }
  // Opened without O_CREAT: a target that has since been removed is reported, not made anew.
  const Fd target(::open(journal->file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (target.fd < 0 || ::fstat(target.fd, &st) != 0 || !S_ISREG(st.st_mode))
    return SettledSave{Outcome::Unsettled, journal->file,
                       target.fd < 0 ? std::strerror(errno) : std::string("not a regular file")};
  // The write was complete and just the journal's removal was missing, so clearing up is enough.
  if (Holds(target.fd, journal->newSize, journal->newDigest)) {
    RemoveSave(stem);
    return std::nullopt;
  }
  const Fd newCopy(::open((stem + std::string(kNewEnd)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  const Fd oldCopy(::open((stem + std::string(kOldEnd)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (Holds(newCopy.fd, journal->newSize, journal->newDigest)) {
    // Finished only over what the cut-short write left: a file another
    // program wrote since keeps its text, and the copies stay.
    if (Holds(oldCopy.fd, journal->oldSize, journal->oldDigest) &&
        !HoldsNewOverOld(target.fd, newCopy.fd, journal->newSize, oldCopy.fd, journal->oldSize))
      return SettledSave{Outcome::Unsettled, journal->file, "the file was written by another program since"};
    if (Overwrite(target.fd, newCopy.fd, journal->newSize)) {
      RemoveSave(stem);
      return SettledSave{Outcome::Finished, journal->file, {}};
    }
    // Kept while the old copy is tried; if that cannot help either, this is the reason reported.
    error = std::strerror(errno);
  }
  if (Holds(oldCopy.fd, journal->oldSize, journal->oldDigest)) {
    // The old text is still whole, so the write had changed nothing and there is nothing to
    // report.
    if (Holds(target.fd, journal->oldSize, journal->oldDigest)) {
      RemoveSave(stem);
      return std::nullopt;
    }
    if (Overwrite(target.fd, oldCopy.fd, journal->oldSize)) {
      RemoveSave(stem);
      return SettledSave{Outcome::PutBack, journal->file, {}};
    }
    error = std::strerror(errno);
  }
  if (error.empty()) error = "neither copy holds what the journal says";
  return SettledSave{Outcome::Unsettled, journal->file, error};
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
  // Refusing leading zeros leaves a number one spelling, the one std::to_string writes: "0"
  // passes, "007" does not. from_chars then reports signs, stray characters and overflow.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseDigest(std::string_view text, std::uint64_t& value) {
  if (text.size() != 16) return false;
  // from_chars would also take capitals, or stop early at a stray character, so the 16 lowercase
  // digits that Hex writes are checked first.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

std::string Hex(std::uint64_t value) {
  char text[17];
  const auto [end, error] = std::to_chars(text, text + 16, value, 16);
  std::string hex(text, end);
  // Pads to the fixed width ParseDigest demands: 0x1f becomes fourteen zeros and "1f". to_chars
  // adds no NUL, hence the string is built from `end`.
  return std::string(16 - hex.size(), '0') + hex;
}

}  // namespace

// Gives the first reason why replacing the file would lose something, or None. Links come before
// the test for root, because a replacement takes over one name and leaves the others on the old
// file, whoever makes it.
InPlaceReason WhyWriteInPlace(const struct stat& st) {
  if (st.st_nlink > 1) return InPlaceReason::Links;
  // Root gives a replacement any owner and group.
  if (::geteuid() == 0) return InPlaceReason::None;
  if (st.st_uid != ::geteuid()) return InPlaceReason::Owner;
  if (!InGroups(st.st_gid)) return InPlaceReason::Group;
  return InPlaceReason::None;
}

std::string InPlaceSaveFolder() {
  // A folder set by the program comes first. Without one and without a state home the result is
  // empty, which ReadyFolder refuses.
  if (!FolderSet().empty()) return FolderSet();
  const std::string state = StateHome();
  return state.empty() ? std::string() : state + "/Zendar/Tavelon/Saves";
}

void SetInPlaceSaveFolder(std::string folder) { FolderSet() = std::move(folder); }

void SetInPlaceSaveStepHook(void (*hook)(int step)) { stepHook = hook; }

// Takes the digest so far and carries on from it, so text hashed in pieces gives the same result
// as in one go; a new run starts from kFreshDigest. The cast stops bytes from 0x80 up from being
// sign-extended into the upper bits.
std::uint64_t DigestOf(std::string_view bytes, std::uint64_t digest) {
  for (const char c : bytes) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return digest;
}

// Touches no file; the first Write or Commit makes the copy through Begin.
InPlaceSave::InPlaceSave(std::string target) : target_(std::move(target)), newDigest_(kFreshDigest) {}

InPlaceSave::~InPlaceSave() {
  // A save given up before Commit finished leaves no copies behind. Where Commit cleared stem_ to
  // keep them, RemoveCopies does nothing and the descriptor is closed on the next line.
  if (!committed_) RemoveCopies();
  if (newFd_ >= 0) ::close(newFd_);
}

void InPlaceSave::Fail(const std::string& what, int err) {
  // The first failure is the cause, so later ones do not replace it.
  if (!error_.empty()) return;
  error_ = what;
  errno_ = err;
}

void InPlaceSave::RemoveCopies() {
  if (stem_.empty()) return;
  ::unlink((stem_ + std::string(kJournalPartEnd)).c_str());
  ::unlink((stem_ + std::string(kOldEnd)).c_str());
  ::unlink((stem_ + std::string(kNewEnd)).c_str());
  stem_.clear();
  // Closing drops the lock, so it comes after the unlinks: whoever gets the lock then finds a link
  // count of 0 and leaves the save alone.
  if (newFd_ >= 0) ::close(newFd_);
  newFd_ = -1;
}

bool InPlaceSave::Begin() {
  // Can be called again: a copy already open is kept, and after a failure the save stays failed.
  if (newFd_ >= 0 || !Ok()) return Ok();
  const std::string folder = InPlaceSaveFolder();
  std::string why;
  if (!ReadyFolder(folder, why)) {
    Fail(why, errno ? errno : EACCES);
    return false;
  }
  for (int attempt = 0; attempt < 100 && newFd_ < 0; ++attempt) {
    stem_ = folder + "/" + NewSaveName();
    newFd_ = OpenPrivate(stem_ + std::string(kNewEnd), O_RDWR);
    // Just a taken name is worth another try; other errors would come back the same.
    if (newFd_ < 0 && errno != EEXIST) break;
  }
  if (newFd_ < 0) {
    const int err = errno;
    stem_.clear();
    Fail(folder + ": cannot make the copy of the new text", err);
    return false;
  }
  // Held until the save is done: a start meanwhile leaves this save alone.
  ::flock(newFd_, LOCK_EX);
  Step(1);
  return true;
}

bool InPlaceSave::Write(const void* data, std::size_t count) {
  if (!Begin()) return false;
  const std::string_view bytes(static_cast<const char*>(data), count);
  if (!WriteAllTo(newFd_, bytes)) {
    Fail("writing the copy of the new text failed", errno ? errno : EIO);
    return false;
  }
  // Counted after the bytes are in the copy, so size and digest describe what it holds. Pieces of
  // 3 and 5 bytes leave newSize_ at 8.
  newDigest_ = DigestOf(bytes, newDigest_);
  newSize_ += count;
  Step(2);
  return true;
}

bool InPlaceSave::Commit() {
  // Calling Begin here lets a save without a single Write commit an empty text.
  if (committed_ || !Begin()) return Ok();
  // The new copy must be on disk before a journal can promise it, since settling may have nothing
  // else to finish from.
  if (::fsync(newFd_) != 0) {
    Fail("syncing the copy of the new text failed", errno);
    return false;
  }
  Step(3);
  const Fd target(::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (target.fd < 0 || ::fstat(target.fd, &st) != 0) {
    Fail("cannot open the file to write into it", errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail("not a regular file", EINVAL);
    return false;
  }
  // The old bytes, kept until the new ones are whole.
  InPlaceJournal journal{target_, 0, 0, newSize_, newDigest_};
  {
    const Fd old(OpenPrivate(stem_ + std::string(kOldEnd), O_WRONLY));
    if (old.fd < 0) {
      Fail("cannot make the copy of the old text", errno);
      return false;
    }
    std::string chunk(kChunk, '\0');
    std::uint64_t digest = kFreshDigest, at = 0;
    for (;;) {
      const ssize_t n = ::pread(target.fd, chunk.data(), chunk.size(), static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Fail("cannot read the file's old text", errno);
        return false;
      }
      if (n == 0) break;
      const std::string_view bytes(chunk.data(), static_cast<std::size_t>(n));
      if (!WriteAllTo(old.fd, bytes)) {
        Fail("cannot keep a copy of the old text", errno ? errno : EIO);
        return false;
      }
      digest = DigestOf(bytes, digest);
      at += static_cast<std::uint64_t>(n);
    }
    Step(4);
    // Synced before the journal is published, for the same reason as the new copy: it is what an
    // undo reads.
    if (::fsync(old.fd) != 0) {
      Fail("cannot keep a copy of the old text", errno);
      return false;
    }
    journal.oldSize = at;
    journal.oldDigest = digest;
  }
  // The room the new text needs beyond the old, asked before a byte of the
  // file changes (file systems that cannot say are written all the same).
  if (newSize_ > journal.oldSize && ::fallocate(target.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize_)) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    // Stopping here costs nothing: no journal exists yet, and FALLOC_FL_KEEP_SIZE left the
    // target's length as it was.
    Fail("no room for the new text", errno);
    return false;
  }
  {
    const std::string part = stem_ + std::string(kJournalPartEnd);
    const Fd fd(OpenPrivate(part, O_WRONLY));
    if (fd.fd < 0 || !WriteAllTo(fd.fd, FormatInPlaceJournal(journal)) || ::fsync(fd.fd) != 0) {
      Fail("cannot write the save's journal", errno ? errno : EIO);
      return false;
    }
    Step(5);
    // The rename is the point of decision. It makes the journal appear whole under its final name;
    // a crash before it leaves a save that settling simply clears away.
    if (::rename(part.c_str(), (stem_ + std::string(kJournalEnd)).c_str()) != 0) {
      Fail("cannot write the save's journal", errno);
      return false;
    }
    // Puts the new name on disk before the target changes; otherwise a crash could leave a
    // half-written file with no journal to mend it.
    SyncFolder(stem_.substr(0, stem_.find_last_of('/')));
  }
  Step(6);
  if (!Overwrite(target.fd, newFd_, newSize_, 7)) {
    // Kept at once, as the calls that restore the old text may change errno.
    const int err = errno;
    // The old bytes back at once; where even that fails, the journal stays
    // for the next start.
    const Fd old(::open((stem_ + std::string(kOldEnd)).c_str(), O_RDONLY | O_CLOEXEC));
    // With the old text back the save's files can go. Otherwise clearing stem_ stops the
    // destructor from deleting the copies the journal still needs.
    if (old.fd >= 0 && Overwrite(target.fd, old.fd, journal.oldSize))
      RemoveSave(stem_);
    else
      stem_.clear();
    Fail("writing into the file failed", err);
    return false;
  }
  Step(9);
  ::unlink((stem_ + std::string(kJournalEnd)).c_str());
  // The target is synced by now, so the journal can go, and its removal must reach the disk before
  // the copies do go. The new copy, which carries the lock, is unlinked last.
  SyncFolder(stem_.substr(0, stem_.find_last_of('/')));
  Step(10);
  committed_ = true;
  ::unlink((stem_ + std::string(kOldEnd)).c_str());
  ::unlink((stem_ + std::string(kNewEnd)).c_str());
  ::close(newFd_);
  newFd_ = -1;
  return true;
}

// Writes the head, the file's name, then the old and new size with digest, a line apiece. A
// newline in the name becomes "\n" and a backslash is doubled, so the name stays on one line and
// ParseInPlaceJournal gets it back exactly.
std::string FormatInPlaceJournal(const InPlaceJournal& journal) {
  std::string file;
  for (const char c : journal.file) {
    if (c == '\\')
      file += "\\\\";
    else if (c == '\n')
      file += "\\n";
    else
      file.push_back(c);
  }
  return std::string(kJournalHead) + "\nfile " + file + "\nold " + std::to_string(journal.oldSize) + " " +
         Hex(journal.oldDigest) + "\nnew " + std::to_string(journal.newSize) + " " + Hex(journal.newDigest) + "\n";
}

std::optional<InPlaceJournal> ParseInPlaceJournal(std::string_view text, std::string* error) {
  const auto refuse = [&](const std::string& why) -> std::optional<InPlaceJournal> {
    if (error) *error = "not a save's journal: " + why;
    return std::nullopt;
  };
  if (text.size() > kLongestJournal) return refuse("longer than a journal can be");
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A missing final newline means the journal was cut short, perhaps inside a digest, so it is
    // refused.
    if (end == std::string_view::npos) return refuse("its last line has no end");
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() != 4) return refuse("it has " + std::to_string(lines.size()) + " lines, not 4");
  if (lines[0] != kJournalHead) return refuse("line 1 is not its head");
  InPlaceJournal journal;
  if (!lines[1].starts_with("file /")) return refuse("line 2 names no file by its full path");
  // Index 5 is the slash right after "file ", which belongs to the name.
  for (std::size_t at = 5; at < lines[1].size(); ++at) {
    const char c = lines[1][at];
    if (c == '\0') return refuse("the file's name holds a NUL");
    if (c != '\\') {
      journal.file.push_back(c);
      continue;
    }
    // A backslash at the very end has no partner; the NUL put in its place fails the next test.
    const char next = at + 1 < lines[1].size() ? lines[1][at + 1] : '\0';
    if (next != '\\' && next != 'n') return refuse("the file's name holds an unknown escape");
    journal.file.push_back(next == 'n' ? '\n' : '\\');
    ++at;
  }
  // Splits at the first space after the head: "old 12 " with 16 hex digits gives the size 12 and
  // the digest. A further space ends up in the digest and fails there.
  const auto sizeAndDigest = [&](std::string_view line, std::string_view head, std::uint64_t& size,
                                 std::uint64_t& digest) {
    if (!line.starts_with(head)) return false;
    line.remove_prefix(head.size());
    const std::size_t space = line.find(' ');
    return space != std::string_view::npos && ParseNumber(line.substr(0, space), size) &&
           ParseDigest(line.substr(space + 1), digest);
  };
  if (!sizeAndDigest(lines[2], "old ", journal.oldSize, journal.oldDigest))
    return refuse("line 3 is not the old text's size and digest");
  if (!sizeAndDigest(lines[3], "new ", journal.newSize, journal.newDigest))
    return refuse("line 4 is not the new text's size and digest");
  // The sizes are later cast to off_t as file offsets, so one beyond its range is turned away
  // here.
  constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
  if (journal.oldSize > kLargest || journal.newSize > kLargest) return refuse("a size no file can have");
  return journal;
}

std::vector<SettledSave> SettleInterruptedSaves(const std::string& folder) {
  std::vector<SettledSave> settled;
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  // A folder that is unnamed or cannot be opened counts as having no saves.
  if (!dir) return settled;
  // Each save's name, once, whatever of it is there.
  std::map<std::string, bool> saves;  // name -> has a journal
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    for (const std::string_view end : {kJournalEnd, kJournalPartEnd, kOldEnd, kNewEnd}) {
      if (!name.ends_with(end) || !IsSaveName(name.substr(0, name.size() - end.size()))) continue;
      // One save can show up under several endings and in whatever order readdir gives; `|=` keeps
      // the journal flag once it has been seen.
      saves[std::string(name.substr(0, name.size() - end.size()))] |= end == kJournalEnd;
      break;
    }
  }
  ::closedir(dir);
  for (const auto& [name, journal] : saves) {
    const std::string stem = folder + "/" + name;
    // A save in progress holds its copy locked; one that removed it has
    // ended (it removes the copy last).
    const Fd copy(::open((stem + std::string(kNewEnd)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (copy.fd >= 0) {
      struct stat st {};
      // Without waiting, a failed lock means that the save is still running. A link count of 0
      // means it ended between the open and the lock. `copy` keeps the lock until this round is
      // over, which also holds off another process settling the same save.
      if (::flock(copy.fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(copy.fd, &st) != 0 || st.st_nlink == 0) continue;
    }
    if (!journal) {
      // Never decided: the file was not touched.
      RemoveSave(stem);
      continue;
    }
    // Saves that settle with nothing to tell are left out of the result.
    if (std::optional<SettledSave> done = SettleJournal(stem)) settled.push_back(std::move(*done));
  }
  return settled;
}

}  // namespace platform
