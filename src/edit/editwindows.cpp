/*
 * Fills three slots of the window factory table, so that an item of the edit box, label or edit
 * tree type gets a window of the matching class.
 */
#include "edit/editwindows.h"

#include "edit/kxedit.h"
#include "edit/kxedittree.h"
#include "edit/kxstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/windowfactory.h"

namespace edit {

void RegisterEditWindows() {
  toolkit::SetWindowFactory(toolkit::kTypeEdit, toolkit::PoolWindowFactory<KxEdit>(false));
  toolkit::SetWindowFactory(toolkit::kTypeStatic, toolkit::PoolWindowFactory<KxStatic>(false));
  toolkit::SetWindowFactory(toolkit::kTypeEditTree, toolkit::PoolWindowFactory<KxEditTree>(false));
}

}  // namespace edit
