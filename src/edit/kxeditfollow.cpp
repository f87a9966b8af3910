// An edit box that shows what a list box points at: its current row, or
// in a number edit the row's position. (The text view: kxeditview.cpp.)
#include <algorithm>

#include "controls/kxlistbox.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/kxedit.h"
#include "foundation/kxsuperlist.h"
#include "platform/focus.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabitem.h"

using namespace platform;

namespace {}  // namespace

// A pooled edit listens as an item, and is told with the sender's item.
Window* KxEdit::Sender(LPARAM sender) const {
  if (!sender) return nullptr;
  if (Item()) return reinterpret_cast<KxTabItem*>(sender)->GetWindow();
  return reinterpret_cast<Window*>(sender);
}

// The text in reading order goes in cut to the limit, from its start,
// turned into the order on the screen when asked.
void KxEdit::SetFollowedText(std::string text, bool reverse) {
  text.resize(std::min(text.size(), static_cast<std::size_t>(inner_->BufferSize() - 1)));
  if (reverse) std::reverse(text.begin(), text.end());
  if (historyMode_ == kPickList)
    inner_->SetText(text, true);
  else if (KxTabEdit* item = Item())
    item->SetText(text.c_str());
  else
    SetText(text.c_str());
}

void KxEdit::OnListNotify(int event, LPARAM sender) {
  if (event != KxListBox::kMoved || informing_ || HasFocus()) return;
  auto* list = dynamic_cast<KxListBox*>(Sender(sender));
  if (!list) return;
  if (inputMode_ == KxSuperEdit::kNumber && positionNumber_) {
    SetFollowedText(Digits(list->RecordCount() > 0 ? list->GetCurRow() + 1 : 0, true), false);
    return;
  }
  std::string text = list->GetCurText();
  if (inputMode_ != KxSuperEdit::kLeftToRight && language_ == foundation::Language::Arabic)
    text = KxConverter::Program().Convert(text, foundation::kCodeDisplay, 1);
  SetFollowedText(std::move(text), inputMode_ != KxSuperEdit::kLeftToRight);
}
