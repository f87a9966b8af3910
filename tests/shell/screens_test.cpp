// The screens of the program's start, written under the build's screens/
// for a person to look at, in the three languages at 1024x768 and
// 1280x1024: the splash, the main screen, a lit face, the page host and
// the exit question; with a check of a few pixels of each.
#include "shellfixture.h"

#include <filesystem>

#include "shell/kxbasedlg.h"
#include "toolkit/kxtooltip.h"
#include "skins/skintable.h"
#include "toolkit/kxtabbutton.h"

namespace shell::test {
namespace {

using namespace platform;

class Screens : public ShellTest {
 protected:
  void Write(const std::string& name) {
    const std::string folderName = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
    std::filesystem::create_directories(folderName);
    EXPECT_TRUE(Screen::Get().WritePng(folderName + "/" + name + ".png")) << name;
  }
};

TEST_F(Screens, TheStartInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE size, const std::string& tag) {
    const RECT area{(size.cx - 800) / 2, (size.cy - 600) / 2, (size.cx + 800) / 2, (size.cy + 600) / 2};
    auto at = [](int x, int y) {
      Screen::Get().Composite();
      return Screen::Get().PixelAt(x, y);
    };
    Run({[&] {
           Write("main-" + tag);
           // The border's gold rule frames the area; the picture's olive frame lies inside it.
           EXPECT_EQ(at(area.left, area.top + 300), COLORREF(skins::kOlive));
           const RECT help = main->Button(KxTavelDlg::kHelpButton)->GetWindow()->GetWindowRect();
           InjectMouseMove({(help.left + help.right) / 2, (help.top + help.bottom) / 2});
         },
         [&] {
           // The lit face: a golden tint at its lower edge.
           const RECT help = main->Button(KxTavelDlg::kHelpButton)->GetWindow()->GetWindowRect();
           const COLORREF lit = at(help.left + 4, help.bottom - 4);
           EXPECT_GT(GetRValue(lit), GetBValue(lit) + 60);
           Write("hover-" + tag);
           // Resting there, the button's tip comes: the key first, then the words.
           AdvanceClock(300);
           EXPECT_TRUE(toolkit::Services::Get().toolTip->IsShown());
           Write("tip-" + tag);
           Press('L');
         },
         [&] {
           ASSERT_TRUE(main->PageHost()->IsAlive());
           Write("pagehost-" + tag);
           Press(VK_ESCAPE);
         },
         [&] {
           notes_->saved = false;
           Press('X', false, true);
         },
         [&] {
           KxMessageBox* box = OpenBox();
           ASSERT_NE(box, nullptr);
           const RECT r = box->GetWindowRect();
           EXPECT_EQ(r.Width(), 364);
           // The message's light-yellow field.
           EXPECT_EQ(at(r.left + 40, r.top + 80), RGB(255, 252, 226));
           Write("exit-" + tag);
           Press(VK_ESCAPE);
         }},
        {[&] { Write("splash-" + tag); }});
  });
}

}  // namespace
}  // namespace shell::test
