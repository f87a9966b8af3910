// The file dialog's plain message box and popup menu: keys answer them.
#include "edit/filedlgpopups.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "edit/editfixture.h"
#include "platform/screen.h"

using namespace platform;

namespace {

// Runs the steps one per idle turn of the popup's own loop.
class Steps {
 public:
  // The handler keeps a pointer to this object, so it must live until the popup returns. Each step
  // leaves the queue before it runs: a step that reached the idle handler again would otherwise be
  // run twice.
  explicit Steps(std::deque<std::function<void()>> steps) : steps_(std::move(steps)) {
    SetIdleHandler([this] {
      if (steps_.empty()) return false;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }
  // Without this the next idle turn would reach into a destroyed queue.
  ~Steps() { SetIdleHandler(nullptr); }

 private:
  std::deque<std::function<void()>> steps_;
};

}  // namespace

class FileDialogPopupsTest : public edittest::EditTest {};

TEST_F(FileDialogPopupsTest, TheMessageBoxAnswersItsButtonsAndEscape) {
  const auto language = foundation::Language::English;
  {
    // The steps must be in place before the call, which returns only once the box is answered.
    Steps steps({[] { InjectKeyPress(VK_RETURN); }});
    EXPECT_EQ(edit::ShowPlainMessage(&host, "Replace it?", 1, language), IDYES) << "Enter: the first button";
  }
  {
    Steps steps({[] { InjectKeyPress(VK_ESCAPE); }});
    EXPECT_EQ(edit::ShowPlainMessage(&host, "Replace it?", 1, language), IDNO) << "Escape: the last";
  }
  {
    Steps steps({[] { InjectKeyPress(VK_TAB); }, [] { InjectKeyPress(VK_RETURN); }});
    EXPECT_EQ(edit::ShowPlainMessage(&host, "Replace it?", 0, language), IDNO) << "Tab moves to No";
  }
  {
    // With no steps the handler returns false on its first turn, so the box's loop ends with no
    // key pressed.
    Steps steps({});
    EXPECT_EQ(edit::ShowPlainMessage(&host, "Gone", 3, language), IDOK) << "a loop that ends answers the last button";
  }
}

TEST_F(FileDialogPopupsTest, TheMenuTakesAnArrowAndEnterOrClosesOnEscape) {
  const std::vector<std::string> words = {"New folder", "Rename", "Delete"};
  {
    // The menu opens with no item chosen: the first Down lands on item 0, the second on item 1,
    // which Enter returns.
    Steps steps({[] { InjectKeyPress(VK_DOWN); }, [] { InjectKeyPress(VK_DOWN); }, [] { InjectKeyPress(VK_RETURN); }});
    EXPECT_EQ(edit::ShowPopupMenu(&host, words, {100, 100}, foundation::Language::English), 1);
  }
  {
    // A closed menu gives -1, since 0 is already the first item's answer.
    Steps steps({[] { InjectKeyPress(VK_ESCAPE); }});
    EXPECT_EQ(edit::ShowPopupMenu(&host, words, {100, 100}, foundation::Language::English), -1);
  }
}
