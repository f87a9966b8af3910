#include "foundation/contentsrecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

const std::uint8_t* Data(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

}  // namespace

// The bytes the library builder has always written: four three-byte fields
// per node, and an entry whose paragraph takes three bytes before a zero.
TEST(ContentsRecords, PackTheStoredBytes) {
  struct Case {
    foundation::ContentsNodeRecord node;
    std::string bytes;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, std::string(12, '\0')},
      {{0x123456, 2, 0, 1}, Bytes({0x56, 0x34, 0x12, 2, 0, 0, 0, 0, 0, 1, 0, 0})},
      // A number wider than the field loses its high byte.
      {{0x01FFFFFF, 0xFFFFFF, 7, 0}, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    foundation::ContentsNodeLayout::Append(c.node, out);
    EXPECT_EQ(out, "x" + c.bytes);
    const auto back = foundation::ContentsNodeLayout::Read<foundation::ContentsNodeRecord>(Data(c.bytes));
    EXPECT_EQ(back.text.value, c.node.text.value & 0xFFFFFF);
    EXPECT_EQ(back.next.value, c.node.next.value & 0xFFFFFF);
    EXPECT_EQ(back.child.value, c.node.child.value);
    EXPECT_EQ(back.prev.value, c.node.prev.value);
  }
}

TEST(ContentsRecords, EntryDataKeepsItsZeroFiller) {
  const foundation::ContentsEntryData entry{74, 3, 0x0102, 0x0A0B0C};
  std::string out;
  entry.Append(out);
  EXPECT_EQ(out, Bytes({74, 3, 0x02, 0x01, 0x0C, 0x0B, 0x0A, 0}));
  // A last byte that is not zero is not part of the paragraph number.
  out.back() = '\x7F';
  const foundation::ContentsEntryData back = foundation::ContentsEntryData::Unpack(Data(out));
  EXPECT_EQ(back.book, 74);
  EXPECT_EQ(back.section, 3);
  EXPECT_EQ(back.page, 0x0102);
  EXPECT_EQ(back.parag.value, 0x0A0B0Cu);
  EXPECT_EQ(foundation::ContentsEntryDataLayout::OffsetOf<&foundation::ContentsEntryData::parag>(), 4u);
}
