// The edit, list and static items while they have no window (their
// windows belong to later layers): buffer sizes, late change events,
// conversions, history, saved rows and columns, reversed tooltips.
#include <gtest/gtest.h>

#include "convert/kxconvrt.h"
#include "foundation/kxmemcollect.h"
#include "foundation/kxsuperlist.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::ToolkitTest;

namespace {

// A window of the edit's type that answers for the edit layer's window.
class FakeEdit : public Window {};

}  // namespace

// Edits get a real window here only through the factory that SetUp registers; a test that never
// calls Create works on the item alone. Edit() builds an item on the fixture's bank, and the tests
// that need other constructor arguments build their own.
class EditItemTest : public ToolkitTest {
 protected:
  // The base runs first because it makes the toolkit's window factories fresh; the edit factory is
  // set after it and so stays in force for the test.
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::WindowFactory edits;
    // A window whose Create fails is dropped and the factory answers null, so no half-made window
    // reaches the edit.
    edits.make = [](Window* parent, int id) -> std::unique_ptr<Window> {
      auto w = std::make_unique<FakeEdit>();
      if (!w->Create("", "edit", WS_CHILD, toolkit::kPoolWindowRect, parent, id)) return nullptr;
      return w;
    };
    toolkit::SetWindowFactory(toolkit::kTypeEdit, edits);
  }
  // The language is an index into kAllLanguages, not an enum value. The name is the profile
  // section the edit's text is kept under; without one the edit starts with no saved text to
  // check.
  std::unique_ptr<KxTabEdit> Edit(int maxLength, int language = 0, const char* name = nullptr) {
    return std::make_unique<KxTabEdit>(bank.get(), name, 0, 0, 100, 20, 84, maxLength, 0,
                                       foundation::kAllLanguages[language], 0, 1, foundation::Language::Persian);
  }
};

// The text keeps one character less than the buffer size: 10 keeps 9, and 1 keeps none. A size of
// 0 or below falls back to a buffer of 200, hence 199.
TEST_F(EditItemTest, TheTextIsCutToTheBuffer) {
  struct Case {
    int maxLength;
    std::size_t kept;
  } cases[] = {{0, 199}, {-3, 199}, {10, 9}, {1, 0}, {300, 299}};
  // Longer than the largest buffer in the table (300), so the cut is reached in each case.
  const std::string longText(400, 'x');
  for (const Case& c : cases) {
    auto edit = Edit(c.maxLength);
    edit->SetText(longText.c_str());
    EXPECT_EQ(edit->GetText().size(), c.kept) << c.maxLength;
  }
  // Also what the profile holds.
  AppProfile().WriteString("Query", "Text", longText);
  // The constructor loads the profile's text by the same rule: 400 characters into a buffer of 20
  // leave 19.
  auto saved = Edit(20, 0, "Query");
  EXPECT_EQ(saved->GetText(), std::string(19, 'x'));
}

// The text's Latin letters, which the screen glyphs cannot tell, are kept
// in the profile beside it ("TextLatin") and come back with it; an older
// profile without them, and marks that do not fit the text, leave the text
// as its glyphs say.
TEST_F(EditItemTest, TheTextsLatinLettersAreKeptBesideIt) {
  const std::string text = "SETON \xE9";
  // One mark for each byte of the text: five for the letters of SETON, then false for the space
  // and for \xE9.
  const std::vector<bool> letters = {true, true, true, true, true, false, false};
  {
    // The block ends the edit's life, so the checks below see what is left in the profile and not
    // the state of a living item.
    auto edit = Edit(0, 1, "Query");
    edit->SetText(text.c_str());
    edit->StoreLatin(letters);
  }
  EXPECT_TRUE(AppProfile().GetBinary("Query", "TextLatin"));
  EXPECT_EQ(Edit(0, 1, "Query")->StoredLatin(), letters);
  {
    // Without marks the value goes.
    auto edit = Edit(0, 1, "Query");
    // This edit started with the marks stored above. Setting the text without a StoreLatin after
    // it drops them, although the text is the same.
    edit->SetText(text.c_str());
  }
  EXPECT_FALSE(AppProfile().GetBinary("Query", "TextLatin"));
  EXPECT_TRUE(Edit(0, 1, "Query")->StoredLatin().empty());
  // The length 2 is given because a string built from the bare literal would stop at the zero byte
  // and hold one byte only.
  for (const std::string& damaged : {std::string("\x60"), std::string("\x1F\x00", 2), std::string()}) {
    AppProfile().WriteBinary("Query", "TextLatin", damaged);
    auto edit = Edit(0, 1, "Query");
    EXPECT_EQ(edit->GetText(), text);
    EXPECT_TRUE(edit->StoredLatin().empty());
  }
}

// Without a window SetText answers 0 and the listener hears nothing, but the edit remembers the
// change and reports it from Create. The report uses the memory up, so a second Create on the same
// item sends no more.
TEST_F(EditItemTest, ATextSetWhileHiddenIsReportedOnceWhenShown) {
  auto edit = Edit(50);
  Recorder listener;
  listener.Make();
  edit->AddListener(&listener, 1);
  EXPECT_EQ(edit->SetText("abc"), 0);
  EXPECT_TRUE(listener.log.empty());
  edit->Create(&host);
  // Events gives the wParam of each matching message, so this checks both that event 1 came and
  // that it came once.
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), std::vector<int>{1});
  EXPECT_EQ(listener.log[0].lParam, reinterpret_cast<LPARAM>(edit.get()));
  edit->Destroy();
  edit->Create(&host);
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), std::vector<int>{1});
  edit->Destroy();
  // A disabled edit tells nobody.
  edit->Enable(false);
  edit->NotifyListeners(1);
  // The log takes any message in the recorder's range, so a size of 1 also shows that Destroy and
  // Enable sent nothing.
  EXPECT_EQ(listener.log.size(), 1u);
}

TEST_F(EditItemTest, TextInAnotherLanguageIsConverted) {
  auto edit = Edit(50, 0);
  edit->SetText("12 ab");
  EXPECT_EQ(edit->GetTextAs(foundation::Language::Persian), "12 ab");
  // The expected text comes from the program's own converter. The test therefore fixes which
  // conversion the edit asks for, not what the converter's tables give.
  EXPECT_EQ(edit->GetTextAs(foundation::Language::Arabic), KxConverter::Program().Convert("12 ab", 52, 1, 0, 0));
  EXPECT_EQ(edit->GetTextAs(foundation::Language::English), KxConverter::Program().Convert("12 ab", 76, 1, 0, 0));
}

// The entry's key "abc" becomes the stored text "cba". An index that names no entry changes
// neither the text nor anything else checked here.
TEST_F(EditItemTest, AHistoryEntryIsTakenReversed) {
  auto* list = new KxMemCollect(100, 0, nullptr);
  list->Add("first", foundation::CollectFull::EvictLast);
  list->Add("abc", foundation::CollectFull::EvictLast);
  auto edit =
      std::make_unique<KxTabEdit>(bank.get(), nullptr, 0, 0, 100, 20, 3, 84, 50, 0, foundation::Language::Persian, 0,
                                  list, true, 1, 2, -1, -1, 1, foundation::Language::Persian);
  // The list decides where an entry stands, so the index is looked up by key instead of taken from
  // the order of the Add calls.
  int index = -1;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetKey(i, 100) == "abc") index = i;
  // Stops the test here if the entry is missing, before -1 could be passed on as an index.
  ASSERT_GE(index, 0);
  edit->SelectHistoryItem(index);
  EXPECT_EQ(edit->StoredText(), "cba");
  EXPECT_EQ(edit->GetHistoryIndex(), index);
  edit->SelectHistoryItem(0x8000);
  EXPECT_EQ(edit->StoredText(), "cba") << "bit 15 set: ignored";
  edit->SelectHistoryItem(5);
  EXPECT_EQ(edit->StoredText(), "cba") << "past the end: ignored";
}

// The edit is built with mode 0 and no list, and makes a list of its own. Asking for mode 0 again
// keeps that list object and clears its entries.
TEST_F(EditItemTest, SettingTheSameHistoryModeAgainEmptiesTheList) {
  auto edit =
      std::make_unique<KxTabEdit>(bank.get(), "Find", 0, 0, 100, 20, 0, 84, 50, 0, foundation::Language::Persian, 0,
                                  nullptr, false, 1, 2, -1, -1, 1, foundation::Language::Persian);
  KxSuperCollect* list = edit->History();
  ASSERT_NE(list, nullptr);
  list->Add("word", foundation::CollectFull::EvictLast);
  edit->SetHistory(0, nullptr, true);
  // The object must be the same one, since the count below is read through the old pointer.
  EXPECT_EQ(edit->History(), list);
  EXPECT_EQ(list->GetCount(), 0);
  // The history's profile section is "Hist" followed by the edit's name.
  EXPECT_EQ(edit->HistorySection(), "HistFind");
}

// Zero is kept as an empty text, so the text alone does not tell a zero from a field never filled.
// The buffer of 6 has room for five characters, enough for the four digits of 4096.
TEST_F(EditItemTest, NumbersAreKeptAsTextInTheItemsLanguage) {
  auto number = std::make_unique<KxTabEdit>(bank.get(), nullptr, 0, 0, 50, 20, 84, 6, 3, foundation::Language::English,
                                            0, 1, foundation::Language::English);
  number->SetInt(4096);
  EXPECT_EQ(number->GetText(), "4096");
  EXPECT_EQ(number->GetInt(), 4096);
  number->SetInt(0);
  EXPECT_EQ(number->GetText(), "");
}

// The list boxes here read their rows from a small in-memory list, and a scroll bar is handed to
// them at construction.
class ListItemTest : public ToolkitTest {
 protected:
  // A sorted list of `n` entries.
  class Rows : public KxSuperList {
   public:
    // The names are in text order only up to ten entries: "row10" would sort before "row2". The
    // base's count_ has to agree with the number of texts.
    explicit Rows(int n) {
      for (int i = 0; i < n; ++i) texts_.push_back("row" + std::to_string(i));
      count_ = n;
    }
    // The views point into texts_, which does not change after construction, so they stay valid as
    // long as the list lives. The index is not checked and must lie in 0 to n - 1.
    std::string_view GetText(int32_t i) override { return texts_[static_cast<std::size_t>(i)]; }
    std::string_view GetItemText(int32_t i) override { return texts_[static_cast<std::size_t>(i)]; }
    std::string_view GetKey(int32_t i, size_t) override { return texts_[static_cast<std::size_t>(i)]; }

   private:
    std::vector<std::string> texts_;
  };
};

// With three rows, the saved rows 5 and -1 both fall back to row 0. Row 2 with delta 1 is taken as
// saved. Row 1 with delta 2 keeps the current row and makes it the first one shown, so it is not
// scrolled out above the view.
TEST_F(ListItemTest, SavedRowsAreKeptInsideTheList) {
  struct Case {
    int curSel, delta, expectCur, expectFirst;
  } cases[] = {{5, 0, 0, 0}, {2, 1, 2, 1}, {1, 2, 1, 1}, {-1, 0, 0, 0}};
  Rows rows(3);
  for (const Case& c : cases) {
    // Both values must be in the profile before the list box is built, as its constructor reads
    // them from the section of its name.
    AppProfile().WriteInt("Words", "CurSel", c.curSel);
    AppProfile().WriteInt("Words", "Delta", c.delta);
    // Declared before the list box that gets its address, and therefore destroyed after it.
    KxTabScrollBar bar(bank.get(), nullptr, 0, 0, 16, 100, 0, nullptr, nullptr, false, 0, 0, 10, 1, nullptr);
    KxTabListBox list(bank.get(), 0, 0, 100, 100, "Words", &rows, 84, &bar, 0, foundation::Language::Persian, 1, 0);
    EXPECT_EQ(list.GetCurRow(), c.expectCur) << c.curSel << "," << c.delta;
    EXPECT_EQ(list.FirstRow(), c.expectFirst) << c.curSel << "," << c.delta;
    // The maximum is the last row's index, 3 - 1 = 2, not the number of rows.
    EXPECT_EQ(bar.Max(), 2) << "the bar runs over the rows";
  }
}

TEST_F(ListItemTest, NineColumnsAtMostAndADefaultColumnOfTheFullWidth) {
  Rows rows(3);
  KxTabScrollBar bar(bank.get(), nullptr, 0, 0, 16, 100, 0, nullptr, nullptr, false, 0, 0, 10, 1, nullptr);
  // The third number is the right edge, not a width, so the default column below is 130 - 10 = 120
  // wide.
  KxTabListBox plain(bank.get(), 10, 10, 130, 100, nullptr, &rows, 84, &bar, 0, foundation::Language::Persian, 1, 0);
  plain.Create(&host);
  ASSERT_EQ(plain.ColumnCount(), 1);
  EXPECT_EQ(plain.Column(0).width, 120);
  EXPECT_EQ(plain.Column(0).type, 2);
  EXPECT_EQ(plain.Column(0).palette.colors[2], foundation::kRed);
  // The background is compared with the system's window colour, not with a constant, so the check
  // holds under other colour settings.
  EXPECT_EQ(plain.Column(0).palette.colors[0], KxColor(GetSysColor(COLOR_WINDOW)));
  plain.Destroy();

  KxTabListBox columns(bank.get(), 10, 10, 130, 100, nullptr, &rows, 84, &bar, 0, foundation::Language::Persian, 1, 0);
  const KxColor colors[12] = {};
  // AddColumn answers 1 while there is room and 0 for the tenth. Ten columns of 10 would still fit
  // in the width of 120, so it is the count that refuses the last one.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(columns.AddColumn(0, 10, 84, foundation::Language::Persian, colors, 0), 1) << i;
  EXPECT_EQ(columns.AddColumn(0, 10, 84, foundation::Language::Persian, colors, 0), 0);
  EXPECT_EQ(columns.ColumnCount(), 9);
}

TEST_F(ListItemTest, OptionsAreKeptInTheirOwnOrder) {
  Rows rows(1);
  KxTabScrollBar bar(bank.get(), nullptr, 0, 0, 16, 100, 0, nullptr, nullptr, false, 0, 0, 10, 1, nullptr);
  KxTabListBox list(bank.get(), 0, 0, 100, 100, nullptr, &rows, 84, &bar, 0, foundation::Language::Persian, 1, 0);
  EXPECT_EQ(list.Option(1), 1);
  EXPECT_EQ(list.Option(2), 1);
  EXPECT_EQ(list.Option(3), 0);
  // Seven different values, so two options stored in each other's place would show; option n must
  // give 10 + n.
  list.SetOptions(11, 12, 13, 14, 15, 16, 17);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(list.Option(n), 10 + n);
}

// The tooltip is the text with its characters in reverse order, digits included, and follows a
// later SetText. The last constructor argument turns this on; without it there is no tooltip,
// which reads as null and not as an empty string.
TEST_F(ToolkitTest, AStaticCanShowItsTextReversedAsItsTooltip) {
  KxTabStatic label(bank.get(), 0, 0, 100, 20, "abc 12", 89, foundation::Language::Persian, foundation::kWhite,
                    foundation::kBlack, 2, nullptr, 0, 0, 1, true);
  EXPECT_STREQ(label.GetToolTip(), "21 cba");
  label.SetText("xyz");
  EXPECT_STREQ(label.GetToolTip(), "zyx");
  KxTabStatic plain(bank.get(), 0, 0, 100, 20, "abc", 89, foundation::Language::Persian, foundation::kWhite,
                    foundation::kBlack, 2, nullptr, 0, 0, 1, false);
  EXPECT_EQ(plain.GetToolTip(), nullptr);
  EXPECT_EQ(plain.SetText("new"), 0) << "no window: nothing answers";
}
