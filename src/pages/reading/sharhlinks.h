#pragma once
// The commentary links of the base texts: data file 116 gives each link
// number a run of records in data file 117, and each record names the
// commentary book, its paragraph and the word the passage starts at. Both
// files are outside input and are read record by record at each click;
// nothing of them is kept. A missing file gives no links, and an entry or
// record that lies past its file, a book outside the library or a
// paragraph outside its book gives no record.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/recordlayout.h"
#include "platform/file.h"

namespace pages {

// Where the records of one link number lie (data file 116, 5 bytes).
struct SharhLinkIndex {
  std::int32_t offset = 0;
  std::int8_t count = 0;  // negative counts as none
};
using SharhLinkIndexLayout = foundation::RecordLayout<&SharhLinkIndex::offset, &SharhLinkIndex::count>;

// One commentary passage (data file 117, 7 bytes); a link slot is empty
// while its book is -1.
struct SharhLink {
  std::int32_t parag = -1;  // global paragraph of the passage
  std::int16_t word = 0;    // its first word in that paragraph
  std::int8_t book = -1;    // the commentary book, 0..74
  bool IsEmpty() const { return book < 0; }
};
using SharhLinkLayout = foundation::RecordLayout<&SharhLink::parag, &SharhLink::word, &SharhLink::book>;

// Reads `size` bytes at `offset` of a file into `out`; false when they are
// not all there.
using LinkByteReader = std::function<bool(std::int64_t offset, std::size_t size, std::uint8_t* out)>;
// Whether a record's paragraph lies inside its book.
using LinkParagCheck = std::function<bool(std::int32_t parag, int book)>;

// The records of link number `n`, in file order, without the bad ones.
std::vector<SharhLink> ReadSharhLinks(const LinkByteReader& index, const LinkByteReader& links, std::int32_t n,
                                      const LinkParagCheck& paragInBook);

// The two files, opened read-only by their paths.
class SharhLinkFiles {
 public:
  void Open(const std::string& indexPath, const std::string& linksPath);
  bool IsOpen() const { return index_.IsOpen() && links_.IsOpen(); }
  std::vector<SharhLink> Read(std::int32_t n, const LinkParagCheck& paragInBook);

 private:
  platform::File index_, links_;
};

}  // namespace pages
