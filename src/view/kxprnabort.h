#pragma once
// What a print job shows while it runs: the page being printed of how
// many, the share done, a bar, and a way to cancel. The print loop creates
// its window for each job, modeless, and destroys it after; the object
// lives on. This base builds the desktop's controls its flags ask for;
// the program's skinned window derives from it, asks for none and builds
// its own.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialog.h"

class KxProgress;
namespace platform {
class ButtonCtl;
class StaticCtl;
}  // namespace platform

namespace view {

class KxPrnAbort : public platform::Dialog {
 public:
  // The controls, by flag, each made only when its flag is set.
  enum Control : std::uint16_t { kBar = 0x1, kCancel = 0x2, kPercentText = 0x4, kPageText = 0x8 };
  enum Id : int { kCancelId = 1000, kBarId = 1001, kPageTextId = 1002, kPercentTextId = 1003 };
  static constexpr int kWidth = 240, kHeight = 128;

  // Without a parent a job shows no window (a run without a screen). The
  // window is built in code.
  explicit KxPrnAbort(platform::Window* parent = nullptr,
                      std::uint16_t controls = kBar | kCancel | kPercentText | kPageText);
  ~KxPrnAbort() override;

  // The job's window: created hidden (its initialisation runs
  // CreateControls, then SetupWindow), shown, destroyed at the job's end.
  bool CreateModeless();
  void Show();
  bool DestroyWindow();
  bool IsCreated() const { return created_; }

  virtual void CreateControls();
  // A popup with a caption, "Print Progress", centred on the screen.
  virtual void SetupWindow();
  virtual void SetPageRange(int first, int last);
  virtual void SetPage(int page);
  // The job's cancel switch, read between pages; Cancel sets it.
  void AbortPrint() { UserAbort() = true; }
  static bool& UserAbort();

  int LastPage() const { return last_; }
  bool RangeSet() const { return rangeSet_; }
  std::uint16_t Controls() const { return controls_; }
  platform::Window* Parent() const { return parent_; }
  // Share done, in whole percent; 0 while the job has no pages.
  static int Percent(int page, int last) { return last > 0 ? page * 100 / last : 0; }
  const std::string& PageText() const { return pageText_; }
  const std::string& PercentText() const { return percentText_; }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 protected:
  std::string pageText_;
  std::string percentText_;

 private:
  void Forget();

  platform::Window* parent_;
  std::uint16_t controls_;
  bool created_ = false;
  bool rangeSet_ = false;
  int first_ = 0;
  int last_ = 0;
  std::unique_ptr<KxProgress> bar_;
  std::unique_ptr<platform::StaticCtl> pageLabel_, percentLabel_;
  std::unique_ptr<platform::ButtonCtl> cancel_;
};

}  // namespace view
