// The message box: what makes it refuse (-1), each button set's answers,
// Escape, Tab and Alt+F4, and a press released off its button.
#include <gtest/gtest.h>

#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "toolkit/kxmessagebox.h"
#include "toolkitfixture.h"

namespace toolkittest {
namespace {

using namespace platform;

// A pane that only keeps what it is given.
class NotingPane : public toolkit::TextPane {
 public:
  std::string text;
  void SetStyle(int, KxColor, KxColor, foundation::Language) override {}
  void SetText(const char* t) override { text = t; }
  bool Create(const RECT& rect, Window* parent, int id) override {
    if (window.IsAlive()) window.DestroyWindow();
    return window.Create("", "pane", WS_CHILD | WS_VISIBLE, rect, parent, id);
  }
  Window* GetWindow() override { return window.IsAlive() ? &window : nullptr; }
  int TextHeight() override { return height; }
  Window window;
  int height = 0;
};

class MessageBoxTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::SetTextPaneMaker([this] {
      auto pane = std::make_unique<NotingPane>();
      pane_ = pane.get();
      return pane;
    });
    background = SolidImage(364, 144, RGB(242, 238, 206));
    for (auto& face : faces) face = SolidImage(49, 29, RGB(200, 200, 150));
    box = std::make_unique<KxMessageBox>();
  }
  void TearDown() override {
    box.reset();
    toolkit::SetTextPaneMaker(nullptr);
    ToolkitTest::TearDown();
  }
  KxImage* F(int i) { return faces[static_cast<std::size_t>(i)].get(); }
  void Configure() {
    box->SetBackgrounds(background.get(), background.get(), background.get(), nullptr, foundation::kBlack);
    box->SetButtonRects({158, 95, 207, 124}, {183, 95, 232, 124}, {133, 95, 182, 124}, {208, 95, 257, 124},
                        {158, 95, 207, 124}, {108, 95, 157, 124});
    box->SetTextArea({33, 35, 292, 84}, 1, foundation::kWhite, foundation::kBlack, foundation::Language::English);
    box->SetCancelImages(F(0), F(1), F(2), nullptr);
    box->SetOkImages(F(0), F(1), F(2), nullptr);
    box->SetOkCancelImages(F(0), F(1), F(2), F(3), F(4), F(5), nullptr);
    box->SetYesNoImages(F(0), F(1), F(2), F(3), F(4), F(5), nullptr);
    box->SetYesNoCancelImages(F(0), F(1), F(2), F(3), F(4), F(5), F(6), F(7), F(8), nullptr);
  }
  // Shows the box and runs `steps` one per idle moment; the answer.
  int ShowWith(int set, std::vector<std::function<void()>> steps) {
    std::size_t next = 0;
    SetIdleHandler([&] {
      if (next == steps.size()) return false;
      steps[next++]();
      return true;
    });
    const int answer = box->Show("text", set);
    SetIdleHandler(nullptr);
    return answer;
  }
  int Focused() const {
    for (int i = 0; i < 3; ++i)
      if (box->Button(i) && GetFocus() == box->Button(i)) return i;
    return -1;
  }

  std::unique_ptr<KxBmp> background;
  std::array<std::unique_ptr<KxBmp>, 9> faces;
  std::unique_ptr<KxMessageBox> box;
  NotingPane* pane_ = nullptr;
};

TEST_F(MessageBoxTest, WhatItCannotShowItRefuses) {
  EXPECT_EQ(box->Show("text", KxMessageBox::kOk), -1);  // nothing configured
  Configure();
  EXPECT_EQ(box->Show(nullptr, KxMessageBox::kOk), -1);
  EXPECT_EQ(box->Show("text", 5), -1);
  box->SetTextArea({0, 0, 0, 0}, 1, foundation::kWhite, foundation::kBlack, foundation::Language::English);
  EXPECT_EQ(box->Show("text", KxMessageBox::kOk), -1);
  // An image setter given a null image changes nothing.
  EXPECT_EQ(box->SetOkImages(nullptr, F(1), F(2), nullptr), 0);
  // Without a pane to show text in, nothing can be said.
  toolkit::SetTextPaneMaker(nullptr);
  KxMessageBox bare;
  bare.SetBackgrounds(background.get(), background.get(), background.get(), nullptr, foundation::kBlack);
  bare.SetTextArea({33, 35, 292, 84}, 1, foundation::kWhite, foundation::kBlack, foundation::Language::English);
  bare.SetOkImages(F(0), F(1), F(2), nullptr);
  EXPECT_EQ(bare.Show("text", KxMessageBox::kOk), -1);
}

// A question asked while the box shows another is refused, and the one on
// screen keeps its text, its buttons and its answer.
TEST_F(MessageBoxTest, AQuestionWhileAnotherShowsIsRefused) {
  Configure();
  int second = 0;
  const int answer = ShowWith(KxMessageBox::kYesNo, {[&] {
                                second = box->Show("another", KxMessageBox::kOk);
                                EXPECT_EQ(box->CurrentText(), "text");
                                InjectKeyPress(VK_RETURN);
                              }});
  EXPECT_EQ(second, -1);
  EXPECT_EQ(answer, IDYES);
}

TEST_F(MessageBoxTest, EscapeAnswersBySet) {
  Configure();
  const int expected[] = {IDCANCEL, IDNO, IDCANCEL, IDOK, IDCANCEL};
  for (int set = 0; set <= 4; ++set)
    EXPECT_EQ(ShowWith(set, {[] { InjectKeyPress(VK_ESCAPE); }}), expected[set]) << set;
}

TEST_F(MessageBoxTest, TabGoesRoundTheButtonsAndEnterAnswers) {
  Configure();
  std::vector<int> seen;
  auto note = [&] { seen.push_back(Focused()); };
  const int answer =
      ShowWith(KxMessageBox::kYesNoCancel, {note, [] { InjectKeyPress(VK_TAB); }, note, [] { InjectKeyPress(VK_TAB); },
                                            note, [] { InjectKeyPress(VK_TAB); }, note,
                                            [] {
                                              InjectKey(VK_SHIFT, true);
                                              InjectKeyPress(VK_TAB);
                                              InjectKey(VK_SHIFT, false);
                                            },
                                            note, [] { InjectKey(VK_MENU, true); }, [] { InjectKeyPress(VK_F4); },
                                            [] { InjectKey(VK_MENU, false); }, [] { InjectKeyPress(VK_RETURN); }});
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 2}));
  // Alt+F4 did not close it; Enter answered for the focused Cancel button.
  EXPECT_EQ(answer, IDCANCEL);
  // One button: Tab keeps the focus on it.
  seen.clear();
  EXPECT_EQ(ShowWith(KxMessageBox::kOk, {note, [] { InjectKeyPress(VK_TAB); }, note, [] { InjectKeyPress(VK_SPACE); }}),
            IDOK);
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST_F(MessageBoxTest, AClickAnswersAndAPressReleasedElsewhereDoesNot) {
  Configure();
  auto centre = [&](int i) {
    const RECT r = box->Button(i)->GetWindowRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const int answer = ShowWith(KxMessageBox::kYesNo, {[&] {
                                                       InjectMouseMove(centre(0));
                                                       InjectMouseButton(WM_LBUTTONDOWN, centre(0));
                                                       InjectMouseMove({5, 5});
                                                       InjectMouseButton(WM_LBUTTONUP, {5, 5});
                                                     },
                                                     [&] { EXPECT_TRUE(box->IsAlive()); },
                                                     [&] {
                                                       InjectMouseMove(centre(1));
                                                       InjectClick(centre(1));
                                                     }});
  EXPECT_EQ(answer, IDNO);
  // The box takes the size of its background, centred on the screen.
  EXPECT_EQ(KxMessageBox::ButtonCount(KxMessageBox::kYesNoCancel), 3);
  EXPECT_EQ(KxMessageBox::AnswerOf(KxMessageBox::kCancelOnly, 0), IDCANCEL);
}

// A text taller than the text area makes the box taller by what it lacks:
// the pane and the background's middle grow, the buttons go down with the
// background's foot, and the box stays centred; never past the screen.
TEST_F(MessageBoxTest, ATextLongerThanItsAreaMakesTheBoxTaller) {
  Configure();
  ASSERT_NE(pane_, nullptr);
  const struct { int textHeight, growth; } cases[] = {{30, 0}, {49, 0}, {49 + 40, 40}, {5000, 768 - 144}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textHeight);
    pane_->height = c.textHeight;
    ShowWith(KxMessageBox::kYesNo, {[&] {
               EXPECT_EQ(box->Growth(), c.growth);
               const RECT on = box->GetWindowRect();
               EXPECT_EQ(on.Height(), 144 + c.growth);
               EXPECT_EQ(on.top, (768 - 144 - c.growth) / 2);
               EXPECT_EQ(pane_->window.GetWindowRect().Height(), 49 + c.growth);
               EXPECT_EQ(box->Button(0)->GetWindowRect().top - on.top, 95 + c.growth);
               InjectKeyPress(VK_RETURN);
             }});
  }
}

}  // namespace
}  // namespace toolkittest
