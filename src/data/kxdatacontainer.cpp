/*
 * Loads the sub-file tables of a container and serves bounded reads from its sub-files. Open must
 * succeed first: a failed one leaves the tables empty, so HasStream refuses each index and Read
 * returns 0.
 */
#include "data/kxdatacontainer.h"

#include "data/kxtavlformat.h"

namespace tavl {

bool DataContainer::Open(const std::string& path) {
  lengths_.clear();
  offsets_.clear();
  if (!file_.Open(path)) {
    error_ = "cannot open " + path;
    return false;
  }
  std::uint8_t head[2];
  if (!file_.ReadExact(0, head, 2)) {
    error_ = path + " is too short for a container";
    return false;
  }
  const std::uint16_t n = GetU16(head);
  if (n > 32767) {
    error_ = path + " has an impossible sub-file count";
    return false;
  }
  std::vector<std::uint8_t> table(std::size_t(n) * 8);
  if (!table.empty() && !file_.ReadExact(2, table.data(), table.size())) {
    error_ = path + " is truncated inside its sub-file table";
    return false;
  }
  const std::uint64_t file_length = file_.Length();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t len = GetU32(&table[i * 4]);
    // All lengths come before all offsets: with n = 3 the lengths fill table bytes 0 to 11 and the
    // offsets 12 to 23.
    const std::uint32_t off = GetU32(&table[(n + i) * 4]);
    // Added in 64 bits, since a 32-bit sum could wrap round and pass the test.
    if (std::uint64_t(off) + len > file_length) {
      error_ = path + ": sub-file " + std::to_string(i) + " reaches past the end of the file";
      lengths_.clear();
      offsets_.clear();
      return false;
    }
    lengths_.push_back(len);
    offsets_.push_back(off);
  }
  error_.clear();
  return true;
}

std::size_t DataContainer::Read(int i, std::uint32_t pos, void* buffer, std::size_t n) {
  if (!HasStream(i) || pos >= lengths_[i]) return 0;
  // The test above guarantees pos is below the length, so this subtraction cannot wrap.
  if (n > lengths_[i] - pos) n = lengths_[i] - pos;
  return file_.ReadAt(std::uint64_t(offsets_[i]) + pos, buffer, n);
}

// Record 3 of 8 bytes starts at 24 and needs a length of at least 32. The position is computed in
// 64 bits and narrowed once it is known to fit.
bool DataContainer::ReadRecord(int i, std::uint32_t index, std::size_t size, void* buffer) {
  const std::uint64_t pos = std::uint64_t(index) * size;
  if (!HasStream(i) || pos + size > lengths_[i]) return false;
  return Read(i, static_cast<std::uint32_t>(pos), buffer, size) == size;
}

}  // namespace tavl
