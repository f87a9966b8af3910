#include "marks/markloadreport.h"

#include <string>

#include "foundation/devreport.h"

namespace marks {

void ReportMarkLoad(const MarkLoadReport& r, std::string_view path) {
  if (r.Clean()) return;
  std::string text = "Mark File Error : ";
  text += r.unreadable ? "File cannot be read; it is left as it is" : "Damaged records were mended";
  text += "\nFile: ";
  text += path;
  text += "\nSkipped: " + std::to_string(r.skipped) + "  Trailing bytes: " + std::to_string(r.trailingBytes) +
          "  Unterminated names: " + std::to_string(r.unterminated) + "  Sorted: " + (r.resorted ? "yes" : "no");
  foundation::DevReport(text);
}

}  // namespace marks
