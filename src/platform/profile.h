// The profile store, in place of the registry key
// HKEY_CURRENT_USER\Software\<maker>\<program>. Sections are named like
// registry keys below the program's key ("Setup", "HistFind\MRUList"); each
// holds values by key. Section and key names compare without regard to
// ASCII case, as in the registry. A value is an integer, a string (8-bit
// clean: any bytes, also CR LF, zero and bytes over 127) or raw bytes.
//
// A file-backed profile lives in $XDG_CONFIG_HOME/<maker>/<program>.profile
// (~/.config when XDG_CONFIG_HOME is unset) and is rewritten atomically on
// every change, so that a crash leaves the old or the new profile; a profile
// that is a link is rewritten where the link leads. A save may also be
// written on a thread of the profile's own (SaveInBackground), so that the
// interface never waits for the disk. The file format is described in
// docs/profile-format.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keeper.h"

namespace platform {

enum class ProfileValueType { Integer, String, Binary };

class Profile {
 public:
  // A profile kept only in memory (tests, and the program before its key is set).
  Profile() = default;
  // ReadOnly: the file's values are read, and the profile then lives in
  // memory; nothing is ever written or removed beside the file.
  enum class Access { ReadWrite, ReadOnly };
  // Whose name the file has. The user's profile is the user's file: kept
  // elsewhere through a link, it is read and rewritten there. A file the
  // program keeps beside it under a name of its own (the kept notes' facts)
  // is nobody else's: a link under that name was planted, and is neither
  // read nor written through; the profile then lives in memory and says it
  // cannot be saved.
  enum class Name { Users, ProgramsOwn };
  // A profile kept in `path` (a Linux path); loads it when it exists. An
  // empty path (a user without a home) gives a profile in memory that
  // reports it cannot be saved.
  explicit Profile(std::string path, Access access = Access::ReadWrite, Name name = Name::Users);

  // Empty when the user has no home to keep it in.
  static std::string DefaultPath(std::string_view maker, std::string_view program);

  // Reading: the default when the value is missing or of another type.
  int32_t GetInt(std::string_view section, std::string_view key, int32_t fallback) const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::optional<std::string> GetBinary(std::string_view section, std::string_view key) const;
  std::optional<ProfileValueType> TypeOf(std::string_view section, std::string_view key) const;

  // Writing: false when the change could not be saved (the change stays
  // in memory and goes out with the next successful save).
  bool WriteInt(std::string_view section, std::string_view key, int32_t value);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteBinary(std::string_view section, std::string_view key, std::string_view bytes);
  bool DeleteValue(std::string_view section, std::string_view key);
  // Deletes the section with its values and every section below it.
  bool DeleteSection(std::string_view section);
  // Makes `section` hold the values it holds in `from` (none: it goes),
  // in time linear in them; the sections below it stay as they are.
  bool CopySection(std::string_view section, const Profile& from);

  // Every section, in case-insensitive order; and the sections directly
  // below `parent` (the part of their name after "parent\").
  std::vector<std::string> Sections() const;
  std::vector<std::string> SubSections(std::string_view parent) const;
  std::vector<std::string> Keys(std::string_view section) const;

  // How the save at a batch's end is written: at once, in the background
  // (SaveInBackground), or not yet: the values are owed to the file, and
  // the next save writes them with its own (Later).
  enum class Saving { Now, InBackground, Later };
  // Saving is deferred while a batch is open and done once at its end;
  // for code that writes many values in a row (shut-down). The outermost
  // batch says how the save is written.
  class Batch {
   public:
    explicit Batch(Profile& profile, Saving saving = Saving::Now) : profile_(profile), saving_(saving) {
      ++profile_.batchDepth_;
    }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Profile& profile_;
    Saving saving_;
  };

  // Waits for the profile's background saves to end; the profile's end
  // waits for them too, so a run that ends normally leaves its last save
  // whole.
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // Saves now (a no-op for a profile in memory), after any save still
  // written in the background, so that the newest values are written last.
  bool Save();
  // Takes the file's text for the values held now and has it written on a
  // thread of the profile's own (platform::Keeper), returning at once: the
  // interface's thread never waits for the disk. A save asked for while
  // another is written waits its turn there, and a newer one takes the
  // place of one still waiting. Its failure is told by LastSaveError, and
  // a value written again as it stands then saves again. A damaged file's copy is kept first, on the
  // caller's thread, before the first save replaces it.
  void SaveInBackground();
  // Whether saving can work: the profile's folder exists (it is made when
  // missing) and takes new files, and the file was not left alone for being
  // unreadable. Always true in memory.
  bool CanSave() const;

  const std::string& Path() const { return path_; }
  // Problems met while loading, one line each ("line 12: ..."). A profile
  // loaded with problems keeps what it could read; the unreadable file is
  // kept beside the profile as <path>.bad before the first save.
  const std::vector<std::string>& LoadProblems() const { return loadProblems_; }
  // The reason the last save failed, the background's included; empty
  // after a save that worked. A background save under way is the last one:
  // the answer waits for it to end.
  std::string LastSaveError() const;

  // The file's text for the values held; and the reverse, which reports
  // problems and keeps every line it can read.
  std::string Serialize() const;
  void Parse(std::string_view text);

 private:
  struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct Value {
    ProfileValueType type = ProfileValueType::Integer;
    int32_t number = 0;
    std::string bytes;
  };
  using Section = std::map<std::string, Value, NoCaseLess>;

  const Value* Find(std::string_view section, std::string_view key) const;
  bool Put(std::string_view section, std::string_view key, Value value);
  bool Changed();
  // The file written: where the links lead for the user's own profile, the
  // name itself for one of the program's.
  std::string Target() const;
  // The file to write, made ready on the caller's thread (links followed,
  // a damaged file's copy kept); empty when nothing may be written, with
  // saveError_ telling why.
  std::string ReadyToWrite();
  // Whether the background's last save failed.
  bool BackgroundFailed() const;

  std::map<std::string, Section, NoCaseLess> sections_;
  std::string path_;
  int batchDepth_ = 0;
  bool pendingSave_ = false;
  bool keepBadCopy_ = false;
  bool ownName_ = false;
  std::vector<std::string> loadProblems_;
  std::string saveError_;
  // What the keeper's thread tells of its last save: its failure, or empty.
  mutable std::mutex backgroundMutex_;
  std::string backgroundError_;
  // Last, so that it goes first: its last save ends while the rest is there.
  std::unique_ptr<Keeper> keeper_;
};

// The program's profile. Until SetRegistryKey is called it is a profile in
// memory, so that tests never touch the user's configuration.
Profile& AppProfile();
// Opens the profile file of <maker>\<program> and makes it the program's.
Profile& SetRegistryKey(std::string_view maker, std::string_view program,
                        Profile::Access access = Profile::Access::ReadWrite);
// Replaces the program's profile (tests).
void SetAppProfile(std::unique_ptr<Profile> profile);

}  // namespace platform
