/*
 * Keeps typed settings in named sections, read from a text file when the profile is made and
 * written back whole. Getters answer from memory; a change goes through Changed(), which saves at
 * once or, inside a Batch, leaves the save to the outermost Batch. Save() and SaveInBackground()
 * both pass ReadyToWrite(), which settles the target and keeps a copy of a damaged file first. An
 * empty path_ means nothing is written, and saveError_ then tells whether that counts as a
 * failure. The background writer shares just backgroundError_ with the rest, under
 * backgroundMutex_.
 */
#include "platform/profile.h"

#include "platform/atomicfile.h"
#include "platform/damagedfiles.h"
#include "platform/nocase.h"
#include "platform/readwholefile.h"
#include "platform/userfolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Starts with '#', so Parse() passes over it as a comment; a file without it loads as well.
constexpr std::string_view kHeader = "# profile 1";
// Far more than the settings of any run; a larger file is no profile, and
// reading it whole would only take the memory.
constexpr std::size_t kMaxProfileSize = 16u << 20;
constexpr char kHex[] = "0123456789ABCDEF";

// The bytes that give a line its structure, and those outside printable ASCII. ':' needs no
// escape: the type ends at the first colon after the first '=', and a key's own '=' is escaped.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c >= 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '#';
}

// "a=b" becomes "a%3Db": '=' is 0x3D, whose high half is 3 and low half 13, the digit D. The bytes
// are taken as unsigned so that one above 0x7F gives a valid index into kHex.
std::string Escape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Escape(): in "a%3Db" the digits give 3 * 16 + 13 = 61, which is '='. A '%' without two
// hex digits after it, as at the end of "a%3", makes the whole text invalid instead of being kept
// as it stands.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
    i += 2;
  }
  return out;
}

std::string ToHex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

}  // namespace

bool Profile::NoCaseLess::operator()(std::string_view a, std::string_view b) const { return LessNoCase(a, b); }

// Empty without a configuration folder; the constructor takes an empty path as nowhere to save.
std::string Profile::DefaultPath(std::string_view maker, std::string_view program) {
  const std::string folder = ConfigHome();
  if (folder.empty()) return {};
  return folder + "/" + std::string(maker) + "/" + std::string(program) + ".profile";
}

// Every way out leaves one of three states: a path to save to; no path and no saveError_, a
// profile in memory whose saves succeed without writing; or no path and a saveError_, whose saves
// fail with that reason.
Profile::Profile(std::string path, Access access, Name name)
    : path_(std::move(path)), ownName_(name == Name::ProgramsOwn) {
  if (path_.empty()) {
    if (access == Access::ReadWrite) saveError_ = "there is no home folder to keep the profile in";
    return;
  }
  struct stat st {};
  // lstat looks at the link itself where stat would follow it, and the check comes before anything
  // is read through the name.
  if (ownName_ && ::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Someone else's link under the program's own name: whatever it leads
    // to (a file of the user's, a file that is not there yet) is left alone.
    loadProblems_.push_back("cannot read " + path_ + ": a link has the program's own name");
    if (access == Access::ReadWrite) saveError_ = "a link has the file's name, and is not written through";
    path_.clear();
    return;
  }
  // A read-only profile reads the user's values and then lives in memory:
  // it neither sweeps the folder nor ever writes a byte there.
  if (access == Access::ReadWrite) SweepStaleTemporaries(LinuxPath{Target()});
  std::string text;
  switch (ReadWholeFile(LinuxPath{path_}, kMaxProfileSize, text)) {
    // Parse() keeps the good lines and drops the bad ones, so writing the file back would lose the
    // latter. The flag makes ReadyToWrite() copy the file first.
    case ReadStatus::Ok:
      Parse(text);
      keepBadCopy_ = !loadProblems_.empty();
      break;
    // No file yet is no problem: the profile starts empty and a save creates the file.
    case ReadStatus::Missing:
      break;
    case ReadStatus::NotAFile:
    case ReadStatus::TooLarge:
    case ReadStatus::Denied:
    case ReadStatus::Unreadable:
      // A pipe, a device, a file far too large to be a profile or one that
      // cannot be read is left as it is, and never written over.
      loadProblems_.push_back("cannot read " + path_ + ": it is not a profile file that can be read");
      saveError_ = "the profile could not be read, so it is not overwritten";
      path_.clear();
      break;
  }
  // Clearing saveError_ along with the path lets Save() answer true even after a failed read.
  // loadProblems_ stays for the caller to report.
  if (access == Access::ReadOnly) {
    path_.clear();
    saveError_.clear();
    keepBadCopy_ = false;
  }
}

// Under the program's own name the path is used as it is; otherwise links are followed, and an
// empty answer means that they lead to no file.
std::string Profile::Target() const { return ownName_ ? path_ : LinkTarget(path_); }

// Finds out whether a save could work without writing the profile, though it does create the
// folders that are missing.
bool Profile::CanSave() const {
  if (path_.empty()) return saveError_.empty();
  const std::string target = Target();
  if (target.empty()) return false;
  const size_t slash = target.find_last_of('/');
  // "/a/b.profile" gives "/a", "/b.profile" gives "/" and a bare "b.profile" gives ".".
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  // A folder (or anything but a file) under the profile's name is never replaced.
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;
  return CreatePrivateFolders(folder) && FolderTakesFiles(folder);
}

// Reads lines of the form key=type:data below [section] lines. A bad line is recorded with its
// number and skipped, and reading goes on. When a key comes twice in a section, the later value
// replaces the earlier.
void Profile::Parse(std::string_view text) {
  Section* current = nullptr;
  int lineNumber = 0;
  auto problem = [&](const std::string& what) {
    loadProblems_.push_back("line " + std::to_string(lineNumber) + ": " + what);
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      auto name = line.back() == ']' && line.size() >= 2 ? Unescape(line.substr(1, line.size() - 2)) : std::nullopt;
      if (!name || name->empty()) {
        problem("malformed section name");
        // Without this the values below the bad heading would land in the section before it; now
        // they are reported as outside a section.
        current = nullptr;
        continue;
      }
      // Makes the section even when no value follows, and goes on with the same one when its
      // heading is repeated.
      current = &sections_[*name];
      continue;
    }
    const size_t equals = line.find('=');
    // Without an '=' the colon is npos as well, so one test covers both. In "width=int:640" equals
    // is 5 and colon is 9, so the type is the 3 characters from 6, "int", and the data is "640".
    const size_t colon = equals == std::string_view::npos ? equals : line.find(':', equals);
    if (colon == std::string_view::npos) {
      problem("not a value");
      continue;
    }
    if (!current) {
      problem("value outside a section");
      continue;
    }
    auto key = Unescape(line.substr(0, equals));
    const std::string_view type = line.substr(equals + 1, colon - equals - 1);
    const std::string_view data = line.substr(colon + 1);
    Value value;
    bool good = key.has_value();
    if (type == "int") {
      value.type = ProfileValueType::Integer;
      // The number must use up all the data: "12x" stops early and is refused, as is a number out
      // of range.
      auto [at, err] = std::from_chars(data.data(), data.data() + data.size(), value.number);
      good = good && err == std::errc() && at == data.data() + data.size() && !data.empty();
    } else if (type == "str" || type == "bin") {
      value.type = type == "str" ? ProfileValueType::String : ProfileValueType::Binary;
      auto bytes = type == "str" ? Unescape(data) : FromHex(data);
      good = good && bytes.has_value();
      if (bytes) value.bytes = std::move(*bytes);
    } else {
      good = false;
    }
    if (!good) {
      problem("malformed value");
      continue;
    }
    (*current)[*key] = std::move(value);
  }
}

// Written from memory alone, so comments and dropped lines of the file that was read are not
// carried over.
std::string Profile::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [name, section] : sections_) {
    out += "\n[" + Escape(name) + "]\n";
    for (const auto& [key, value] : section) {
      out += Escape(key);
      switch (value.type) {
        case ProfileValueType::Integer:
          out += "=int:" + std::to_string(value.number);
          break;
        case ProfileValueType::String:
          out += "=str:" + Escape(value.bytes);
          break;
        case ProfileValueType::Binary:
          out += "=bin:" + ToHex(value.bytes);
          break;
      }
      out += '\n';
    }
  }
  return out;
}

Profile::~Profile() = default;

// The steps before any write. Returns the file to write, or an empty string with the reason in
// saveError_.
std::string Profile::ReadyToWrite() {
  // The path is a Linux path, read as it stands, so it is written so too;
  // a profile the user keeps elsewhere through a link is replaced there.
  std::string target = Target();
  if (target.empty()) {
    saveError_ = path_ + ": the links to the profile lead to no file (a circle, or too many)";
    return {};
  }
  if (keepBadCopy_) {
    // The damaged file is kept as it was before anything replaces it.
    CreatePrivateFolders(std::filesystem::path(target).parent_path().string());
    // On failure the flag stays set, so nothing overwrites the damaged file and the next save
    // tries the copy again. After a success it is cleared, and later saves make no further copy.
    if (KeepBadCopy(LinuxPath{path_}).empty()) {
      saveError_ = path_ + ": no copy of the damaged profile could be kept beside it";
      return {};
    }
    keepBadCopy_ = false;
  }
  saveError_.clear();
  return target;
}

// Writes now and answers whether the file holds the values. Whatever a batch still owed is
// covered, since the whole profile is written.
bool Profile::Save() {
  pendingSave_ = false;
  if (path_.empty()) return saveError_.empty();
  // A save still written in the background holds older values: it goes
  // first, so that these are the file's, and what it told is past.
  if (keeper_) {
    keeper_->Wait();
    const std::lock_guard lock(backgroundMutex_);
    backgroundError_.clear();
  }
  const std::string target = ReadyToWrite();
  if (target.empty()) return false;
  CreatePrivateFolders(std::filesystem::path(target).parent_path().string());
  return WriteFileAtomically(LinuxPath{target}, Serialize(), &saveError_,
                             ownName_ ? WriteTarget::OwnName : WriteTarget::FollowLinks);
}

void Profile::SaveInBackground() {
  pendingSave_ = false;
  if (path_.empty()) return;
  const std::string target = ReadyToWrite();
  if (target.empty()) return;
  if (!keeper_) keeper_ = std::make_unique<Keeper>();
  const WriteTarget kind = ownName_ ? WriteTarget::OwnName : WriteTarget::FollowLinks;
  // The text is made here, before the hand-over, so the writer does not read sections_ while the
  // caller goes on changing it. Target and kind are copied for the same reason.
  keeper_->Keep(Serialize(), [this, target, kind](std::string_view text) {
    CreatePrivateFolders(std::filesystem::path(target).parent_path().string());
    std::string error;
    const bool written = WriteFileAtomically(LinuxPath{target}, text, &error, kind);
    // Taken after the write, so that BackgroundFailed() does not wait for the disk. A success
    // wipes out an earlier failure.
    const std::lock_guard lock(backgroundMutex_);
    backgroundError_ =
        written ? std::string() : (error.empty() ? target + ": the profile could not be written" : error);
    return written;
  });
}

// Does not wait: a write still under way shows its failure later. LastSaveError() is the one that
// waits.
bool Profile::BackgroundFailed() const {
  const std::lock_guard lock(backgroundMutex_);
  return !backgroundError_.empty();
}

// An error in saveError_ is answered first, without waiting for the background.
std::string Profile::LastSaveError() const {
  if (!saveError_.empty() || !keeper_) return saveError_;
  keeper_->Wait();
  const std::lock_guard lock(backgroundMutex_);
  return backgroundError_;
}

Profile::Batch::~Batch() {
  // The depth goes down first, whatever follows, so inner batches end without saving and the
  // outermost saves once for all their changes. With Saving::Later pendingSave_ stays set, and a
  // later save or batch takes it over.
  if (--profile_.batchDepth_ > 0 || !profile_.pendingSave_ || saving_ == Saving::Later) return;
  if (saving_ == Saving::InBackground)
    profile_.SaveInBackground();
  else
    profile_.Save();
}

// Inside a batch, true means that the change is noted, not that it is written; a failure shows up
// in LastSaveError() after the save.
bool Profile::Changed() {
  if (batchDepth_ > 0) {
    pendingSave_ = true;
    return true;
  }
  return Save();
}

// The pointer leads into the section itself, so it must not be kept across a change to the
// profile.
const Profile::Value* Profile::Find(std::string_view section, std::string_view key) const {
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto v = s->second.find(key);
  return v == s->second.end() ? nullptr : &v->second;
}

bool Profile::Put(std::string_view section, std::string_view key, Value value) {
  // Parse() refuses an empty section name, so such a value could not be read back.
  if (section.empty()) return false;
  auto s = sections_.find(section);
  if (s == sections_.end()) s = sections_.emplace(std::string(section), Section{}).first;
  auto v = s->second.find(key);
  if (v == s->second.end()) {
    s->second.emplace(std::string(key), std::move(value));
  } else {
    // A value written back as it stands (settings saved whole when a
    // dialog closes) leaves the file alone: each save is a synced write.
    // Not while a save is owed or failed, or a damaged file awaits
    // replacing: then the file may not hold what the profile does.
    const bool same =
        v->second.type == value.type && v->second.number == value.number && v->second.bytes == value.bytes;
    if (same && saveError_.empty() && !pendingSave_ && !keepBadCopy_ && !BackgroundFailed()) return true;
    v->second = std::move(value);
  }
  return Changed();
}

// Types are not converted: a string "5" under the key gives the fallback, just as a missing value
// does.
int32_t Profile::GetInt(std::string_view section, std::string_view key, int32_t fallback) const {
  const Value* v = Find(section, key);
  return v && v->type == ProfileValueType::Integer ? v->number : fallback;
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Value* v = Find(section, key);
  return v && v->type == ProfileValueType::String ? v->bytes : std::string(fallback);
}

std::optional<std::string> Profile::GetBinary(std::string_view section, std::string_view key) const {
  const Value* v = Find(section, key);
  if (!v || v->type != ProfileValueType::Binary) return std::nullopt;
  return v->bytes;
}

std::optional<ProfileValueType> Profile::TypeOf(std::string_view section, std::string_view key) const {
  const Value* v = Find(section, key);
  return v ? std::optional(v->type) : std::nullopt;
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  return Put(section, key, Value{ProfileValueType::Integer, value, {}});
}

// The number is set to 0, as WriteInt() leaves the bytes empty, so that Put() can compare all the
// fields whatever the type.
bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Put(section, key, Value{ProfileValueType::String, 0, std::string(value)});
}

bool Profile::WriteBinary(std::string_view section, std::string_view key, std::string_view bytes) {
  return Put(section, key, Value{ProfileValueType::Binary, 0, std::string(bytes)});
}

// False when there was nothing to delete, but also when the save failed. The section stays even
// when its last value goes.
bool Profile::DeleteValue(std::string_view section, std::string_view key) {
  auto s = sections_.find(section);
  if (s == sections_.end()) return false;
  auto v = s->second.find(key);
  if (v == s->second.end()) return false;
  s->second.erase(v);
  return Changed();
}

// Takes the sections below it too, hence the walk over all the names, and saves once at the end.
bool Profile::DeleteSection(std::string_view section) {
  bool removed = false;
  for (auto s = sections_.begin(); s != sections_.end();) {
    const std::string_view name = s->first;
    // For "View" this matches "View\Fonts" but not "Viewer", whose character at index 4 is 'e'.
    // The length is tested first so that the index is within the name.
    const bool below = name.size() > section.size() && name[section.size()] == '\\' &&
                       EqualsNoCase(name.substr(0, section.size()), section);
    const bool same = EqualsNoCase(name, section);
    if (same || below) {
      s = sections_.erase(s);
      removed = true;
    } else {
      ++s;
    }
  }
  return removed && Changed();
}

// Makes this section equal to the other profile's: values found only here go, and a section
// missing there is removed here. Sections below it are not copied. Missing on both sides is a
// success without a save.
bool Profile::CopySection(std::string_view section, const Profile& from) {
  if (section.empty() || &from == this) return false;
  const auto source = from.sections_.find(section);
  auto target = sections_.find(section);
  if (source == from.sections_.end()) {
    if (target == sections_.end()) return true;
    sections_.erase(target);
  } else if (target == sections_.end()) {
    sections_.emplace(std::string(section), source->second);
  } else {
    target->second = source->second;
  }
  return Changed();
}

std::vector<std::string> Profile::Sections() const {
  std::vector<std::string> names;
  for (const auto& entry : sections_) names.push_back(entry.first);
  return names;
}

// Gives the first name part below `parent`: for "View", the section "View\Fonts\Big" yields
// "Fonts", even if no section "View\Fonts" exists.
std::vector<std::string> Profile::SubSections(std::string_view parent) const {
  std::vector<std::string> names;
  for (const auto& entry : sections_) {
    const std::string_view name = entry.first;
    if (name.size() <= parent.size() + 1 || name[parent.size()] != '\\' ||
        !EqualsNoCase(name.substr(0, parent.size()), parent))
      continue;
    std::string_view rest = name.substr(parent.size() + 1);
    rest = rest.substr(0, rest.find('\\'));
    if (names.empty() || !EqualsNoCase(names.back(), rest)) names.emplace_back(rest);
  }
  return names;
}

std::vector<std::string> Profile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (auto s = sections_.find(section); s != sections_.end()) {
    for (const auto& entry : s->second) keys.push_back(entry.first);
  }
  return keys;
}

namespace {
// Made on first use, so AppProfile() has a profile to return before one is set.
std::unique_ptr<Profile>& AppProfileSlot() {
  static std::unique_ptr<Profile> profile = std::make_unique<Profile>();
  return profile;
}
}  // namespace

Profile& AppProfile() { return *AppProfileSlot(); }

// The new profile is read in full before the old one is destroyed. References from an earlier
// AppProfile() are dangling afterwards.
Profile& SetRegistryKey(std::string_view maker, std::string_view program, Profile::Access access) {
  AppProfileSlot() = std::make_unique<Profile>(Profile::DefaultPath(maker, program), access);
  return AppProfile();
}

void SetAppProfile(std::unique_ptr<Profile> profile) {
  // A null is replaced by a fresh profile, because AppProfile() dereferences the slot without a
  // test.
  AppProfileSlot() = profile ? std::move(profile) : std::make_unique<Profile>();
}

}  // namespace platform
