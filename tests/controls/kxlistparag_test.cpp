// A paragraph source over a list: counts and texts come from the list at
// each call, codes included, and a new list replaces the old one.
#include <gtest/gtest.h>

#include "controlsfixture.h"
#include "foundation/kxlistparag.h"

using controlstest::RowList;

TEST(KxListParag, ParagraphsAreTheListsItems) {
  RowList empty({});
  KxListParag source(&empty);
  EXPECT_EQ(source.GetParagCount(), 0);
  EXPECT_EQ(source.GetList(), &empty);
  RowList rows({"\\f\\255\\000\\000red\\E", "two"});
  source.SetList(&rows);
  EXPECT_EQ(source.GetParagCount(), 2);
  EXPECT_EQ(source.GetParagText(0), "\\f\\255\\000\\000red\\E");
  EXPECT_EQ(source.GetParagText(2), "");
  EXPECT_TRUE(source.AddParag("x"));
  source.RemoveAll();
  EXPECT_EQ(rows.GetCount(), 2) << "the source never changes its list";
  // The list's own changes show at once.
  rows.SetMask("two");
  rows.FilterStep({});
  EXPECT_EQ(source.GetParagCount(), 1);
  EXPECT_EQ(source.GetParagText(0), "two");
}
