#pragma once
// Unsaved notes kept when the program had to end without asking (a
// termination signal, its window destroyed by another program). They go
// into the research folder under a name of the program's own that nothing
// there has yet ("TvNotes.rcv", then "TvNotes2.rcv" ... "TvNotes99.rcv"),
// never over a file of the user's, and the next start offers them back.
#include <string>
#include <string_view>
#include <vector>

namespace shell {

bool IsRecoveryFileName(std::string_view name);
// The first recovery name in `folder` that no entry holds (a link or a
// folder of that name counts as taken); empty when every one is taken.
std::string NewRecoveryFile(const std::string& folder);
// The recovery files in `folder` that are plain files, in name order (the
// first kept first).
std::vector<std::string> RecoveryFiles(const std::string& folder);

}  // namespace shell
