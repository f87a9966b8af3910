/*
 * Lists the places a document can be printed and makes the drawing context for the chosen one.
 * Printers() takes the queues from CurrentPrinters() and adds the PDF entry; MakePrinterDC() then
 * turns an entry into a file context or a queue context. A queue context carries a callback that
 * comes back to CurrentPrinters() with the finished PDF, so a list put in by SetPrinterList()
 * answers for listing and for submitting alike. Paper sizes are in tenths of a millimetre.
 */
#include "platform/printers.h"

#include <cups/cups.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/printerdc.h"

namespace platform {

namespace {

class CupsPrinters final : public PrinterList {
 public:
  std::vector<PrinterInfo> Queues() override {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<PrinterInfo> out;
    for (int i = 0; i < count; ++i) {
      cups_dest_t* d = &dests[i];
      // An instance is a saved set of options for a queue that is listed on its own, so taking it
      // too would show the same printer twice.
      if (d->instance) continue;
      PrinterInfo p;
      p.name = d->name;
      p.isDefault = d->is_default != 0;
      if (const char* info = cupsGetOption("printer-info", d->num_options, d->options)) p.description = info;
      if (const char* state = cupsGetOption("printer-state", d->num_options, d->options))
        p.state = std::atoi(state) == 5 ? "stopped" : std::atoi(state) == 4 ? "printing" : "idle";
      if (const char* type = cupsGetOption("printer-type", d->num_options, d->options))
        p.color = (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR) != 0;
      // Null when the queue's capabilities cannot be had; the queue is still listed, with no media
      // and no sources.
      if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d)) {
        const int media = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, d, info, 0);
        for (int m = 0; m < media; ++m) {
          cups_size_t size;
          if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, d, info, m, 0, &size)) p.media.push_back(size.media);
        }
        // "auto" is left out because an empty source already leaves the choice to the queue.
        if (ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, d, info, "media-source"))
          for (int k = 0; k < ippGetCount(sources); ++k)
            if (const char* source = ippGetString(sources, k, nullptr);
                source && *source && std::strcmp(source, "auto"))
              p.sources.push_back(source);
        cupsFreeDestInfo(info);
      }
      if (p.isDefault)
        out.insert(out.begin(), std::move(p));
      else
        out.push_back(std::move(p));
    }
    cupsFreeDests(count, dests);
    return out;
  }

  bool Submit(const std::string& queue, const std::string& pdfPath, const std::string& title,
              const std::string& source) override {
    FILE* f = std::fopen(pdfPath.c_str(), "rb");
    if (!f) return false;
    cups_option_t* options = nullptr;
    const int optionCount = source.empty() ? 0 : cupsAddOption("media-source", source.c_str(), 0, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    // The final 1 marks this as the job's last document, so the queue need not wait for another.
    bool ok = job > 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                             HTTP_STATUS_CONTINUE;
    char buffer[8192];
    std::size_t n = 0;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
      ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, n) == HTTP_STATUS_CONTINUE;
    std::fclose(f);
    if (job <= 0) return false;
    // The job exists in the queue from cupsCreateJob on, so it is cancelled here rather than left
    // there without its document.
    if (!ok) {
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
      return false;
    }
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK;
  }
};

PrinterList* g_list = nullptr;

}  // namespace

PrinterList& SystemPrinters() {
  static CupsPrinters printers;
  return printers;
}

// The list is not owned: it must live until it is replaced, and through queue jobs still to be
// submitted.
void SetPrinterList(PrinterList* list) { g_list = list; }
PrinterList& CurrentPrinters() { return g_list ? *g_list : SystemPrinters(); }

std::vector<PrinterInfo> Printers() {
  std::vector<PrinterInfo> out = CurrentPrinters().Queues();
  PrinterInfo pdf;
  pdf.name = kPdfPrinter;
  pdf.pdf = true;
  pdf.isDefault = out.empty();
  out.push_back(pdf);
  return out;
}

const std::vector<PaperSize>& StandardPapers() {
  static const std::vector<PaperSize> papers = {
      {"A4", {2100, 2970}},     {"A5", {1480, 2100}},    {"B5", {1760, 2500}},
      {"Letter", {2159, 2794}}, {"Legal", {2159, 3556}},
  };
  return papers;
}

// For "na_letter_8.5x11in" the part after the last underscore is "8.5x11in": 8.5 * 254 = 2159 and
// 11 * 254 = 2794, the Letter entry above.
std::optional<SIZE> PaperOfMedia(const std::string& media) {
  // The size is the last part: WxH followed by "mm" or "in".
  const std::size_t underscore = media.rfind('_');
  if (underscore == std::string::npos) return std::nullopt;
  const std::string size = media.substr(underscore + 1);
  double w = 0, h = 0;
  char unit[3] = {};
  // The upper limit keeps the products small enough for SIZE: 10000 in is 2540000 tenths.
  if (std::sscanf(size.c_str(), "%lfx%lf%2s", &w, &h, unit) != 3 || w <= 0 || h <= 0 || w > 10000 || h > 10000)
    return std::nullopt;
  const std::string u = unit;
  const double tenths = u == "mm" ? 10.0 : u == "in" ? 254.0 : 0.0;
  if (tenths == 0) return std::nullopt;
  // A side under a centimetre is no paper a page could be laid out on (and
  // a few hundredths of a millimetre would round to nothing).
  constexpr long kMinTenths = 100;
  const long cx = std::lround(w * tenths), cy = std::lround(h * tenths);
  if (cx < kMinTenths || cy < kMinTenths) return std::nullopt;
  return SIZE{static_cast<int>(cx), static_cast<int>(cy)};
}

std::unique_ptr<PrinterDC> MakePrinterDC(const PrinterInfo& printer, SIZE paper, const std::string& pdfPath) {
  if (printer.pdf) return PrinterDC::ForFile(pdfPath, paper, true);
  // Copied into the callback, which runs when the document ends and may outlive `printer`.
  const std::string queue = printer.name, source = printer.source;
  return PrinterDC::ForQueue(
      [queue, source](const std::string& pdf, const std::string& title) {
        return CurrentPrinters().Submit(queue, pdf, title.empty() ? "tavelon" : title, source);
      },
      paper, printer.color);
}

}  // namespace platform
