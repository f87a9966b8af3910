// Replacing a file so that a crash or a full disk at any moment leaves
// either the old content or the new one, never a mix: the new content is
// written to a temporary file in the same folder, synced, and renamed over
// the old name, and the folder is synced after the rename.
//
//   platform::AtomicFile out("C:\\Notes\\BokMrkDat.cdf");
//   out.Write(bytes.data(), bytes.size());
//   if (!out.Commit()) report(out.Error());
//
// Until Commit succeeds the old file is untouched; an AtomicFile destroyed
// without a successful Commit removes its temporary file. Only a regular
// file is ever replaced: a pipe, a device or a folder under the name fails
// the write and stays as it is (as root, a link to /dev/null would otherwise
// replace the system's node). A file the user may not write (its owner made
// it read-only, it is another user's) is not replaced either, although the
// rename would: that asks the folder, not the file. How a link under the
// name is taken depends on whose name it is (WriteTarget).
//
// The temporary is the user's alone until it holds every byte: nobody the
// old file kept out, nor (for a new file) anyone but the user, can open it
// meanwhile. Then the new file is the old one's in all but its bytes: its owner and group
// where the process may give them, its extended attributes and its access
// list (fileattributes.h), its permissions. What the file system or the
// process's rights refuse the new file (UnkeptAttributes) is known before
// anything is written; the file is replaced without it, and its group never
// gets a right the old file's access list did not give it. A save that asks
// the user first asks AttributesAReplacementLoses.
//
// A file a replacement could not keep as it is (another user's, of a group
// the user is not in, with more than one name) is not replaced: the new
// bytes are written into it (inplacesave.h), and it loses nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

class InPlaceSave;

// A name that is a Linux path already (a command-line argument, the
// profile's file), used as it stands: no drive, separator or case mapping.
struct LinuxPath {
  std::string path;
};

enum class WriteTarget {
  // A file of the user's (notes, marks, the profile): a symbolic link is
  // followed to the file it names, which is replaced where it lies; the link
  // stays, and links in a circle fail the write.
  FollowLinks,
  // A name the program gives a file of its own: replaced only when it is a
  // regular file. A link under it was made by someone else, and is never
  // written through: it fails the write.
  OwnName,
  // As OwnName, for a file that holds what the user typed and has not
  // saved (the kept copies of unsaved notes): for the user alone (0600),
  // whatever the folder or the file it replaces let others do.
  OwnPrivate,
  // A new file: the name must be free. Whatever has it (a file, a link, even
  // one that leads nowhere) fails the write, and nothing is replaced.
  NewName,
};

// Why a write failed, for a message that says what happened.
enum class WriteFailure {
  None,
  NotAFile,   // the name is a folder, a pipe, a device, or (OwnName) a link
  NameTaken,  // NewName: something has the name already
  NoRoom,     // the disk or the user's quota is full
  Denied,     // the user may not write the file or its folder, or the disk is read-only
  Other,
};

class AtomicFile {
 public:
  // Names are program-style (filename.h). The folder must exist.
  explicit AtomicFile(std::string_view name, WriteTarget kind = WriteTarget::FollowLinks);
  explicit AtomicFile(LinuxPath target, WriteTarget kind = WriteTarget::FollowLinks);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once anything failed; the failure sticks until destruction.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  WriteFailure Failure() const { return failure_; }

  bool Write(const void* data, size_t count);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

  // Makes the written bytes the file's content. False (and the old file
  // untouched) when any write failed or the replacement did not happen.
  bool Commit();

  // The file replaced: the name given, or where its links lead.
  const std::string& TargetPath() const { return target_; }

  // The extended attributes of the file replaced (system.posix_acl_access
  // for its access list) that the new one could not be given, each once:
  // known from the start, with any more that Commit met.
  const std::vector<std::string>& UnkeptAttributes() const { return unkept_; }

 private:
  void Fail(const std::string& what, int err, WriteFailure failure = WriteFailure::Other);
  void Discard();
  bool RenameIntoPlace();
  // Gives the temporary the old file's owner and attributes; `finally`,
  // its access list's rights and its permissions too.
  void KeepWhatTheFileHad(bool finally);
  // A new file's rights, once it holds its text.
  void GiveNewFileItsRights();

  std::string target_;
  std::string temp_;
  WriteTarget kind_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
  WriteFailure failure_ = WriteFailure::None;
  // The file replaced, as it was found, when the new one is to keep what it
  // had (every kind but OwnPrivate, over an existing file).
  struct stat old_ {};
  bool keeps_ = false;
  std::vector<std::string> unkept_;
  // Set when the file is written into rather than replaced.
  std::unique_ptr<InPlaceSave> inPlace_;
};

// The extended attributes (system.posix_acl_access for the access list) of
// the user's file `name` (links followed) that a save replacing it could
// not keep, found as the save would find them: a temporary beside it is
// given them, then removed. None when the file has none, is not there, or
// would not be replaced at all (the save says why, or it is written into,
// which keeps them all).
std::vector<std::string> AttributesAReplacementLoses(std::string_view name);

// The permissions the process's creation mask (umask) takes from a file it
// makes, read without changing it.
mode_t CreationMask();

// A writer killed mid-write leaves its temporary in the target's folder:
// ".tv<pid>-<n>-<n>.tmp", a name AtomicFile alone gives. Every AtomicFile
// sweeps the folder it writes in before it writes (the notes and their Save
// As, the printouts, the marks, the profile), and a store sweeps the folder
// of its files when it opens: each such temporary whose process is gone and
// that nobody has written for a minute (a writer on another machine sharing
// the folder is not taken for a dead one) is removed. No other file is ever
// touched, nor a link or folder of that name. `name` is one of the store's
// files (it need not exist yet; a link is followed to the folder its file
// lies in). Returns how many were removed.
int SweepStaleTemporaries(std::string_view name);
int SweepStaleTemporaries(LinuxPath name);
// The process numbers a machine gives stay below the limit its kernel
// states in `file` (/proc/sys/kernel/pid_max, which the sweep reads once):
// a temporary named after a higher number was made by no writer here, and
// is a user's file. Where the file cannot be read or states no such limit,
// the kernel's default, 32768; never above the 4194304 no kernel passes.
long ProcessNumberLimitFrom(const std::string& file);

// The file `path` stands for when it is a symbolic link: the links are
// followed (a relative one from its own folder) to the name at the end of
// the chain, which need not exist yet. `path` itself when it is no link;
// empty for a chain that does not end (a loop, or more than 40 links).
// A file the user keeps elsewhere through a link is replaced there, and
// the link stays.
std::string LinkTarget(const std::string& path);

// Gives the file `from` the name `to` only while `to` is free (a link under
// it counts as taken, and is never followed); false with errno (EEXIST when
// the name is taken) otherwise.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// Makes the names in `folder` durable (a rename, a new or removed file);
// a folder that cannot be opened is left as it is.
void SyncFolder(const std::string& folder);

// Writes all of `bytes` to `fd`, taking interrupted and short writes in
// turn; false at the first write that fails.
bool WriteAllTo(int fd, std::string_view bytes);

// The whole content at once, to a file of the user's (links followed) or
// under a name of `kind`. `error` receives the reason of a failure.
bool WriteFileAtomically(std::string_view name, std::string_view bytes, std::string* error = nullptr);
bool WriteFileAtomically(LinuxPath target, std::string_view bytes, std::string* error = nullptr,
                         WriteTarget kind = WriteTarget::FollowLinks);

}  // namespace platform
