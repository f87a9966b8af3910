// The annotation page's two screens over a worn research folder, written
// under the build's screens/marks for a person to read, in the three
// languages at 1024x768 and 1280x1024, with a check of their colours.
#include <filesystem>

#include "annotatefixture.h"
#include "platform/colorref.h"
#include "view/kxview.h"

namespace shell::test {
namespace {

using namespace platform;

void Write(const std::string& name) {
  const std::string folder = std::string(TAVELON_BUILD_DIR) + "/screens/marks";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(Screen::Get().WritePng(folder + "/" + name + ".png")) << name;
}

// Pixels of `colour` in a window's rectangle on the screen.
int Count(Window* w, COLORREF colour) {
  if (!w) return 0;
  Screen::Get().Composite();
  const RECT r = w->GetWindowRect();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += ToColorRef(Screen::Get().Frame().At(x, y)) == colour;
  return n;
}

// The list: rows in navy on cream, the chosen row white on grey-blue;
// the editor page with a typed text.
TEST_F(AnnotatePage, BothPagesInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    Run({[&] {
           WriteWorn();
           MakePage();
           page->ShowAll();
         },
         [&] {
           ASSERT_TRUE(page->IsAlive());
           Window* list = page->ListView()->View();
           // Three rows not chosen are text on the background.
           EXPECT_GT(Count(list, RGB(0, 20, 183)), 150) << "the rows' text is not navy";
           EXPECT_GT(Count(list, RGB(255, 252, 226)), 2000) << "no cream background";
           EXPECT_GT(Count(list, RGB(255, 255, 255)), 20) << "the chosen row has no white text";
           Write("annotate-list-" + tag);
           Press(VK_ESCAPE);
         },
         [&] { page->AddNew(600, 0, 0); }, [&] { Type("SALAM"); },
         [&] {
           EXPECT_GT(Count(page->CurrentEditor()->GetWindow(), RGB(0, 20, 183)), 20) << "no typed text";
           Write("annotate-editor-" + tag);
           Press(VK_ESCAPE);
         },
         [&] {
           page.reset();
           main->PostMessage(WM_CLOSE, 0, 0);
         }});
  });
}

}  // namespace
}  // namespace shell::test
