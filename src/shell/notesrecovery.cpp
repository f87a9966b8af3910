/*
 * Turns file names into numbers and back, and ties each number to a slot of one lock file.
 * NumberOf reads a name, PathOf writes it, and both must agree on the spelling. New and Existing
 * each pair a claim on the slot with a look at the entry, and fill the claim object only when both
 * succeed. RecoveryFiles and RecoveryFileHeld use the same numbers to ask about slots without
 * claiming one.
 */
#include "shell/notesrecovery.h"

#include <sys/stat.h>

#include "platform/filename.h"
#include "shell/researchfolder.h"

namespace shell {
namespace {

constexpr std::string_view kTail = ".rcv";
constexpr std::string_view kLockTail = ".lck";
constexpr int kLastNumber = 99;

// "<stem>.rcv" is number 1; "<stem><n>.rcv" number n from 2 to 99; 0 for
// any other name.
int NumberOf(std::string_view name, std::string_view stem) {
  // The length test keeps the subtraction below from wrapping when stem and tail would have to
  // share characters.
  if (name.size() < stem.size() + kTail.size() || !name.starts_with(stem) || !name.ends_with(kTail)) return 0;
  const std::string_view digits = name.substr(stem.size(), name.size() - stem.size() - kTail.size());
  if (digits.empty()) return 1;
  // A leading zero is refused so that a number has one spelling: "TvNotes2.rcv" is 2,
  // "TvNotes02.rcv" is 0.
  if (digits.size() > 2 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // "TvNotes1.rcv" gives 0, because PathOf writes number 1 without digits.
  return n >= 2 ? n : 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + std::string(name);
}

std::string PathOf(const KeptNotesPlace& place, int number) {
  return Join(place.folder,
              std::string(place.stem) + (number == 1 ? std::string() : std::to_string(number)) + std::string(kTail));
}

std::string LockFileOf(const KeptNotesPlace& place) {
  return Join(place.folder, std::string(place.stem) + std::string(kLockTail));
}

// What the name holds: 0 nothing, 1 a plain file, -1 anything else.
int EntryAt(const std::string& path) {
  // lstat looks at a link itself, so a link gives -1 even when it leads to a plain file.
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return S_ISREG(st.st_mode) ? 1 : -1;
}

}  // namespace

bool IsRecoveryFileName(std::string_view name, std::string_view stem) { return NumberOf(name, stem) > 0; }

KeptNotesClaim KeptNotesClaim::New(const KeptNotesPlace& place) {
  KeptNotesClaim claim;
  for (int n = 1; n <= kLastNumber; ++n) {
    const std::string path = PathOf(place, n);
    if (EntryAt(path) != 0) continue;
    platform::SlotLock lock = platform::SlotLock::Claim(LockFileOf(place), n);
    // Claimed by a running program that has not written it yet; or no
    // claim can be had in this folder at all.
    if (!lock.Holds()) {
      // A slot held elsewhere moves the search on; one that nobody holds and still cannot be
      // claimed ends it, as every number uses the same lock file.
      if (!platform::SlotLock::Held(LockFileOf(place), n)) return claim;
      continue;
    }
    // Written by another run between the look and the claim.
    if (EntryAt(path) != 0) continue;
    claim.lock_ = std::move(lock);
    claim.folder_ = place.folder;
    claim.path_ = path;
    return claim;
  }
  return claim;
}

KeptNotesClaim KeptNotesClaim::Existing(const KeptNotesPlace& place, const std::string& path) {
  KeptNotesClaim claim;
  const int n = NumberOf(platform::LeafOf(path), place.stem);
  // The whole path must match, so a file with a fitting name in another folder is refused.
  if (n == 0 || path != PathOf(place, n)) return claim;
  platform::SlotLock lock = platform::SlotLock::Claim(LockFileOf(place), n);
  // Looked at once the slot is claimed, so a file that went before then is not taken.
  if (!lock.Holds() || EntryAt(path) != 1) return claim;
  claim.lock_ = std::move(lock);
  claim.folder_ = place.folder;
  claim.path_ = path;
  return claim;
}

bool KeptNotesClaim::NameIsOurs() const { return Held() && EntryAt(path_) >= 0; }

void KeptNotesClaim::Release() {
  lock_.Release();
  folder_.clear();
  path_.clear();
}

std::vector<std::string> RecoveryFiles(const KeptNotesPlace& place) {
  std::vector<std::string> found;
  for (int n = 1; n <= kLastNumber; ++n) {
    const std::string path = PathOf(place, n);
    if (EntryAt(path) == 1 && !platform::SlotLock::Held(LockFileOf(place), n)) found.push_back(path);
  }
  return found;
}

bool IsKeptNotesPath(const KeptNotesPlace& place, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string_view leaf = std::string_view(path).substr(slash + 1);
  if (NumberOf(leaf, place.stem) == 0 && leaf != std::string(place.stem) + std::string(kLockTail)) return false;
  // For "/TvNotes.rcv" the part before the slash is empty, so the root is passed as "/".
  return SameFolder(slash == 0 ? std::string("/") : path.substr(0, slash), place.folder);
}

bool RecoveryFileHeld(const KeptNotesPlace& place, std::string_view name) {
  const int n = NumberOf(name, place.stem);
  return n > 0 && platform::SlotLock::Held(LockFileOf(place), n);
}

}  // namespace shell
