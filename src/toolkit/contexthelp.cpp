#include "toolkit/contexthelp.h"

namespace toolkit {

void ShowNearestHelp(ContextHelp& help, int id, int pageTopic) {
  if (id <= 0 && help.HasTopic(-id)) return help.ShowTopic(-id);
  if (id > 0 && help.HasTopic(id)) return help.ShowPopup(id, {-1, -1});
  help.ShowTopic(pageTopic > 0 && help.HasTopic(pageTopic) ? pageTopic : kHomeTopic);
}

}  // namespace toolkit
