/*
 * Hosts five pages in one full-screen modal dialog under a tab strip. Messages from the strip and
 * from the pages' controls arrive in WindowProc, and Relay passes most of them to the page named
 * by current_, which OnTabChange keeps in step with the strip. Each such message also has changed
 * marks kept and starts a timer, so the reader's place is saved soon after. The strip can be
 * dropped and built again by Rebuild while the page objects live on, which is why much of the code
 * checks tab_ but uses pages_ directly.
 */
#include "shell/kxbasedlg.h"

#include <algorithm>

#include "data/kxtavlinfo.h"
#include "foundation/kxplacement.h"
#include "foundation/kxstrings.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "shell/program.h"
#include "shell/standinpage.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "skins/skin.h"
#include "toolkit/kxitembank.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

// The help topic that explains each page as a whole (library/help).
constexpr int kPageHelpTopics[KxBaseDlg::kPages] = {toolkit::kReadingTopic, toolkit::kSearchTopic,
                                                    toolkit::kCommentaryTopic, toolkit::kDictionaryTopic,
                                                    toolkit::kNotepadTopic};

}  // namespace

KxBaseDlg::KxBaseDlg(KxItemBank& bank, Window* mainWindow, KxTavelUtil& util, const Progress& progress,
                     PageMaker makePage)
    : bank_(bank), main_(mainWindow), util_(util) {
  auto step = [&](int position) {
    if (progress) progress(position);
  };
  MakeTabStrip();
  if (KxTavlInfo* provider = shell::Program::Get().provider) {
    provider->SetWildCards(wildCards_.data());
    provider->SetTitleLength(60);
  }
  step(70);
  const skins::Skin::DataFileName files = [](int number) {
    KxTavlInfo* provider = shell::Program::Get().provider;
    return provider ? provider->GetDataFileName(number) : std::string();
  };
  // Progress reported after each page is made; -1 reports nothing. The whole run is 70, 75, 80,
  // 85, 90, 95.
  const int positions[kPages] = {75, 80, 85, -1, 90};
  for (int i = 0; i < kPages; ++i) {
    if (makePage) pages_[static_cast<std::size_t>(i)] = makePage(i, *this, *tab_, bank_);
    if (!pages_[static_cast<std::size_t>(i)])
      pages_[static_cast<std::size_t>(i)] = std::make_unique<shell::StandInPage>(i, files);
    if (positions[i] >= 0) step(positions[i]);
  }
  AddTabPages();
  util_.BuildMessageBox();
  step(95);
}

// The window is destroyed while the strip and pages still exist, because WM_DESTROY calls all of
// them. LeavePages must come before the strip is reset, since it does nothing without one.
KxBaseDlg::~KxBaseDlg() {
  if (IsAlive()) DestroyWindow();
  LeavePages();
  tab_.reset();
  // Dictionary, notes, text and commentary, search, book view.
  for (int i : {kDictionary, kNotes, kCommentary, kSearch, kBookView}) pages_[static_cast<std::size_t>(i)].reset();
}

// An index outside the pages gives null, which the message handlers test before they pass anything
// on.
shell::HostPage* KxBaseDlg::PageAt(int index) const {
  return index >= 0 && index < kPages ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

void KxBaseDlg::MakeTabStrip() {
  const KxTvlLang& language = KxTvlLang::Program();
  const RECT r = KxCenterRect(800, 600);
  tab_ = std::make_unique<KxTab>(&bank_, "TabBas", r.left, r.top, r.right, r.bottom, language.TabFont(1),
                                 language.TabFont(2), KxColor(0, 20, 183), KxColor(72, 82, 183));
  tab_->AddListener(this);
}

// Pages are added in index order because the strip's page number is later used as an index into
// pages_.
void KxBaseDlg::AddTabPages() {
  for (int i = 0; i < kPages; ++i)
    if (KxTabPage* tabPage = pages_[static_cast<std::size_t>(i)]->GetTabPage()) {
      tabPage->SetHelpTopic(kPageHelpTopics[i]);
      tab_->AddPage(tabPage);
    }
}

// The book view page is told to leave whichever page is current; only the commentary and search
// pages depend on being the current one. After DropTabStrip the strip is gone, so a second call
// does nothing.
void KxBaseDlg::LeavePages() {
  if (!tab_) return;
  if (current_ == kCommentary || current_ == kSearch) pages_[static_cast<std::size_t>(current_)]->OnPageLeave();
  pages_[kBookView]->OnPageLeave();
}

// Placed at -1, -1 with the screen's full size: on a screen 1024 wide it runs from -1 to 1023.
// WM_MOVE holds the window to the same corner.
int KxBaseDlg::Run() {
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return DoModal(main_, {-1, -1, screen.cx - 1, screen.cy - 1}, WS_POPUP);
}

// Call before Run, as the request is read when the window is created. The book is 1-based; zero or
// less opens the book view without choosing a book.
void KxBaseDlg::SetOpenBook(int book) {
  openWithBook_ = 1;
  bookToOpen_ = static_cast<std::int16_t>(book);
}

void KxBaseDlg::KeepMarks() {
  // The text and commentary page holds its books' marks while it is shown;
  // otherwise the book view page knows where every book's marks are.
  if (pages_[kBookView]) pages_[current_ == kCommentary ? kCommentary : kBookView]->KeepChangedMarks();
}

// Setting the same timer again restarts its wait, so a burst of messages ends in one save.
void KxBaseDlg::KeepPlaceSoon() {
  if (!IsAlive()) return;
  placePending_ = true;
  SetTimer(kKeepPlaceTimer, kKeepPlaceAfterMs);
}

void KxBaseDlg::KeepPlaces() {
  // The timer would go on firing if it were not stopped. Clearing placePending_ also tells
  // OnDestroyWindow that nothing is left to save.
  if (IsAlive()) KillTimer(kKeepPlaceTimer);
  placePending_ = false;
  // The profile is written on its own thread: no key waits for the disk,
  // and a save that comes later (a setting, the run's end) waits for it.
  platform::Profile::Batch batch(platform::AppProfile(), platform::Profile::Saving::InBackground);
  // The strip's page and, through its pages, every item of every page.
  if (tab_) tab_->KeepState();
  for (const auto& page : pages_)
    if (page) page->KeepPlace();
}

bool KxBaseDlg::HasPlainMarks() { return pages_[kBookView]->HasPlainMarks(); }

// The four clearing methods work on the book view page alone. The flag they set makes the next
// page change on the strip call the commentary page's OnPageEnter, whichever page is chosen.
void KxBaseDlg::ClearAnnotMarks() {
  pages_[kBookView]->ClearAnnotMarks();
  marksCleared_ = 1;
}
void KxBaseDlg::ClearPlainMarks() {
  pages_[kBookView]->ClearPlainMarks();
  marksCleared_ = 1;
}
void KxBaseDlg::ClearHilits() {
  pages_[kBookView]->ClearHilits();
  marksCleared_ = 1;
}
void KxBaseDlg::ClearBookmarks() {
  pages_[kBookView]->ClearBookmarks();
  marksCleared_ = 1;
}

// From here until Rebuild there is no strip, and tab_ is null.
void KxBaseDlg::DropTabStrip() {
  LeavePages();
  tab_.reset();
}

// The old strip goes before the new one is made, and the pages rebuild against the new one before
// their tab pages are added to it. No window is made here: that waits for OnCreateWindow. A book
// asked for by SetOpenBook is forgotten.
void KxBaseDlg::Rebuild(bool skin) {
  LeavePages();
  tab_.reset();
  openWithBook_ = 0;
  current_ = 0;
  MakeTabStrip();
  tab_->SetTextShadow(1, 1, KxColor(3, 3, 102), foundation::kBlack);
  for (const auto& page : pages_) page->Rebuild(tab_.get(), skin);
  AddTabPages();
}

bool KxBaseDlg::OnInitDialog() {
  OnCreateWindow();
  return false;
}

void KxBaseDlg::OnCreateWindow() {
  KxFitWindowToScreen(this, true);
  MoveWindow(-1, -1, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), true);
  // Shown before the pages make their windows: the items of a hidden
  // window take no focus, and the page the host opens on gives its field
  // the keys as it does when chosen later.
  ShowWindow(SW_SHOW);
  if (!tab_) return;
  if (openWithBook_) {
    tab_->CreateWindow(this);
    pages_[kBookView]->RestoreBookView();
    tab_->SelectPage(kBookView);
    // SelectBook counts from zero: book 5 is passed as 4.
    if (bookToOpen_ > 0) pages_[kBookView]->SelectBook(bookToOpen_ - 1, 0);
  } else {
    if (current_ == kBookView) pages_[kBookView]->RestoreBookView();
    if (current_ == kCommentary) pages_[kCommentary]->OnPageEnter();
    // The strip opens on the page it kept in the profile, which tells us
    // (page event 2) and brings the bookkeeping up to it.
    tab_->CreateWindow(this);
  }
}

// The pages hear of the closing first and store their state while the strip's windows still exist.
// The request to open on a book is cleared at the end, so the next run opens in the ordinary way.
void KxBaseDlg::OnDestroyWindow() {
  for (const auto& page : pages_) page->OnHostClosing();
  if (current_ == kBookView) pages_[kBookView]->StoreBookView();
  if (current_ == kCommentary) pages_[kCommentary]->OnPageLeave();
  if (tab_) {
    tab_->EndHelpMode();
    tab_->DestroyWindow();
  }
  // The timer dies with the window: a place not kept yet is kept now,
  // from the items that have their windows' state back.
  if (placePending_) KeepPlaces();
  openWithBook_ = 0;
}

LRESULT KxBaseDlg::OnTabChange(WPARAM event, LPARAM sender) {
  const bool fromStrip = tab_ && sender == reinterpret_cast<LPARAM>(tab_.get());
  // Only the strip's own notice that a page is about to be created changes current_. Going from
  // search to commentary, for example, calls OnPageLeave on the first and OnPageEnter on the
  // second.
  if (event == static_cast<WPARAM>(kTabBeforeCreate) && fromStrip) {
    const int c = current_, n = tab_->GetCurPage();
    if (c == kBookView && n != kBookView) pages_[kBookView]->StoreBookView();
    if (c != kBookView && n == kBookView) pages_[kBookView]->RestoreBookView();
    if (c == kCommentary && n != kCommentary) pages_[kCommentary]->OnPageLeave();
    if (c == kSearch && n != kSearch) pages_[kSearch]->OnPageLeave();
    // Cleared marks call for OnPageEnter even when the commentary page is neither left nor
    // entered.
    if ((c != kCommentary && n == kCommentary) || marksCleared_) pages_[kCommentary]->OnPageEnter();
    marksCleared_ = 0;
    // Set after the comparisons above, which need the old page, and before the switch below, which
    // already serves the new one.
    current_ = n;
  }
  switch (current_) {
    case kBookView:
      // The strip's own events are kept from the book view page, which hears only those of other
      // tabs.
      if (!fromStrip) pages_[kBookView]->OnTabChange(event, sender);
      break;
    case kSearch:
    case kCommentary:
    case kDictionary:
      pages_[static_cast<std::size_t>(current_)]->OnTabChange(event, sender);
      break;
    case kNotes:
      if (event == static_cast<WPARAM>(kTabAfterCreate)) pages_[kNotes]->UpdateCaption(1);
      break;
    default:
      break;
  }
  // A page or a layout shown is a place to come back to.
  KeepPlaceSoon();
  return 1;
}

LRESULT KxBaseDlg::Relay(UINT msg, WPARAM wParam, LPARAM lParam) {
  shell::HostPage* page = PageAt(current_);
  if (!page) return 1;
  switch (msg) {
    case WM_TAB_COMMAND:
      page->OnTabCommand(wParam, lParam);
      break;
    case WM_EDIT_NOTIFY:
      // The tests with <= rest on the numeric order of the page indexes; renumbering the pages
      // would change which of them hear edit and tree notices.
      if (current_ <= kCommentary) page->OnEditNotify(wParam, lParam);
      break;
    case WM_KEYPAD_NOTIFY:
      // The dictionary takes a keypad key as if it had been typed; the search and commentary pages
      // have a handler of their own for it.
      if (current_ == kDictionary)
        page->OnPageKey(static_cast<unsigned>(wParam));
      else if (current_ == kSearch || current_ == kCommentary)
        page->OnKeyPad(wParam, lParam);
      break;
    case WM_LIST_NOTIFY:
      if (current_ == kSearch || current_ == kDictionary) page->OnListNotify(wParam, lParam);
      break;
    case WM_TREE_NOTIFY:
      if (current_ <= kSearch) page->OnTreeNotify(wParam, lParam);
      break;
    case WM_VIEW_NOTIFY:
      if (current_ == kNotes)
        page->UpdateCaption(1);
      else if (current_ != kDictionary)
        page->OnViewNotify(wParam, lParam);
      break;
    default:
      break;
  }
  return 1;
}

LRESULT KxBaseDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      util_.DrawBackground(reinterpret_cast<DC*>(wParam));
      return 1;
    case WM_MOVE: {
      const RECT r = GetWindowRect();
      // The test ends the recursion: the move made here sends WM_MOVE again, which then finds the
      // window in place.
      if (r.left != -1 || r.top != -1)
        MoveWindow(-1, -1, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), true);
      return 0;
    }
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      OnDestroyWindow();
      return r;
    }
    case WM_TAB_CHANGE:
      return OnTabChange(wParam, lParam);
    case WM_TAB_COMMAND:
    case WM_EDIT_NOTIFY:
    case WM_KEYPAD_NOTIFY:
    case WM_LIST_NOTIFY:
    case WM_TREE_NOTIFY:
    case WM_VIEW_NOTIFY: {
      // The page acts first, so that the marks it has just changed are the ones kept.
      const LRESULT r = Relay(msg, wParam, lParam);
      KeepMarks();
      KeepPlaceSoon();
      return r;
    }
    case WM_TIMER:
      if (wParam == kKeepPlaceTimer) {
        KeepPlaces();
        return 0;
      }
      // Timers other than the dialog's own belong to the current page; the notes page gets none.
      if (shell::HostPage* page = PageAt(current_); page && current_ != kNotes)
        page->OnTimer(static_cast<std::uintptr_t>(wParam));
      return 0;
    case WM_GOTO_PARAG:
      // The book view is brought up before it is sent to the paragraph.
      if (tab_) tab_->SelectPage(kBookView);
      pages_[kBookView]->OnGotoParagraph(static_cast<std::int32_t>(wParam));
      return 1;
    case WM_SELECT_BOOK:
      pages_[kBookView]->OnSelectBook(wParam, lParam);
      return 0;
    case WM_EDITOR_NOTIFY:
      // Goes to the notes page whether or not it is the current one.
      pages_[kNotes]->OnEditorEvent(wParam, lParam);
      return 0;
    case WM_SCROLL_NOTIFY:
      return 1;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxBaseDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_LBUTTONUP)
    for (std::uintptr_t id : kRepeatTimers) KillTimer(id);
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const bool alt = GetKeyState(VK_MENU) & 0x8000, ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  const auto key = static_cast<unsigned>(msg.wParam);
  if (alt && key == VK_F4) return true;
  const int digit = KxFindChar("12345", static_cast<char>(key & 0xFF), 0);
  // Alt+3 finds index 2 and selects the third page. With Ctrl held as well the digit is left
  // alone; Windows reports AltGr as Ctrl+Alt.
  if (digit >= 0 && alt && !ctrl) {
    if (tab_) tab_->SelectPage(digit);
    return true;
  }
  if (key == VK_ESCAPE) {
    // The search page may use Escape for itself, and then the dialog stays open. On the notes page
    // the editor event is sent before the dialog ends.
    if (current_ == kSearch && pages_[kSearch]->OnPageKey(key)) return true;
    if (current_ == kNotes) pages_[kNotes]->OnEditorEvent(1, 0);
    EndDialog(0);
    return true;
  }
  // A key the page takes may change marks or the place just as a control's message can, so the
  // same keeping follows. A key it refuses goes to the base dialog.
  if (shell::HostPage* page = PageAt(current_); page && page->OnPageKey(key)) {
    KeepMarks();
    KeepPlaceSoon();
    return true;
  }
  return Dialog::PreTranslateMessage(msg);
}
