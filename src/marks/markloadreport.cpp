/*
 * Secures the original of a damaged file and tells of the load. Where both functions run,
 * KeepDamaged comes first, because ReportMarkLoad prints the copy's name and acts on the
 * unreadable flag it may set.
 */
#include "marks/markloadreport.h"

#include <string>

#include "foundation/devreport.h"
#include "platform/damagedfiles.h"

namespace marks {

void KeepDamaged(MarkLoadReport& report, std::string_view path, std::string_view bytes) {
  if (!report.Damaged() || report.unreadable) return;
  report.keptAs = report.tooLarge ? platform::KeepDamagedFile(path) : platform::KeepDamagedBytes(path, bytes);
  // With no copy made, the original must survive: FlaggedFile::Load sees this flag and returns
  // false before it takes any records.
  if (report.keptAs.empty()) report.unreadable = true;
}

void ReportMarkLoad(const MarkLoadReport& r, std::string_view path) {
  if (r.Clean()) return;
  if (r.unreadable) platform::TellRefusedFile(path);
  std::string text = "Mark File Error : ";
  text += r.unreadable ? "File cannot be read; it is left as it is" : "Damaged records were mended";
  if (!r.keptAs.empty()) text += "; the file as it was is kept as " + r.keptAs;
  text += "\nFile: ";
  text += path;
  text += "\nSkipped: " + std::to_string(r.skipped) + "  Trailing bytes: " + std::to_string(r.trailingBytes) +
          "  Unterminated names: " + std::to_string(r.unterminated) + "  Sorted: " + (r.resorted ? "yes" : "no");
  foundation::DevReport(text);
}

}  // namespace marks
