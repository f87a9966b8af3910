// Development error reports: fixed texts that begin with the kind of error
// ("Format Error : ", "Container Error : ") followed by the values. They go
// to the developer (standard error by default), never to the user; the
// operation that reports one goes on with a safe result.
#pragma once

#include <functional>
#include <string_view>

namespace foundation {

using DevReportHandler = std::function<void(std::string_view)>;

void DevReport(std::string_view text);

// Installs `handler` (empty: standard error again); returns the previous one.
// Tests use it to see which reports an operation made.
DevReportHandler SetDevReportHandler(DevReportHandler handler);

}  // namespace foundation
