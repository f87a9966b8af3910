#include "view/kxpagemanager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/devreport.h"
#include "foundation/kxparafontmanager.h"
#include "platform/printerdc.h"
#include "view/couplets.h"

namespace view {

// Latin text runs reversed in right-to-left markup: on paper these read
// "Page n", "Footer Page 1" and "Footer Page 2".
const char* const KxPageManager::kDefaultHeader = "\\AC\\fa13@\\ue % egaP";
const char* const KxPageManager::kDefaultFooterOdd = "\\AC\\fa13@\\ue 1 egaP retooF";
const char* const KxPageManager::kDefaultFooterEven = "\\AC\\fa13@\\ue 2 egaP retooF";

namespace {

bool IsJoint(KxStream& s, const KxMarkupToken& t) {
  // A paragraph end that a verse end follows belongs to the verse end.
  return t.kind == kMarkParaEnd && s.PeekAt(0) == '\\' && s.PeekAt(1) == 'p' && s.PeekAt(2) == 'e';
}

}  // namespace

KxPageManager::KxPageManager() = default;

void KxPageManager::Begin(platform::PrinterDC* dc, KxStream* stream, KxMargins& margins,
                          std::optional<platform::SIZE> paper) {
  if (!dc || !stream) {
    foundation::DevReport("Assertion failed : kxpagemanager : Begin without a device context");
    begun_ = false;
    return;
  }
  begun_ = true;
  dc_ = dc;
  stream_ = stream;
  breaks_.clear();
  blocks_.clear();
  pageCount_ = 0;
  if (paper) {
    paperWidth_ = paper->cx;
    paperHeight_ = paper->cy;
  } else {
    paperWidth_ = dc->GetDeviceCaps(platform::HORZSIZE) * 10;
    paperHeight_ = dc->GetDeviceCaps(platform::VERTSIZE) * 10;
  }
  if (paperWidth_ - margins.left - margins.right <= 0) margins.left = margins.right = 200;
  if (paperHeight_ - margins.top - margins.bottom <= 0) {
    margins.top = 250;
    margins.bottom = 200;
  }
  margins_ = margins;
  body_.Begin(dc, stream, margins_, paperWidth_, paperHeight_);
  headerOdd_ = headerEven_ = kDefaultHeader;
  footerOdd_ = kDefaultFooterOdd;
  footerEven_ = kDefaultFooterEven;
  headerOn_ = footerOn_ = false;
}

void KxPageManager::ReadDocumentFormat() {
  const std::size_t start = stream_->GetPos();
  KxParaFormat f = body_.GetDefaultFormat();
  KxMarkupReader reader;
  reader.Bind(stream_);
  KxMarkupToken t;
  for (;;) {
    const std::size_t before = stream_->GetPos();
    reader.Next(t);
    if (stream_->GetPos() == before || t.kind == kMarkChar || t.kind == kMarkParaEnd || t.kind == kMarkTextEnd) break;
    switch (t.code) {
      case kCodeFace:
        if (t.kind == kMarkCharFormat) f.face = t.Number();
        break;
      case kCodeSize:
        if (t.kind == kMarkCharFormat) f.size = t.Number();
        break;
      case kCodeIndent:
        if (t.kind == kMarkParaFormat) f.indent = t.Number();
        break;
      case kCodeLeft:
      case kCodeRight:
      case kCodeCentre:
      case kCodeFull:
        if (t.kind == kMarkParaFormat)
          f.align = t.code == kCodeLeft ? 0 : t.code == kCodeRight ? 1 : t.code == kCodeCentre ? 2 : 3;
        break;
      case kCodePitch:
        if (t.kind == kMarkParaFormat) f.pitch = t.Number();
        break;
      default:
        break;
    }
    if (t.kind == kMarkHeaderFooter) {
      switch (t.code) {
        case kCodeHeaderOn:
          headerOn_ = true;
          break;
        case kCodeHeaderOff:
          headerOn_ = false;
          break;
        case kCodeFooterOn:
          footerOn_ = true;
          break;
        case kCodeFooterOff:
          footerOn_ = false;
          break;
        case kCodeHeaderOdd:
          headerOdd_ = t.text;
          break;
        case kCodeHeaderEven:
          headerEven_ = t.text;
          break;
        case kCodeFooterOdd:
          footerOdd_ = t.text;
          break;
        case kCodeFooterEven:
          footerEven_ = t.text;
          break;
        default:
          break;
      }
    }
  }
  body_.SetDefaultFormat(f);
  stream_->Seek(start);
}

// Steps over what lies between blocks: a paragraph end that belongs to a
// verse end, and the table marks. True when something was stepped over.
bool KxPageManager::SkipJoints() {
  KxMarkupReader reader;
  reader.Bind(stream_);
  KxMarkupToken t;
  const std::size_t start = stream_->GetPos();
  reader.Next(t);
  if (IsJoint(*stream_, t) || (t.kind == kMarkPoem && (t.code == 51 || t.code == 52))) return true;
  stream_->Seek(start);
  return false;
}

// A poem is read as the screen reads one (couplets.h): a paragraph end
// ends a hemistich, "\pl" a verse and "\pe" the poem, whose end ends an
// open couplet as a verse end does. The first pass finds each piece and
// what its end ends, and measures the hemistichs on the whole width: the
// narrowest slack gives the column of all of them. The second lays each
// piece out in its column, or a verse of its own across the page.
void KxPageManager::LayoutPoem() {
  struct Piece {
    std::size_t start;
    Couplets::Part part;
    int index;  // the hemistich's number in the poem, from 1
  };
  KxMarkupReader reader;
  reader.Bind(stream_);
  KxMarkupToken t;
  const int width = bodyWidth_;
  const int zoom = foundation::TheParaFontManager().GetZoom();
  std::vector<Piece> pieces;
  Couplets couplets;
  int smallest = width;
  std::size_t after = stream_->GetPos();
  for (bool more = true; more;) {
    const std::size_t at = stream_->GetPos();
    reader.Next(t);
    if (t.kind == kMarkPoem && (t.code == 51 || t.code == 52)) continue;  // table marks
    stream_->Seek(at);
    body_.ResetFormat();
    const int flags = body_.FormatLines(width);
    const std::size_t end = stream_->GetPos();
    Couplets::Part part = couplets.AtHemistichEnd();
    if (flags == kEndBeforePoemEnd) {
      // Before a verse end, the poem's end, or a paragraph end the poem's
      // end follows: the end is read here.
      reader.Next(t);
      if (t.kind == kMarkPoem && t.code == kCodePoemEnd) {
        part = couplets.AtVerseEnd();
        more = false;
      } else if (t.kind == kMarkPoem && t.code == kCodeVerseEnd) {
        part = couplets.AtVerseEnd();
      }
    } else if ((flags & 4) || end == at) {
      part = couplets.AtVerseEnd();  // the text ended inside the poem
      more = false;
    }
    after = stream_->GetPos();
    // An empty verse of its own is nothing: the end of a couplet's verse
    // after its second hemistich's end, or the poem's end after the last.
    if (part == Couplets::Part::OwnLine && end == at) {
      couplets.Ended(part);
      continue;
    }
    couplets.Ended(part);
    pieces.push_back({at, part, couplets.Hemistichs()});
    if (part != Couplets::Part::OwnLine && body_.LineCount() > 0)
      smallest = std::min(smallest, body_.Lines()[0].slack - zoom * 50 / 100);
  }
  smallest = std::clamp(smallest, 0, std::max(0, width - 1));
  const int column = width - smallest;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const bool ownLine = piece.part == Couplets::Part::OwnLine;
    stream_->Seek(piece.start);
    body_.ResetFormat();
    body_.SetHemistich(ownLine ? KxParagraphManager::kVerseLine : piece.index);
    body_.FormatLines(ownLine ? width : column);
    body_.SetHemistich(0);
    KxPrintBlock b{piece.start,
                   ownLine ? KxParagraphManager::kVerseLine : piece.index,
                   ownLine ? width : column,
                   body_.LineCount(),
                   body_.Pitch(),
                   false};
    b.sharesLine = piece.part == Couplets::Part::First && i + 1 < pieces.size() &&
                   pieces[i + 1].part == Couplets::Part::Second && column < width / 2 - 100;
    blocks_.push_back(b);
  }
  stream_->Seek(after);
}

int KxPageManager::MeasureHeader(int n) {
  if (!headerOn_) return 0;
  const std::string text = HeaderText(n);
  KxStream s(text.data(), text.size());
  header_.Begin(dc_, &s, margins_, paperWidth_, paperHeight_, false);
  header_.ResetFormat();
  header_.FormatLines(bodyWidth_);
  return header_.GetHeight(1, header_.LineCount());
}

int KxPageManager::Paginate() {
  if (!begun_) {
    foundation::DevReport("Assertion failed : kxpagemanager : Paginate before Begin");
    return 0;
  }
  stream_->Seek(0);
  ReadDocumentFormat();
  blocks_.clear();
  breaks_.assign(1, {0, 0});
  pageCount_ = 0;
  bodyWidth_ = paperWidth_ - margins_.left - margins_.right;
  bodyHeight_ = paperHeight_ - margins_.top - margins_.bottom;
  // The header stands above the body on every page: the body has the rest.
  const int header = std::max(MeasureHeader(1), MeasureHeader(2));
  if (bodyHeight_ - header > 0) bodyHeight_ -= header;
  if (bodyHeight_ <= 0 || bodyWidth_ <= 0) return 0;

  KxMarkupReader reader;
  reader.Bind(stream_);
  KxMarkupToken t;
  stream_->Seek(0);
  for (;;) {
    const std::size_t at = stream_->GetPos();
    if (SkipJoints()) continue;
    reader.Next(t);
    const bool atEnd = stream_->GetPos() == at || (t.kind == kMarkChar && t.code == 0) || t.kind == kMarkTextEnd;
    if (atEnd && !blocks_.empty()) break;
    if (t.kind == kMarkPoem) {
      if (t.code == kCodePoemBegin) LayoutPoem();
      continue;  // a verse end without its beginning, or a table mark
    }
    stream_->Seek(at);
    body_.ResetFormat();
    const int flags = body_.FormatLines(bodyWidth_);
    blocks_.push_back({at, 0, bodyWidth_, body_.LineCount(), body_.Pitch(), false});
    if ((flags & 4) || stream_->GetPos() == at) break;
  }

  // Pages by lines: a block that does not fit is split at the last line
  // that does; a line taller than a whole page still gets a page.
  int room = bodyHeight_;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const KxPrintBlock& b = blocks_[i];
    if (b.sharesLine) {
      // It prints beside the next hemistich: the page ends before it when
      // that one does not fit.
      const KxPrintBlock& next = blocks_[i + 1];
      if (next.lines * next.pitch > room && room < bodyHeight_) {
        breaks_.push_back({static_cast<int>(i), 0});
        room = bodyHeight_;
      }
      continue;
    }
    int done = 0;
    while ((b.lines - done) * b.pitch > room) {
      int fit = room / b.pitch;
      if (fit == 0 && room == bodyHeight_) fit = 1;
      done += fit;
      breaks_.push_back({static_cast<int>(i), done});
      room = bodyHeight_;
    }
    room -= (b.lines - done) * b.pitch;
  }
  breaks_.push_back({static_cast<int>(blocks_.size()) - 1, blocks_.back().lines});
  pageCount_ = static_cast<int>(breaks_.size()) - 1;
  return pageCount_;
}

int KxPageManager::LinesCounted(int n) const {
  if (n < 1 || n > pageCount_) return 0;
  const KxPageBreak from = breaks_[static_cast<std::size_t>(n - 1)], to = breaks_[static_cast<std::size_t>(n)];
  int lines = 0;
  for (int b = from.block; b <= to.block; ++b) {
    const int first = b == from.block ? from.lines + 1 : 1;
    const int last = b == to.block ? to.lines : blocks_[static_cast<std::size_t>(b)].lines;
    lines += std::max(0, last - first + 1);
  }
  return lines;
}

std::string KxPageManager::Numbered(const std::string& templ, int n, bool arabicDigits) const {
  std::string number = std::to_string(n);
  std::reverse(number.begin(), number.end());
  if (arabicDigits) number = KxConverter::Program().Convert(number, foundation::kCodePrint);
  std::string text = templ;
  if (const std::size_t p = text.find('%'); p != std::string::npos) text.replace(p, 1, number);
  return text;
}

std::string KxPageManager::HeaderText(int n) const {
  return Numbered(n % 2 ? headerOdd_ : headerEven_, n, language_ == foundation::Language::Arabic);
}

std::string KxPageManager::FooterText(int n) const {
  return KxConverter::Program().Convert(Numbered(n % 2 ? footerOdd_ : footerEven_, n, false), foundation::kCodePrint);
}

int KxPageManager::BodyTop(int n) { return margins_.top + (headerOn_ ? MeasureHeader(n) : 0); }

int KxPageManager::DrawHeader(int n) {
  if (!headerOn_) return 0;
  const std::string text = HeaderText(n);
  KxStream s(text.data(), text.size());
  header_.Begin(dc_, &s, margins_, paperWidth_, paperHeight_, false);
  header_.ResetFormat();
  header_.DrawParagraph(0, 0, margins_.top, bodyWidth_, 1, INT_MAX);
  return header_.GetHeight(1, header_.LineCount());
}

int KxPageManager::DrawFooter(int n) {
  if (!footerOn_) return 0;
  const std::string text = FooterText(n);
  KxStream s(text.data(), text.size());
  footer_.Begin(dc_, &s, margins_, paperWidth_, paperHeight_, false);
  footer_.ResetFormat();
  footer_.DrawParagraph(0, 0, paperHeight_ - margins_.bottom, bodyWidth_, 1, INT_MAX);
  return footer_.GetHeight(1, footer_.LineCount());
}

bool KxPageManager::PrintPage(int n) {
  linesDrawn_ = 0;
  if (!begun_) {
    foundation::DevReport("Assertion failed : kxpagemanager : PrintPage before Begin");
    return false;
  }
  if (n < 1 || n > pageCount_) return false;
  const int headerHeight = DrawHeader(n);
  DrawFooter(n);
  int y = margins_.top + headerHeight;
  const KxPageBreak from = breaks_[static_cast<std::size_t>(n - 1)], to = breaks_[static_cast<std::size_t>(n)];
  for (int i = from.block; i <= to.block; ++i) {
    const KxPrintBlock& b = blocks_[static_cast<std::size_t>(i)];
    const int first = i == from.block ? from.lines + 1 : 1;
    const int last = i == to.block ? to.lines : b.lines;
    if (first > last) continue;
    stream_->Seek(b.start);
    body_.ClearLinesDrawn();
    body_.DrawParagraph(b.hemistich, 0, y, b.width, first, last);
    linesDrawn_ += body_.LinesDrawn();
    if (body_.LineCount() != b.lines || body_.Pitch() != b.pitch) {
      ++mismatches_;
      foundation::DevReport("Assertion failed : kxpagemanager : a block laid out otherwise than counted");
    }
    if (!b.sharesLine) y += (last - first + 1) * b.pitch;
  }
  return true;
}

}  // namespace view
