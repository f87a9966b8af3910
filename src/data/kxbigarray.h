// A growable array that keeps a window of elements in memory and spills
// the whole array to a temporary file from the first element that does not
// fit the window on. Reads re-centre the window around the index asked for,
// so sequential reads cost one file read per window. Elements are 4-byte
// integers or 6-byte data::UnitPosition records.
//
//   KxBigArray<int32_t> hits;
//   hits.Create(5000, "hits");      // a window of 1250 elements
//   hits.Add(v);
//   const int32_t* p = hits.ElementAt(i);   // valid until the next call
#pragma once

#include "foundation/kxfstream.h"
#include "platform/littleendian.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace data {

// {unit 24-bit, position 24-bit}, little-endian, 6 bytes with no padding.
struct UnitPosition {
  uint8_t bytes[6] = {};

  static UnitPosition Make(uint32_t unit, uint32_t position) {
    UnitPosition r;
    platform::PutU24(r.bytes, unit);
    platform::PutU24(r.bytes + 3, position);
    return r;
  }
  uint32_t Unit() const { return platform::GetU24(bytes); }
  uint32_t Position() const { return platform::GetU24(bytes + 3); }
};
static_assert(sizeof(UnitPosition) == 6);

// The element-size-free part: window bookkeeping and the spill file.
class BigArrayBase {
 public:
  BigArrayBase(const BigArrayBase&) = delete;
  BigArrayBase& operator=(const BigArrayBase&) = delete;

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
  explicit BigArrayBase(size_t elementSize) : elementSize_(elementSize) {}
  ~BigArrayBase();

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

}  // namespace data

template <typename T>
class KxBigArray : public data::BigArrayBase {
  static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 4 || sizeof(T) == 6));

 public:
  KxBigArray() : data::BigArrayBase(sizeof(T)) {}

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
