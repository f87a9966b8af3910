// The book view page's commands and keys: its buttons' clicks, the line
// buttons' timers, the mark commands, the contents tree's commands, and
// the chooser, brief and reader it opens.
#include <memory>

#include "controls/kxtabtree.h"
#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "pages/reading/kxbookbrief.h"
#include "pages/reading/kxbookseldlg.h"
#include "pages/reading/kxfulldialog.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingdialogs.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxaboatprog.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/program.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// The high bit of GetKeyState is set while the key is held; the low bit is only the toggle state,
// so it is masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

void KxTavelView::Focus(KxTabItem* item) {
  // An item without a window (its page is not shown) takes no focus.
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}

// A press of a line button only starts its repeating timer. The click of the same button reaches
// Command, which kills that timer and gives the focus back to the view, so each timer number here
// must match the one killed there.
void KxTavelView::OnTabCommand(WPARAM event, LPARAM command) {
  if (event == kButtonPress) {
    switch (static_cast<int>(command)) {
      case kLastLine:
        host_.SetTimer(102, 20);
        break;
      case kNextLine:
        host_.SetTimer(101, 20);
        break;
      case kPaneLastLine:
        host_.SetTimer(104, 20);
        break;
      case kPaneNextLine:
        host_.SetTimer(103, 20);
        break;
      default:
        break;
    }
    // A press of another button does nothing yet; its work waits for the click.
    return;
  }
  if (event == kButtonClick) Command(static_cast<int>(command));
}

// Adding is tried first, and a false answer from AddMarkAtCaret is what leads to the removal. A
// null view, or one without a window, is left alone, so callers need not check.
void KxTavelView::ToggleMark(KxTabView* view) {
  if (view && view->GetWindow() && !view->AddMarkAtCaret()) view->RemoveMarkAtCaret();
}

// In the Max layout pav_ is cleared before the page is switched, so whatever runs during the
// switch already finds the pane closed. In the Min layout this method switches the page and leaves
// pav_ alone. In the title layout it does nothing.
void KxTavelView::CloseFootnotes() {
  if (show_ == kMin) {
    tabMinPav_->SelectPage(0);
  } else if (show_ == kMax) {
    pav_ = 0;
    tabMaxPav_->SelectPage(0);
  }
}

// Button clicks and most of the keys in OnPageKey end here, so both behave alike. The footnote
// view is looked up once and may be null: Focus and ToggleMark accept that, while the other uses
// below check it themselves.
void KxTavelView::Command(int command) {
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  KxTabView* notes = FootnoteView();
  switch (command) {
    case kTextMin:
      viewShowTab_->SelectPage(kMin);
      break;
    case kTextMax:
      viewShowTab_->SelectPage(kMax);
      break;
    case kTitleMin:
      printButton_->Show(true);
      notesButton_->Show(true);
      viewShowTab_->SelectPage(kMin);
      break;
    case kTitleMax:
      // The two buttons go because printing and copying to the notes do nothing in the title
      // layout; kTitleMin shows them again.
      printButton_->Show(false);
      notesButton_->Show(false);
      viewShowTab_->SelectPage(kTitle);
      break;
    case kAdapt:
      SyncTree();
      break;
    case kLastLine:
      // The timer started by the press ends here, before the focus moves and whether or not there
      // is an active view.
      host_.KillTimer(102);
      Focus(active_);
      break;
    case kNextLine:
      host_.KillTimer(101);
      Focus(active_);
      break;
    case kToggleMark:
      Focus(active_);
      ToggleMark(active_);
      break;
    case kNextMark:
      Focus(active_);
      if (active_) active_->GoToNextMark();
      break;
    case kPrevMark:
      Focus(active_);
      if (active_) active_->GoToPrevMark();
      break;
    case kAddAnnotation:
      AddAnnotation();
      Focus(active_);
      break;
    case kHighlight:
      RunHighlightDlg(false);
      Focus(active_);
      break;
    case kAddBookmark:
      AddBookmark();
      Focus(active_);
      break;
    case kReturn:
      host_.EndDialog(0);
      break;
    case kPrint:
      if (show_ != kTitle)
        if (KxTavelUtil* util = shell::Program::Get().util) util->Print(*this, &host_);
      break;
    case kHelp:
      if (mainTab_) mainTab_->BeginHelpMode();
      break;
    case kToNotes:
      // With both views present, the one focused last supplies the copy. Focus times of 500 for
      // the text and 300 for the footnotes pick the text; equal times pick the footnotes. Without
      // a footnote view it is the text.
      if (show_ != kTitle && active_)
        if (KxTavelUtil* util = shell::Program::Get().util)
          util->CopyToNotes(!notes || active_->GetFocusTime() > notes->GetFocusTime() ? active_ : notes);
      break;
    case kFullScreen:
      ShowFullScreen();
      break;
    case kCloseFootnotes:
      CloseFootnotes();
      break;
    case kNextTitle:
    case kPrevTitle:
    case kCloseLevel:
    case kOpenLevel:
    case kIndent:
    case kToggleNode:
      // The six tree commands share this check and the focus call at the end, so a layout without
      // an active tree ignores them all.
      if (!activeTree_) break;
      if (command == kNextTitle) activeTree_->GoNextAtLevel(0);
      if (command == kPrevTitle) activeTree_->GoPrevAtLevel(0);
      if (command == kCloseLevel) activeTree_->CollapseLevel();
      if (command == kOpenLevel) activeTree_->ExpandLevel();
      if (command == kIndent) activeTree_->ToggleIndent();
      if (command == kToggleNode) activeTree_->ToggleCurItem();
      Focus(activeTree_);
      break;
    case kBookList:
      RunBookChooser();
      break;
    case kPaneLastLine:
      host_.KillTimer(104);
      Focus(notes);
      break;
    case kPaneNextLine:
      host_.KillTimer(103);
      Focus(notes);
      break;
    case kPaneToggleMark:
      Focus(notes);
      ToggleMark(notes);
      break;
    case kPaneNextMark:
      Focus(notes);
      if (notes) notes->GoToNextMark();
      break;
    case kPanePrevMark:
      Focus(notes);
      if (notes) notes->GoToPrevMark();
      break;
    case kAnnotations:
      if (dialogs.showAnnotations) dialogs.showAnnotations(book_, active_);
      Focus(active_);
      break;
    case kHighlights:
      RunHighlightDlg(true);
      Focus(active_);
      break;
    case kBrief:
      RunBrief();
      break;
    default:
      break;
  }
}

// The mark comes first and the dialog second: an anchor of 0 means no mark was set and nothing
// opens. A dialog function that is not set counts as cancelled, so the anchor is then taken out
// again.
void KxTavelView::AddAnnotation() {
  if (!active_) return;
  const std::int32_t anchor = active_->AddAnnotMarkAtCaret();
  if (!anchor) return;
  // The anchor is filed before its text can be.
  WriteChangedMarks(MarksHolder());
  int book = 0, section = 0, page = 0;
  CaretAddress(&book, &section, &page);
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  const int result =
      dialogs.addAnnotation ? dialogs.addAnnotation(book_, active_, anchor, section, page) : pages::kDialogCancelled;
  // Without this a cancelled dialog would leave an anchor in the text that has no annotation.
  if (result == pages::kDialogCancelled) active_->RemoveAnnotMark(anchor);
}

void KxTavelView::EditAnnotation(std::int32_t id) {
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  if (dialogs.editAnnotation) dialogs.editAnnotation(book_, active_, id);
}

void KxTavelView::RunHighlightDlg(bool manage) {
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  if (manage) {
    // The manager gets the books' own views in any case. A large view is passed besides, because
    // it then holds the current book's state; otherwise null says that the array is enough.
    KxTabView* view = IsLarge(active_) ? active_ : nullptr;
    if (dialogs.manageHighlights) dialogs.manageHighlights(bookViews_.data(), view, book_, &host_);
    return;
  }
  std::int32_t first = 0, last = 0;
  // Picking a highlight needs a selection. The order of the tests matters: active_ is checked
  // before it is used, and the range is read only when something is selected.
  if (!active_ || !active_->HasSelection() || !active_->GetSelParagRange(first, last)) return;
  int book = 0, section = 0, page = 0;
  // The source must stand on the current book before ToGlobalParag turns the selection's first
  // paragraph into a global number for the address lookup. Without a provider, section and page
  // stay 0.
  source_->SetBook(static_cast<std::int16_t>(book_));
  if (KxTavlInfo* provider = shell::Program::Get().provider)
    provider->GetParagAddress(source_->ToGlobalParag(first), &book, &section, &page);
  if (dialogs.pickHighlight) dialogs.pickHighlight(active_, book_, section, page);
}

void KxTavelView::AddBookmark() {
  if (!active_) return;
  const std::int32_t mark = active_->AddBookmarkAtCaret();
  // Ids start at 1; anything lower means no bookmark was set, so there is nothing to file or to
  // name.
  if (mark < 1) return;
  // The mark is filed before the bookmark that names it can be.
  WriteChangedMarks(MarksHolder());
  int book = 0, section = 0, page = 0;
  CaretAddress(&book, &section, &page);
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  const int result = dialogs.bookmark ? dialogs.bookmark(book_, mark, page, section, false) : pages::kDialogCancelled;
  // Cancelling removes the mark just set and returns, so neither the deletions nor the jump below
  // are applied.
  if (result == pages::kDialogCancelled) {
    Focus(active_);
    active_->RemoveBookmark(mark);
    return;
  }
  ApplyBookmarkResult(result);
}

void KxTavelView::RunBookmarkDlg(std::int32_t mark, int page, int section, bool existing) {
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  if (dialogs.bookmark) ApplyBookmarkResult(dialogs.bookmark(book_, mark, page, section, existing));
}

// Both accepted results remove the bookmarks deleted in the dialog; only kBookmarkGoTo then jumps
// to the chosen one. The deletions must come first, since they compare with book_ and use active_,
// both of which SelectBook may change.
void KxTavelView::ApplyBookmarkResult(int result) {
  if (result != pages::kDialogOk && result != pages::kBookmarkGoTo) return;
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  if (dialogs.deletedBookmarks)
    for (const KxBookMarkDelete& gone : dialogs.deletedBookmarks()) {
      // A record naming no book of the library removes nothing.
      if (gone.book < 0 || gone.book >= kBooks) continue;
      // The current book's marks are removed from the active view, which may be a large one, and
      // other books' from their own views. With book_ at 3, a record for book 3 goes to active_,
      // one for book 7 to bookViews_[7], and one for book 75 was skipped above.
      KxTabView* view = gone.book == book_ ? active_ : bookViews_[static_cast<std::size_t>(gone.book)];
      if (view) view->RemoveBookmark(gone.markId);
    }
  if (result != pages::kBookmarkGoTo || !dialogs.chosenBookmark) return;
  const KxBookMarkDelete chosen = dialogs.chosenBookmark();
  if (chosen.book < 0 || chosen.book >= kBooks) return;
  SelectBook(chosen.book, 1);
  // active_ is read again after SelectBook, as the bookmark must be sought in the view that now
  // shows the chosen book.
  if (active_) active_->GoToBookmark(chosen.markId);
}

// The reader works on the books' own views, so the active view's state is copied into the book's
// own view first and fetched back afterwards. The reader's book and footnote pane are then carried
// over to this page.
void KxTavelView::ShowFullScreen() {
  if (show_ == kTitle || !active_) return;
  KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
  if (active_ != own) own->CopySettingsFrom(*active_);
  int result = 0, book = book_;
  {
    KxFullDialog reader(bank_, &host_, bookViews_.data(), footnotes_.get(), pav_);
    reader.SetMarksKeeper([this](int shown, KxTabView& holder) { KeepMarksOf(shown, holder); });
    result = reader.ShowBook(book_);
    book = reader.GetBook();
  }
  // In the Min layout with the pane closed the book's own view is the active one and needs no
  // copy. This must precede SelectBook: `own` belongs to the book the reader started with, and the
  // switch would otherwise find the large view with its state from before the reader.
  if (show_ != kMin || pav_) active_->CopySettingsFrom(*own);
  if (book != book_) SelectBook(book, 1);
  // The pane is made to match the reader's result: 1 with pav_ at 0 opens it, 0 with pav_ set
  // closes it, and when the two agree nothing changes.
  if (show_ == kMin) {
    if (!pav_ && result == 1) {
      minPavPView_->SetSource(footnotes_.get(), true, true);
      tabMinPav_->SelectPage(1);
      // The view is looked up by book_ again instead of through `own`, because SelectBook may have
      // changed the book.
      minPavView_->CopySettingsFrom(*bookViews_[static_cast<std::size_t>(book_)]);
      Focus(minPavPView_);
    } else if (pav_ && result == 0) {
      Command(kCloseFootnotes);
    }
  } else if (show_ == kMax) {
    if (!pav_ && result == 1) {
      // pav_ is set before the page switch, the mirror of CloseFootnotes. The text over the pane
      // then takes its state from maxView_, which showed the book while the pane was closed.
      pav_ = 1;
      maxPavPView_->SetSource(footnotes_.get(), true, true);
      tabMaxPav_->SelectPage(1);
      maxPavView_->CopySettingsFrom(*maxView_);
      Focus(maxPavPView_);
    } else if (pav_ && result == 0) {
      Command(kCloseFootnotes);
    }
  }
}

// A result of -1 leaves the book as it is. The inner block destroys the chooser before the page
// changes book.
void KxTavelView::RunBookChooser() {
  int result = -1;
  {
    KxBookSelDlg chooser(bank_, &host_, book_);
    result = chooser.DoModal();
  }
  if (result != -1) SelectBook(result, 0);
}

void KxTavelView::RunBrief() {
  int result = 0, entry = -1;
  {
    KxBookBrief brief(bank_, &host_);
    result = brief.ShowBrief(book_);
    entry = brief.GetAboutEntry();
  }
  if (result != KxBookBrief::kAbout) return;
  // The about box opens on the brief's book; the book chosen there
  // (1-based) becomes current.
  KxAboatProg about(bank_, &host_);
  about.SetSelBook(entry);
  // The conversion to this page's index is done here: a chosen book of 1 selects index 0, and 75
  // selects 74.
  if (about.Run() == KxAboatProg::kGoToView) SelectBook(about.GetSelBook() - 1, 0);
}

// True means the key is used up, even where it had nothing to do; false leaves it to others. Each
// block takes one exact combination of modifiers, so Ctrl+Shift+V cannot be mistaken for Ctrl+V.
bool KxTavelView::OnPageKey(unsigned key) {
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  KxTabView* notes = FootnoteView();
  const bool viewFocus = active_ && active_->HasFocus();
  if (alt && !ctrl && !shift) {
    // Requiring the focus in the text view also guarantees that active_ is not null for the uses
    // below.
    if ((key != 'A' && key != 'T') || !viewFocus) return false;
    if (key == 'A') {
      EditAnnotation(active_->GetMarkIdFromCaret(2));
    } else {
      int book = 0, section = 0, page = 0;
      CaretAddress(&book, &section, &page);
      // The last argument tells the dialog that the bookmark already exists; AddBookmark passes
      // false for a new one.
      RunBookmarkDlg(active_->GetMarkIdFromCaret(16), page, section, true);
    }
    Focus(active_);
    return true;
  }
  if (ctrl && !alt && !shift) {
    switch (key) {
      case 'A':
        Command(kAddAnnotation);
        return true;
      case 'B':
        Command(kBookList);
        return true;
      case 'C':
        Command(kCloseFootnotes);
        return true;
      case 'H':
        Command(kHighlight);
        return true;
      // In the Max layout neither branch applies, yet the key still counts as handled.
      case 'M':
        // One switch a press: the first changes show_ at once.
        if (show_ == kMin)
          viewShowTab_->SelectPage(kTitle);
        else if (show_ == kTitle)
          viewShowTab_->SelectPage(kMin);
        return true;
      case 'N':
        Command(kToNotes);
        return true;
      case 'P':
        Command(kPrint);
        return true;
      case 'T':
        Command(kAddBookmark);
        return true;
      case 'V':
        Command(kNextTitle);
        return true;
      case VK_F2:
        // F2 and its variants act on whichever of the text and footnote views has the focus; with
        // the focus elsewhere the key is used up without effect.
        if (viewFocus)
          Command(kToggleMark);
        else if (notes && notes->HasFocus())
          Command(kPaneToggleMark);
        return true;
      case VK_F5:
        Command(kFullScreen);
        return true;
      default:
        return false;
    }
  }
  if (shift && !alt && !ctrl) {
    switch (key) {
      case VK_TAB:
        if (mainTab_) mainTab_->MoveFocus(false, true);
        return true;
      case VK_F2:
        if (viewFocus)
          Command(kPrevMark);
        else if (notes && notes->HasFocus())
          Command(kPanePrevMark);
        return true;
      case VK_F11:
        Command(kCloseLevel);
        return true;
      case 'A':
        Command(kAnnotations);
        return true;
      case 'H':
        Command(kHighlights);
        return true;
      default:
        return false;
    }
  }
  if (ctrl && shift && !alt) {
    if (key != 'V') return false;
    Command(kPrevTitle);
    return true;
  }
  // Combinations not taken above, such as Alt+Shift, stop here, so the keys below are plain ones.
  if (alt || ctrl || shift) return false;
  switch (key) {
    case VK_RETURN:
      // Enter in the contents tree is not handled here. Elsewhere it sets the tree by the text
      // when the text has the focus, or adds the page edit's entry to its history.
      if (activeTree_ && activeTree_->HasFocus()) return false;
      if (show_ == kTitle) return true;
      if (viewFocus) {
        Command(kAdapt);
      } else if (KxTabEdit* edit = PageEdit(); edit && edit->HasFocus()) {
        edit->AddToHistory();
      }
      return true;
    case VK_TAB:
      if (mainTab_) mainTab_->MoveFocus(true, true);
      return true;
    case VK_F1:
      if (mainTab_) mainTab_->ShowItemHelp();
      return true;
    case VK_F2:
      if (viewFocus)
        Command(kNextMark);
      else if (notes && notes->HasFocus())
        Command(kPaneNextMark);
      return true;
    case VK_F5:
      // F5 swaps the Min and Max layouts; in the title layout it does nothing but is still used
      // up.
      if (show_ == kMin)
        viewShowTab_->SelectPage(kMax);
      else if (show_ == kMax)
        viewShowTab_->SelectPage(kMin);
      return true;
    case VK_F10:
      Command(kToggleNode);
      return true;
    case VK_F11:
      Command(kOpenLevel);
      return true;
    case VK_F12:
      Command(kIndent);
      return true;
    default:
      return false;
  }
}
