#include "pages/notepad/keptnotesstore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/nocase.h"
#include "platform/readwholefile.h"
#include "platform/userfolders.h"
#include "shell/kxtaveldlg.h"

namespace pages {
namespace {

constexpr const char* kSection = "Recovered";
constexpr const char* kUntitled = "Untitled";
// The keys of a copy named `key`, after it.
constexpr const char* kTails[] = {"", " Format", " Revers", " Stamp", " Look", " Digest", " Digest Before"};

// A file's look by a word of its own: the store outlives the program that
// wrote it.
constexpr std::pair<edit::FileLook, const char*> kLooks[] = {
    {edit::FileLook::Whole, "whole"},         {edit::FileLook::BadUtf16, "bad UTF-16"},
    {edit::FileLook::BadUtf8, "bad UTF-8"},   {edit::FileLook::MarkOverOtherBytes, "mark over other bytes"},
    {edit::FileLook::NotText, "no text"},     {edit::FileLook::CodePageText, "Windows 1256 text"},
    {edit::FileLook::Utf8Text, "UTF-8 text"},
};

const char* WordOf(edit::FileLook look) {
  for (const auto& [l, word] : kLooks)
    if (l == look) return word;
  return kLooks[0].second;
}

std::optional<edit::FileLook> LookOf(const std::string& word) {
  for (const auto& [look, w] : kLooks)
    if (word == w) return look;
  return std::nullopt;
}

std::string DigestText(std::size_t digest) { return std::to_string(digest); }

// The key that holds a copy's name (the copy's own), not one of its others.
bool IsNameKey(const std::string& key) {
  for (const char* tail : kTails) {
    const std::string_view t = tail;
    if (!t.empty() && key.size() > t.size() && key.ends_with(t)) return false;
  }
  return true;
}

// The store at `path`, a name of the program's own: something else there
// (a link someone planted, a folder) is left alone, and the store is in
// memory.
std::unique_ptr<platform::Profile> StoreAt(const std::string& path) {
  auto store = std::make_unique<platform::Profile>(path, platform::Profile::Access::ReadWrite,
                                                   platform::Profile::Name::ProgramsOwn);
  return store->Path().empty() ? std::make_unique<platform::Profile>() : std::move(store);
}

// When the file at `path` was last written (a link itself is looked at);
// none when nothing is there.
std::optional<std::timespec> WrittenAt(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtim;
}

bool Later(const std::optional<std::timespec>& a, const std::optional<std::timespec>& b) {
  if (!a || !b) return a.has_value();
  return a->tv_sec != b->tv_sec ? a->tv_sec > b->tv_sec : a->tv_nsec > b->tv_nsec;
}

// Far more than the facts of any number of kept copies; a larger file is
// no store, and reading it whole would only take the memory.
constexpr std::size_t kMaxStoreSize = 16u << 20;

// What the store's file at `path` holds now, read as it stands: empty when
// nothing is there; none when it cannot be read or something else has the
// name (what the run holds then stands).
std::unique_ptr<platform::Profile> StoreNow(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::make_unique<platform::Profile>() : nullptr;
  if (!S_ISREG(st.st_mode)) return nullptr;
  std::string text;
  if (platform::ReadWholeFile(platform::LinuxPath{path}, kMaxStoreSize, text) != platform::ReadStatus::Ok)
    return nullptr;
  auto store = std::make_unique<platform::Profile>();
  store->Parse(text);
  return store;
}

// The store's folder held for one run's read and write of the store, so
// that no two runs' writes cross (each would write the store as it read
// it, without what the other added meanwhile). A lock of the folder itself:
// no file is added beside the profile. Where none can be taken (the folder
// cannot be opened, its file system keeps no locks, another run holds it
// past the wait) the store is written all the same: read just before, it
// still keeps every copy named until then.
class FolderHeld {
 public:
  explicit FolderHeld(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (folder.empty()) return;
    platform::CreatePrivateFolders(folder);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Another run holds it for as long as a read and a synced write take.
    for (int tries = 0; fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
      if (errno != EWOULDBLOCK || tries == kTries) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
    }
  }
  ~FolderHeld() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderHeld(const FolderHeld&) = delete;
  FolderHeld& operator=(const FolderHeld&) = delete;

 private:
  static constexpr int kTries = 1000, kWaitMs = 5;
  int fd_ = -1;
};

// Whether `store` keeps any of the copy named `key`'s facts.
bool KeepsAnyOf(const platform::Profile& store, const std::string& key) {
  for (const char* tail : kTails)
    if (store.TypeOf(kSection, key + tail)) return true;
  return false;
}

// The facts of the copy named `key` in `into` made those `from` keeps:
// whole from one store, never mixed, and none where it keeps none.
void CopyFacts(const platform::Profile& from, platform::Profile& into, const std::string& key) {
  for (const char* tail : kTails) {
    const std::string name = key + tail;
    into.DeleteValue(kSection, name);
    switch (from.TypeOf(kSection, name).value_or(platform::ProfileValueType::Binary)) {
      case platform::ProfileValueType::Integer:
        into.WriteInt(kSection, name, from.GetInt(kSection, name, 0));
        break;
      case platform::ProfileValueType::String:
        into.WriteString(kSection, name, from.GetString(kSection, name, ""));
        break;
      case platform::ProfileValueType::Binary:
        if (const auto bytes = from.GetBinary(kSection, name)) into.WriteBinary(kSection, name, *bytes);
        break;
    }
  }
}

// Takes into `into` what `from` keeps beside each copy: all of it when
// `newer` (its facts are the later), else the copies `into` keeps nothing
// of. The values are owed to `into`'s file until its next save. Answers
// the copies `from` names, whose facts `into` holds now.
std::vector<std::string> TakeIn(const platform::Profile& from, platform::Profile& into, bool newer) {
  std::vector<std::string> keys;
  platform::Profile::Batch batch(into, platform::Profile::Saving::Later);
  for (const std::string& key : from.Keys(kSection)) {
    if (!IsNameKey(key)) continue;
    keys.push_back(key);
    if (!newer && KeepsAnyOf(into, key)) continue;
    CopyFacts(from, into, key);
  }
  return keys;
}

}  // namespace

KeptNotesStore::KeptNotesStore(const platform::Profile& profile) {
  if (!profile.Path().empty()) {
    beside_ = profile.Path() + ".kept";
    leaf_ = SecondPlaceName(profile.Path());
    // Until the run names its second place, the usual one.
    const std::string second = KxTavelDlg::DefaultSecondNotesPath();
    if (!second.empty()) second_ = second + "/" + leaf_;
  }
  Open();
}

KeptNotesStore::KeptNotesStore(std::unique_ptr<platform::Profile> profile) : profile_(std::move(profile)) {}

std::string KeptNotesStore::SecondPlaceName(const std::string& profilePath) {
  const std::filesystem::path path(profilePath);
  return path.filename().string() + "-" + platform::FolderTag(path.parent_path().string()) + ".kept";
}

void KeptNotesStore::Open() {
  other_.clear();
  taken_.clear();
  owed_.clear();
  if (beside_.empty()) {
    profile_ = std::make_unique<platform::Profile>();
    return;
  }
  // Beside the profile while that name is the program's own and its folder
  // takes the file; else in the second place, made by the first save.
  std::unique_ptr<platform::Profile> beside = StoreAt(beside_);
  std::unique_ptr<platform::Profile> other;
  std::string otherPath;
  if (!beside->Path().empty() && beside->CanSave()) {
    profile_ = std::move(beside);
    // A store a run kept there while this one could not be written, read
    // as it stands: its folder is swept and written only once it gives
    // something up.
    struct stat st {};
    if (!second_.empty() && ::lstat(second_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      other = std::make_unique<platform::Profile>(second_, platform::Profile::Access::ReadOnly,
                                                  platform::Profile::Name::ProgramsOwn);
      otherPath = second_;
    }
  } else {
    profile_ = second_.empty() ? std::make_unique<platform::Profile>() : StoreAt(second_);
    if (!beside->Path().empty()) {
      other = std::move(beside);
      otherPath = beside_;
    }
  }
  if (!other) return;
  // A copy both name has the facts of the store written last.
  taken_ = TakeIn(*other, *profile_, Later(WrittenAt(otherPath), WrittenAt(profile_->Path())));
  if (!taken_.empty()) other_ = otherPath;
  owed_.insert(taken_.begin(), taken_.end());
}

bool KeptNotesStore::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return platform::LessNoCase(a, b);
}

bool KeptNotesStore::WriteMerged(platform::Profile& store, const platform::Profile& mine) {
  // This run's facts of the copies it changed, put last over whatever the
  // file holds under their keys (another copy's name may end as a key of
  // theirs does).
  platform::Profile owed;
  for (const std::string& copy : owed_) CopyFacts(mine, owed, copy);
  const FolderHeld held(store.Path());
  {
    platform::Profile::Batch batch(store, platform::Profile::Saving::Later);
    if (const std::unique_ptr<platform::Profile> now = StoreNow(store.Path())) store.CopySection(kSection, *now);
    for (const std::string& copy : owed_) CopyFacts(owed, store, copy);
  }
  return store.Save();
}

void KeptNotesStore::BesideNotesIn(const std::string& folder) {
  // A folder not there yet is made by the store's first save.
  const std::string second = folder.empty() || leaf_.empty() ? std::string() : folder + "/" + leaf_;
  if (second == second_) return;
  second_ = second;
  Open();
}

bool KeptNotesStore::Written() {
  if (profile_->Path().empty()) {
    owed_.clear();
    return true;
  }
  // What was noted, forgotten or taken in from the other place is the
  // file's only once a save wrote it; a save the place refused is tried
  // again, and then elsewhere.
  bool written = owed_.empty() && profile_->LastSaveError().empty();
  if (!written) written = WriteMerged(*profile_, *profile_) || MoveToSecondPlace();
  if (!written) return false;
  owed_.clear();
  if (!taken_.empty()) {
    // Once, whatever comes of it: a copy both name has the facts of the
    // store written last, this one's.
    const FolderHeld held(other_);
    std::unique_ptr<platform::Profile> other = StoreAt(other_);
    {
      platform::Profile::Batch batch(*other);
      for (const std::string& key : taken_)
        for (const char* tail : kTails) other->DeleteValue(kSection, key + tail);
    }
    other_.clear();
    taken_.clear();
  }
  return true;
}

bool KeptNotesStore::MoveToSecondPlace() {
  if (second_.empty() || profile_->Path() == second_) return false;
  std::unique_ptr<platform::Profile> moved = StoreAt(second_);
  if (moved->Path().empty()) return false;
  // This run's facts are the later: all of them go, and are owed there.
  std::vector<std::string> keys = TakeIn(*profile_, *moved, true);
  owed_.insert(keys.begin(), keys.end());
  if (!WriteMerged(*moved, *profile_)) return false;
  other_ = profile_->Path();
  taken_ = std::move(keys);
  profile_ = std::move(moved);
  return true;
}

void KeptNotesStore::Note(const std::string& key, const KeptFacts& facts, std::size_t digest,
                          std::optional<std::size_t> before) {
  // One save (Written): whether the copy's write ends or a kill stops it,
  // the copy then holds a text one of the two digests names.
  platform::Profile::Batch batch(*profile_, platform::Profile::Saving::Later);
  owed_.insert(key);
  profile_->WriteString(kSection, key, facts.name);
  profile_->WriteInt(kSection, key + " Format", facts.fileType);
  profile_->WriteInt(kSection, key + " Revers", facts.reverseLines ? 1 : 0);
  profile_->WriteString(kSection, key + " Stamp", facts.stamp);
  if (facts.look)
    profile_->WriteString(kSection, key + " Look", WordOf(*facts.look));
  else
    profile_->DeleteValue(kSection, key + " Look");
  profile_->WriteString(kSection, key + " Digest", DigestText(digest));
  if (before && *before != digest)
    profile_->WriteString(kSection, key + " Digest Before", DigestText(*before));
  else
    profile_->DeleteValue(kSection, key + " Digest Before");
}

void KeptNotesStore::Forget(const std::string& key) {
  platform::Profile::Batch batch(*profile_, platform::Profile::Saving::Later);
  owed_.insert(key);
  for (const char* tail : kTails) profile_->DeleteValue(kSection, key + tail);
}

std::optional<KeptFacts> KeptNotesStore::FactsOf(const std::string& key, std::size_t digest) const {
  const std::string digestText = DigestText(digest);
  if (profile_->GetString(kSection, key + " Digest", "") != digestText &&
      profile_->GetString(kSection, key + " Digest Before", "") != digestText)
    return std::nullopt;
  KeptFacts facts;
  facts.name = profile_->GetString(kSection, key, kUntitled);
  if (facts.name.empty()) facts.name = kUntitled;
  facts.fileType = profile_->GetInt(kSection, key + " Format", edit::kPlainFileType);
  if (facts.fileType < edit::kPlainFileType || facts.fileType > edit::kLastFileType)
    facts.fileType = edit::kPlainFileType;
  facts.reverseLines = profile_->GetInt(kSection, key + " Revers", 0) != 0;
  facts.stamp = profile_->GetString(kSection, key + " Stamp", "");
  facts.look = LookOf(profile_->GetString(kSection, key + " Look", ""));
  return facts;
}

bool KeptNotesStore::Names(const std::string& key) const {
  return profile_->TypeOf(kSection, key + " Digest").has_value();
}

std::vector<std::string> KeptNotesStore::NamedFiles() const {
  std::vector<std::string> names;
  for (const std::string& key : profile_->Keys(kSection)) {
    if (!IsNameKey(key)) continue;
    const std::string name = profile_->GetString(kSection, key, "");
    if (!name.empty() && name != kUntitled) names.push_back(name);
  }
  return names;
}

}  // namespace pages
