// The text-and-commentary page over the sample library, driven with
// injected keys and clicks: Alt+3 opens it split and empty; a commentary
// mark clicked in the base text enables the commentaries that explain the
// paragraph and shows the first at its word; the key pad, the layouts, the
// base-text chooser, the address bars, the marks shared with the book view
// and the exports.
#include <algorithm>
#include <fstream>

#include "controls/kxtabkeypad.h"
#include "data/kxbookparag.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxpavdlg.h"
#include "pages/reading/kxpavparag.h"
#include "platform/focus.h"
#include "matnsharhfixture.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "skins/skinregistry.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxsuperlist.h"
#include "foundation/textcut.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace pages::test {
namespace {

using namespace platform;

// Dereferences the program's provider pointer without a check, so it may be called only once that
// pointer is set. FilledSlots and LocalOf both depend on it.
KxTavlInfo& Info() { return *shell::Program::Get().provider; }

// Press takes Control as its second argument and Alt as its third, so this is Alt+3; Press(VK_F5,
// true) further down is Control+F5.
void EnterPage() { Press('3', false, true); }

// Does nothing when the item is null or has no window yet. Keys pressed afterwards then go to
// whatever had the focus before, so the failure shows up in a later check and not here.
void FocusWindowOf(KxTabItem* item) {
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}
// Replaces a page field's number the way a user would: caret to the end, old digits erased, new
// ones typed, Return to commit. The keys are injected, so callers check the outcome in the next
// step of Run.
void TypeInto(KxTabEdit* edit, const char* digits) {
  FocusWindowOf(edit);
  Press(VK_END);
  // Four strokes empty a field of up to four characters. A longer entry would keep its first
  // characters in front of the new digits.
  for (int i = 0; i < 4; ++i) Press(VK_BACK);
  // Each character is passed as a key code, which works for digits because their virtual-key codes
  // equal their ASCII codes. Letters in lower case or punctuation would press other keys.
  for (const char* d = digits; *d; ++d) Press(*d);
  Press(VK_RETURN);
}

// The screen point of key k of base text `base`'s pad.
POINT KeyPoint(KxMatnSharh* page, int base, int k) {
  // Indexed by base text, 0 to 4, so the order must match the page's base texts. Base 0 with key 2
  // looks up the skin place "MS9Book.key2"; a base outside the range would read past the array.
  static const char* const kPads[] = {"MS9Book", "MS5Book", "MS3Book", "MS1ABook", "MS1BBook"};
  const skins::Table* table = skins::FindTable("text_commentary");
  const skins::Place* place = table->FindPlace(std::string(kPads[base]) + ".key" + std::to_string(k));
  // The skin's rectangles are relative to the pad, so the pad's screen corner is added to the
  // key's middle. With the pad at x 300 and a key from 10 to 50, the point is 300 + 30 = 330.
  const RECT pad = page->KeyPad(base)->GetWindow()->GetWindowRect();
  return {pad.left + (place->rect.left + place->rect.right) / 2, pad.top + (place->rect.top + place->rect.bottom) / 2};
}

// The slots a link's records fill for a base text, as the page fills them.
std::vector<int> FilledSlots(const std::vector<SharhLink>& records, int base) {
  std::vector<int> slots;
  for (const SharhLink& r : records) {
    // Direction 0 turns a book into its slot and direction 1 a slot into its book. A book that is
    // no commentary on this base text gives a negative slot, and its record is passed over.
    int slot = KxMatnSharh::SharhToBook(base, r.book, 0);
    if (slot < 0) continue;
    // Book 28 holds two slots of base text 1, but the lookup by book answers 3 for both. The
    // section of the linked paragraph decides: section 0 stays in slot 3, a later one moves to
    // slot 4.
    if (base == 1 && slot == 3) {
      int book = 0, section = 0, page = 0;
      Info().GetParagAddress(r.parag, &book, &section, &page);
      if (section) slot = 4;
    }
    // Several records may point into the same commentary, yet a key is enabled only once, so a
    // slot already listed is not added again.
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
  }
  // Ascending order lets callers compare the list directly with EnabledKeys and take front() as
  // the lowest filled slot, the one the page shows first.
  std::sort(slots.begin(), slots.end());
  return slots;
}

// Links carry paragraph numbers of the whole library, while a view's caret counts from the start
// of its own book. If a book begins at 5000, library paragraph 5012 is its paragraph 12.
std::int32_t LocalOf(int book, std::int32_t global) { return global - Info().GetBookFirstParag(book); }

// An empty commentary pane has two signs checked here and in later tests: slot -1 and a negative
// book number in the commentary source.
TEST_F(MatnSharhTest, AltThreeShowsTheFirstBaseTextSplitWithNoCommentary) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        ASSERT_NE(Sharh(), nullptr);
        EXPECT_EQ(CurrentPage(), 2);
        EXPECT_EQ(Sharh()->State(), KxMatnSharh::kSplit);
        EXPECT_EQ(Sharh()->BaseIndex(), 0);
        EXPECT_EQ(Sharh()->Slot(), -1);
        EXPECT_LT(Sharh()->CommentarySource()->GetBook(), 0);
        // Every key of every pad disabled, the one-key pads' too.
        for (int base = 0; base < KxMatnSharh::kBaseTexts; ++base) {
          EXPECT_TRUE(EnabledKeys(Sharh()->KeyPad(base), KxMatnSharh::SlotCount(base)).empty()) << base;
          EXPECT_EQ(Sharh()->KeyPad(base)->PadKeys().ToggleCount(), KxMatnSharh::SlotCount(base));
        }
        // The ink limits are rough on purpose: above 1000 means that text is painted, below 50
        // that the pane is blank. Exact counts would change with fonts and skins.
        EXPECT_GT(Ink(ScreenRect(Sharh()->BaseView()->GetWindow())), 1000);
        EXPECT_LT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 50);
        EXPECT_TRUE(Provider().AreLinksEnabled());
        EXPECT_TRUE(Sharh()->BaseSectionChooser()->IsVisible());  // book 46 has three volumes
        // The base texts' names fit the chooser's field beside its button.
        KxFontRecord font;
        ASSERT_TRUE(
            toolkit::Services::Get().fonts->GetFont(84, font, foundation::FontLock::No, foundation::Language::Persian));
        // Takes 16 off the chooser's width for the button. A chooser 150 wide leaves 134, and a
        // name exactly that wide still passes.
        const int room = Sharh()->BaseChooser()->Rect().Width() - 16;
        for (int base = 0; base < KxMatnSharh::kBaseTexts; ++base)
          EXPECT_LE(toolkit::TextWidth(KxMatnSharh::BaseName(base), font, foundation::Language::Persian), room) << base;
        EXPECT_FALSE(Sharh()->CommentaryPageEdit()->IsVisible());
      },
  });
}

// Every commentary key reads whole at the smallest screen in every
// interface: its title fits the key, measured with the pad's own font
// against the key's width less the margin the label keeps, and no two keys
// of a pad read alike.
TEST_F(MatnSharhTest, EveryCommentaryKeyShowsItsTitleWhole) {
  // The size is set before MakeMain so that the window is created and its pads laid out at 800 by
  // 600.
  platform::Screen::Get().SetSize(800, 600);
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    Run({
        [&] { Press('L'); },
        [&] { EnterPage(); },
        [&] {
          ASSERT_NE(Sharh(), nullptr);
          for (int base = 0; base < KxMatnSharh::kBaseTexts; ++base) {
            KxTabKeyPad* pad = Sharh()->KeyPad(base);
            ASSERT_NE(pad->LabelList(), nullptr);
            KxFontRecord font;
            ASSERT_TRUE(toolkit::Services::Get().fonts->GetFont(pad->FontNumber(), font, foundation::FontLock::No,
                                                                pad->FontLanguage()));
            // A label that was shortened to fit ends up holding this language's continuation mark,
            // so finding the mark anywhere in the label below means the title was cut.
            const std::string cut = foundation::ContinuationMark(pad->FontLanguage());
            std::vector<std::string> labels;
            for (int k = 0; k < KxMatnSharh::SlotCount(base); ++k) {
              SCOPED_TRACE("base text " + std::to_string(base) + ", key " + std::to_string(k));
              const std::string label(pad->LabelList()->GetItemText(k));
              const RECT key = pad->PadKeys().keys[static_cast<std::size_t>(k)];
              EXPECT_FALSE(label.empty());
              EXPECT_EQ(label.find(cut), std::string::npos) << "cut to fit";
              // The label keeps a margin of 4 in all: a key 60 wide has room for a title of 56.
              EXPECT_LE(toolkit::TextWidth(label, font, pad->FontLanguage()), key.Width() - 4);
              // The count runs before the label is added, so it covers only the earlier keys.
              // After the push_back every label would find itself.
              EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 0) << "reads as another key";
              labels.push_back(label);
            }
          }
        },
    });
    // The old window is destroyed before the next pass makes one in another language.
    main.reset();
  }
}

// The link is followed by a real click on a mark found in the painted text. The expected slots are
// worked out from the link files, independently of the page, and then compared with the keys it
// enables.
TEST_F(MatnSharhTest, AClickOnACommentaryMarkShowsItsFirstCommentaryAtTheWordSelected) {
  MakeMain(foundation::Language::English);
  // These live outside the steps because each step is a separate lambda: the click happens in one
  // and its effect is checked in the next.
  std::int32_t sense = 0;
  std::vector<SharhLink> records;
  std::vector<int> filled;
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        const POINT mark = FindCommentaryMark(Sharh()->BaseView(), &sense);
        ASSERT_GE(mark.x, 0) << "the first page of book 46 shows a commentary mark";
        // The mark's sense is the link number with kLinkBit set. The bit is stripped to read the
        // records, and set again wherever a test hands a number to OnCommentaryLink.
        records = Links(sense & ~kLinkBit);
        filled = FilledSlots(records, 0);
        ASSERT_FALSE(filled.empty());
        InjectClick(mark);
      },
      [&] {
        EXPECT_EQ(EnabledKeys(Sharh()->KeyPad(0), 9), filled);
        const int slot = filled.front();
        EXPECT_EQ(Sharh()->Slot(), slot);
        EXPECT_TRUE(Sharh()->KeyPad(0)->IsKeyDown(slot));
        const int book = KxMatnSharh::SharhToBook(0, slot, 1);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
        EXPECT_TRUE(Sharh()->CommentaryView()->HasSelection());
        // LinkSlot keeps the library-wide paragraph, so it is converted before it is compared with
        // the caret of the view.
        EXPECT_EQ(Sharh()->CommentaryView()->GetCaretParagNo(), LocalOf(book, Sharh()->LinkSlot(slot).parag));
        EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
        EXPECT_TRUE(Sharh()->CommentaryPageEdit()->IsVisible());
        Write("matnsharh-link-clicked");
      },
  });
}

TEST_F(MatnSharhTest, KeysChooseAmongTheLinkedCommentariesAndTheCurrentKeyGoesBackToTheWord) {
  MakeMain(foundation::Language::English);
  // At least two filled slots are needed, one for the page to open by itself and another to choose
  // by its key.
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return FilledSlots(r, 0).size() >= 2; });
  ASSERT_GE(n, 0) << "a paragraph of book 46 linked into two of its commentaries";
  const std::vector<int> filled = FilledSlots(Links(n), 0);
  const int second = filled[1];
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // A direct call takes effect at once and can be checked in the same step, while the
        // injected click below is checked in the next one.
        EXPECT_TRUE(Sharh()->OnCommentaryLink(n | kLinkBit));
        EXPECT_EQ(Sharh()->Slot(), filled[0]);
        InjectClick(KeyPoint(Sharh(), 0, second));
      },
      [&] {
        const int book = KxMatnSharh::SharhToBook(0, second, 1);
        EXPECT_EQ(Sharh()->Slot(), second);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
        EXPECT_TRUE(Sharh()->KeyPad(0)->IsKeyDown(second));
        EXPECT_FALSE(Sharh()->KeyPad(0)->IsKeyDown(filled[0]));
        EXPECT_EQ(Sharh()->CommentaryView()->GetCaretParagNo(), LocalOf(book, Sharh()->LinkSlot(second).parag));
        // Read on elsewhere, then the key that is down again.
        Sharh()->CommentaryView()->GoTo(Sharh()->CommentaryView()->GetCaretParagNo() + 8, 0, true);
        Clock::Advance(2000);  // a click of its own, not the second of a double click
        InjectClick(KeyPoint(Sharh(), 0, second));
      },
      [&] {
        const int book = KxMatnSharh::SharhToBook(0, second, 1);
        EXPECT_EQ(Sharh()->Slot(), second);
        EXPECT_TRUE(Sharh()->KeyPad(0)->IsKeyDown(second));
        EXPECT_EQ(Sharh()->CommentaryView()->GetCaretParagNo(), LocalOf(book, Sharh()->LinkSlot(second).parag));
        EXPECT_TRUE(Sharh()->CommentaryView()->HasSelection());
      },
  });
}

TEST_F(MatnSharhTest, TwoRecordsForOneCommentaryTheFirstWins) {
  MakeMain(foundation::Language::English);
  int base = -1;
  // Looks for a link with two records for one book, and leaves in base the first base text that
  // has the book as a commentary. FindLinkNumber gives a negative number when no link satisfies
  // the test.
  const std::int32_t n = FindLinkNumber([&](const std::vector<SharhLink>& r) {
    for (std::size_t i = 0; i < r.size(); ++i)
      for (std::size_t j = i + 1; j < r.size(); ++j)
        if (r[i].book == r[j].book && r[i].book != 28)
          for (int b = 0; b < KxMatnSharh::kBaseTexts; ++b)
            if (KxMatnSharh::SharhToBook(b, r[i].book, 0) >= 0) {
              base = b;
              return true;
            }
    return false;
  });
  ASSERT_GE(n, 0) << "a paragraph linked twice into one commentary";
  const std::vector<SharhLink> records = Links(n);
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // The base text must be chosen before the link is followed: records are matched to the
        // slots of the current base text, and a later change would empty the commentary pane.
        Sharh()->ChangeMatn(base);
        Sharh()->OnCommentaryLink(n | kLinkBit);
        const int slot = KxMatnSharh::SharhToBook(base, records[0].book, 0);
        for (const SharhLink& r : records)
          if (KxMatnSharh::SharhToBook(base, r.book, 0) == slot) {
            EXPECT_EQ(Sharh()->LinkSlot(slot).parag, r.parag);
            break;
          }
      },
  });
}

TEST_F(MatnSharhTest, BookTwentyEightFillsSlotsThreeAndFourBySection) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) {
    const std::vector<int> slots = FilledSlots(r, 1);
    // FilledSlots lists a slot once at most, so each count is 0 or 1 and serves as a yes or no;
    // both slots have to be present.
    return std::count(slots.begin(), slots.end(), 3) && std::count(slots.begin(), slots.end(), 4);
  });
  ASSERT_GE(n, 0) << "a paragraph of book 37 linked into both parts of book 28";
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        Sharh()->ChangeMatn(1);
        EXPECT_EQ(Sharh()->BaseIndex(), 1);
        Sharh()->OnCommentaryLink(n | kLinkBit);
        // The section starts at -1 so that the check for section 0 can pass only if the lookup
        // really wrote a value.
        int book = 0, section = -1, page = 0;
        Provider().GetParagAddress(Sharh()->LinkSlot(3).parag, &book, &section, &page);
        EXPECT_EQ(book, 28);
        EXPECT_EQ(section, 0);
        Provider().GetParagAddress(Sharh()->LinkSlot(4).parag, &book, &section, &page);
        EXPECT_EQ(book, 28);
        EXPECT_GT(section, 0);
        const std::vector<int> keys = EnabledKeys(Sharh()->KeyPad(1), 6);
        EXPECT_TRUE(std::count(keys.begin(), keys.end(), 3) && std::count(keys.begin(), keys.end(), 4));
        // Book 28 has two sections: its section chooser shows.
        Sharh()->ShowSharh(3);
        EXPECT_TRUE(Sharh()->CommentarySectionChooser()->IsVisible());
      },
  });
}

TEST_F(MatnSharhTest, ALinkFollowedInTheMaximisedBaseTextReturnsToSplitFirst) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !FilledSlots(r, 0).empty(); });
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { Press(VK_F5); },
      [&] {
        EXPECT_EQ(Sharh()->State(), KxMatnSharh::kBaseMax);
        // The call is made while the base text is maximised; the next step expects the split
        // layout again, with the commentary painted beside the base text.
        Sharh()->OnCommentaryLink(n | kLinkBit);
      },
      [&] {
        EXPECT_EQ(Sharh()->State(), KxMatnSharh::kSplit);
        EXPECT_GE(Sharh()->Slot(), 0);
        EXPECT_GE(Sharh()->CommentarySource()->GetBook(), 0);
        EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
      },
  });
}

TEST_F(MatnSharhTest, FiveAndControlFiveChangeTheLayoutAndTheLayoutComesBackAfterARestart) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !FilledSlots(r, 0).empty(); });
  std::vector<int> states;
  // Called at the start of a step, so it records the layout that the key pressed in the step
  // before led to.
  auto note = [&] { states.push_back(Sharh()->State()); };
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { Sharh()->OnCommentaryLink(n | kLinkBit); },
      [&] { Press(VK_F5); },
      [&] {
        note();
        Write("matnsharh-basemax");
        Press(VK_F5, true);  // nothing in the base-maximised layout
      },
      [&] {
        note();
        Press(VK_F5);
      },
      [&] {
        note();
        Press(VK_F5, true);
      },
      [&] {
        note();
        EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
        // False means the page did not take the key. The press after it sends the same key through
        // the normal input path, and the last note shows that the layout still did not change.
        EXPECT_FALSE(Sharh()->OnPageKey(VK_F5));  // nothing in the commentary-maximised layout
        Press(VK_F5);
      },
      [&] { note(); },
  });
  // With 0 split, 1 base maximised and 2 commentary maximised: F5 gives 1, Control+F5 leaves 1, F5
  // returns to 0, Control+F5 gives 2, and F5 leaves 2. Each key thus switches between split and
  // its own layout only.
  EXPECT_EQ(states, (std::vector<int>{1, 1, 0, 2, 2}));
  // Destroying the window and making a new one stands for a restart. The layout has to be kept
  // outside the window to be found again below.
  main.reset();
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        EXPECT_EQ(Sharh()->State(), KxMatnSharh::kCommentaryMax);
        Press(VK_F5, true);
      },
      [&] { EXPECT_EQ(Sharh()->State(), KxMatnSharh::kSplit); },
  });
}

TEST_F(MatnSharhTest, ChangingTheBaseTextEmptiesTheCommentaryPane) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !FilledSlots(r, 0).empty(); });
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { Sharh()->OnCommentaryLink(n | kLinkBit); },
      [&] {
        EXPECT_GE(Sharh()->CommentarySource()->GetBook(), 0);
        FocusWindowOf(Sharh()->BaseChooser());
        // Item numbers in the chooser are base text numbers, so item 3 selects base text 3, which
        // is book 45. The notification is then passed to the page by hand, with the chooser as its
        // sender.
        Sharh()->BaseChooser()->SelectHistoryItem(3);
        Sharh()->OnEditNotify(1, reinterpret_cast<LPARAM>(Sharh()->BaseChooser()));
      },
      [&] {
        EXPECT_EQ(Sharh()->BaseIndex(), 3);
        EXPECT_EQ(Sharh()->Slot(), -1);
        EXPECT_LT(Sharh()->CommentarySource()->GetBook(), 0);
        EXPECT_FALSE(Sharh()->CommentaryPageEdit()->IsVisible());
        EXPECT_FALSE(Sharh()->CommentarySectionChooser()->IsVisible());
        EXPECT_TRUE(EnabledKeys(Sharh()->KeyPad(3), 1).empty());
        EXPECT_LT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 50);
        // Book 45 has one section: no section chooser.
        EXPECT_EQ(Provider().GetSectionCount(45) > 1, Sharh()->BaseSectionChooser()->IsVisible());
        int book = 0, section = 0, page = 0;
        // Adds the book's first paragraph to the caret's local number, the reverse of LocalOf,
        // because GetParagAddress expects a library-wide number.
        Provider().GetParagAddress(Provider().GetBookFirstParag(45) + Sharh()->BaseView()->GetCaretParagNo(), &book,
                                   &section, &page);
        EXPECT_EQ(book, 45);
      },
  });
}

TEST_F(MatnSharhTest, PageZeroShowsTheFirstPageAndKeepsTheZeroAndPastTheEndBeeps) {
  MakeMain(foundation::Language::English);
  int beeps = 0;
  std::int16_t last = 0;
  // Gives the caret's page as the user counts it. Addresses count pages from 0, so page 2 of the
  // section is returned as 3.
  auto caretPage = [&] {
    int book = 0, section = 0, page = 0;
    Provider().GetParagAddress(Provider().GetBookFirstParag(46) + Sharh()->BaseView()->GetCaretParagNo(), &book,
                               &section, &page);
    return page + 1;
  };
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { TypeInto(Sharh()->BasePageEdit(), "3"); },
      [&] {
        EXPECT_EQ(caretPage(), 3);
        TypeInto(Sharh()->BasePageEdit(), "0");
      },
      [&] {
        EXPECT_EQ(caretPage(), 1);
        // The field keeps the typed 0 although page 1 is shown; the number is not corrected as it
        // is for a page past the end.
        EXPECT_EQ(Sharh()->BasePageEdit()->GetInt(), 0);
        Provider().GetSectionLastPage(46, 0, &last);
        // Taken just before the typing, so that only a beep caused by this entry can raise the
        // count. The entry relies on section 0 of book 46 having fewer than 999 pages.
        beeps = BeepCount();
        TypeInto(Sharh()->BasePageEdit(), "999");
      },
      [&] {
        EXPECT_GT(BeepCount(), beeps);
        EXPECT_EQ(caretPage(), last);
        EXPECT_EQ(Sharh()->BasePageEdit()->GetInt(), last);
      },
  });
}

TEST_F(MatnSharhTest, PlainMarksAreTheBookViewsMarksBothWays) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) {
    const std::vector<int> s = FilledSlots(r, 0);
    // The list is sorted, so looking at its front is enough to know whether slot 0 is filled, and
    // slot 0 is then the one the page opens.
    return !s.empty() && s.front() == 0;
  });
  ASSERT_GE(n, 0) << "a paragraph of book 46 linked into its slot-0 commentary";
  const int book = KxMatnSharh::SharhToBook(0, 0, 1);
  std::int32_t marked = -1;
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { Sharh()->OnCommentaryLink(n | kLinkBit); },
      [&] {
        ASSERT_EQ(Sharh()->Slot(), 0);
        marked = Sharh()->CommentaryView()->GetCaretParagNo();
        // The mark key acts on the focused view, so the commentary needs the focus first;
        // otherwise the mark could land in the base text.
        FocusWindowOf(Sharh()->CommentaryView());
        Press(VK_F2, true);  // a plain mark at the caret
      },
      [&] { Press('1', false, true); },
      [&] {
        EXPECT_EQ(CurrentPage(), 0);
        // The book view's items are indexed by book number, so this is the separate view of the
        // same book that the commentary pane showed.
        KxTabView* own = Page()->GetViewItems()[book];
        EXPECT_TRUE(own->HasMarks1());
        // And the reverse: the book view clears them and sets one of its
        // own in the same book; the page shows that one.
        own->ClearMarks();
        Page()->SelectBook(book, 1);
      },
      [&] {
        ASSERT_EQ(Page()->CurrentBook(), book);
        FocusWindowOf(Page()->ActiveView());
        Press(VK_F2, true);
      },
      [&] {
        EXPECT_TRUE(Page()->GetViewItems()[book]->HasMarks1());
        Press('3', false, true);
      },
      [&] {
        // The page still has its commentary after a visit to the book view, so the mark set there
        // is looked for in the same slot.
        EXPECT_EQ(Sharh()->Slot(), 0);
        EXPECT_TRUE(Sharh()->CommentaryView()->HasMarks1());
        Sharh()->CommentaryView()->ClearMarks();
        Press('1', false, true);
      },
      [&] { EXPECT_FALSE(Page()->GetViewItems()[book]->HasMarks1()); },
  });
  EXPECT_GE(marked, 0);
}

TEST_F(MatnSharhTest, ExportsTakeTheActivePaneAndItsPages) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !FilledSlots(r, 0).empty(); });
  Run({
      [&] { Press('L'); },
      [&] {
        // Neither view focused since the start: equal focus times take the
        // commentary pane, which shows nothing.
        ASSERT_EQ(Sharh()->BaseView()->GetFocusTime(), Sharh()->CommentaryView()->GetFocusTime());
        EXPECT_TRUE(Sharh()->CommentaryActive());
        EXPECT_FALSE(Sharh()->GetPageText(0).has_value());
        EXPECT_FALSE(Sharh()->GetRangeText(3, 5, 0).has_value());
        int selection = -1;
        EXPECT_EQ(Sharh()->GetExportKind(selection), 15);
        EXPECT_EQ(selection, 0);
        EnterPage();
      },
      [&] { FocusWindowOf(Sharh()->BaseView()); },
      [&] {
        EXPECT_FALSE(Sharh()->CommentaryActive());
        // The range is given in pages counted from 1, both ends included, and is taken from the
        // base text because its view had the focus last.
        const std::optional<std::string> range = Sharh()->GetRangeText(3, 5, 0);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(*range, pages::RangeText(Provider(), 46, 0, 3, 5, 0).value());
        // Pages 3 to 5 are pages 3, 4 and 5, and no paragraph of page 6.
        const std::int32_t first = Provider().GetPageFirstParag(46, 0, 2), last = Provider().GetPageLastParag(46, 0, 4);
        // The provider counts pages from 0, so pages 3 to 5 are asked for as 2 to 4. The expected
        // text is then built paragraph by paragraph, each followed by the closing mark, without
        // using RangeText.
        std::string expected;
        for (std::int32_t p = first; p <= last; ++p) expected += std::string(Provider().GetPrintText(p, 0)) + "\\p}";
        EXPECT_EQ(*range, expected);
        // A last page of -1 leaves the range open and gives more text than 3 to 5. A range that
        // runs backwards gives no value at all, not an empty string.
        EXPECT_EQ(Sharh()->GetRangeText(3, -1, 0), pages::RangeText(Provider(), 46, 0, 3, -1, 0));
        EXPECT_GT(Sharh()->GetRangeText(3, -1, 0)->size(), range->size());
        EXPECT_FALSE(Sharh()->GetRangeText(5, 3, 0).has_value());
        // The page of the caret, each paragraph closed as print markup
        // closes one (a line end would run them together when printed).
        const std::optional<std::string> page = Sharh()->GetPageText(0);
        ASSERT_TRUE(page.has_value());
        // The caret has not moved since the page opened, so the expected text is that of section
        // 0, page 0.
        EXPECT_EQ(*page, pages::PageText(Provider(), 46, 0, 0, 0, pages::kParagEnd).value());
        Sharh()->OnCommentaryLink(n | kLinkBit);
        FocusWindowOf(Sharh()->CommentaryView());
      },
      [&] {
        EXPECT_TRUE(Sharh()->CommentaryActive());
        const int book = Sharh()->CommentarySource()->GetBook();
        int b = 0, section = 0, page = 0;
        // The link may lead to any page of the commentary, so section and page are worked out from
        // the caret instead of being assumed.
        Provider().GetParagAddress(Provider().GetBookFirstParag(book) + Sharh()->CommentaryView()->GetCaretParagNo(),
                                   &b, &section, &page);
        EXPECT_EQ(Sharh()->GetPageText(0), pages::PageText(Provider(), book, section, page, 0, pages::kParagEnd));
        EXPECT_TRUE(Sharh()->GetSelText(0).has_value());
      },
  });
}

TEST_F(MatnSharhTest, AFootnoteMarkInEitherPaneOpensTheFootnoteWindow) {
  MakeMain(foundation::Language::English);
  std::vector<std::int32_t> groups;
  // Recognises the footnote window by the focus: the focused window's top-level parent must be a
  // KxPavDlg. A dialog open without the focus would count as closed.
  auto dialogOpen = [] {
    Window* focus = GetFocus();
    return focus && dynamic_cast<KxPavDlg*>(focus->GetTopLevelParent()) != nullptr;
  };
  // What a view shows now, painted: its marks are where the paint put them.
  auto shown = [](KxTabView* view) {
    Screen::Get().Composite();
    if (Window* text = probe::TextWindow(view)) text->UpdateWindow();
    if (view->GetWindow()) view->GetWindow()->UpdateWindow();
    // The last argument asks for footnote marks instead of commentary marks, and a negative x
    // means that none is on view.
    return FindCommentaryMark(view, nullptr, true).x >= 0;
  };
  // A commentary whose first screen shows a footnote mark.
  std::int32_t n = -1;
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // Follows links one after another until a commentary shows a footnote mark on its first
        // screen. The loop stops right there, so the page is left showing that commentary for the
        // click two steps later.
        for (std::int32_t k = 0; k < LinkCount() && n < 0; ++k) {
          if (FilledSlots(Links(k), 0).empty()) continue;
          Sharh()->OnCommentaryLink(k | kLinkBit);
          if (shown(Sharh()->CommentaryView())) n = k;
        }
        ASSERT_GE(n, 0);
        // The base text's first screen has a footnote mark too.
        for (int i = 0; i < 40 && !shown(Sharh()->BaseView()); ++i) Sharh()->BaseView()->ScrollLineDown();
        std::int32_t group = -1;
        const POINT mark = FindCommentaryMark(Sharh()->BaseView(), &group, true);
        ASSERT_GE(mark.x, 0);
        // The group is kept outside the step because the dialog opens only after the click has
        // been handled; the next step compares it with back().
        groups.push_back(group);
        InjectClick(mark);
      },
      [&] {
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(Page()->GetPavParag()->GetGroup(), groups.back());
        // The first dialog must be closed before the mark in the other pane is clicked, so that
        // the second check sees a newly opened one.
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(dialogOpen());
        std::int32_t group = -1;
        const POINT mark = FindCommentaryMark(Sharh()->CommentaryView(), &group, true);
        groups.push_back(group);
        InjectClick(mark);
      },
      [&] {
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(Page()->GetPavParag()->GetGroup(), groups.back());
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_FALSE(dialogOpen()); },
  });
}

// The three layouts with a commentary shown and its key down, in every
// language and size, to build/release/screens/reading.
TEST_F(MatnSharhTest, ScreensOfTheThreeLayoutsWithACommentaryShown) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    Run({
        [&] { Press('L'); },
        [&] { EnterPage(); },
        // The run before left the commentary maximised.
        [&] { Press(VK_F5, Sharh()->State() == KxMatnSharh::kCommentaryMax); },
        [&] {
          // Together with the step before, this reaches the split layout from any start. From
          // commentary maximised, Control+F5 is enough; from base maximised, F5 is; from split,
          // the first F5 maximises the base text and this one undoes it.
          if (Sharh()->State() != KxMatnSharh::kSplit) Press(VK_F5);
        },
        [&] {
          std::int32_t sense = 0;
          const POINT mark = FindCommentaryMark(Sharh()->BaseView(), &sense);
          ASSERT_GE(mark.x, 0);
          InjectClick(mark);
        },
        [&] {
          ASSERT_GE(Sharh()->Slot(), 0);
          EXPECT_TRUE(Sharh()->KeyPad(0)->IsKeyDown(Sharh()->Slot()));
          EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
          Write("matnsharh-split-" + tag);
          Press(VK_F5);
        },
        [&] {
          EXPECT_EQ(Sharh()->State(), KxMatnSharh::kBaseMax);
          EXPECT_GT(Ink(ScreenRect(Sharh()->BaseView()->GetWindow())), 1000);
          Write("matnsharh-basemax-" + tag);
          // Goes back to split first, since Control+F5 does nothing while the base text is
          // maximised.
          Press(VK_F5);
        },
        [&] { Press(VK_F5, true); },
        [&] {
          EXPECT_EQ(Sharh()->State(), KxMatnSharh::kCommentaryMax);
          EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
          Write("matnsharh-commentarymax-" + tag);
        },
    });
  });
}

// A mark set on this page is in its book's marks file at once, and leaving
// the page, which gives the marks back to the book's own view, keeps it.
TEST_F(MatnSharhTest, AMarkSetHereReachesItsBooksFileAtOnce) {
  // Base text 0 is book 46, whose marks file is read back below.
  const int book = KxMatnSharh::MatnToBook(0);
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        FocusWindowOf(Sharh()->BaseView());
        Press(VK_DOWN);
        Press(VK_F2, true);
      },
      [&] {
        // Checked while the page is still open, so a file written only on leaving the page would
        // fail here.
        EXPECT_EQ(FiledMarks(book).Marks().size(), 1u);
        Press('1', false, true);
      },
      [&] {
        EXPECT_EQ(CurrentPage(), 0);
        // Still exactly one mark: handing the marks back to the book view has neither dropped it
        // nor filed it twice.
        EXPECT_EQ(FiledMarks(book).Marks().size(), 1u);
      },
  });
}

}  // namespace
}  // namespace pages::test
