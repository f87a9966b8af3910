#include "shell/kxtavelapp.h"

#include <cstdio>
#include <filesystem>

#include "platform/instancelock.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "shell/kxtaveldlg.h"
#include "shell/shellservices.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtooltip.h"

using namespace platform;

bool KxTavelApp::PreTranslateMessage(MSG& msg) {
  // The tooltip looks only at keys and the mouse.
  if (KxToolTip* tip = toolkit::Services::Get().toolTip; tip && tip->IsAlive()) tip->RelayEvent(msg);
  return false;
}

int KxTavelApp::InitInstance(const Options& options) {
  auto report = [&](const std::string& text) {
    if (options.report)
      options.report(text);
    else
      std::fprintf(stderr, "tavelon: %s\n", text.c_str());
  };
  if (options.userProfile) SetRegistryKey("Zendar", "Tavelon");
  // One copy per user: the lock goes with this process however it ends.
  InstanceLock lock;
  if (lock.Acquire("Tavelon") == InstanceLockResult::AlreadyRunning) {
    InstanceLock::SignalHolder("Tavelon");
    report("Tavelon is already running.");
    return kAlreadyRunning;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.libraryFolder, error)) {
    report("The library folder " + options.libraryFolder + " is not a folder.");
    return kCannotStart;
  }
  shell::ShellServices::Install();
  int status = kDone;
  {
    KxTavelDlg main({options.libraryFolder, options.language});
    if (!main.StartError().empty()) {
      report(main.StartError());
      status = kCannotStart;
    } else {
      SetPreTranslateHook(PreTranslateMessage);
      main.Run();
      SetPreTranslateHook(nullptr);
    }
  }
  toolkit::Services::Get() = toolkit::Services{};
  shell::ShellServices::Uninstall();
  return status;
}
