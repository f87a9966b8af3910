// An edit box following a text view's caret. (Apart from the list tests:
// the list layer and the view each define a palette of that name.)
#include "edit/editfixture.h"
#include "foundation/kxlistparag.h"
#include "view/kxview.h"

using namespace edittest;
using namespace platform;
using controlstest::RowList;

TEST_F(EditTest, AnEditFollowsTheParagraphOfAViewsCaret) {
  RowList rows({"alpha", "beta", "gamma"});
  KxListParag source(&rows);
  KxView view(&source, nullptr, nullptr, 0);
  ASSERT_TRUE(view.Create({10, 100, 300, 300}, &host, 30));
  auto number = MakeEdit(0, 3);
  auto text = MakeEdit(0, 0);
  host.SetFocus();
  view.AddListener(number.get(), 0xFFFF);
  view.AddListener(text.get(), 0xFFFF);
  view.GoTo(2, 0, true);
  PumpUntilIdle();
  EXPECT_EQ(number->GetInt(), 3);
  EXPECT_EQ(text->GetText(), "gamma");
}
