// A list box that follows what is typed into an edit: it moves to the
// first entry that begins with the text, or, under a number edit, to the
// typed position.
#include <algorithm>

#include "toolkit/editcontrol.h"
#include "controls/kxlistbox.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr int kNumberEntry = 3;

}  // namespace

void KxListBox::OnEditNotify(int event, LPARAM sender) {
  if (hasFocus_ || informing_ || event != kEditChanged || !sender) return;
  // A pooled list listens as an item and is told with the edit's item.
  Window* window = Item() ? reinterpret_cast<KxTabItem*>(sender)->GetWindow() : reinterpret_cast<Window*>(sender);
  auto* edit = dynamic_cast<toolkit::EditControl*>(window);
  if (!edit || !source_) return;
  const int mode = edit->GetDirection();
  if (mode < 0 || mode > kNumberEntry) return;
  if (mode == kNumberEntry && edit->IsPositionNumber()) {
    SetCurRow(std::max(edit->GetInt() - 1, 0));
    return;
  }
  std::int32_t position = 0;
  if (source_->Find(edit->GetTextAs(foundation::Language::Persian), position))
    SetCurRow(position);
  else if (mode != kNumberEntry)
    MessageBeep(0xFFFFFFFFu);
}
