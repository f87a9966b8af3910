#pragma once
// The candidate list of the edit tree: a borderless popup under the box
// with a list box and a scroll bar, which follows the mouse like a menu
// and tells the box the current candidate. It lives while the box is
// attached and is shown and hidden by the box; unlike the edit's history
// drop-down it runs no loop of its own and always shows a list box.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxListBox;
class KxSuperCollect;
class KxSuperScrollBar;

// To its listeners: wParam 8 (a candidate became current or was chosen),
// lParam the popup.
constexpr platform::UINT WM_AUTOCOMPLETE_NOTIFY = platform::WM_USER + 30;

namespace controls {

// What the popup asks of the box it belongs to.
class AutoCompleteOwner {
 public:
  virtual ~AutoCompleteOwner() = default;
  virtual void HidePopup() = 0;
  // The box's window: the pointer shows the I-beam over it.
  virtual platform::Window* OwnerWindow() = 0;
};

}  // namespace controls

class KxAutoComplete : public platform::Window {
 public:
  static constexpr int kCandidate = 8;
  static constexpr int kListId = 360;
  static constexpr int kBarId = 5000;
  static constexpr int kPopupId = 1000;
  // The popup answers that it is one (a message of the toolkit).
  static constexpr platform::UINT kIsPopup = platform::WM_USER + 24;
  static constexpr const char* kClassName = "KxAutoComplete";

  // Rectangles: the popup's on the screen, the list's and the bar's in the
  // popup. Frame kind 0 none, 1 black, 2 sunken. A typing mode of 3 gives
  // the list a column of its own.
  KxAutoComplete(controls::AutoCompleteOwner* owner, const platform::RECT& popup, const platform::RECT& list,
                 const platform::RECT& bar, KxSuperCollect* candidates, int fontNumber,
                 foundation::Language fontLanguage, int frameKind, bool closeOnOutsidePress, KxColor background,
                 KxColor text, KxImage* track, KxImage* thumb, KxImage* backgroundImage, int typingMode);
  ~KxAutoComplete() override;

  // Registers the popup's window class (once).
  static void RegisterClass();
  // After the window exists: makes the bar and the list and hands the list
  // out.
  int Setup(KxListBox** list);
  int AddInform(platform::Window* window, std::uint16_t mask);
  int GetCurRow();
  void Hide();
  // The candidate chosen when the window closed, in the order on the
  // screen (empty without candidates).
  const std::string& GetChosenText() const { return chosen_; }

  KxListBox* List() const { return list_.get(); }
  KxSuperScrollBar* ScrollBar() const { return bar_.get(); }
  const platform::RECT& ListRect() const { return listRect_; }
  const platform::RECT& BarRect() const { return barRect_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void Inform(int event);
  bool Forward(platform::UINT msg, platform::WPARAM wParam, platform::POINT p);
  void Record();

  bool closeOnOutsidePress_;
  int frameKind_;
  int typingMode_;
  KxImage* backgroundImage_;
  std::unique_ptr<KxSuperScrollBar> bar_;
  std::unique_ptr<KxListBox> list_;
  platform::RECT popupRect_;
  platform::RECT listRect_;
  platform::RECT barRect_;
  KxSuperCollect* candidates_;
  controls::AutoCompleteOwner* owner_;
  int currentRow_ = -1;
  std::string chosen_;
  toolkit::InformList listeners_;
};
