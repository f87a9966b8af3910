// A book of the sample library as a paragraph source.

#include <gtest/gtest.h>

#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"

TEST(KxBookParag, NumbersABooksParagraphsFromZero) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  KxBookParag book(&info);
  book.SetBook(37);
  // The end is exclusive, so the book's last paragraph is end - 1 and its local number is the
  // count less one.
  const int32_t first = info.GetBookFirstParag(37), end = info.GetBookParagEnd(37);
  ASSERT_GT(end, first);
  EXPECT_EQ(book.GetParagCount(), end - first);
  EXPECT_EQ(book.ToGlobalParag(0), first);
  EXPECT_EQ(book.ToLocalParag(end - 1), end - first - 1);
  const std::string local(book.GetParagText(1));
  // Local paragraph 1 must be the library's paragraph first + 1, not its paragraph 1.
  EXPECT_EQ(local, std::string(info.GetParagText(first + 1)));
  EXPECT_FALSE(local.empty());
  book.SetBook(-1);  // no book
  EXPECT_EQ(book.GetParagCount(), 0);
  // Without a book neither conversion passes the number through; both answer -1.
  EXPECT_EQ(book.ToGlobalParag(5), -1);
  EXPECT_EQ(book.ToLocalParag(5), -1);
  EXPECT_TRUE(book.GetParagText(0).empty());
}
