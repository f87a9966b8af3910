#pragma once
// Reads a paragraph-indexed text file. The file is outside input: the
// count, offsets and lengths are checked against the file's size before any
// paragraph is handed out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace conv {

class ParagIndexFile {
 public:
  // Empty when the bytes are not a well-formed file.
  static std::optional<ParagIndexFile> Parse(std::string bytes);

  std::size_t Count() const { return entries_.size(); }
  std::size_t Longest() const { return longest_; }
  // Paragraph `i`'s text; empty for an index outside the file.
  std::string_view Paragraph(std::size_t i) const;

 private:
  struct Entry {
    std::uint32_t offset;
    std::uint16_t length;
  };
  std::string bytes_;
  std::vector<Entry> entries_;
  std::size_t longest_ = 0;
};

}  // namespace conv
