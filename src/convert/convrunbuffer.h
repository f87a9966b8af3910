#pragma once
// The buffer in which a converter collects a digit run or a Latin run. It
// grows with the run, so no line of any length can overflow it; a run left
// in it at the end of one chunk of a file is continued by the next chunk.

#include <cstddef>
#include <string>
#include <string_view>

namespace conv {

class ConvRunBuffer {
 public:
  void Clear() {
    bytes_.clear();
    carried_ = 0;
  }
  void Append(unsigned char byte) { bytes_.push_back(static_cast<char>(byte)); }
  // Keeps the first `length` bytes, never fewer than those carried over.
  void CutTo(std::size_t length);
  // Marks everything collected so far as carried over from an earlier chunk.
  void MarkCarried() { carried_ = bytes_.size(); }

  std::string_view Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Carried() const { return carried_; }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
  std::size_t carried_ = 0;
};

}  // namespace conv
