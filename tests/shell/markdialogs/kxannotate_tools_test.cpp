// The annotation page's editing buttons and its help, clicked and pressed
// as a user does on both pages: what the editor, the clipboard and the help
// receive, and that the research folder's texts stay as they were.
#include <functional>
#include <vector>

#include "annotatefixture.h"
#include "platform/focus.h"
#include "shell/parts.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxtabbutton.h"

namespace shell::test {
namespace {

using namespace platform;

// What the editor holds, without its closing NUL.
std::string Held(KxTabEditWin* editor) {
  char held[256] = {};
  const int n = editor->GetText(held, sizeof held - 1);
  return n > 0 ? std::string(held) : std::string();
}

std::string Clipboard() { return ground::HeadlessClipboard().GetText().value_or("(empty)"); }

// Copy, cut, paste, delete and the keyboard button on the new annotation's
// page and on the list's: each acts on the editor's text and leaves the
// editor with the keys; nothing is saved.
TEST_F(AnnotatePage, TheEditingButtonsActOnTheEditorAndKeepItsFocus) {
  struct Case {
    const char* name;
    bool list;
  };
  const Case cases[] = {{"new annotation", false}, {"list", true}};
  MakeMain();
  Bytes oldText, oldAddress;
  std::string whole, copied;
  std::vector<std::pair<Window*, KxTabEditWin*>> keyboards;
  std::vector<std::function<void()>> script = {[&] {
    MakePage();
    page->openKeyboard = [&](Window* parent, KxTabEditWin* editor) { keyboards.emplace_back(parent, editor); };
  }};
  for (const Case& c : cases) {
    const std::string p = c.list ? "list." : "editor.";
    const auto button = [this, p](const char* name) {
      return [this, p, name] { ClickPlace(*page, (p + name).c_str()); };
    };
    script.push_back([&] {
      WriteWorn();
      oldText = ReadBytes(Text());
      oldAddress = ReadBytes(Address());
      ground::HeadlessClipboard().Clear();
      keyboards.clear();
      c.list ? page->ShowAll() : page->AddNew(800, 0, 0);
    });
    script.push_back([&] { Type("AB"); });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      whole = Held(page->CurrentEditor());
      ASSERT_GE(whole.size(), 2u);
      page->CurrentEditor()->SelectAll();
    });
    script.push_back(button("copy"));
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      copied = Clipboard();
      EXPECT_NE(copied, "(empty)") << "copy put nothing on the clipboard";
      EXPECT_EQ(Held(page->CurrentEditor()), whole) << "copy changed the text";
    });
    script.push_back(button("cut"));
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Held(page->CurrentEditor()), "");
      EXPECT_EQ(Clipboard(), copied);
    });
    script.push_back(button("paste"));
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Held(page->CurrentEditor()), whole);
      page->CurrentEditor()->SelectAll();
    });
    script.push_back(button("delete"));
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Held(page->CurrentEditor()), "");
      EXPECT_EQ(Clipboard(), copied) << "delete is no cut";
      // The editor still has the keys after the buttons.
      Type("C");
    });
    script.push_back(button("keyboard"));
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Held(page->CurrentEditor()).size(), 1u) << "a key typed after the buttons went elsewhere";
      ASSERT_EQ(keyboards.size(), 1u);
      EXPECT_EQ(keyboards[0].first, page.get());
      EXPECT_EQ(keyboards[0].second, page->CurrentEditor());
      Press(VK_ESCAPE);
    });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(page->IsAlive());
      EXPECT_EQ(ReadBytes(Text()), oldText) << "an editing button saved";
      if (!c.list) {
        EXPECT_EQ(ReadBytes(Address()), oldAddress);
      }
    });
  }
  script.push_back([&] { main->PostMessage(WM_CLOSE, 0, 0); });
  Run(script);
}

// F1 asks the help for the focused item; the Help button's next click
// shows the help of the button clicked instead of working it.
TEST_F(AnnotatePage, FOneAndTheHelpButtonShowTheHelpOfWhatTheyPointAt) {
  struct RecordingHelp : toolkit::ContextHelp {
    void ShowTopic(int topic) override { topics.push_back(topic); }
    void ShowPopup(int id, POINT) override { popups.push_back(id); }
    bool HasTopic(int) const override { return true; }
    std::vector<int> topics, popups;
  } help;
  shell::Parts::Get().help = &help;
  struct Case {
    const char* name;
    bool list;
    bool f1;           // else the Help button, then a click on the copy button
    int topic, popup;  // what the help shows; 0 nothing
  };
  const Case cases[] = {
      // The dialog's own topic, whatever part is asked about.
      {"F1 in the new annotation's editor", false, true, toolkit::kMarkDialogsTopic, 0},
      {"Help, then Copy, on the new annotation", false, false, toolkit::kMarkDialogsTopic, 0},
      {"F1 in the list's editor", true, true, toolkit::kMarkDialogsTopic, 0},
      {"Help, then Copy, on the list", true, false, toolkit::kMarkDialogsTopic, 0},
  };
  MakeMain();
  std::vector<std::function<void()>> script = {[&] { MakePage(); }};
  for (const Case& c : cases) {
    const std::string p = c.list ? "list." : "editor.";
    script.push_back([&] {
      WriteWorn();
      help.topics.clear();
      help.popups.clear();
      ground::HeadlessClipboard().Clear();
      c.list ? page->ShowAll() : page->AddNew(801, 0, 0);
    });
    script.push_back([&] {
      // The editor, which has the keys, holds a word to copy.
      Type("AB");
      page->CurrentEditor()->SelectAll();
    });
    if (c.f1) {
      script.push_back([] { Press(VK_F1); });
    } else {
      script.push_back([&, p] { ClickPlace(*page, (p + "help").c_str()); });
      script.push_back([&, p] { ClickPlace(*page, (p + "copy").c_str()); });
    }
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(help.topics, c.topic ? std::vector<int>{c.topic} : std::vector<int>{});
      EXPECT_EQ(help.popups, c.popup ? std::vector<int>{c.popup} : std::vector<int>{});
      EXPECT_FALSE(ground::HeadlessClipboard().GetText()) << "the click for help copied";
      EXPECT_TRUE(page->IsAlive());
      Press(VK_ESCAPE);
    });
  }
  script.push_back([&] { main->PostMessage(WM_CLOSE, 0, 0); });
  Run(script);
}

}  // namespace
}  // namespace shell::test
