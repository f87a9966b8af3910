/*
 * Passes report text to the one installed handler, or prints it to stderr as a line when none is
 * set; installing returns the previous handler.
 */
#include "foundation/kxdevreport.h"

#include <cstdio>
#include <utility>

namespace {
KxDevReportHandler& Handler() {
  static KxDevReportHandler handler;
  return handler;
}
}  // namespace

void KxDevReport(std::string_view text) {
  if (Handler())
    Handler()(text);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

KxDevReportHandler KxSetDevReportHandler(KxDevReportHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}
