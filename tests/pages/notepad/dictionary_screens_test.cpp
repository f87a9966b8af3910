// The dictionary page's screen, written under the build's
// screens/dictionary for a person to look at, in the three languages at
// 1024x768 and 1280x1024: a headword typed into the search field, the list
// on it and its entry beside it; with a check that list and entry are drawn.
#include <filesystem>

#include "dictionarypagefixture.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "view/kxtabview.h"

namespace dictionary::test {
namespace {

using namespace platform;

class DictionaryScreens : public DictionaryPageTest {
 protected:
  static void PaintNow() {
    for (int i = 0; i < 100 && FindWindowToPaint(); ++i) PumpMessage();
  }
  static void Write(const std::string& name) {
    PaintNow();
    const std::string out = std::string(TAVELON_BUILD_DIR) + "/screens/dictionary";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(Screen::Get().WritePng(out + "/" + name + ".png")) << name;
  }
  // Pixels of the ink colour inside an item's window.
  static int InkIn(KxTabItem* item) {
    PaintNow();
    const RECT r = item->GetWindow()->GetWindowRect();
    Screen::Get().Composite();
    const Bitmap& frame = Screen::Get().Frame();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ToColorRef(frame.At(x, y)) != RGB(255, 252, 226);
    return n;
  }
};

TEST_F(DictionaryScreens, AnEntryInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    Script script = OpenDictionary();
    script.insert(script.end(), {[this] {
                                   Page()->SearchEdit()->SetText("");
                                   Click(Page()->SearchEdit());
                                 },
                                 [] { TypePersian("کتاب"); },
                                 [&, tag] {
                                   ASSERT_GT(Page()->Entries()->GetParagCount(), 0);
                                   EXPECT_GT(InkIn(Page()->EntryView()), 200) << "the entry is drawn";
                                   EXPECT_GT(InkIn(Page()->List()), 200) << "the headwords are drawn";
                                   Write("page-" + tag);
                                 }});
    Run(script);
  });
}

}  // namespace
}  // namespace dictionary::test
