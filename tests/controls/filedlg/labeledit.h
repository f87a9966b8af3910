#pragma once
// The edit a file list puts over an item while its name is being changed
// (F2, or a new folder being named); nothing when none is up.
#include "controls/filedlg/kxfdlist.h"
#include "edit/kxedit.h"

namespace filedlgtest {

inline KxEdit* LabelEdit(KxFDList& list) {
  KxEdit* label = nullptr;
  for (platform::Window* child : list.Children())
    if (auto* edit = dynamic_cast<KxEdit*>(child)) label = edit;
  return label;
}

}  // namespace filedlgtest
