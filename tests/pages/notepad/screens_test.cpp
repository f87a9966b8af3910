// The notepad's screens, written under the build's screens/notepad for a
// person to look at, in the three languages at 1024x768 and 1280x1024: the
// page with Persian text, a Latin run with digits and a second line, and the
// save, find, replace and options dialogs over it; with a check that the
// text is drawn in the editor.
#include <filesystem>

#include "notepadpagefixture.h"
#include "platform/paint.h"
#include "platform/screen.h"

namespace notepad::test {
namespace {

using namespace platform;

class NotepadScreens : public NotepadPageTest {
 protected:
  static void PaintNow() {
    for (int i = 0; i < 100 && FindWindowToPaint(); ++i) PumpMessage();
  }
  static void Write(const std::string& name) {
    PaintNow();
    const std::string out = std::string(TAVELON_BUILD_DIR) + "/screens/notepad";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(Screen::Get().WritePng(out + "/" + name + ".png")) << name;
  }
  // Pixels of the text's ink inside the editor's window.
  int InkInEditor() const {
    PaintNow();
    const RECT r = Page()->Editor()->GetWindow()->GetWindowRect();
    Screen::Get().Composite();
    const Bitmap& frame = Screen::Get().Frame();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ToColorRef(frame.At(x, y)) == RGB(0, 20, 183);
    return n;
  }
};

TEST_F(NotepadScreens, ThePageAndTheSaveDialogInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    DialogInScratchFolder();
    Script script = OpenNotepad();
    for (auto& step : TypeMixedText()) script.push_back(step);
    script.insert(script.end(), {[&, tag] {
                                   EXPECT_GT(InkInEditor(), 100) << "the typed text is drawn";
                                   EXPECT_EQ(Text().substr(0, 4), "\x9E\x82\xF2 ") << "the Persian word leads";
                                   Write("page-" + tag);
                                   Ctrl('E');
                                 },
                                 [tag] {
                                   Write("save-" + tag);
                                   InjectKeyPress(VK_ESCAPE);
                                 },
                                 [] { Ctrl('F'); },
                                 [tag] {
                                   for (char c : std::string("nhk")) InjectChar(c);
                                 },
                                 [tag] {
                                   Write("find-" + tag);
                                   InjectKeyPress(VK_ESCAPE);
                                 },
                                 [] { Ctrl('R'); },
                                 [tag] {
                                   Write("replace-" + tag);
                                   InjectKeyPress(VK_ESCAPE);
                                 },
                                 [] { Ctrl('T'); },
                                 [tag] {
                                   Write("options-" + tag);
                                   InjectKeyPress(VK_ESCAPE);
                                 }});
    Run(script);
  });
}

}  // namespace
}  // namespace notepad::test
