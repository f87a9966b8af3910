/*
 * Runs a print job's progress window and its cancel switch. CreateModeless leads to OnInitDialog,
 * which makes the controls before it places the window; after that the job calls SetPageRange once
 * and SetPage for each page. The abort flag is one static shared by all instances, so a Cancel
 * click only raises it and the print loop has to read it.
 */
#include "view/kxprnabort.h"

#include <cstdio>

#include "foundation/devreport.h"
#include "foundation/kxplacement.h"
#include "platform/standardctls.h"
#include "platform/styles.h"
#include "toolkit/kxprogress.h"

namespace view {

using namespace platform;

KxPrnAbort::KxPrnAbort(Window* parent, std::uint16_t controls) : parent_(parent), controls_(controls) {
  // The flag is static, so constructing an object also clears an abort raised through an earlier
  // one.
  UserAbort() = false;
}

KxPrnAbort::~KxPrnAbort() {
  if (IsAlive()) Window::DestroyWindow();
}

bool& KxPrnAbort::UserAbort() {
  static bool abort = false;
  return abort;
}

bool KxPrnAbort::CreateModeless() {
  // Set before the parent test, so IsCreated() is true even for a job that runs without a window.
  created_ = true;
  if (!parent_) return true;
  if (IsAlive()) return true;
  // Hidden until the job shows it; SetupWindow gives it its place.
  return Dialog::CreateModeless(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
}

void KxPrnAbort::Show() {
  if (!IsAlive()) return;
  ShowWindow(SW_SHOW);
  UpdateWindow();
}

bool KxPrnAbort::DestroyWindow() {
  // Runs with or without a window, so a windowless job is closed too; the result is then false.
  Forget();
  return IsAlive() && Window::DestroyWindow();
}

void KxPrnAbort::Forget() {
  created_ = false;
  // The next job must call SetPageRange again before SetPage is accepted.
  rangeSet_ = false;
}

bool KxPrnAbort::OnInitDialog() {
  Dialog::OnInitDialog();
  CreateControls();
  SetupWindow();
  return true;
}

void KxPrnAbort::CreateControls() {
  if (controls_ & kBar) {
    bar_ = std::make_unique<KxProgress>(4, 12, 0, foundation::kBlack, KxColor(255, 255, 255), KxColor(0, 0, 128),
                                        nullptr, 0, true, false, true);
    bar_->Create(WS_BORDER, {15, 33, 225, 49}, this, kBarId);
  }
  if (controls_ & kPageText) {
    pageLabel_ = std::make_unique<StaticCtl>();
    pageLabel_->CreateControl("Page 1 of ...", SS_LEFT, {15, 16, 171, 33}, this, kPageTextId);
  }
  if (controls_ & kPercentText) {
    percentLabel_ = std::make_unique<StaticCtl>();
    percentLabel_->CreateControl("0%", SS_RIGHT, {187, 16, 225, 33}, this, kPercentTextId);
  }
  if (controls_ & kCancel) {
    cancel_ = std::make_unique<ButtonCtl>();
    cancel_->CreateControl("&Cancel", BS_PUSHBUTTON | WS_TABSTOP, {81, 66, 154, 90}, this, kCancelId);
  }
}

void KxPrnAbort::SetupWindow() {
  ModifyStyle(0, WS_POPUP | WS_CAPTION);
  SetWindowText("Print Progress");
  const RECT r = KxCenterRect(kWidth, kHeight);
  MoveWindow(r.left, r.top, r.Width(), r.Height());
  Invalidate(true);
}

void KxPrnAbort::SetPageRange(int first, int last) {
  first_ = first;
  last_ = last;
  rangeSet_ = true;
  if (bar_) bar_->SetRange(first, last);
}

// With a range of 1 to 8, page 3 gives "Page  3  of  8" and 300 / 8 = 37, so "37%". The texts are
// stored first, so they are current even when no control exists to show them.
void KxPrnAbort::SetPage(int page) {
  if (!rangeSet_) {
    foundation::DevReport("Assertion failed : kxprnabort : SetPage before SetPageRange");
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Page  %d  of  %d", page, last_);
  pageText_ = text;
  std::snprintf(text, sizeof text, "%d%%", Percent(page, last_));
  percentText_ = text;
  // A control object stays after its window is destroyed, so the pointer alone does not prove that
  // there is something to update.
  if (bar_ && bar_->IsAlive()) bar_->SetPos(page);
  if (pageLabel_ && pageLabel_->IsAlive()) pageLabel_->SetWindowText(pageText_);
  if (percentLabel_ && percentLabel_->IsAlive()) percentLabel_->SetWindowText(percentText_);
}

LRESULT KxPrnAbort::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kCancelId && HIWORD(wParam) == BN_CLICKED) {
        // Only the flag changes here; the window stays open until the job destroys it.
        AbortPrint();
        return 0;
      }
      return Dialog::WindowProc(msg, wParam, lParam);
    case WM_DESTROY:
      // The controls go with the window; the next job makes them again.
      Forget();
      return Dialog::WindowProc(msg, wParam, lParam);
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

}  // namespace view
