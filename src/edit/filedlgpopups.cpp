/*
 * Sizes and places two modal popups and turns the way they end into a plain result. The message
 * text is laid out twice: in ShowPlainMessage to find how large the window must be, and in
 * OnInitDialog against the client area it got. ButtonsOf is the table that buttons, clicks and
 * keys share: a button's control id is its index there plus one, whichever side it stands on. The
 * popup menu draws and chooses by itself and gets its rectangle here.
 */
#include "edit/filedlgpopups.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "edit/namedmessage.h"
#include "platform/brush.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/focus.h"
#include "platform/sysmetrics.h"
#include "skins/skintext.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using foundation::Language;

namespace edit {

namespace {

constexpr KxColor kPanel{242, 238, 206};
constexpr KxColor kInk{0, 0, 0};

// The buttons of a set: their words (UTF-8) and answers.
struct SetButton {
  const char* word[foundation::kLanguageCount];
  int answer;
};
constexpr SetButton kYes{{"بله", "نعم", "Yes"}, platform::IDYES};
constexpr SetButton kNo{{"خیر", "لا", "No"}, platform::IDNO};
constexpr SetButton kOkButton{{"تأیید", "موافق", "OK"}, platform::IDOK};
constexpr SetButton kCancel{{"انصراف", "إلغاء", "Cancel"}, platform::IDCANCEL};

// Sets 0, 1, 2 and 4 have their own lists; other numbers, 3 included, get a lone OK. The order
// carries meaning: the first entry gets the initial focus and is the fallback for Enter, the last
// answers Escape and a negative result of DoModal. No list may be empty, since front() and back()
// are taken unchecked.
std::vector<SetButton> ButtonsOf(int set) {
  switch (set) {
    case 0:
      return {kYes, kNo, kCancel};
    case 1:
      return {kYes, kNo};
    case 2:
      return {kOkButton, kCancel};
    case 4:
      return {kCancel};
    default:
      return {kOkButton};
  }
}

// The box's room around its text and below it for the buttons.
constexpr int kMargin = 12, kButtonRoom = 44;
constexpr int kWidth = 340, kHeight = 130;

platform::RECT TextPlace(const platform::RECT& client) {
  return {kMargin, kMargin, client.right - kMargin, client.bottom - kButtonRoom};
}

class PlainMessage : public platform::Dialog {
 public:
  PlainMessage(std::string text, int set, Language language) : text_(std::move(text)), set_(set), language_(language) {}
  bool OnInitDialog() override {
    const bool english = language_ == Language::English;
    const platform::RECT client = GetClientRect();
    message_.emplace(text_, language_, TextPlace(client).Width());
    const auto set = ButtonsOf(set_);
    const int width = 70, gap = 10;
    // Centres the row: three buttons need 3 * 70 + 2 * 10 = 230 pixels, so in a client 340 wide
    // the first starts at 55.
    const int total = int(set.size()) * width + (int(set.size()) - 1) * gap;
    int x = (client.right - total) / 2;
    // Buttons are made from left to right, but outside English the set runs from the right: with
    // set 0 the leftmost is Cancel with id 3 and the rightmost Yes with id 1.
    for (std::size_t i = 0; i < set.size(); ++i) {
      const std::string word = Word(set[english ? i : set.size() - 1 - i]);
      auto button = std::make_unique<KxButton>(nullptr, nullptr, nullptr, word.c_str(), english ? 13 : 89,
                                               KxColor{0, 95, 20}, KxColor{0, 60, 150}, 1, 1, 0, true, language_);
      button->Create(platform::WS_TABSTOP, {x, client.bottom - 36, x + width, client.bottom - 12}, this,
                     int(english ? i : set.size() - 1 - i) + 1);
      button->AddListener(this, 2);
      buttons_.push_back(std::move(button));
      x += width + gap;
    }
    // Entry 0 of the set was created first in English and last otherwise, so this focuses it
    // either way; false leaves that focus in place.
    if (!buttons_.empty()) (english ? buttons_.front() : buttons_.back())->SetFocus();
    return false;
  }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override {
    if (msg == WM_TAB_COMMAND && static_cast<int>(wParam) == kButtonClick) {
      const auto* button = reinterpret_cast<platform::Window*>(lParam);
      const auto set = ButtonsOf(set_);
      const int index = button->GetDlgCtrlID() - 1;
      if (index >= 0 && index < int(set.size())) EndDialog(set[std::size_t(index)].answer);
      return 0;
    }
    if (msg == platform::WM_ERASEBKGND) return 1;
    if (msg == platform::WM_PAINT) {
      platform::PAINTSTRUCT ps;
      if (platform::DC* dc = BeginPaint(ps)) {
        dc->FillSolidRect(GetClientRect(), kPanel);
        dc->FrameRect(GetClientRect(), platform::Brush::Solid(platform::RGB(82, 78, 17)));
        dc->SetTextColor(kInk);
        if (message_) message_->Draw(dc, TextPlace(GetClientRect()));
      }
      EndPaint(ps);
      return 0;
    }
    return Dialog::WindowProc(msg, wParam, lParam);
  }
  bool PreTranslateMessage(platform::MSG& msg) override {
    if (msg.message == platform::WM_KEYDOWN) {
      const auto set = ButtonsOf(set_);
      if (msg.wParam == platform::VK_ESCAPE) {
        EndDialog(set.back().answer);
        return true;
      }
      // Enter answers as the focused button; with the focus elsewhere it answers as the first of
      // the set.
      if (msg.wParam == platform::VK_RETURN) {
        for (const auto& b : buttons_)
          if (b->IsAlive() && platform::GetFocus() == b.get()) {
            EndDialog(set[std::size_t(b->GetDlgCtrlID() - 1)].answer);
            return true;
          }
        EndDialog(set.front().answer);
        return true;
      }
    }
    return Dialog::PreTranslateMessage(msg);
  }

 private:
  std::string Word(const SetButton& b) const;
  std::string text_;
  int set_;
  Language language_;
  std::optional<NamedMessage> message_;
  std::vector<std::unique_ptr<KxButton>> buttons_;
};

}  // namespace

std::string PlainMessage::Word(const SetButton& b) const {
  // A button draws its caption from the left.
  return skins::DrawingGlyphs(b.word[foundation::LanguageIndex(language_)], language_);
}

int ShowPlainMessage(platform::Window* owner, const std::string& text, int set, Language language) {
  PlainMessage box(text, set, language);
  const int sw = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int sh = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // A name is never cut: a box too narrow for it, or too low for the lines,
  // grows as far as the screen lets it.
  const platform::RECT room = TextPlace({0, 0, kWidth, kHeight});
  const NamedMessage laid(text, language, room.Width());
  // The room starts at 340 - 2 * 12 = 316. A widest line of 400 gives a box 424 wide, and five
  // lines of 20 need 5 * 20 + 12 + 44 = 156 in height, above the minimum of 130.
  const int w = std::min(std::max(kWidth, laid.Widest() + 2 * kMargin), sw);
  const int h = std::min(std::max(kHeight, laid.LineCount() * laid.LineHeight() + kMargin + kButtonRoom), sh);
  const int answer = box.DoModal(owner, {(sw - w) / 2, (sh - h) / 2, (sw + w) / 2, (sh + h) / 2}, platform::WS_POPUP);
  return answer < 0 ? ButtonsOf(set).back().answer : answer;
}

int ShowPopupMenu(platform::Window* owner, const std::vector<std::string>& words, platform::POINT screen,
                  Language language) {
  if (words.empty()) return -1;
  PopupMenu menu(words, language);
  // Each row takes 20 pixels and the border 2 above and 2 below, as Paint and the mouse handling
  // assume: three words give 64. Outside English the menu opens to the left of the point, its
  // right edge on it.
  const int w = menu.Width(), h = int(words.size()) * PopupMenu::kRow + 4;
  const int left = language == Language::English ? screen.x : screen.x - w;
  return menu.DoModal(owner, {left, screen.y, left + w, screen.y + h}, platform::WS_POPUP) == platform::IDOK
             ? menu.Chosen()
             : -1;
}

}  // namespace edit
