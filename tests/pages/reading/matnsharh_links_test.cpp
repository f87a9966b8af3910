// The commentary link files as outside input, read without any window:
// entries and records past their files, bad books and paragraphs, and
// counts that are negative give no records and never a read outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/kxtavlinfo.h"
#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/sharhlinks.h"
#include "platform/file.h"
#include "platform/littleendian.h"
#include "support/scratchfolder.h"

namespace pages::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Entry(Bytes& index, std::int32_t offset, int count) {
  std::uint8_t e[5];
  platform::PutU32(e, static_cast<std::uint32_t>(offset));
  e[4] = static_cast<std::uint8_t>(count);
  index.insert(index.end(), e, e + 5);
}
void Record(Bytes& links, std::int32_t parag, int word, int book) {
  std::uint8_t r[7];
  platform::PutU32(r, static_cast<std::uint32_t>(parag));
  platform::PutU16(r + 4, static_cast<std::uint32_t>(word));
  r[6] = static_cast<std::uint8_t>(book);
  links.insert(links.end(), r, r + 7);
}
LinkByteReader Over(const Bytes& bytes) {
  return [&bytes](std::int64_t offset, std::size_t size, std::uint8_t* out) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) + size > bytes.size()) return false;
    std::memcpy(out, bytes.data() + offset, size);
    return true;
  };
}

TEST(SharhLinks, ReadsOnlyWhatLiesInsideTheFilesAndTheLibrary) {
  Bytes index, links;
  Record(links, 100, 3, 8);   // 0
  Record(links, 101, 0, 22);  // 7
  Record(links, 102, 1, 75);  // 14: no book of the library
  Record(links, 103, 2, -1);  // 21
  Record(links, 9999, 0, 8);  // 28: outside book 8
  Record(links, -5, 0, 8);    // 35
  Entry(index, 0, 2);         // 0: two good records
  Entry(index, 14, 5);        // 1: bad book, bad book, outside, negative, then past the file
  Entry(index, 7, -3);        // 2: a negative count is none
  Entry(index, -7, 2);        // 3: an offset before the file
  Entry(index, 35, 2);        // 4: the second record lies past the file
  Entry(index, 1 << 30, 1);   // 5: far past the file
  const auto inBook = [](std::int32_t parag, int book) { return book == 8 ? parag < 1000 : true; };
  const struct {
    std::int32_t n;
    std::vector<std::int32_t> parags;
  } cases[] = {{0, {100, 101}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {-1, {}}, {0x3FFFFFFF, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<std::int32_t> got;
    for (const SharhLink& l : ReadSharhLinks(Over(index), Over(links), c.n, inBook)) got.push_back(l.parag);
    EXPECT_EQ(got, c.parags);
  }
  const std::vector<SharhLink> first = ReadSharhLinks(Over(index), Over(links), 0, inBook);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].word, 3);
  EXPECT_EQ(first[0].book, 8);
  EXPECT_EQ(first[1].book, 22);
}

TEST(SharhLinks, MissingFilesGiveNoLinks) {
  testing_support::ScratchFolder folder;
  SharhLinkFiles files;
  files.Open(folder.Path() + "/none116", folder.Path() + "/none117");
  EXPECT_FALSE(files.IsOpen());
  EXPECT_TRUE(files.Read(0, {}).empty());
}

TEST(SharhLinks, BaseTextsAndTheirCommentarySlots) {
  const struct {
    int base, value, direction, answer;
  } cases[] = {
      {0, 0, 1, 8},  {0, 8, 1, 70},  {0, 9, 1, -1}, {1, 3, 1, 28}, {1, 4, 1, 28},  {1, 28, 0, 3},
      {2, 24, 0, 1}, {2, 46, 0, -1}, {4, 0, 1, 7},  {5, 0, 1, -1}, {-1, 0, 1, -1}, {0, -1, 1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KxMatnSharh::SharhToBook(c.base, c.value, c.direction), c.answer)
        << c.base << " " << c.value << " " << c.direction;
  EXPECT_EQ(KxMatnSharh::MatnToBook(0), 46);
  EXPECT_EQ(KxMatnSharh::MatnToBook(4), 29);
  EXPECT_EQ(KxMatnSharh::MatnToBook(5), -1);
}

// What the page needs of the sample library's links: every base text
// linked into each of its commentaries, book 28 in its first section and in
// a later one within one paragraph of book 37 (slots 3 and 4), a
// paragraph linked twice into one commentary, and one link that names no
// passage (book 46's third volume opens with it).
TEST(SharhLinks, TheSampleLibraryLinksEveryBaseTextIntoEachOfItsCommentaries) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  SharhLinkFiles files;
  files.Open(info.GetDataFileName(116), info.GetDataFileName(117));
  ASSERT_TRUE(files.IsOpen());
  platform::File index;
  ASSERT_TRUE(index.Open(info.GetDataFileName(116), platform::FileAccess::Read, platform::FileShare::DenyNone,
                         platform::FileCreation::OpenExisting));
  const std::int32_t count = static_cast<std::int32_t>(index.Length() / 5);
  std::string entries(static_cast<std::size_t>(index.Length()), '\0');
  ASSERT_EQ(index.Read(entries.data(), entries.size()), entries.size());
  int empty = 0;
  for (std::int32_t n = 0; n < count; ++n)
    if (entries[static_cast<std::size_t>(n) * 5 + 4] == 0) ++empty;
  EXPECT_EQ(empty, 1);
  const auto inBook = [&info](std::int32_t parag, int book) {
    return parag >= info.GetBookFirstParag(book) && parag < info.GetBookParagEnd(book);
  };
  std::set<std::pair<int, int>> linked;  // base, slot
  bool both28 = false, twice = false;
  for (std::int32_t n = 0; n < count; ++n) {
    const std::vector<SharhLink> records = files.Read(n, inBook);
    std::set<int> books, sections28;
    for (const SharhLink& r : records) {
      if (!books.insert(r.book).second) twice = true;
      for (int base = 0; base < KxMatnSharh::kBaseTexts; ++base) {
        int slot = KxMatnSharh::SharhToBook(base, r.book, 0);
        if (slot < 0) continue;
        int book = 0, section = 0, page = 0;
        ASSERT_TRUE(info.GetParagAddress(r.parag, &book, &section, &page));
        if (r.book == 28) {
          sections28.insert(section > 0 ? 1 : 0);
          if (section > 0) slot = 4;
        }
        linked.insert({base, slot});
      }
    }
    if (sections28.size() == 2) both28 = true;
  }
  for (int base = 0; base < KxMatnSharh::kBaseTexts; ++base)
    for (int slot = 0; slot < KxMatnSharh::SlotCount(base); ++slot)
      EXPECT_TRUE(linked.count({base, slot})) << "base " << base << " slot " << slot;
  EXPECT_TRUE(both28);
  EXPECT_TRUE(twice);
}

}  // namespace
}  // namespace pages::test
