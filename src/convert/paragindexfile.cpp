/*
 * Checks the header and the whole index once in Parse, so that Paragraph can cut out a text with
 * only an index test.
 */
#include "convert/paragindexfile.h"

#include "platform/littleendian.h"

namespace conv {

std::optional<ParagIndexFile> ParagIndexFile::Parse(std::string bytes) {
  if (bytes.size() < 4) return std::nullopt;
  ParagIndexFile file;
  const std::size_t count = platform::GetLE(bytes, 0, 2);
  file.longest_ = platform::GetLE(bytes, 2, 2);
  if (4 + 6 * count > bytes.size()) return std::nullopt;
  file.entries_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e{platform::GetLE(bytes, 4 + 6 * i, 4),
                  static_cast<std::uint16_t>(platform::GetLE(bytes, 8 + 6 * i, 2))};
    // A text may not start inside the header or index: with two paragraphs the lowest offset is 4
    // + 12 = 16.
    if (e.offset < 4 + 6 * count || e.offset + std::size_t{e.length} > bytes.size()) {
      return std::nullopt;
    }
    if (e.length > file.longest_) return std::nullopt;
    file.entries_.push_back(e);
  }
  file.bytes_ = std::move(bytes);
  return file;
}

std::string_view ParagIndexFile::Paragraph(std::size_t i) const {
  if (i >= entries_.size()) return {};
  // The view points into bytes_, so it must not outlive this object.
  return std::string_view(bytes_).substr(entries_[i].offset, entries_[i].length);
}

}  // namespace conv
