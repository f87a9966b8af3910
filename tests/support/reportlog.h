// Collects the development error reports made while it lives.
#pragma once

#include "foundation/devreport.h"

#include <string>
#include <vector>

namespace testing_support {

struct ReportLog {
  std::vector<std::string> lines;
  foundation::DevReportHandler previous;
  ReportLog() {
    previous = foundation::SetDevReportHandler([this](std::string_view t) { lines.emplace_back(t); });
  }
  ~ReportLog() { foundation::SetDevReportHandler(previous); }
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;
};

}  // namespace testing_support
