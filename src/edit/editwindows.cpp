#include "edit/editwindows.h"

#include "edit/kxedit.h"
#include "edit/kxedittree.h"
#include "edit/kxstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxwindowfactory.h"

namespace edit {

void RegisterEditWindows() {
  KxSetWindowFactory(kTypeEdit, toolkit::PoolWindowFactory<KxEdit>(false));
  KxSetWindowFactory(kTypeStatic, toolkit::PoolWindowFactory<KxStatic>(false));
  KxSetWindowFactory(kTypeEditTree, toolkit::PoolWindowFactory<KxEditTree>(false));
}

}  // namespace edit
