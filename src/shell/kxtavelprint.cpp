#include "shell/kxtavelprint.h"

#include "foundation/language.h"
#include "platform/filename.h"
#include "platform/printerdc.h"
#include "shell/kxtvllang.h"

KxTavelPrint::KxTavelPrint(view::KxPrnAbort* owner, DataFileName dataFiles)
    : KxPrint(owner, kExtraFonts, ""), dataFiles_(std::move(dataFiles)) {}

void KxTavelPrint::BeginPrinting(platform::PrinterDC&, view::KxPrintInfo&, int) {
  // Header numbers follow the interface language (Arabic digits in Arabic).
  PageManager().SetLanguage(KxTvlLang::Program().GetLanguage());
}

std::string KxTavelPrint::GetPrintFontFile(int index) {
  if (index < 0 || index >= FontCount() || !dataFiles_) return {};
  return platform::NativePath(dataFiles_(kFirstFontFile + index));
}

platform::RECT KxTavelPrint::BandRect() const {
  const view::KxMargins m = GetMargins();
  const platform::SIZE paper = GetPaperSize();
  // From the left margin to 3 mm past the right one, 2.5 mm below the top
  // margin and 15.5 mm high.
  return {m.left, -(m.top + 25), m.left + paper.cx - m.left - m.right + 30, -(m.top + 25 + 155)};
}

bool KxTavelPrint::PrintPage(platform::PrinterDC& dc, view::KxPrintInfo& info, int header) {
  PrepareDC(dc, nullptr);
  if (header && info.curPage == 1) dc.FillSolidRect(BandRect(), platform::RGB(222, 222, 222));
  return KxPrint::PrintPage(dc, info, header);
}
