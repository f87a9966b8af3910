#pragma once
// The report header at the top of a printout: what kind of report it is,
// an ornament, and the date and time, in the interface language's print
// markup.
#include <string>

namespace shell {

void AppendReportHeader(std::string& buffer, int kind);

}  // namespace shell
