#include "convert/paragindexfile.h"

namespace conv {

namespace {

std::uint32_t GetLittle(std::string_view s, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

std::optional<ParagIndexFile> ParagIndexFile::Parse(std::string bytes) {
  if (bytes.size() < 4) return std::nullopt;
  ParagIndexFile file;
  const std::size_t count = GetLittle(bytes, 0, 2);
  file.longest_ = GetLittle(bytes, 2, 2);
  if (4 + 6 * count > bytes.size()) return std::nullopt;
  file.entries_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e{GetLittle(bytes, 4 + 6 * i, 4), static_cast<std::uint16_t>(GetLittle(bytes, 8 + 6 * i, 2))};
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
  return std::string_view(bytes_).substr(entries_[i].offset, entries_[i].length);
}

}  // namespace conv
