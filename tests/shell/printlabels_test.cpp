// Every label the print dialog shows reads whole, for every page's kind of
// printout, with a selection and without, in every interface language at
// both screen sizes: none is cut with the continuation mark, and none is
// drawn wider than its place (the Arabic «جميع النتائج» of the search
// page's hit texts lost its last letter). The progress window's labels too.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/editwindows.h"
#include "edit/kxstatic.h"
#include "foundation/kxfontmanager.h"
#include "foundation/textcut.h"
#include "platform/focus.h"
#include "platform/screen.h"
#include "shell/kxapppage.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvprnabort.h"
#include "shell/parts.h"
#include "shell/tavelprintrunner.h"
#include "shellfixture.h"
#include "support/drawnglyphs.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace shell::test {
namespace {

using namespace platform;

class KindPage : public KxAppPage {
 public:
  int GetExportKind(int& hasSelection) override {
    hasSelection = selection;
    return kind;
  }
  std::optional<std::string> GetSelText(int) override { return std::string("\\lr\\fa13@A text to print.\\p}"); }
  int kind = 0, selection = 0;
};

class PrintLabels : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    edit::RegisterEditWindows();
  }
  // Each label shown under `window`, its text whole and inside its place,
  // and drawn so on the screen.
  static void ExpectWhole(const Window& window, const std::string& where) {
    Screen::Get().Composite();
    for (const Window* child : window.Children()) {
      if (!child->IsWindowVisible()) continue;
      ExpectWhole(*child, where);
      const auto* label = dynamic_cast<const KxStatic*>(child);
      if (!label || !label->Text() || label->Text()->empty()) continue;
      const std::string& text = *label->Text();
      const foundation::Language language = label->Language();
      EXPECT_FALSE(text.ends_with(foundation::ContinuationMark(language))) << where << ": a label cut, now " << text;
      KxFontRecord font;
      ASSERT_TRUE(toolkit::Services::Get().LoadFont(label->FontNumber(), language, font));
      // What the label draws: as many of the glyphs that advance as its
      // place holds, and the marks on them.
      KxFontManager& fonts = *toolkit::Services::Get().fonts;
      int count = 0, width = 0;
      ASSERT_TRUE(fonts.GetFitCount(label->Room(), text, label->FontNumber(), language, count, width));
      const auto spacing = std::count_if(text.begin(), text.end(), [&](char c) {
        return !fonts.IsNonSpacing(static_cast<std::uint8_t>(c), label->FontNumber(), language);
      });
      EXPECT_EQ(count, spacing) << where << ": a place too narrow, " << text;
      // Every glyph in the label's place, as the font draws the text from
      // the left.
      std::string drawn = text;
      if (language != foundation::Language::English) std::reverse(drawn.begin(), drawn.end());
      EXPECT_TRUE(testing_support::FindDrawn(drawn, font, language, label->GetWindowRect(), std::nullopt))
          << where << ": drawn in part, " << text;
      EXPECT_LE(toolkit::TextWidth(text, font, language), label->Room()) << where << ": " << text;
    }
  }
};

TEST_F(PrintLabels, EveryLabelOfThePrintDialogIsWholeInEveryLanguageAndSize) {
  TavelPrintRunner runner;
  KindPage page;
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    shell::Parts::Get().printRunner = &runner;
    std::vector<std::function<void()>> script;
    for (int kind = 0; kind <= 15; ++kind)
      for (const int selection : {0, 1}) {
        script.push_back([&, kind, selection] {
          page.kind = kind;
          page.selection = selection;
          main->Util()->Print(page, main.get());
        });
        // The dialog's own loop runs the next step.
        script.push_back([&, kind, selection] {
          Window* dialog = GetActiveWindow();
          ASSERT_NE(dialog, nullptr);
          ASSERT_NE(dialog, main.get()) << "kind " << kind << " opened no dialog";
          ExpectWhole(*dialog, tag + " kind " + std::to_string(kind) + (selection ? " with a selection" : ""));
          // The search page's hit texts, as a picture to look at.
          if (kind == 7 && !selection) {
            const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
            std::filesystem::create_directories(pictures);
            Screen::Get().Composite();
            Screen::Get().WritePng(pictures + "/print-dialog-hit-texts-" + tag + ".png");
          }
          Press(VK_ESCAPE);
        });
      }
    script.push_back([&] {
      KxTvPrnAbort progress(main.get());
      ASSERT_TRUE(progress.CreateModeless());
      progress.Show();
      // A printout of thousands of pages.
      progress.SetPageRange(1, 9999);
      progress.SetPage(9998);
      PumpUntilIdle();
      ASSERT_NE(progress.Window(), nullptr);
      ExpectWhole(*progress.Window(), tag + " progress");
      Screen::Get().Composite();
      Screen::Get().WritePng(std::string(TAVELON_BUILD_DIR) + "/screens/shell/print-progress-thousands-" + tag +
                             ".png");
      progress.DestroyWindow();
    });
    Run(script);
  });
}

}  // namespace
}  // namespace shell::test
