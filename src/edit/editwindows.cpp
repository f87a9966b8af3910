#include "edit/editwindows.h"

#include "edit/kxedit.h"
#include "edit/kxedittree.h"
#include "edit/kxstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxwindowfactory.h"

namespace edit {

void RegisterEditWindows() {
  KxSetWindowFactory(kTypeEdit, KxPoolWindowFactory<KxEdit>(false));
  KxSetWindowFactory(kTypeStatic, KxPoolWindowFactory<KxStatic>(false));
  KxSetWindowFactory(kTypeEditTree, KxPoolWindowFactory<KxEditTree>(false));
}

}  // namespace edit
