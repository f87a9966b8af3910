// Every reading screen in the three languages at the two screen sizes,
// written to the build's screens/reading for looking at: the three
// layouts, both chooser pages, the footnote pane, the reader, the text
// window, the footnote window and the brief. Each must show text.
#include "readingfixture.h"

#include <cstring>

#include "controls/kxtabtree.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "pages/reading/kxpavdlg.h"
#include "pages/reading/kxtextdlg.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "toolkit/kxtoolkitmessages.h"

namespace pages::test {
namespace {

using namespace platform;

// Runs one main window through a scripted chain of steps for each pairing of language index and
// screen width. A step usually presses a key or gives a command, and the step after it captures
// what that brought up, so the steps depend on their order. Each capture goes through one helper
// that checks the area's ink and writes the picture. The windows opened late in the script are
// held outside the steps, because one step creates them and a later one reads them.
class ReadingScreens : public ReadingTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ReadingScreens, EachScreenShowsItsText) {
  const auto [language, width] = GetParam();
  // Width 1024 pairs with height 768, and 1280 with 1024.
  const int height = width == 1024 ? 768 : 1024;
  ASSERT_TRUE(Screen::Get().SetSize(width, height));
  // Indexed by the same number as kAllLanguages, so both must keep one order or pictures get the
  // wrong language's name.
  const char* names[] = {"fa", "ar", "en"};
  // Language 1 at width 1280 gives "ar-1280-", so the first picture is named "ar-1280-min".
  const std::string tag = std::string(names[language]) + "-" + std::to_string(width) + "-";
  auto shot = [&](const char* name, const RECT& where) {
    // A non-fatal check: a screen with too little ink is still written, and the script goes on.
    EXPECT_GT(Ink(where), 300) << name;
    Write(tag + name);
  };
  // Looks up the active view at each call, so every shot measures the layout current at that step.
  auto viewRect = [&] { return ScreenRect(Page()->ActiveView()->GetWindow()); };
  const RECT whole{0, 0, width, height};
  MakeMain(foundation::kAllLanguages[language]);
  std::unique_ptr<KxPavDlg> notes;
  std::unique_ptr<KxTextDlg> text;
  Run({
      [&] { Press('L'); },
      [&] {
        Page()->OnSelectBook(1, language == 1 ? 7 : 1);
        Page()->ActiveView()->GetWindow()->SetFocus();
        Press(VK_NEXT);
      },
      [&] {
        shot("min", viewRect());
        const POINT mark = FindLink(Page()->ActiveView());
        // A negative x means no mark was found, and nothing is clicked.
        if (mark.x >= 0) InjectClick(mark);
      },
      [&] {
        shot("footnotes", whole);
        Press(VK_F5);
      },
      [&] {
        shot("max", viewRect());
        Press(VK_F5);
      },
      [&] { Press('C', true); },
      [&] { Press('M', true); },
      [&] {
        shot("title", ScreenRect(Page()->ActiveTree()->GetWindow()));
        Press('M', true);
      },
      [&] { Press('B', true); },
      [&] {
        shot("chooser-books", whole);
        Press('2', true);
      },
      [&] {
        shot("chooser-writers", whole);
        Press(VK_ESCAPE);
      },
      [&] { Page()->OnTabCommand(kButtonClick, KxTavelView::kBrief); },
      [&] {
        shot("brief", whole);
        Press(VK_ESCAPE);
      },
      [&] { Press(VK_F5, true); },
      [&] {
        shot("reader", whole);
        Press(VK_ESCAPE);
      },
      [&] {
        notes = std::make_unique<KxPavDlg>(main->Bank(), Page()->GetPavParag(), main->PageHost());
        // A negative last group falls back to group 0.
        notes->ShowGroup(Page()->LastFootnoteGroup() >= 0 ? Page()->LastFootnoteGroup() : 0);
      },
      [&] {
        shot("footnote-window", ScreenRect(notes->View()->GetWindow()));
        Press(VK_ESCAPE);
      },
      [&] {
        // A query as the search page hands it on: display glyphs (here a
        // few words of the book's title).
        const int book = Page()->CurrentBook();
        const std::string_view title = Provider().GetBookTitle(book, 0);
        // The length stops at the first NUL, or at the view's end if it has none, so padding never
        // reaches the converter.
        const std::string query = KxConverter::Program().Convert(
            std::string(title.data(), strnlen(title.data(), title.size())), foundation::kCodeDisplay, 0);
        text = std::make_unique<KxTextDlg>(main->Bank(), main->PageHost(), Page()->GetSource(), 12, book,
                                           Page()->GetViewItems(), Page()->GetPavParag(), query.c_str());
        // The next step runs while this call is still open, and its Escape closes the window;
        // query therefore outlives the dialog's use of its pointer.
        text->DoModal();
      },
      [&] {
        shot("text-window", ScreenRect(text->TextView()->GetWindow()));
        Press(VK_ESCAPE);
      },
      [&] {},
  });
}

// Three languages by two widths make six runs.
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, ReadingScreens,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1024, 1280)));

}  // namespace
}  // namespace pages::test
