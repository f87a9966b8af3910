#pragma once
// The desktop's standard controls that the page set-up and print dialogs
// use, drawn by the platform itself: the push button, the check box, the
// radio button and the group box (one button class, by style), the static
// text, the trackbar, and the drop-down list. They tell their parent as the
// desktop's do: WM_COMMAND with BN_CLICKED or CBN_SELCHANGE, and WM_HSCROLL
// from the trackbar. Before they paint they ask their parent for their
// colours with WM_CTLCOLOR.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/window.h"

namespace platform {

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;  // the mark at the right edge
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_GRAYRECT = 0x0008;  // a rectangle in the desktop's shadow grey, without text
constexpr DWORD CBS_SORT = 0x0100;     // the list keeps its items in alphabetical order
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_ENDTRACK = 8;

// A small face for the controls' own texts (printer and paper names).
HFONT ControlFont();

// WM_CTLCOLOR: a control about to paint asks its parent for its colours;
// lParam points to the question, which the parent may change. The answer
// it starts with is the control's own.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_LISTBOX = 2;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_STATIC = 6;
struct CtlColor {
  int type;
  COLORREF text;
  COLORREF background;  // filled behind the control; CLR_INVALID leaves what is there
};

class ButtonCtl : public Window {
 public:
  static constexpr const char* kClassName = "BUTTON";
  bool CreateControl(std::string_view caption, DWORD style, const RECT& rect, Window* parent, int id);
  bool GetCheck() const { return checked_; }
  void SetCheck(bool checked);
  // Clicks, as the mouse gives them: a push button tells its parent, a
  // check box toggles, a radio button is checked and its siblings of the
  // same group are cleared.
  void Click();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(DC& dc);
  DWORD Type() const { return GetStyle() & BS_TYPEMASK; }
  bool checked_ = false;
};

// A line of text in the control font, aligned by SS_LEFT, SS_CENTER or
// SS_RIGHT; its window text. With SS_GRAYRECT a grey rectangle instead.
class StaticCtl : public Window {
 public:
  bool CreateControl(std::string_view text, DWORD style, const RECT& rect, Window* parent, int id);
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(DC& dc);
};

class TrackBarCtl : public Window {
 public:
  static constexpr const char* kClassName = "msctls_trackbar32";
  bool CreateControl(DWORD style, const RECT& rect, Window* parent, int id);
  void SetRange(int min, int max);
  // Held inside the range.
  void SetPos(int pos);
  int GetPos() const { return pos_; }
  int GetRangeMin() const { return min_; }
  int GetRangeMax() const { return max_; }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(DC& dc);
  int PosAt(int x) const;
  void Move(int pos, int code);
  int min_ = 0, max_ = 100, pos_ = 0;
  bool dragging_ = false;
};

// With CBS_SORT the list keeps its items in alphabetical order, without
// regard to case, as the desktop's sorted lists do: AddString answers where
// the item went, and the owner finds its own item again by the value it
// gave it (SetItemData).
class ComboBoxCtl : public Window {
 public:
  static constexpr const char* kClassName = "COMBOBOX";
  bool CreateControl(DWORD style, const RECT& rect, Window* parent, int id);
  int AddString(std::string text);
  void ResetContent();
  int GetCount() const { return static_cast<int>(items_.size()); }
  int GetCurSel() const { return current_; }
  int SetCurSel(int index);
  const std::string& GetItemText(int index) const;
  void SetItemData(int index, std::intptr_t data);
  // 0 for an index outside the list.
  std::intptr_t GetItemData(int index) const;
  // The first item holding `data`, or -1.
  int FindItemData(std::intptr_t data) const;
  bool IsDropped() const { return dropped_; }
  // Opens or closes the list; a choice in it is made as the mouse makes it.
  void ShowDropDown(bool show);
  void ChooseFromList(int index);
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(DC& dc);
  int ItemHeight() const { return closed_.Height(); }
  struct Item {
    std::string text;
    std::intptr_t data = 0;
  };
  std::vector<Item> items_;
  int current_ = -1;
  bool dropped_ = false;
  bool above_ = false;  // the open list stands above the field
  RECT closed_{};       // the control's place in its parent while closed
};

}  // namespace platform
