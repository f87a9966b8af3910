#pragma once
// The drop-down of an edit: a small modal popup under the edit showing its
// history or pick list, as a list box (one entry a row, with a scroll bar)
// or as a flat grid. It behaves like a menu: it holds the mouse, hands the
// mouse to its list and scroll bar, and closes on a choice, a click
// outside, Tab, Enter or Escape. DoModal answers 1 for a choice (a click,
// or Enter), 2 for Escape, 0 for a click outside, 1000 for Tab and 1001
// for Shift+Tab; GetSelText is then the chosen entry in the edit's stored
// order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "platform/dialog.h"
#include "platform/region.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxFlatBox;
class KxListBox;
class KxSuperCollect;
class KxSuperScrollBar;

class KxHistDlg : public platform::Dialog {
 public:
  static constexpr int kTab = 1000;
  static constexpr int kShiftTab = 1001;
  static constexpr int kBarId = 5000;
  static constexpr int kListId = 350;
  // The drop-down asks whether it is one (a message of the toolkit).
  static constexpr platform::UINT kIsDropDown = platform::WM_USER + 24;

  // Cells per column or columns of -1: a list box, else a grid. The drop-
  // down rectangle is on the screen; the list and bar rectangles are in
  // the drop-down. Frame style 0 none, 1 black, 2 sunken. Without a track
  // image the scroll bar is a plain one. Input mode 3 is number entry.
  KxHistDlg(platform::Window* edit, const platform::RECT& dropDown, const platform::RECT& list,
            const platform::RECT& bar, KxSuperCollect* source, int fontNumber, foundation::Language fontLanguage,
            int cellsPerColumn, int columns, int frameStyle, bool closeOnOutsidePress, KxColor background, KxColor text,
            KxColor highlight, KxColor frameFirst, KxColor frameSecond, KxImage* track, KxImage* thumb, KxImage* frame,
            KxImage* spare, int inputMode);
  ~KxHistDlg() override;

  int AddInform(platform::Window* window, std::uint16_t mask);
  void SetRegion(const platform::Region* region) { region_ = region; }
  // Runs the popup over its edit.
  int Run();
  int GetSelIndex();
  const std::string& GetSelText() const { return chosen_; }

  KxListBox* List() const { return list_.get(); }
  KxFlatBox* Grid() const { return grid_.get(); }
  KxSuperScrollBar* ScrollBar() const { return bar_.get(); }
  // Kept for the owner, not drawn.
  KxImage* SpareImage() const { return spare_; }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void Inform(int event);
  void OnCreate();
  void ForwardMouse(platform::UINT msg, platform::WPARAM wParam, platform::POINT p);
  void Record();
  void Paint(platform::DC* dc);

  platform::Window* edit_;
  bool closeOnOutsidePress_;
  int frameStyle_;
  int inputMode_;
  std::unique_ptr<KxSuperScrollBar> bar_;
  std::unique_ptr<KxFlatBox> grid_;
  std::unique_ptr<KxListBox> list_;
  KxImage* frame_;
  KxImage* spare_;
  platform::RECT dropDown_;
  platform::RECT listRect_;
  platform::RECT barRect_;
  const platform::Region* region_ = nullptr;
  KxSuperCollect* source_;
  int chosenIndex_ = -1;
  std::string chosen_;
  toolkit::InformList listeners_;
};
