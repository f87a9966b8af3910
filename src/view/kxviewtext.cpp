// The text view's selection queries and the text it gives out: selected,
// ranged and highlighted text paragraph by paragraph, and the copy to the
// clipboard.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/convertercodes.h"
#include "convert/clipboardtext.h"
#include "convert/kxconvrt.h"
#include "foundation/kxparagraph.h"
#include "foundation/kxsystem.h"
#include "foundation/textcut.h"
#include "platform/codepage.h"
#include "view/kxview.h"

namespace {

// A copy takes the view's text into storage text as the notes take it,
// then into the clipboard's UTF-8 by the paragraph's language.
constexpr int kConvertViewText = foundation::kCodeNotesText;

// Screen glyphs as a copy gives them: the ellipsis dots that end a text cut
// to its room (a list's heading) have no letter of the library's, and go
// as full stops, so that the copy says the text goes on.
std::string GlyphsToCopyText(std::string_view glyphs, foundation::Language language) {
  std::string text;
  for (std::size_t at = 0; at < glyphs.size();) {
    const std::size_t dot = std::min(glyphs.find(foundation::kEllipsisDot, at), glyphs.size());
    if (dot > at)
      text += conv::StorageToClipboardUtf8(
          KxConverter::Program().Convert(glyphs.substr(at, dot - at), kConvertViewText, 1, 0, 0), language);
    if (dot < glyphs.size()) text += '.';
    at = dot + 1;
  }
  return text;
}

}  // namespace

bool KxView::HasSelection() {
  if (!selStart_.IsValid() || selStart_ == selEnd_) return false;
  textParag_ = selStart_.parag;
  return true;
}

bool KxView::IsValidRange(const KxVPos& first, const KxVPos& second) {
  if (!first.IsValid() || first == second) return false;
  textParag_ = first.parag;
  return true;
}

bool KxView::GetSelParagRange(std::int32_t& first, std::int32_t& last) const {
  if (!selStart_.IsValid() || selStart_ == selEnd_) return false;
  first = selStart_.parag;
  last = selEnd_.parag;
  return true;
}

bool KxView::InSelection(const KxVPos& pos) const {
  return selStart_.IsValid() && selEnd_.IsValid() && pos >= selStart_ && pos < selEnd_;
}

bool KxView::GetSelText(char* buffer, int size, bool keepDiacritics, bool byLines, bool keepCodes) {
  return GetRangeText(buffer, size, selStart_, selEnd_, keepDiacritics, byLines, keepCodes);
}

bool KxView::GetRangeText(char* buffer, int size, const KxVPos& start, const KxVPos& end, bool keepDiacritics,
                          bool byLines, bool keepCodes) {
  if (textParag_ < 0 || textParag_ < start.parag || textParag_ > end.parag || !buffer || size <= 0) return false;
  const std::int32_t parag = textParag_++;
  if (textParag_ > end.parag) textParag_ = -1;
  if (byLines) return GetParagRangeText(parag, buffer, size, start, end, keepDiacritics, true);
  GetPlainText(parag, buffer, size, start, end, keepDiacritics, keepCodes);
  return true;
}

int KxView::GetPlainText(std::int32_t parag, char* buffer, int size, const KxVPos& start, const KxVPos& end,
                         bool keepDiacritics, bool keepCodes) {
  return Data().GetPlainText(parag, buffer, size, GetSource(), start, end, keepDiacritics, keepCodes);
}

// The laid-out characters of one paragraph between two positions, with a
// line break after each line that ends inside the range.
bool KxView::GetParagRangeText(std::int32_t parag, char* buffer, int size, const KxVPos& start, const KxVPos& end,
                               bool keepDiacritics, bool byLines) {
  if (parag < start.parag || parag > end.parag || parag < 0 || parag >= ParagCount() || size <= 0) return false;
  const bool laidOut = Data().FindParagLine(parag, true) >= 0;
  if (!laidOut) Engine().MeasureParagraph(parag);
  std::string text;
  auto room = [&] { return size - static_cast<int>(text.size()) >= 8; };
  std::int32_t absChar = 0;
  for (int index = Data().FindParagLine(parag, true);
       room() && index >= 0 && index < Data().GetLineCount() && LineAt(index).parag == parag; ++index) {
    const KxLineInfo& line = LineAt(index);
    bool lastInRange = false;
    for (int k = 0; k < line.count && room(); ++k, ++absChar) {
      const KxVPos pos(parag, absChar);
      lastInRange = pos >= start && pos < end;
      if (!lastInRange) continue;
      const KxGlyphEntry& entry = line.Entry(k);
      text.push_back(static_cast<char>(entry.character));
      if (keepDiacritics) {
        if (entry.diacritic1) text.push_back(static_cast<char>(entry.diacritic1));
        if (entry.diacritic2) text.push_back(static_cast<char>(entry.diacritic2));
      }
    }
    if (byLines && lastInRange && room()) text += "\r\n";
  }
  if (text.size() > 2 && text.ends_with("\r\n")) text.resize(text.size() - 2);
  if (static_cast<int>(text.size()) >= size) text.resize(static_cast<std::size_t>(size - 1));
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  if (!laidOut) Data().RemoveParag(parag);
  return static_cast<int>(text.size()) < size - 5;
}

bool KxView::GetHilitText(std::int32_t id, char* buffer, int size, bool keepDiacritics, bool byLines) {
  const std::vector<KxHilit>& hilits = Data().Hilits();
  const auto it = std::find_if(hilits.begin(), hilits.end(), [&](const KxHilit& h) { return h.id == id; });
  if (it == hilits.end()) return false;
  const KxHilit hilit = *it;
  if (!buffer || size <= 0) return true;
  buffer[0] = 0;
  if (!IsValidRange(hilit.start, hilit.end)) return true;
  int used = 0;
  while (size - used > 1 &&
         GetRangeText(buffer + used, size - used, hilit.start, hilit.end, keepDiacritics, byLines, false))
    used += static_cast<int>(std::char_traits<char>::length(buffer + used));
  return true;
}

// A paragraph's language: that of its leading codes; else the language
// its source knows for it (a book's, which the view's own setting does not
// tell); else its layout's, or the view's.
foundation::Language KxView::ParagLanguage(std::int32_t parag) const {
  const std::string text(GetSource()->GetParagText(parag));
  KxFSM reader;
  reader.SetText(text);
  for (;;) {
    KxFormatCode code;
    reader.ReadCode(code);
    if (code.codeClass == foundation::kClassCharacter) break;
    if (code.code == 110) return foundation::LanguageFromStored(code.p1).value_or(foundation::Language::Persian);
  }
  if (const std::optional<foundation::Language> language = GetSource()->GetParagLanguage(parag)) return *language;
  if (Data().FindParagLine(parag, true) >= 0) return Data().GetParagLanguage(KxVPos(parag, 0));
  return State().GetParagLanguage();
}

// One paragraph's part of the selection in the desktop's UTF-8: the text
// the reader sees (KxVDataManager::GetCopyText, which needs the paragraph
// laid out), each piece between its breaks converted by its language (the
// paragraph's, or that of a run inside it). Persian and Arabic text goes
// from the screen glyphs into storage text as the notes take it (marks
// where the text has them, after a lam-alef too) and into UTF-8 with the
// language's own letters; English text is Latin already (the conversion
// would read its letters as the glyph encoding's).
std::string KxView::ParagCopyText(std::int32_t parag) {
  const bool laidOut = Data().FindParagLine(parag, true) >= 0;
  if (!laidOut) Engine().MeasureParagraph(parag);
  const KxVDataManager::CopyText shown =
      Data().GetCopyText(parag, GetSource(), selStart_, selEnd_, ParagLanguage(parag));
  if (!laidOut) Data().RemoveParag(parag);
  std::string text;
  for (std::size_t run = 0; run < shown.runs.size(); ++run) {
    const foundation::Language language = shown.runs[run].language;
    const std::size_t end = run + 1 < shown.runs.size() ? shown.runs[run + 1].from : shown.text.size();
    for (std::size_t at = shown.runs[run].from; at <= end;) {
      const std::size_t stop = std::min(shown.text.find_first_of("\n\t", at), end);
      const std::string_view piece = std::string_view(shown.text).substr(at, stop - at);
      if (language == foundation::Language::English)
        text += platform::Cp1256ToUtf8(piece);
      else
        text += GlyphsToCopyText(piece, language);
      if (stop < end) text += shown.text[stop];
      at = stop + 1;
    }
  }
  return text;
}

// The selection as the desktop takes it: UTF-8, a line feed between two
// paragraphs (a line end only where the selection goes on into the next
// paragraph).
std::string KxView::SelectionCopyText() {
  std::int32_t first = 0, last = -1;
  if (!GetSource() || !GetSelParagRange(first, last)) return {};
  std::string text;
  for (std::int32_t parag = first; parag <= last && parag < ParagCount(); ++parag) {
    if (parag > first) text += '\n';
    text += ParagCopyText(parag);
  }
  return text;
}

void KxView::CopyToClipboard() {
  if (!GetSource() || !selStart_.IsValid() || selStart_ == selEnd_) return;
  KxSetClipboardUtf8(this, SelectionCopyText());
}

// What the user selects is offered to the desktop as its primary
// selection, as the programs there do: a middle click pastes it elsewhere.
void KxView::OfferSelection() {
  if (!GetSource() || !selStart_.IsValid() || selStart_ == selEnd_) return;
  const void* source = GetSource();
  if (offered_.source == source && offered_.start == selStart_ && offered_.end == selEnd_) return;
  offered_ = {source, selStart_, selEnd_};
  KxSetSelectedText(this, SelectionCopyText());
}
