// The first reading journey over the sample library, as a reader goes it:
// open the library, choose books by title and by writer, turn and jump
// pages, follow the contents, open footnotes, change layouts, go full
// screen and back, read a brief and keep the marks across a restart. A
// picture of each step goes to the build's screens/reading.
#include "readingfixture.h"

#include "controls/kxtabtree.h"
#include "foundation/datafilename.h"
#include "pages/reading/kxbookbrief.h"
#include "pages/reading/kxbookseldlg.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/readingdialog.h"
#include "toolkit/kxtoolkitmessages.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "shell/kxaboatprog.h"
#include "shell/kxoptiondlg.h"
#include "shell/kxtvllang.h"
#include "controls/kxkeypad.h"
#include "controls/kxtabkeypad.h"
#include "skins/chooserkeys.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"

namespace pages::test {
namespace {

using namespace platform;

// The chooser's own size goes to ClickCentred with every point clicked in it. Those points count
// from the chooser's corner, not from the screen's, so a test need not know where the dialog
// stands.
constexpr int kW = KxBookSelDlg::kWidth, kH = KxBookSelDlg::kHeight;

// Places in the chooser: its pages lie in its base tab at (15, 15).
constexpr int kBase = 15;
// The centre of book key k in the chooser. The skin's rectangle counts from the key area, so the
// base tab's 15 and the area's own offset are added: 15 + 14 = 29 across and 15 + 45 = 60 down. A
// key from 0 to 40 across would be clicked at x = 49.
POINT BookKey(int k) {
  const RECT r = skins::BookKeyRect(k);
  return {kBase + 14 + (r.left + r.right) / 2, kBase + 45 + (r.top + r.bottom) / 2};
}
// As BookKey, but the writers' keys begin one pixel further each way: 30 across and 61 down.
POINT WriterKey(int k) {
  const RECT r = skins::WriterKeyRect(k);
  return {kBase + 15 + (r.left + r.right) / 2, kBase + 46 + (r.top + r.bottom) / 2};
}
// A point on the OK key, which works out at (131, 430) from the chooser's corner.
constexpr POINT kOk{kBase + 98 + 18, kBase + 415};

// Goes through the chooser three times: a book by its key and OK, a book through its writer, and a
// visit ended with Escape that must change nothing. A step usually ends with the key or click
// whose result the next step checks.
TEST_F(ReadingTest, ChoosingBooksByTitleAndByWriter) {
  MakeMain(foundation::Language::Persian);
  // Does two jobs. It holds the number of books of the writer chosen until that is checked, then
  // the number of the book open before the last visit to the chooser.
  int writerBooks = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
        EXPECT_EQ(Page()->CurrentBook(), 0);
        ASSERT_NE(Page()->ActiveTree(), nullptr);
        // The floors only tell a drawn window from a blank one; the exact look is left to the
        // picture written below.
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveView()->GetWindow())), 2000);
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), 1000);
        Write("journey-1-min");
        Press('B', true);
      },
      [&] {
        Write("journey-2-chooser-books");
        const POINT key = BookKey(7);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] { ClickCentred(kW, kH, kOk.x, kOk.y); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), 7);
        // CaretParag counts paragraphs over the whole library, not within the book, so it is
        // compared with the library number of the book's first paragraph.
        EXPECT_EQ(CaretParag() >= Provider().GetBookFirstParag(7), true);
        Press('B', true);
      },
      [&] { Press('2', true); },
      [&] {
        const POINT key = WriterKey(3);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] {
        Write("journey-2-chooser-writers");
        // The strip's first book button.
        auto* dlg = dynamic_cast<KxBookSelDlg*>(GetFocus() ? GetFocus()->GetTopLevelParent() : nullptr);
        // The chooser is found through the focus. If the focus is elsewhere the count becomes -1,
        // and the next step's check for at least one book fails.
        writerBooks = dlg ? dlg->BookCount() : -1;
        // The strip's first key is clicked at x = 15 + 260 + 279 + 60 = 614. The height depends on
        // the count: y = 420 for up to three books and y = 407 for more.
        ClickCentred(kW, kH, kBase + 260 + 279 + 60, kBase + 375 + (writerBooks <= 3 ? 30 : 17));
      },
      [&] {
        EXPECT_GE(writerBooks, 1);
        EXPECT_NE(Page()->CurrentBook(), 7);
        // Read before the chooser opens again, so that the last step can tell whether Escape left
        // the book alone.
        const int chosen = Page()->CurrentBook();
        Press('B', true);
        writerBooks = chosen;
      },
      [&] { Press(VK_ESCAPE); },
      [&] { EXPECT_EQ(Page()->CurrentBook(), writerBooks); },
  });
}

// A writer's book key too narrow for its title cuts it with the continuation
// mark, and resting on it shows the whole title; a title that fits has no
// tip.
TEST_F(ReadingTest, ACutBookKeyOfAWriterShowsItsWholeTitleInATip) {
  MakeMain(foundation::Language::Persian);
  // Filled in once the chooser is open. The lambda below captures it by reference, so it must not
  // be called before that step.
  KxBookSelDlg* dlg = nullptr;
  // The chooser's keys whose tips show their whole captions.
  auto tipped = [&] {
    std::vector<KxButton*> keys;
    for (const KxToolTipAttr& t : toolkit::Services::Get().toolTip->Tools()) {
      // Other windows may have tips too: the cast passes over anything that is not a button, and
      // the parent test keeps to this chooser. The caption is tested for null before it is
      // compared.
      auto* key = dynamic_cast<KxButton*>(t.window);
      if (key && key->GetTopLevelParent() == dlg && key->Caption() && t.text == key->Caption()) keys.push_back(key);
    }
    return keys;
  };
  Run({
      [&] { Press('L'); },
      [&] { Press('B', true); },
      [&] { Press('2', true); },
      [&] {
        dlg = dynamic_cast<KxBookSelDlg*>(GetFocus() ? GetFocus()->GetTopLevelParent() : nullptr);
        ASSERT_NE(dlg, nullptr);
        // Writer 0's one book, «رسالهٔ تدبیر منزل», fits its key.
        const POINT key = WriterKey(0);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] {
        EXPECT_TRUE(tipped().empty());
        // Writer 1's, «رسالهٔ تندرستی و پرهیز», does not.
        const POINT key = WriterKey(1);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] {
        const std::vector<KxButton*> keys = tipped();
        ASSERT_EQ(keys.size(), 1u);
        // The key must draw something other than its caption while the caption itself stays whole,
        // since the tip is matched against the full caption.
        EXPECT_NE(keys[0]->ShownCaption(), keys[0]->Caption()) << "cut on the key";
        EXPECT_TRUE(keys[0]->ShownCaption().starts_with("\xB8\xB8\xB8")) << "the mark at the reading end, its left";
        Press(VK_ESCAPE);
      },
  });
}

}  // namespace
}  // namespace pages::test

namespace pages::test {
namespace {

using namespace platform;

// The first book of the library with two volumes or more, and at least six
// pages in its first.
int BookWithVolumes(KxTavlInfo& provider) {
  // Six pages are needed because the test types page 5 and then a number past the end: the jump to
  // the last page must be a move away from page 5. Returns -1 when no book will do, which callers
  // must check.
  for (int b = 0; b < KxTavelView::kBooks; ++b) {
    std::int16_t last = 0;
    if (provider.GetSectionCount(b) >= 2 && provider.GetSectionLastPage(b, 0, &last) && last >= 6) return b;
  }
  return -1;
}

// The paragraph the tree's current node leads to; -1 without one.
std::int32_t NodeParag(KxTabTree* tree) {
  // Bytes 4 to 6 hold the paragraph's library number, lowest byte first: 0x10, 0x27, 0x00 give
  // 0x2710, or 10000. Three bytes can't make a negative number, so -1 is free to mean that there
  // is no node. Byte 0 of the same data is the book, which the tests read directly.
  const std::uint8_t* d = tree ? tree->GetCurItemData() : nullptr;
  return d ? d[4] | (d[5] << 8) | (d[6] << 16) : -1;
}

// Quietly does nothing for a null item or one without a window. Keys pressed afterwards then go
// wherever the focus already was, so the failure shows up in a later check.
void FocusWindowOf(KxTabItem* item) {
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}

// Replaces the field's content as a user would: to the end, four times Backspace, the digits, then
// Enter to make it take effect. Content longer than four characters would not be cleared whole.
// Only digits may be passed, since each character is sent as a key code and the two agree for '0'
// to '9'.
void TypeInto(KxTabEdit* edit, const char* digits) {
  FocusWindowOf(edit);
  Press(VK_END);
  for (int i = 0; i < 4; ++i) Press(VK_BACK);
  for (const char* d = digits; *d; ++d) Press(*d);
  Press(VK_RETURN);
}

// The chooser from the keyboard alone: Tab to the books, an arrow to
// another book, Enter opens the book the keyboard is on, not the one shown
// before. Then a new interface language from the options keeps that book
// open at its place, and the chooser marks it still.
TEST_F(ReadingTest, EnterInTheChooserOpensTheFocusedBookAndANewLanguageKeepsIt) {
  MakeMain(foundation::Language::Persian);
  // The book the keyboard stood on and the paragraph reached in it. Both are taken before the
  // language changes and compared after it.
  int focused = -1;
  std::int32_t at = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_EQ(Page()->CurrentBook(), 0);
        Press('B', true);
      },
      [&] { Press(VK_TAB); },
      [&] { Press(VK_LEFT); },
      [&] {
        auto* pad = dynamic_cast<KxKeyPad*>(GetFocus());
        ASSERT_NE(pad, nullptr) << "Tab reaches the books";
        focused = pad->FocusKey();
        // Book 0 is the one already open. Were the keyboard still on it, Enter would leave the
        // same book open whichever rule it followed, and the test would prove nothing.
        ASSERT_NE(focused, 0);
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), focused) << "Enter opens the book the keyboard is on";
        FocusWindowOf(Page()->ActiveView());
        // Moves off the book's first paragraph, so that a place lost in the change of language
        // can't pass for a place kept.
        Press(VK_NEXT);
      },
      [&] {
        at = CaretParag();
        EXPECT_GT(at, Provider().GetBookFirstParag(focused));
        Press(VK_ESCAPE);
      },
      [&] { Press('O'); },
      [&] { Press('1' + KxOptionDlg::kLanguagePage, false, true); },
      [&] {
        auto* options = dynamic_cast<KxOptionDlg*>(GetActiveWindow());
        ASSERT_NE(options, nullptr);
        options->LanguagePad()->PressKey(1);
        Press(VK_RETURN);
      },
      [&] {
        // Makes sure that the language really changed; without it the checks that follow would
        // hold for a change that never happened.
        ASSERT_EQ(KxTvlLang::Program().GetLanguage(), foundation::Language::Arabic);
        Press('L');
      },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), focused) << "the new language keeps the book being read";
        EXPECT_EQ(CaretParag(), at);
        EXPECT_EQ(Page()->PageEdit()->GetInt(), CaretPage().first);
        const std::uint8_t* node = Page()->ActiveTree()->GetCurItemData();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node[0], focused) << "the contents stay on the book";
        Write("journey-2-new-language");
        Press('B', true);
      },
      [&] {
        auto* dlg = dynamic_cast<KxBookSelDlg*>(GetFocus() ? GetFocus()->GetTopLevelParent() : nullptr);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->BooksPad()->GetFirstDownKey(true), focused) << "the chooser marks the book shown";
        Press(VK_RETURN);
      },
      [&] { EXPECT_EQ(Page()->CurrentBook(), focused); },
  });
  // The program's language is shared beyond this test, so it is put back for whatever runs next. A
  // failed ASSERT in a step returns from that step's lambda only, not from the test body, so it
  // doesn't by itself skip this line.
  KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
}

// Walks one volume by page keys, by lines and by typed page numbers, then moves to the second
// volume. The page field is checked against the caret along the way, as both must name the same
// page.
TEST_F(ReadingTest, PagesTurnAndJumpByPageAndVolume) {
  MakeMain(foundation::Language::Persian);
  int book = -1;
  std::int16_t last = 0;
  // Carries the page number before the run of Down keys first, and only later the count of beeps.
  int beeps = 0;
  Run({
      [&] { Press('L'); },
      [&] {
        book = BookWithVolumes(Provider());
        ASSERT_GE(book, 0);
        Provider().GetSectionLastPage(book, 0, &last);
        Page()->OnSelectBook(1, book);
      },
      [&] {
        ASSERT_EQ(Page()->CurrentBook(), book);
        FocusWindowOf(Page()->ActiveView());
        // CaretPage gives the page counted from 1 and the volume counted from 0, so (1, 0) is the
        // first page of the first volume.
        EXPECT_EQ(CaretPage(), std::make_pair(1, 0));
        Press(VK_NEXT);
        Press(VK_NEXT);
      },
      [&] {
        EXPECT_GT(CaretPage().first, 1);
        EXPECT_EQ(Page()->PageEdit()->GetInt(), CaretPage().first);
        const int before = CaretPage().first;
        // Enough lines to take the caret over the end of a page, which shows that moving by lines
        // goes on into the next page.
        for (int i = 0; i < 40; ++i) Press(VK_DOWN);
        Write("journey-3-pages");
        beeps = before;
      },
      [&] {
        EXPECT_GT(CaretPage().first, beeps);
        TypeInto(Page()->PageEdit(), "5");
      },
      [&] {
        EXPECT_EQ(CaretPage(), std::make_pair(5, 0));
        // Typed pages count from 1 but the provider's from 0: page 5 is asked for as 4. The caret
        // must stand on that page's very first paragraph.
        const std::int32_t first = Provider().GetPageFirstParag(book, 0, 4);
        EXPECT_EQ(CaretParag(), first);
        // Taken just before the entry, so that only a beep caused by the page number out of range
        // raises the count. The entry isn't dropped: the caret goes to the volume's last page, and
        // the field shows that number in place of 999.
        beeps = BeepCount();
        TypeInto(Page()->PageEdit(), "999");
      },
      [&] {
        EXPECT_GT(BeepCount(), beeps);
        EXPECT_EQ(CaretPage(), std::make_pair(int(last), 0));
        EXPECT_EQ(Page()->PageEdit()->GetInt(), last);
        // The other volume from its list: its first page.
        FocusWindowOf(Page()->VolumeEdit());
        Page()->VolumeEdit()->SelectHistoryItem(1);
        // The page is given the notice of the selection directly. Item 1 is the second volume,
        // which the next step sees as (1, 1).
        Page()->OnEditNotify(1, reinterpret_cast<LPARAM>(Page()->VolumeEdit()));
      },
      [&] {
        EXPECT_EQ(CaretPage(), std::make_pair(1, 1));
        EXPECT_EQ(Page()->PageEdit()->GetInt(), 1);
      },
  });
}

// Goes from tree to text, from text back to tree, and then tries the tree's opening and closing
// keys. A tree node and the caret can be compared because both give library paragraph numbers.
TEST_F(ReadingTest, TheContentsTreeAndTheTextFollowEachOther) {
  MakeMain(foundation::Language::Persian);
  std::int32_t nodeParag = -1;
  int inkBefore = 0;
  Run({
      [&] { Press('L'); },
      [&] {
        FocusWindowOf(Page()->ActiveTree());
        Press(VK_DOWN);
        Press(VK_DOWN);
      },
      [&] {
        // Remembered before Enter, which must bring the caret to exactly this paragraph and hand
        // the focus to the text.
        nodeParag = NodeParag(Page()->ActiveTree());
        ASSERT_GE(nodeParag, 0);
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(CaretParag(), nodeParag);
        EXPECT_TRUE(Page()->ActiveView()->HasFocus());
        // On in the text, Enter finds its heading in the tree.
        for (int i = 0; i < 3; ++i) Press(VK_NEXT);
      },
      [&] {
        // The caret's place is taken before Enter, as the measure for the heading found. With a
        // first node at 40 and the caret now at 55, a heading from 40 to 55 passes: it may not lie
        // after the text being read, nor before the node the reading began from.
        const std::int32_t at = CaretParag();
        Press(VK_RETURN);
        const std::uint8_t* d = Page()->ActiveTree()->GetCurItemData();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d[0], Page()->CurrentBook());
        const std::int32_t heading = NodeParag(Page()->ActiveTree());
        EXPECT_LE(heading, at);
        EXPECT_GT(heading, nodeParag - 1);
        // The tree's keys from its first node, closed.
        FocusWindowOf(Page()->ActiveTree());
        Press(VK_HOME);
      },
      [&] {
        // From here each step saves the tree's ink just before its key, and the next step expects
        // another amount. This shows that the view changed, not which nodes opened or closed.
        inkBefore = Ink(ScreenRect(Page()->ActiveTree()->GetWindow()));
        Press(VK_F11);
      },
      [&] {
        EXPECT_NE(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), inkBefore);
        Write("journey-4-tree-open");
        inkBefore = Ink(ScreenRect(Page()->ActiveTree()->GetWindow()));
        Press(VK_F10);
      },
      [&] {
        // Each key changes what the tree shows.
        EXPECT_NE(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), inkBefore);
        inkBefore = Ink(ScreenRect(Page()->ActiveTree()->GetWindow()));
        Press(VK_F10);
      },
      [&] {
        EXPECT_NE(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), inkBefore);
        inkBefore = Ink(ScreenRect(Page()->ActiveTree()->GetWindow()));
        Press(VK_F12);
      },
      [&] { EXPECT_NE(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), inkBefore); },
  });
}

// Opens a note from its mark, then takes the pane through Min, Max and back to Min before closing
// it. The caret of the main text must stay at the same paragraph throughout. The end goes through
// the Title layout, where Enter on a node returns to Min at that node.
TEST_F(ReadingTest, AFootnoteMarkOpensItsPaneAndLayoutsKeepIt) {
  MakeMain(foundation::Language::Persian);
  std::int32_t group = -1, at = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        FocusWindowOf(Page()->ActiveView());
        Press(VK_NEXT);
      },
      [&] {
        // Gives the screen point of a mark and puts its group in `group`, which the next step
        // compares with the group the page says it opened. A negative x means that no mark is in
        // sight.
        const POINT mark = FindLink(Page()->ActiveView(), &group);
        ASSERT_GE(mark.x, 0) << "book 0's first page shows no footnote mark";
        InjectClick(mark);
      },
      [&] {
        EXPECT_EQ(Page()->FootnoteState(), 1);
        EXPECT_EQ(Page()->LastFootnoteGroup(), group);
        ASSERT_NE(Page()->FootnoteView(), nullptr);
        EXPECT_GT(Page()->GetPavParag()->GetParagCount(), 0);
        EXPECT_TRUE(Page()->FootnoteView()->HasFocus());
        EXPECT_GT(Ink(ScreenRect(Page()->FootnoteView()->GetWindow())), 300);
        Write("journey-5-footnotes-min");
        Press(VK_F2, true);
      },
      [&] {
        EXPECT_TRUE(Page()->FootnoteView()->HasMarks1());
        // Leaves the marked place in the footnote pane and comes back with F2. The focus must
        // still be in the pane, so the pane's mark is not mixed up with one in the main text.
        Press(VK_HOME, true);
        Press(VK_F2);
      },
      [&] {
        EXPECT_TRUE(Page()->FootnoteView()->HasFocus());
        at = CaretParag();
        Press(VK_F5);
      },
      [&] {
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMax);
        EXPECT_EQ(Page()->FootnoteState(), 1);
        EXPECT_EQ(CaretParag(), at);
        Write("journey-6-footnotes-max");
        Press(VK_F5);
      },
      [&] {
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
        EXPECT_EQ(Page()->FootnoteState(), 1);
        EXPECT_EQ(CaretParag(), at);
        Press('C', true);
      },
      [&] {
        EXPECT_EQ(Page()->FootnoteState(), 0);
        EXPECT_EQ(CaretParag(), at);
        Press('M', true);
      },
      [&] {
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kTitle);
        Write("journey-6-title");
        FocusWindowOf(Page()->ActiveTree());
        Press(VK_DOWN);
      },
      [&] {
        // From here `at` holds the paragraph of the chosen node, no longer the caret's place kept
        // through the layouts.
        at = NodeParag(Page()->ActiveTree());
        ASSERT_GE(at, 0);
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
        EXPECT_EQ(CaretParag(), at);
      },
  });
}

// A note of one book stays out of the next: after a change of book the
// open footnote pane is empty until a mark of the new book is clicked, in
// the Min and the Max layout.
TEST_F(ReadingTest, TheFootnotePaneDropsTheNoteOfTheBookLeft) {
  for (const bool max : {false, true}) {
    SCOPED_TRACE(max ? "max" : "min");
    // The place and the layout are kept in the profile, so each round starts with a new one;
    // otherwise the second would begin where the first stopped. The research path must be written
    // into it before the main window is made.
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain(foundation::Language::Persian);
    std::int32_t group = -1;
    // Looks for a mark on the page shown and turns one page if there is none. Once `group` is set
    // it does nothing. Called in three steps, it looks at three screens; a page turned by the
    // third call is not searched, so the mark must stand on one of those three.
    auto page = [&] {
      if (group >= 0) return;
      if (FindLink(Page()->ActiveView(), &group).x < 0) Press(VK_NEXT);
    };
    Run({
        [&] { Press('L'); },
        [&] {
          FocusWindowOf(Page()->ActiveView());
          if (max) Press(VK_F5);
          Press(VK_NEXT);
        },
        [&] {
          const POINT mark = FindLink(Page()->ActiveView(), &group);
          ASSERT_GE(mark.x, 0);
          InjectClick(mark);
        },
        [&] {
          ASSERT_EQ(Page()->FootnoteState(), 1);
          ASSERT_NE(Page()->FootnoteView(), nullptr);
          EXPECT_GT(Ink(ScreenRect(Page()->FootnoteView()->GetWindow())), 300);
          Page()->OnSelectBook(1, 3);
        },
        [&] {
          ASSERT_EQ(Page()->CurrentBook(), 3);
          // The pane stays open across the change of book, so its content is checked apart from
          // its presence: no paragraphs, hardly any ink and no remembered group.
          EXPECT_EQ(Page()->GetPavParag()->GetParagCount(), 0) << "the note of book 0 is still shown";
          ASSERT_NE(Page()->FootnoteView(), nullptr);
          EXPECT_LT(Ink(ScreenRect(Page()->FootnoteView()->GetWindow())), 100);
          EXPECT_EQ(Page()->LastFootnoteGroup(), -1);
          Write(std::string("journey-5-footnotes-new-book-") + (max ? "max" : "min"));
          FocusWindowOf(Page()->ActiveView());
          // Still holds the group from book 0. Without this the search steps would return at once
          // and the old group would pass for one found in book 3.
          group = -1;
        },
        // Pages on to a mark of the new book.
        [&] { page(); },
        [&] { page(); },
        [&] { page(); },
        [&] {
          ASSERT_GE(group, 0) << "book 3 shows no footnote mark on its first pages";
          InjectClick(FindLink(Page()->ActiveView()));
        },
        [&] {
          EXPECT_EQ(Page()->LastFootnoteGroup(), group);
          EXPECT_GT(Page()->GetPavParag()->GetParagCount(), 0);
        },
    });
    // Closes this round's program before the next round replaces the profile and makes a new main
    // window.
    main.reset();
  }
}

// Finds the full-screen reader through the focus and gives null when the focus is in some other
// window. Steps call it afresh instead of keeping the pointer, which would outlast the dialog once
// Escape closes it.
pages::ReadingDialog* OpenReadingDialog() {
  Window* focus = GetFocus();
  return focus ? dynamic_cast<pages::ReadingDialog*>(focus->GetTopLevelParent()) : nullptr;
}

TEST_F(ReadingTest, TheReaderGoesOnWhereTheBookViewWasAndBack) {
  MakeMain(foundation::Language::Persian);
  std::int32_t at = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        FocusWindowOf(Page()->ActiveView());
        Press(VK_NEXT);
      },
      [&] {
        at = CaretParag();
        Press(VK_F5, true);
      },
      [&] {
        pages::ReadingDialog* reader = OpenReadingDialog();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Book(), Page()->CurrentBook());
        // The reader counts paragraphs from the start of its book, CaretParag from the start of
        // the library. With a book beginning at 1200, the reader's 35 is the library's 1235.
        EXPECT_EQ(Provider().GetBookFirstParag(reader->Book()) + reader->TextView()->GetCaretParagNo(), at);
        Write("journey-7-reader");
        const POINT mark = FindLink(reader->TextView());
        ASSERT_GE(mark.x, 0);
        InjectClick(mark);
      },
      [&] {
        pages::ReadingDialog* reader = OpenReadingDialog();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Layout(), 1);
        Write("journey-7-reader-footnotes");
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(OpenReadingDialog(), nullptr);
        // The note was opened in the reader, yet the book view shows its footnote pane on return:
        // the layout comes back along with the place.
        EXPECT_EQ(Page()->FootnoteState(), 1);
        EXPECT_EQ(CaretParag(), at);
      },
  });
}

TEST_F(ReadingTest, TheReaderOpensWithTheKeyboardInItsText) {
  // A click in the text, then the reader: its first key turns its page.
  MakeMain(foundation::Language::Persian);
  std::int32_t first = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        const RECT r = ScreenRect(Page()->ActiveView()->GetWindow());
        // Clicks near the top of the text, halfway across, so that the focus comes from the mouse
        // and not from a call by the test.
        InjectClick({(r.left + r.right) / 2, r.top + 40});
      },
      [&] {
        ASSERT_TRUE(Page()->ActiveView()->HasFocus());
        Press(VK_F5, true);
      },
      [&] {
        pages::ReadingDialog* reader = OpenReadingDialog();
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->TextView()->HasFocus());
        // Both this and the number after Page Down are the reader's own count within the book, so
        // they can be compared without conversion.
        first = reader->TextView()->GetCaretParagNo();
        Press(VK_NEXT);
      },
      [&] {
        pages::ReadingDialog* reader = OpenReadingDialog();
        ASSERT_NE(reader, nullptr);
        EXPECT_GT(reader->TextView()->GetCaretParagNo(), first);
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_EQ(OpenReadingDialog(), nullptr); },
  });
}

TEST_F(ReadingTest, TheBriefShowsTheBookAndGivesItsTextToTheNotes) {
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnTabCommand(kButtonClick, KxTavelView::kBrief); },
      [&] {
        Write("journey-8-brief");
        // Measures the screen area between (20, 40) and (310, 220) of the 331 by 265 dialog, 290
        // by 180 pixels, which leaves its borders out of the count.
        EXPECT_GT(Ink(RECT{InCentred(331, 265, 20, 40).x, InCentred(331, 265, 20, 40).y,
                           InCentred(331, 265, 310, 220).x, InCentred(331, 265, 310, 220).y}),
                  500);
        Press('N', true);
      },
      [&] { Press(VK_ESCAPE); },
      [&] {
        ASSERT_NE(notes_, nullptr);
        EXPECT_FALSE(notes_->text.empty());
      },
  });
}

// "Go to 'About'" of the brief opens the about box on the brief's book,
// and "Go to 'View'" there brings that book back to the book view.
TEST_F(ReadingTest, TheBriefsGoToAboutOpensTheAboutBoxOnItsBook) {
  MakeMain(foundation::Language::Persian);
  // Set only when the about box has been found, so that the test can't pass without reaching it.
  bool opened = false;
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 3); },
      [&] { Page()->OnSelectBook(1, 9); },
      [&] { Page()->OnTabCommand(kButtonClick, KxTavelView::kBrief); },
      [&] { Press('T', true); },
      [&] {
        Window* focus = GetFocus();
        auto* about = focus ? dynamic_cast<KxAboatProg*>(focus->GetTopLevelParent()) : nullptr;
        ASSERT_NE(about, nullptr);
        opened = true;
        // Entries count from 1 and list rows from 0, so entry 10 would be row 9. An entry of 0 or
        // less means that the book has none, and the row check would make no sense.
        const int entry = KxBookBrief::ReadAboutEntry(Provider().GetDataFileName(61), 9);
        ASSERT_GT(entry, 0);
        EXPECT_EQ(about->CurrentPane(), KxAboatProg::kBooks);
        EXPECT_EQ(about->MainListBox(KxAboatProg::kBooks)->GetCurRow(), entry - 1);
        // Moves the book view away from book 9 while the about box is open. Otherwise the view
        // would still be on book 9 and the last check would hold even if GoToBook did nothing.
        Page()->OnSelectBook(1, 3);
        about->GoToBook();
      },
      [&] { EXPECT_EQ(Page()->CurrentBook(), 9); },
  });
  EXPECT_TRUE(opened);
}

// The launcher's about box, opened with its button or the key A: "Go to
// 'View'" there opens the library on the book chosen.
TEST_F(ReadingTest, TheLaunchersAboutBoxOpensTheBookChosenThere) {
  // Two ways to open the same box. The button's command is sent to the launcher passed in; the key
  // needs only the focus and ignores it.
  const struct Case {
    const char* name;
    std::function<void(KxTavelDlg&)> open;
  } cases[] = {
      {"the button",
       [](KxTavelDlg& launcher) { launcher.SendMessage(WM_TAB_COMMAND, kButtonClick, KxTavelDlg::kAboutProgram); }},
      {"the key A", [](KxTavelDlg&) { Press('A'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    // The book number from the mapping file, counted from 1. It starts at -1, so the check after
    // the run fails if the step that reads it was never completed.
    int book = -1;
    Run({
        [&] { c.open(*main); },
        [&] {
          Window* focus = GetFocus();
          auto* about = focus ? dynamic_cast<KxAboatProg*>(focus->GetTopLevelParent()) : nullptr;
          ASSERT_NE(about, nullptr);
          about->PaneTab()->SelectPage(KxAboatProg::kBooks);
          about->MainListBox(KxAboatProg::kBooks)->SetCurRow(6);
        },
        [&] {
          Window* focus = GetFocus();
          auto* about = focus ? dynamic_cast<KxAboatProg*>(focus->GetTopLevelParent()) : nullptr;
          ASSERT_NE(about, nullptr);
          ASSERT_EQ(about->MainListBox(KxAboatProg::kBooks)->GetCurRow(), 6);
          // The books list's row 6 names its book in the mapping file.
          book =
              static_cast<unsigned char>(testing_support::ScratchFolder::Read(std::string(TAVELON_LIBRARY_DIR) +
                                                                              "/DATA/" + foundation::DataFileLeaf(246))
                                             .at(6));
          about->GoToBook();
        },
        [&] {
          ASSERT_NE(Page(), nullptr) << "the library opened";
          // The file's numbers begin at 1 and the page's at 0: a byte of 4 means that book 3 must
          // open.
          EXPECT_EQ(Page()->CurrentBook(), book - 1);
        },
    });
    EXPECT_GT(book, 0);
    main.reset();
  }
}

// The first run sets a mark, finds it again in two ways and leaves in the Max layout. The second
// run must bring back the book, layout, caret and mark. Only the profile and what the program
// stored join the two runs.
TEST_F(ReadingTest, MarksAndThePlaceOutliveARestart) {
  MakeMain(foundation::Language::Persian);
  std::int32_t at = -1, marked = -1, before = -1;
  int book = -1;
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 3); },
      [&] {
        FocusWindowOf(Page()->ActiveView());
        Press(VK_NEXT);
        Press(VK_DOWN);
      },
      [&] {
        before = CaretParag();
        EXPECT_FALSE(Page()->ActiveView()->HasMarks1());
        Press(VK_F2, true);
        // Two pages on, so that the jump back has a distance to cover and can't be taken for a
        // caret that never moved.
        Press(VK_NEXT);
        Press(VK_NEXT);
      },
      [&] {
        EXPECT_TRUE(Page()->ActiveView()->HasMarks1());
        Press(VK_F2, false, false, true);
      },
      [&] {
        // Back to the mark: at the caret's place or just after it.
        marked = CaretParag();
        EXPECT_GE(marked, before);
        // The mark need not fall on the caret's own paragraph, so up to three paragraphs further
        // on is accepted. The exact place found is kept in `marked`, and later jumps must meet it
        // without any such allowance.
        EXPECT_LE(marked, before + 3);
        Press(VK_HOME, true);
        Press(VK_F2);
      },
      [&] {
        EXPECT_EQ(CaretParag(), marked);
        Write("journey-9-mark");
        // Changes to Max before leaving, so that the restart has a layout other than the usual Min
        // to restore.
        Press(VK_F5);
      },
      [&] {
        at = CaretParag();
        book = Page()->CurrentBook();
        Press(VK_ESCAPE);
      },
      [&] {},
  });
  // The restart: the main window goes and a new one is made with the same profile. Setting a new
  // profile here, as the looped tests do for each round, would throw away what is being tested.
  main.reset();
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), book);
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMax);
        EXPECT_EQ(CaretParag(), at);
        EXPECT_TRUE(Page()->ActiveView()->HasMarks1());
        Write("journey-9-restart");
        Press(VK_HOME, true);
        Press(VK_F2);
      },
      [&] { EXPECT_EQ(CaretParag(), marked); },
  });
}

// The first line shown as (paragraph, line) of the active view's window.
std::pair<std::int32_t, std::int32_t> TopLine(KxTabView* item) {
  KxView* view = item ? item->View() : nullptr;
  if (!view) return {-1, -1};
  const KxLineInfo& line = view->Data().GetLineInfo(view->Engine().GetFirstVisLine());
  return {line.parag, line.lineNo};
}

TEST_F(ReadingTest, ARestartReopensAtTheLineBeingRead) {
  // A book without volumes and one with them, in the Min and the Max
  // layout: the reader has scrolled by lines into a page, then quits.
  const int volumes = [&] {
    MakeMain(foundation::Language::Persian);
    const int b = BookWithVolumes(Provider());
    main.reset();
    return b;
  }();
  ASSERT_GE(volumes, 0);
  for (const int book : {0, volumes})
    for (const bool max : {false, true}) {
      SCOPED_TRACE(testing::Message() << "book " << book << (max ? " max" : " min"));
      platform::SetAppProfile(std::make_unique<platform::Profile>());
      platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
      MakeMain(foundation::Language::Persian);
      std::pair<std::int32_t, std::int32_t> top{-1, -1};
      std::int32_t caret = -1;
      Run({
          [&] { Press('L'); },
          [&] { Page()->OnSelectBook(1, book); },
          [&] {
            if (max) Press(VK_F5);
          },
          [&] {
            ASSERT_EQ(Page()->ShowState(), max ? KxTavelView::kMax : KxTavelView::kMin);
            FocusWindowOf(Page()->ActiveView());
            Press(VK_NEXT);
            Press(VK_NEXT);
          },
          [&] {
            // Scrolls by lines after the page keys so that the top of the window no longer agrees
            // with the start of a page.
            for (int i = 0; i < 14; ++i) Page()->ActiveView()->ScrollLineDown();
          },
          [&] {
            top = TopLine(Page()->ActiveView());
            caret = CaretParag();
            int b = 0, section = 0, page = 0;
            Provider().GetParagAddress(Provider().GetBookFirstParag(book) + top.first, &b, &section, &page);
            // Guards the test itself: if the top line opened its page, restoring the page alone
            // would look right. For a page starting at paragraph 30, (30, 0) gives 30 and fails,
            // while (30, 2) and (31, 0) give 32 and 31 and pass. The sum works because the top
            // paragraph can't come before its own page's first.
            ASSERT_GT(top.first + top.second,
                      Provider().GetPageFirstParag(book, section, page) - Provider().GetBookFirstParag(book))
                << "the first line shown opens its page";
          },
      });
      main.reset();
      // No new profile this time: this second window must find the place that the first one left.
      MakeMain(foundation::Language::Persian);
      Run({
          [&] { Press('L'); },
          [&] {
            EXPECT_EQ(Page()->CurrentBook(), book);
            EXPECT_EQ(Page()->ShowState(), max ? KxTavelView::kMax : KxTavelView::kMin);
            // Compares the line as well as the paragraph, since a return to the start of the
            // paragraph would lose the reader's line.
            EXPECT_EQ(TopLine(Page()->ActiveView()), top);
            EXPECT_EQ(CaretParag(), caret);
            EXPECT_EQ(Page()->PageEdit()->GetInt(), CaretPage().first);
          },
      });
      main.reset();
    }
}

// The screen point of the lowest footnote mark `view` shows, with its
// group in `id`; when `only` is given, of a mark of that group alone.
// (-1, -1) when there is none.
POINT LowestLink(KxTabView* view, std::int32_t* id, std::int32_t only = -1) {
  Window* text = probe::TextWindow(view);
  KxView* window = view ? view->View() : nullptr;
  if (!text || !window) return {-1, -1};
  const RECT r = text->GetClientRect();
  // Searches upwards from the bottom row, in steps of two pixels, so the first hit belongs to the
  // lowest mark and, in that row, to the leftmost. `id` is written only on a hit and otherwise
  // keeps its value.
  for (int y = r.Height() - 1; y >= 0; y -= 2)
    for (int x = 0; x < r.Width(); x += 2) {
      std::int32_t kind = 0, sense = 0;
      if (window->Data().HitTestSense(x, y, kind, sense) && kind == KxRectSense::kLink && (only < 0 || sense == only)) {
        // The first hit lies at the mark's lower left edge, so the point is moved one pixel right
        // and three up to fall inside it, and only then turned into screen coordinates.
        POINT p{x + 1, y - 3};
        text->ClientToScreen(p);
        if (id) *id = sense;
        return p;
      }
    }
  return {-1, -1};
}

TEST_F(ReadingTest, AFootnoteOpenedLowInTheTextKeepsItsMarkInSight) {
  // The text over the footnote pane is shorter than the text alone: in the
  // Min and Max layouts and the full-screen reader, a mark clicked in the
  // lower half still shows once the pane is open.
  enum Where { kMin, kMax, kReader };
  for (const Where where : {kMin, kMax, kReader}) {
    SCOPED_TRACE(where);
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain(foundation::Language::Persian);
    std::int32_t group = -1;
    int turns = 0;
    // Looks up the text view at each call, because the reader is a separate window that exists
    // only once its step has opened it.
    auto text = [&]() -> KxTabView* {
      if (where != kReader) return Page()->ActiveView();
      pages::ReadingDialog* reader = OpenReadingDialog();
      return reader ? reader->TextView() : nullptr;
    };
    // Built as a vector because the search step is repeated in a loop. The steps capture this
    // round's variables by reference, so the script must be run before the round ends.
    std::vector<std::function<void()>> script = {
        [&] { Press('L'); },
        [&] {
          FocusWindowOf(Page()->ActiveView());
          if (where == kMax) Press(VK_F5);
          if (where == kReader) Press(VK_F5, true);
        },
        [&] { ASSERT_NE(text(), nullptr); },
    };
    // Pages on until a mark stands in the lower half of the text, where
    // the footnote pane will come.
    for (int i = 0; i < 12; ++i)
      script.push_back([&] {
        if (group >= 0) return;
        const POINT mark = LowestLink(text(), &group);
        const RECT r = ScreenRect(text()->GetWindow());
        // With text from 100 to 500 on the screen the middle is 300: a mark at 320 is kept, one at
        // 250 is too high. LowestLink has already set `group` for a mark too high, so it goes back
        // to -1 before the page turns, or the next steps would take the search as done.
        if (mark.y < (r.top + r.bottom) / 2) {
          group = -1;
          ++turns;
          Press(VK_NEXT);
        }
      });
    script.push_back([&] {
      ASSERT_GE(group, 0) << "no footnote mark low on " << turns << " pages";
      // Asks for the same group again to get its point; the page hasn't turned since the mark was
      // found, because the remaining search steps return at once.
      InjectClick(LowestLink(text(), nullptr, group));
    });
    script.push_back([&] {
      if (where == kReader) {
        ASSERT_EQ(OpenReadingDialog()->Layout(), 1);
      } else {
        ASSERT_EQ(Page()->FootnoteState(), 1);
        EXPECT_EQ(Page()->LastFootnoteGroup(), group);
      }
      // Searches the text as it is now, with the pane open, for the clicked group alone; another
      // mark in sight doesn't count.
      EXPECT_GE(LowestLink(text(), nullptr, group).x, 0) << "the clicked mark is out of sight";
      // Indexed by `where`, so the names must stay in the order of the enum.
      const char* names[] = {"min", "max", "reader"};
      Write(std::string("journey-5-footnote-low-") + names[where]);
      // Closes the reader first, so that the main window isn't taken down while the reader is
      // still open over it.
      if (where == kReader) Press(VK_ESCAPE);
    });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace pages::test
