/*
 * Passes reports to one process-wide handler, or to standard error while it is empty.
 */
#include "foundation/devreport.h"

#include <cstdio>
#include <utility>

namespace foundation {

namespace {
DevReportHandler& Handler() {
  // Built on first use, so reports made during static initialisation find it ready.
  static DevReportHandler handler;
  return handler;
}
}  // namespace

void DevReport(std::string_view text) {
  if (Handler())
    Handler()(text);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

DevReportHandler SetDevReportHandler(DevReportHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace foundation
