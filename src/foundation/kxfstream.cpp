/*
 * Wraps a platform file as a stream whose names are resolved against one program-wide base folder,
 * and works out that folder from the command line or the program's own location. The folder has to
 * be set before the first relative open, because the constructor joins the path at once and a
 * later change does not reach streams already open. ok_ holds the result of the open until Close
 * clears it; while it is false, reads and writes give 0 and positions give -1.
 */
#include "foundation/kxfstream.h"

#include "platform/filename.h"

#include <cctype>
#include <climits>
#include <unistd.h>

namespace {

// Built on the first call, so a stream created during static initialisation already finds a valid,
// empty folder.
std::string& BaseFolder() {
  static std::string folder;
  return folder;
}

bool IsFileNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }

// Steps back over letters, digits, dots and underscores: C:\Kx\kx.exe leaves C:\Kx\, and a bare
// kx.exe leaves an empty folder.
std::string FolderOfProgram(std::string_view path) {
  size_t end = path.size();
  while (end > 0 && IsFileNameChar(path[end - 1])) --end;
  return std::string(path.substr(0, end));
}

}  // namespace

KxFStream::KxFStream(std::string_view name, unsigned flags) {
  const unsigned access = flags & foundation::kOpenAccessMask;
  if (access == 0) return;  // invalid mode: nothing touched, the stream is failed
  const std::string path = (flags & foundation::kOpenAbsolute) ? std::string(name) : MakePath(name);
  const bool write = access != foundation::kOpenRead;
  // Writing asks for exclusive sharing and, unless kOpenExisting is set, for CreateAlways; reading
  // asks for a file that already exists, whatever that flag says.
  ok_ = file_.Open(path,
                   access == foundation::kOpenRead    ? platform::FileAccess::Read
                   : access == foundation::kOpenWrite ? platform::FileAccess::Write
                                                      : platform::FileAccess::ReadWrite,
                   write ? platform::FileShare::Exclusive : platform::FileShare::DenyNone,
                   write && !(flags & foundation::kOpenExisting) ? platform::FileCreation::CreateAlways
                                                                 : platform::FileCreation::OpenExisting);
}

KxFStream::~KxFStream() { Close(); }

size_t KxFStream::Read(void* buffer, size_t count) { return ok_ ? file_.Read(buffer, count) : 0; }

size_t KxFStream::Write(const void* buffer, size_t count) { return ok_ ? file_.Write(buffer, count) : 0; }

int64_t KxFStream::Seek(int64_t offset, int origin) {
  if (!ok_) return -1;
  // An origin that is neither begin nor current counts as the end.
  const auto from = origin == foundation::kSeekBegin     ? platform::SeekOrigin::Begin
                    : origin == foundation::kSeekCurrent ? platform::SeekOrigin::Current
                                                         : platform::SeekOrigin::End;
  return file_.Seek(offset, from);
}

int64_t KxFStream::GetPosition() const { return ok_ ? file_.Position() : -1; }

int64_t KxFStream::GetLength() const { return ok_ ? file_.Length() : -1; }

// A stream that is not open answers false, so a loop that runs until AtEnd needs its own check for
// failure.
bool KxFStream::AtEnd() const { return ok_ && file_.Position() == file_.Length(); }

void KxFStream::Flush() {
  if (ok_) file_.Sync();
}

void KxFStream::Close() {
  file_.Close();
  ok_ = false;
}

void KxFStream::SetBaseFolder(std::string_view folder) {
  std::string& base = BaseFolder();
  base = folder;
  // MakePath only concatenates, so the separator must be in place here. /opt/kx gets a slash,
  // while C:\Kx, or a name without separators, gets a backslash. An empty folder stays empty and
  // leaves names as they are.
  if (!base.empty() && !platform::IsPathSeparator(base.back())) {
    const bool slashesOnly = base.find('/') != std::string::npos && base.find('\\') == std::string::npos;
    base += slashesOnly ? '/' : '\\';
  }
}

const std::string& KxFStream::GetBaseFolder() { return BaseFolder(); }

std::string KxFStream::MakePath(std::string_view name) { return BaseFolder() + std::string(name); }

// Takes the first argument as the folder, or else the program's own folder: "C:\Kx\kx.exe" D:\Data
// gives D:\Data, and without the argument C:\Kx\. Later arguments are ignored.
std::string foundation::BaseFolderFromCmdLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && !std::isalnum(static_cast<unsigned char>(line[i])) && line[i] != '"') ++i;
  std::string_view program;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    // A quote that is never closed takes the rest of the line.
    program = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    const size_t blank = line.find_first_of(" \t", i);
    program = line.substr(i, blank == std::string_view::npos ? std::string_view::npos : blank - i);
    i = blank == std::string_view::npos ? line.size() : blank;
  }

  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view argument;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    argument = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
  } else if (i < line.size()) {
    // When no blank follows, npos - i is still larger than what remains, and substr cuts it to the
    // end of the line.
    argument = line.substr(i, line.find_first_of(" \t", i) - i);
  }
  // An argument of two quotes with nothing between them counts as absent.
  return argument.empty() ? FolderOfProgram(program) : std::string(argument);
}

void KxSetBaseFolderFromCmdLine(int argc, const char* const* argv) {
  if (argc > 1 && argv[1] && argv[1][0] != '\0') {
    KxFStream::SetBaseFolder(argv[1]);
    return;
  }
  // The executable itself, wherever it was started from.
  std::string self(PATH_MAX, '\0');
  // readlink adds no terminator and cuts a long path without an error, so a result that fills the
  // whole buffer is rejected below and argv[0] is used.
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
  if (n > 0 && static_cast<size_t>(n) < self.size()) {
    self.resize(static_cast<size_t>(n));
  } else {
    self = argc > 0 && argv[0] ? argv[0] : "";
  }
  const size_t slash = self.find_last_of('/');
  // The slash is kept: /opt/kx/bin/kx gives /opt/kx/bin/. A name without a slash gives an empty
  // base folder.
  KxFStream::SetBaseFolder(slash == std::string::npos ? std::string() : self.substr(0, slash + 1));
}
