/*
 * Runs a print job from marked-up text to the printer: font files are registered, the text is
 * paginated through pages_, and the pages go to the device context one at a time. Init has to run
 * before Print, which refuses until ready_ is set. Print uses an attached context, or else one
 * from defaultPrinter_, and gives it up when the job ends.
 */
#include "view/kxprint.h"

#include <utility>

#include "foundation/devreport.h"
#include "platform/fontresources.h"
#include "platform/messageloop.h"
#include "platform/printerdc.h"
#include "platform/window.h"

namespace view {

namespace {

constexpr const char* kNamedFontFiles[KxPrint::kNamedFonts] = {
    "ZLotus.Ttf", "ZTraffic.Ttf", "ZKoodak.Ttf", "ZYaghut.Ttf", "ZBadr.Ttf", "ZSymbol.Ttf", "ZTitr.Ttf"};

}  // namespace

KxPrint::KxPrint(KxPrnAbort* progress, int extraFonts, std::string fontFolder)
    : progress_(progress), fontFolder_(std::move(fontFolder)), extraFonts_(extraFonts < 0 ? 0 : extraFonts) {
  if (!progress_) foundation::DevReport("Assertion failed : kxprint : no progress window");
}

KxPrint::~KxPrint() = default;

void KxPrint::BeginPrinting(platform::PrinterDC&, KxPrintInfo&, int) {}
void KxPrint::EndPrinting(platform::PrinterDC&, KxPrintInfo&, int) {}

std::string KxPrint::GetPrintFontFile(int index) {
  if (index < 0 || index >= kNamedFonts) {
    foundation::DevReport("Assertion failed : kxprint : print font index out of range");
    return {};
  }
  // Folder and name are joined with no separator, so fontFolder_ must end with one.
  return fontFolder_ + kNamedFontFiles[index];
}

// An index without a named file yields an empty path, which counts as failed without reaching
// AddFontResource.
std::vector<std::string> KxPrint::AddPrintFonts() {
  std::vector<std::string> failed;
  for (int i = 0; i < FontCount(); ++i) {
    const std::string path = GetPrintFontFile(i);
    if (!path.empty() && platform::AddFontResource(path) > 0)
      added_.push_back(path);
    else
      failed.push_back(path);
  }
  if (!failed.empty()) {
    std::string list;
    for (const std::string& f : failed) list += "\nFilename : " + f;
    foundation::DevReport("Font Error : This font file not found" + list);
  }
  return failed;
}

// Releases just the fonts that were registered; clearing the list makes a second call harmless.
void KxPrint::RemovePrintFonts() {
  for (const std::string& path : added_) platform::RemoveFontResource(path);
  added_.clear();
}

// A missing font doesn't block printing: ready_ is set either way, and the result only reports it.
bool KxPrint::Init() {
  const std::vector<std::string> failed = AddPrintFonts();
  if (!failed.empty()) OnFontError(failed);
  SetMargins(200, 200, 250, 200);
  ready_ = true;
  return failed.empty();
}

void KxPrint::PrepareDC(platform::PrinterDC& dc, KxPrintInfo* info) {
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextAlign(platform::TA_BASELINE);
  // Gives tenths of a millimetre with y pointing up, the units the layout works in.
  dc.SetMapMode(platform::MM_LOMETRIC);
  // With maxPage at 0xFFFF, only page 1 continues; a counted job, say 12 pages, continues on every
  // page.
  if (info) info->continuePrinting = info->maxPage != 0xFFFF || info->curPage == 1;
}

bool KxPrint::PrintPage(platform::PrinterDC& dc, KxPrintInfo& info, int) {
  PrepareDC(dc, nullptr);
  if (pages_.GetPageCount() < info.curPage) return false;
  return pages_.PrintPage(info.curPage);
}

void KxPrint::AttachDC(std::unique_ptr<platform::PrinterDC> dc) { dc_ = std::move(dc); }
std::unique_ptr<platform::PrinterDC> KxPrint::DetachDC() { return std::move(dc_); }

// Keeps the progress window responsive during a job; returning false asks for the job to stop.
bool KxPrint::AbortProc() {
  while (!KxPrnAbort::UserAbort() && platform::PumpMessage()) {}
  return !KxPrnAbort::UserAbort();
}

int KxPrint::Print(std::string_view text, platform::Window* /*parent*/, int user) {
  // AbortProc pumps messages during a job, so Print can be re-entered from a handler.
  if (busy_) return kBusy;
  if (!progress_ || !ready_) {
    foundation::DevReport("Assertion failed : kxprint : Print before Init");
    return kNoPrinter;
  }
  busy_ = true;
  pagesPrinted_ = 0;
  stream_.SetBuffer(text.data(), text.size());
  if (!dc_ && defaultPrinter_) dc_ = defaultPrinter_();
  if (!dc_) {
    busy_ = false;
    return kNoPrinter;
  }
  platform::PrinterDC& dc = *dc_;
  PrepareDC(dc, nullptr);
  pages_.Begin(&dc, &stream_, margins_, std::nullopt);
  paper_ = pages_.GetPaperSize();
  const int count = pages_.Paginate();
  info_ = {};
  info_.maxPage = count;
  info_.fromPage = 1;
  info_.toPage = count;
  info_.curPage = 1;
  dc.SetAbortProc([this](platform::PrinterDC&, int) { return AbortProc(); });
  const bool mainWasEnabled = mainWindow_ && mainWindow_->IsWindowEnabled();
  if (mainWasEnabled) mainWindow_->EnableWindow(false);
  progress_->CreateModeless();
  progress_->Show();
  // Every exit from here on goes through this, or the main window would stay disabled and busy_
  // set. The window may have died while messages were pumped, hence IsAlive. Resetting dc_ leaves
  // dc dangling, so EndPrinting comes first.
  const auto finish = [&](int result) {
    if (mainWasEnabled && mainWindow_->IsAlive()) mainWindow_->EnableWindow(true);
    EndPrinting(dc, info_, user);
    progress_->DestroyWindow();
    dc_.reset();
    busy_ = false;
    return result;
  };
  BeginPrinting(dc, info_, user);
  if (dc.StartDoc("") <= 0) return finish(kDocumentFailed);
  // A reversed range counts down: 5 to 3 prints 5, 4, 3 and stops at 2. An empty text gives toPage
  // 0 and also step -1, so the loop needs its count check.
  const int step = info_.toPage < info_.fromPage ? -1 : 1;
  progress_->SetPageRange(info_.fromPage, info_.maxPage);
  // The flag outlives a job; an old cancel would end this one after its first page.
  KxPrnAbort::UserAbort() = false;
  int result = kDone;
  for (info_.curPage = info_.fromPage; count > 0 && info_.curPage != info_.toPage + step && info_.continuePrinting;
       info_.curPage += step) {
    progress_->SetPage(info_.curPage);
    if (dc.StartPage() <= 0) {
      result = kPageFailed;
      break;
    }
    PrepareDC(dc, &info_);
    PrintPage(dc, info_, user);
    if (dc.EndPage() <= 0 || !dc.RunAbortProc(0)) {
      result = kCancelled;
      break;
    }
    ++pagesPrinted_;
  }
  if (result != kDone)
    dc.AbortDoc();
  else if (dc.EndDoc() <= 0)
    result = kDocumentFailed;
  return finish(result);
}

}  // namespace view
