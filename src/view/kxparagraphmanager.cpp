#include "view/kxparagraphmanager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "foundation/kxparafontmanager.h"
#include "foundation/printfacetable.h"
#include "platform/codepage.h"
#include "platform/printerdc.h"

namespace view {

namespace {

using foundation::SelectInto;

// The characters a glyph of the current face stands for in the file's
// text layer: in the program's own faces what the print layout says, in
// the symbol face its ornaments, in the others their Latin characters.
std::u32string_view GlyphCharacters(const KxParaFontManager& fonts, int code, foundation::Language language) {
  const auto c = static_cast<std::uint8_t>(code);
  if (fonts.IsOwnFace()) return glyph::PrintCharacters(c, language);
  static const auto latin = [] {
    std::array<std::u32string, 256> t{};
    for (int b = 32; b < 256; ++b) {
      const char32_t u = platform::Cp1252ToUnicode(static_cast<std::uint8_t>(b));
      if (u != 0x7F && (u < 0x80 || u >= 0xA0)) t[static_cast<std::size_t>(b)] = std::u32string(1, u);
    }
    return t;
  }();
  static const auto symbols = [] {
    std::array<std::u32string, 256> t = latin;
    for (int b = 'a'; b <= 'z'; ++b)
      t[static_cast<std::size_t>(b)] = std::u32string(1, foundation::SymbolFaceCharacter(static_cast<std::uint8_t>(b)));
    return t;
  }();
  return (fonts.GetCurFont().face == foundation::kSymbolPrintFace ? symbols : latin)[c];
}

// The empty glyph without advance of the program's faces: the zero-width
// non-joiner's.
int CarrierCode() {
  static const int code = [] {
    for (int b = 32; b < 256; ++b)
      if (glyph::PrintCharacters(static_cast<std::uint8_t>(b), foundation::Language::Persian) == U"\u200C") return b;
    return -1;
  }();
  return code;
}

// A Latin letter or a digit: what a left-to-right run is made of, beside
// the signs inside it.
bool IsDigitOrLetter(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x0660 && c <= 0x0669) ||
         (c >= 0x06F0 && c <= 0x06F9);
}

// Characters that a reader of the PDF's text (pdftotext) reads left to
// right inside a right-to-left line: Latin letters, digits and the signs
// that numbers take in (Unicode's bidirectional classes L, EN, ES, ET, CS
// and AN).
bool ReadsLeftToRight(char32_t c) {
  return IsDigitOrLetter(c) ||
         std::u32string_view(U"#$%+,-./:\u060C\u066A\u066B\u066C").find(c) != std::u32string_view::npos;
}

// A mark or the non-joiner: no place of its own in the line's order, but
// its letter's.
bool RidesOnLetter(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x200C; }

const std::array<bool, 256>& KashidaSet() {
  static const std::array<bool, 256> set = [] {
    std::array<bool, 256> s{};
    for (char c : glyph::KashidaLetters()) s[static_cast<unsigned char>(c)] = true;
    return s;
  }();
  return set;
}

platform::COLORREF ShadeColor(int shade) {
  switch (shade) {
    case 10:
      return platform::RGB(230, 230, 230);
    case 20:
      return platform::RGB(204, 204, 204);
    case 30:
      return platform::RGB(179, 179, 179);
    case 40:
      return platform::RGB(153, 153, 153);
    case 50:
      return platform::RGB(128, 128, 128);
    default:
      return platform::CLR_INVALID;
  }
}

// A bar under or through the text, which leaves its face as it was.
bool IsBarCode(int code) {
  return code == kCodeUnderlineOn || code == kCodeUnderlineOff || code == kCodeStrikeOn || code == kCodeStrikeOff;
}

}  // namespace

KxParagraphManager::KxParagraphManager() : fonts_(foundation::TheParaFontManager()) {}

void KxParagraphManager::Begin(platform::PrinterDC* dc, KxStream* stream, const KxMargins& margins, int paperWidth,
                               int paperHeight, bool startFonts) {
  dc_ = dc;
  stream_ = stream;
  margins_ = margins;
  paperWidth_ = paperWidth;
  paperHeight_ = paperHeight;
  default_.width = paperWidth - margins.left - margins.right;
  reader_.Bind(stream);
  lines_.clear();
  kashida_.clear();
  kashidaNext_ = 0;
  hemistich_ = 0;
  if (!dc) return;
  if (startFonts) fonts_.Begin(dc);
  dc->SetTextAlign(platform::TA_BASELINE);
  dc->SetBkMode(platform::TRANSPARENT);
  dc->SetCarrier(CarrierCode());
  colors_.SetDeviceColors(dc->GetDeviceCaps(platform::NUMCOLORS));
}

void KxParagraphManager::ResetFormat() {
  cur_ = default_;
  textLanguage_ = language_;
  hamzaOfYeh_ = -1;
  lamsAlef_ = {};
  fonts_.ApplyZoom();
  fonts_.SelectFont(cur_.face, cur_.size, cur_.flags);
  if (dc_) {
    dc_->SetTextColor(colors_.Get(cur_.color));
    dc_->SetBkColor(colors_.Get(1));
  }
  kashidaNext_ = 0;
}

void KxParagraphManager::ApplyParaFormat(const KxMarkupToken& t) {
  switch (t.code) {
    case kCodeLeft:
      cur_.align = 0;
      break;
    case kCodeRight:
      cur_.align = 1;
      break;
    case kCodeCentre:
      cur_.align = 2;
      break;
    case kCodeFull:
      cur_.align = 3;
      break;
    case kCodeIndent:
      cur_.indent = t.Number();
      break;
    case kCodePitch:
      cur_.pitch = t.Number();
      break;
    case kCodeShade:
      cur_.shade = t.Number() & 0xFF;
      break;
    case kCodeLeftToRight:
      cur_.direction = 0;
      break;
    case kCodeRightToLeft:
      cur_.direction = 1;
      break;
    case kCodeZoomReset: {
      fonts_.ResetZoom();
      const foundation::FontKey k = fonts_.GetCurFont();
      if (k.face >= 0) fonts_.SelectFont(k.face, k.size, k.flags);
      break;
    }
    default:
      break;
  }
}

void KxParagraphManager::ReadParagraphFormat() {
  const std::size_t start = stream_->GetPos();
  for (;;) {
    const std::size_t before = stream_->GetPos();
    reader_.Next(token_);
    if (token_.kind == kMarkChar || token_.kind == kMarkParaEnd || token_.kind == kMarkTextEnd ||
        token_.kind == kMarkPoem || stream_->GetPos() == before)
      break;
    if (token_.kind == kMarkParaFormat) ApplyParaFormat(token_);
  }
  stream_->Seek(start);
}

void KxParagraphManager::ApplyCharFormat(const KxMarkupToken& t) {
  foundation::FontKey k = fonts_.GetCurFont();
  if (k.face < 0) k = {cur_.face, cur_.size, cur_.flags};
  switch (t.code) {
    case kCodeFace:
      k.face = t.Number();
      break;
    case kCodeSize:
      k.size = t.Number();
      break;
    case kCodeBoldOn:
      k.flags |= foundation::kParaBold;
      break;
    case kCodeBoldOff:
      k.flags &= ~foundation::kParaBold;
      break;
    case kCodeItalicOn:
      k.flags |= foundation::kParaItalic;
      break;
    case kCodeItalicOff:
      k.flags &= ~foundation::kParaItalic;
      break;
    case kCodeUnderlineOn:
      k.flags |= foundation::kParaUnderline;
      break;
    case kCodeUnderlineOff:
      k.flags &= ~foundation::kParaUnderline;
      break;
    case kCodeStrikeOn:
      k.flags |= foundation::kParaStrikeOut;
      break;
    case kCodeStrikeOff:
      k.flags &= ~foundation::kParaStrikeOut;
      break;
    case kCodeFontPush:
      fonts_.PushFont(1);
      return;
    case kCodeFontPop:
      fonts_.PopFont(1);
      return;
    case kCodeLanguage:
      // A number that is no language leaves the language as it was.
      textLanguage_ = foundation::LanguageFromStored(t.Number()).value_or(textLanguage_);
      return;
    default:
      return;
  }
  fonts_.SelectFont(k.face, k.size, k.flags);
}

void KxParagraphManager::ApplyColor(const KxMarkupToken& t) {
  if (!dc_) return;
  platform::COLORREF c;
  switch (t.code) {
    case kCodeTextColor:
      dc_->SetTextColor(colors_.Get(t.Number()));
      break;
    case kCodeBackColor:
      dc_->SetBkColor(colors_.Get(t.Number()));
      break;
    case kCodeSaveColor:
      colors_.Push(dc_->GetTextColor());
      break;
    case kCodeRestoreColor:
      if (colors_.Pop(c)) dc_->SetTextColor(c);
      break;
    default:
      break;
  }
}

int KxParagraphManager::BreakLine(int width, int& slack, int& carried) {
  const std::size_t lineStart = stream_->GetPos();
  stream_->SetBreakPos(lineStart);
  stream_->SetLineStart(lineStart);
  slots_.clear();
  fonts_.SetSelectIntoDC(SelectInto::No);
  const bool rtl = cur_.direction == 1;
  const bool justify = cur_.align == 3 && fonts_.IsOwnFace();
  int w = width - carried;
  int atBreak = w;  // room left just after the last break opportunity
  slack = w;
  int flags = kEndWidth;
  bool ended = false;
  bool readAny = false;
  std::size_t lastToken = lineStart;
  const auto breakHere = [&](std::size_t pos) {
    slack = w;
    stream_->SetBreakPos(pos);
  };
  while ((w > 0 || !readAny) && !ended) {
    const std::size_t before = stream_->GetPos();
    reader_.Next(token_);
    readAny = true;
    lastToken = token_.start;
    const std::size_t here = stream_->GetPos();
    switch (token_.kind) {
      case kMarkChar:
        if (token_.code == 13) break;
        if (token_.code == 10 || token_.code == 0 || here == before) {
          breakHere(here);
          flags = token_.code == 10 ? kEndLineFeed : kEndText;
          ended = true;
          break;
        }
        if (token_.code == ' ') {
          breakHere(here);
          w -= fonts_.GetCharWidth(' ');
          atBreak = w;
          break;
        }
        w -= fonts_.GetCharWidth(PrintedGlyph(token_.code));
        // A letter's marks stand over it, before the stretch that follows
        // it.
        if (!slots_.empty() && slots_.back().pos == before && fonts_.GetCharWidth(token_.code) == 0)
          slots_.back().pos = here;
        if (justify && KashidaSet()[static_cast<std::size_t>(token_.code)])
          slots_.push_back({here, fonts_.GetCharWidth(glyph::kPrintKashida), 0});
        break;
      case kMarkCharFormat:
        ApplyCharFormat(token_);
        break;
      case kMarkParaEnd:
        if (stream_->PeekAt(0) == '\\' && stream_->PeekAt(1) == 'p' && stream_->PeekAt(2) == 'e') {
          // The verse ends with this paragraph: the paragraph end and the
          // verse end are read again by whoever lays out what follows.
          breakHere(token_.start);
          stream_->Seek(token_.start);
          flags = kEndBeforePoemEnd;
        } else {
          breakHere(here);
          flags = kEndParagraph;
        }
        ended = true;
        break;
      case kMarkTextEnd:
        breakHere(here);
        flags = kEndText;
        ended = true;
        break;
      case kMarkPen:
        if (token_.code == kCodeShift || token_.code == kCodeLeftMargin || token_.code == kCodeRightMargin) {
          const int n = token_.Number();
          if (token_.code == kCodeShift)
            w = width - n;
          else if (token_.code == kCodeLeftMargin)
            w = rtl ? n : areaWidth_ - n;
          else
            w = rtl ? areaWidth_ - n : n;
          breakHere(here);
          atBreak = w;
        }
        break;
      case kMarkPoem:
        if (token_.code == kCodePoemEnd || token_.code == kCodeVerseEnd) {
          breakHere(token_.start);
          stream_->Seek(token_.start);
          flags = kEndBeforePoemEnd;
          ended = true;
        } else if (token_.code == kCodePoemBegin) {
          breakHere(here);
          atBreak = w;
          flags = kEndPoemMet;
        }
        break;
      default:
        break;
    }
  }
  carried = 0;
  if (!ended && stream_->GetBreakPos() == lineStart) {
    // No place to break: a word longer than the line breaks before the
    // last byte measured, which opens the next line (at least one token
    // stays on this one, so that every line moves on).
    const std::size_t at = lastToken > lineStart ? lastToken : stream_->GetPos();
    stream_->SetBreakPos(at);
    stream_->Seek(at);
    slack = 0;
  } else if (!ended && w <= 0) {
    // The part after the break has been measured already and opens the
    // next line; a part wider than a whole line is read again there.
    carried = atBreak - w;
    if (carried >= areaWidth_) {
      stream_->Seek(stream_->GetBreakPos());
      carried = 0;
    }
  }
  // A hemistich fills its column, but the last line of one wider than its
  // column ends where its words do, as a paragraph's last line does: one
  // word stretched across the page reads as no word.
  const bool hemistichTail = (flags & 2) && lineStart != paraStart_;
  if ((cur_.align == 3 && !(flags & 1)) || (hemistich_ > 0 && !hemistichTail))
    DistributeKashida(slack, stream_->GetBreakPos());
  return flags;
}

void KxParagraphManager::DistributeKashida(int slack, std::size_t breakPos) {
  if (slots_.empty() || breakPos < slots_.front().pos) return;
  while (!slots_.empty() && slots_.back().pos > breakPos) slots_.pop_back();
  // One kashida at a time to the letters nearest the line's end, in turns,
  // never more than the slack.
  int left = slack;
  KashidaSlot* last = nullptr;
  bool any = true;
  while (left > 0 && any) {
    any = false;
    for (auto it = slots_.rbegin(); it != slots_.rend() && left > 0; ++it) {
      if (it->width <= 0) continue;
      ++it->count;
      left -= it->width;
      last = &*it;
      any = true;
    }
  }
  if (left < 0 && last) --last->count;
  for (const KashidaSlot& s : slots_)
    if (s.count > 0) kashida_.push_back({s.pos, s.count});
}

int KxParagraphManager::FormatLines(int width) {
  paraStart_ = stream_->GetPos();
  fonts_.SetSelectIntoDC(SelectInto::No);
  ReadParagraphFormat();
  if (hemistich_ == kVerseLine) cur_.align = 2;
  areaWidth_ = width;
  lines_.clear();
  kashida_.clear();
  kashidaNext_ = 0;
  bool first = true;
  int carried = 0;
  int flags = kEndWidth;
  do {
    if (first) carried = 0;
    int slack = 0;
    flags = BreakLine(first ? width - cur_.indent : width, slack, carried);
    const bool ends = (flags & 2) != 0;
    lines_.push_back(
        {stream_->GetBreakPos(), slack, first ? (ends ? kLineOnly : kLineFirst) : (ends ? kLineLast : kLineMiddle)});
    first = (flags & 1) != 0;
  } while (!(flags & 2));
  return flags;
}

int KxParagraphManager::Pitch() const { return std::max(1, cur_.pitch * fonts_.GetZoom() / 100); }

int KxParagraphManager::GetHeight(int first, int last) const {
  last = std::min(last, LineCount());
  if (last < first) return 0;
  return (last - first + 1) * Pitch();
}

int KxParagraphManager::GetLinesForHeight(int height) const {
  if (height < 0) return LineCount();
  return height / Pitch();
}

void KxParagraphManager::FillShade(const platform::RECT& r) {
  const platform::COLORREF c = ShadeColor(cur_.shade);
  if (c == platform::CLR_INVALID || !dc_) return;
  dc_->FillSolidRect({r.left, -r.top, r.right, -r.bottom}, c);
}

void KxParagraphManager::SkipTo(std::size_t pos) {
  while (kashidaNext_ < kashida_.size() && kashida_[kashidaNext_].pos <= pos) ++kashidaNext_;
  while (stream_->GetPos() < pos) {
    const std::size_t before = stream_->GetPos();
    reader_.Next(token_);
    if (stream_->GetPos() == before) break;
    if (token_.kind == kMarkCharFormat) ApplyCharFormat(token_);
    if (token_.kind == kMarkColor) ApplyColor(token_);
  }
}

platform::RECT KxParagraphManager::DrawParagraph(int index, int x, int y, int columnWidth, int first, int last) {
  hemistich_ = index;
  if (index <= 0) {
    const platform::RECT r = DrawLines(x, y, first, last, columnWidth);
    hemistich_ = 0;
    return r;
  }
  const int width = default_.width;
  const int half = width / 2;
  int right = x + width - columnWidth, left = x;
  if (columnWidth < half - 100) {
    right = x + half + 50;
    left = x + half - columnWidth - 50;
  }
  const platform::RECT r = DrawLines(index % 2 ? right : left, y, first, last, columnWidth);
  hemistich_ = 0;
  return r;
}

platform::RECT KxParagraphManager::DrawLines(int x0, int y, int first, int last, int width) {
  const std::size_t start = stream_->GetPos();
  ResetFormat();
  FormatLines(width);
  stream_->Seek(start);
  fonts_.SetSelectIntoDC(SelectInto::Yes);
  ResetFormat();
  ReadParagraphFormat();
  if (hemistich_ == kVerseLine) cur_.align = 2;
  const int n = LineCount();
  const int pitch = Pitch();
  areaLeft_ = margins_.left + x0;
  areaWidth_ = width;
  platform::RECT frame{areaLeft_, y, areaLeft_ + width, y + n * pitch};
  FillShade(frame);
  first = std::max(first, 1);
  last = std::min(last, n);
  if (first > 1 && first <= n) SkipTo(lines_[static_cast<std::size_t>(first - 2)].breakPos);
  const bool rtl = cur_.direction == 1;
  for (int i = first; i <= last; ++i) {
    const KxPrintLine& line = lines_[static_cast<std::size_t>(i - 1)];
    int pen = rtl ? areaLeft_ + width : areaLeft_;
    if (line.kind == kLineFirst || line.kind == kLineOnly) pen += rtl ? -cur_.indent : cur_.indent;
    if (rtl) {
      if (cur_.align == 0) pen -= line.slack;
      if (cur_.align == 2) pen -= line.slack / 2;
    } else {
      if (cur_.align == 1) pen += line.slack;
      if (cur_.align == 2) pen += line.slack / 2;
    }
    DrawLine(pen, y + (i - first) * pitch + pitch * 3 / 4, line.breakPos, pen);
    ++linesDrawn_;
  }
  fonts_.SetSelectIntoDC(SelectInto::No);
  return frame;
}

int KxParagraphManager::PenFor(const KxMarkupToken& t, int lineStart) const {
  const int n = t.Number();
  switch (t.code) {
    case kCodeShift:
      return cur_.direction == 1 ? lineStart - n : lineStart + n;
    case kCodeLeftMargin:
      return areaLeft_ + n;
    default:
      return areaLeft_ + areaWidth_ - n;
  }
}

void KxParagraphManager::DrawLine(int& pen, int baseline, std::size_t end, int lineStart) {
  leftToRight_ = false;
  markDue_ = true;
  while (stream_->GetPos() < end) {
    const std::size_t before = stream_->GetPos();
    reader_.Next(token_);
    if (stream_->GetPos() == before) break;
    switch (token_.kind) {
      case kMarkChar:
        if (token_.code == 0) return;
        if (token_.code != 10 && token_.code != 13) DrawChar(pen, baseline, token_.code);
        break;
      case kMarkCharFormat:
        ApplyCharFormat(token_);
        // A bar under or through the text (a search's hit) changes no
        // face: the text runs on, and a mark in the glyph after the bar's
        // end would read as a blank before it («اليقين ،»).
        if (!IsBarCode(token_.code)) markDue_ = true;
        break;
      case kMarkColor:
        ApplyColor(token_);
        break;
      case kMarkPen:
        if (token_.code == kCodeMark1)
          leader1_ = pen;
        else if (token_.code == kCodeMark2)
          leader2_ = pen;
        else if (token_.code == kCodeLeader)
          DrawLeader(token_.Number(), baseline);
        else
          pen = PenFor(token_, lineStart);
        break;
      default:
        break;
    }
  }
}

void KxParagraphManager::KeepReadingOrder(int x, int baseline, int code, std::u32string_view chars, bool drawn) {
  if (chars.empty() || RidesOnLetter(chars.front()) || !fonts_.IsOwnFace()) return;
  if (drawn) {
    leftToRight_ = ReadsLeftToRight(chars.back());
    if (leftToRight_) leftToRightEnd_ = x;
    return;
  }
  // A left-to-right run (a number, a Latin word) reads on through the signs
  // inside it ("1405/9/26"); what follows it, a blank, a sign or a word,
  // is the right-to-left text's again.
  if (leftToRight_) {
    bool continues = IsDigitOrLetter(chars.front());
    if (!continues && ReadsLeftToRight(chars.front())) {
      const std::u32string_view after =
          GlyphCharacters(fonts_, static_cast<std::uint8_t>(stream_->PeekAt(0)), textLanguage_);
      continues = !after.empty() && IsDigitOrLetter(after.front());
    }
    if (!continues) dc_->RightToLeftMark(leftToRightEnd_, -baseline, 0);
  }
  const int w = fonts_.GetCharWidth(code);
  if (markDue_ && chars.front() != U' ' && w > 0) {
    dc_->RightToLeftMark(x, -baseline, w);
    markDue_ = false;
  }
}

int KxParagraphManager::PrintedGlyph(int code) const {
  if (!fonts_.IsOwnFace()) return code;
  const int letter =
      glyph::PrintYehWithHamza(static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(stream_->PeekAt(0)));
  return letter >= 0 ? letter : code;
}

std::u32string_view KxParagraphManager::Characters(int code) {
  if (!fonts_.IsOwnFace()) return GlyphCharacters(fonts_, code, textLanguage_);
  // A lam-alef whose lam has the mark after it: the glyph is the lam, the
  // mark follows, and the sign after the mark is the alef, so the text
  // reads lam, mark, alef as the library writes it.
  if (code == glyph::kPrintLamMarkSign) return std::exchange(lamsAlef_, {});
  const std::u32string_view chars = GlyphCharacters(fonts_, code, textLanguage_);
  if (chars.size() == 2 && chars[0] == 0x0644 && stream_->PeekAt(1) == static_cast<char>(glyph::kPrintLamMarkSign)) {
    lamsAlef_ = chars.substr(1);
    return chars.substr(0, 1);
  }
  return chars;
}

void KxParagraphManager::Glyph(int x, int baseline, int code, Text text) {
  if (dc_) {
    const std::u32string_view chars = text == Text::Own ? Characters(code) : std::u32string_view();
    const bool rtl = cur_.direction == 1;
    if (rtl) KeepReadingOrder(x, baseline, code, chars, false);
    dc_->GlyphOut(x, -baseline, static_cast<std::uint8_t>(code), chars,
                  text == Text::Stretch ? platform::PrinterDC::Glyph::Stretch : platform::PrinterDC::Glyph::Text);
    if (rtl) KeepReadingOrder(x, baseline, code, chars, true);
  }
  if (observer_) observer_({code, x, baseline, dc_ ? dc_->GetTextColor() : 0, fonts_.GetCurFont().face});
}

void KxParagraphManager::DrawChar(int& pen, int baseline, int code) {
  // The hamza above a joined yeh went out with it as one letter.
  const bool printed = code == std::exchange(hamzaOfYeh_, -1);
  const int drawn = printed ? code : PrintedGlyph(code);
  if (drawn != code) hamzaOfYeh_ = static_cast<unsigned char>(stream_->PeekAt(0));
  const int w = printed ? 0 : fonts_.GetCharWidth(drawn);
  if (cur_.direction != 1) {
    if (!printed) Glyph(pen, baseline, drawn);
    pen += w;
    return;
  }
  platform::COLORREF saved = 0;
  // A glyph without width is a mark over the letter before it, printed in
  // the marks' colour; a joiner is none and stays in the run of its
  // letters (a colour change would give it a position of its own in the
  // PDF, apart from theirs).
  const bool joiner = code == CarrierCode() && fonts_.IsOwnFace();
  const bool mark = w <= 0 && dc_ && !joiner && !printed;
  if (mark) {
    saved = dc_->GetTextColor();
    dc_->SetTextColor(colors_.Get(6));
  }
  pen -= w;
  if (!printed) Glyph(pen, baseline, drawn);
  if (mark) dc_->SetTextColor(saved);
  // Only justified lines have kashidas in the store; a letter's stretch
  // follows its marks, in the letter's colour.
  if (kashidaNext_ < kashida_.size() && kashida_[kashidaNext_].pos == stream_->GetPos()) {
    const int count = kashida_[kashidaNext_++].count;
    const int kw = fonts_.GetCharWidth(glyph::kPrintKashida);
    // The stretch of a justified line is no letter of the text.
    for (int i = 0; i < count; ++i) {
      pen -= kw;
      Glyph(pen, baseline, glyph::kPrintKashida, Text::Stretch);
    }
  }
}

void KxParagraphManager::DrawLeader(int c, int baseline) {
  const int w = fonts_.GetCharWidth(c);
  if (w <= 0) return;
  int p = std::max(leader1_, leader2_);
  const int stop = std::min(leader1_, leader2_);
  // A leader is drawn, not written: the text reads on past it.
  while (p > stop) {
    p -= w;
    Glyph(p, baseline, c, Text::None);
  }
}

}  // namespace view
