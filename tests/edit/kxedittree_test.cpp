// The path entry box over a tree: resolving what is typed, the candidates
// in the auto-complete popup, completing and applying the path, following
// the tree; and the popup's own mouse and keys.
#include "controls/kxautocomplete.h"
#include "controls/kxlistbox.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "controls/kxtreedata.h"
#include "edit/editfixture.h"
#include "edit/kxedittree.h"
#include "edit/edittreeitem.h"
#include "foundation/kxsupercollect.h"
#include "platform/cursor.h"
#include "toolkit/kxtabscrollbar.h"

using namespace edittest;
using namespace platform;

namespace {

// Three trees: علم with کتاب, کلام and قلم under it; دین with نماز; NOTES
// (screen glyphs from the left) with کتاب.
class WordTree : public KxTreeData {
 public:
  // Node n has text n - 1: 1 علم, 2 کتاب, 3 کلام, 4 قلم, 5 دین, 6 نماز, 7 NOTES, 8 کتاب. The names
  // are held from the left, so the Persian ones are reversed and NOTES is not.
  WordTree() {
    for (const char* w : {"علم", "کتاب", "کلام", "قلم", "دین", "نماز"}) texts_.push_back(Reversed(Glyphs(w, 1)));
    texts_.push_back("NOTES");
    texts_.push_back(Reversed(Glyphs("کتاب", 1)));
  }
  std::int32_t GetItemCount() override { return 8; }
  std::int32_t GetRootCount() override { return 3; }
  // The next sibling, or 0 when there is none. The roots run 1, 5, 7 and the children of node 1
  // run 2, 3, 4.
  std::int32_t GetNext(std::int32_t n) override { return n == 1 ? 5 : n == 5 ? 7 : n == 2 ? 3 : n == 3 ? 4 : 0; }
  std::int32_t GetChild(std::int32_t n) override { return n == 1 ? 2 : n == 5 ? 6 : n == 7 ? 8 : 0; }
  // The previous sibling, or the parent for a first child: 4 gives 3, while 6 gives 5 and 2 gives
  // 1. Node 1 has neither and gives itself.
  std::int32_t GetPrev(std::int32_t n) override {
    return n == 5 ? 1 : n == 4 ? 3 : n == 3 ? 2 : n == 6 ? 5 : n == 7 ? 5 : n == 8 ? 7 : 1;
  }
  const std::uint8_t* GetItemData(std::int32_t) override { return nullptr; }
  // The view points into texts_, so it is good only while this tree lives. Node 0 and numbers past
  // 8 give an empty text.
  std::string_view GetItemText(std::int32_t n, int) override {
    return n >= 1 && n <= 8 ? std::string_view(texts_[static_cast<std::size_t>(n - 1)]) : std::string_view();
  }
  // The filter is ignored and all eight nodes stay.
  std::int32_t SetRootFilter(const KxBitSet&) override { return 8; }

 private:
  std::vector<std::string> texts_;
};

}  // namespace

class EditTreeTest : public EditTest {
 protected:
  void SetUp() override {
    // The base comes first: the bank and the host used below are its members.
    EditTest::SetUp();
    vbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 582, 100, 600, 400, 18, nullptr, nullptr, false, 0, 0,
                                            10, 3, nullptr);
    hbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 400, 400, 582, 418, 18, nullptr, nullptr, true, 0, 0,
                                            10, 4, nullptr);
    tree = std::make_unique<KxTabTree>(bank.get(), "Words", 400, 100, 582, 400, &data, nullptr, hbar.get(), vbar.get(),
                                       kArabicFont, foundation::Language::Persian, 5);
    item =
        std::make_unique<edit::EditTreeItem>(bank.get(), "Path", 20, 20, 320, 50, tree.get(), kArabicFont,
                                             foundation::Language::Persian, foundation::Language::Arabic, 1, 1, 0, 6);
    // The bars come before the tree that is given them, and the tree before the box that follows
    // it.
    for (KxTabItem* i : std::initializer_list<KxTabItem*>{vbar.get(), hbar.get(), tree.get(), item.get()})
      i->Create(&host);
    // A window on loan, valid until item->Destroy(). A test that creates the item again must fetch
    // it again.
    box = dynamic_cast<KxEditTree*>(item->GetWindow());
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    PumpUntilIdle();
  }
  void TearDown() override {
    // The reverse of the order in SetUp. A test may have destroyed the item and the tree itself
    // already, so Destroy is also called on items that have no window.
    for (KxTabItem* i : std::initializer_list<KxTabItem*>{item.get(), tree.get(), hbar.get(), vbar.get()}) i->Destroy();
    // The item holds a pointer to the tree, so it is freed first; both go before the base takes
    // down what they were built on.
    item.reset();
    tree.reset();
    EditTest::TearDown();
  }
  std::vector<std::string> Candidates() const {
    std::vector<std::string> out;
    KxSuperCollect* c = item->Candidates();
    // Each key is copied, so the result stays as it was when later typing fills the collection
    // anew.
    for (int i = 0; i < c->GetCount(); ++i) out.emplace_back(c->GetKey(i, 100));
    return out;
  }
  POINT Row(int row) const {
    // Needs the popup to be shown, since its list is what gets measured. With rows 20 high, row 1
    // gives top + 20 + 10.
    KxListBox* list = box->PopupList();
    const RECT r = list->GetWindowRect();
    return {(r.left + r.right) / 2, r.top + list->RowHeight() * row + list->RowHeight() / 2};
  }

  // Declared before the tree that reads it, so it is destroyed after it.
  WordTree data;
  std::unique_ptr<KxTabScrollBar> vbar, hbar;
  std::unique_ptr<KxTabTree> tree;
  std::unique_ptr<edit::EditTreeItem> item;
  KxEditTree* box = nullptr;
};

TEST_F(EditTreeTest, ASeparatorAfterAPathListsAllChildrenOfItsLastNode) {
  Type(KeysOf("علم") + "/");
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes(Glyphs("علم", 1) + "\\"))
      << "'/' types the separator";
  EXPECT_TRUE(box->IsPopupShown());
  // The children of node 1 in tree order, here in reading order although the tree holds them from
  // the left.
  EXPECT_EQ(Candidates(), (std::vector<std::string>{Glyphs("کتاب", 1), Glyphs("کلام", 1), Glyphs("قلم", 1)}));
  EXPECT_EQ(box->ResolvedDepth(), 1);
}

TEST_F(EditTreeTest, APartialNameNarrowsTheCandidatesAndOneThatBeginsNoneHidesThePopup) {
  Type(KeysOf("علم") + "/" + KeysOf("ک"));
  // Of the three names under علم, کتاب and کلام begin with ک and قلم does not.
  EXPECT_EQ(Candidates().size(), 2u);
  EXPECT_TRUE(box->IsPopupShown());
  // The partial name is now کن, which begins none of them, so the popup has nothing left to show.
  Type(KeysOf("ن"));
  EXPECT_TRUE(Candidates().empty());
  EXPECT_FALSE(box->IsPopupShown());
}

TEST_F(EditTreeTest, APathWhoseFirstNameIsNoNodeHidesThePopup) {
  // قلم does exist, as node 4, but under علم. A path is resolved from the roots, so its first name
  // must be a root and the depth stays 0.
  Type(KeysOf("قلم") + "/");
  EXPECT_EQ(box->ResolvedDepth(), 0);
  EXPECT_FALSE(box->IsPopupShown());
}

TEST_F(EditTreeTest, ChoosingACandidateReplacesThePartialNameAndKeepsThePath) {
  Type(KeysOf("علم") + "/" + KeysOf("ک"));
  const std::string before = box->GetEditText(foundation::Language::Arabic);
  // Filling the list and showing it changes nothing.
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes(before));
  // Hovering alone already completes the text: row 1 is کلام, which replaces the typed ک and
  // leaves علم and the separator in place.
  InjectMouseMove(Row(1));
  PumpUntilIdle();
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes(Glyphs("علم", 1) + "\\" + Glyphs("کلام", 1)));
  InjectClick(Row(1));
  PumpUntilIdle();
  EXPECT_FALSE(box->IsPopupShown()) << "a release on a row chooses it";
}

TEST_F(EditTreeTest, ChoosingACandidateKeepsTheLatinLettersOfThePathTypedBeforeIt) {
  // End goes on after the Latin run, at the reading end.
  Type("{Caps}notes{Caps}{End}/" + KeysOf("ک"));
  // NOTES resolves as root 7, whose only child is کتاب. Without that the popup would have no row 0
  // to click below.
  ASSERT_EQ(box->ResolvedDepth(), 1) << Bytes(box->GetEditText(foundation::Language::Arabic));
  ASSERT_EQ(DrawnLatin(*box->Engine()), "NOTES");
  InjectClick(Row(0));
  PumpUntilIdle();
  // GetEditText gives the text from the right, where a Latin run stands reversed; DrawnLatin shows
  // that it is still drawn as NOTES.
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes("SETON\\" + Glyphs("کتاب", 1)));
  EXPECT_EQ(DrawnLatin(*box->Engine()), "NOTES");
  // And while the box is hidden.
  item->Destroy();
  item->Create(&host);
  box = dynamic_cast<KxEditTree*>(item->GetWindow());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DrawnLatin(*box->Engine()), "NOTES");
}

TEST_F(EditTreeTest, EnterMakesTheNamedNodeCurrentAndGivesTheTreeTheFocus) {
  toolkittest::Recorder listener;
  listener.Make();
  // The mask lets through only the notice that the path was applied, so the typing before it
  // leaves no events.
  item->AddListener(&listener, 64);
  // The name's last letter takes its final form with the blank.
  Type(KeysOf("علم") + "/" + KeysOf("قلم "));
  ASSERT_TRUE(box->IsPopupShown());
  Type("{Enter}");
  auto* window = dynamic_cast<KxTree*>(tree->GetWindow());
  // The path goes from root 1 to its third child: 2, 3, then 4.
  EXPECT_EQ(window->GetCurNode(), 4);
  EXPECT_EQ(GetFocus(), window);
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), std::vector<int>{KxEditTree::kApplied});
}

TEST_F(EditTreeTest, TheBoxShowsThePathOfTheTreesCurrentNode) {
  // Node 6 is نماز under دین. The box is not touched by the test; it builds the whole path after
  // hearing of the tree's new current node.
  tree->SetCurRec(6);
  PumpUntilIdle();
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes(Glyphs("دین", 1) + "\\" + Glyphs("نماز", 1)));
}

TEST_F(EditTreeTest, EndAndHomeAreExchangedInRightToLeftTyping) {
  Type(KeysOf("علم"));
  Type("{End}");
  // Caret indexes count from the left of the screen, so the end of a right-to-left text is 0 and
  // its beginning is the text's length.
  EXPECT_EQ(box->Engine()->CaretIndex(), 0);
  Type("{Home}");
  EXPECT_EQ(box->Engine()->CaretIndex(), box->Engine()->GetTextLength());
}

TEST_F(EditTreeTest, EscapeHidesThePopupAndTellsTheListeners) {
  toolkittest::Recorder listener;
  listener.Make();
  // Only the notice of Escape passes this mask, so the keys typed next are not recorded.
  item->AddListener(&listener, 128);
  Type(KeysOf("علم") + "/");
  ASSERT_TRUE(box->IsPopupShown());
  Type("{Esc}");
  EXPECT_FALSE(box->IsPopupShown());
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), std::vector<int>{KxEditTree::kEscape});
}

TEST_F(EditTreeTest, TheTextStaysWithTheItemWhileHidden) {
  Type(KeysOf("علم") + "/");
  item->Destroy();
  // With no window left, the item answers from the text it took back, still in reading order and
  // with its separator.
  EXPECT_EQ(Bytes(item->GetText()), Bytes(Glyphs("علم", 1) + "\\"));
  item->Create(&host);
  box = dynamic_cast<KxEditTree*>(item->GetWindow());
  EXPECT_EQ(Bytes(box->GetEditText(foundation::Language::Arabic)), Bytes(Glyphs("علم", 1) + "\\"));
}

// The popup itself.

TEST_F(EditTreeTest, ThePopupFollowsTheMouseAndClosesOnTabOrAnOutsideRelease) {
  Type(KeysOf("علم") + "/");
  KxAutoComplete* popup = box->Popup();
  toolkittest::Recorder listener;
  listener.Make();
  popup->AddInform(&listener, 0xFFFF);
  InjectMouseMove(Row(1));
  InjectMouseMove(Row(2));
  PumpUntilIdle();
  // One notice for each row the mouse came to, two moves and so two notices.
  EXPECT_EQ(listener.Events(WM_AUTOCOMPLETE_NOTIFY), (std::vector<int>{8, 8}));
  EXPECT_EQ(popup->GetCurRow(), 2);
  // The pointer: the I-beam over the box, the arrow elsewhere.
  const RECT b = box->GetWindowRect();
  // The popup is still open while the pointer goes over the box, so the shape must follow the
  // place and not stay what the list set.
  InjectMouseMove({b.left + 10, b.top + 5});
  PumpUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_IBEAM));
  InjectMouseMove(Row(0));
  PumpUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
  // A release outside closes it.
  InjectMouseButton(WM_LBUTTONUP, {700, 500});
  PumpUntilIdle();
  EXPECT_FALSE(box->IsPopupShown());
  // Tab hides it too.
  Type("{BS}/");
  ASSERT_TRUE(box->IsPopupShown());
  popup->SendMessage(WM_KEYDOWN, VK_TAB, 1);
  MSG tab{popup, WM_KEYDOWN, VK_TAB, 1};
  // True means that the popup has used the key up, so the message loop would not hand Tab on.
  EXPECT_TRUE(popup->PreTranslateMessage(tab));
  EXPECT_FALSE(box->IsPopupShown());
}

TEST_F(EditTreeTest, AClickOnTheScrollBarKeepsThePopupOpen) {
  Type(KeysOf("علم") + "/");
  KxAutoComplete* popup = box->Popup();
  const RECT bar = popup->BarRect();
  // BarRect is in the popup's client coordinates, so the point, four above the bar's lower end, is
  // converted for the mouse.
  POINT p{(bar.left + bar.right) / 2, bar.bottom - 4};
  popup->ClientToScreen(p);
  // The click ends in a release that is not on a row. It is within the popup, though, so it must
  // not count as a release outside.
  InjectClick(p);
  PumpUntilIdle();
  EXPECT_TRUE(box->IsPopupShown());
}

TEST_F(EditTreeTest, WithoutClosingOnAPressOnlyTheReleaseOutsideClosesThePopup) {
  // The setting is changed while the item has no window, and the window made next takes it over.
  item->Destroy();
  item->SetCloseOnOutsidePress(false);
  item->Create(&host);
  box = dynamic_cast<KxEditTree*>(item->GetWindow());
  box->SetFocus();
  Type(KeysOf("علم") + "/");
  ASSERT_TRUE(box->IsPopupShown());
  // The press and the release are sent apart, to tell which of the two closes the popup.
  InjectMouseButton(WM_LBUTTONDOWN, {700, 500});
  PumpUntilIdle();
  EXPECT_TRUE(box->IsPopupShown());
  InjectMouseButton(WM_LBUTTONUP, {700, 500});
  PumpUntilIdle();
  EXPECT_FALSE(box->IsPopupShown());
  // Another application taking over closes it as well.
  Type("{BS}/");
  ASSERT_TRUE(box->IsPopupShown());
  InjectAppActivation(false);
  PumpUntilIdle();
  EXPECT_FALSE(box->IsPopupShown());
}

namespace {

// A Persian tree in the storage glyphs, whose ASCII letters are Latin: NOTES,
// کتاب and «کتاب NOTES» at the root (from the left, as trees hold names).
class StorageTree : public KxTreeData {
 public:
  // The third name is turned as a whole: storage glyphs hold its Latin word as SETON, so reversing
  // gives NOTES, a blank and then کتاب from the right, as it looks on the screen.
  StorageTree() : texts_{"NOTES", Reversed(Glyphs("کتاب", 0)), Reversed(Glyphs("کتاب NOTES", 0))} {}
  std::int32_t GetItemCount() override { return 3; }
  std::int32_t GetRootCount() override { return 3; }
  // A flat tree: the roots run 1, 2, 3 and then 0 for no more.
  std::int32_t GetNext(std::int32_t n) override { return n < 3 ? n + 1 : 0; }
  std::int32_t GetChild(std::int32_t) override { return 0; }
  std::int32_t GetPrev(std::int32_t n) override { return n > 1 ? n - 1 : 1; }
  const std::uint8_t* GetItemData(std::int32_t) override { return nullptr; }
  std::string_view GetItemText(std::int32_t n, int) override {
    return n >= 1 && n <= 3 ? std::string_view(texts_[static_cast<std::size_t>(n - 1)]) : std::string_view();
  }
  std::int32_t SetRootFilter(const KxBitSet&) override { return 3; }

 private:
  std::vector<std::string> texts_;
};

}  // namespace

// The typed text keeps a Latin run reversed (it reads left to right from
// the right); a Latin name's first letters typed still begin it.
TEST_F(EditTreeTest, ATypedPartOfALatinNameMakesItACandidate) {
  StorageTree names;
  // Uses the fixture's scroll bars, so the fixture's tree is destroyed before this one is created.
  auto persianTree = std::make_unique<KxTabTree>(bank.get(), "Names", 400, 100, 582, 400, &names, nullptr, hbar.get(),
                                                 vbar.get(), kPersianFont, foundation::Language::Persian, 5);
  auto persianItem =
      std::make_unique<edit::EditTreeItem>(bank.get(), "Named", 20, 60, 320, 90, persianTree.get(), kPersianFont,
                                           foundation::Language::Persian, foundation::Language::Persian, 1, 1, 0, 6);
  item->Destroy();
  tree->Destroy();
  persianTree->Create(&host);
  persianItem->Create(&host);
  auto* named = dynamic_cast<KxEditTree*>(persianItem->GetWindow());
  ASSERT_NE(named, nullptr);
  named->SetFocus();
  PumpUntilIdle();
  struct Case {
    std::string keys;
    std::vector<std::string> candidates;  // from the right, as the popup lists them
  };
  // A typed part is matched from the reading start of a name, so "no" finds NOTES but not کتاب
  // NOTES. With its blank, کتاب leaves out the node کتاب, which has none, and an x begins no name
  // at all.
  const std::vector<Case> cases = {
      {"{Caps}no{Caps}", {"SETON"}},
      {"{Caps}notes{Caps}", {"SETON"}},
      {KeysOf("کتاب "), {Glyphs("کتاب ", 0) + "SETON"}},
      {KeysOf("کتاب ") + "{Caps}n{Caps}", {Glyphs("کتاب ", 0) + "SETON"}},
      {"{Caps}x{Caps}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case starts from an empty box; otherwise its keys would add to the text of the case
    // before.
    named->Engine()->SetText("", false);
    Type(c.keys);
    std::vector<std::string> listed;
    KxSuperCollect* found = persianItem->Candidates();
    for (int i = 0; i < found->GetCount(); ++i) listed.emplace_back(found->GetKey(i, 100));
    EXPECT_EQ(listed, c.candidates);
  }
  // The item goes before the tree it follows, and both before TearDown, which knows only the
  // fixture's own items.
  persianItem->Destroy();
  persianTree->Destroy();
}
