#pragma once
// What a list item asks of its window (the owner-drawn list of the list
// layer, type 8) while it is attached. The window takes the item's
// configuration on WM_ITEM_ATTACH and writes its first and current rows
// back (KxTabListBox::StoreRows) on WM_ITEM_DETACH.
#include <string>
#include <string_view>

#include "toolkit/kxlistcolumn.h"

class KxSuperList;

namespace toolkit {

class ListControl {
 public:
  virtual ~ListControl() = default;
  // 1, or 0 when the list holds nine columns already.
  virtual int AddColumn(const KxListColumn& column) = 0;
  virtual void SetOptions(int o1, int o2, int o3, int o4, int o5, int o6, int o7) = 0;
  virtual int GetCurRow() = 0;
  // The row shown first.
  virtual int GetTopRow() = 0;
  virtual int SetCurRow(int row) = 0;
  virtual std::string GetCurText() = 0;
  virtual void SetSource(KxSuperList* list) = 0;
  // The mask may hold zero bytes (a book mask): it is handed on whole.
  virtual void SetMask(std::string_view pattern) = 0;
  virtual void ClearMask() = 0;
};

}  // namespace toolkit
