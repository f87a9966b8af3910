#pragma once
// The shell tests' names for the library ground (support/ground/
// libraryground.h): the program's main window over the sample library on
// the shell's services. New tests take ground::LibraryGround directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "shell/notesdoc.h"
#include "shell/printrunner.h"
#include "shell/parts.h"
#include "shell/kxtavelapp.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/shellservices.h"
#include "shell/kxtvllang.h"
#include "support/ground/libraryground.h"
#include "support/scratchfolder.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"
#include "view/viewwindows.h"

namespace shell::test {

using ground::FakeNotes;
using ground::Press;
class ShellTest : public ground::LibraryGround {};

}  // namespace shell::test
