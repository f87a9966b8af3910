// Positions compare by paragraph, then absolute character, and nothing else.
#include <gtest/gtest.h>

#include "view/kxviewcaret.h"
#include "view/kxvpos.h"
#include "view/kxvposid.h"

// Pins down when a KxVPos counts as set and how two of them order, then what a caret and a marked
// position take over from one. The two-argument constructor takes paragraph and absolute
// character; the four-argument one puts the line and the character in the line between them.
TEST(KxVPos, ValidNeedsAParagraphAndAWayIntoIt) {
  EXPECT_TRUE(KxVPos(3, 0).IsValid());
  EXPECT_TRUE(KxVPos(3, 1, 4).IsValid());
  KxVPos onlyParag;
  onlyParag.parag = 3;
  onlyParag.textOffset = 12;  // the text offset does not count
  EXPECT_FALSE(onlyParag.IsValid());
  EXPECT_FALSE(KxVPos().IsValid());
}

TEST(KxVPos, Ordering) {
  struct Row {
    KxVPos a, b;
    bool equal, less;
  };
  const Row rows[] = {
      {KxVPos(1, 0, 7, 20), KxVPos(1, 2, 3, 20), true, false},  // lines differ, same place
      {KxVPos(), KxVPos(), true, false},                        // two unset positions
      {KxVPos(2, 500), KxVPos(3, 0), false, true},              // the paragraph decides first
      {KxVPos(3, 4), KxVPos(3, 5), false, true},
      {KxVPos(3, 5), KxVPos(3, 4), false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a.parag) + ":" + std::to_string(r.a.absChar) + " against " +
                 std::to_string(r.b.parag) + ":" + std::to_string(r.b.absChar));
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.a != r.b, !r.equal);
    EXPECT_EQ(r.a < r.b, r.less);
    // For an equal pair less is false, so >= has to hold there while > does not.
    EXPECT_EQ(r.a >= r.b, !r.less);
    EXPECT_EQ(r.a > r.b, !r.equal && !r.less);
  }
}

TEST(KxVPos, ACaretTakesEverythingButTheTextOffset) {
  KxVPos pos(4, 2, 6, 31);
  // Differs from the -1 expected below, so an offset copied into the caret would show.
  pos.textOffset = 77;
  const KxViewCaret caret(pos);
  EXPECT_EQ(caret.textOffset, -1);
  EXPECT_EQ(caret.parag, 4);
  EXPECT_EQ(caret.line, 2);
  EXPECT_EQ(caret.charInLine, 6);
  EXPECT_EQ(caret.absChar, 31);
  // Unlike the caret, this type keeps the text offset.
  const KxVPosId marked(pos, 9);
  EXPECT_EQ(marked.textOffset, 77);
  EXPECT_EQ(marked.id, 9);
}
