/*
 * Picks the help topic or popup to open, falling back to the home topic.
 */
#include "toolkit/contexthelp.h"

#include "toolkit/toolkitservices.h"

namespace toolkit {

void ShowNearestHelp(ContextHelp& help, int id, int windowTopic) {
  if (windowTopic > 0 && help.HasTopic(windowTopic)) return help.ShowTopic(windowTopic);
  // Negating turns id -1002 into topic 1002; id 0 asks for topic 0.
  if (id <= 0 && help.HasTopic(-id)) return help.ShowTopic(-id);
  if (id > 0 && help.HasTopic(id)) return help.ShowPopup(id, {-1, -1});
  help.ShowTopic(kHomeTopic);
}

void ShowWindowHelp(int windowTopic) {
  if (ContextHelp* help = Services::Get().help) ShowNearestHelp(*help, 0, windowTopic);
}

}  // namespace toolkit
