#pragma once
// The main window over the sample library with the program's own pages
// and mark dialogs, installed as the program installs them: for the tests
// that go through several pages and dialogs as a user does.
#include "markdialogs.h"
#include "shell/shellfixture.h"
#include "support/ground/programparts.h"

namespace apptest {

class ProgramPagesTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ground::InstallProgramPages();
    InstallMarkDialogs();
  }
  void TearDown() override {
    RemoveMarkDialogs();
    ShellTest::TearDown();
  }
};

}  // namespace apptest
