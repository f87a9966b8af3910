// A growable array that keeps a window of elements in memory and spills
// the whole array to a temporary file from the first element that does not
// fit the window on. Reads re-centre the window around the index asked for,
// so sequential reads cost one file read per window. Elements are 4-byte
// integers or 6-byte KxUnitPosition records.
//
//   KxBigArray<int32_t> hits;
//   hits.Create(5000, "hits");      // a window of 1250 elements
//   hits.Add(v);
//   const int32_t* p = hits.ElementAt(i);   // valid until the next call
#pragma once

#include "foundation/kxfstream.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// {unit 24-bit, position 24-bit}, little-endian, 6 bytes with no padding.
struct KxUnitPosition {
  uint8_t bytes[6] = {};

  static KxUnitPosition Make(uint32_t unit, uint32_t position) {
    KxUnitPosition r;
    for (int k = 0; k < 3; ++k) {
      r.bytes[k] = static_cast<uint8_t>(unit >> (8 * k));
      r.bytes[3 + k] = static_cast<uint8_t>(position >> (8 * k));
    }
    return r;
  }
  uint32_t Unit() const { return bytes[0] | bytes[1] << 8 | static_cast<uint32_t>(bytes[2]) << 16; }
  uint32_t Position() const { return bytes[3] | bytes[4] << 8 | static_cast<uint32_t>(bytes[5]) << 16; }
};
static_assert(sizeof(KxUnitPosition) == 6);

// The element-size-free part: window bookkeeping and the spill file.
class KxBigArrayBase {
 public:
  KxBigArrayBase(const KxBigArrayBase&) = delete;
  KxBigArrayBase& operator=(const KxBigArrayBase&) = delete;

  uint32_t GetLength() const { return count_; }
  uint32_t GetWindowCapacity() const { return capacity_; }
  bool IsSpilled() const { return spilled_; }
  // The spill file's full name; empty while the array is in memory.
  const std::string& GetSpillFileName() const { return spillName_; }
  const std::string& GetName() const { return name_; }
  // Empties the array and deletes its spill file.
  void Reset();
  // The entries the window holds now (last < first while it holds none).
  int64_t GetWindowFirst() const { return first_; }
  int64_t GetWindowLast() const { return last_; }

 protected:
  explicit KxBigArrayBase(size_t elementSize) : elementSize_(elementSize) {}
  ~KxBigArrayBase();

  // `window` holds room for `capacity` elements, owned by the derived class.
  void Bind(unsigned char* window, uint32_t capacity, std::string_view name);
  bool AddBytes(const void* element);
  const unsigned char* ElementBytes(uint32_t index);

 private:
  bool Spill(const void* element);

  size_t elementSize_;
  unsigned char* window_ = nullptr;
  uint32_t capacity_ = 0;
  std::string name_;
  std::string spillName_;
  uint32_t count_ = 0;
  int64_t first_ = 0;
  int64_t last_ = -1;
  std::unique_ptr<KxFStream> spill_;
  bool spilled_ = false;
};

template <typename T>
class KxBigArray : public KxBigArrayBase {
  static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 4 || sizeof(T) == 6));

 public:
  KxBigArray() : KxBigArrayBase(sizeof(T)) {}

  // A window of windowBytes / element size elements (at least one); the
  // array starts empty.
  void Create(uint16_t windowBytes, std::string_view name) {
    Reset();
    window_.assign(std::max<size_t>(windowBytes / sizeof(T), 1), T{});
    Bind(reinterpret_cast<unsigned char*>(window_.data()), static_cast<uint32_t>(window_.size()), name);
  }

  // False (the array unchanged) when the element could not be stored: no
  // window yet, or the spill file could not be made or written.
  bool Add(const T& element) { return AddBytes(&element); }

  // The element at `index`, inside the window; null for an index at or
  // past the length, or when the spill file cannot be read.
  const T* ElementAt(uint32_t index) { return reinterpret_cast<const T*>(ElementBytes(index)); }

 private:
  std::vector<T> window_;
};
