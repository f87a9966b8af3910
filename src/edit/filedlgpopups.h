#pragma once
// The file dialog's own small popups: a plain message box (a text and one
// of the message box's button sets) and a popup menu of a few words. Both
// run modally and draw with the program's fonts.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/brush.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/keys.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace edit {

// A popup of a few words (screen glyphs in reading order), one a row; a
// click or Enter chooses, Escape or a click elsewhere closes it.
class PopupMenu : public platform::Dialog {
 public:
  static constexpr int kRow = 20;
  using Language = foundation::Language;
  PopupMenu(const std::vector<std::string>& words, Language language) : words_(words), language_(language) {
    const bool english = language_ == Language::English;
    toolkit::Services::Get().LoadFont(english ? 0 : 90, language_, font_);
  }
  int Width() const {
    int widest = 60;
    for (const auto& w : words_) widest = std::max(widest, toolkit::TextWidth(w, font_, language_) + 24);
    return widest;
  }
  int Chosen() const { return chosen_; }
  bool OnInitDialog() override {
    SetFocus();
    return false;
  }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override {
    switch (msg) {
      case platform::WM_ERASEBKGND:
        return 1;
      case platform::WM_PAINT: {
        platform::PAINTSTRUCT ps;
        if (platform::DC* dc = BeginPaint(ps)) Paint(dc);
        EndPaint(ps);
        return 0;
      }
      case platform::WM_MOUSEMOVE:
        Hover((platform::GET_Y_LPARAM(lParam) - 2) / kRow);
        return 0;
      case platform::WM_LBUTTONUP: {
        const int row = (platform::GET_Y_LPARAM(lParam) - 2) / kRow;
        if (row >= 0 && row < int(words_.size())) Choose(row);
        return 0;
      }
      default:
        return Dialog::WindowProc(msg, wParam, lParam);
    }
  }
  bool PreTranslateMessage(platform::MSG& msg) override {
    if (msg.message == platform::WM_LBUTTONDOWN && msg.hwnd != this) {
      EndDialog(platform::IDCANCEL);  // a click elsewhere closes the menu
      return true;
    }
    if (msg.message != platform::WM_KEYDOWN) return Dialog::PreTranslateMessage(msg);
    switch (static_cast<int>(msg.wParam)) {
      case platform::VK_ESCAPE:
        EndDialog(platform::IDCANCEL);
        return true;
      case platform::VK_RETURN:
        if (hover_ >= 0) Choose(hover_);
        return true;
      case platform::VK_UP:
        Hover(hover_ <= 0 ? int(words_.size()) - 1 : hover_ - 1);
        return true;
      case platform::VK_DOWN:
        Hover(hover_ + 1 >= int(words_.size()) ? 0 : hover_ + 1);
        return true;
      default:
        return true;
    }
  }

 private:
  void Hover(int row) {
    if (row < 0 || row >= int(words_.size()) || row == hover_) return;
    hover_ = row;
    Invalidate();
  }
  void Choose(int row) {
    chosen_ = row;
    EndDialog(platform::IDOK);
  }
  void Paint(platform::DC* dc) {
    const platform::RECT client = GetClientRect();
    dc->FillSolidRect(client, KxColor{242, 238, 206});
    dc->FrameRect(client, platform::Brush::Solid(platform::RGB(82, 78, 17)));
    const bool english = language_ == Language::English;
    dc->SetBkMode(platform::TRANSPARENT);
    for (int i = 0; i < int(words_.size()); ++i) {
      const platform::RECT row{2, 2 + i * kRow, client.right - 2, 2 + (i + 1) * kRow};
      const bool lit = i == hover_;
      if (lit) dc->FillSolidRect(row, platform::RGB(0, 20, 183));
      dc->SetTextColor(lit ? platform::RGB(255, 255, 255) : platform::RGB(0, 0, 0));
      const std::string& word = words_[std::size_t(i)];
      std::string drawn = word;
      if (!english) std::reverse(drawn.begin(), drawn.end());
      const int width = toolkit::TextWidth(drawn, font_, language_);
      const int x = english ? row.left + 10 : row.right - 10 - width;
      toolkit::TextOut(dc, x, row.top + (kRow - font_.height) / 2, drawn, font_, language_);
    }
  }
  std::vector<std::string> words_;
  Language language_;
  KxFontRecord font_;
  int hover_ = -1;
  int chosen_ = -1;
};

// A message (UTF-8, the names in it isolated as controls::IsolatedName puts
// them, laid out by NamedMessage): IDYES, IDNO, IDOK or IDCANCEL; Escape
// answers as the set's last button.
int ShowPlainMessage(platform::Window* owner, const std::string& text, int set, foundation::Language language);
// The index of the word chosen, or -1.
int ShowPopupMenu(platform::Window* owner, const std::vector<std::string>& words, platform::POINT screen,
                  foundation::Language language);

}  // namespace edit
