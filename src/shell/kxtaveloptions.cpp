// The main window's options command: the options dialog, then what its
// answers ask for, in an order that keeps every change: marks are cleared
// in the old folder before the files move, the reset comes after the move
// (which writes what the book views hold), and the choices OK wrote are
// written again after a reset, so that it does not take them.
#include "foundation/kxfarsi.h"
#include "marks/bookmarkstore.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "platform/profile.h"
#include "shell/kxbasedlg.h"
#include "shell/kxcursettings.h"
#include "shell/kxoptiondlg.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "toolkit/kxitembank.h"

int KxTavelDlg::HighlightAddressCount() {
  if (!highlights_ || !highlightAddresses_) return 0;
  const int current = highlightAddresses_->GetCategory();
  int count = 0;
  for (int row = 0; row < highlights_->GetCount() && count == 0; ++row) {
    KxColor colour;
    int id = -1;
    if (!highlights_->GetAt(row, colour, id)) continue;
    highlightAddresses_->SetCategory(id);
    count += highlightAddresses_->GetParagCount();
  }
  highlightAddresses_->SetCategory(current);
  return count;
}

void KxTavelDlg::ClearMarks(bool annotations, bool highlights, bool indexes, bool plainMarks) {
  if (annotations) {
    if (annotations_) annotations_->Clear();
    if (host_) host_->ClearAnnotMarks();
  }
  if (highlights) {
    if (highlights_ && highlightAddresses_) {
      for (int row = 0; row < highlights_->GetCount(); ++row) {
        KxColor colour;
        int id = -1;
        if (!highlights_->GetAt(row, colour, id)) continue;
        highlightAddresses_->SetCategory(id);
        highlightAddresses_->DeleteCategoryFile();
      }
      highlightAddresses_->SetCategory(KxClrAdrParag::kNoCategory);
      highlights_->RemoveAll();
    }
    if (host_) host_->ClearHilits();
  }
  if (indexes) {
    if (bookmarks_) bookmarks_->ClearAll();
    if (host_) host_->ClearBookmarks();
  }
  if (plainMarks && host_) host_->ClearPlainMarks();
  if (host_) host_->KeepMarks();
}

void KxTavelDlg::RunOptions() {
  if (!util_ || !bank_ || starting_) return;
  const std::string oldFolder = util_->GetResearchPath();
  KxOptionDlg::MarkCounts counts;
  counts.indexes = [this] { return bookmarks_ ? bookmarks_->GetCount() : 0; };
  counts.annotations = [this] { return annotations_ ? annotations_->GetCount() : 0; };
  counts.highlights = [this] { return HighlightAddressCount(); };
  KxOptionDlg dialog(*bank_, this, util_.get(), host_ && host_->HasPlainMarks(), DataFiles(), std::move(counts));
  if (dialog.Run() != platform::IDOK) return;
  // Cleared where they are, then moved: the folder in use changes only
  // with the move, so nothing is written into the new folder before its
  // files arrive (they would keep ours from moving).
  ClearMarks(dialog.IsClearAnnotations(), dialog.IsClearHighlights(), dialog.IsClearBookmarks(),
             dialog.IsClearPlainMarks());
  if (dialog.IsResearchPathChanged()) {
    util_->SetResearchPath(dialog.ChosenResearchPath());
    MoveResearchFolder(oldFolder);
  }
  if (dialog.IsReset()) {
    ResetSettings();
    // The reset took every section: what the dialog chose and what the
    // run holds are written again at once, not only at the end.
    platform::Profile::Batch batch(platform::AppProfile());
    KeepSettings();
    dialog.SaveChoices();
  }
  if (dialog.IsKeyboardChanged()) foundation::TheFarsi().SetKeyboard(KxCurKeyboard);
  if (dialog.IsFontChanged() || dialog.IsKeyboardChanged() || dialog.IsResearchPathChanged() || dialog.IsReset() ||
      dialog.IsLanguageChanged())
    ApplyLanguage(dialog.IsLanguageChanged());
}
