// The view item: the reading place it keeps while hidden and across runs,
// its windowless answers, and copying between items.
#include <cstring>

#include "foundation/kxsuperlist.h"
#include "support/reportlog.h"
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// The profile section that the item under test reads when it is made and writes in SaveState.
constexpr const char* kSection = "BookView";

// Stores a selection as a former run would have left it, four numbers for each end. Call it before
// MakeItem, because the item takes its saved state when it is built. An invalid position is
// written as it stands, which is how a test saves a selection with one end missing.
void WriteSelection(const KxVPos& anchor, const KxVPos& end) {
  Profile& profile = AppProfile();
  const char* anchorKeys[] = {"StartSelParagNo", "StartSelAbsChNo", "StartSelChNo", "StartSelLineNo"};
  const char* endKeys[] = {"EndSelParagNo", "EndSelAbsChNo", "EndSelChNo", "EndSelLineNo"};
  const KxVPos* positions[] = {&anchor, &end};
  const char* const* keys[] = {anchorKeys, endKeys};
  for (int i = 0; i < 2; ++i) {
    profile.WriteInt(kSection, keys[i][0], positions[i]->parag);
    profile.WriteInt(kSection, keys[i][1], positions[i]->absChar);
    profile.WriteInt(kSection, keys[i][2], positions[i]->charInLine);
    profile.WriteInt(kSection, keys[i][3], positions[i]->line);
  }
}

}  // namespace

// Adds an empty paragraph source for a test to fill and pass to MakeItem; MakeItem without an
// argument shows the fixture's book instead.
class TabViewTest : public ViewWindowTest {
 protected:
  KxStrParag parags;
};

TEST_F(TabViewTest, AFirstParagraphPastTheSourceStartsAtTheTopAndDropsTheSelection) {
  viewtest::AddPersian(parags, 200, 1);
  // The source has 200 paragraphs, 0 to 199, so 500 lies past its end. The saved line goes with
  // it, and so does the selection, although paragraphs 1 and 2 do exist.
  AppProfile().WriteInt(kSection, "FirstParag", 500);
  AppProfile().WriteInt(kSection, "FirstLine", 3);
  WriteSelection(KxVPos(1, 0, 0, 0), KxVPos(2, 0, 4, 4));
  MakeItem(&parags);
  EXPECT_EQ(item->FirstParag(), 0);
  EXPECT_EQ(item->FirstLine(), 0);
  EXPECT_FALSE(item->SelAnchor().IsValid());
  EXPECT_FALSE(item->SelEnd().IsValid());
  Show();
  EXPECT_EQ(View()->Data().GetLineInfo(View()->Engine().GetFirstVisLine()).parag, 0);
}

TEST_F(TabViewTest, ASavedSelectionWithOneEndOnlyIsDropped) {
  viewtest::AddPersian(parags, 20, 1);
  // The default position is the invalid one, so only the anchor is usable.
  WriteSelection(KxVPos(3, 0, 5, 5), KxVPos());
  MakeItem(&parags);
  EXPECT_FALSE(item->SelAnchor().IsValid());
  EXPECT_FALSE(item->SelEnd().IsValid());
  // Both ends valid: kept.
  item.reset();
  bar.reset();
  // The saved state is read only at construction, so the old item has to go and a new one be made
  // after this write.
  WriteSelection(KxVPos(3, 0, 5, 5), KxVPos(4, 0, 2, 2));
  MakeItem(&parags);
  EXPECT_EQ(item->SelAnchor().parag, 3);
  EXPECT_EQ(item->SelEnd().absChar, 2);
}

TEST_F(TabViewTest, GoToWhileHiddenIsWhereTheNextShowingStartsAndWhatIsSaved) {
  viewtest::AddPersian(parags, 60, 6);
  MakeItem(&parags);
  // With no window there is nothing to scroll; the item stores the place and the view takes it up
  // when it is created.
  EXPECT_TRUE(item->GoTo(40, 2, false));
  Show();
  const KxLineInfo& first = View()->Data().GetLineInfo(View()->Engine().GetFirstVisLine());
  EXPECT_EQ(first.parag, 40);
  EXPECT_EQ(first.lineNo, 2);
  EXPECT_EQ(View()->GetCaret().parag, 40);
  EXPECT_EQ(bar->GetPos(), 40);
  Hide();
  item->SaveState();
  // The default of -1 tells a key that was never written from a saved 0.
  EXPECT_EQ(AppProfile().GetInt(kSection, "FirstParag", -1), 40);
  EXPECT_EQ(AppProfile().GetInt(kSection, "FirstLine", -1), 2);
}

TEST_F(TabViewTest, TheViewKeepsItsPlaceWhicheverOfItAndItsBarIsShownFirst) {
  // A page may show its items in any order: a view shown before its bar
  // places the bar's position itself, and the bar that arrives later must
  // not send the view back to the start of that paragraph.
  viewtest::AddPersian(parags, 60, 6);
  MakeItem(&parags);
  for (const bool viewFirst : {true, false}) {
    SCOPED_TRACE(viewFirst ? "view first" : "bar first");
    // Repeated in each round while the item is hidden, so both orders start from the same stored
    // place.
    EXPECT_TRUE(item->GoTo(40, 2, false));
    events.Clear();
    if (viewFirst) {
      item->Create(&host);
      bar->Create(&host);
    } else {
      bar->Create(&host);
      item->Create(&host);
    }
    // Lets everything the two windows have posted to each other arrive first. A bar message that
    // moved the view would otherwise come after the checks.
    PumpUntilIdle();
    const KxLineInfo& first = View()->Data().GetLineInfo(View()->Engine().GetFirstVisLine());
    EXPECT_EQ(first.parag, 40);
    EXPECT_EQ(first.lineNo, 2);
    EXPECT_EQ(bar->GetPos(), 40);
    EXPECT_FALSE(bar->IsPositionPending());
    Hide();
    // Hiding brings the place back from the view into the item, so a place lost while shown would
    // be seen here too.
    EXPECT_EQ(item->FirstParag(), 40);
    EXPECT_EQ(item->FirstLine(), 2);
  }
}

TEST_F(TabViewTest, WindowlessSelectedTextComesParagraphByParagraphAfterHasSelection) {
  for (const char* text : {"zero", "one", "two", "three", "four"}) parags.AddParag(text);
  MakeItem(&parags);
  // Runs from the start of "one" to character 5 of "three", its full length, so three whole
  // paragraphs are selected.
  item->StoreSelection(KxVPos(1, 0, 0, 0), KxVPos(3, 0, 5, 5));
  char buffer[64] = "untouched";
  // HasSelection does more than answer: it sets the loop to the first selected paragraph. Without
  // it GetSelText gives 0 although a selection is stored.
  EXPECT_EQ(item->GetSelText(buffer, sizeof buffer, true, false, false), 0) << "no loop started";
  ASSERT_TRUE(item->HasSelection());
  std::vector<std::string> got;
  while (item->GetSelText(buffer, sizeof buffer, true, false, false) > 0) got.emplace_back(buffer);
  // Each call gives one paragraph with its line end, and 0 closes the loop.
  EXPECT_EQ(got, (std::vector<std::string>{"one\r\n", "two\r\n", "three\r\n"}));
  // Back at -1 the loop is over, and the next call gives 0 again until HasSelection starts
  // another.
  EXPECT_EQ(item->TextParag(), -1);
  EXPECT_EQ(item->GetSelText(buffer, sizeof buffer, true, false, false), 0);
}

TEST_F(TabViewTest, HiddenItemsNeedTheirWindowForMarksAtTheCaret) {
  MakeItem();
  // The adding calls give a positive value on success, as the tests with a shown item check; 0
  // means that nothing was added.
  EXPECT_EQ(item->AddMarkAtCaret(), 0);
  EXPECT_EQ(item->AddBookmarkAtCaret(), 0);
  EXPECT_EQ(item->AddAnnotMarkAtCaret(), 0);
  EXPECT_FALSE(item->HasMarks1());
  EXPECT_TRUE(item->Core().Data().Bookmarks().empty());
  EXPECT_EQ(item->GetMarkIdAtCaret(1), 0);
}

TEST_F(TabViewTest, ClearHilitsOnAShownItemEmptiesTheViewAndTheItemFollowsAtTheHiding) {
  MakeItem();
  Show();
  Focus();
  // Extends the selection by keyboard, which needs the focus set just before. Without a selection
  // there would be nothing to highlight.
  Key(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  ASSERT_GT(item->AddHilitFromSelection(foundation::kRed), 0);
  Hide();
  // While shown, the view works on data of its own, and hiding copies that into the item. This
  // first round trip puts one highlight in both, so that the clearing below can be seen in each
  // separately.
  ASSERT_EQ(item->Core().Data().Hilits().size(), 1u);
  Show();
  ASSERT_EQ(View()->Data().Hilits().size(), 1u);
  item->ClearHilits();
  EXPECT_TRUE(View()->Data().Hilits().empty());
  EXPECT_EQ(item->Core().Data().Hilits().size(), 1u) << "the item's copy waits for the hiding";
  Hide();
  EXPECT_TRUE(item->Core().Data().Hilits().empty());
}

TEST_F(TabViewTest, HasMarks1AnswersAlikeShownAndHidden) {
  MakeItem();
  Show();
  EXPECT_FALSE(item->HasMarks1());
  Focus();
  Key(VK_LEFT, {VK_CONTROL});
  ASSERT_GT(item->AddMarkAtCaret(), 0);
  EXPECT_TRUE(item->HasMarks1());
  // The question is put to the view while shown and to the item's own data while hidden, so the
  // mark must survive the move in both directions.
  Hide();
  EXPECT_TRUE(item->HasMarks1());
  Show();
  EXPECT_TRUE(item->HasMarks1());
}

TEST_F(TabViewTest, CopyFromWithTheFirstLineFlagOnlyCopiesTheFirstLine) {
  viewtest::AddPersian(parags, 30, 4);
  MakeItem(&parags);
  item->GoTo(5, 1, false);
  item->EnableCaret(false);
  item->StoreSelection(KxVPos(2, 0, 0, 0), KxVPos(2, 0, 3, 3));
  item->Core().Data().InsertMark(KxVPos(4, 0, 2, 2), 7);
  item->Core().Counters()[0] = 9;
  // The second item shares the bank and the paragraphs but needs a bar of its own. Declared before
  // the item, the bar is destroyed after it.
  KxTabScrollBar otherBar(bank.get(), nullptr, 0, 0, 16, 100, 16, nullptr, nullptr, false, 0, 10, 1, 3, nullptr);
  KxTabView other(bank.get(), 0, 0, 100, 100, nullptr, &parags, &otherBar, 0, 4, 0);
  // Starts with nothing to copy and turns on one group. Everything else set on the source above
  // must then be missing from the copy.
  KxTabViewCopyFlags flags = KxTabViewCopyFlags::None();
  flags.firstLine = 1;
  other.CopyFrom(*item, flags);
  // The flag carries the whole reading place, paragraph as well as line.
  EXPECT_EQ(other.FirstParag(), 5);
  EXPECT_EQ(other.FirstLine(), 1);
  EXPECT_TRUE(other.IsCaretEnabled());
  EXPECT_FALSE(other.SelAnchor().IsValid());
  EXPECT_FALSE(other.HasMarks1());
  // The copy keeps the 1 it started with; the source's 9 stays behind.
  EXPECT_EQ(other.Core().Counters()[0], 1);
}

TEST_F(TabViewTest, AFreshItemCopiesEveryGroup) {
  viewtest::AddPersian(parags, 30, 4);
  MakeItem(&parags);
  item->GoTo(6, 1, false);
  item->StorePressedLinkId(12);
  item->EnableCaret(false);
  item->SetAlignment(2);
  item->StoreSelection(KxVPos(2, 0, 0, 0), KxVPos(3, 0, 3, 3));
  item->StoreCaret(KxViewCaret(KxVPos(6, 1, 4, 30)));
  // Four different values, 10 to 13, so a copy that mixed up the counters would not compare equal.
  for (int i = 0; i < 4; ++i) item->Core().Counters()[static_cast<std::size_t>(i)] = 10 + i;
  KxVDataManager& data = item->Core().Data();
  data.InsertMark(KxVPos(4, 0, 2, 2), 1);
  data.InsertBookmark(KxVPos(4, 0, 3, 3), 2);
  data.InsertAnnotMark(KxVPos(4, 0, 4, 4), 3);
  data.AddHilit(KxVPos(5, 0, 0, 0), KxVPos(5, 0, 5, 5), foundation::kRed, 4);
  KxTabScrollBar otherBar(bank.get(), nullptr, 0, 0, 16, 100, 16, nullptr, nullptr, false, 0, 10, 1, 3, nullptr);
  KxTabView other(bank.get(), 0, 0, 100, 100, nullptr, &parags, &otherBar, 0, 4, 0);
  const KxTabViewCopyFlags& flags = other.CopyFlags();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&flags);
  // Reads the flags as bytes, one for each, so a flag added later is checked as well. The message
  // counts from 1: byte 0 is "flag 1".
  for (std::size_t i = 0; i < sizeof flags; ++i) EXPECT_EQ(bytes[i], 1) << "flag " << i + 1;
  other.CopySettingsFrom(*item);
  EXPECT_EQ(other.PressedLinkId(), 12);
  EXPECT_FALSE(other.IsCaretEnabled());
  EXPECT_FALSE(other.IsSelectionEnabled());
  EXPECT_EQ(other.BorderStyle(), 2);
  EXPECT_EQ(other.Core().State().GetAlignment(), 2);
  EXPECT_EQ(other.Core().Info().GetPaletteCounter(), item->Core().Info().GetPaletteCounter());
  EXPECT_EQ(other.Core().Counters(), item->Core().Counters());
  // The short constructor takes paragraph and absolute character: KxVPos(3, 3) below matches the
  // end stored as KxVPos(3, 0, 3, 3).
  EXPECT_EQ(other.SelAnchor(), KxVPos(2, 0));
  EXPECT_EQ(other.SelEnd(), KxVPos(3, 3));
  const KxVDataManager& copied = other.Core().Data();
  EXPECT_EQ(copied.Marks().size(), 1u);
  EXPECT_EQ(copied.Bookmarks().size(), 1u);
  EXPECT_EQ(copied.AnnotMarks().size(), 1u);
  EXPECT_EQ(copied.Hilits().size(), 1u);
  EXPECT_EQ(other.FirstParag(), 6);
  EXPECT_EQ(other.Caret().absChar, 30);
  // The copy reads its own tables.
  EXPECT_EQ(other.Core().State().GetInfo(), &other.Core().Info());
}

TEST_F(TabViewTest, CopyingFromAShownItemLendsItsWindowBackToIt) {
  MakeItem();
  Show();
  Focus();
  Key(VK_DOWN);
  ASSERT_GT(item->AddMarkAtCaret(), 0);
  KxView* view = View();
  KxTabScrollBar otherBar(bank.get(), nullptr, 0, 0, 16, 100, 16, nullptr, nullptr, false, 0, 10, 1, 3, nullptr);
  KxTabView other(bank.get(), 0, 0, 100, 100, nullptr, &book, &otherBar, 0, 4, 0);
  other.CopySettingsFrom(*item);
  // The mark was added in the view, so it reaches the copy only if the item's data is brought up
  // to date before copying.
  EXPECT_EQ(other.Core().Data().Marks().size(), 1u) << "the shown item's copy was made current first";
  // Afterwards the source must be as it was: the same window, attached to the same item, with its
  // text, its mark and its lines in place.
  EXPECT_EQ(item->View(), view);
  EXPECT_EQ(view->AttachedItem(), item.get());
  EXPECT_EQ(view->GetSource(), &book);
  EXPECT_EQ(view->Data().Marks().size(), 1u);
  EXPECT_GT(view->Data().GetLineCount(), 0);
}

TEST_F(TabViewTest, WindowlessHilitTextOfAnInvalidRangeIsEmptyAndFails) {
  for (const char* text : {"zero", "one", "two"}) parags.AddParag(text);
  MakeItem(&parags);
  // Start and end are the same position, which makes the range empty and therefore invalid.
  item->Core().Data().AddHilit(KxVPos(1, 0, 0, 0), KxVPos(1, 0, 0, 0), foundation::kRed, 5);
  item->Core().Data().AddHilit(KxVPos(0, 0, 0, 0), KxVPos(2, 0, 2, 2), foundation::kRed, 6);
  char buffer[64];
  // Filled beforehand, so an empty string afterwards proves that the failing call cleared the
  // buffer. The same holds for id 99, which no highlight has.
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(item->GetHilitText(5, buffer, sizeof buffer, true, false), 0);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(item->GetHilitText(99, buffer, sizeof buffer, true, false), 0);
  EXPECT_STREQ(buffer, "");
  // The 1 means success and is not a length: the text has 16 characters. Unlike the selection
  // loop, one call gives all three paragraphs.
  EXPECT_EQ(item->GetHilitText(6, buffer, sizeof buffer, true, false), 1);
  EXPECT_STREQ(buffer, "zero\r\none\r\ntwo\r\n");
}

TEST_F(TabViewTest, ListFormShowsTheListsItems) {
  // A list of three fixed words. Its getters index the array unchecked, so n must be 0 to 2, which
  // the count set in the constructor tells the callers.
  class Words : public KxSuperList {
   public:
    Words() { SetCount(3); }
    std::string_view GetText(int32_t n) override { return kWords[n]; }
    std::string_view GetItemText(int32_t n) override { return kWords[n]; }
    std::string_view GetKey(int32_t n, size_t) override { return kWords[n]; }
    void SetCount(int32_t n) { count_ = n; }
    const char* kWords[3] = {"alpha", "beta", "gamma"};
  } words;
  const RECT r = kViewRect;
  bar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, r.right, r.top, r.right + 16, r.bottom, 16, nullptr,
                                         nullptr, false, 0, 100, 10, 2, nullptr);
  // Built by hand because the list goes in where a paragraph source otherwise would; the bar is
  // made first, as the item takes a pointer to it.
  item = std::make_unique<KxTabView>(bank.get(), r.left, r.top, r.right, r.bottom, nullptr, &words, bar.get(), 1, 1);
  EXPECT_EQ(item->GetSource()->GetParagCount(), 3);
  EXPECT_EQ(item->GetSource()->GetList(), &words);
  EXPECT_EQ(item->GetSource()->GetParagText(1), "beta");
  // The item sets the bar's range from the list: three items number 0 to 2, so the 100 given to
  // the bar is replaced by 2.
  EXPECT_EQ(bar->Max(), 2);
}
