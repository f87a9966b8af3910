#pragma once
// A byte list of a converter table that knows where each of its bytes
// stands. The lists are built once and asked about every byte of every
// text, several times a byte, so a lookup is one load instead of a search.
//
// It is a std::string (the tables are built with the string operations);
// the index follows the bytes: it is made again at the first lookup after
// the list grew or was assigned. A list is changed only while its table is
// built, before any conversion reads it.

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace conv {

class ConvList : public std::string {
 public:
  ConvList() = default;
  ConvList(std::string bytes) : std::string(std::move(bytes)) {}  // NOLINT(google-explicit-constructor)
  ConvList(std::string_view bytes) : std::string(bytes) {}        // NOLINT(google-explicit-constructor)
  ConvList(const char* bytes) : std::string(bytes) {}             // NOLINT(google-explicit-constructor)
  ConvList(std::initializer_list<char> bytes) : std::string(bytes) {}
  ConvList(const ConvList& other) : std::string(other) {}
  ConvList(ConvList&& other) noexcept : std::string(std::move(static_cast<std::string&>(other))) {}
  ConvList& operator=(const ConvList& other) {
    std::string::operator=(other);
    indexed_.store(0, std::memory_order_release);
    return *this;
  }
  ConvList& operator=(ConvList&& other) noexcept {
    std::string::operator=(std::move(static_cast<std::string&>(other)));
    indexed_.store(0, std::memory_order_release);
    return *this;
  }
  ConvList& operator=(std::initializer_list<char> bytes) {
    std::string::operator=(bytes);
    indexed_.store(0, std::memory_order_release);
    return *this;
  }
  template <typename T>
  ConvList& operator=(T&& bytes) {
    std::string::operator=(std::forward<T>(bytes));
    indexed_.store(0, std::memory_order_release);
    return *this;
  }
  ~ConvList() = default;

  // Index of the first occurrence of `byte`, -1 when absent (the byte 0
  // too: no list holds it).
  int Find(unsigned char byte) const {
    if (indexed_.load(std::memory_order_acquire) != Signature()) Reindex();
    return static_cast<int>(index_[byte]) - 1;
  }

 private:
  // What the index was made for: while a table is built its lists grow
  // (through their string operations, which change the size) or are
  // assigned (which drops the index).
  std::uintptr_t Signature() const { return static_cast<std::uintptr_t>(size()) + 1; }
  void Reindex() const;

  mutable std::array<std::uint16_t, 256> index_{};  // first position + 1, 0 when absent
  mutable std::atomic<std::uintptr_t> indexed_{0};
};

}  // namespace conv
