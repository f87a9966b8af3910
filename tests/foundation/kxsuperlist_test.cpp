/*
 * Checks the sorted list base class through a small list over fixed strings. The character table
 * decides which texts count as equal, so it is set before the searches, and the items must already
 * stand in folded order. Find looks for an item that begins with the text, while Contains asks for
 * a whole item.
 */
#include "foundation/kxsuperlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sorted list over fixed texts.
class TextList : public KxSuperList {
 public:
  explicit TextList(std::vector<std::string> items) : items_(std::move(items)) {
    // The base class cannot see items_, so its count has to be set to match.
    count_ = static_cast<int32_t>(items_.size());
  }
  // The view points into items_, which does not change after construction, so it is good for as
  // long as the list lives.
  std::string_view GetText(int32_t n) override { return items_[static_cast<size_t>(n)]; }
  std::string_view GetItemText(int32_t n) override { return GetText(n); }
  std::string_view GetKey(int32_t n, size_t) override { return GetText(n); }

 private:
  std::vector<std::string> items_;
};

// Upper case folds to lower case; every other byte is itself.
std::string FoldingTable() {
  std::string table(256, ' ');
  for (int b = 1; b < 256; ++b) table[static_cast<size_t>(b)] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
  // A table may not hold a zero byte, so byte 0 maps to 1 instead of itself.
  table[0] = 1;
  return table;
}

TEST(KxSuperList, CompareAndCompareN) {
  TextList list({});
  EXPECT_LT(list.Compare("ab", "b"), 0);
  EXPECT_LT(list.Compare("ab", "abc"), 0);
  EXPECT_GT(list.Compare("\xC0", "a"), 0);  // bytes are unsigned
  EXPECT_EQ(list.Compare("abc", "abc"), 0);
  EXPECT_EQ(list.CompareN("a b c", "abc", 3), 0);  // single blanks are skipped
  EXPECT_EQ(list.CompareN("ab", "abcd", 4), 0);    // a text that ends first is a prefix
  EXPECT_EQ(list.CompareN("abx", "aby", 2), 0);
  EXPECT_LT(list.CompareN("abx", "aby", 3), 0);
}

TEST(KxSuperList, CharTableMustBe256NonZeroBytes) {
  TextList list({});
  const std::string table = FoldingTable();
  std::string holed = table;
  holed[100] = '\0';
  // The result is the index of the first zero byte, or else the number of bytes given. Only 256
  // means that the table was taken.
  EXPECT_EQ(list.SetCharTable(holed), 100u);
  EXPECT_EQ(list.MapText("AbC"), "AbC");  // refused: no table yet
  EXPECT_EQ(list.SetCharTable(table.substr(0, 255)), 255u);
  EXPECT_EQ(list.SetCharTable(table), 256u);
  EXPECT_EQ(list.MapText("AbC"), "abc");
  EXPECT_EQ(list.Compare("ABC", "abc"), 0);
}

TEST(KxSuperList, FindAndContains) {
  const std::string table = FoldingTable();
  // "Bar" and "bar" are equal once folded, which gives a run of two at 1 and 2. A folded search
  // for "BA" stops at the first of them, a raw search for "bar" goes on to the second.
  TextList list({"apple", "Bar", "bar", "baz", "cat"});
  list.SetCharTable(table);
  struct Case {
    const char* text;
    foundation::FoldMatch match;
    bool found;
    int32_t position;
    bool contains;
  } cases[] = {
      {"", foundation::FoldMatch::Folded, true, 0, false},
      {"BA", foundation::FoldMatch::Folded, true, 1, false},
      {"bar", foundation::FoldMatch::Raw, true, 2, true},  // raw match inside the run of equals
      {"BAZ", foundation::FoldMatch::Folded, true, 3, true},
      {"BAZ", foundation::FoldMatch::Raw, false, 4, false},  // only a folded match exists
      {"zebra", foundation::FoldMatch::Folded, false, 4, false},
      {"b", foundation::FoldMatch::Folded, true, 1, false},
      {"bb", foundation::FoldMatch::Folded, false, 4, false},
  };
  for (const Case& c : cases) {
    list.SetFoldMatch(c.match);
    // No search gives -9, so a position left unset would show.
    int32_t position = -9;
    EXPECT_EQ(list.Find(c.text, position), c.found) << c.text;
    // A failed search leaves the last index: 4 for these five items, and by the same rule -1 for
    // the empty list below.
    EXPECT_EQ(position, c.position) << c.text;
    EXPECT_EQ(list.Contains(c.text), c.contains) << c.text;
  }
  TextList empty({});
  int32_t position = 0;
  EXPECT_FALSE(empty.Find("x", position));
  EXPECT_EQ(position, -1);
  EXPECT_FALSE(empty.Contains("x"));
}

TEST(KxSuperList, BaseFilterHasNothingToDo) {
  TextList list({"a"});
  list.SetMask("*");
  EXPECT_TRUE(list.IsReady());
  // With no filter work of its own the base is ready at once: a step returns 0, progress stands at
  // 100 and the mask leaves the total alone.
  EXPECT_EQ(list.FilterStep({}), 0);
  EXPECT_EQ(list.GetProgress(), 100);
  EXPECT_EQ(list.GetTotal(), 1);
}

}  // namespace
