#include "programrun.h"

#include "annotationdialogs.h"
#include "markdialogs.h"
#include "printfile.h"
#include "programpages.h"

#include <cstdio>
#include <memory>
#include <string>

#include "controls/controlwindows.h"
#include "edit/editwindows.h"
#include "edit/editorwindows.h"
#include "pages/notepad/kxtavelnote.h"
#include "pages/notepad/shellnotesdocument.h"
#include "pages/reading/readingdialogs.h"
#include "platform/clock.h"
#include "platform/desktoprequests.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/sdl/sdldisplay.h"
#include "screenrun.h"
#include "shell/parts.h"
#include "shell/kxkeyboarddlg.h"
#include "edit/kxtabeditwin.h"
#include "shell/kxnotkeyboard.h"
#include "shell/kxtavelapp.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "shell/tavelprintrunner.h"
#include "toolkit/windowfactory.h"
#include "view/viewwindows.h"

using namespace platform;

namespace {

// Where the start-up went, for the start-up report.
struct StartTimes {
  long long window = -1, fonts = -1, drawn = -1, shown = -1;
  std::string steps;  // each start-up step and when it ended
};

// The annotation page's keyboard button (F4): the notes keyboard over the
// editor that has the focus.
void OpenAnnotationKeyboard(platform::Window* parent, KxTabEditWin* editor) {
  KxTavelDlg* main = shell::Program::Get().main;
  if (!editor || !main || !main->Bank()) return;
  KxNotKeyBoard keyboard(*main->Bank(), shell::EditorKeysOf(*editor), parent);
  keyboard.Run();
}

}  // namespace

int RunProgram(const CommandLine& line, std::chrono::steady_clock::time_point started) {
  auto msSinceStart = [&] {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
  };
  const bool headless = !line.screenshot.empty();
  std::unique_ptr<SdlDisplay> display;
  if (headless) {
    const ScreenSize size = line.size.value_or(ScreenSize{1024, 768});
    Screen::Get().SetSize(size.width, size.height);
  } else {
    display = OpenDisplay(line.size);
    if (!display) return 1;
    // A termination signal ends the run as a close does, without the
    // question nobody could answer: unsaved notes are kept for the next start.
    InstallEndSignals();
  }

  toolkit::RegisterToolkitWindows();
  view::RegisterViewWindows();
  controls::RegisterControlWindows();
  edit::RegisterEditWindows();
  edit::RegisterEditorWindows();
  shell::Parts& parts = shell::Parts::Get();
  parts.makeNotesDoc = [] { return std::make_unique<pages::ShellNotesDocument>(AppProfile()); };
  parts.askNotesFile = [](platform::Window* parent) { return pages::AskNotesFile(parent, false); };
  parts.askPrintFile = app::AskPrintFile;
  parts.makePage = MakeProgramPage;
  InstallMarkDialogs();
  parts.runKeyboard = shell::RunKeyboard;
  shell::TavelPrintRunner printRunner;
  parts.printRunner = &printRunner;
  // The annotation page, with the notes keyboard.
  app::AnnotationDialogs annotations(OpenAnnotationKeyboard);
  bool started_up = false;
  StartTimes times;
  long long lastStepFrame = -1000;
  parts.onStartStep = [&](const char* step, int progress) {
    if (std::string_view(step) == "fonts") times.fonts = msSinceStart();
    if (line.startupReport) times.steps += " " + std::string(step) + " " + std::to_string(msSinceStart());
    if (std::string_view(step) == "tabwindow") started_up = true;
    // On the desktop the splash's bar shows the steps that move it, a frame
    // at most every 16 ms: a frame for every step cost more than the steps.
    if (display && progress >= 0 && msSinceStart() - lastStepFrame >= 16) {
      display->Present();
      lastStepFrame = msSinceStart();
    }
  };

  std::size_t next = 0;
  bool written = false;
  int code = 0;
  if (headless) {
    SetIdleHandler([&] {
      if (!started_up) {
        // The start-up waits on its timer: let the virtual clock reach it.
        const int wait = IdleWaitMs();
        if (wait < 0) return false;
        Clock::Advance(static_cast<std::uint32_t>(wait));
        return true;
      }
      if (next < line.keys.size()) {
        InjectChord(line.keys[next++]);
        return true;
      }
      if (!written) {
        written = true;
        if (!Screen::Get().WritePng(line.screenshot)) {
          std::fprintf(stderr, "tavelon: cannot write %s\n", line.screenshot.c_str());
          code = 1;
        }
      }
      // Nothing more will come: every dialog's loop ends, then the program.
      return false;
    });
  } else {
    SetIdleHandler([&] {
      if (times.window < 0) times.window = msSinceStart();
      if (started_up && line.startupReport && times.drawn < 0) {
        times.drawn = msSinceStart();
        display->Present();
        times.shown = msSinceStart();
        std::printf(
            "start-up (ms from start): splash %lld, fonts %lld, main screen drawn %lld, first frame shown %lld\n",
            times.window, times.fonts, times.drawn, times.shown);
        std::printf("start-up steps (ms from start):%s\n", times.steps.c_str());
        std::fflush(stdout);
        PostQuitMessage(0);
        return true;
      }
      display->Present();
      // A window another program destroyed can show no question.
      return display->PumpEvents(IdleWaitMs()) || (RequestEnd(), true);
    });
  }
  KxTavelApp::Options options;
  options.libraryFolder = line.libraryFolder;
  options.language = line.language;
  // A picture of the screen reads the user's settings and leaves their
  // files, and a copy they have open, alone.
  options.leaveUserFiles = headless;
  const int status = KxTavelApp::InitInstance(options);
  SetIdleHandler(nullptr);
  parts = shell::Parts{};
  RemoveMarkDialogs();
  if (headless && status == 0 && !written) {
    // The keys ended the program (Alt+X) before its screen was written.
    std::fprintf(stderr, "tavelon: the program ended before its screen could be written\n");
    return 1;
  }
  return status != 0 ? status : code;
}
