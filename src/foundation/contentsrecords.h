#pragma once
// The records of the contents trees' two data files, declared once: the
// library builder writes them, the tree control reads the nodes and the
// texts' lengths, and the reading and search pages read a node's data
// record. They sit here, below all three, because the tree control may not
// include the data library.
//
// The node file (20) holds one node record per node, record k for node k,
// without a header. The text file (19) holds at each node's text offset a
// 16-bit length, the text in the glyph encoding's storage layout and the
// node's data record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/recordlayout.h"

namespace foundation {

struct ContentsNodeRecord {
  static constexpr std::size_t Size = 12;

  U24 text;   // offset of the node's entry in the text file
  U24 next;   // next sibling, 0: none
  U24 child;  // first child, 0: none
  U24 prev;   // previous sibling, or the parent of a first child; 0: none
};

using ContentsNodeLayout = RecordLayout<&ContentsNodeRecord::text, &ContentsNodeRecord::next,
                                        &ContentsNodeRecord::child, &ContentsNodeRecord::prev>;
static_assert(ContentsNodeLayout::kFields == ContentsNodeRecord::Size);

// The bytes before a node's text: its length.
inline constexpr std::size_t kContentsTextLengthSize = 2;

// Where a contents entry leads. The last byte of the record is a zero
// filler: the paragraph number is read in 24 bits.
struct ContentsEntryData {
  static constexpr std::size_t Size = 8;

  std::uint8_t book = 0;
  std::uint8_t section = 0;
  std::uint16_t page = 0;
  U24 parag;  // the paragraph's number in the whole library

  void Append(std::string& out) const;
  // The record at `p` (Size bytes, as the tree control hands them).
  static ContentsEntryData Unpack(const std::uint8_t* p);
};

using ContentsEntryDataLayout = RecordLayout<&ContentsEntryData::book, &ContentsEntryData::section,
                                             &ContentsEntryData::page, &ContentsEntryData::parag>;
static_assert(ContentsEntryDataLayout::kFields + 1 == ContentsEntryData::Size);

inline void ContentsEntryData::Append(std::string& out) const { ContentsEntryDataLayout::Append(*this, out, Size); }
inline ContentsEntryData ContentsEntryData::Unpack(const std::uint8_t* p) {
  return ContentsEntryDataLayout::Read<ContentsEntryData>(p);
}

}  // namespace foundation
