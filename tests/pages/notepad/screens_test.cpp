// The notepad's screens, written under the build's screens/notepad for a
// person to look at, in the three languages at 1024x768 and 1280x1024: the
// page with Persian text, a Latin run with digits and a second line, and the
// save, find, replace and options dialogs over it; with a check that the
// text is drawn in the editor.
#include <algorithm>
#include <filesystem>
#include <map>

#include "notepadpagefixture.h"
#include "platform/caret.h"
#include "platform/input.h"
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

// A Latin name typed with Caps Lock into the save dialog's name edit shows
// whole: capitals and all inside the edit's own height, and its last
// letter clear of the caret (the Persian and Arabic edits draw it in the
// English face, right to left).
TEST_F(NotepadScreens, ALatinNameInCapitalsShowsWholeInTheNameEdit) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    DialogInScratchFolder();
    Script script = OpenNotepad();
    script.push_back([] { Ctrl('E'); });
    // Caps N O T E S Shift+N Shift+O Space 1 2 . D O C Caps
    const auto key = [&script](int vk, bool shift = false) {
      script.push_back([vk, shift] { ground::Press(vk, false, false, shift); });
    };
    key(VK_CAPITAL);
    for (const char c : std::string("NOTES")) key(c);
    key('N', true);
    key('O', true);
    for (const int vk : {VK_SPACE, int{'1'}, int{'2'}}) key(vk);
    key(KeyForChar('.')->vk);
    for (const char c : std::string("DOC")) key(c);
    key(VK_CAPITAL);
    script.push_back([tag] {
      KxFileDlg* dialog = FileDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->TypedName(), "NOTESno 12.DOC");
      Write("name-in-capitals-" + tag);
      const KxSuperEdit& engine = *dialog->NameEdit()->Inner();
      const RECT client = engine.GetClientRect();
      RECT r = client;
      engine.ClientToScreen(r);
      // The rows and columns of the name's ink, the caret's column left out.
      POINT caret{};
      ASSERT_TRUE(GetCaretPos(&caret));
      Screen::Get().Composite();
      const Bitmap& frame = Screen::Get().Frame();
      // The paper: the colour most of the edit shows.
      std::map<COLORREF, int> colours;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ++colours[ToColorRef(frame.At(x, y))];
      const COLORREF paper = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                             })->first;
      int top = client.Height(), bottom = -1, right = -1;
      for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
          if (x == caret.x || ToColorRef(frame.At(r.left + x, r.top + y)) == paper) continue;
          top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
        }
      ASSERT_GE(bottom, 0) << "the name is drawn";
      EXPECT_GT(top, 0) << "the capitals' tops are cut";
      EXPECT_LT(bottom, client.Height() - 1) << "the name runs out of the edit's foot";
      EXPECT_LE(engine.LatinFont().height, client.Height());
      // The caret stands after the name's last letter, not on it.
      EXPECT_LT(caret.x, client.Width());
      EXPECT_GE(caret.x, engine.PosFromChar(engine.GetTextLength()));
      EXPECT_LT(right, caret.x);
      InjectKeyPress(VK_ESCAPE);
    });
    Run(script);
  });
}

// The start on a file the profile names whose bytes read two ways (a word
// of UTF-8 the program's own type takes for its glyphs): the notice over
// the launcher that says so, in each language.
TEST_F(NotepadScreens, TheStartSaysWhatTheProfilesFileSeems) {
  const std::string path = folder.Write("word.txt", "را");
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    AppProfile().WriteString("EdData", "EditorFileName", path);
    AppProfile().WriteInt("EdData", "Format", 4097);
    MakeMain(language);
    Run({[&] {
      ASSERT_NE(OpenBox(), nullptr) << "the start says nothing of the file";
      Write("start-file-look-" + std::string(foundation::LanguageCode(language)));
      InjectKeyPress(VK_RETURN);
    }});
    main.reset();
  }
}

}  // namespace
}  // namespace notepad::test
