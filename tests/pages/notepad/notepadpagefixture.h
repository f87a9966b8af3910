#pragma once
// The notepad page in the real program over the sample library, run
// headless, with the program's notes document: keys injected, the file
// dialog answered by typing a name into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/controlwindows.h"
#include "edit/editor/kxeditor.h"
#include "edit/editorwindows.h"
#include "edit/editwindows.h"
#include "edit/kxedit.h"
#include "edit/kxeditwin.h"
#include "edit/kxfiledlg.h"
#include "edit/kxtabeditor.h"
#include "controls/kxkeypad.h"
#include "pages/notepad/kxtavelfiledlg.h"
#include "pages/notepad/kxtavelnote.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "programpages.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/texts.h"
#include "shell/parts.h"
#include "shell/shellfixture.h"
#include "support/ground/programparts.h"

namespace notepad::test {

using Script = std::vector<std::function<void()>>;

class NotepadPageTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ground::InstallProgramPages();
  }

  KxBaseDlg* Host() const { return main->PageHost(); }
  KxTavelNote* Page() const { return dynamic_cast<KxTavelNote*>(Host()->PageAt(4)); }
  std::string Text() const {
    auto* window = dynamic_cast<KxEditWin*>(Page()->Editor()->GetWindow());
    return window ? std::string(window->Editor()->Text()) : std::string("(no editor window)");
  }
  static void Ctrl(int key) { ground::Press(key, true); }
  // The program's profile in a file of the scratch folder, as it is on
  // disk now (another process may have written it): what the notes keep
  // beside their copies lasts from one run to the next, as it does for a
  // user (a profile in memory keeps them in memory, and the next start
  // finds no copy its own).
  std::string ProfileOnDisk() {
    const std::string path = folder / "tavelon.profile";
    platform::SetAppProfile(std::make_unique<platform::Profile>(path));
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
    return path;
  }

  // The keep an interval started is written (it goes on away from the
  // interface's thread).
  void KeepWritten() const {
    if (auto* notes = dynamic_cast<pages::ShellNotesDocument*>(main->Util()->GetNotesDoc())) notes->FinishKeeping();
  }

  // L, Alt+5: the notepad page, its editor with the focus.
  Script OpenNotepad() {
    return {[] { ground::Press('L'); }, [] { ground::Press('5', false, true); },
            [this] {
              ASSERT_EQ(Host()->CurrentPage(), 4);
              ASSERT_NE(Page(), nullptr);
              ASSERT_NE(Page()->Editor()->GetWindow(), nullptr);
              // The user clicks into the text, which has the keys already.
              const platform::RECT r = Page()->Editor()->GetWindow()->GetWindowRect();
              platform::InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            }};
  }

  // At a start after notes were kept: the offer of text 239, Yes, then the
  // notepad with the notes taken back. Notes kept in the second place
  // (`elsewhere`) are first said to be there (text 244, naming it).
  Script TakeBackKeptNotes(bool elsewhere = false) {
    Script script;
    if (elsewhere)
      script.push_back([this] {
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_EQ(OpenBox()->CurrentText(),
                  KxTavelUtil::TextWith(shell::text::kNotesKeptElsewhere,
                                        KxTavelUtil::TailThatFits(KxTavelDlg::DefaultSecondNotesPath())));
        platform::InjectKeyPress(platform::VK_RETURN);
      });
    script.push_back([this] {
      ASSERT_NE(OpenBox(), nullptr);
      EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kNotesKept));
      platform::InjectKeyPress(platform::VK_RETURN);
    });
    const Script notepad = OpenNotepad();
    script.insert(script.end(), notepad.begin(), notepad.end());
    return script;
  }

  // Persian (layout 0 keys), a Latin run with digits, a line break,
  // Persian; one key a step, as a user types.
  static Script TypeMixedText() {
    Script script;
    auto chars = [&script](const std::string& keys) {
      for (char c : keys) script.push_back([c] { platform::InjectChar(c); });
    };
    chars("nhk ");
    script.push_back([] { Ctrl('L'); });
    chars("abc 12");
    script.push_back([] { Ctrl('L'); });
    chars(" ");
    script.push_back([] { platform::InjectKeyPress(platform::VK_RETURN); });
    chars("fhx");
    return script;
  }

  // The file dialog is up with its name edit in focus: a file name in it
  // (UTF-8, in any interface language), then Enter.
  static void AnswerFileDialog(const std::string& name) {
    KxFileDlg* dialog = FileDialog();
    ASSERT_NE(dialog, nullptr) << "the file dialog has the focus";
    dialog->SetTypedName(name);
    // Enter accepts the name from the name edit.
    platform::SetFocus(dialog->NameEdit());
    platform::InjectKeyPress(platform::VK_RETURN);
  }

  // The file dialog that holds the focus, or null.
  static KxFileDlg* FileDialog() {
    for (platform::Window* w = platform::GetFocus(); w; w = w->GetParent())
      if (auto* d = dynamic_cast<KxFileDlg*>(w)) return d;
    return nullptr;
  }

  // A click on format key `key` of the notepad's file dialog.
  static void ClickFormatKey(int key) {
    auto* dialog = dynamic_cast<KxTavelFileDlg*>(FileDialog());
    ASSERT_NE(dialog, nullptr) << "the notepad's file dialog is up";
    KxKeyPad* pad = dialog->FormatPad();
    ASSERT_NE(pad, nullptr);
    const platform::RECT r = pad->Keys()->keys.at(static_cast<std::size_t>(key));
    platform::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    pad->ClientToScreen(p);
    // Not a double click with a click of the dialog before (the clock stands
    // still between steps).
    platform::Clock::Advance(1000);
    platform::InjectClick(p);
  }

  // The folder the file dialog opens in: the scratch folder.
  void DialogInScratchFolder() const {
    std::string program = "C:" + folder.Path() + "/";
    for (char& c : program)
      if (c == '/') c = '\\';
    platform::AppProfile().WriteString("OpenSaveDlg", "CurPath", program);
  }

  // The format key the next save or open takes.
  static void ChooseFormat(int key) { platform::AppProfile().WriteInt("FileDialog", "Format", 4097 + key); }
};

}  // namespace notepad::test
