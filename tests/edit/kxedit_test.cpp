// The edit box: its history and the drop-down, the pick list, following a
// list box and a text view, conversions, and lending itself to an edit
// item.
#include <deque>
#include <functional>

#include "controls/kxhistdlg.h"
#include "controls/kxlistbox.h"
#include "edit/editfixture.h"
#include "foundation/kxmemcollect.h"
#include "foundation/kxstaticcollect.h"
#include "platform/dialog.h"
#include "support/ground/interfacelanguage.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabscrollbar.h"

using namespace edittest;
using namespace platform;
using controlstest::RowList;
using toolkittest::Recorder;

namespace {

// Steps run one per idle turn of whatever loop runs, so that they reach
// the drop-down's own loop.
class Script {
 public:
  // The handler captures this object, so a Script must stay where it was made. It answers false
  // once the queue is empty and true after it has run a step.
  Script() {
    SetIdleHandler([this] {
      if (steps_.empty()) return false;
      // The step is taken off the queue before it runs: a step that opens a loop of its own then
      // meets the next step on that loop's idle turns, not itself again.
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }
  // The handler points at this object, so it is taken away before the queue goes. A test that
  // needs several scripts makes one per round, each ending before the next begins.
  ~Script() { SetIdleHandler(nullptr); }
  // Only queues the step. It runs when some loop next falls idle, so steps are queued before the
  // input that opens the drop-down.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  std::deque<std::function<void()>> steps_;
};

// A parent that notes where the dialog focus is asked to move.
class DialogParent : public Window {
 public:
  // The wParam of each WM_NEXTDLGCTL in order of arrival: 0 asks for the next control, 1 for the
  // previous one.
  std::vector<WPARAM> moves;
  // The message is noted and still handed to the base class, so the window goes on behaving as it
  // would without the recording.
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_NEXTDLGCTL) moves.push_back(w);
    return Window::WindowProc(msg, w, l);
  }
};

}  // namespace

class EditBoxTest : public EditTest {
 protected:
  // An Arabic edit with a history in memory and its button at the right.
  std::unique_ptr<KxEdit> MakeHistoryEdit(int historyMode = KxEdit::kMemory, KxSuperCollect* list = nullptr,
                                          int cells = -1, int columns = -1, Window* parent = nullptr) {
    // With cells and columns left at -1 the drop-down holds a list, which ListRow relies on; 2 and
    // 3 give it a grid instead.
    auto edit = std::make_unique<KxEdit>(historyMode, kArabicFont, 60, 1, foundation::Language::Arabic, 1, list, false,
                                         2, 1, "HistTest", cells, columns, foundation::Language::Persian);
    // EXPECT_TRUE and not ASSERT_TRUE, since a failing ASSERT returns without a value and this
    // function must return the edit.
    EXPECT_TRUE(edit->Create(0, {100, 50, 400, 80}, parent ? parent : &host, 7));
    edit->SetFocus();
    // Handles what creation and the change of focus have left in the queue, so that a test starts
    // typing into a settled edit.
    PumpUntilIdle();
    return edit;
  }
  // The middle of row `row` of the open drop-down's list, on the screen.
  static POINT ListRow(KxEdit& edit, int row) {
    // Works only while the drop-down is open and holds a list, so tests call it inside a Script
    // step, not while queuing one. With rows 20 high, row 2 gives top + 40 + 10, the middle of the
    // third row.
    KxListBox* list = edit.OpenDropDown()->List();
    const RECT r = list->GetWindowRect();
    return {(r.left + r.right) / 2, r.top + list->RowHeight() * row + list->RowHeight() / 2};
  }
  // The form that GetText(false) and SetText(..., false) use: glyphs from the left of the screen.
  // Glyphs alone gives the reading order, which GetText(true) returns.
  static std::string Screen(const char* utf8) { return Reversed(Glyphs(utf8, 1)); }
};

TEST_F(EditBoxTest, DownOpensTheDropDownWithTheTextOnTopAndEscapeLeavesTheText) {
  auto edit = MakeHistoryEdit();
  // The blank at the end gives the last letter its final form, so that the typed text equals what
  // Glyphs makes of the same word.
  Type(KeysOf("علم "));
  const std::string typed = edit->Inner()->GetText(false);
  bool open = false;
  Script script;
  // Runs inside the drop-down's loop, while the Type call that opened it has not yet returned.
  // Escape ends that loop; without it the test would not get past Type.
  script.Then([&] {
    open = edit->OpenDropDown() != nullptr;
    InjectKeyPress(VK_ESCAPE);
  });
  Recorder listener;
  listener.Make();
  edit->AddInform(&listener, KxEdit::kDownKey);
  Type("{Down}");
  EXPECT_TRUE(open);
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), std::vector<int>{KxEdit::kDownKey});
  EXPECT_EQ(edit->OpenDropDown(), nullptr);
  EXPECT_EQ(edit->Inner()->GetText(false), typed);
  // Nothing here called AddToHistory: opening the drop-down put the typed text into the empty
  // history itself.
  ASSERT_EQ(edit->History()->GetCount(), 1);
  EXPECT_EQ(std::string(edit->History()->GetKey(0, 100)), Glyphs("علم ", 1)) << "kept in reading order";
}

TEST_F(EditBoxTest, HoveringTellsEachEntryAndChoosingOneTakesItWhole) {
  auto edit = MakeHistoryEdit();
  // The newest entry goes to the top, so after the three words row 0 is علم, row 1 كتاب and row 2
  // قلم.
  for (const char* word : {"قلم", "كتاب", "علم"}) {
    edit->Inner()->SetText(Screen(word), false);
    edit->AddToHistory();
  }
  // An empty text adds no row of its own when the drop-down opens, so قلم, the first word added,
  // is still at row 2.
  edit->Inner()->SetText("", false);
  Recorder listener;
  listener.Make();
  edit->AddInform(&listener, KxEdit::kHistoryEntry | KxEdit::kChanged);
  Script script;
  // ListRow is called when the step runs and not when it is queued, because only then is there an
  // open list to measure.
  script.Then([&] { InjectMouseMove(ListRow(*edit, 1)); });
  script.Then([&] { InjectMouseMove(ListRow(*edit, 2)); });
  script.Then([&] { InjectClick(ListRow(*edit, 2)); });
  // Posted, so that the drop-down opens from within PumpUntilIdle and its loop then runs the three
  // steps in turn.
  edit->PostMessage(WM_OPEN_DROPDOWN);
  PumpUntilIdle();
  const std::vector<int> events = listener.Events(WM_EDIT_NOTIFY);
  // The first and last events are read below, which an empty vector would not allow. Only those
  // two are pinned down, so a further hover notice does no harm.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], KxEdit::kHistoryEntry);
  EXPECT_EQ(events.back(), KxEdit::kChanged);
  EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("قلم", 1)));
  EXPECT_EQ(edit->GetHistoryIndex(), 2);
  int start = 0, end = 0;
  edit->Inner()->GetSel(start, end);
  // A selection as long as the text can only be the whole text, so the next key typed would
  // replace the entry.
  EXPECT_EQ(end - start, edit->Inner()->GetTextLength());
}

TEST_F(EditBoxTest, LatinLettersOfAHistoryEntryComeBackLatin) {
  // An Arabic edit's screen glyphs cannot tell a Latin letter from an
  // Arabic one: the entry keeps which are.
  auto edit = MakeHistoryEdit();
  // The first {Caps} switches to Latin letters and the second switches back. With it on, the keys
  // of "notes" give capitals, hence NOTES below.
  Type(KeysOf("كتاب ") + "{Caps}notes{Caps}");
  ASSERT_EQ(DrawnLatin(*edit->Inner()), "NOTES");
  edit->AddToHistory();
  edit->Inner()->SetText("", false);
  // Taken straight from the history with no drop-down; the text was emptied first, so the Latin
  // marks can come only from the entry.
  edit->SelectHistoryItem(0);
  EXPECT_EQ(DrawnLatin(*edit->Inner()), "NOTES");
  // Chosen in the drop-down.
  edit->Inner()->SetText("", false);
  Script script;
  script.Then([&] { InjectClick(ListRow(*edit, 0)); });
  edit->PostMessage(WM_OPEN_DROPDOWN);
  PumpUntilIdle();
  EXPECT_EQ(DrawnLatin(*edit->Inner()), "NOTES");
  // From the left of the screen: the Latin run typed second stands left of the Arabic word, whose
  // trailing blank lies between them.
  EXPECT_EQ(Bytes(edit->Inner()->GetText(false)), Bytes("NOTES" + Screen("كتاب ")));
}

TEST_F(EditBoxTest, AnEnglishEditTakesAnEntryChosenInTheDropDownInItsOrder) {
  // Built by hand because MakeHistoryEdit makes only Arabic edits. This one has the Latin font and
  // English as its last language.
  KxEdit edit(KxEdit::kMemory, kLatinFont, 60, 0, foundation::Language::Persian, 1, nullptr, false, 2, 1, "HistTest",
              -1, -1, foundation::Language::English);
  ASSERT_TRUE(edit.Create(0, {100, 50, 400, 80}, &host, 7));
  edit.SetFocus();
  Type("Tavelon");
  edit.AddToHistory();
  edit.Inner()->SetText("", false);
  Script script;
  script.Then([&] { InjectClick(ListRow(edit, 0)); });
  edit.PostMessage(WM_OPEN_DROPDOWN);
  PumpUntilIdle();
  // An entry in the Arabic edits is turned round between the history and the screen. Here it must
  // not be: the same treatment would give "nolevaT".
  EXPECT_EQ(edit.Inner()->GetText(false), "Tavelon");
}

// The dialog manager asks the edit which keys it wants: the characters and
// the arrows stay in the edit, Tab moves on to the next control.
TEST_F(EditBoxTest, InADialogTheEditKeepsCharactersAndArrowsAndTabMovesOn) {
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateModeless(&host, {0, 0, 400, 200}));
  KxEdit first(kLatinFont, 40, 0, foundation::Language::Persian, 1, foundation::Language::English),
      second(kLatinFont, 40, 0, foundation::Language::Persian, 1, foundation::Language::English);
  ASSERT_TRUE(first.Create(0, {10, 10, 200, 40}, &dialog, 1));
  ASSERT_TRUE(second.Create(0, {10, 60, 200, 90}, &dialog, 2));
  first.SetFocus();
  // Left moves the caret from 2 to 1, so c lands between a and b. Had the dialog taken the arrow,
  // the text or the focus checked next would differ.
  Type("ab{Left}c");
  EXPECT_EQ(first.GetText(), "acb");
  EXPECT_EQ(GetFocus(), first.Inner());
  Type("{Tab}d");
  EXPECT_EQ(GetFocus(), second.Inner());
  EXPECT_EQ(first.GetText(), "acb");
  EXPECT_EQ(second.GetText(), "d");
  // Closes the dialog's window while both edits still exist; at the end of the scope the edits,
  // declared later, would go before the dialog.
  dialog.DestroyWindow();
}

TEST_F(EditBoxTest, TabInTheDropDownMovesTheDialogFocus) {
  DialogParent parent;
  ASSERT_TRUE(parent.Create("", "dialog", WS_POPUP | WS_VISIBLE, {0, 0, 500, 300}, nullptr));
  auto edit = MakeHistoryEdit(KxEdit::kMemory, nullptr, -1, -1, &parent);
  // Each round has its own Script, whose destructor clears the handler before the next one sets
  // it.
  for (bool shift : {false, true}) {
    Script script;
    script.Then([shift] {
      // Shift goes down before Tab and up after it, so the drop-down sees it held and it is not
      // left down for what follows.
      if (shift) InjectKey(VK_SHIFT, true);
      InjectKeyPress(VK_TAB);
      if (shift) InjectKey(VK_SHIFT, false);
    });
    edit->PostMessage(WM_OPEN_DROPDOWN);
    PumpUntilIdle();
  }
  // One request a round: 0 for plain Tab, 1 for Shift+Tab.
  EXPECT_EQ(parent.moves, (std::vector<WPARAM>{0, 1}));
  // The edit is a child of this parent and goes first, since the parent's window is destroyed by
  // hand before the scope ends.
  edit.reset();
  parent.DestroyWindow();
}

TEST_F(EditBoxTest, APickListCannotBeTypedIntoAndAClickOpensIt) {
  // Declared before the edit that is given its address, so it outlives the edit. All choices are
  // added before Freeze.
  KxStaticCollect choices(4, 0, nullptr);
  choices.Add(Glyphs("الف", 1));
  choices.Add(Glyphs("باء", 1));
  choices.Freeze();
  auto edit = MakeHistoryEdit(KxEdit::kPickList, &choices);
  EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("الف", 1))) << "entry 0 at first";
  // Typed into the focused edit, these letters must leave entry 0 as it was.
  Type(KeysOf("بب"));
  EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("الف", 1)));
  bool open = false;
  Script script;
  script.Then([&] {
    open = edit->OpenDropDown() != nullptr;
    InjectKeyPress(VK_ESCAPE);
  });
  // The click goes to the middle of the text and not to the button: in a pick list the text opens
  // the drop-down too.
  const RECT r = edit->Inner()->GetWindowRect();
  InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpUntilIdle();
  EXPECT_TRUE(open);
}

TEST_F(EditBoxTest, TheButtonReleasedOutsideLeavesTheDropDownOpen) {
  auto edit = MakeHistoryEdit();
  const RECT button = edit->ButtonRect();
  // Three pixels inside the button, in the edit's client coordinates; the injected mouse takes
  // screen coordinates, hence the conversion.
  POINT press{button.left + 3, button.top + 3};
  edit->ClientToScreen(press);
  bool stillOpen = false;
  Script script;
  // The release comes once the drop-down is already open, 200 to the right and 40 above the press,
  // so it hits neither the button nor the place pressed.
  script.Then([&] { InjectMouseButton(WM_LBUTTONUP, {press.x + 200, press.y - 40}); });
  script.Then([&] {
    // A drop-down that has been told to close can still exist, so IsEnding is asked as well; the
    // null test before it guards the call.
    stillOpen = edit->OpenDropDown() != nullptr && !edit->OpenDropDown()->IsEnding();
    EXPECT_FALSE(edit->IsButtonPressed());
    InjectKeyPress(VK_ESCAPE);
  });
  InjectMouseMove(press);
  InjectMouseButton(WM_LBUTTONDOWN, press);
  PumpUntilIdle();
  EXPECT_TRUE(stillOpen);
}

TEST_F(EditBoxTest, ColumnsAndCellsGiveTheDropDownAGrid) {
  auto edit = MakeHistoryEdit(KxEdit::kMemory, nullptr, 2, 3);
  bool grid = false;
  Script script;
  script.Then([&] {
    // The drop-down has one or the other: with a grid List() is null, so ListRow cannot be used
    // here.
    grid = edit->OpenDropDown()->Grid() != nullptr && edit->OpenDropDown()->List() == nullptr;
    InjectKeyPress(VK_ESCAPE);
  });
  edit->PostMessage(WM_OPEN_DROPDOWN);
  PumpUntilIdle();
  EXPECT_TRUE(grid);
}

TEST_F(EditBoxTest, TheSameHistoryModeAgainEmptiesTheListAndKeepsIt) {
  auto edit = MakeHistoryEdit();
  KxSuperCollect* list = edit->History();
  edit->Inner()->SetText("abc", false);
  edit->AddToHistory();
  // The mode is the one already set, so the same collection object stays and only its entries go.
  // Code that holds the pointer from History() can keep it across this call.
  edit->SetHistory(KxEdit::kMemory, nullptr, "", false);
  EXPECT_EQ(edit->History(), list);
  EXPECT_EQ(list->GetCount(), 0);
  // Without a history there is no collection, so History() must be checked for null before use.
  edit->SetHistory(KxEdit::kNone, nullptr, "", false);
  EXPECT_EQ(edit->History(), nullptr);
}

// The position is written in the interface's digits: Arabic ٤ in the
// Arabic interface only.
TEST_F(EditBoxTest, ANumberEditFollowingAListShowsTheRowPosition) {
  for (const auto& [ui, four] :
       {std::pair{foundation::Language::Persian, "4"}, std::pair{foundation::Language::Arabic, "٤"}}) {
    SCOPED_TRACE(foundation::LanguageCode(ui));
    const ground::InterfaceLanguage language(ui);
    RowList rows(controlstest::NumberedRows(5));
    KxListBox list(&rows, 1, nullptr, false, foundation::Language::English, 0, 1);
    ASSERT_TRUE(list.Create(0, {10, 100, 200, 300}, &host, 20));
    auto number = MakeEdit(1, 3);
    // An edit with the focus does not follow, and MakeEdit leaves the focus in the new edit, so
    // the focus is moved to the host before a row is chosen.
    host.SetFocus();
    list.AddInform(number.get(), 0xFFFF);
    list.SetCurRow(0);
    // Positions count from 1 and rows from 0: row 0 shows 1 and row 3 shows 4.
    EXPECT_EQ(number->GetInt(), 1);
    list.SetCurRow(3);
    EXPECT_EQ(number->GetInt(), 4);
    EXPECT_EQ(Bytes(number->Inner()->GetText(false)), Bytes(Reversed(Glyphs(four, 1))));
    // With no rows there is no position to count, so the edit shows 0 and not the 4 it had before.
    RowList none({});
    list.SetSource(&none);
    list.SetCurRow(0);
    EXPECT_EQ(number->GetTextAs(foundation::Language::Persian), "0");
  }
}

TEST_F(EditBoxTest, AFollowedRowLongerThanTheLimitIsCutFromItsStart) {
  std::string row;
  for (int i = 0; i < 200; ++i) row += Glyphs("علم ", 0);
  // 200 times four characters is at least 800 glyphs, far beyond the limit of 20 given to the edit
  // below.
  ASSERT_GE(row.size(), 800u);
  RowList rows({row});
  KxListBox list(&rows, 1, nullptr, false, foundation::Language::Persian, 0, 1);
  ASSERT_TRUE(list.Create(0, {10, 100, 200, 300}, &host, 20));
  auto edit = MakeEdit(1, 1, 20);
  host.SetFocus();
  list.AddInform(edit.get(), 0xFFFF);
  list.SetCurRow(0);
  const std::string shown = edit->Inner()->GetText(true);
  EXPECT_EQ(shown.size(), 19u);
  // A limit of 20 leaves room for 19 characters, and they are the first 19 in reading order. The
  // row is converted before it is cut, so the expected text is built in that order too.
  EXPECT_EQ(Bytes(shown), Bytes(KxConverter::Program().Convert(row, foundation::kCodeDisplay, 1).substr(0, 19)));
}

TEST_F(EditBoxTest, TheLatinWordsOfAFollowedRowAreDrawnLatin) {
  // Rows hold storage glyphs, where a Latin word stands reversed.
  RowList rows({Glyphs("كتاب notes", 0), Glyphs("Tavelon beta", 0)});
  // The same storage rows are shown in a Persian and in an Arabic edit, which use different glyph
  // sets; neither may lose track of which letters are Latin.
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    auto edit = MakeEdit(language, 1);
    KxListBox list(&rows, 1, nullptr, false, foundation::Language::Persian, 0, 1);
    ASSERT_TRUE(list.Create(0, {10, 100, 200, 300}, &host, 20));
    host.SetFocus();
    list.AddInform(edit.get(), 0xFFFF);
    list.SetCurRow(0);
    EXPECT_EQ(DrawnLatin(*edit->Inner()), "notes");
    // A row that is Latin throughout: the blank between the two words must count as part of the
    // run, or the words would change places.
    list.SetCurRow(1);
    EXPECT_EQ(DrawnLatin(*edit->Inner()), "Tavelon beta");
  }
}

TEST_F(EditBoxTest, AnEditWithTheFocusDoesNotFollow) {
  RowList rows(controlstest::NumberedRows(5));
  KxListBox list(&rows, 1, nullptr, false, foundation::Language::English, 0, 1);
  ASSERT_TRUE(list.Create(0, {10, 100, 200, 300}, &host, 20));
  // The focus stays in this edit, unlike in the tests before, where host.SetFocus() follows.
  auto number = MakeEdit(0, 3);
  list.AddInform(number.get(), 0xFFFF);
  list.SetCurRow(3);
  // Had it followed, row 3 would have made this "4".
  EXPECT_EQ(number->GetTextAs(foundation::Language::Persian), "");
}

TEST_F(EditBoxTest, TextsConvertBetweenTheGlyphSets) {
  auto persian = MakeEdit(0, 1);
  Type(KeysOf("کتاب "));
  // The two directions use different conversions: kCodeDisplay towards Arabic, kCodeQueryFold
  // towards Persian. The expected bytes come from the program's own converter.
  EXPECT_EQ(Bytes(persian->GetTextAs(foundation::Language::Arabic)),
            Bytes(KxConverter::Program().Convert(Glyphs("کتاب ", 0), foundation::kCodeDisplay, 1)));
  // The new edit takes the focus, so the next keys go to it and the first edit keeps its text.
  auto arabic = MakeEdit(1, 1);
  Type(KeysOf("كتاب "));
  EXPECT_EQ(Bytes(arabic->GetTextAs(foundation::Language::Persian)),
            Bytes(KxConverter::Program().Convert(Glyphs("كتاب ", 1), foundation::kCodeQueryFold, 1)));
}

TEST_F(EditBoxTest, TheFocusModeSelectsTheWholeText) {
  auto edit = MakeEdit(0, 0);
  edit->Inner()->SetText("abc", false);
  edit->SetMode(1);
  // The selection is made when the focus arrives, so the focus must first leave the edit and then
  // come back.
  host.SetFocus();
  edit->SetFocus();
  int start = 0, end = 0;
  edit->Inner()->GetSel(start, end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 3));
}

// Lent to an item.

TEST_F(EditBoxTest, AnItemLendsItsTextAndTakesItBack) {
  // Written before the item is made, under the item's own name as the section, and in screen
  // order, which is also what StoredText gives back.
  AppProfile().WriteString("Query", "Text", Screen("علم"));
  KxTabEdit item(bank.get(), "Query", 20, 20, 320, 50, kArabicFont, 40, 1, foundation::Language::Arabic, 1, 5,
                 foundation::Language::Persian);
  Recorder listener;
  listener.Make();
  item.AddListener(&listener, 0xFFFF);
  item.Create(&host);
  auto* edit = dynamic_cast<KxEdit*>(item.GetWindow());
  ASSERT_NE(edit, nullptr);
  // The parentheses round the RECT keep its commas from splitting the macro's arguments.
  EXPECT_EQ(edit->GetWindowRect(), (RECT{20, 20, 320, 50}));
  EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("علم", 1)));
  // Index 0 is the left end of the screen, where an Arabic text ends, so the caret stands ready to
  // go on writing.
  EXPECT_EQ(edit->Inner()->CaretIndex(), 0);
  edit->SetFocus();
  Type("{End}" + KeysOf(" قلم "));
  EXPECT_FALSE(listener.Events(WM_EDIT_NOTIFY).empty()) << "notices go out through the item";
  // The sender in lParam is the item and not the edit window, so a listener need not know which
  // window the item has borrowed.
  EXPECT_EQ(listener.log.back().lParam, reinterpret_cast<LPARAM>(&item));
  // Takes the text back from the window into the item. The edit pointer is not to be used after
  // this.
  item.Destroy();
  EXPECT_EQ(Bytes(item.StoredText()), Bytes(Screen("علم قلم "))) << "the order on the screen";
  EXPECT_EQ(Bytes(item.GetText()), Bytes(Glyphs("علم قلم ", 1))) << "hidden, it still reads in reading order";
}

TEST_F(EditBoxTest, AnItemKeepsTheLatinLettersOfItsTextAndOfItsHistoryWhileHidden) {
  KxTabEdit item(bank.get(), "Query", 20, 20, 320, 50, KxEdit::kMemory, kArabicFont, 40, 1,
                 foundation::Language::Arabic, 1, nullptr, false, 2, 1, -1, -1, 5, foundation::Language::Persian);
  item.Create(&host);
  auto* edit = dynamic_cast<KxEdit*>(item.GetWindow());
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  Type(KeysOf("كتاب ") + "{Caps}notes{Caps}");
  item.AddToHistory();
  item.Destroy();
  // Another item borrows the pool's window meanwhile.
  KxTabEdit other(bank.get(), "Other", 20, 60, 320, 90, kArabicFont, 40, 1, foundation::Language::Arabic, 1, 6,
                  foundation::Language::Persian);
  // Lets the other item use the window in between, so that nothing left in it can pass for the
  // first item's text. The window is asked for anew because a pointer from before Destroy no
  // longer holds.
  auto shownAgain = [&] {
    other.Create(&host);
    other.Destroy();
    item.Create(&host);
    return dynamic_cast<KxEdit*>(item.GetWindow());
  };
  edit = shownAgain();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(DrawnLatin(*edit->Inner()), "NOTES");
  // An entry chosen while hidden.
  item.Destroy();
  // Emptied first, so that the letters seen afterwards can come only from the history entry chosen
  // next.
  item.SetText("");
  item.SelectHistoryItem(0);
  edit = shownAgain();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(DrawnLatin(*edit->Inner()), "NOTES");
  item.Destroy();
}

TEST_F(EditBoxTest, APickListItemShowsItsHistoryEntry) {
  KxStaticCollect choices(4, 0, nullptr);
  for (const char* w : {"one", "two", "three"}) choices.Add(w);
  choices.Freeze();
  // Entries count from 0, so 2 stands for "three". The value is in the profile before the item is
  // made.
  AppProfile().WriteInt("Pick", "HistIdx", 2);
  KxTabEdit item(bank.get(), "Pick", 20, 20, 320, 50, KxEdit::kPickList, kLatinFont, 40, 0,
                 foundation::Language::Persian, 1, &choices, false, 2, 1, -1, -1, 5, foundation::Language::English);
  item.Create(&host);
  auto* edit = dynamic_cast<KxEdit*>(item.GetWindow());
  ASSERT_NE(edit, nullptr);
  // A pick list's text can only be chosen, and the window lent to the item is set up for that.
  EXPECT_TRUE(edit->Inner()->IsReadOnly());
  EXPECT_EQ(edit->Inner()->GetText(false), "three");
  EXPECT_EQ(item.GetHistoryIndex(), 2);
  item.Destroy();
}
