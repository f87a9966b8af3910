#pragma once
// The program's pages as the program installs them over the library ground
// (src/app/programrun.cpp): the windows of lists, edits and editors, the
// host's pages, the notepad's document and its file dialog. For the tests
// of a page that needs the others (the notepad's copies) or of all of them
// (help from every page); their programs link tv_app.
#include <memory>

#include "controls/controlwindows.h"
#include "edit/editorwindows.h"
#include "edit/editwindows.h"
#include "pages/notepad/kxtavelnote.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/profile.h"
#include "programpages.h"
#include "shell/parts.h"

namespace ground {

inline void InstallProgramPages() {
  controls::RegisterControlWindows();
  edit::RegisterEditWindows();
  edit::RegisterEditorWindows();
  shell::Parts& parts = shell::Parts::Get();
  parts.makePage = MakeProgramPage;
  parts.makeNotesDoc = [] { return std::make_unique<pages::ShellNotesDocument>(platform::AppProfile()); };
  parts.askNotesFile = [](platform::Window* parent) { return pages::AskNotesFile(parent, false); };
}

}  // namespace ground
