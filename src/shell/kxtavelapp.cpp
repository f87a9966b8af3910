#include "shell/kxtavelapp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/devreport.h"
#include "platform/inplacesave.h"
#include "platform/instancelock.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/tempfiles.h"
#include "platform/userfolders.h"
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
  const std::string profile = Profile::DefaultPath("Zendar", "Tavelon");
  if (options.userProfile)
    SetRegistryKey("Zendar", "Tavelon",
                   options.leaveUserFiles ? Profile::Access::ReadOnly : Profile::Access::ReadWrite);
  // One copy per profile: the lock lies beside it (whatever runtime folder
  // each copy was given) and, in case nothing can be locked there, in the
  // state folder (which copies given different runtime folders share) and
  // the runtime folder; it goes with this process however it ends.
  InstanceLock lock;
  // Why this run keeps no notes against a crash; said once the start goes on.
  std::string keepNoNotes;
  if (!options.leaveUserFiles) {
    const bool besideProfile = options.userProfile && !profile.empty();
    const std::string folder = besideProfile ? std::filesystem::path(profile).parent_path().string() : std::string();
    if (!folder.empty()) CreatePrivateFolders(folder);
    // The user's state folder: a lock there always, and the runtime
    // folder's place without a runtime folder of the user's alone.
    const std::string fallback = besideProfile ? KxTavelDlg::DefaultSecondNotesPath() : std::string();
    switch (lock.Acquire("Tavelon", folder, fallback)) {
      case InstanceLockResult::Acquired:
        break;
      case InstanceLockResult::AlreadyRunning:
        InstanceLock::SignalHolder("Tavelon", folder, fallback);
        report("Tavelon is already running.");
        return kAlreadyRunning;
      case InstanceLockResult::Unavailable:
        // Another copy may run on this profile: this one writes nothing of
        // the notes it keeps over that copy's.
        keepNoNotes = "No lock tells whether another copy runs on this profile (" + lock.Trouble() +
                      "), so notes typed are not kept against a crash.";
        break;
    }
  }
  // Saves an end cut short while they wrote into a file are settled before
  // the start reads any file the program wrote for the user (the notes, the
  // marks): each file holds a whole text again. A save another run has in
  // progress is left to it.
  std::vector<platform::SettledSave> settledSaves;
  if (!options.leaveUserFiles) settledSaves = platform::SettleInterruptedSaves(platform::InPlaceSaveFolder());
  std::error_code error;
  if (!std::filesystem::is_directory(options.libraryFolder, error)) {
    report("The library folder " + options.libraryFolder + " is not a folder.");
    return kCannotStart;
  }
  // The run's own research folder, made for the user alone.
  std::string scratch;
  if (options.leaveUserFiles) {
    scratch = TempFolder() + "tavelon-run-XXXXXX";
    if (!::mkdtemp(scratch.data())) {
      report("No folder can be made for the run's marks in " + TempFolder() + ".");
      return kCannotStart;
    }
    AppProfile().WriteString("Setup", "ReSearchPath", scratch);
    // A move the user's run left unfinished is that run's to settle.
    AppProfile().DeleteValue("Setup", KxTavelDlg::kMovingKey);
  }
  shell::ShellServices::Install();
  int status = kDone;
  {
    // What the start-up check finds is held back: a refused start says one
    // line and nothing else; a start that goes on passes it on.
    std::vector<std::string> found;
    const foundation::DevReportHandler previous =
        foundation::SetDevReportHandler([&found](std::string_view text) { found.emplace_back(text); });
    KxTavelDlg main({options.libraryFolder, options.language});
    // A run that leaves the user's files alone keeps notes nowhere else.
    if (options.leaveUserFiles) main.SetSecondNotesFolder({});
    if (!keepNoNotes.empty()) main.KeepNoNotes();
    main.SetSettledSaves(std::move(settledSaves));
    foundation::SetDevReportHandler(previous);
    if (!main.StartError().empty()) {
      report(main.StartError());
      status = kCannotStart;
    } else {
      if (!keepNoNotes.empty()) report(keepNoNotes);
      for (const std::string& text : found) foundation::DevReport(text);
      SetPreTranslateHook(PreTranslateMessage);
      main.Run();
      SetPreTranslateHook(nullptr);
      // A start refused in a box is a failed start all the same, for
      // whatever started the program.
      if (main.StartRefused()) status = kCannotStart;
    }
  }
  toolkit::Services::Get() = toolkit::Services{};
  shell::ShellServices::Uninstall();
  if (!scratch.empty()) std::filesystem::remove_all(scratch, error);
  return status;
}
