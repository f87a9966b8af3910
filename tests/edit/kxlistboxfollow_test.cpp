// A list box following what is typed into an edit: the first entry that
// begins with the text, or the typed position in a number edit.
#include "controls/kxlistbox.h"
#include "edit/editfixture.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabscrollbar.h"

using namespace edittest;
using namespace platform;
using controlstest::RowList;

class ListFollowTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    ASSERT_TRUE(list.Create(0, {10, 100, 200, 300}, &host, 20));
  }
  RowList rows{{"apple", "apricot", "banana", "blueberry", "cherry"}};
  KxListBox list{&rows, 1, nullptr, false, foundation::Language::English, 0, 1};
};

TEST_F(ListFollowTest, TypingMovesToTheFirstEntryThatBeginsWithTheText) {
  auto edit = MakeEdit(0, 0);
  edit->AddInform(&list, KxEdit::kChanged);
  Type("b");
  EXPECT_EQ(list.GetCurRow(), 2);
  Type("l");
  EXPECT_EQ(list.GetCurRow(), 3);
  // A text that begins no entry beeps once and leaves the row.
  const int beeps = BeepCount();
  Type("x");
  EXPECT_EQ(list.GetCurRow(), 3);
  EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(ListFollowTest, ANumberEditMovesToThePosition) {
  auto edit = MakeEdit(0, 3);
  edit->AddInform(&list, KxEdit::kChanged);
  // A position beyond the rows (40) leaves the list where it was.
  struct Case {
    const char* keys;
    int row;
  } cases[] = {{"1", 0}, {"{BS}4", 3}, {"0", 3}, {"{BS}{BS}0", 0}};
  for (const Case& c : cases) {
    Type(c.keys);
    EXPECT_EQ(list.GetCurRow(), c.row) << c.keys;
  }
}

TEST_F(ListFollowTest, AListWithTheFocusDoesNotFollow) {
  auto edit = MakeEdit(0, 0);
  edit->AddInform(&list, KxEdit::kChanged);
  list.SetFocus();
  edit->Inner()->SetText("cherry", true);
  EXPECT_EQ(list.GetCurRow(), 0);
}

TEST_F(ListFollowTest, APooledListFollowsAnEditItem) {
  KxTabScrollBar bar(bank.get(), nullptr, 360, 20, 378, 200, 18, nullptr, nullptr, false, 0, 0, 10, 3, nullptr);
  KxTabListBox listItem(bank.get(), 200, 20, 360, 200, "Fruit", &rows, 1, &bar, 0, foundation::Language::English, 4, 1);
  KxTabEdit editItem(bank.get(), "Typed", 20, 20, 180, 50, kLatinFont, 40, 0, foundation::Language::Persian, 1, 5,
                     foundation::Language::English);
  editItem.AddItemListener(&listItem, KxEdit::kChanged);
  bar.Create(&host);
  listItem.Create(&host);
  editItem.Create(&host);
  editItem.GetWindow()->SetFocus();
  Type("ch");
  EXPECT_EQ(listItem.GetCurRow(), 4);
  editItem.Destroy();
  listItem.Destroy();
  bar.Destroy();
}
