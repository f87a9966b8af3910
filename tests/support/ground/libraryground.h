#pragma once
// The fourth layer of the test ground, the one a screen test builds on:
// the program's main window over the sample library, on the services
// ground. The notes document is one whose answers the test sets, the
// start-up's steps are recorded, and the window runs by a script of steps,
// one per idle moment of whatever loop is running (so steps reach the page
// host and message boxes opened by earlier steps). A screen's test sets
// shell::Parts::Get().makePage to make its page in the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "shell/kxtavelapp.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/notesdoc.h"
#include "shell/parts.h"
#include "support/ground/servicesground.h"
#include "toolkit/kxmessagebox.h"
#include "view/kxview.h"

namespace ground {

// A notes document whose answers the test sets and whose calls it sees.
class FakeNotes : public shell::NotesDoc {
 public:
  bool saved = true;
  std::string name = "Untitled";
  bool saveWorks = true;
  bool saveAsWorks = true;
  std::size_t capacity = 1 << 20;
  std::string text;
  std::vector<std::string> calls;

  bool IsSaved() const override { return saved; }
  std::string GetFileName(bool) const override { return name; }
  bool Save(edit::Unkept) override {
    calls.push_back("Save");
    return saveWorks;
  }
  bool SaveAs(const std::string& path, int type, bool reverse) override {
    calls.push_back("SaveAs " + path + " " + std::to_string(type) + (reverse ? " reversed" : ""));
    return saveAsWorks;
  }
  bool InsertText(const char* t) override {
    if (text.size() + std::string_view(t).size() > capacity) return false;
    text += t;
    return true;
  }
  // Kept notes hold the text and the name, one line each; the program's
  // profile (each profile's own) remembers what each copy it kept holds,
  // as the notes' store beside it does.
  bool KeepUnsaved(const std::string& path) override {
    calls.push_back("KeepUnsaved " + path);
    std::ofstream out(path, std::ios::binary);
    out << name << "\n" << text;
    if (!out.flush()) return false;
    platform::AppProfile().WriteString(kKeptSection, path, name + "\n" + text);
    return true;
  }
  void ForgetKept(const std::string& path) override {
    calls.push_back("ForgetKept " + path);
    std::remove(path.c_str());
    platform::AppProfile().DeleteValue(kKeptSection, path);
  }
  bool IsOwnKeptCopy(const std::string& path) override {
    std::ifstream in(path, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.is_open() && platform::AppProfile().GetString(kKeptSection, path, "\x01") == kept;
  }
  // A copy a run of this profile kept in `path`, as the file holds it now.
  static void KeptByThisProfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    platform::AppProfile().WriteString(
        kKeptSection, path, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  static constexpr const char* kKeptSection = "Kept by the fake notes";
  shell::TakenBack TakeBackUnsaved(const std::string& path) override {
    calls.push_back("TakeBackUnsaved " + path);
    std::ifstream in(path, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t line = kept.find('\n');
    if (!in.is_open() || line == std::string::npos) return {edit::NotesFileStatus::Unreadable, {}};
    name = kept.substr(0, line);
    text = kept.substr(line + 1);
    saved = false;
    return {};
  }
};

// Keys as chords: modifiers down, the key pressed, modifiers up.
inline void Press(int vk, bool ctrl = false, bool alt = false, bool shift = false) {
  using namespace platform;
  if (ctrl) InjectKey(VK_CONTROL, true);
  if (alt) InjectKey(VK_MENU, true);
  if (shift) InjectKey(VK_SHIFT, true);
  InjectKeyPress(vk);
  if (shift) InjectKey(VK_SHIFT, false);
  if (alt) InjectKey(VK_MENU, false);
  if (ctrl) InjectKey(VK_CONTROL, false);
}

class LibraryGround : public ServicesGround {
 protected:
  void SetUp() override {
    ServicesGround::SetUp();
    shell::Parts& parts = shell::Parts::Get();
    parts.makeNotesDoc = [this] {
      auto notes = std::make_unique<FakeNotes>();
      notes_ = notes.get();
      return notes;
    };
    parts.onStartStep = [this](const char* step, int progress) { steps.emplace_back(step, progress); };
  }
  void TearDown() override {
    main.reset();
    ServicesGround::TearDown();
  }

  // The main window over the sample library in `language`.
  void MakeMain(foundation::Language language = foundation::Language::English) {
    main = std::make_unique<KxTavelDlg>(KxTavelDlg::Options{TAVELON_LIBRARY_DIR, language});
    ASSERT_EQ(main->StartError(), "");
  }

  // Makes the main window in each interface language at both screen sizes
  // and calls `each` with it; `tag` ("fa-1024") names that run's pictures.
  // The window is gone after each call.
  void InEveryLanguageAndSize(
      const std::function<void(foundation::Language language, platform::SIZE size, const std::string& tag)>& each) {
    const platform::SIZE sizes[] = {{1024, 768}, {1280, 1024}};
    for (const platform::SIZE size : sizes)
      for (const foundation::Language language : foundation::kAllLanguages) {
        const std::string tag = std::string(foundation::LanguageCode(language)) + "-" + std::to_string(size.cx);
        SCOPED_TRACE(tag);
        platform::Screen::Get().SetSize(size.cx, size.cy);
        MakeMain(language);
        each(language, size, tag);
        main.reset();
      }
  }

  // Runs the main window: its start-up on the virtual clock, then `script`
  // one step per idle moment; when the steps are done every loop ends.
  // `beforeStart` steps run while the splash is up, before the timer.
  void Run(std::vector<std::function<void()>> script, std::vector<std::function<void()>> beforeStart = {}) {
    std::size_t next = 0, early = 0;
    platform::SetIdleHandler([&] {
      if (early < beforeStart.size()) {
        beforeStart[early++]();
        return true;
      }
      if (main->IsStarting()) {
        const int wait = platform::IdleWaitMs();
        if (wait < 0) return false;
        platform::Clock::Advance(static_cast<std::uint32_t>(wait));
        return true;
      }
      if (next < script.size()) {
        script[next++]();
        return true;
      }
      return false;
    });
    platform::SetPreTranslateHook(KxTavelApp::PreTranslateMessage);
    result = main->Run();
    platform::SetPreTranslateHook(nullptr);
    platform::SetIdleHandler(nullptr);
    EXPECT_EQ(next, script.size()) << "the run ended before its steps did";
  }

  // The box's text is not cut: every line of it shows.
  static void ExpectWhole(KxMessageBox& box) {
    auto* view = dynamic_cast<KxView*>(box.GetDlgItem(KxMessageBox::kTextId));
    ASSERT_NE(view, nullptr);
    const platform::RECT area = view->GetClientRect();
    int width = area.Width(), height = 0;
    EXPECT_TRUE(view->CalcTextExtent(width, height, area.Height())) << "cut: " << box.CurrentText();
  }

  // The message box's window while it is shown, else null.
  KxMessageBox* OpenBox() const {
    KxTavelUtil* util = main ? main->Util() : nullptr;
    KxMessageBox* box = util ? util->GetMessageBox() : nullptr;
    return box && box->IsAlive() ? box : nullptr;
  }

  std::unique_ptr<KxTavelDlg> main;
  FakeNotes* notes_ = nullptr;
  std::vector<std::pair<std::string, int>> steps;
  int result = 0;
};

}  // namespace ground
