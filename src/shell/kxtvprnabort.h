#pragma once
// The program's print progress: a captionless skinned window of the
// interface language with the bar, "Page n of m" and the share done in the
// interface's digits, and a Cancel button that sets the job's cancel
// switch. It stands on the print progress base, asking it for no controls
// of its own.
#include <memory>
#include <string>

#include "view/kxprnabort.h"

class KxDragFrame;
class KxItemBank;
class KxProgress;
class KxTab;
class KxTabStatic;
namespace skins {
class Skin;
}

namespace shell {
// A number as the interface writes it (toolkit::InterfaceNumber), reversed
// for the right-to-left labels of Persian and Arabic.
std::string ShownNumber(int n);
}  // namespace shell

class KxTvPrnAbort : public view::KxPrnAbort {
 public:
  static constexpr int kWidth = 275, kHeight = 132;
  // Without a parent the job shows no window (a run without a screen).
  explicit KxTvPrnAbort(platform::Window* parent = nullptr);
  ~KxTvPrnAbort() override;

  // The window while a job runs; null otherwise.
  platform::Window* Window();

  // The skin of the interface language of the moment, the bar, the two
  // texts and Cancel.
  void CreateControls() override;
  // Captionless, 275 x 132, centred on the screen.
  void SetupWindow() override;
  // The bar's range; a one-page job runs to 2 so that the range is never
  // empty.
  void SetPageRange(int first, int last) override;
  void SetPage(int page) override;
  int BarLow() const { return barLow_; }
  int BarHigh() const { return barHigh_; }
  int BarPos() const { return barPos_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  std::unique_ptr<KxItemBank> bank_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  std::unique_ptr<KxProgress> bar_;
  KxTabStatic* pageLabel_ = nullptr;
  KxTabStatic* percentLabel_ = nullptr;
  int barLow_ = 0;
  int barHigh_ = 0;
  int barPos_ = 0;
};
