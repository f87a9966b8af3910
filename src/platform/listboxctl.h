#pragma once
// The desktop's owner-drawn list box, as far as the program's lists use it:
// entries that carry only a number of their owner's (their item data),
// each as high as MeasureItem says, one current entry, and the owner
// drawing every entry in DrawItem. It never scrolls: its owner keeps in it
// just the entries that fit. The mouse chooses entries (a press, a drag
// with the button held) and a double click is reported; keys are left to
// the owner.
#include <cstdint>
#include <vector>

#include "platform/window.h"

namespace platform {

// Styles of the control.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;

// Notification codes (WM_COMMAND to the parent, high word of wParam).
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;

// States of an entry being drawn.
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
  int itemID = -1;
  unsigned itemState = 0;
  DC* hDC = nullptr;
  RECT rcItem{};
  std::intptr_t itemData = 0;
};

struct MEASUREITEMSTRUCT {
  int itemID = -1;
  int itemHeight = 0;
  std::intptr_t itemData = 0;
};

class ListBoxCtl : public Window {
 public:
  static constexpr const char* kClassName = kListBoxClass;

  bool CreateControl(DWORD style, const RECT& rect, Window* parent, int id);

  // Entries; each answer is the new entry's index, or -1.
  int AddItem(std::intptr_t data);
  int InsertItem(int index, std::intptr_t data);
  // The number of entries left, or -1 for an index outside the list.
  int DeleteItem(int index);
  void ResetContent();
  int GetCount() const { return static_cast<int>(entries_.size()); }
  std::intptr_t GetItemData(int index) const;
  // -1 when there is no current entry.
  int GetCurSel() const { return current_; }
  // -1 clears the current entry; an index outside the list is refused (-1).
  int SetCurSel(int index);
  RECT GetItemRect(int index) const;
  // The entry under a client point, or -1.
  int ItemFromPoint(POINT p) const;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
  virtual void MeasureItem(MEASUREITEMSTRUCT& item) = 0;
  // A notification of LBS_NOTIFY; the default tells the parent (WM_COMMAND).
  virtual void Notify(int code);

 private:
  struct Entry {
    std::intptr_t data;
    int height;
  };
  int Top(int index) const;
  void InvalidateEntry(int index);
  void Choose(int index);
  void Paint(DC* dc);

  std::vector<Entry> entries_;
  int current_ = -1;
  bool tracking_ = false;
};

}  // namespace platform
