#pragma once
// `tavelon --print-pdf FILE.pdf [BOOK]`: the first volume of a book printed
// through the print object with the print dialog's defaults (A4 upright,
// the default margins, the report header), without a window.
#include "commandline.h"

int RunPrintPdf(const CommandLine& line);
