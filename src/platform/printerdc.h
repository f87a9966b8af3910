#pragma once
// A printer device context. The print layout measures through the fonts it
// selects here (as on any DC) and draws through the calls below, in the
// printer's own units: MM_LOMETRIC, tenths of a millimetre with the y axis
// up, so a point on the page has a negative y. Pages go to a PDF file
// through cairo (PostScript for a ".ps" name), to a print queue as a PDF,
// or to one PNG image per page. The print fonts are embedded under their
// own names and drawn by glyph index; each glyph carries the characters it
// stands for, so text can be found and copied from the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace platform {

class AtomicFile;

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
  // to a new file of its own beside it (platform::AtomicFile) and put in
  // place when the document ends. A link is followed to the file it names,
  // which is replaced there; a name that is something else than a file (a
  // folder, a device, a pipe) is refused.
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

  // Drawing, in logical units. A glyph stands on its baseline at (x, y) in
  // the selected font and text colour and carries `text` into the file's
  // text layer (nothing when it is empty). A glyph of several characters
  // carries the first; each further one rides on the carrier, an empty
  // glyph of no advance, as do the characters of a glyph without advance:
  // a hair left of its pen, so that a reader ordering characters by their
  // place reads them after the glyph in a right-to-left line. A glyph
  // without advance (a mark, in its own colour or not) is drawn over the
  // run of glyphs drawn before it, and its carriers go in that run.
  // A stretch (a kashida that justifies a line) carries no text: it is
  // written with the glyph after it, whose characters then cover it, so
  // that a reader takes no stretch for a gap between words.
  enum class Glyph { Text, Stretch };
  bool GlyphOut(int x, int y, std::uint8_t code, std::u32string_view text, Glyph kind = Glyph::Text);
  // The code of the selected fonts' empty glyph of no advance; -1: none.
  void SetCarrier(int code) { carrier_ = code; }
  // A right-to-left mark in the file's text only, on a carrier, that a
  // reader takes for a character apart: after the glyph drawn last, which
  // starts at x (width 0), or before the glyph about to be drawn at x with
  // `width`, inside it at its right end. False when the selected font has
  // no carrier.
  bool RightToLeftMark(int x, int y, int width);
  void FillSolidRect(const RECT& r, COLORREF c);
  void FillRect(const RECT& r, const Brush& brush) { FillSolidRect(r, brush.Color()); }
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  // A bitmap stretched over a logical rectangle.
  bool DrawBitmap(const Bitmap& bmp, const RECT& r);

 private:
  struct Cairo;
  struct Face;
  // A 60th of the em: how far left of its glyph's pen a carrier goes.
  static constexpr double kHair = 1.0 / 60;
  PrinterDC(Target target, SIZE paperTenths, bool color);
  double DevX(int x) const;
  double DevY(int y) const;
  // The selected font's face as cairo draws it; null when it has none.
  const Face* SelectedFace();
  // Readies the pending run for a glyph of the selected font: a run of
  // another font, style or (unless `anyColor`) colour is shown first.
  void JoinRun(const Face& selected, bool anyColor);
  // Characters on carriers at the pen of the glyph drawn last, a hair
  // further left each.
  void Carry(unsigned carrier, double size, std::u32string_view chars);
  void FlushText();
  bool Failed(const char* what);

  Target target_;
  SIZE paper_{};
  bool color_ = true;
  int dpi_ = 254;
  std::string path_;       // the file, or the PNG pattern
  std::string queuePath_;  // the PDF a queue gets, in the temporary folder
  std::unique_ptr<AtomicFile> file_;
  std::string title_;
  Submit submit_;
  std::function<bool(PrinterDC&, int)> abortProc_;
  int carrier_ = -1;
  void* surface_ = nullptr;  // cairo_surface_t
  void* cr_ = nullptr;       // cairo_t
  std::unique_ptr<Cairo> pending_;
  bool inPage_ = false;
  int pagesEnded_ = 0;
  POINT current_{};
  std::string error_;
};

}  // namespace platform
