#pragma once
// A print job of one text of two-letter markup: the print fonts registered
// for the run, the page margins, pagination by the page manager, and the
// job page by page behind its progress window, with an abort check between
// pages that keeps the program answering. The program's print object
// derives from it for its font files and its page decoration.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxstream.h"
#include "view/kxpagemanager.h"
#include "view/kxprnabort.h"

namespace platform {
class PrinterDC;
class Window;
}  // namespace platform

namespace view {

struct KxPrintInfo {
  int minPage = 1;
  int maxPage = 0;
  int fromPage = 1;
  int toPage = 0;
  int curPage = 1;
  bool continuePrinting = true;
};

class KxPrint {
 public:
  enum Result : int {
    kDone = 0,
    kCancelled = -1,
    kNoPrinter = -2,
    kDocumentFailed = -3,
    kPageFailed = -4,
    kBusy = -5,            // a job is running; this one was not started
    kNothingToPrint = -6,  // no text was given: no job was started
  };
  static constexpr int kNamedFonts = 7;

  // `progress` must be given; it is the job's window for every job.
  KxPrint(KxPrnAbort* progress, int extraFonts, std::string fontFolder);
  virtual ~KxPrint();
  KxPrint(const KxPrint&) = delete;
  KxPrint& operator=(const KxPrint&) = delete;

  virtual void BeginPrinting(platform::PrinterDC& dc, KxPrintInfo& info, int user);
  virtual void EndPrinting(platform::PrinterDC& dc, KxPrintInfo& info, int user);
  virtual void RemovePrintFonts();
  virtual std::string GetPrintFontFile(int index);
  // Draws info.curPage; false when the page does not exist.
  virtual bool PrintPage(platform::PrinterDC& dc, KxPrintInfo& info, int user);

  // Registers the print fonts and sets the default margins; false when a
  // font failed (the others are registered all the same).
  bool Init();
  // Registers every print font; the files that failed, reported once.
  std::vector<std::string> AddPrintFonts();
  bool IsReady() const { return ready_; }
  bool IsBusy() const { return busy_; }
  int FontCount() const { return kNamedFonts + extraFonts_; }

  void SetMargins(int left, int right, int top, int bottom) { margins_ = {bottom, left, right, top}; }
  KxMargins GetMargins() const { return margins_; }
  platform::SIZE GetPaperSize() const { return paper_; }

  // Transparent text on its baseline in tenths of a millimetre, y up.
  void PrepareDC(platform::PrinterDC& dc, KxPrintInfo* info);

  // Prints the text; one of Result.
  int Print(std::string_view text, platform::Window* parent, int user);

  // The printer of the next job. Without one, the job asks the default
  // printer, which may have none.
  void AttachDC(std::unique_ptr<platform::PrinterDC> dc);
  std::unique_ptr<platform::PrinterDC> DetachDC();
  platform::PrinterDC* GetDC() const { return dc_.get(); }
  void SetDefaultPrinter(std::function<std::unique_ptr<platform::PrinterDC>()> make) {
    defaultPrinter_ = std::move(make);
  }
  // Disabled while a job runs.
  void SetMainWindow(platform::Window* w) { mainWindow_ = w; }

  KxPageManager& PageManager() { return pages_; }
  KxPrnAbort* Progress() const { return progress_; }
  // The abort check run after every page.
  bool AbortProc();
  // Pages the last job ended.
  int PagesPrinted() const { return pagesPrinted_; }

 protected:
  virtual void OnFontError(const std::vector<std::string>& /*failed*/) {}

 private:
  bool ready_ = false;
  bool busy_ = false;
  KxPageManager pages_;
  KxPrnAbort* progress_;
  KxStream stream_;
  std::unique_ptr<platform::PrinterDC> dc_;
  KxPrintInfo info_;
  std::string fontFolder_;
  int extraFonts_;
  std::vector<std::string> added_;
  KxMargins margins_;
  platform::SIZE paper_{};
  std::function<std::unique_ptr<platform::PrinterDC>()> defaultPrinter_;
  platform::Window* mainWindow_ = nullptr;
  int pagesPrinted_ = 0;
};

}  // namespace view
