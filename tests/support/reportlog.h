// Collects the development error reports made while it lives.
#pragma once

#include "foundation/kxdevreport.h"

#include <string>
#include <vector>

namespace testing_support {

struct ReportLog {
  std::vector<std::string> lines;
  KxDevReportHandler previous;
  ReportLog() {
    previous = KxSetDevReportHandler([this](std::string_view t) { lines.emplace_back(t); });
  }
  ~ReportLog() { KxSetDevReportHandler(previous); }
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;
};

}  // namespace testing_support
