#include "foundation/kxmemcollect.h"
#include "foundation/kxregcollect.h"
#include "foundation/kxstaticcollect.h"

#include "platform/littleendian.h"
#include "platform/profile.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(KxSuperCollect& list) {
  std::vector<std::string> items;
  for (int32_t i = 0; i < list.GetCount(); ++i) items.emplace_back(list.GetItemText(i));
  return items;
}

std::string Order(std::initializer_list<int> slots) {
  std::string bytes;
  for (int slot : slots) platform::AppendLE(bytes, static_cast<std::uint32_t>(slot), 2);
  return bytes;
}

using Texts = std::vector<std::string>;

TEST(KxRegCollect, SlotsFillThenTheLastEntryIsReused) {
  platform::Profile profile;
  KxRegCollect list(profile, "HistFind", 3);
  EXPECT_EQ(list.Add("A", foundation::CollectFull::Refuse), 0);
  EXPECT_EQ(list.Add("B", foundation::CollectFull::Refuse), 1);
  EXPECT_EQ(list.Add("C", foundation::CollectFull::Refuse), 2);
  EXPECT_EQ(profile.GetString("HistFind", "00001", ""), "A");
  EXPECT_EQ(profile.GetString("HistFind", "00002", ""), "B");
  EXPECT_EQ(profile.GetString("HistFind", "00000", ""), "C");
  EXPECT_EQ(list.Add("D", foundation::CollectFull::Refuse), -1);
  EXPECT_EQ(list.Add("B", foundation::CollectFull::Refuse), 1);  // present: its index, nothing added
  EXPECT_EQ(list.Add("D", foundation::CollectFull::EvictLast), 2);
  EXPECT_EQ(profile.GetString("HistFind", "00000", ""), "D");
  EXPECT_EQ(Items(list), (Texts{"A", "B", "D"}));
  EXPECT_TRUE(list.AddRecent("B", foundation::CollectFull::Refuse));
  EXPECT_EQ(Items(list), (Texts{"B", "A", "D"}));
  EXPECT_EQ(list.GetItemText(3), "");
  EXPECT_FALSE(list.MoveToFront(3));
}

TEST(KxRegCollect, OrderIsStoredWhenItChanges) {
  testing_support::ScratchFolder dir;
  const std::string path = dir / "tavelon.profile";
  {
    platform::Profile profile(path);
    KxRegCollect list(profile, "HistPath", 100);
    list.AddRecent("first", foundation::CollectFull::Refuse);
    list.AddRecent("second", foundation::CollectFull::Refuse);
    list.AddRecent("first", foundation::CollectFull::Refuse);
    // Read back from the file while the list is still open, as after a
    // program that ended without closing it.
    platform::Profile stored(path);
    KxRegCollect again(stored, "HistPath", 100);
    EXPECT_EQ(Items(again), (Texts{"first", "second"}));
  }
  platform::Profile stored(path);
  EXPECT_EQ(stored.GetBinary("HistPath", "MRUList"), Order({1, 2}));
}

TEST(KxRegCollect, DamagedStoredOrderIsCut) {
  platform::Profile profile;
  for (int slot = 0; slot < 3; ++slot)
    profile.WriteString("Hist", "0000" + std::to_string(slot), "t" + std::to_string(slot));
  // A slot past the capacity, a repeated slot, one entry too many and an odd byte.
  profile.WriteBinary("Hist", "MRUList", Order({2, 9, 2, 1, 0, 1}) + "x");
  KxRegCollect list(profile, "Hist", 2);
  EXPECT_EQ(Items(list), (Texts{"t1", "t0"}));
  // A list of another capacity: the next slot is a free one.
  profile.WriteBinary("Hist", "MRUList", Order({1}));
  KxRegCollect wider(profile, "Hist", 3);
  EXPECT_EQ(wider.Add("new", foundation::CollectFull::Refuse), 1);
  EXPECT_EQ(profile.GetString("Hist", "00002", ""), "new");
  EXPECT_EQ(Items(wider), (Texts{"t1", "new"}));
}

TEST(KxRegCollect, RemoveAllDeletesTheSection) {
  platform::Profile profile;
  profile.WriteInt("HistFind\\MRUList", "x", 1);
  {
    KxRegCollect list(profile, "HistFind", 5);
    list.AddRecent("a", foundation::CollectFull::Refuse);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
  }
  EXPECT_TRUE(profile.Keys("HistFind").empty());
  EXPECT_TRUE(profile.SubSections("HistFind").empty());
  KxRegCollect none(profile, "Other", 0);
  EXPECT_EQ(none.Add("x", foundation::CollectFull::EvictLast), -1);
}

TEST(KxMemCollect, AddMoveAndEvict) {
  KxMemCollect list(2, 0, nullptr);
  EXPECT_EQ(list.Add("a", foundation::CollectFull::Refuse), 0);
  EXPECT_EQ(list.Add("b", foundation::CollectFull::Refuse), 1);
  EXPECT_EQ(list.Add("a", foundation::CollectFull::Refuse), 0);
  EXPECT_EQ(list.Add("c", foundation::CollectFull::Refuse), -1);
  EXPECT_FALSE(list.AddRecent("c", foundation::CollectFull::Refuse));
  EXPECT_TRUE(list.AddRecent("c", foundation::CollectFull::EvictLast));
  EXPECT_EQ(Items(list), (Texts{"c", "a"}));
  EXPECT_FALSE(list.MoveToFront(2));
  EXPECT_EQ(list.GetItemText(-1), "");
  EXPECT_EQ(list.GetKey(1, 1), "a");
  int32_t position = 0;
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.Find("a", position));
}

TEST(KxStaticCollect, RecordsAreReversedAndStringsFreeze) {
  const char records[] = {'x', 'y', 'p', '\0', 'q', 'r'};
  KxStaticCollect fixed(3, records, 2, 0, nullptr);
  EXPECT_TRUE(fixed.IsFrozen());
  EXPECT_EQ(Items(fixed), (Texts{"yx", "p", "rq"}));
  EXPECT_FALSE(fixed.Add("z"));
  EXPECT_EQ(fixed.GetItemText(3), "");

  KxStaticCollect strings(2, 0, nullptr);
  EXPECT_TRUE(strings.Add("  indented"));
  EXPECT_EQ(strings.Add("other", foundation::CollectFull::EvictLast), 0);
  EXPECT_EQ(strings.GetCount(), 1);
  EXPECT_EQ(strings.GetKey(0, 0), "indented");
  EXPECT_FALSE(strings.MoveToFront(0));
  strings.RemoveAll();
  EXPECT_EQ(strings.GetCount(), 1);
  strings.Freeze();
  EXPECT_FALSE(strings.Add("late"));
  KxStaticCollect small(1, 0, nullptr);
  EXPECT_TRUE(small.Add("one"));
  EXPECT_FALSE(small.Add("two"));
}

}  // namespace

namespace {

// An entry's Latin letters (in the screen glyphs of an Arabic edit their
// bytes are Arabic letters') are kept in the profile beside it, and read by
// the next run's list; a list stored without them, or with marks that do
// not fit, reads its entries as their glyphs say.
TEST(KxRegCollect, AnEntrysLatinLettersComeBackWithIt) {
  platform::Profile profile;
  const std::string latin = "\xE9 SETON", plain = "\xE9\xF1";
  const std::vector<bool> letters = {false, false, true, true, true, true, true};
  {
    KxRegCollect list(profile, "HistQuery", 4);
    ASSERT_TRUE(list.AddRecent(latin, foundation::CollectFull::EvictLast));
    list.KeepLatin(latin, letters);
    ASSERT_TRUE(list.AddRecent(plain, foundation::CollectFull::EvictLast));
    list.KeepLatin(plain, {});
  }
  KxRegCollect again(profile, "HistQuery", 4);
  EXPECT_EQ(again.LatinOf(latin), letters);
  EXPECT_TRUE(again.LatinOf(plain).empty());
  EXPECT_EQ(again.LatinLettersOf(1), letters);

  // An older profile: the text alone.
  platform::Profile older;
  older.WriteString("HistQuery", "00001", latin);
  older.WriteBinary("HistQuery", "MRUList", Order({1}));
  EXPECT_TRUE(KxRegCollect(older, "HistQuery", 4).LatinOf(latin).empty());
  // Marks on bytes that are no Latin letters, or of another length: left out.
  for (const std::string& damaged : {std::string("\x01"), std::string("\x7C\x00", 2), std::string("\xFF")}) {
    older.WriteBinary("HistQuery", "00001Latin", damaged);
    EXPECT_TRUE(KxRegCollect(older, "HistQuery", 4).LatinOf(latin).empty());
  }
  older.WriteString("HistQuery", "00001Latin", "str");
  EXPECT_TRUE(KxRegCollect(older, "HistQuery", 4).LatinOf(latin).empty());
}

// A slot that takes another entry drops the marks of the one it held.
TEST(KxRegCollect, AReusedSlotForgetsTheMarksOfItsLastEntry) {
  platform::Profile profile;
  {
    KxRegCollect list(profile, "HistQuery", 1);
    ASSERT_TRUE(list.AddRecent("ABC", foundation::CollectFull::EvictLast));
    list.KeepLatin("ABC", {true, true, true});
    ASSERT_TRUE(list.AddRecent("XYZ", foundation::CollectFull::EvictLast));
  }
  EXPECT_TRUE(KxRegCollect(profile, "HistQuery", 1).LatinOf("XYZ").empty());
}

}  // namespace
