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
// The path of this run's recovery file `name` in `folder`, to be written
// again: while nothing or a plain file holds the name; when something else
// took it (a link, a folder) or `name` is none of the recovery names, a new
// one as NewRecoveryFile gives.
std::string RecoveryFileAgain(const std::string& folder, const std::string& name);
// The recovery files in `folder` that are plain files, in name order (the
// first kept first).
std::vector<std::string> RecoveryFiles(const std::string& folder);

}  // namespace shell
