/*
 * Paints a label straight into its window: background first, then the text, either as separate
 * lines or as one file name. Creation, attaching and a new text or font pass through FitText,
 * which cuts the kept lines to the room there is; LayOut then places them and Paint draws what it
 * placed. A file name bypasses both and is measured when it is painted. A text_ without a value
 * marks a detached label, which paints its background and refuses new text.
 */
#include "edit/kxstatic.h"

#include <algorithm>

#include "controls/filedlg/namedrawing.h"
#include "controls/filedlg/shownname.h"
#include "foundation/kxfontmanager.h"
#include "foundation/textcut.h"
#include "platform/paint.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The lines of a text, each with whether a line feed ended it.
struct Line {
  std::string text;
  bool ended;
};

// A line feed at the very end opens no further line: "a", line feed, "b" gives two lines, while
// "a", line feed gives one, marked as ended. An empty text still gives one empty line. Joining the
// lines, with a line feed after each ended one, restores the text exactly.
std::vector<Line> Lines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = text.find('\n', from);
    if (cut == std::string::npos) {
      lines.push_back({text.substr(from), false});
      return lines;
    }
    lines.push_back({text.substr(from, cut - from), true});
    from = cut + 1;
    if (from == text.size()) return lines;
  }
}

}  // namespace

KxStatic::KxStatic() = default;

KxStatic::KxStatic(const char* text, int fontNumber, foundation::Language language, KxColor background,
                   KxColor textColor, int alignment, KxImage* backgroundImage, int horizontalMargin, int verticalMargin)
    : background_(background),
      textColor_(textColor),
      backgroundImage_(backgroundImage),
      language_(language),
      alignment_(alignment),
      horizontalMargin_(horizontalMargin),
      verticalMargin_(verticalMargin),
      fontNumber_(fontNumber) {
  // A null text leaves text_ without a value, so the label starts as if detached and SetText does
  // nothing until an item is attached.
  if (text) text_ = text;
}

bool KxStatic::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create(kDefaultClass, "KxStatic", (style & ~WS_TABSTOP) | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

bool KxStatic::LoadFontRecord(KxFontRecord& font) const {
  return toolkit::Services::Get().LoadFont(fontNumber_, language_, font);
}

// Works on the kept text itself, so a refit after a font change starts from lines already cut;
// only a new text brings back what was dropped.
void KxStatic::FitText() {
  if (!text_ || fileName_) return;
  KxFontRecord font;
  LoadFontRecord(font);
  const int available = Room();
  const auto width = [&](std::string_view text) { return toolkit::TextExtent(text, font, language_).right; };
  std::string fitted;
  for (Line& line : Lines(*text_)) {
    line.text = foundation::CutToFit(line.text, available, language_, width);
    fitted += line.text;
    if (line.ended) fitted += '\n';
  }
  text_ = fitted;
}

void KxStatic::Paint(DC* dc) {
  const RECT client = GetClientRect();
  if (backgroundImage_)
    backgroundImage_->Draw(dc, 0, 0);
  else
    dc->FillSolidRect(client, background_);
  if (!text_) return;
  if (fileName_) {
    PaintFileName(dc, client);
    return;
  }
  KxFontRecord font;
  if (!LoadFontRecord(font)) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(textColor_);
  for (const PlacedLine& line : LayOut(font)) toolkit::TextOut(dc, line.x, line.y, line.glyphs, font, language_);
}

std::vector<KxStatic::PlacedLine> KxStatic::LayOut(const KxFontRecord& font) const {
  std::vector<PlacedLine> placed;
  const RECT client = GetClientRect();
  // Every line is as high as the whole text's box: the font's cell.
  const int h = toolkit::TextExtent(text_.value_or(""), font, language_).bottom;
  const std::vector<Line> lines = Lines(text_.value_or(""));
  int alignment = alignment_;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string line = lines[k].text;
    if (language_ != foundation::Language::English) std::reverse(line.begin(), line.end());
    RECT r{client.left, client.top + h * static_cast<int>(k), client.right, client.top + h * static_cast<int>(k + 1)};
    // The last line takes all the height that is left, so a single line is centred in the whole
    // label. With h 20, a height of 50 and no margin, one line stands at y 15; of two lines the
    // first stands at 0 and the second at 25.
    if (k + 1 == lines.size()) r.bottom = client.bottom;
    r = r.Inflate(horizontalMargin_, verticalMargin_);
    const int cx = toolkit::TextWidth(line, font, language_), cy = h;
    const int y = cy < r.Height() ? r.top + (r.Height() - cy) / 2 : r.top;
    // A centred line too wide for its place starts from the reading side,
    // and so do the lines after it.
    if (alignment == kCentre && cx > r.Width()) alignment = language_ == foundation::Language::English ? kLeft : kRight;
    if (alignment == kCentre) {
      placed.push_back({line, r.left + (r.Width() - cx) / 2, y});
    } else if (alignment == kLeft) {
      placed.push_back({line, r.left, y});
    } else {
      // Keep what fits from the line's start in storage order: the reading
      // start of a right-to-left line, the end of an English one.
      std::reverse(line.begin(), line.end());
      if (KxFontManager* fonts = toolkit::Services::Get().fonts) {
        int count = 0, fitWidth = 0;
        fonts->GetFitCount(r.Width(), line, fontNumber_, language_, count, fitWidth);
        // The fit counts the glyphs that advance; the marks after the last
        // of them (the hamza on the yeh of «النتائج») go with it.
        std::size_t keep = 0;
        // With count 2 and a line of letter, mark, letter, mark, letter, the loop passes two
        // letters and both marks and stops at the third letter, so keep is 4.
        for (int spacing = 0; keep < line.size(); ++keep) {
          const bool mark = fonts->IsNonSpacing(static_cast<std::uint8_t>(line[keep]), fontNumber_, language_);
          if (!mark && spacing == count) break;
          spacing += mark ? 0 : 1;
        }
        line.resize(keep);
      }
      std::reverse(line.begin(), line.end());
      // Measured again after the cut, so that the part kept ends exactly at the right edge.
      placed.push_back({line, r.right - toolkit::TextWidth(line, font, language_), y});
    }
  }
  return placed;
}

void KxStatic::PaintFileName(DC* dc, const RECT& client) {
  const controls::ShownName shown = controls::ShowName(*text_);
  const controls::NameFonts fonts = controls::LoadNameFonts(language_, fontNumber_);
  const RECT r = client.Inflate(horizontalMargin_, verticalMargin_);
  const int width = controls::NameWidth(shown, fonts);
  int align = alignment_;
  // FitText leaves file names whole, so one that is too wide starts from its reading side here,
  // whatever the label's alignment.
  if (width > r.Width()) align = shown.rightToLeft ? kRight : kLeft;
  const int x = align == kLeft ? r.left : align == kRight ? r.right - width : r.left + (r.Width() - width) / 2;
  dc->SetTextColor(textColor_);
  controls::DrawName(dc, x, r.top, r.bottom, shown, fonts);
}

// Draws at once through a DC of its own instead of waiting for WM_PAINT; a window that is not
// there or not visible is skipped.
void KxStatic::PaintNow() {
  if (!IsAlive() || !IsWindowVisible()) return;
  std::unique_ptr<DC> dc = GetDC();
  Paint(dc.get());
}

void KxStatic::SetColors(KxColor background, KxColor text) {
  background_ = background;
  textColor_ = text;
  PaintNow();
}

void KxStatic::SetFont(int fontNumber, foundation::Language language) {
  fontNumber_ = fontNumber;
  language_ = language;
  FitText();
  PaintNow();
}

int KxStatic::SetText(const char* text) {
  if (!text_) return 0;
  text_ = text ? text : "";
  // Cleared before FitText, which returns at once while the text counts as a file name.
  fileName_ = false;
  FitText();
  PaintNow();
  return 1;
}

int KxStatic::SetFileName(const char* bytes) {
  if (!text_) return 0;
  text_ = bytes ? bytes : "";
  fileName_ = true;
  PaintNow();
  return 1;
}

void KxStatic::OnAttach(KxTabStatic* item) {
  backgroundImage_ = item->BackgroundImage();
  background_ = item->Background();
  textColor_ = item->TextColor();
  text_ = item->Text();
  fileName_ = item->IsFileName();
  language_ = item->FontLanguage();
  fontNumber_ = item->FontNumber();
  alignment_ = item->Alignment();
  horizontalMargin_ = item->FirstMargin();
  verticalMargin_ = item->SecondMargin();
  const RECT r = item->Rect();
  // The window is moved before FitText, which measures the room from the client width.
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  FitText();
}

LRESULT KxStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (Window::WindowProc(msg, wParam, lParam) == -1) return -1;
      // The constructor had no window to measure, so its text is fitted only now.
      FitText();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabStatic*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      text_.reset();
      backgroundImage_ = nullptr;
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
