// The search page's smaller tools as a user drives them: the title tree's
// buttons and keys, the word list's edit, transfer and row number, the
// number edits of the hit lists, the colours that show which list has the
// focus, the rewinding of every list when the domain changes, and the
// keyboard and print buttons handing over to the shell.
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "convert/kxconvrt.h"
#include "data/kxqwildcard.h"
#include "data/kxwordslist.h"
#include "foundation/kxsupercollect.h"
#include "pages/search/querytext.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxprintsettings.h"
#include "shell/parts.h"
#include "shell/printrunner.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/viewcore.h"

namespace search::test {
namespace {

using shell::test::Press;

// A key pressed and everything it sets off handled.
void Key(int vk, bool ctrl = false, bool alt = false, bool shift = false) {
  // The arguments after the key are Ctrl, Alt and Shift in that order, so Key(VK_F2, true, true)
  // is Ctrl+Alt+F2 and Key('V', true, false, true) is Ctrl+Shift+V.
  Press(vk, ctrl, alt, shift);
  // The loop ends at the first PumpMessage that returns false. The bound of 200 keeps a page that
  // goes on posting messages, such as a running search, from holding the test here; long work is
  // waited for with PumpUntil or RunToEnd instead.
  for (int i = 0; i < 200 && platform::PumpMessage(); ++i) {}
}

// Tests on this fixture build a list of steps and hand it to Run as their last statement. Input
// that a step injects is as a rule checked in the following step, so a check moved up into the
// step that clicks or types may see the state from before. Steps that capture locals by reference
// rely on Run being called while those locals still live.
class SearchToolsTest : public SearchPageTest {
 protected:
  // Gives null when the item's window is not a KxTree, so a test asserts it once before its later
  // steps use the result unchecked.
  KxTree* Tree() { return dynamic_cast<KxTree*>(Page()->TitleTree()->GetWindow()); }
  // The colour a view's palette `n` gives the caret row's background.
  static KxColor CaretBack(KxTabView* view, int n) {
    // A palette that cannot be read fails the test but does not stop it: the function then returns
    // whatever a fresh KxPalette holds.
    KxPalette p;
    EXPECT_TRUE(view->Core().Info().GetPalette(n, p));
    // Entry 1 of the palette is the colour compared with the two bars below.
    return p[1];
  }
  // The expected colours are written out here rather than taken from the page, so a change of the
  // page's colours has to be made here too.
  static constexpr KxColor kFocusedBar{88, 128, 152}, kUnfocusedBar{163, 181, 189};

  // The title search for "باب", run to its end (the hit list then has the
  // focus and the tree shows its rows).
  std::vector<std::function<void()>> AfterTitleSearch() {
    // Nothing is searched yet when this returns: it hands back steps, and the caller appends its
    // own before Run plays them all. The steps capture the fixture, not locals of this function,
    // which are gone by then.
    auto script = OpenSearchPage();
    // The query is typed first and Alt+F2 pressed after it; the next step checks that this key
    // chose search type 1, the titles.
    script.insert(script.end(), {[] { TypePersian("باب"); }, [] { Key(VK_F2, false, true); },
                                 [this] {
                                   // A failed ASSERT leaves just the lambda it stands in, so it
                                   // guards the rest of its own step and not the steps after it.
                                   ASSERT_EQ(Page()->Type(), 1);
                                   Click(Page()->SearchButton());
                                   // Waits until the search has started, or until a box has opened
                                   // instead, so that a refused query does not leave the wait
                                   // hanging on a search that never runs.
                                   PumpUntil([&] { return Page()->IsSearchRunning() || OpenBox(); });
                                   RunToEnd();
                                   // More than one hit is asked for, since the tests that build on
                                   // this search need a hit list and a tree with something in
                                   // them.
                                   ASSERT_GT(Page()->Search(1)->GetHitCount(), 1);
                                 }});
    return script;
  }
};

// Most commands are tried twice, by key and by the button's command, and the second one often
// undoes the first. That way both routes are shown to act on the same state of the tree.
TEST_F(SearchToolsTest, TheTitleTreesButtonsAndKeysWorkTheTree) {
  MakeMain(foundation::Language::English);
  auto script = AfterTitleSearch();
  // Declared outside the steps because one step stores it and two later ones compare with it.
  std::int32_t firstTitle = 0;
  script.insert(script.end(), {[&] {
                                 // Following the title hits shows the tree's rows, the wide tree
                                 // measures its rows 750 wide.
                                 ASSERT_NE(Tree(), nullptr);
                                 // Checked before any key is pressed: the tree has taken over its
                                 // rows from the search, so what follows works on real titles.
                                 EXPECT_TRUE(Page()->TitleTree()->ShowsRows());
                                 // Layout 0 is the narrow tree with 550, layout 1 the wide one
                                 // with 750. Both can be asked whichever layout is on show.
                                 EXPECT_EQ(Page()->LayoutTree(0)->FixedTextWidth(), 550);
                                 EXPECT_EQ(Page()->LayoutTree(1)->FixedTextWidth(), 750);
                                 // F12 and its button flatten the levels and bring them back.
                                 const int indent = Tree()->Indent();
                                 Key(VK_F12);
                                 // The key must change the indent and the command further down
                                 // must restore the very same value. A command that flattened a
                                 // second time would pass a mere "it changed" check.
                                 EXPECT_NE(Tree()->Indent(), indent);
                                 // The keys below reach the tree through the focus, so F12 must
                                 // leave it there.
                                 EXPECT_TRUE(Page()->TitleTree()->HasFocus());
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdIndent);
                                 EXPECT_EQ(Tree()->Indent(), indent);
                                 // Ctrl+V goes to the next main title, Ctrl+Shift+V back.
                                 Page()->TitleTree()->SetCurRec(1);
                                 // The node is remembered after row 1 is made current; Ctrl+V and
                                 // its way back are measured from it.
                                 firstTitle = Tree()->GetCurNode();
                                 Key('V', true);
                               },
                               [&] {
                                 const std::int32_t next = Tree()->GetCurNode();
                                 // Node numbers grow down the tree, so a larger number means the
                                 // move went forward.
                                 EXPECT_GT(next, firstTitle);
                                 Key('V', true, false, true);
                               },
                               [&] {
                                 // The way back must end on the exact node it began from, not
                                 // merely on an earlier one.
                                 EXPECT_EQ(Tree()->GetCurNode(), firstTitle);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdNextTitle);
                                 EXPECT_GT(Tree()->GetCurNode(), firstTitle);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdPrevTitle);
                                 EXPECT_EQ(Tree()->GetCurNode(), firstTitle);
                                 // F11 opens the current level, Shift+F11 closes it; F10 opens and
                                 // closes the current title alone.
                                 Page()->TitleTree()->CollapseAll();
                                 // With the whole tree collapsed this is the smallest row count
                                 // and the baseline for the rest: opening must exceed it and
                                 // closing must return to it exactly.
                                 const std::int32_t closed = Tree()->RowCount();
                                 Key(VK_F11);
                                 EXPECT_GT(Tree()->RowCount(), closed);
                                 // The last argument is Shift; the two before it, Ctrl and Alt,
                                 // stay false.
                                 Key(VK_F11, false, false, true);
                                 EXPECT_EQ(Tree()->RowCount(), closed);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdOpenLevel);
                                 EXPECT_GT(Tree()->RowCount(), closed);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdCloseLevel);
                                 EXPECT_EQ(Tree()->RowCount(), closed);
                                 // F10 is a toggle: the key opens the current title and the
                                 // button's command, sent next, closes it, so the two together
                                 // cover both directions.
                                 Key(VK_F10);
                                 EXPECT_GT(Tree()->RowCount(), closed);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdToggleTitle);
                                 EXPECT_EQ(Tree()->RowCount(), closed);
                                 // The button commands above must not have taken the focus away
                                 // from the tree either.
                                 EXPECT_TRUE(Page()->TitleTree()->HasFocus());
                               }});
  Run(script);
}

// Text is compared through pages::ParserQuery on both sides, since the edit and the list do not
// hold a word in the same form. The parser's form is the common ground on which the same word
// gives the same bytes.
TEST_F(SearchToolsTest, TheWordListsEditTransferAndRowNumber) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  const std::string word = "خود";
  script.insert(script.end(),
                {[this] {
                   // The starting point of the reading direction: the list page shows the words in
                   // columns, not right to left.
                   EXPECT_FALSE(Page()->Words(0)->IsRightToLeft());
                   // Emptied first so that the word typed in the next step is the whole text of
                   // the edit.
                   Page()->WordListEdit(0)->SetText("");
                   Click(Page()->WordListEdit(0));
                 },
                 [word] { TypePersian(word); },
                 [this, word] {
                   // The list went to the word typed.
                   KxTabListBox* list = Page()->WordList(0);
                   const int row = list->GetCurRow();
                   // Row 0 would prove nothing, as a list that never moved could be standing there
                   // too.
                   EXPECT_GT(row, 0);
                   EXPECT_EQ(pages::ParserQuery(Page()->WordListEdit(0)->GetTextAs(foundation::Language::Arabic)),
                             pages::ParserQuery(KxConverter::Program().Convert(list->GetCurText(), 52, 1, 0, 0)));
                   // F8 puts it into the query.
                   Page()->QueryEdit()->SetText("");
                   // The query was cleared just before, so whatever it holds afterwards came from
                   // this key.
                   Key(VK_F8);
                   EXPECT_EQ(pages::ParserQuery(Page()->QueryEdit()->GetTextAs(foundation::Language::Arabic)),
                             pages::ParserQuery(Page()->WordListEdit(0)->GetTextAs(foundation::Language::Arabic)));
                   // Two empty edits would pass the comparison above, so the query must also hold
                   // some text.
                   EXPECT_FALSE(Page()->QueryEdit()->GetText().empty());
                   // The row edit shows the list's row, counted from 1.
                   EXPECT_EQ(Page()->WordRowEdit(0)->GetInt(), row + 1);
                   // Moving the list rewrites both edits.
                   Click(list);
                 },
                 [] { Key(VK_DOWN); },
                 [this] {
                   KxTabListBox* list = Page()->WordList(0);
                   const int row = list->GetCurRow();
                   // The list counts rows from 0 and the edit from 1: after the Down key a list on
                   // row 7 would show 8.
                   EXPECT_EQ(Page()->WordRowEdit(0)->GetInt(), row + 1);
                   EXPECT_EQ(pages::ParserQuery(Page()->WordListEdit(0)->GetTextAs(foundation::Language::Arabic)),
                             pages::ParserQuery(KxConverter::Program().Convert(list->GetCurText(), 52, 1, 0, 0)));
                   // The transfer button does what F8 does.
                   Page()->QueryEdit()->SetText("");
                   Page()->OnTabCommand(2, KxTavelSearch::kCmdTransferWord);
                   EXPECT_EQ(pages::ParserQuery(Page()->QueryEdit()->GetTextAs(foundation::Language::Arabic)),
                             pages::ParserQuery(Page()->WordListEdit(0)->GetTextAs(foundation::Language::Arabic)));
                   // An emptied edit makes the digits injected next the whole number.
                   Page()->WordRowEdit(0)->SetText("");
                   Click(Page()->WordRowEdit(0));
                 },
                 [] {
                   // The two characters make 12, counted from 1, so the next step expects the list
                   // on row 11.
                   platform::InjectChar('1');
                   platform::InjectChar('2');
                 },
                 [this] {
                   // A number typed moves the list to that row.
                   EXPECT_EQ(Page()->WordList(0)->GetCurRow(), 11);
                   // The word chosen is searched and kept in the edit's history.
                   Click(Page()->WordList(0));
                 },
                 [this] {
                   Enter();
                   RunToEnd();
                   // The search was started from the word list, yet its word must turn up in the
                   // history of the edit beside it.
                   EXPECT_GT(Page()->WordListEdit(0)->History()->GetCount(), 0);
                 }});
  Run(script);
}

// Hit lists count from 0 and number edits from 1, so the expected values differ by one in both
// directions: GoTo(3) shows 4, and typing 2 leads to paragraph 1.
TEST_F(SearchToolsTest, TheNumberEditsAndTheHitListsMoveEachOther) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(),
                {[] { TypePersian("خود"); },
                 [this] {
                   Enter();
                   RunToEnd();
                   // The highest row used below is GoTo(4), the fifth hit, so the list has to be
                   // longer than that.
                   ASSERT_GT(Page()->Search(0)->GetHitCount(), 5);
                   Page()->HitList()->GoTo(3, 0, false);
                   EXPECT_EQ(Page()->NumberEdit(0, 0)->GetInt(), 4);
                   Page()->NumberEdit(0, 0)->SetText("");
                   Click(Page()->NumberEdit(0, 0));
                 },
                 [] { platform::InjectChar('2'); },
                 [this] {
                   EXPECT_EQ(Page()->HitList()->GetCaretParagNo(), 1);
                   // Pressed while the list stands on paragraph 1, which the wide layout is then
                   // expected to take over and show as 2.
                   Key(VK_F5);
                 },
                 [this] {
                   // The wide layout's list and edit do the same, the edit
                   // showing at once the row the list took over.
                   ASSERT_EQ(Page()->Layout(), 1);
                   EXPECT_EQ(Page()->NumberEdit(1, 0)->GetInt(), 2);
                   // From here the same two checks run on the other layout: HitList() now answers
                   // with the wide list, while the edit is picked by its first index, 1.
                   Page()->HitList()->GoTo(4, 0, false);
                   EXPECT_EQ(Page()->NumberEdit(1, 0)->GetInt(), 5);
                   Page()->NumberEdit(1, 0)->SetText("");
                   Click(Page()->NumberEdit(1, 0));
                 },
                 [] { platform::InjectChar('3'); }, [this] { EXPECT_EQ(Page()->HitList()->GetCaretParagNo(), 2); }});
  Run(script);
}

// The focus is moved back and forth and the caret row's colour read after each move, so both
// changes are seen: gaining the focus and losing it.
TEST_F(SearchToolsTest, TheListWithTheFocusShowsIt) {
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [this] {
                                 Enter();
                                 RunToEnd();
                                 // The search's end gives the hit list the focus.
                                 ASSERT_TRUE(Page()->HitList()->HasFocus());
                                 EXPECT_EQ(CaretBack(Page()->HitList(), 0), kFocusedBar);
                                 Click(Page()->QueryEdit());
                               },
                               [this] {
                                 EXPECT_EQ(CaretBack(Page()->HitList(), 0), kUnfocusedBar);
                                 Click(Page()->HitList());
                               },
                               [this] {
                                 EXPECT_EQ(CaretBack(Page()->HitList(), 0), kFocusedBar);
                                 // F5 first takes the colours away, whatever has the focus.
                                 KxTabView* narrow = Page()->HitList();
                                 Key(VK_F5);
                                 // The list is read through the pointer taken before F5, because
                                 // after the key HitList() no longer means the narrow list.
                                 EXPECT_EQ(CaretBack(narrow, 0), kUnfocusedBar);
                                 Key(VK_F5);
                               },
                               // A group list: both its palettes follow the focus.
                               [] { Key(VK_F2, true, true); },
                               [this] {
                                 ASSERT_EQ(Page()->ListPage(), 1);
                                 // On the group page the word list changes its direction, and the
                                 // last step checks that it changes back.
                                 EXPECT_TRUE(Page()->Words(0)->IsRightToLeft());
                                 Page()->PatternEdit(0)->SetText("");
                                 Click(Page()->PatternEdit(0));
                               },
                               [] { TypePersian("خو"); },
                               [this] {
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdStar);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 // Expanding goes on while messages are pumped, so a count taken
                                 // before its end could be too low.
                                 PumpUntil([&] { return !Page()->IsExpanding(0); });
                                 // The first index is the search type: 0 for the word search made
                                 // here, where the title test below asks for 1. An empty group
                                 // would have no row whose caret colour means anything.
                                 ASSERT_GT(Page()->WildCard(0, 0)->GetCount(), 0);
                                 Click(Page()->GroupList(0));
                               },
                               [this] {
                                 KxTabView* list = Page()->GroupList(0);
                                 ASSERT_TRUE(list->HasFocus());
                                 KxPalette tick;
                                 // The second palette is asserted on its own, so a list without it
                                 // stops this step before the colours are compared.
                                 ASSERT_TRUE(list->Core().Info().GetPalette(2, tick));
                                 EXPECT_EQ(CaretBack(list, 1), kFocusedBar);
                                 EXPECT_EQ(CaretBack(list, 2), kFocusedBar);
                                 Click(Page()->PatternEdit(0));
                               },
                               [this] {
                                 EXPECT_EQ(CaretBack(Page()->GroupList(0), 1), kUnfocusedBar);
                                 EXPECT_EQ(CaretBack(Page()->GroupList(0), 2), kUnfocusedBar);
                                 // Back on the list page the word list reads in its columns.
                                 Key(VK_F1, true, true);
                               },
                               [this] { EXPECT_FALSE(Page()->Words(0)->IsRightToLeft()); }});
  Run(script);
}

// Everything is first given a state that differs from the start (hits, a filled group, a caret
// moved down, trees with rows), since a list that was never touched would look rewound without
// being so.
TEST_F(SearchToolsTest, ANewDomainRewindsEveryList) {
  MakeMain(foundation::Language::English);
  auto script = AfterTitleSearch();
  script.insert(script.end(), {[this] {
                                 ASSERT_TRUE(Page()->LayoutTree(0)->ShowsRows());
                                 // A group of the title words, its list moved down.
                                 Key(VK_F2, true, true);
                               },
                               [this] {
                                 ASSERT_EQ(Page()->ListPage(), 1);
                                 Page()->PatternEdit(0)->SetText("");
                                 Click(Page()->PatternEdit(0));
                               },
                               [] { TypePersian("ب"); },
                               [this] {
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdStar);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdExpand);
                                 PumpUntil([&] { return !Page()->IsExpanding(0); });
                                 // GoTo(3) needs at least four rows, and more than four leaves
                                 // room below it.
                                 ASSERT_GT(Page()->WildCard(1, 0)->GetCount(), 4);
                                 Page()->GroupList(0)->GoTo(3, 0, false);
                                 // Asserted so that the caret's return to 0 further down is a real
                                 // move.
                                 ASSERT_EQ(Page()->GroupList(0)->GetCaretParagNo(), 3);
                                 // Leaves the group page, so the domain changes while the group
                                 // list is hidden and a list out of sight must be rewound as well.
                                 Key(VK_F1, true, true);
                               },
                               [this] {
                                 ASSERT_EQ(Page()->ListPage(), 0);
                                 // What OK in the domain dialog does.
                                 Page()->ApplyChosenDomain();
                                 EXPECT_EQ(Page()->Search(1)->GetHitCount(), 0);
                                 // Covers both search types and both groups, not just the group
                                 // filled above.
                                 for (int t = 0; t < 2; ++t)
                                   for (int g = 0; g < 2; ++g) EXPECT_EQ(Page()->WildCard(t, g)->GetCount(), 0);
                                 // The hidden group list is back at its top.
                                 EXPECT_EQ(Page()->GroupList(0)->Caret().parag, 0);
                                 // The scroll position is checked besides the caret: a caret at
                                 // the top would not show that the view had followed it.
                                 EXPECT_EQ(Page()->GroupList(0)->FirstParag(), 0);
                                 EXPECT_FALSE(Page()->LayoutTree(0)->ShowsRows());
                                 EXPECT_FALSE(Page()->LayoutTree(1)->ShowsRows());
                                 // The group page is shown again to see that its list has no
                                 // paragraphs left once it is back on screen.
                                 Key(VK_F2, true, true);
                               },
                               [this] { EXPECT_EQ(Page()->GroupList(0)->GetSource()->GetParagCount(), 0); }});
  Run(script);
}

// Stands in for the shell's print runner: it counts the dialogs asked for and prints nothing.
class CountingPrinter : public shell::PrintRunner {
 public:
  int dialogs = 0;
  int Run(platform::Window*, KxPrintSettings&, int, int) override {
    ++dialogs;
    // Answers as if the user had closed the dialog, so the caller gets no go-ahead to print.
    return kCancelled;
  }
  void AppendReportHeader(std::string&, int) override {}
  int PrintText(const std::string&) override { return kDone; }
};

TEST_F(SearchToolsTest, KeyboardAndPrintGoToTheShell) {
  MakeMain(foundation::Language::English);
  // Holds the item handed over by each request for the keyboard, in order, so that both the count
  // and the target can be checked.
  std::vector<KxTabItem*> typedInto;
  CountingPrinter printer;
  // The shell's parts keep the address of a local, which therefore has to live until Run has
  // returned. It is set before the script is built, so that the page finds it from the start.
  shell::Parts::Get().printRunner = &printer;
  // Records the target and returns at once in place of a keyboard on screen, so no step waits for
  // it to be closed.
  shell::Parts::Get().runKeyboard = [&](platform::Window*, KxItemBank&, int, KxTabItem* target) {
    typedInto.push_back(target);
  };
  auto script = OpenSearchPage();
  script.insert(script.end(), {[] { TypePersian("خود"); },
                               [&] {
                                 Key(VK_F4);
                                 // The size is asserted before the element is read, and an exact 1
                                 // also shows that the key asked just once.
                                 ASSERT_EQ(typedInto.size(), 1u);
                                 EXPECT_EQ(typedInto[0], Page()->QueryEdit());
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdListKeyboard);
                                 // The list goes on growing through the test, so this request is
                                 // the second entry and the two on the group page become the third
                                 // and fourth.
                                 ASSERT_EQ(typedInto.size(), 2u);
                                 EXPECT_EQ(typedInto[1], Page()->WordListEdit(0));
                                 Enter();
                                 RunToEnd();
                                 // Ctrl+P and the print button open the print dialog.
                                 Key('P', true);
                                 EXPECT_EQ(printer.dialogs, 1);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdPrint);
                                 // Exactly 2 means that the key and the button opened one dialog
                                 // each; one that opened two would show here.
                                 EXPECT_EQ(printer.dialogs, 2);
                                 Key(VK_F2, true, true);
                               },
                               [&] {
                                 ASSERT_EQ(Page()->ListPage(), 1);
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdPatternKeyboard);
                                 // Both commands are sent before either is checked; the order of
                                 // the entries then tells which command led to which edit.
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdListEditKeyboard);
                                 ASSERT_EQ(typedInto.size(), 4u);
                                 EXPECT_EQ(typedInto[2], Page()->PatternEdit(0));
                                 EXPECT_EQ(typedInto[3], Page()->GroupListEdit(0));
                               }});
  Run(script);
}

}  // namespace
}  // namespace search::test
