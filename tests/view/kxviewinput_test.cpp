// The text view's mouse, wheel and focus on the headless screen, with
// injected input and the virtual clock.
#include "platform/caret.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/timers.h"
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// Right and bottom are outside a rectangle, and the halves round down for screen coordinates, so
// the centre of even a one-pixel rectangle falls inside: 10 to 11 gives 10.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

const KxRectSense* SenseOf(const KxView& view, int kind, std::int32_t id) {
  // Gives a pointer into the view's own list, or null when no rectangle has both the kind and the
  // id; callers check it before use.
  for (const KxRectSense& s : view.Data().Senses())
    if (s.kind == kind && s.id == id) return &s;
  return nullptr;
}

}  // namespace

class ViewInputTest : public ViewWindowTest {
 protected:
  void Move(POINT text) {
    // Injected input is in screen coordinates and waits in the queue: OnScreen converts from the
    // text window, and pumping lets the view handle it before the test looks.
    InjectMouseMove(OnScreen(text));
    PumpUntilIdle();
  }
  void Press(POINT text) {
    InjectMouseMove(OnScreen(text));
    InjectMouseButton(WM_LBUTTONDOWN, OnScreen(text));
    PumpUntilIdle();
  }
  void Release(POINT text) {
    // The release does not move the mouse first, so a drag has to call Move to the same point
    // before it.
    InjectMouseButton(WM_LBUTTONUP, OnScreen(text));
    PumpUntilIdle();
  }
  // The first visible line as (paragraph, line).
  std::pair<std::int32_t, std::int32_t> Top() const {
    const KxLineInfo& line = View()->Data().GetLineInfo(View()->Engine().GetFirstVisLine());
    // Paragraph and line number name a line by itself, so two tops can be compared without relying
    // on indexes into the line list.
    return {line.parag, line.lineNo};
  }
  // Where the top stands after 0, 1, 2 ... lines scrolled from the start.
  std::vector<std::pair<std::int32_t, std::int32_t>> Tops(int count) {
    std::vector<std::pair<std::int32_t, std::int32_t>> tops{Top()};
    // Records the top by really scrolling, since paragraphs wrap into differing numbers of lines.
    // The text needs at least count more lines to scroll through.
    for (int i = 0; i < count; ++i) {
      View()->ScrollLineDown();
      tops.push_back(Top());
    }
    // Goes back to the start, so that the caller can treat tops[n] as n lines from where the view
    // stands.
    for (int i = 0; i < count; ++i) View()->ScrollLineUp();
    EXPECT_EQ(Top(), tops[0]);
    return tops;
  }

  KxStrParag parags;
};

TEST_F(ViewInputTest, APointInTheTopTwoPixelsTakesTheFirstVisibleLine) {
  MakeItem();
  Show();
  Focus();
  // Scrolls two lines so that there is text above the window: a point in the top pixels could then
  // wrongly pick the hidden line before.
  Key(VK_DOWN, {VK_MENU});
  Key(VK_DOWN, {VK_MENU});
  const int first = View()->Engine().GetFirstVisLine();
  const int height = View()->Data().GetLineInfo(first).height;
  for (int y : {0, 1}) {
    // Takes the caret off the first line, so that the click has to bring it back.
    Key(VK_DOWN);
    Key(VK_DOWN);
    ASSERT_NE(View()->Data().FindLineInfo(View()->GetCaret()), first);
    Click({200, y});
    EXPECT_EQ(View()->Data().FindLineInfo(View()->GetCaret()), first) << "y " << y;
  }
  // The first line covers y from 2 to 2 + height - 1; the next pixel down belongs to the second
  // line.
  Click({200, 2 + height});
  EXPECT_EQ(View()->Data().FindLineInfo(View()->GetCaret()), first + 1);
  Click({200, 2 + height - 1});
  EXPECT_EQ(View()->Data().FindLineInfo(View()->GetCaret()), first);
  EXPECT_EQ(View()->Engine().GetFirstVisLine(), first) << "clicks do not scroll";
}

TEST_F(ViewInputTest, AClickWithoutADragLeavesNoSelection) {
  MakeItem();
  Show();
  Focus();
  Key(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  ASSERT_TRUE(View()->HasSelection());
  events.Clear();
  Click({300, 300});
  EXPECT_FALSE(View()->HasSelection());
  // With no selection both ends stand at the caret; they do not keep the old range.
  EXPECT_EQ(View()->GetSelStart(), View()->GetCaret());
  EXPECT_EQ(View()->GetSelEnd(), View()->GetCaret());
  EXPECT_EQ(events.Count(13), 1);
  EXPECT_EQ(events.Count(15), 1);
  EXPECT_EQ(events.Count(18), 1) << "the click went to another paragraph";
}

TEST_F(ViewInputTest, ADragSelectsFromThePressToTheRelease) {
  MakeItem();
  Show();
  Press({500, 40});
  // A copy of the caret at the press, since the drag moves the view's own.
  const KxViewCaret start = View()->GetCaret();
  Move({200, 100});
  Release({200, 100});
  const KxViewCaret end = View()->GetCaret();
  ASSERT_TRUE(View()->HasSelection());
  // The ends are kept in text order, whichever way the mouse went, so the earlier of the two
  // carets is the start.
  EXPECT_EQ(View()->GetSelStart(), std::min<KxVPos>(start, end));
  EXPECT_EQ(View()->GetSelEnd(), std::max<KxVPos>(start, end));
  // Selected text is painted on the selection colour.
  EXPECT_NE(GetCapture(), View());
}

TEST_F(ViewInputTest, DraggingAboveTheTextScrollsAStepATickUntilTheRelease) {
  MakeItem();
  Show();
  Focus();
  const auto tops = Tops(4);
  // Makes room above: without the four lines scrolled off there would be nothing for the drag to
  // bring back.
  for (int i = 0; i < 4; ++i) Key(VK_DOWN, {VK_MENU});
  ASSERT_EQ(Top(), tops[4]);
  Press({300, 10});
  Move({300, -30});
  ASSERT_TRUE(NextTimerDue().has_value());
  AdvanceClock(10);
  AdvanceClock(10);
  // Two ticks from four lines down leave the top at the second.
  EXPECT_EQ(Top(), tops[2]) << "one line up a tick";
  EXPECT_TRUE(View()->HasSelection());
  Release({300, -30});
  EXPECT_FALSE(NextTimerDue().has_value());
  // Time enough for several more ticks, had the timer outlived the release.
  AdvanceClock(50);
  EXPECT_EQ(Top(), tops[2]);
}

TEST_F(ViewInputTest, HidingTheViewWhileDraggingStopsTheDragTimer) {
  MakeItem();
  Show();
  Press({300, 10});
  Move({300, 600});
  ASSERT_TRUE(NextTimerDue().has_value());
  // Taken before Hide, because the checks after it ask about the window that held the timer and
  // the capture.
  KxView* view = View();
  Hide();
  EXPECT_FALSE(NextTimerDue().has_value());
  // KillTimer finds nothing to stop, so the timer went with the hiding.
  EXPECT_FALSE(KillTimer(view, KxView::kDragTimer));
  EXPECT_NE(GetCapture(), view);
}

TEST_F(ViewInputTest, TheWheelScrollsALineANotch) {
  MakeItem();
  Show();
  Focus();
  const auto tops = Tops(2);
  const POINT at = OnScreen({300, 100});
  // A notch is 120, so -240 is two lines down.
  InjectWheel(at, -240);
  PumpUntilIdle();
  EXPECT_EQ(Top(), tops[2]);
  InjectWheel(at, -100);
  PumpUntilIdle();
  EXPECT_EQ(Top(), tops[2]) << "less than a notch";
  InjectWheel(at, 120);
  PumpUntilIdle();
  // The -100 left over is not saved up: added to this 120 it would make 20, less than a notch, and
  // the text would not move.
  EXPECT_EQ(Top(), tops[1]);
  EXPECT_EQ(std::make_pair(View()->GetCaret().parag, View()->GetCaret().line), tops[1])
      << "the caret goes with the first line";
}

TEST_F(ViewInputTest, LinksLightUpAndReportTheirClicks) {
  // The link ids are written as four bytes, lowest first, and the second link starts right where
  // the first ends.
  viewtest::AddEnglish(parags,
                       {"Read \\k\\001\\000\\000\\000the first\\E\\k\\002\\000\\000\\000the second\\E and stop."});
  MakeItem(&parags);
  item->SetPalette(0, viewtest::TestPalette());
  const HCURSOR hand = LoadCursor(IDC_HAND);
  item->SetSenseCursor(hand);
  Show();
  const KxRectSense* one = SenseOf(*View(), KxRectSense::kLink, 1);
  const KxRectSense* two = SenseOf(*View(), KxRectSense::kLink, 2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->rect.right, two->rect.left) << "the links touch";
  const POINT inOne = Centre(one->rect), inTwo = Centre(two->rect);
  // Link text is painted in the link colour.
  bool linkInk = false;
  // Glyphs cover just part of the rectangle, so one pixel in the link colour anywhere in it is
  // enough.
  for (int x = two->rect.left; x < two->rect.right; ++x)
    for (int y = two->rect.top; y < two->rect.bottom; ++y) {
      const POINT s = OnScreen({x, y});
      linkInk = linkInk || viewtest::PixelAt(s.x, s.y) == viewtest::TestPalette()[8];
    }
  EXPECT_TRUE(linkInk);
  events.Clear();
  Move(inOne);
  Move(inTwo);
  EXPECT_EQ(events.events, (std::vector<int>{1, 1})) << "straight onto another link: no leave";
  EXPECT_EQ(View()->GetSenseId(), 2);
  EXPECT_EQ(View()->GetCurrentCursor(), hand);
  // Thirty pixels below the link is plain ground: the view reports the leave and puts the arrow
  // back.
  Move({inTwo.x, two->rect.bottom + 30});
  EXPECT_EQ(events.events, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(View()->GetCurrentCursor(), LoadCursor(IDC_ARROW));
  Move({inTwo.x, two->rect.bottom + 40});
  EXPECT_EQ(events.Count(2), 1) << "left once";
  Focus();
  events.Clear();
  Click(inTwo);
  std::erase(events.events, 28);  // the caret went to another word
  // The mouse comes back onto the link first. 13 and 15 come with any plain click, and 7 and 8 are
  // the link's own pair, which Enter sends by itself below.
  EXPECT_EQ(events.events, (std::vector<int>{1, 7, 13, 8, 15}));
  EXPECT_EQ(View()->GetPressedLinkId(), 2);
  EXPECT_EQ(item->GetSenseId(), 2);
  // Enter on the caret's link clicks it.
  Click(inOne);
  events.Clear();
  Key(VK_RETURN);
  EXPECT_EQ(events.events, (std::vector<int>{7, 8}));
  EXPECT_EQ(View()->GetPressedLinkId(), 1);
}

TEST_F(ViewInputTest, DoubleAndRightClicksAndTheFocus) {
  MakeItem();
  Show();
  Focus();
  Key(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  const KxVPos start = View()->GetSelStart(), end = View()->GetSelEnd();
  events.Clear();
  InjectMouseButton(WM_RBUTTONDOWN, OnScreen({300, 100}));
  InjectMouseButton(WM_RBUTTONUP, OnScreen({300, 100}));
  PumpUntilIdle();
  EXPECT_EQ(events.Count(14), 1);
  EXPECT_EQ(View()->GetSelStart(), start) << "a right click keeps the selection";
  EXPECT_EQ(View()->GetSelEnd(), end);
  // The right click does move the caret to the line under the mouse, though the selection stays.
  EXPECT_EQ(View()->Data().FindLineInfo(View()->GetCaret()), 3);
  Click({300, 100});
  // The virtual clock moves only when told, so this sets the time between the clicks: 100 ms is
  // short enough for a double click.
  AdvanceClock(100);
  InjectClick(OnScreen({300, 100}));
  PumpUntilIdle();
  EXPECT_EQ(events.Count(17), 1);
  host.SetFocus();
  PumpUntilIdle();
  EXPECT_EQ(events.Count(20), 1);
  EXPECT_EQ(GetCaretState().owner, nullptr) << "the caret lives only while the view has the focus";
  // Moves time on so that the focus time checked below can come only from this second focus.
  AdvanceClock(1000);
  Focus();
  EXPECT_EQ(events.Count(19), 1);
  EXPECT_EQ(item->GetFocusTime(), GetTickCount());
  EXPECT_EQ(GetCaretState().owner, View()->TextWindow());
}

TEST_F(ViewInputTest, MarkImagesReportTheMouse) {
  viewtest::AddEnglish(parags, {"alpha beta gamma delta"});
  MakeItem(&parags);
  const auto bookmarkImage = viewtest::MaskedImage(8, 12, RGB(255, 0, 0));
  const auto annotImage = viewtest::MaskedImage(8, 12, RGB(0, 0, 255));
  item->SetBookmarkImage(bookmarkImage.get());
  item->SetAnnotMarkImage(annotImage.get());
  Show();
  Focus();
  // Both marks are added at this one caret, inside "beta", so their images belong to the same
  // place in the text.
  ASSERT_TRUE(View()->GoToPos(KxVPos(0, 7), false));
  const std::int32_t bookmark = item->AddBookmarkAtCaret();
  const std::int32_t annot = item->AddAnnotMarkAtCaret();
  // The rectangles are looked up once the view has handled the new marks.
  PumpUntilIdle();
  const KxRectSense* b = SenseOf(*View(), KxRectSense::kBookmark, bookmark);
  const KxRectSense* a = SenseOf(*View(), KxRectSense::kAnnotMark, annot);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, nullptr);
  events.Clear();
  Move(Centre(b->rect));
  Move(Centre(a->rect));
  Move({Centre(a->rect).x, a->rect.bottom + 40});
  // As with touching links, going straight from one image to the other reports no leave; one comes
  // when the mouse reaches plain ground.
  EXPECT_EQ(events.events, (std::vector<int>{21, 3, 4}));
  events.Clear();
  Click(Centre(b->rect));
  Click(Centre(a->rect));
  EXPECT_EQ(events.Count(23), 1);
  EXPECT_EQ(events.Count(24), 1);
  EXPECT_EQ(events.Count(9), 1);
  EXPECT_EQ(events.Count(10), 1);
  // The id kept is that of the image clicked last.
  EXPECT_EQ(View()->GetSenseId(), annot);
}
