// Tools the project did not write, run from the tests to judge what the
// program made: a command's output, whether a tool is installed, and the
// text a PDF gives back to a reader (poppler's pdftotext).
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

// What `command` (run by the shell) writes to its standard output; its
// wait status in `status` when asked.
inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int rc = ::pclose(pipe);
  if (status) *status = rc;
  return out;
}

// Whether the shell finds `tool` on the PATH.
inline bool OnPath(const std::string& tool) { return !CommandOutput("command -v " + tool + " 2>/dev/null").empty(); }

// The text layer of a PDF as pdftotext reads it, in reading order, without
// the direction marks it puts round each run; `pages` are pdftotext's own
// options ("-f 1 -l 1").
inline std::string PdfText(const std::string& pdf, const std::string& pages = "") {
  std::string text = CommandOutput("pdftotext -enc UTF-8 " + pages + " " + pdf + " -");
  for (const char* mark : {"\u202a", "\u202b", "\u202c"})
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark)) text.erase(p, 3);
  return text;
}

}  // namespace testing_support
