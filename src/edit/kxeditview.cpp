// An edit box that shows the paragraph of a text view's caret: its text
// from the view's list, or its number in a number edit. (Apart from the
// list box's following: the view and the list layer each have a palette
// type of that name.)
#include <algorithm>

#include "edit/kxedit.h"
#include "foundation/kxparagraph.h"
#include "foundation/kxsuperlist.h"
#include "view/kxview.h"
#include "view/viewevent.h"

using namespace platform;

void KxEdit::OnViewNotify(int event, LPARAM sender) {
  if ((event != view::kViewParagChanged && event != view::kViewFocus) || informing_ || HasFocus()) return;
  auto* view = dynamic_cast<KxView*>(Sender(sender));
  if (!view) return;
  KxParagraph* source = view->GetSource();
  if (inputMode_ == KxSuperEdit::kNumber) {
    const bool any = source && source->GetParagCount() > 0;
    SetFollowedText(any ? Digits(view->GetCaretParagNo() + 1, true) : std::string(), {}, false);
    return;
  }
  KxSuperList* list = source ? source->GetList() : nullptr;
  const int parag = view->GetCaretParagNo();
  if (!list || parag < 0 || parag >= list->GetCount()) return;
  SetFollowedText(std::string(list->GetText(parag)), {}, inputMode_ != KxSuperEdit::kLeftToRight);
}
