// The main window over the sample library: the start-up's order and
// progress, the splash of each language, the launcher's keys and the exit
// check with its answers.
#include "shellfixture.h"

#include <filesystem>

#include "platform/desktoprequests.h"
#include "platform/sysmetrics.h"
#include "shell/kxbasedlg.h"
#include "skins/skinregistry.h"
#include "skins/skintable.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"

namespace shell::test {
namespace {

using namespace platform;

TEST_F(ShellTest, TheStartUpRunsInItsOrderAndMovesTheBar) {
  MakeMain(foundation::Language::Persian);
  // The bar, drawn on the splash, seen after the bookmarks' step (65%):
  // olive blocks from the right end, the cream ground left of them.
  COLORREF nearRight = 0, nearLeft = 0;
  shell::Parts::Get().onStartStep = [&](const char* step, int progress) {
    steps.emplace_back(step, progress);
    if (std::string_view(step) != "bookmarks") return;
    const RECT w = main->GetWindowRect();
    Screen::Get().Composite();
    nearRight = Screen::Get().PixelAt(w.left + 340, w.top + 373);
    nearLeft = Screen::Get().PixelAt(w.left + 140, w.top + 373);
  };
  Run({});
  const std::vector<std::pair<std::string, int>> expected = {
      {"fonts", -1},      {"progress", 0},   {"bank", -1},     {"settings", -1}, {"research", -1},
      {"keyboard", 10},   {"print", 20},     {"temp", 25},     {"tooltip", -1},  {"skin", 35},
      {"help", 40},       {"tabstrip", 45},  {"util", 50},     {"folder", -1},   {"annotations", 55},
      {"highlights", 60}, {"bookmarks", 65}, {"pagehost", 70}, {"pagehost", 75}, {"pagehost", 80},
      {"pagehost", 85},   {"pagehost", 90},  {"pagehost", 95}, {"cursors", -1},  {"tabwindow", 100},
  };
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(nearRight, RGB(82, 78, 17));
  EXPECT_EQ(nearLeft, RGB(242, 238, 206));
  EXPECT_TRUE(std::filesystem::is_directory(research()));
  EXPECT_TRUE(main->ResearchUsable());
}

TEST_F(ShellTest, TheSplashIsTheLanguagesAndTheScreenIsCoveredAfterIt) {
  std::vector<std::vector<COLORREF>> titles;
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    MakeMain(foundation::kAllLanguages[language]);
    RECT splash{};
    std::vector<COLORREF> title;
    Run({[&] {
          // After the start-up the window covers the screen and the splash is gone.
          const RECT w = main->GetClientRect();
          EXPECT_EQ(w.Width(), 1024);
          EXPECT_EQ(w.Height(), 768);
          EXPECT_FALSE(main->IsStarting());
        }},
        {[&] {
          splash = main->GetWindowRect();
          Screen::Get().Composite();
          const skins::Rect r = skins::FindTable("splash")->FindCaption("title")->rect;
          for (int x = r.left; x < r.right; x += 3)
            title.push_back(Screen::Get().PixelAt(splash.left + x, splash.top + (r.top + r.bottom) / 2));
          // The olive frame of the splash's picture.
          EXPECT_EQ(Screen::Get().PixelAt(splash.left, splash.top), COLORREF(skins::kOlive));
        }});
    EXPECT_EQ(splash.Width(), 480);
    EXPECT_EQ(splash.Height(), 420);
    EXPECT_EQ(splash.left, (1024 - 480) / 2);
    titles.push_back(title);
    main.reset();
  }
  // Persian and Arabic name the program alike; English does not.
  EXPECT_NE(titles[0], titles[2]);
  EXPECT_NE(titles[1], titles[2]);
}

TEST_F(ShellTest, TheLaunchersKeys) {
  MakeMain(foundation::Language::English);
  auto focused = [&]() -> int {
    for (int i = 0; i < KxTavelDlg::kButtons; ++i)
      if (main->Button(i)->HasFocus()) return i;
    return -1;
  };
  Run({
      [&] { EXPECT_EQ(focused(), KxTavelDlg::kLibraryButton); },
      [&] { Press(VK_F4, false, true); },
      [&] { Press(VK_ESCAPE); },
      [&] {
        // Neither Alt+F4 nor Esc ends the window.
        EXPECT_TRUE(main->IsAlive());
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kOptionsButton);
        Press(VK_TAB, false, false, true);
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kLibraryButton);
        // Shift+Tab from the first button goes round to the last.
        main->Button(KxTavelDlg::kProgramButton)->SetFocus(true);
        Press(VK_TAB, false, false, true);
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kMinimiseButton);
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kProgramButton);
        // The minimise button takes no focus from the mouse; the others do.
        const RECT r = main->Button(KxTavelDlg::kMinimiseButton)->GetWindow()->GetWindowRect();
        InjectMouseMove({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kProgramButton);
        const RECT r = main->Button(KxTavelDlg::kHelpButton)->GetWindow()->GetWindowRect();
        InjectMouseMove({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      },
      [&] {
        EXPECT_EQ(focused(), KxTavelDlg::kHelpButton);
        Press('M');
      },
      [&] {
        EXPECT_TRUE(TakeMinimizeRequest());
        Press('X', false, true);
      },
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(main->IsAlive());
}

struct ExitCase {
  const char* name;
  bool saved;
  const char* file;
  std::vector<std::function<void(ShellTest&)>> answers;  // pressed with the box open
  bool ends;
  std::vector<std::string> calls;
};

class ExitCheck : public ShellTest {};

TEST_F(ExitCheck, AnswersToTheNotesQuestion) {
  const std::string chosen = research() + "/notes.txt";
  auto tabEnter = [](ShellTest&) {
    Press(VK_TAB);
    Press(VK_RETURN);
  };
  auto enter = [](ShellTest&) { Press(VK_RETURN); };
  auto escape = [](ShellTest&) { Press(VK_ESCAPE); };
  const ExitCase cases[] = {
      {"saved notes end at once", true, "Untitled", {}, true, {}},
      {"No ends without saving", false, "Untitled", {tabEnter}, true, {}},
      {"Cancel stays", false, "Untitled", {escape}, false, {}},
      {"Yes saves under the remembered name", false, "notes.txt", {enter}, true, {"Save"}},
      {"Yes with a failing save says so and stays", false, "notes.txt", {enter, escape}, false, {"Save"}},
      {"Yes on an untitled document asks for a name",
       false,
       "Untitled",
       {enter},
       true,
       {"SaveAs " + chosen + " 4098 reversed"}},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    shell::Parts::Get().askNotesFile = [&](Window*) { return std::optional(std::pair(chosen, 4098)); };
    std::vector<std::function<void()>> script = {[&] {
      notes_->saved = c.saved;
      notes_->name = c.file;
      notes_->saveWorks = std::string(c.name).find("failing") == std::string::npos;
      Press('X', false, true);
    }};
    for (const auto& answer : c.answers)
      script.push_back([&, answer] {
        ASSERT_NE(OpenBox(), nullptr);
        answer(*this);
      });
    // A window still open gets one more step to show it is.
    if (!c.ends) script.push_back([&] { EXPECT_TRUE(main->IsAlive()); });
    Run(script);
    EXPECT_EQ(result, c.ends ? 0 : -1);
    EXPECT_EQ(notes_->calls, c.calls);
    main.reset();
  }
}

TEST_F(ExitCheck, NoAnswerIsNeverYes) {
  MakeMain(foundation::Language::Persian);
  // The question is left open until the run dries up: the box answers -1.
  Run({[&] {
    notes_->saved = false;
    notes_->name = "notes.txt";
    Press('X', false, true);
  }});
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(notes_->calls.empty());
}

TEST_F(ShellTest, TheLibraryOpensThePageHostAndEscapeCloses) {
  MakeMain(foundation::Language::Arabic);
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_TRUE(main->PageHost()->IsAlive());
        EXPECT_FALSE(main->IsWindowEnabled());
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(main->PageHost()->IsAlive());
        EXPECT_TRUE(main->IsWindowEnabled());
      },
  });
}

}  // namespace
}  // namespace shell::test
