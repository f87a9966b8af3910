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
// without a successful Commit removes its temporary file. A name that is a
// symbolic link is followed to its file, which is replaced where it lies:
// the link stays, and links in a circle fail the write.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A name that is a Linux path already (a command-line argument, the
// profile's file), used as it stands: no drive, separator or case mapping.
struct LinuxPath {
  std::string path;
};

class AtomicFile {
 public:
  // Names are program-style (filename.h). The folder must exist.
  explicit AtomicFile(std::string_view name);
  explicit AtomicFile(LinuxPath target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once anything failed; the failure sticks until destruction.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  bool Write(const void* data, size_t count);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

  // Makes the written bytes the file's content. False (and the old file
  // untouched) when any write failed or the replacement did not happen.
  bool Commit();

  // The file replaced: the name given, or where its links lead.
  const std::string& TargetPath() const { return target_; }

 private:
  void Fail(const std::string& what, int err);
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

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

// The file `path` stands for when it is a symbolic link: the links are
// followed (a relative one from its own folder) to the name at the end of
// the chain, which need not exist yet. `path` itself when it is no link;
// empty for a chain that does not end (a loop, or more than 40 links).
// A file the user keeps elsewhere through a link is replaced there, and
// the link stays.
std::string LinkTarget(const std::string& path);

// The whole content at once. `error` receives the reason of a failure.
bool WriteFileAtomically(std::string_view name, std::string_view bytes, std::string* error = nullptr);
bool WriteFileAtomically(LinuxPath target, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
