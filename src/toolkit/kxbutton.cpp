/*
 * Runs a push button as a small state machine: focus, mouse and key messages choose a state from 0
 * to 6, and painting shows that state's image with the caption over it. Input changes the state
 * through EnterState, after which the callers repaint and call UpdateAnimation to start or stop
 * the timer. OnTimer ends the transition states 3 to 6 by moving on to a still one. Events go to
 * the attached item's listeners or, without an item, to the button's own. As a listener may
 * destroy the button, the press and click handlers test a WindowRef before touching members again.
 */
#include "platform/paint.h"
#include "toolkit/kxbutton.h"

#include <algorithm>

#include "foundation/kxdraw.h"
#include "foundation/kxplacement.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "toolkit/repaint.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The room a cut caption leaves on each side of the button.
constexpr int kCaptionMargin = 2;

HCURSOR& ButtonCursor() {
  static HCURSOR cursor = 0;
  return cursor;
}

// The still state a transition ends in.
int TargetOf(int transition) {
  // A release ends in 1 and not in 0, because the button normally still has the focus and its
  // look. A still state maps to itself.
  switch (transition) {
    case 3:
    case 6:
      return 1;
    case 4:
      return 0;
    case 5:
      return 2;
    default:
      return transition;
  }
}

}  // namespace

KxButton::KxButton() = default;

// White for both backgrounds means no fill, since Paint fills only when normalBk_ is not white.
// The images are borrowed pointers that the button never deletes, and font number -1 loads no
// font.
KxButton::KxButton(KxImage* normal, KxImage* hover, KxImage* pressed, const char* caption, int fontNumber,
                   KxColor normalCaptionColor, KxColor activeCaptionColor, int pressOffsetX, int pressOffsetY, int,
                   bool focusOnHover, foundation::Language language)
    : focusOnHover_(focusOnHover),
      normalBk_(foundation::kWhite),
      normalCaption_(normalCaptionColor),
      language_(language),
      pressOffsetX_(static_cast<std::int16_t>(pressOffsetX)),
      pressOffsetY_(static_cast<std::int16_t>(pressOffsetY)),
      fontNumber_(static_cast<std::int16_t>(fontNumber)) {
  activeBk_ = foundation::kWhite;
  activeCaption_ = activeCaptionColor;
  images_[0] = normal;
  images_[1] = hover;
  images_[2] = pressed;
  if (caption) caption_ = std::string(caption);
  if (fontNumber_ != -1) toolkit::Services::Get().LoadFont(fontNumber_, language_, font_);
}

KxButton::~KxButton() = default;

KxTabButton* KxButton::Item() const { return static_cast<KxTabButton*>(item_.Get()); }

bool KxButton::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxButton", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int KxButton::AddListener(Window* target, std::uint16_t mask) {
  listeners_.AddWindow(target, mask);
  return 1;
}

void KxButton::SetImages(KxImage* normal, KxImage* hover, KxImage* pressed) {
  images_[0] = normal;
  images_[1] = hover;
  images_[2] = pressed;
  RepaintNow();
  UpdateAnimation();
}

void KxButton::SetTransitionImages(KxImage* toHover, KxImage* toNormal, KxImage* toPressed, KxImage* fromPressed) {
  images_[3] = toHover;
  images_[4] = toNormal;
  images_[5] = toPressed;
  images_[6] = fromPressed;
}

void KxButton::SetBkColors(KxColor normal, KxColor active) {
  normalBk_ = normal;
  activeBk_ = active;
}

void KxButton::SetText(const char* text) {
  if (text) {
    caption_ = std::string(text);
    LayoutCaption();
  } else {
    caption_.reset();
    shown_.clear();
    captionX_ = captionY_ = 0;
  }
  RepaintNow();
}

void KxButton::SetButtonCursor(HCURSOR cursor) { ButtonCursor() = cursor; }

KxImage* KxButton::ImageOf(int state) const { return state >= 0 && state <= 6 ? images_[state] : nullptr; }

// Stops the timer and starts it again only if the current state's image is animated and the window
// is alive, so still pictures cost no ticks. Call it after a change of state_ or images_. Without
// a normal image it returns 0 and leaves the timer as it was.
int KxButton::UpdateAnimation() {
  if (!images_[0]) return 0;
  KillTimer(kAnimationTimer);
  timerRunning_ = false;
  if (KxImage* image = ImageOf(state_); image && image->IsAnimated() && IsAlive()) {
    SetTimer(kAnimationTimer, kAnimationMs);
    timerRunning_ = true;
  }
  return 1;
}

void KxButton::Notify(int event) {
  if (KxTabButton* item = Item()) {
    item->NotifyListeners(event);
    return;
  }
  listeners_.Notify(WM_TAB_COMMAND, event, reinterpret_cast<LPARAM>(this), toolkit::InformList::Select::MaskMatches);
}

void KxButton::EnterState(int state, KxImage* image) {
  if (image) image->Rewind();
  state_ = state;
}

// Goes through the transition state if that has an image and straight to the still one otherwise:
// down is 5 and later 2, or 2 at once; up is 6 and later 1, or 1 at once.
void KxButton::SetPressState(bool down) {
  if (down) {
    if (images_[5])
      EnterState(5, images_[5]);
    else
      EnterState(2, images_[2]);
  } else {
    if (images_[6])
      EnterState(6, images_[6]);
    else
      EnterState(1, images_[1]);
  }
  RepaintNow();
  UpdateAnimation();
}

void KxButton::LayoutCaption() {
  if (!caption_) return;
  const RECT client = GetClientRect();
  // A caption wider than the button is cut at its reading end (the left of
  // a right-to-left caption, given in drawing order), not on both sides.
  // What fits the button stays whole, even close to its edges.
  shown_ = *caption_;
  // In a client area 100 wide, a caption of 98 stays whole, but one of 101 is cut to fit 100 - 2 *
  // 2 = 96.
  if (toolkit::TextWidth(shown_, font_, language_) > client.Width())
    shown_ = toolkit::FitDrawn(shown_, client.Width() - 2 * kCaptionMargin, font_, language_);
  const RECT at = KxCenterRectInRect(client, toolkit::TextExtent(shown_, font_, language_));
  captionX_ = static_cast<std::int16_t>(at.left);
  captionY_ = static_cast<std::int16_t>(at.top);
}

void KxButton::RepaintNow() { toolkit::RepaintNow(this); }

void KxButton::DrawDottedFrame(DC* dc, const RECT& r) {
  auto dot = [&](int x, int y, int running) { dc->SetPixel(x, y, running % 2 ? activeCaption_ : activeBk_); };
  for (int x = r.left; x < r.right; ++x) dot(x, r.top, x);
  for (int y = r.top; y < r.bottom; ++y) dot(r.right - 1, y, y);
  for (int y = r.top + 1; y < r.bottom; ++y) dot(r.left, y, y);
  for (int x = r.left; x < r.right; ++x) dot(x, r.bottom - 1, x);
}

// Draws a plain face for a still state without an image. A background other than white was already
// filled in by Paint and serves as the face, so nothing is drawn over it.
void KxButton::DrawFallback(DC* dc, RECT r) {
  if (state_ > 2 || normalBk_ != foundation::kWhite) return;
  KxFillSolidRect(dc, r, KxColor(GetSysColor(COLOR_3DLIGHT)));
  if (state_ == 2)
    KxDrawSunkenEdge(dc, r);
  else
    KxDrawRaisedEdge(dc, r);
  if (state_ == 1) KxDrawFrame(dc, r, activeCaption_, activeCaption_);
  if (state_ != 0) DrawDottedFrame(dc, {r.left + 4, r.top + 4, r.right - 4, r.bottom - 3});
}

void KxButton::Paint(DC* dc) {
  const RECT client = GetClientRect();
  DWORD_ROP rop = SRCCOPY;
  if (mask_) {
    // SRCAND blacks out the shape where the mask is black and keeps what lies under its white
    // parts. SRCPAINT then ORs the picture in, which needs the picture to be black outside its
    // shape.
    mask_->Draw(dc, 0, 0, 0, 0, 0, 0, SRCAND);
    rop = SRCPAINT;
  }
  // normalBk_ alone decides whether there is a fill, even in the states where activeBk_ is the
  // colour used.
  if (normalBk_ != foundation::kWhite) KxFillSolidRect(dc, client, state_ == 0 ? normalBk_ : activeBk_);
  if (KxImage* image = ImageOf(state_))
    image->Draw(dc, 0, 0, 0, 0, 0, 0, rop);
  else
    DrawFallback(dc, client);
  if (caption_ && font_.font) {
    dc->SetBkMode(TRANSPARENT);
    // A plain face shows that its button is shut by a grey caption; a
    // skinned button's pictures say so themselves.
    const bool shut = !ImageOf(state_) && !IsWindowEnabled();
    dc->SetTextColor(shut ? RGB(128, 128, 128) : state_ == 0 ? normalCaption_ : activeCaption_);
    // Only the still pressed state shifts the caption; during transitions 5 and 6 it stays at its
    // resting place.
    const int dx = state_ == 2 ? pressOffsetX_ : 0, dy = state_ == 2 ? pressOffsetY_ : 0;
    toolkit::TextOut(dc, captionX_ + dx, captionY_ + captionYAdjust_ + dy, shown_, font_, language_);
  }
}

void KxButton::OnTimer() {
  KxImage* image = ImageOf(state_);
  if (image) image->Advance(GetTickCount());
  // A transition is over when its image has finished or is missing. State 6, for example, leads to
  // target 1, whose image is rewound and gets the timer back only if it is animated.
  if (state_ >= 3 && state_ <= 6 && (!image || image->IsFinished())) {
    KillTimer(kAnimationTimer);
    timerRunning_ = false;
    const int target = TargetOf(state_);
    EnterState(target, images_[target]);
    UpdateAnimation();
  }
  RepaintNow();
}

// Overwrites the look left by an earlier item. The window is sized before SetText, because the
// caption is cut and centred within the client area, and the font must be loaded by then to
// measure it.
void KxButton::OnAttach(KxTabButton* item) {
  item_ = platform::WeakRef<KxTabItem>(item);
  images_[0] = item->NormalImage();
  images_[1] = item->HoverImage();
  images_[2] = item->PressedImage();
  for (int s = 3; s <= 6; ++s) images_[s] = item->TransitionImage(s);
  mask_ = item->MaskImage();
  for (KxImage* image : images_)
    if (image) image->Rewind();
  if (mask_) mask_->Rewind();
  fontNumber_ = static_cast<std::int16_t>(item->FontNumber());
  normalCaption_ = item->NormalCaptionColor();
  activeCaption_ = item->ActiveCaptionColor();
  normalBk_ = item->NormalBkColor();
  activeBk_ = item->ActiveBkColor();
  pressOffsetX_ = static_cast<std::int16_t>(item->PressOffsetX());
  pressOffsetY_ = static_cast<std::int16_t>(item->PressOffsetY());
  captionYAdjust_ = static_cast<std::int16_t>(item->CaptionYAdjust());
  focusOnHover_ = item->FocusOnHover();
  language_ = item->Language();
  pressed_ = false;
  // Cleared first, so that an item with font number -1 does not go on using the font of the item
  // before it.
  font_ = KxFontRecord{};
  if (fontNumber_ != -1) toolkit::Services::Get().LoadFont(fontNumber_, language_, font_);
  state_ = 0;
  UpdateAnimation();
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  SetText(item->Caption());
}

void KxButton::OnDetach() {
  KillTimer(kAnimationTimer);
  timerRunning_ = false;
  mask_ = nullptr;
  for (KxImage*& image : images_) image = nullptr;
  caption_.reset();
  item_ = {};
}

LRESULT KxButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = DefWindowProc(msg, wParam, lParam);
      UpdateAnimation();
      return r;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SIZE:
      LayoutCaption();
      return DefWindowProc(msg, wParam, lParam);
    case WM_TIMER:
      if (wParam == kAnimationTimer) OnTimer();
      return 0;
    case WM_SETFOCUS:
      if (images_[3])
        EnterState(3, images_[3]);
      else
        EnterState(1, images_[1]);
      RepaintNow();
      UpdateAnimation();
      return 0;
    case WM_KILLFOCUS:
      if (images_[4])
        EnterState(4, images_[4]);
      else
        EnterState(0, images_[0]);
      RepaintNow();
      UpdateAnimation();
      return 0;
    case WM_LBUTTONDOWN: {
      DefWindowProc(msg, wParam, lParam);
      const WindowRef self(this);
      // Focus comes first: WM_SETFOCUS puts the button in state 3 or 1, so SetPressState has to
      // follow it, or the hover look would replace the pressed one. The capture brings the
      // button-up here even when the pointer has left the button.
      SetFocus();
      SetCapture();
      Notify(kButtonPress);
      if (!self.Get()) return 0;
      pressed_ = true;
      SetPressState(true);
      return 0;
    }
    case WM_LBUTTONUP: {
      DefWindowProc(msg, wParam, lParam);
      if (GetCapture() == this) ReleaseCapture();
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const WindowRef self(this);
      // A press that is dragged off and released outside ends without a click, and so does a
      // release whose press began elsewhere.
      if (pressed_ && GetClientRect().Contains(p)) Notify(kButtonClick);
      if (!self.Get()) return 0;
      pressed_ = false;
      // A button already in state 0, as after losing the focus with no image for state 4, keeps
      // its normal look.
      if (state_ != 0) SetPressState(false);
      return 0;
    }
    case WM_MOUSEMOVE:
      DefWindowProc(msg, wParam, lParam);
      // Taking the focus moves the state off 0, so the mouse moves that follow do not ask for it
      // again.
      if (focusOnHover_ && state_ == 0) SetFocus();
      return 0;
    case WM_SETCURSOR:
      if (ButtonCursor()) {
        SetCursor(ButtonCursor());
        return 1;
      }
      return DefWindowProc(msg, wParam, lParam);
    case WM_ENABLE:
      Invalidate(false);
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabButton*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}

bool KxButton::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd != this) return Window::PreTranslateMessage(msg);
  const int key = static_cast<int>(msg.wParam);
  if (msg.message == WM_KEYDOWN && (key == VK_RETURN || key == VK_SPACE)) {
    const WindowRef self(this);
    SetPressState(true);
    Notify(kButtonPress);
    if (self.Get()) pressed_ = true;
    return true;
  }
  if (msg.message == WM_KEYDOWN && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)) {
    // Bit 15 of GetKeyState means the key is down. Arrows with Alt, Ctrl or Shift are left to the
    // base class and not reported.
    const bool modifier =
        (GetKeyState(VK_MENU) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000);
    if (!modifier) {
      Notify(key == VK_LEFT ? kButtonLeft : key == VK_RIGHT ? kButtonRight : key == VK_UP ? kButtonUp : kButtonDown);
      return true;
    }
  }
  // pressed_ ties the release to a press seen here, so letting go of an Enter pressed in another
  // window does not click this button.
  if (msg.message == WM_KEYUP && (key == VK_RETURN || key == VK_SPACE) && pressed_) {
    const WindowRef self(this);
    SetPressState(false);
    Notify(kButtonClick);
    if (self.Get()) pressed_ = false;
    return true;
  }
  return Window::PreTranslateMessage(msg);
}
