// What the search page gives to printing and to the notes: the pane the
// user was in last (the hit texts or the hit list), whole, its current
// item or its selection, in the program's two-letter markup under a header
// with the query; and the hits copied into the notes document.
#include <algorithm>

#include "convert/kxconvrt.h"
#include "data/kxbriefparag.h"
#include "data/kxqwildcard.h"
#include "data/kxtavlinfo.h"
#include "foundation/printmarkup.h"
#include "pages/search/kxtavelsearch.h"
#include "platform/cursor.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/notesdoc.h"
#include "toolkit/kxmessagebox.h"
#include "view/kxtabview.h"

namespace {

constexpr const char* kParagEnd = "\\p}";
// Converter codes: markup for printing, storage text for the notes.
constexpr int kCodePrint = 78, kCodeNotes = 76;

}  // namespace

int KxTavelSearch::GetExportKind(int& hasSelection) {
  // The pane the user was in last; a tie goes to the hit list, and a tie
  // with a group list to the group list.
  const std::uint32_t list = hitList_ ? hitList_->GetFocusTime() : 0;
  const std::uint32_t text = hitText_ ? hitText_->GetFocusTime() : 0;
  KxTabView* group = listPage_ > 0 ? Group(group_).list : nullptr;
  const std::uint32_t words = group ? group->GetFocusTime() : 0;
  const bool inText = type_ == 0 && text > list;
  if (group && words >= (inText ? text : list)) {
    exportPane_ = group;
    exportKind_ = type_ == 0 ? 9 : 11;
  } else if (inText) {
    exportPane_ = hitText_;
    exportKind_ = 7;
  } else {
    exportPane_ = hitList_;
    exportKind_ = type_ == 0 ? 8 : 10;
  }
  hasSelection = exportPane_ && exportPane_->HasSelection() ? 1 : 0;
  return exportKind_;
}

bool KxTavelSearch::ExportsGroup() const { return exportKind_ == 9 || exportKind_ == 11; }

std::string KxTavelSearch::ExportHeader(bool selection) const {
  const std::string query =
      KxConverter::Program().Convert(queryText_[static_cast<std::size_t>(type_)], kCodePrint, 0, 0, 1);
  std::string header =
      std::string(KxTvlLang::Program().Text(shell::text::kSearchHeading)) + " \\fa0@\\cf2@ " + query + " \\cf0@\\fa0@";
  return selection ? header + " \r\n" : header;
}

std::string KxTavelSearch::HitExportText(std::int32_t hit) {
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  const std::string caption(provider_.GetPlainCaption(source.GetHitUnit(hit)));
  if (exportKind_ != 7) return caption + kParagEnd;
  const std::string print(source.GetHitPrintText(hit));
  return "\\ac\\be" + caption + (print.starts_with(kParagEnd) ? "" : kParagEnd) + print + kParagEnd;
}

std::optional<std::string> KxTavelSearch::GetAllText(int /*footnotes*/) {
  if (ExportsGroup()) {
    // Every match's row: its tick and its word, a line each.
    KxQWildCard& w = *WildCard(type_, group_);
    if (!exportPane_ || w.GetCount() <= 0) return std::nullopt;
    std::string text = ExportHeader(false) + kParagEnd;
    for (std::int32_t i = 0; i < w.GetCount(); ++i)
      text += KxConverter::Program().Convert(std::string(w.GetItemText(i)), kCodePrint, 0, 0, 0) + "\r\n";
    return text;
  }
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  if (!exportPane_ || source.GetHitCount() == 0) return std::nullopt;
  std::string text = ExportHeader(false) + kParagEnd;
  for (std::int32_t i = 0; i < source.GetHitCount(); ++i) text += HitExportText(i);
  return text;
}

std::optional<std::string> KxTavelSearch::GetPageText(int /*footnotes*/) {
  // A group list's current item is its header alone.
  if (ExportsGroup())
    return exportPane_ && WildCard(type_, group_)->GetCount() > 0
               ? std::optional<std::string>(ExportHeader(false) + kParagEnd)
               : std::nullopt;
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  if (!exportPane_ || source.GetHitCount() == 0) return std::nullopt;
  const std::int32_t i = std::clamp(exportPane_->GetCaretParagNo(), 0, source.GetHitCount() - 1);
  return ExportHeader(false) + kParagEnd + HitExportText(i);
}

std::string KxTavelSearch::SelectionBuffer(KxTabView& view) {
  // Room for the longest selected paragraph with its codes: the selection
  // is never cut at a fixed size.
  std::int32_t first = 0, last = -1;
  std::size_t longest = 0;
  if (view.GetSelParagRange(first, last) && view.GetSource())
    for (std::int32_t p = first; p <= last; ++p) longest = std::max(longest, view.GetSource()->GetParagText(p).size());
  return std::string(2 * longest + 64, '\0');
}

std::optional<std::string> KxTavelSearch::GetSelText(int /*footnotes*/) {
  if (!exportPane_ || !exportPane_->HasSelection()) return std::nullopt;
  std::string text = ExportHeader(true);
  std::string buffer = SelectionBuffer(*exportPane_);
  // A hit's text and caption are in its book's language.
  std::int32_t hit = 0, last = -1;
  const bool hits = !ExportsGroup() && exportPane_->GetSelParagRange(hit, last);
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  for (; exportPane_->GetSelText(buffer.data(), static_cast<int>(buffer.size()), true, false, true); ++hit) {
    if (hits && hit < source.GetHitCount())
      text += foundation::PrintLanguageCode(provider_.GetParagLanguage(source.GetHitUnit(hit)));
    text += KxConverter::Program().Convert(buffer.c_str(), kCodePrint, 0, 0, 0) + kParagEnd;
  }
  return text;
}

void KxTavelSearch::CopyHitsToNotes() {
  if (!hitList_ || !hitText_) return;
  if (hitList_->GetFocusTime() > hitText_->GetFocusTime()) {
    util_.CopyToNotes(hitList_);
    return;
  }
  shell::NotesDoc* notes = util_.GetNotesDoc();
  std::int32_t first = 0, last = -1;
  if (!notes || !hitText_->HasSelection() || !hitText_->GetSelParagRange(first, last)) return;
  const platform::HCURSOR previous = platform::SetCursor(platform::IDC_WAIT);
  KxAppSrhParag& source = *search_[0];
  std::string buffer = SelectionBuffer(*hitText_);
  bool full = false;
  for (std::int32_t i = first; i <= last && !full; ++i) {
    // Each hit's caption line, then its selected text; whichever the notes
    // cannot take ends the copy, and the user hears of it.
    const std::string caption = KxConverter::Program().Convert(source.GetHitCaption(i), kCodeNotes, 0, 0, 0) + "\r\n";
    if (!notes->InsertText(caption.c_str())) {
      full = true;
      break;
    }
    if (!hitText_->GetSelText(buffer.data(), static_cast<int>(buffer.size()), true, util_.GetLineState(), true)) break;
    const std::string text = KxConverter::Program().Convert(buffer.c_str(), kCodeNotes, 0, 0, 0) + "\r\n";
    full = !notes->InsertText(text.c_str());
  }
  if (full) Message(shell::text::kNotesFull, KxMessageBox::kOk);
  platform::SetCursor(previous);
}
