#pragma once
// The program's print progress: "Page n of m" and the share done in the
// interface language (display digits, reversed for right-to-left labels),
// and the cancel switch the print loop reads between pages.
#include <memory>

#include "view/kxprnabort.h"

#include <string>

namespace shell {
// A number as the interface shows it: display digits in Persian and Arabic,
// reversed for their right-to-left labels.
std::string ShownNumber(int n);
}  // namespace shell

namespace platform {
class Window;
}

class KxTvPrnAbort : public view::KxPrnAbort {
 public:
  // Without a parent the job shows no window (a run without a screen).
  explicit KxTvPrnAbort(platform::Window* parent = nullptr);
  ~KxTvPrnAbort() override;

  // The skinned 275 x 132 window of the job, with its bar, texts and
  // Cancel button; made for each job and destroyed after it.
  bool CreateModeless() override;
  void Show() override;
  void DestroyWindow() override;
  // The window while a job runs; null otherwise.
  platform::Window* Window() const;

  // The bar's range; a one-page job runs to 2 so that the range is never
  // empty.
  void SetPageRange(int first, int last) override;
  void SetPage(int page) override;
  int BarLow() const { return barLow_; }
  int BarHigh() const { return barHigh_; }
  int BarPos() const { return barPos_; }

 private:
  class ProgressWindow;
  platform::Window* parent_;
  std::unique_ptr<ProgressWindow> window_;
  int barLow_ = 0;
  int barHigh_ = 0;
  int barPos_ = 0;
};
