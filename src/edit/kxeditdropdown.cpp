// The edit box's frame, its drop-down button and the drop-down itself.
#include <algorithm>

#include "controls/kxhistdlg.h"
#include "controls/popupparts.h"
#include "edit/editnotice.h"
#include "edit/kxedit.h"
#include "foundation/kxdraw.h"
#include "platform/focus.h"

using namespace platform;

namespace {

constexpr int kTriangleWidth = 7;
constexpr int kTriangleHeight = 3;
// Where a drop-down without a bar of its own keeps it: outside itself.
constexpr RECT kBarOutside{-100, 0, -20, 50};

int FrameWidth(int style) { return style == 2 ? 2 : style == 1 ? 1 : 0; }

}  // namespace

int KxEdit::Border() const { return FrameWidth(frameStyle_); }
int KxEdit::DropDownBorder() const { return FrameWidth(dropDownFrameStyle_); }

// The frame comes off all four sides first, then the button's width comes off on side 0 (left) or
// 2 (right); any other side takes nothing more. A client area of 100 by 24 with frame style 2,
// side 2 and an 18 wide button gives {2, 2, 80, 22}.
RECT KxEdit::EditRect() const {
  const RECT c = IsAlive() ? GetClientRect() : RECT{};
  const int e = Border();
  RECT r{c.left + e, c.top + e, c.right - e, c.bottom - e};
  if (buttonSide_ == 0)
    r.left += buttonWidth_;
  else if (buttonSide_ == 2)
    r.right -= buttonWidth_;
  return r;
}

RECT KxEdit::ButtonRect() const {
  if (!hasButton_ || !IsAlive()) return {};
  const RECT c = GetClientRect();
  const int e = Border();
  if (buttonSide_ == 0) return {c.left + e, c.top + e, c.left + e + buttonWidth_, c.bottom - e};
  return {c.right - e - buttonWidth_, c.top + e, c.right - e, c.bottom - e};
}

// A rectangle set by the owner wins as it stands. Otherwise the width comes from the box itself:
// mode 1 leaves room for the bar, the other modes use all the width inside the frame, so 120 wide
// with a border of 1 and a height of 140 gives {1, 1, 119, 141}.
RECT KxEdit::GetHistListRect() {
  if (!controls::IsUnsetRect(listRect_)) return listRect_;
  const int b = DropDownBorder(), w = IsAlive() ? GetClientRect().Width() : 0;
  if (scrollBarMode_ == 1) return controls::PopupListRect(w, b, listHeight_, font_.height, scrollWidth_);
  return {b, b, w - b, listHeight_ + b};
}

RECT KxEdit::GetHistScrollRect() {
  if (!controls::IsUnsetRect(scrollRect_)) return scrollRect_;
  const int b = DropDownBorder(), w = IsAlive() ? GetClientRect().Width() : 0;
  if (scrollBarMode_ == 1) return controls::PopupBarRect(w, b, listHeight_, font_.height, scrollWidth_);
  return kBarOutside;
}

RECT KxEdit::GetDropDownRect() {
  return controls::PopupScreenRect(GetWindowRect(), dropDownRect_, absoluteRect_,
                                   GetHistListRect().Height() + 2 * DropDownBorder());
}

// The drop-down lives on this stack frame and dropDown_ points at it only while Run is going,
// which also keeps a second open message from nesting another one. The typed text joins the
// history first, so that the list shown already has it.
void KxEdit::RunDropDown() {
  if (!hasButton_ || dropDown_ || !IsAlive()) return;
  AddToHistory();
  KxHistDlg dropDown(this, GetDropDownRect(), GetHistListRect(), GetHistScrollRect(), history_, listFontNumber_,
                     fontLanguage_, cellsPerColumn_, columns_, dropDownFrameStyle_, dragIntoList_, colors_.background,
                     colors_.text, colors_.highlight, colors_.frameFirst, colors_.frameSecond, images_.track,
                     images_.thumb, images_.dropDownFrame, images_.spare, inputMode_);
  dropDown.AddInform(this, 0xFFFF);
  dropDown_ = &dropDown;
  // Run handles messages, and one of them may destroy this box; after that no member may be
  // touched, hence the weak reference and the early return.
  const WindowRef self(this);
  const int result = dropDown.Run();
  if (!self.Get()) return;
  dropDown_ = nullptr;
  if (result == IDOK) {
    historyIndex_ = dropDown.GetSelIndex();
    std::string chosen = dropDown.GetSelText();
    // The drop-down gives the entry turned round; it goes in as the
    // history keeps it, in reading order.
    std::reverse(chosen.begin(), chosen.end());
    SetHistoryText(std::move(chosen));
  } else if (result == KxHistDlg::kTab || result == KxHistDlg::kShiftTab) {
    // Leaving by Tab is passed on to the parent: 1 asks for the previous control, 0 for the next.
    if (Window* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, result == KxHistDlg::kShiftTab ? 1 : 0, 0);
  }
}

// The button: pressing opens the drop-down at once; the mouse stays here
// while the button is held, and goes to the drop-down when the pointer
// leaves the button (or, dragging into the list, reaches the drop-down).

void KxEdit::OnButtonDown() {
  SetFocus();
  SetCapture();
  buttonPressed_ = true;
  Invalidate(false);
  UpdateWindow();
  // Posted rather than called, so that this handler returns with the capture taken and the pressed
  // face painted before Run begins.
  PostMessage(WM_OPEN_DROPDOWN);
}

// The capture is given up only if this box still holds it, then handed to an open drop-down, which
// follows the mouse from there.
void KxEdit::ReleaseButton() {
  buttonPressed_ = false;
  if (GetCapture() == this) ReleaseCapture();
  if (dropDown_ && dropDown_->IsAlive()) dropDown_->SetCapture();
  Invalidate(false);
  UpdateWindow();
}

void KxEdit::OnButtonMove(POINT p) {
  if (!buttonPressed_) return;
  if (!dragIntoList_) {
    if (!ButtonRect().Contains(p)) ReleaseButton();
    return;
  }
  POINT screen = p;
  ClientToScreen(screen);
  if (dropDown_ && dropDown_->IsAlive() && dropDown_->GetWindowRect().Contains(screen)) ReleaseButton();
}

void KxEdit::OnButtonUp(POINT p) {
  if (!buttonPressed_) return;
  ReleaseButton();
  if (!dragIntoList_ || !dropDown_ || !dropDown_->IsAlive()) return;
  POINT screen = p;
  ClientToScreen(screen);
  // Let go outside the drop-down while dragging, the button closes it with 0, which is not IDOK,
  // so RunDropDown puts in no entry.
  if (!dropDown_->GetWindowRect().Contains(screen)) dropDown_->EndDialog(0);
}

void KxEdit::Paint(DC* dc) {
  edit::DrawFrame(dc, GetClientRect(), frameStyle_, images_.editFrame);
  if (!hasButton_) return;
  if (images_.button) {
    KxImage* face = buttonPressed_ && images_.pressedButton ? images_.pressedButton : images_.button;
    // A button image is drawn from the corner of the whole box, not from ButtonRect.
    face->Draw(dc, 0, 0);
    return;
  }
  RECT button = ButtonRect();
  if (!buttonPressed_) {
    KxFillSolidRect(dc, button, foundation::kLightGrey);
    RECT edge = button;
    KxDrawRaisedEdge(dc, edge);
    KxDrawDownTriangle(dc, button.left + (button.Width() - kTriangleWidth) / 2,
                       button.top + (button.Height() - kTriangleHeight) / 2, kTriangleWidth, kTriangleHeight,
                       foundation::kBlack);
    return;
  }
  // The pressed face is a pixel narrower and its triangle moves one pixel right and down: in an 18
  // wide button its left offset goes from 5 to 6.
  button.right -= 1;
  KxFillSolidRect(dc, button, foundation::kLightGrey);
  KxDrawFrame(dc, button, foundation::kDarkGrey, foundation::kDarkGrey);
  KxDrawDownTriangle(dc, button.left + (button.Width() - kTriangleWidth) / 2 + 1,
                     button.top + (button.Height() - kTriangleHeight) / 2 + 1, kTriangleWidth, kTriangleHeight,
                     foundation::kBlack);
}
