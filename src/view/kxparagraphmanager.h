#pragma once
// Lays out and draws paragraphs of two-letter markup on a printer: breaks
// a paragraph into lines for a width (a word broken at a line end carries
// its measured width into the next line), justifies right-to-left lines
// with kashidas after the letters nearest the line's end, aligns, shades
// and draws them with the paragraph font manager's fonts. Lengths are
// tenths of a millimetre; y is a distance from the top of the page, made
// negative only where the printer's y-up units need it.
//
// The same FormatLines makes the lines that pagination counts and the lines
// that drawing draws: a page holds exactly what was counted for it.
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/kxstream.h"
#include "foundation/language.h"
#include "platform/geometry.h"
#include "view/kxmarkupreader.h"
#include "view/kxprintcolors.h"

class KxParaFontManager;
namespace platform {
class PrinterDC;
}

namespace view {

// Page margins, tenths of a millimetre.
struct KxMargins {
  int bottom = 200;
  int left = 200;
  int right = 200;
  int top = 250;
  friend bool operator==(const KxMargins&, const KxMargins&) = default;
};

struct KxParaFormat {
  int color = 0;
  int shade = 0;
  int face = 0;
  int size = 14;
  int flags = 0;
  int align = 3;      // 0 left, 1 right, 2 centre, 3 full
  int direction = 1;  // 1 right to left, 0 left to right
  int pitch = 150;    // line pitch at 100 % zoom
  int indent = 0;     // first-line indent
  int width = 0;
};

// How a line ended (bit 0 a hard end, bit 1 a paragraph end, bit 2 the end
// of the text).
enum LineEnd : int {
  kEndWidth = 0,
  kEndLineFeed = 1,
  kEndParagraph = 3,
  kEndText = 7,
  kEndPoemMet = 11,
  kEndBeforePoemEnd = 19,
};

enum LineKind : int { kLineFirst = 0, kLineLast = 1, kLineMiddle = 2, kLineOnly = 3 };

struct KxPrintLine {
  std::size_t breakPos = 0;
  int slack = 0;
  int kind = kLineOnly;
};

// A glyph as it was drawn, for those who watch the drawing (tests, text).
struct KxDrawnGlyph {
  int code;
  int x;  // left edge of the glyph
  int baseline;
  platform::COLORREF color;
  int face;  // print face number it was drawn in
};

class KxParagraphManager {
 public:
  KxParagraphManager();

  // Binds a job's context and a stream. The font manager is started on the
  // context too, unless `startFonts` is false (a header over the body's
  // context keeps the fonts already made).
  void Begin(platform::PrinterDC* dc, KxStream* stream, const KxMargins& margins, int paperWidth, int paperHeight,
             bool startFonts = true);
  // A verse that is no couplet's, laid out across the page and centred.
  static constexpr int kVerseLine = -1;
  // Lays out the following lines as hemistich `index` (0 plain text, or
  // kVerseLine).
  void SetHemistich(int index) { hemistich_ = index; }
  void SetDefaultFormat(const KxParaFormat& f) { default_ = f; }
  const KxParaFormat& GetDefaultFormat() const { return default_; }
  const KxParaFormat& Format() const { return cur_; }
  KxStream* Stream() const { return stream_; }
  // The language of text that says none ("\la"), at each paragraph's start.
  void SetLanguage(foundation::Language language) { language_ = language; }
  foundation::Language TextLanguage() const { return textLanguage_; }

  // Working format = default format at the print zoom, its font selected
  // and its colours set; the kashida store rewound.
  void ResetFormat();
  // Applies the paragraph settings ahead of the first character; the
  // stream position stays.
  void ReadParagraphFormat();

  // Lines of the paragraph at the stream position for `width`; returns how
  // the last one ended. The stream is left after the paragraph.
  int FormatLines(int width);
  // One line: its end, its slack (width left over) and the width of a broken
  // word carried into the next line.
  int BreakLine(int width, int& slack, int& carried);

  const std::vector<KxPrintLine>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  std::size_t GetParagStart() const { return paraStart_; }
  // One line's height at the current zoom (at least 1).
  int Pitch() const;
  // Height of lines first..last (last clipped to the line count).
  int GetHeight(int first, int last) const;
  int GetLinesForHeight(int height) const;
  int BodyWidth() const { return default_.width; }

  // Draws lines first..last (from 1; a last beyond the count means to the
  // end) of the paragraph at the stream position, laid out for `width`, at
  // x offset x0 from the left margin and line tops from y. Returns the
  // rectangle the paragraph covers.
  platform::RECT DrawLines(int x0, int y, int first, int last, int width);
  // A verse half-line: hemistich `index` (odd right, even left) of column
  // width `columnWidth`, placed in its column; index 0 is plain text, and
  // kVerseLine a verse of its own, centred in `columnWidth`.
  platform::RECT DrawParagraph(int index, int x, int y, int columnWidth, int first, int last);

  KxPrintColors& Colors() { return colors_; }
  void SetGlyphObserver(std::function<void(const KxDrawnGlyph&)> observer) { observer_ = std::move(observer); }
  // Lines drawn since the count was last cleared.
  int LinesDrawn() const { return linesDrawn_; }
  void ClearLinesDrawn() { linesDrawn_ = 0; }

 private:
  struct KashidaSlot {
    std::size_t pos;
    int width;
    int count;
  };
  struct KashidaRecord {
    std::size_t pos;
    int count;
  };

  void ApplyCharFormat(const KxMarkupToken& t);
  void ApplyColor(const KxMarkupToken& t);
  void ApplyParaFormat(const KxMarkupToken& t);
  void DistributeKashida(int slack, std::size_t breakPos);
  void FillShade(const platform::RECT& r);
  void SkipTo(std::size_t pos);
  void DrawLine(int& pen, int baseline, std::size_t end, int lineStart);
  void DrawChar(int& pen, int baseline, int code);
  // The glyph character `code` prints as, from the stream position after
  // it: a joined yeh with the hamza above after it prints as yeh with hamza
  // above, one letter in one colour, without the yeh's dots; the hamza
  // then prints nothing of its own. Measuring and drawing alike use it.
  int PrintedGlyph(int code) const;
  void DrawLeader(int c, int baseline);
  // What a glyph carries into the printout's text: its characters, none (a
  // leader), or none and no gap either (a kashida that stretches a word).
  enum class Text { Own, None, Stretch };
  void Glyph(int x, int baseline, int code, Text text = Text::Own);
  // The characters of a glyph of the text, from the stream position after it.
  std::u32string_view Characters(int code);
  // A reader of the PDF's text (pdftotext) orders a line's characters by
  // where they stand and turns the right-to-left runs round; its left-to-
  // right runs (numbers, Latin words) it gives back as they stand, with the
  // blanks and signs beside them, and where the glyphs of a line leave
  // gaps between them everywhere it takes each gap for a blank. A
  // right-to-left mark after each left-to-right run, and one inside the
  // first glyph of a line and of each change of font, keep the line's
  // words and their order. Called for each glyph of the text at x before
  // it is drawn and after.
  void KeepReadingOrder(int x, int baseline, int code, std::u32string_view chars, bool drawn);
  // Pen positions of the commands that move it, for measuring and drawing
  // alike: the line's frame runs from areaLeft_ for width areaWidth_.
  int PenFor(const KxMarkupToken& t, int lineStart) const;

  platform::PrinterDC* dc_ = nullptr;
  KxStream* stream_ = nullptr;
  KxParaFontManager& fonts_;
  KxMarkupReader reader_;
  KxMarkupToken token_;
  KxMargins margins_;
  int paperWidth_ = 0;
  int paperHeight_ = 0;
  KxParaFormat default_;
  KxParaFormat cur_;
  KxPrintColors colors_;
  std::vector<KxPrintLine> lines_;
  std::size_t paraStart_ = 0;
  int hemistich_ = 0;
  int areaLeft_ = 0;
  int areaWidth_ = 0;
  std::vector<KashidaSlot> slots_;
  std::vector<KashidaRecord> kashida_;
  std::size_t kashidaNext_ = 0;
  int leader1_ = 0;
  int leader2_ = 0;
  int linesDrawn_ = 0;
  std::function<void(const KxDrawnGlyph&)> observer_;
  foundation::Language language_ = foundation::Language::Persian;
  foundation::Language textLanguage_ = foundation::Language::Persian;
  int hamzaOfYeh_ = -1;           // the hamza above that the yeh drawn last printed with it
  std::u32string_view lamsAlef_;  // the alef of a lam-alef whose lam has a mark, for the lam's mark sign
  // KeepReadingOrder: the line's last glyph reads left to right, and where
  // it starts; a right-to-left mark is due inside the next glyph.
  bool leftToRight_ = false;
  int leftToRightEnd_ = 0;
  bool markDue_ = false;
};

}  // namespace view
