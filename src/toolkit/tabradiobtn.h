#pragma once
// The item that configures a radio group window (type 11): its two frame
// strips (focused and unfocused look), the grid, the captions, the flags
// and the selected option. Listeners get WM_RADIO_NOTIFY (wParam 0, lParam
// the item) when the user selects another option.
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

namespace toolkit {

class TabRadioBtn : public KxTabItem {
 public:
  TabRadioBtn(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* focusedImage,
              KxImage* unfocusedImage, int optionCount, int rows, int columns, int fontNumber, int itemId,
              const char* toolTip);

  // Columns run from right to left.
  void SetMirrored(bool on) { mirrored_ = on; }
  // A click selects the next option instead of the clicked one.
  void SetCycleOnClick(bool on) { cycleOnClick_ = on; }
  // Two options shown as a switch that animates between them (needs
  // cycle on click).
  void SetSwitchMode(bool on) { switchMode_ = on; }
  void SetColors(KxColor selected, KxColor normal);
  void AddCaption(const char* caption);
  void SetNotifyOnAttach(bool on) { notifyOnAttach_ = on; }
  int GetSelected() const { return selected_; }
  void Select(int index);
  int AddListener(platform::Window* window);
  void NotifyListeners();

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return kTypeRadioBtn; }

  KxImage* FocusedImage() const { return focused_; }
  KxImage* UnfocusedImage() const { return unfocused_; }
  int OptionCount() const { return optionCount_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool IsMirrored() const { return mirrored_; }
  bool CyclesOnClick() const { return cycleOnClick_; }
  bool IsSwitch() const { return switchMode_; }
  KxColor SelectedColor() const { return selectedColor_; }
  KxColor NormalColor() const { return normalColor_; }
  int FontNumber() const { return fontNumber_; }
  bool NotifiesOnAttach() const { return notifyOnAttach_; }
  const std::vector<std::string>& Captions() const { return captions_; }
  void StoreSelected(int index) { selected_ = index; }

 private:
  KxImage* focused_;
  KxImage* unfocused_;
  int optionCount_;
  int rows_;
  int columns_;
  bool mirrored_ = false;
  bool cycleOnClick_ = false;
  bool switchMode_ = false;
  bool notifyOnAttach_ = false;
  KxColor selectedColor_ = foundation::kBlack;
  KxColor normalColor_ = foundation::kLightGrey;
  int fontNumber_;
  int selected_ = 0;
  std::vector<std::string> captions_;
  InformList listeners_;
};

}  // namespace toolkit
