// The wheel on the search page scrolls the pane under the pointer, not the
// pane with the focus: the word list and the hit text beside a focused hit
// list.
#include "controls/kxlistbox.h"
#include "searchpagefixture.h"
#include "toolkit/kxtablistbox.h"
#include "view/kxview.h"

namespace search::test {
namespace {

using WheelTest = SearchPageTest;

// The first visible line of a view item's window as (paragraph, line).
std::pair<std::int32_t, std::int32_t> Top(KxTabView* item) {
  KxView* view = item ? item->View() : nullptr;
  if (!view) return {-1, -1};
  const KxLineInfo& line = view->Data().GetLineInfo(view->Engine().GetFirstVisLine());
  return {line.parag, line.lineNo};
}

int TopRow(KxTabListBox* item) {
  auto* list = item && item->GetWindow() ? dynamic_cast<KxListBox*>(item->GetWindow()) : nullptr;
  return list ? list->TopRow() : -1;
}

POINT Middle(KxTabItem* item) {
  const RECT r = item->GetWindow()->GetWindowRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(WheelTest, TheWheelScrollsThePaneUnderThePointer) {
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  std::pair<std::int32_t, std::int32_t> hits{}, text{};
  int words = -1;
  script.push_back([] { TypePersian("دانش"); });
  script.push_back([this] {
    Enter();
    RunToEnd();
    ASSERT_GT(Page()->Search(0)->GetHitCount(), 20);
  });
  script.push_back([this] { Click(Page()->HitList()); });
  script.push_back([&] {
    ASSERT_TRUE(Page()->HitList()->HasFocus());
    hits = Top(Page()->HitList());
    text = Top(Page()->HitText());
    words = TopRow(Page()->WordList(0));
    ASSERT_GE(words, 0);
    InjectWheel(Middle(Page()->WordList(0)), -3 * WHEEL_DELTA);
  });
  script.push_back([&] {
    EXPECT_GT(TopRow(Page()->WordList(0)), words) << "the word list under the pointer";
    EXPECT_EQ(Top(Page()->HitList()), hits) << "the hit list with the focus";
    InjectWheel(Middle(Page()->HitText()), -3 * WHEEL_DELTA);
  });
  script.push_back([&] {
    EXPECT_GT(Top(Page()->HitText()), text) << "the hit text under the pointer";
    EXPECT_EQ(Top(Page()->HitList()), hits);
    EXPECT_TRUE(Page()->HitList()->HasFocus());
    InjectWheel(Middle(Page()->HitList()), -3 * WHEEL_DELTA);
  });
  script.push_back([&] { EXPECT_GT(Top(Page()->HitList()), hits) << "the hit list under the pointer"; });
  Run(script);
}

}  // namespace
}  // namespace search::test
