#pragma once
// The one block of a text that the notes document, an editor item, the
// editor window and the editor hand on to each other: bytes with a closing
// NUL, its size in use (BufLen, the NUL included) and its capacity. It has
// one owner at a time and is moved, never shared.
//
// Growth happens in memory: a new block is allocated and filled before the
// old one goes, so a failed allocation leaves the text whole and the edit
// that asked is refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace edit {

inline constexpr int kBlockStep = 0x4000;

class TextBlock {
 public:
  // No block: no bytes, BufLen 1 (an empty text), capacity 0.
  TextBlock() = default;
  TextBlock(TextBlock&& other) noexcept;
  TextBlock& operator=(TextBlock&& other) noexcept;
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // An empty text in a block of `capacity` bytes (at least 2); nullopt when
  // the memory cannot be had.
  static std::optional<TextBlock> Allocate(int capacity);
  // `text` (without NUL bytes after its end) in a block of `capacity` bytes,
  // at least its length + 2.
  static std::optional<TextBlock> FromText(std::string_view text, int capacity);

  bool Exists() const { return data_ != nullptr; }
  char* Data() { return data_.get(); }
  const char* Data() const { return data_.get(); }
  int Capacity() const { return capacity_; }
  int BufLen() const { return bufLen_; }
  int Length() const { return bufLen_ - 1; }
  std::string_view Text() const {
    return data_ ? std::string_view(data_.get(), static_cast<std::size_t>(bufLen_ - 1)) : std::string_view();
  }
  std::uint8_t At(int i) const { return static_cast<std::uint8_t>(data_[static_cast<std::size_t>(i)]); }

  // Sets the bytes in use (NUL included, below the capacity) and writes
  // the closing NUL.
  void SetBufLen(int bufLen);

  // Makes the block hold `needed` bytes: nothing when it does and less than
  // a whole `step` is spare; else the capacity becomes `needed` rounded up
  // to a multiple of `step`, growing or shrinking. False, the text kept,
  // when the memory cannot be had (or `needed` is out of range).
  bool Fit(long long needed, int step = kBlockStep);

  // Replaces `removed` bytes at `at` with `bytes`; the block must already
  // hold the result (Fit first).
  void Splice(int at, int removed, std::string_view bytes);

  // Allocation above `bytes` fails from now on (tests of a full memory);
  // nullopt lifts the ceiling.
  static void SetAllocationCeiling(std::optional<long long> bytes);

 private:
  static std::unique_ptr<char[]> New(long long bytes);

  std::unique_ptr<char[]> data_;
  int capacity_ = 0;
  int bufLen_ = 1;
};

}  // namespace edit
