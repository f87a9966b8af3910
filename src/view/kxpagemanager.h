#pragma once
// Turns one text of two-letter markup into printed pages: reads the
// document's leading settings (headers and footers on or off, their
// templates, the default face, size, alignment and pitch), lays the whole
// text out in blocks (a paragraph, or a half-line of verse) and breaks it
// into pages by lines, and draws any page with its header and footer, in
// which "%" stands for the page number. A page draws exactly the lines
// that pagination counted for it, laid out by the same code.
#include <optional>
#include <string>
#include <vector>

#include "foundation/language.h"
#include "platform/geometry.h"
#include "view/kxparagraphmanager.h"

namespace view {

// One laid-out paragraph, hemistich or verse of its own.
struct KxPrintBlock {
  std::size_t start = 0;
  int hemistich = 0;  // 0 outside verse; odd right, even left; a verse of its own: kVerseLine
  int width = 0;      // the column it was laid out for
  int lines = 0;
  int pitch = 1;
  bool sharesLine = false;  // a narrow right hemistich: its left one stands beside it
};

// A page ends after the first `lines` lines of block `block`.
struct KxPageBreak {
  int block = 0;
  int lines = 0;
  friend bool operator==(const KxPageBreak&, const KxPageBreak&) = default;
};

class KxPageManager {
 public:
  static const char* const kDefaultHeader;
  static const char* const kDefaultFooterOdd;
  static const char* const kDefaultFooterEven;

  KxPageManager();

  // Binds a job. Without a paper size the device's is used. Margins that
  // leave no room are corrected (left and right to 200; top 250 and bottom
  // 200) and written back.
  void Begin(platform::PrinterDC* dc, KxStream* stream, KxMargins& margins, std::optional<platform::SIZE> paper);
  int Paginate();
  int GetPageCount() const { return pageCount_; }
  platform::SIZE GetPaperSize() const { return {paperWidth_, paperHeight_}; }
  // Draws page n (from 1); false for a page that does not exist.
  bool PrintPage(int n);
  // Draw the page's header or footer; their height, 0 when off.
  int DrawHeader(int n);
  int DrawFooter(int n);
  // The header and footer markup of page n.
  std::string HeaderText(int n) const;
  std::string FooterText(int n) const;
  // The interface's language: header numbers take its digits, and text
  // that says no language of its own is read in it.
  void SetLanguage(foundation::Language l) {
    language_ = l;
    for (KxParagraphManager* m : {&body_, &header_, &footer_}) m->SetLanguage(foundation::TextLanguageOf(l));
  }

  bool HeaderOn() const { return headerOn_; }
  bool FooterOn() const { return footerOn_; }
  const std::vector<KxPrintBlock>& Blocks() const { return blocks_; }
  const std::vector<KxPageBreak>& Breaks() const { return breaks_; }
  // Lines pagination put on page n.
  int LinesCounted(int n) const;
  // Lines the last PrintPage drew, and blocks whose lines came out
  // otherwise than pagination counted them (never, unless a fault).
  int LinesDrawn() const { return linesDrawn_; }
  int Mismatches() const { return mismatches_; }
  int BodyTop(int n);
  int BodyHeight() const { return bodyHeight_; }
  KxParagraphManager& Body() { return body_; }

 private:
  void ReadDocumentFormat();
  void LayoutPoem();
  bool SkipJoints();
  int MeasureHeader(int n);
  std::string Numbered(const std::string& templ, int n, bool arabicDigits) const;

  KxParagraphManager body_;
  KxParagraphManager header_;
  KxParagraphManager footer_;
  platform::PrinterDC* dc_ = nullptr;
  KxStream* stream_ = nullptr;
  KxMargins margins_;
  int paperWidth_ = 0;
  int paperHeight_ = 0;
  bool begun_ = false;
  bool headerOn_ = false;
  bool footerOn_ = false;
  std::string headerOdd_, headerEven_, footerOdd_, footerEven_;
  std::vector<KxPrintBlock> blocks_;
  std::vector<KxPageBreak> breaks_;
  int pageCount_ = 0;
  int bodyWidth_ = 0;
  int bodyHeight_ = 0;
  int linesDrawn_ = 0;
  int mismatches_ = 0;
  foundation::Language language_ = foundation::Language::Persian;
};

}  // namespace view
