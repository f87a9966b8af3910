#pragma once
// `tavelon --print-pdf FILE.pdf [BOOK]`: the first volume of a book printed
// through the print object with the print dialog's defaults (A4 upright,
// the default margins, the report header), without a window.
#include <string>

#include "commandline.h"

class KxTavlInfo;

int RunPrintPdf(const CommandLine& line);

namespace app {

// A volume (`section`, from 0) of `book` printed to `pdf` as the print
// dialog prints it by default, in the interface's language of the moment,
// with the shell's services installed: the pages printed, or an error (the
// volume has no text, or the job failed) in `error` and -1.
int PrintVolumeToPdf(KxTavlInfo& provider, int book, int section, const std::string& pdf, std::string* error);

}  // namespace app
