// A file read and written as raw bytes. A failed open is no exception: the
// stream reports it through Failed(), and each caller decides what a missing
// file means. Names not marked absolute are resolved against the base
// folder that is current when the stream opens.
#pragma once

#include "platform/file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Open flags. Bits 0-1 choose the access; 0 there is invalid.
enum OpenFlag : unsigned {
  kOpenRead = 1,       // share deny none
  kOpenWrite = 2,      // exclusive; creates or truncates unless kOpenExisting
  kOpenReadWrite = 3,  // exclusive; likewise
  kOpenAccessMask = 3,
  kOpenExisting = 0x04,  // with write access: the file must exist and is not truncated
  kOpenAbsolute = 0x80,  // the name is used as it is, without the base folder
};

// Seek origins.
enum SeekOrigin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

}  // namespace foundation

class KxFStream {
 public:
  KxFStream(std::string_view name, unsigned flags);
  virtual ~KxFStream();
  KxFStream(const KxFStream&) = delete;
  KxFStream& operator=(const KxFStream&) = delete;

  bool Failed() const { return !ok_; }

  // Only meaningful on a stream that did not fail; on a failed or closed
  // stream they do nothing and report nothing read or written.
  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);
  // The new position; -1 when it would lie before the start (the position
  // is then unchanged).
  int64_t Seek(int64_t offset, int origin);
  int64_t GetPosition() const;
  int64_t GetLength() const;
  bool AtEnd() const;
  // Makes the written bytes durable.
  void Flush();
  void Close();

  // The base folder always ends in a separator: a backslash, or '/' for a
  // folder written with slashes only. "" until set: names then resolve
  // against the working folder.
  static void SetBaseFolder(std::string_view folder);
  static const std::string& GetBaseFolder();
  // The base folder followed by `name`.
  static std::string MakePath(std::string_view name);

 private:
  bool ok_ = false;
  platform::File file_;
};

// Sets the base folder at start-up: the folder given as the first argument,
// taken whole as the shell gives it, or else the executable's folder.
void KxSetBaseFolderFromCmdLine(int argc, const char* const* argv);

namespace foundation {

// The base folder a Windows-style command line gives: a program path,
// quoted or not, then optionally a first argument, quoted (blanks belong to
// it) or ending at the next blank. Used for command lines handed over as
// one text.
std::string BaseFolderFromCmdLine(std::string_view commandLine);

}  // namespace foundation
