#pragma once
// The third layer of the test ground: the shell's services over the editor
// ground, as the program installs them at start-up:
//   services    the shell's (string conversions, collation, the page word
//               the data provider asks for, the query operators)
//   parts       the shell's replaceable parts empty
//   windows     the view's window factories beside the toolkit's
//   research    a scratch folder of the test's own as the research folder
//   state       the user's state folder ($XDG_STATE_HOME) in the scratch
//               folder, where notes go that the research folder cannot take
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/profile.h"
#include "shell/parts.h"
#include "shell/shellservices.h"
#include "support/ground/editorground.h"
#include "support/scratchfolder.h"
#include "view/viewwindows.h"

namespace ground {

class ServicesGround : public EditorGround {
 protected:
  void SetUp() override {
    EditorGround::SetUp();
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    view::RegisterViewWindows();
    shell::ShellServices::Install();
    shell::Parts::Get() = {};
  }
  void TearDown() override {
    shell::Parts::Get() = {};
    shell::ShellServices::Uninstall();
    EditorGround::TearDown();
  }

  std::string research() const { return folder / "research"; }

  testing_support::ScratchFolder folder;
};

}  // namespace ground
