// The query edit's history drop-down after a search: it hangs from the
// edit, at its left edge and just below it, in every interface language
// and screen size, with the query just searched for in it.
#include <gtest/gtest.h>

#include <string>

#include "controls/kxhistdlg.h"
#include "edit/kxedit.h"
#include "foundation/kxsupercollect.h"
#include "platform/input.h"
#include "searchpagefixture.h"

namespace search::test {
namespace {

using namespace platform;

class HistoryDropDownTest : public SearchPageTest {
 protected:
  KxEdit* QueryWindow() const { return dynamic_cast<KxEdit*>(Page()->QueryEdit()->GetWindow()); }
};

TEST_F(HistoryDropDownTest, TheButtonOpensTheHistoryUnderTheQueryEdit) {
  InEveryLanguageAndSize([this](foundation::Language, SIZE size, const std::string&) {
    RECT edit{}, dropDown{};
    int entries = -1;
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian("دانش"); });
    script.push_back([&] {
      Enter();
      RunToEnd();
    });
    // The search took the focus from the edit; its button opens the
    // history wherever the focus is.
    script.push_back([&] {
      KxEdit* box = QueryWindow();
      ASSERT_NE(box, nullptr);
      const RECT button = box->ButtonRect();
      POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
      box->ClientToScreen(middle);
      InjectClick(middle);
    });
    // The drop-down runs its own loop: this step runs inside it.
    script.push_back([&] {
      KxEdit* box = QueryWindow();
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->OpenDropDown(), nullptr);
      edit = box->GetWindowRect();
      dropDown = box->OpenDropDown()->GetWindowRect();
      entries = box->History() ? box->History()->GetCount() : 0;
      shell::test::Press(VK_ESCAPE);
    });
    Run(script);
    EXPECT_EQ(dropDown.left, edit.left);
    EXPECT_EQ(dropDown.top, edit.bottom);
    EXPECT_GT(dropDown.Width(), 0);
    EXPECT_GT(dropDown.Height(), 0);
    EXPECT_GE(dropDown.left, 0);
    EXPECT_LE(dropDown.right, size.cx);
    EXPECT_LE(dropDown.bottom, size.cy);
    EXPECT_GE(entries, 1) << "the query searched for is in the history";
  });
}

}  // namespace
}  // namespace search::test
