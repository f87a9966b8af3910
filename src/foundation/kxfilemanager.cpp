/*
 * Loads a container's length and offset tables once, when it opens, and then serves reads inside
 * single sub-files. The caller holds the position within a sub-file and passes it to Read and
 * Seek, so several readers can each keep their own place; Read sets the one stream position
 * underneath before it takes bytes. An error text left by opening or loading marks the container
 * as failed, and such a container has no sub-files.
 */
#include "foundation/kxfilemanager.h"

#include "foundation/devreport.h"
#include "platform/filename.h"
#include "platform/littleendian.h"

KxFileManager::KxFileManager(std::string_view name, unsigned flags)
    : KxFStream(name, foundation::kOpenRead | (flags & foundation::kOpenAbsolute)) {
  if (KxFStream::Failed()) {
    error_ = "cannot open " + platform::ShownPath(name);
  } else if (!LoadTables()) {
    // A failed check can leave the tables partly filled. With both cleared GetCount() is 0, so
    // later calls stop at their index check.
    lengths_.clear();
    offsets_.clear();
  }
  if (!error_.empty()) foundation::DevReport("Container Error : " + error_);
}

KxFileManager::~KxFileManager() = default;

bool KxFileManager::LoadTables() {
  const int64_t size = KxFStream::GetLength();
  unsigned char head[2];
  if (size < 2 || KxFStream::Seek(0, foundation::kSeekBegin) != 0 || KxFStream::Read(head, 2) != 2) {
    error_ = "the file is too short for a container";
    return false;
  }
  const uint32_t count = platform::GetU16(head);
  if (count > 0x7FFF) {
    error_ = "sub-file count " + std::to_string(count) + " is above 32767";
    return false;
  }
  // Two bytes of count and eight per sub-file: with 3 sub-files the tables end at 26. Checking
  // this first keeps a wrong count from sizing the allocation below.
  const int64_t tableEnd = 2 + 8 * static_cast<int64_t>(count);
  if (tableEnd > size) {
    error_ = "the tables of " + std::to_string(count) + " sub-files do not fit in " + std::to_string(size) + " bytes";
    return false;
  }
  std::vector<unsigned char> tables(8 * static_cast<size_t>(count));
  if (KxFStream::Read(tables.data(), tables.size()) != tables.size()) {
    error_ = "the tables cannot be read";
    return false;
  }
  lengths_.resize(count);
  offsets_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The lengths stand together before the offsets: with 3 sub-files, length 1 is at byte 4 of
    // the tables and offset 1 at byte 16.
    lengths_[i] = platform::GetU32(&tables[4 * i]);
    offsets_[i] = platform::GetU32(&tables[4 * (count + i)]);
    // Added in 64 bits, since an offset near 4 GB plus a length would wrap round in 32.
    if (static_cast<int64_t>(offsets_[i]) + lengths_[i] > size) {
      error_ = "sub-file " + std::to_string(i) + " (offset " + std::to_string(offsets_[i]) + ", length " +
               std::to_string(lengths_[i]) + ") reaches past the end of " + std::to_string(size) + " bytes";
      return false;
    }
  }
  return true;
}

uint32_t KxFileManager::GetLength(int index) const {
  return index >= 0 && index < GetCount() ? lengths_[static_cast<size_t>(index)] : 0;
}

size_t KxFileManager::Read(int index, void* buffer, size_t count, int64_t& position) {
  if (index < 0 || index >= GetCount() || position < 0) return 0;
  const uint32_t length = lengths_[static_cast<size_t>(index)];
  if (position >= length) return 0;
  // Cuts the request to what is left: at position 90 of 100, a request for 50 reads 10.
  if (count > length - static_cast<uint64_t>(position)) count = static_cast<size_t>(length - position);
  if (KxFStream::Seek(offsets_[static_cast<size_t>(index)] + position, foundation::kSeekBegin) < 0) return 0;
  const size_t done = KxFStream::Read(buffer, count);
  position += static_cast<int64_t>(done);
  return done;
}

int KxFileManager::Seek(int index, int64_t offset, int origin, int64_t& position) const {
  if (index < 0 || index >= GetCount()) return 1;
  const int64_t length = lengths_[static_cast<size_t>(index)];
  const int64_t target = origin == foundation::kSeekBegin     ? offset
                         : origin == foundation::kSeekCurrent ? position + offset
                                                              : length + offset;
  if (target < 0 || target >= length) return 1;
  position = target;
  return 0;
}
