#include "shell/reportheader.h"

#include "shell/kxapppage.h"
#include "shell/kxtvllang.h"

namespace shell {

void AppendReportHeader(std::string& buffer, int kind) {
  KxTvlLang& language = KxTvlLang::Program();
  buffer += language.Text(text::kReportHeading);
  if (kind >= 0 && kind <= 15 && kind != kExportNothing) {
    // Entries 52..66 run by kind, with the commentary's name at 56 between
    // the book view's and the highlights'.
    static constexpr int kNames[16] = {52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 0, 56};
    buffer += language.Text(kNames[kind]);
  }
  buffer += language.Text(text::kReportHeading + 1);
  buffer += language.Text(text::kReportHeading + 2);
  buffer += language.GetDateText();
  buffer += language.Text(text::kReportHeading + 3);
  buffer += language.GetTimeText();
  buffer += "\\p}";
}

}  // namespace shell
