/*
 * Finds the commentary passages behind a link number in two files. ReadSharhLinks takes its bytes
 * through reader callbacks, so it needs no open file itself; SharhLinkFiles owns the files and
 * wraps them in such readers for the length of one call.
 */
#include "pages/reading/sharhlinks.h"

#include <array>

namespace pages {

namespace {

constexpr int kBooks = 75;

LinkByteReader FromFile(platform::File& file) {
  return [&file](std::int64_t offset, std::size_t size, std::uint8_t* out) {
    // A short seek or read is a failure, so the caller never unpacks half a record.
    if (!file.IsOpen() || offset < 0 || file.Seek(offset, platform::SeekOrigin::Begin) != offset) return false;
    return file.Read(out, size) == size;
  };
}

}  // namespace

std::vector<SharhLink> ReadSharhLinks(const LinkByteReader& index, const LinkByteReader& links, std::int32_t n,
                                      const LinkParagCheck& paragInBook) {
  std::vector<SharhLink> found;
  if (n < 0) return found;
  std::array<std::uint8_t, SharhLinkIndexLayout::kFields> entryBytes{};
  // Entries have a fixed size, so link 3 starts at byte 3 * 5 = 15.
  if (!index(std::int64_t{n} * static_cast<std::int64_t>(entryBytes.size()), entryBytes.size(), entryBytes.data()))
    return found;
  SharhLinkIndex entry;
  SharhLinkIndexLayout::Unpack(entry, entryBytes.data());
  if (entry.offset < 0) return found;
  std::array<std::uint8_t, SharhLinkLayout::kFields> recordBytes{};
  for (int i = 0; i < entry.count; ++i) {
    // Computed in 64 bits, so a large offset from the file cannot overflow. With offset 70 and
    // 7-byte records, record 2 is read at 84.
    const std::int64_t at =
        std::int64_t{entry.offset} + std::int64_t{i} * static_cast<std::int64_t>(recordBytes.size());
    // The records of a number are contiguous: one past the file ends them.
    if (!links(at, recordBytes.size(), recordBytes.data())) break;
    SharhLink record;
    SharhLinkLayout::Unpack(record, recordBytes.data());
    // A bad record is skipped, not taken as the end: later ones may be good.
    if (record.book < 0 || record.book >= kBooks || record.parag < 0) continue;
    if (paragInBook && !paragInBook(record.parag, record.book)) continue;
    found.push_back(record);
  }
  return found;
}

void SharhLinkFiles::Open(const std::string& indexPath, const std::string& linksPath) {
  index_.Close();
  links_.Close();
  index_.Open(indexPath, platform::FileAccess::Read, platform::FileShare::DenyNone,
              platform::FileCreation::OpenExisting);
  links_.Open(linksPath, platform::FileAccess::Read, platform::FileShare::DenyNone,
              platform::FileCreation::OpenExisting);
}

std::vector<SharhLink> SharhLinkFiles::Read(std::int32_t n, const LinkParagCheck& paragInBook) {
  if (!IsOpen()) return {};
  return ReadSharhLinks(FromFile(index_), FromFile(links_), n, paragInBook);
}

}  // namespace pages
