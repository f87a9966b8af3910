// Jumps of the text view's caret and the marks set at it, on English text
// where entry k is character k of the paragraph.
#include "support/reportlog.h"
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

class ViewJumpTest : public ViewWindowTest {
 protected:
  void SetUp() override {
    ViewWindowTest::SetUp();
    // alpha 0-4, blank 5, beta 6-9, blank 10, gamma 11-15, blank 16, delta 17-21
    viewtest::AddEnglish(parags, {"alpha beta gamma delta", "one two three four", "red green blue grey"});
    MakeItem(&parags);
    Show();
    Focus();
  }
  // The caret at a character of a paragraph.
  void CaretAt(std::int32_t parag, std::int32_t absChar) {
    ASSERT_TRUE(View()->GoToPos(KxVPos(parag, absChar), false));
  }

  KxStrParag parags;
};

TEST_F(ViewJumpTest, ABookmarkTwiceAtOneWordIsRefusedTheSecondTimeAPlainMarkIsNot) {
  CaretAt(0, 7);
  EXPECT_EQ(View()->AddBookmark(), 1);
  CaretAt(0, 8);
  EXPECT_EQ(View()->AddBookmark(), 0);
  EXPECT_EQ(View()->AddMark(), 1);
  ASSERT_EQ(View()->Data().Bookmarks().size(), 1u);
  EXPECT_EQ(View()->Data().Bookmarks()[0], KxVPos(0, 6)) << "at the word's start";
  EXPECT_EQ(View()->Data().Marks()[0], KxVPos(0, 6));
  EXPECT_EQ(View()->Counters()[3], 2) << "a refused bookmark spends no id";
}

TEST_F(ViewJumpTest, AnAnnotationAnchorGoesAtTheWordsEndAPlainMarkAtItsStart) {
  CaretAt(0, 12);  // inside gamma
  EXPECT_EQ(View()->AddAnnotMark(), 1);
  EXPECT_EQ(View()->AddMark(), 1);
  EXPECT_EQ(View()->Data().AnnotMarks()[0], KxVPos(0, 16)) << "the blank after gamma";
  EXPECT_EQ(View()->Data().Marks()[0], KxVPos(0, 11));
  // The last word of a line ends at the line's end.
  CaretAt(0, 19);
  EXPECT_EQ(View()->AddAnnotMark(), 2);
  EXPECT_EQ(View()->Data().AnnotMarks()[1], KxVPos(0, 22));
  EXPECT_EQ(View()->GetCaret().absChar, 19) << "the caret stays";
}

TEST_F(ViewJumpTest, MarkIdAtTheCaretNeedsTheExactPlace) {
  CaretAt(0, 6);
  const std::int32_t mark = View()->AddMark();
  const std::int32_t bookmark = View()->AddBookmark();
  ASSERT_GT(mark, 0);
  EXPECT_EQ(View()->GetMarkIdAtCaret(1), mark);
  EXPECT_EQ(View()->GetMarkIdAtCaret(16), bookmark);
  EXPECT_EQ(View()->GetMarkIdAtCaret(2), 0);
  EXPECT_EQ(View()->GetMarkIdAtCaret(3), 0) << "no such list";
  CaretAt(0, 7);
  EXPECT_EQ(View()->GetMarkIdAtCaret(1), 0);
  EXPECT_EQ(item->GetMarkIdAtCaret(16), 0);
}

// The mark a key at the caret opens: the first of its list at or after the
// caret, wherever the caret stands before it.
TEST_F(ViewJumpTest, TheMarkFromTheCaretIsTheFirstAtOrAfterIt) {
  // Bookmarks go at their words' starts: beta (6) and delta (17).
  CaretAt(0, 19);
  const std::int32_t later = View()->AddBookmark();
  CaretAt(0, 6);
  const std::int32_t first = View()->AddBookmark();
  ASSERT_GT(later, 0);
  ASSERT_GT(first, 0);
  const struct {
    int at;
    std::int32_t id;
  } cases[] = {{0, first}, {6, first}, {7, later}, {17, later}, {18, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    CaretAt(0, c.at);
    EXPECT_EQ(View()->GetMarkIdFromCaret(16), c.id);
    EXPECT_EQ(item->GetMarkIdFromCaret(16), c.id);
  }
  CaretAt(0, 0);
  EXPECT_EQ(View()->GetMarkIdFromCaret(2), 0) << "no anchors";
  EXPECT_EQ(View()->GetMarkIdFromCaret(3), 0) << "no such list";
}

TEST_F(ViewJumpTest, GoToPastTheEndIsReportedANegativeParagraphFailsQuietly) {
  testing_support::ReportLog log;
  EXPECT_FALSE(View()->GoTo(3, 0, false));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Paragraph Error : Paragraph number is out of range\nParagraph number : 3"),
            std::string::npos);
  EXPECT_FALSE(View()->GoTo(-1, 0, false));
  EXPECT_FALSE(View()->GoToPos(KxVPos(-1, 0), false));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(View()->GoTo(2, 0, false));
}

TEST_F(ViewJumpTest, AJumpToAnotherParagraphAndWordTellsTheListeners) {
  CaretAt(0, 0);
  events.Clear();
  CaretAt(1, 5);  // "two", paragraph 1: visible, so no scrolling
  EXPECT_EQ(events.Count(18), 1);
  EXPECT_EQ(events.Count(28), 1);
  events.Clear();
  CaretAt(1, 6);  // the same word
  EXPECT_TRUE(events.events.empty());
  CaretAt(1, 9);  // "three"
  EXPECT_EQ(events.Count(18), 0);
  EXPECT_EQ(events.Count(28), 1);
}

TEST_F(ViewJumpTest, RemoveMarkAtCaretTakesOnlyTheCaretsWord) {
  CaretAt(0, 7);
  const std::int32_t beta = View()->AddMark();
  CaretAt(2, 5);
  const std::int32_t green = View()->AddMark();
  ASSERT_GT(beta, 0);
  ASSERT_GT(green, 0);
  CaretAt(0, 18);  // delta has none; the next mark is two paragraphs on
  EXPECT_EQ(View()->RemoveMarkAtCaret(), 0);
  EXPECT_EQ(View()->Data().Marks().size(), 2u);
  CaretAt(0, 4);  // alpha has none; beta's is after it
  EXPECT_EQ(View()->RemoveMarkAtCaret(), 0);
  CaretAt(0, 9);
  EXPECT_EQ(item->RemoveMarkAtCaret(), beta);
  ASSERT_EQ(View()->Data().Marks().size(), 1u);
  EXPECT_EQ(View()->Data().Marks()[0].id, green);
}

TEST_F(ViewJumpTest, MarksAndHighlightsAreJumpedTo) {
  CaretAt(0, 7);
  const std::int32_t first = View()->AddMark();
  CaretAt(2, 13);
  const std::int32_t third = View()->AddMark();
  CaretAt(1, 0);
  const std::int32_t second = View()->AddMark();
  CaretAt(0, 0);
  EXPECT_EQ(View()->GoToNextMark(), first);
  EXPECT_EQ(View()->GetCaret().absChar, 6);
  EXPECT_EQ(View()->GoToNextMark(), second);
  EXPECT_EQ(View()->GoToNextMark(), third);
  EXPECT_EQ(View()->GoToNextMark(), 0);
  EXPECT_EQ(View()->GetCaret(), KxVPos(2, 10));
  EXPECT_EQ(item->GoToPrevMark(), second);
  CaretAt(1, 4);
  Key(VK_RIGHT, {VK_SHIFT, VK_CONTROL});
  const std::int32_t hilit = item->AddHilitFromSelection(foundation::kGreen);
  ASSERT_GT(hilit, 0);
  CaretAt(0, 0);
  EXPECT_TRUE(View()->GoToHilit(hilit));
  EXPECT_EQ(View()->GetCaret(), KxVPos(1, 4));
  EXPECT_FALSE(View()->GoToHilit(hilit + 1));
  EXPECT_EQ(View()->GetCaret(), KxVPos(1, 4)) << "a missing target leaves the caret";
}

TEST_F(ViewJumpTest, GoToWordPutsTheCaretAfterTheNthBlank) {
  EXPECT_TRUE(View()->GoToWord(2, 2, false));
  EXPECT_EQ(View()->GetCaret(), KxVPos(2, 10));  // "blue"
  EXPECT_TRUE(item->GoToWord(1, 0, false));
  EXPECT_EQ(View()->GetCaret(), KxVPos(1, 0));
}
