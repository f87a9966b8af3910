#pragma once
// A printer device context. The print layout measures through the fonts it
// selects here (as on any DC) and draws through the calls below, in the
// printer's own units: MM_LOMETRIC, tenths of a millimetre with the y axis
// up, so a point on the page has a negative y. Pages go to a PDF file
// through cairo (PostScript for a ".ps" name), to a print queue as a PDF,
// or to one PNG image per page. The print fonts are embedded and drawn by
// glyph index; each glyph carries the characters it stands for, so text
// can be found and copied from the file.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace platform {

constexpr int HORZSIZE = 4;    // paper width in millimetres
constexpr int VERTSIZE = 6;    // paper height in millimetres
constexpr int HORZRES = 8;     // paper width in device units (tenths of a millimetre)
constexpr int VERTRES = 10;    // paper height in device units
constexpr int NUMCOLORS = 24;  // 2 on a greyscale or black-and-white device
constexpr int SP_ERROR = -1;

class PrinterDC : public DC {
 public:
  enum class Target { File, Queue, Images };
  // Hands a finished PDF to a print queue; false when the queue refused it.
  using Submit = std::function<bool(const std::string& pdfPath, const std::string& title)>;

  // Pages to `path` (PostScript when it ends in ".ps", else PDF), written
  // beside it and renamed into place when the document ends.
  static std::unique_ptr<PrinterDC> ForFile(const std::string& path, SIZE paperTenths, bool color = true);
  // Pages to a queue: a PDF in the temporary folder, handed to `submit`
  // when the document ends and removed after.
  static std::unique_ptr<PrinterDC> ForQueue(Submit submit, SIZE paperTenths, bool color);
  // Page n to the PNG file `pattern` with "%d" replaced by n, at `dpi`.
  static std::unique_ptr<PrinterDC> ForImages(const std::string& pattern, SIZE paperTenths, int dpi);
  ~PrinterDC();
  PrinterDC(const PrinterDC&) = delete;
  PrinterDC& operator=(const PrinterDC&) = delete;

  Target GetTarget() const { return target_; }
  const std::string& Path() const { return path_; }
  int GetDeviceCaps(int index) const;

  // The characters each glyph code stands for (0: none), for the text
  // layer of the file.
  void SetCodePoints(const std::array<char32_t, 256>& codePoints) { codePoints_ = codePoints; }

  // The job. StartDoc and StartPage answer > 0, EndPage and EndDoc > 0 on
  // success and SP_ERROR on failure. AbortDoc leaves no file behind.
  void SetAbortProc(std::function<bool(PrinterDC&, int)> proc) { abortProc_ = std::move(proc); }
  // True when the job may go on (no procedure: always).
  bool RunAbortProc(int error);
  int StartDoc(std::string_view title);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  bool InDoc() const { return surface_ != nullptr; }
  int PagesEnded() const { return pagesEnded_; }
  // The last failure, in words, for the caller's report.
  const std::string& LastError() const { return error_; }

  // Drawing, in logical units. Text stands on its baseline at (x, y) in the
  // selected font and text colour, each code one glyph, left to right.
  bool TextOut(int x, int y, std::string_view codes);
  void FillSolidRect(const RECT& r, COLORREF c);
  void FillRect(const RECT& r, const Brush& brush) { FillSolidRect(r, brush.Color()); }
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  // A bitmap stretched over a logical rectangle.
  bool DrawBitmap(const Bitmap& bmp, const RECT& r);

 private:
  struct Cairo;
  PrinterDC(Target target, SIZE paperTenths, bool color);
  double DevX(int x) const;
  double DevY(int y) const;
  void FlushText();
  bool Failed(const char* what);

  Target target_;
  SIZE paper_{};
  bool color_ = true;
  int dpi_ = 254;
  std::string path_;      // the file, or the PNG pattern
  std::string partPath_;  // what cairo writes until the document ends
  std::string title_;
  Submit submit_;
  std::function<bool(PrinterDC&, int)> abortProc_;
  std::array<char32_t, 256> codePoints_{};
  void* surface_ = nullptr;  // cairo_surface_t
  void* cr_ = nullptr;       // cairo_t
  std::unique_ptr<Cairo> pending_;
  bool inPage_ = false;
  int pagesEnded_ = 0;
  POINT current_{};
  std::string error_;
};

}  // namespace platform
