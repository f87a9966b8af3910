// The text-and-commentary page's commands, keys, address bars, mark
// commands and exports.
#include <algorithm>

#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingdialogs.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// Turns button events, keys and address edits into actions on the page's two panes, the base text
// and the commentary. Buttons and most keys meet in Command, while edits arrive through
// OnEditNotify, which mutes further notices while it moves a view. Most actions take a `base` flag
// that selects the view, the paragraph source and the remembered address together, so the three
// have to stay in step. The exports serve whichever pane ActivePane reports, and decline a
// commentary that is not there.
constexpr int kBooks = 75;
constexpr int kGoToOtherBook = 189;

// The high bit of GetKeyState is the pressed state. The low bit is the toggle state and has to be
// masked off.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
// May be null; the callers test it before they look up an address.
KxTavlInfo* Provider() { return shell::Program::Get().provider; }

}  // namespace

void KxMatnSharh::Focus(KxTabItem* item) {
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}

void KxMatnSharh::ToggleMark(KxTabView* view) {
  // Tries to add first: when the view reports that it added nothing at the caret, the mark there
  // is removed instead.
  if (view && !view->AddMarkAtCaret()) view->RemoveMarkAtCaret();
}

void KxMatnSharh::OnTabCommand(WPARAM event, LPARAM command) {
  const int c = static_cast<int>(command);
  // A press only starts the button's timer. The click that follows reaches Command, which kills
  // the timer with the same id, so the ids in the two places have to agree.
  if (event == kButtonPress) {
    if (c == kLastLine) host_.SetTimer(102, 20);
    if (c == kNextLine) host_.SetTimer(101, 20);
    // Command drops the commentary's commands when there is no commentary, so a timer started
    // without one would never reach its KillTimer.
    if (HasCommentary()) {
      if (c == kCommentaryLastLine) host_.SetTimer(107, 20);
      if (c == kCommentaryNextLine) host_.SetTimer(106, 20);
    }
    return;
  }
  if (event == kButtonClick) Command(c);
}

void KxMatnSharh::Command(int command) {
  KxTabView* sharh = CommentaryView();
  // The commentary's commands wait for a commentary.
  if (command >= kCommentaryLastLine && command <= kCommentaryAddBookmark && !HasCommentary()) return;
  switch (command) {
    case kLastLine:
      host_.KillTimer(102);
      Focus(baseView_);
      break;
    case kNextLine:
      host_.KillTimer(101);
      Focus(baseView_);
      break;
    case kToggleMark:
      Focus(baseView_);
      ToggleMark(baseView_);
      break;
    case kNextMark:
      Focus(baseView_);
      baseView_->GoToNextMark();
      break;
    case kPrevMark:
      Focus(baseView_);
      baseView_->GoToPrevMark();
      break;
    case kAddAnnotation:
      AddAnnotation(true);
      break;
    case kHighlight:
      Highlight(true);
      break;
    case kAddBookmark:
      // AddBookmarkAtCaret returns without setting the focus when no mark was made, hence the
      // Focus call after it.
      AddBookmarkAtCaret(true);
      Focus(baseView_);
      break;
    case kReturn:
      host_.EndDialog(0);
      break;
    case kPrint:
      if (KxTavelUtil* util = shell::Program::Get().util) util->Print(*this, &host_);
      break;
    case kHelp:
      if (hostTab_) hostTab_->BeginHelpMode();
      break;
    case kToNotes:
      if (KxTavelUtil* util = shell::Program::Get().util) {
        bool base = false;
        if (KxTabView* view = ActivePane(&base)) util->CopyToNotes(view);
      }
      break;
    case kCommentaryLastLine:
      host_.KillTimer(107);
      Focus(sharh);
      break;
    case kCommentaryNextLine:
      host_.KillTimer(106);
      Focus(sharh);
      break;
    case kCommentaryToggleMark:
      Focus(sharh);
      ToggleMark(sharh);
      break;
    case kCommentaryNextMark:
      Focus(sharh);
      sharh->GoToNextMark();
      break;
    case kCommentaryPrevMark:
      Focus(sharh);
      sharh->GoToPrevMark();
      break;
    case kCommentaryAddAnnotation:
      AddAnnotation(false);
      break;
    case kCommentaryHighlight:
      Highlight(false);
      break;
    case kCommentaryAddBookmark:
      AddBookmarkAtCaret(false);
      Focus(sharh);
      break;
    case kBaseMaximise:
      stateTab_->SelectPage(kBaseMax);
      Focus(baseView_);
      break;
    case kBaseMinimise:
      stateTab_->SelectPage(kSplit);
      Focus(baseView_);
      break;
    case kCommentaryMaximise:
      stateTab_->SelectPage(kCommentaryMax);
      // `sharh` was read before the layout changed, so the view is named by its index: 1 is the
      // maximised layout's, 0 the split layout's.
      Focus(sharhViews_[1]);
      break;
    case kCommentaryMinimise:
      stateTab_->SelectPage(kSplit);
      Focus(sharhViews_[0]);
      break;
    default:
      break;
  }
}

// Returns true for a key the page has taken and false for one it leaves alone. Modifiers are
// sorted out from the top down: Alt combinations leave first, then Tab and F5 are handled, then
// plain keys, then Shift alone, and the switch at the end sees Ctrl alone.
bool KxMatnSharh::OnPageKey(unsigned key) {
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  const bool baseFocus = baseView_ && baseView_->HasFocus();
  const bool sharhFocus = CommentaryView() && CommentaryView()->HasFocus();
  // Sends a key to the command of the focused pane. The key counts as taken even when neither view
  // has the focus, and then nothing happens.
  auto pane = [&](int base, int commentary) {
    if (baseFocus)
      Command(base);
    else if (sharhFocus)
      Command(commentary);
    return true;
  };
  if (alt) return false;
  if (key == VK_TAB && !ctrl) {
    if (hostTab_) hostTab_->MoveFocus(!shift, true);
    return true;
  }
  // F5 switches between split and base text maximised, Ctrl+F5 between split and commentary
  // maximised. Neither leads from one maximised layout straight to the other: there the key is
  // left untaken.
  if (key == VK_F5 && !shift) {
    if (!ctrl) {
      if (state_ == kSplit)
        Command(kBaseMaximise);
      else if (state_ == kBaseMax)
        Command(kBaseMinimise);
      else
        return false;
      return true;
    }
    if (state_ == kSplit)
      Command(kCommentaryMaximise);
    else if (state_ == kCommentaryMax)
      Command(kCommentaryMinimise);
    else
      return false;
    return true;
  }
  if (!ctrl && !shift) {
    // Enter is taken without any effect, so it goes no further than the page.
    if (key == VK_RETURN) return true;
    if (key == VK_F2) return pane(kNextMark, kCommentaryNextMark);
    // The help button's tooltip promises F1, as on the other pages.
    if (key == VK_F1) {
      if (hostTab_) hostTab_->ShowItemHelp();
      return true;
    }
    return false;
  }
  if (shift && !ctrl) return key == VK_F2 ? pane(kPrevMark, kCommentaryPrevMark) : false;
  if (shift) return false;
  switch (key) {
    case 'A':
      return pane(kAddAnnotation, kCommentaryAddAnnotation);
    case 'H':
      return pane(kHighlight, kCommentaryHighlight);
    case 'T':
      return pane(kAddBookmark, kCommentaryAddBookmark);
    case VK_F2:
      return pane(kToggleMark, kCommentaryToggleMark);
    case 'N':
      Command(kToNotes);
      return true;
    case 'P':
      Command(kPrint);
      return true;
    default:
      return false;
  }
}

void KxMatnSharh::OnEditNotify(WPARAM event, LPARAM sender) {
  if (!editEvents_ || event != 1) return;
  auto* edit = reinterpret_cast<KxTabEdit*>(sender);
  // The handlers below write to edits and move views, which could send notices back here. The
  // switch is a plain flag and not a counter, so every path has to reach EventsOn at the end; an
  // early return in between would leave the page deaf.
  EventsOff();
  // Each layout has its own edits. Only those of the current set are compared, so a notice from a
  // hidden layout's edit matches nothing.
  if (edit == baseChooser_[baseSet_]) {
    const int chosen = edit->GetHistoryIndex();
    if (chosen >= 0 && chosen != base_) ChangeMatn(chosen);
  } else if (edit == baseSection_[baseSet_] && baseSectionsShown_) {
    OnSectionEdit(edit, true);
  } else if (edit == basePage_[baseSet_]) {
    OnPageEdit(edit, true);
  } else if (edit == sharhSection_[sharhSet_] && sharhSectionsShown_ && HasCommentary()) {
    OnSectionEdit(edit, false);
  } else if (edit == sharhPage_[sharhSet_] && HasCommentary()) {
    OnPageEdit(edit, false);
  }
  EventsOn();
}

void KxMatnSharh::OnSectionEdit(KxTabEdit* edit, bool base) {
  KxTavlInfo* provider = Provider();
  const int section = edit->GetHistoryIndex();
  std::int16_t& shown = base ? baseSectionShown_ : sharhSectionShown_;
  // -1 means nothing is chosen. Choosing the section already shown again does not move the view.
  if (!provider || section < 0 || section == shown) return;
  KxBookParag* source = base ? baseSource_.get() : sharhSource_.get();
  KxTabView* view = base ? baseView_ : CommentaryView();
  // The provider counts paragraphs across the library and the view counts within its book, hence
  // ToLocalParag before GoTo.
  const std::int32_t first = provider->GetPageFirstParag(source->GetBook(), section, 0);
  int book = 0, s = 0, page = 0;
  // Leaving here keeps the remembered section unchanged, so the same choice can be tried again.
  if (first < 0 || !provider->GetParagAddress(first, &book, &s, &page)) return;
  view->GoTo(source->ToLocalParag(first), 0, true);
  (base ? basePage_[baseSet_] : sharhPage_[sharhSet_])->SetInt(page + 1);
  shown = static_cast<std::int16_t>(section);
}

void KxMatnSharh::OnPageEdit(KxTabEdit* edit, bool base) {
  KxTavlInfo* provider = Provider();
  if (!provider) return;
  // Pages are typed from 1 and kept from 0: a typed 12 becomes 11.
  int page = edit->GetInt() - 1;
  std::int16_t& shown = base ? basePageShown_ : sharhPageShown_;
  if (page == shown) return;
  KxBookParag* source = base ? baseSource_.get() : sharhSource_.get();
  KxTabView* view = base ? baseView_ : CommentaryView();
  const bool sections = base ? baseSectionsShown_ : sharhSectionsShown_;
  KxTabEdit* chooser = base ? baseSection_[baseSet_] : sharhSection_[sharhSet_];
  // A book without a section chooser, or a chooser with nothing chosen (-1), counts as section 0.
  const int section = sections ? std::max(0, chooser->GetHistoryIndex()) : 0;
  std::int16_t last = 0;
  provider->GetSectionLastPage(source->GetBook(), section, &last);
  // `last` counts from 1. With last = 40, a typed 50 gives page 49, which is above 39, so the view
  // goes to page 39 and the edit shows 40.
  if (page > last - 1) {
    MessageBeep(0xFFFFFFFFu);
    page = last - 1;
    edit->SetInt(last);
  } else if (page < 0) {
    page = 0;  // the edit keeps what was typed
  }
  const std::int32_t first = provider->GetPageFirstParag(source->GetBook(), section, page);
  if (first >= 0) view->GoTo(source->ToLocalParag(first), 0, true);
  shown = static_cast<std::int16_t>(page);
}

KxTabView* KxMatnSharh::ActivePane(bool* base) const {
  *base = !CommentaryActive();
  // The commentary view may be returned with no commentary in it, so callers that need its book
  // also test HasCommentary.
  return *base ? baseView_ : CommentaryView();
}

void KxMatnSharh::AddAnnotation(bool base) {
  KxTabView* view = base ? baseView_ : CommentaryView();
  // The commentary side reads sharhSource_, which Command's test for a commentary has made sure of
  // before the call.
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  const std::int32_t anchor = view->AddAnnotMarkAtCaret();
  if (anchor) {
    // The anchor is filed before its text can be.
    WriteShownMarks();
    int section = 0, page = 0;
    ViewAddress(view, base, &section, &page);
    pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
    // A dialog that is not installed counts as cancelled, so the anchor set above is taken out
    // again and no mark stays without its text.
    const int result =
        dialogs.addAnnotation ? dialogs.addAnnotation(book, view, anchor, section, page) : pages::kDialogCancelled;
    if (result == pages::kDialogCancelled) view->RemoveAnnotMark(anchor);
  }
  Focus(view);
}

void KxMatnSharh::Highlight(bool base) {
  KxTabView* view = base ? baseView_ : CommentaryView();
  KxBookParag* source = base ? baseSource_.get() : sharhSource_.get();
  std::int32_t first = 0, last = 0;
  if (view->HasSelection() && view->GetSelParagRange(first, last)) {
    int book = 0, section = 0, page = 0;
    // The selection's first paragraph decides the address. Without a provider, section and page
    // stay 0.
    if (KxTavlInfo* provider = Provider())
      provider->GetParagAddress(source->ToGlobalParag(first), &book, &section, &page);
    pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
    if (dialogs.pickHighlight) dialogs.pickHighlight(view, source->GetBook(), section, page);
  }
  Focus(view);
}

void KxMatnSharh::AddBookmarkAtCaret(bool base) {
  KxTabView* view = base ? baseView_ : CommentaryView();
  const std::int32_t mark = view->AddBookmarkAtCaret();
  if (mark < 1) return;
  // The mark is filed before the bookmark that names it can be.
  WriteShownMarks();
  int section = 0, page = 0;
  ViewAddress(view, base, &section, &page);
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  // This dialog takes the page before the section, the reverse of addAnnotation; both are ints, so
  // a swap would compile. The last argument is false for a mark just set and true in
  // OnBookmarkMark for one that already exists.
  const int result = dialogs.bookmark ? dialogs.bookmark(book, mark, page, section, false) : pages::kDialogCancelled;
  if (result == pages::kDialogCancelled) {
    Focus(view);
    view->RemoveBookmark(mark);
    return;
  }
  ApplyBookmarkResult(result, base);
}

void KxMatnSharh::OnBookmarkMark(bool base) {
  KxTabView* view = base ? baseView_ : CommentaryView();
  int section = 0, page = 0;
  ViewAddress(view, base, &section, &page);
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  // The mark existed before the dialog, so there is nothing to undo on a cancel:
  // ApplyBookmarkResult ignores that result.
  if (dialogs.bookmark) ApplyBookmarkResult(dialogs.bookmark(book, view->GetSenseId(), page, section, true), base);
  Focus(view);
}

void KxMatnSharh::ApplyBookmarkResult(int result, bool base) {
  // Any other result leaves before the focus is set, so the callers set it themselves.
  if (result != pages::kDialogOk && result != pages::kBookmarkGoTo) return;
  KxTabView* view = base ? baseView_ : CommentaryView();
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
  if (dialogs.deletedBookmarks)
    for (const KxBookMarkDelete& gone : dialogs.deletedBookmarks()) {
      // Book numbers run from 0 to 74. The record's number is checked before BookViewOf is asked
      // for a view.
      if (gone.book < 0 || gone.book >= kBooks) continue;
      // While the page is shown its own view holds the marks of its book, so the deletion has to
      // go there. For other books the book view's view is used, if there is one.
      KxTabView* target = gone.book == book ? view : BookViewOf(gone.book);
      if (target) target->RemoveBookmark(gone.markId);
    }
  if (result == pages::kBookmarkGoTo && dialogs.chosenBookmark) {
    const KxBookMarkDelete chosen = dialogs.chosenBookmark();
    if (chosen.book < 0 || chosen.book >= kBooks) {
      // A record naming no book of the library moves nothing.
    } else if (chosen.book == book) {
      view->GoToBookmark(chosen.markId);
    } else if (KxTavelUtil* util = shell::Program::Get().util) {
      // A bookmark in another book is not followed from this page; the reader only gets a message.
      util->Message(kGoToOtherBook, 3);
    }
  }
  Focus(view);
}

int KxMatnSharh::GetExportKind(int& hasSelection) {
  bool base = false;
  KxTabView* view = ActivePane(&base);
  hasSelection = view && (base || HasCommentary()) && view->HasSelection() ? 1 : 0;
  return kExportCommentary;
}

std::optional<std::string> KxMatnSharh::GetPageText(int footnotes) {
  bool base = false;
  KxTabView* view = ActivePane(&base);
  KxTavlInfo* provider = Provider();
  if (!provider || !view || (!base && !HasCommentary())) return std::nullopt;
  int section = 0, page = 0;
  // The page comes from the view's own address and not from the page edit, which may hold a number
  // typed but not yet followed.
  if (!ViewAddress(view, base, &section, &page)) return std::nullopt;
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  // Each paragraph closed as the print markup closes one, so the printed
  // page keeps them apart.
  return pages::PageText(*provider, book, section, page, footnotes, pages::kParagEnd);
}

std::optional<std::string> KxMatnSharh::GetRangeText(int first, int last, int footnotes) {
  bool base = false;
  ActivePane(&base);
  KxTavlInfo* provider = Provider();
  if (!provider || (!base && !HasCommentary())) return std::nullopt;
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  const bool sections = base ? baseSectionsShown_ : sharhSectionsShown_;
  const int shown = base ? baseSectionShown_ : sharhSectionShown_;
  // The range lies within the section shown. A remembered section of -1, or a book without
  // sections, is read as section 0.
  return pages::RangeText(*provider, book, sections ? std::max(0, shown) : 0, first, last, footnotes);
}

std::optional<std::string> KxMatnSharh::GetSelText(int /*footnotes*/) {
  bool base = false;
  KxTabView* view = ActivePane(&base);
  if (!view || (!base && !HasCommentary())) return std::nullopt;
  KxTavlInfo* provider = Provider();
  const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
  // The selection is taken from the view itself, so it works without a provider; only the language
  // then falls back to Persian.
  return pages::SelectionText(*view, provider ? provider->GetBookLanguage(book) : foundation::Language::Persian);
}
