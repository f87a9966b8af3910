// The text view window: its scroll bar, the edit that drives it, reloading,
// measuring and palettes.
#include "support/reportlog.h"
#include "toolkit/editcontrol.h"
#include "toolkit/kxscrollbar.h"
#include "view/messagetextpane.h"
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// A stand-in for the edit layer's window: the text and input mode it holds.
class FakeEdit : public Window, public toolkit::EditControl {
 public:
  std::string text;
  int direction = 0;
  std::string GetTextAs(foundation::Language) override { return text; }
  // atoi gives 0 for empty text or text without a leading number, so such an edit reads like one
  // holding "0".
  int GetInt() override { return std::atoi(text.c_str()); }
  // Only the text is stored and nobody is told; a test that wants the view to notice sends
  // WM_EDIT_NOTIFY itself.
  int SetText(const char* t) override {
    text = t;
    return 1;
  }
  void SetInt(int n) override { text = std::to_string(n); }
  int GetHistoryIndex() override { return -1; }
  void SelectHistoryItem(int) override {}
  void SetHistory(int, KxSuperCollect*, const char*) override {}
  void AddToHistory() override {}
  int ReplaceSel(const char*, bool) override { return 0; }
  void SendKey(int) override {}
  void SetMode(int) override {}
  int GetDirection() override { return direction; }
  bool HasFocus() override { return false; }
};

// The engine gives an index into the laid-out lines, which is turned into a paragraph here so that
// tests can compare it with bar positions and edit numbers.
int FirstVisibleParag(const KxView& view) { return view.Data().GetLineInfo(view.Engine().GetFirstVisLine()).parag; }

}  // namespace

class ViewTest : public ViewWindowTest {
 protected:
  // A free view over 30 paragraphs with a bar of its own at (700, 10).
  std::unique_ptr<KxView> FreeView(KxScrollBar& outside) {
    viewtest::AddPersian(parags, 30, 2);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function that
    // returns a view cannot do.
    EXPECT_TRUE(outside.Create(SBS_VERT, {700, 10, 716, 300}, &host, 5));
    // The view is handed the caller's bar by address, so the bar has to outlive it. Tests declare
    // the bar first, and it is then destroyed last.
    auto view = std::make_unique<KxView>(&parags, &outside, &viewtest::LibraryFonts(), 0);
    EXPECT_TRUE(view->Create({10, 10, 600, 400}, &host, 6));
    return view;
  }

  KxStrParag parags;
};

TEST_F(ViewTest, ShowsTheFirstPageOfTheBookAndItsCaret) {
  MakeItem();
  Show();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->AttachedItem(), item.get());
  EXPECT_EQ(View()->Engine().GetFirstVisLine(), 0);
  EXPECT_TRUE(View()->Engine().IsWindowFull());
  EXPECT_EQ(View()->GetCaret().parag, 0);
  EXPECT_EQ(events.Count(18), 1) << "attach with text, told once";
  // The text window covers the text area inside the two-pixel border, below
  // the top margin.
  const POINT origin = View()->TextOrigin();
  EXPECT_EQ(origin.x, 2);
  EXPECT_EQ(origin.y, 2 + 20);
  WriteScreen("view-book-first-page");
}

TEST_F(ViewTest, AnOutsideBarIsNeverMovedOnlyGivenItsRange) {
  KxScrollBar outside(0, 100, 10);
  std::unique_ptr<KxView> free = FreeView(outside);
  KxView& view = *free;
  PumpUntilIdle();
  EXPECT_EQ(outside.GetRectInParent(), (RECT{700, 10, 716, 300}));
  // The range runs over paragraph numbers from 0, so 30 paragraphs give a maximum of 29.
  EXPECT_EQ(outside.Max(), 29);
  EXPECT_EQ(outside.PageSize(), 0);
  view.MoveWindow(20, 20, 500, 300, true);
  PumpUntilIdle();
  EXPECT_EQ(outside.GetRectInParent(), (RECT{700, 10, 716, 300}));
  EXPECT_EQ(view.State().GetSize().cx, 500) << "no room is kept for an outside bar";
}

TEST_F(ViewTest, AViewWithoutABarMakesItsOwnAtItsFirstSizing) {
  viewtest::AddPersian(parags, 30, 2);
  KxView view(&parags, nullptr, &viewtest::LibraryFonts(), 1);
  // Before the window exists the bar calls do nothing.
  view.SetScrollRange(0, 5, true);
  // The position is not kept for later: with no bar yet it is dropped, and GetScrollPos answers 0.
  view.SetScrollPos(3, true, true);
  EXPECT_EQ(view.GetScrollPos(), 0);
  EXPECT_EQ(view.GetScrollBar(), nullptr);
  ASSERT_TRUE(view.Create({10, 10, 610, 410}, &host, 6));
  PumpUntilIdle();
  ASSERT_NE(view.GetScrollBar(), nullptr);
  Window* own = view.GetDlgItem(KxView::kOwnBarId);
  ASSERT_NE(own, nullptr);
  // The bar is 16 wide and stands inside a one-pixel border: in a window of 600 x 400 it spans 583
  // to 599 across and 1 to 399 down.
  EXPECT_EQ(own->GetRectInParent(), (RECT{600 - 1 - 16, 1, 600 - 1, 400 - 1}));
  EXPECT_EQ(view.GetScrollBar()->Max(), 29);
  // Unlike an outside bar, the view's own one takes room from the text: 600 less both borders and
  // the bar is 582.
  EXPECT_EQ(view.State().GetSize().cx, 600 - 2 - 16);
  EXPECT_TRUE(view.GoTo(12, 0, false));
  // The bar's position is the number of the paragraph gone to.
  EXPECT_EQ(view.GetScrollPos(), 12);
}

TEST_F(ViewTest, EndOfThumbTrackingChangesNothing) {
  viewtest::AddPersian(parags, 30, 2);
  MakeItem(&parags);
  Show();
  const int first = View()->Engine().GetFirstVisLine();
  Focus();  // a bar's other codes bring the focus to the view
  events.Clear();
  View()->SendMessage(WM_SCROLL_NOTIFY, SB_ENDSCROLL, reinterpret_cast<LPARAM>(bar.get()));
  PumpUntilIdle();
  EXPECT_EQ(View()->Engine().GetFirstVisLine(), first);
  EXPECT_TRUE(events.events.empty());
  // A line down from the bar does move the text.
  View()->SendMessage(WM_SCROLL_NOTIFY, SB_LINEDOWN, 0);
  // The message names its bar in lParam. Here it is 0, not the view's bar, so the text stays.
  EXPECT_EQ(View()->Engine().GetFirstVisLine(), first) << "only the partner bar is heard";
  // Setting the bar does not move the text by itself. The notification after it does, and the view
  // then goes to the bar's own position, paragraph 3, not one line down from where it stood.
  bar->SetPos(3, true);
  View()->SendMessage(WM_SCROLL_NOTIFY, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar.get()));
  EXPECT_EQ(FirstVisibleParag(*View()), 3);
  EXPECT_EQ(View()->GetCaret().parag, 3);
  EXPECT_EQ(events.Count(18), 1);
}

TEST_F(ViewTest, ANumberEditDrivesTheViewAndIsIgnoredWhileTheViewHasTheFocus) {
  KxScrollBar outside(0, 100, 10);
  std::unique_ptr<KxView> free = FreeView(outside);
  KxView& view = *free;
  FakeEdit edit;
  ASSERT_TRUE(edit.Create("", "", WS_CHILD | WS_VISIBLE, {620, 320, 700, 340}, &host, 7));
  edit.direction = 3;
  PumpUntilIdle();
  // Puts a text in the edit, reports the change as an edit would, with its address in lParam, and
  // returns the paragraph the view then shows first.
  auto tell = [&](const char* text) {
    edit.text = text;
    view.SendMessage(WM_EDIT_NOTIFY, kEditChanged, reinterpret_cast<LPARAM>(&edit));
    return FirstVisibleParag(view);
  };
  // Numbers in the edit count from 1 and paragraphs from 0, so "8" shows paragraph 7. "0" and "-4"
  // are held at the first paragraph.
  EXPECT_EQ(tell("8"), 7);
  EXPECT_EQ(view.GetCaret().parag, 7);
  EXPECT_EQ(tell("0"), 0);
  EXPECT_EQ(tell("12"), 11);
  EXPECT_EQ(tell("-4"), 0);
  // A known place to stay at: "5" shows paragraph 4, and 31 of 30 paragraphs must leave it there,
  // not go to the last one.
  tell("5");
  EXPECT_EQ(tell("31"), 4) << "past the source: ignored";
  view.SetFocus();
  EXPECT_EQ(tell("20"), 4) << "the user types in the view";
}

TEST_F(ViewTest, ReloadOfAFullWindowOnlySetsTheRange) {
  viewtest::AddPersian(parags, 30, 2);
  MakeItem(&parags);
  Show();
  Focus();
  ASSERT_GT(item->AddMarkAtCaret(), 0);
  ASSERT_TRUE(View()->Engine().IsWindowFull());
  const int lines = View()->Data().GetLineCount();
  // AddPersian appends, so the source now holds 30 + 10 = 40 paragraphs and the bar's maximum
  // becomes 39.
  viewtest::AddPersian(parags, 10, 2);
  events.Clear();
  View()->Reload();
  EXPECT_EQ(bar->Max(), 39);
  // The new paragraphs come after a window that is already full, so nothing is laid out anew and
  // no listener is told.
  EXPECT_EQ(View()->Data().GetLineCount(), lines);
  EXPECT_EQ(View()->Data().Marks().size(), 1u);
  EXPECT_TRUE(events.events.empty());
}

TEST_F(ViewTest, ReloadOfAWindowThatWasNotFullKeepsTheMarks) {
  viewtest::AddPersian(parags, 2, 1);
  MakeItem(&parags);
  Show();
  Focus();
  ASSERT_GT(item->AddMarkAtCaret(), 0);
  // The highlight is made from a selection, so one is needed first.
  Key(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  ASSERT_GT(item->AddHilitFromSelection(foundation::kRed), 0);
  ASSERT_GT(item->AddBookmarkAtCaret(), 0);
  // Selects again so that the check after Reload proves the selection was dropped there and was
  // not missing before.
  Key(VK_LEFT, {VK_SHIFT});
  ASSERT_TRUE(View()->HasSelection());
  // The case depends on this: a full window would take the short way of the test above and keep
  // its lines.
  ASSERT_FALSE(View()->Engine().IsWindowFull());
  viewtest::AddPersian(parags, 40, 2);
  events.Clear();
  View()->Reload();
  // 2 + 40 = 42 paragraphs, numbered to 41.
  EXPECT_EQ(bar->Max(), 41);
  EXPECT_TRUE(View()->Engine().IsWindowFull());
  EXPECT_FALSE(View()->HasSelection());
  EXPECT_EQ(View()->Data().Marks().size(), 1u);
  EXPECT_EQ(View()->Data().Hilits().size(), 1u);
  EXPECT_EQ(View()->Data().Bookmarks().size(), 1u);
  EXPECT_EQ(events.Count(18), 1);
  Hide();
  EXPECT_TRUE(item->HasMarks1()) << "the item keeps them too";
}

TEST_F(ViewTest, TextExtentOfOneLineIsThatLinesWidth) {
  viewtest::AddEnglish(parags, {"A short line."});
  // The view is measured without Create: the extent needs the texts and fonts but no window.
  KxView view(&parags, nullptr, &viewtest::LibraryFonts(), 1);
  int width = 600, height = 0;
  EXPECT_TRUE(view.CalcTextExtent(width, height, 1000));
  ASSERT_EQ(view.Data().GetLineCount(), 1);
  const KxLineInfo& line = view.Data().GetLineInfo(0);
  // Entry(line.count) is the sentinel after the last character, so its x is where the text ends.
  // The width passed in, 600, shrinks to that plus the fixed parts.
  EXPECT_EQ(width, 16 + 20 + line.Entry(line.count).x + 20);
  EXPECT_LT(width, 300);
  EXPECT_EQ(height, 1 + line.height + 20 + 20 + 2);
  // The last argument is the greatest height allowed; one pixel less than the text needs makes the
  // call fail.
  EXPECT_FALSE(view.CalcTextExtent(width, height, height - 1));
  // More than one line: the width stays.
  viewtest::AddPersian(parags, 3, 3);
  width = 400;
  view.CalcTextExtent(width, height, 1000);
  EXPECT_EQ(width, 400);
  // There are four paragraphs now, so more than four lines means that at least one of them wrapped
  // at the width of 400.
  EXPECT_GT(view.Data().GetLineCount(), 4);
}

TEST_F(ViewTest, SetPaletteOfAMissingPaletteChangesNothingButRepaints) {
  MakeItem();
  Show();
  const KxPalette before = View()->State().Colours();
  const int index = View()->State().GetPaletteIndex();
  const int counter = View()->Info().GetPaletteCounter();
  // Nothing may be waiting to be painted here, or the NeedsPaint check below would pass without
  // SetPalette's doing.
  ASSERT_FALSE(View()->TextWindow()->NeedsPaint());
  View()->SetPalette(counter + 5, viewtest::TestPalette());
  // An index past the table neither adds a palette nor changes the one chosen.
  EXPECT_EQ(View()->Info().GetPaletteCounter(), counter);
  EXPECT_EQ(View()->State().GetPaletteIndex(), index);
  EXPECT_EQ(View()->State().Colours(), before);
  EXPECT_TRUE(View()->TextWindow()->NeedsPaint());
  // An existing palette is replaced and chosen, through the item alike.
  item->SetPalette(0, viewtest::TestPalette());
  EXPECT_EQ(View()->State().Colours(), viewtest::TestPalette());
  EXPECT_EQ(item->Core().State().Colours(), viewtest::TestPalette());
  // Tables changed in the item alone reach the view when it asks for them.
  item->Core().AddPalette(viewtest::TestPalette());
  // The item and the view hold separate tables: the palette added to the item's core does not show
  // in the view's count until CopyInfoToView.
  ASSERT_EQ(View()->Info().GetPaletteCounter(), counter);
  item->CopyInfoToView();
  EXPECT_EQ(View()->Info().GetPaletteCounter(), counter + 1);
}

TEST_F(ViewTest, AMessagePaneDrawsTextOnItsBackgroundAndFiguresAndLinksInTheLinkColour) {
  const KxColor paper(240, 236, 220), ink(20, 20, 20);
  view::MessageTextPane pane;
  // Style and text are given before the pane has a window, and the colours read after Create must
  // still carry them.
  pane.SetStyle(2, paper, ink, foundation::Language::Persian);
  pane.SetText("x");
  ASSERT_TRUE(pane.Create({10, 10, 300, 100}, &host, 7));
  const KxPalette& colours = pane.View()->State().Colours();
  // Slots: 3 and 6 text, 4 background, 7 figures, 8 links, 9 selection.
  EXPECT_EQ(colours[3], ink);
  EXPECT_EQ(colours[6], ink);
  EXPECT_EQ(colours[4], paper);
  EXPECT_EQ(colours[1], paper);
  EXPECT_NE(colours[7], paper);
  EXPECT_NE(colours[8], paper);
  EXPECT_NE(colours[8], ink);
  EXPECT_EQ(colours[7], colours[8]);
}

TEST_F(ViewTest, AFreeViewTellsListenersWhoseMaskMatchesAnAttachedOneTellsEveryListener) {
  viewtest::AddPersian(parags, 5, 2);
  KxView view(&parags, nullptr, &viewtest::LibraryFonts(), 0);
  viewtest::EventLog none, all;
  ASSERT_TRUE(none.Make());
  ASSERT_TRUE(all.Make());
  // A free view tests each listener's mask: 0 lets nothing through and 0xFFFF lets the focus event
  // reach its log.
  view.AddListener(&none, 0);
  view.AddListener(&all, 0xFFFF);
  ASSERT_TRUE(view.Create({10, 10, 400, 300}, &host, 6));
  view.SetFocus();
  EXPECT_TRUE(none.events.empty());
  EXPECT_EQ(all.Count(19), 1);
  // The sender tells the two cases apart: a free view names itself, an attached one names its
  // item, as the last check shows.
  EXPECT_EQ(all.senders.back(), reinterpret_cast<LPARAM>(&view));
  // Through an item, a listener with mask 0 hears everything.
  MakeItem();
  Show();
  events.Clear();
  Focus();
  EXPECT_EQ(events.Count(19), 1);
  EXPECT_EQ(events.senders.back(), reinterpret_cast<LPARAM>(item.get()));
}
