/*
 * Runs a modal window over one book, whose text tab has two pages: the text alone (layout 0) and
 * the text above a footnote pane (layout 1). TextView() follows layout_, so most actions need not
 * know which page is up. Buttons arrive as WM_TAB_COMMAND and keys through PreTranslateMessage;
 * both end mainly in Command, while clicks on marks and links come as view events, and the marks
 * keeper is told afterwards. The text view takes its state from the book view's item in OnCreate,
 * and the item gets it back on a book change or in OnDestroy. BuildScreen must run before the
 * window is created.
 */
#include "pages/reading/readingdialog.h"

#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxplacement.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/readingdialogs.h"
#include "pages/reading/readingskin.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/viewevent.h"

using namespace platform;

namespace pages {

namespace {

constexpr std::uint32_t kLineTick = 20;  // ms between the lines of a held line button
// Valid book numbers are 0..74; the same bound guards each index into bookViews_.
constexpr int kBooks = 75;

// May be null, so the callers test it and go without addresses, widths or page texts.
KxTavlInfo* Provider() { return shell::Program::Get().provider; }

// The high bit is set while the key is held; the low bit, the toggle state, is masked off.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

// A book outside 0..74 becomes 0 and any nonzero layout becomes 1, so book 75 with layout 3 opens
// book 0 in layout 1. TextView() relies on this, as it indexes views_ with layout_ unchecked.
ReadingDialog::ReadingDialog(KxItemBank* bank, KxTabView** bookViews, KxPavParag* footnotes, KxBookParag* source,
                             int book, int layout, int textWidth, const char* tableName)
    : bank_(bank),
      bookViews_(bookViews),
      footnotes_(footnotes),
      source_(source),
      skin_(MakeSkin(tableName)),
      book_(book >= 0 && book < kBooks ? book : 0),
      layout_(layout ? 1 : 0),
      textWidth_(textWidth) {}

ReadingDialog::~ReadingDialog() {
  if (IsAlive()) DestroyWindow();
  mainTab_.reset();
}

namespace {

// The footnote pane's row: its place, and the main row's faces it reuses.
constexpr ReadingDialog::ButtonSpec kPaneRow[] = {
    {"close", "close", ReadingDialog::kCloseFootnotes, 1026, 121},
    {"pane.next", "next", ReadingDialog::kPaneNextLine, 1050, 78},
    {"pane.last", "last", ReadingDialog::kPaneLastLine, 1048, 96},
    {"pane.mark", "mark", ReadingDialog::kPaneToggleMark, 1022, 74},
    {"pane.nextmark", "nextmark", ReadingDialog::kPaneNextMark, 1051, 75},
    {"pane.prevmark", "prevmark", ReadingDialog::kPanePrevMark, 1049, 76},
};

}  // namespace

// Fills the main page in order: caption, leading buttons, text tab, trailing buttons. Both text
// views are built on the same source_, so either page shows the same book, while the pane's view
// reads footnotes_. OnCreate uses the tabs and views made here without testing them.
void ReadingDialog::BuildScreen(const ScreenSpec& spec) {
  skins::Skin& skin = *skin_;
  const foundation::Language language = InterfaceLanguage();
  const int* h = spec.noHeader;
  mainTab_ = std::make_unique<KxTab>(bank_, spec.mainTab, 0, 0, spec.width, spec.height, 32, -1, foundation::kBlack,
                                     KxColor(128, 128, 128));
  auto* main = new KxTabPage(h[0], h[1], h[2], h[3], skin.Piece("background"), nullptr, 0, nullptr);
  mainTab_->AddPage(main);
  const toolkit::PieceLookup piece = [&skin](const std::string& name) { return skin.Piece(name); };
  // A null container looks the place up with an empty container name. The pane's buttons pass
  // "tab", because they lie on a page of the text tab and not on the main page.
  auto button = [&](KxTabPage* page, const ButtonSpec& b, const char* container, bool focusOnHover) {
    const RECT r = skin.Place(b.name, container ? container : std::string_view());
    toolkit::AddFacedButton(page, bank_, piece,
                            {r, b.faces, b.command, b.itemId, UiText(b.tip), language, focusOnHover}, this);
  };
  if (spec.caption) {
    const RECT c = skin.Place("caption");
    main->AddItem(new KxTabStatic(bank_, c.left, c.top, c.right, c.bottom, spec.caption, 84,
                                  foundation::Language::Persian, skin.Color("caption.back", KxColor(242, 238, 206)),
                                  skin.Color("caption.text", KxColor(0, 20, 183)), 0, nullptr, 0, 0, 1140, false));
  }
  for (int i = 0; i < spec.buttonCount; ++i) button(main, spec.buttons[i], nullptr, true);

  const RECT t = skin.Place("tab");
  auto* tab = new KxTab(bank_, spec.textTab, t.left, t.top, t.right, t.bottom, 32, -1, foundation::kBlack,
                        KxColor(128, 128, 128));
  tab->AddListener(this);
  textTab_ = tab;
  KxTavelUtil* util = shell::Program::Get().util;
  const char* places[3] = {"text", "pane.text", "pane.notes"};
  // The number n picks the place and the matching entries of the spec. For n = 1 the view lies at
  // "pane.text", its bar at "pane.text.bar" with the track "pane.text.track"; the thumb piece is
  // common to all three. The bar is made first, because the view's constructor takes it.
  auto view = [&](KxTabPage* page, int n, KxParagraph* source) {
    const std::string place = places[n];
    const RECT br = skin.Place(place + ".bar", "tab");
    auto* scroll =
        new KxTabScrollBar(bank_, spec.bars[n], br.left, br.top, br.right, br.bottom, spec.barSizes[n],
                           skin.Piece(place + ".track"), skin.Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
    if (n == 2) scroll->AddListener(this);
    page->AddItem(scroll);
    const RECT vr = skin.Place(place, "tab");
    auto* v = new KxTabView(bank_, vr.left, vr.top, vr.right, vr.bottom, spec.views[n], source, scroll, 0, 1176, 0);
    v->AddListener(this);
    v->SetMarkImage(skin.Piece("mark.plain"));
    // Plain marks get their image in each view, but the footnote view gets the bookmark and
    // annotation images only when the spec asks for them.
    if (n < 2 || spec.allPaneMarks) {
      v->SetBookmarkImage(skin.Piece("mark.bookmark"));
      v->SetAnnotMarkImage(skin.Piece("mark.annot"));
    }
    if (util) util->SetScrollColors(v, false, n == 2);
    page->AddItem(v);
    return v;
  };
  auto* page0 = new KxTabPage(h[0], h[1], h[2], h[3], skin.Piece("page0"), nullptr, 0, nullptr);
  views_[0] = view(page0, 0, source_);
  tab->AddPage(page0);
  auto* page1 = new KxTabPage(h[0], h[1], h[2], h[3], skin.Piece("page1"), nullptr, 0, nullptr);
  views_[1] = view(page1, 1, source_);
  for (const ButtonSpec& b : kPaneRow) button(page1, b, "tab", false);
  footnoteView_ = view(page1, 2, footnotes_);
  tab->AddPage(page1);
  main->AddItem(tab);
  for (int i = 0; i < spec.afterCount; ++i) button(main, spec.after[i], nullptr, true);
}

// Runs after the command, key or event has taken effect, so the keeper sees the new marks. The
// handled action may have ended the window, hence the IsAlive test.
void ReadingDialog::KeepMarks() {
  if (keepMarks_ && IsAlive()) keepMarks_(book_, *TextView());
}

// Null stands for a missing table, a number out of range or an empty entry, so callers need a
// single test before they exchange state.
KxTabView* ReadingDialog::BookItem(int book) const {
  return bookViews_ && book >= 0 && book < kBooks ? bookViews_[book] : nullptr;
}

// Runs once the base class has handled WM_CREATE. The provider's width is changed before the
// source gets its book, so that the text is laid out for this window's view; the state of the book
// view's item is copied after the source is set.
int ReadingDialog::OnCreate() {
  placed_ = GetWindowRect();
  KxTavlInfo* provider = Provider();
  if (provider) {
    provider->EnableLinks(0);
    // Layout tokens fit the window's text view while it runs.
    savedTextWidth_ = provider->SetTextWidth(static_cast<std::int16_t>(textWidth_));
    // Records that savedTextWidth_ holds a real width. Without a provider here it stays false, and
    // OnDestroy then leaves the width alone.
    widthSet_ = true;
  }
  source_->SetBook(static_cast<std::int16_t>(book_));
  TextView()->SetSource(source_, true, true);
  if (KxTabView* item = BookItem(book_)) TakeState(*TextView(), *item);
  // The text tab opens on the window's layout, whatever it remembered.
  textTab_->SelectPage(layout_);
  mainTab_->SetHelpTopic(toolkit::kReadingTopic);
  mainTab_->CreateWindow(this);
  return 0;
}

// Undoes OnCreate: timers stop first so that no tick reaches a view being torn down, and help mode
// ends before the tab's windows go. The state goes to the item of the book shown now, which may
// not be the one the window opened on.
void ReadingDialog::OnDestroy() {
  for (std::uintptr_t id : {kTextDown, kTextUp, kNotesDown, kNotesUp}) KillTimer(id);
  if (mainTab_) {
    mainTab_->EndHelpMode();
    mainTab_->DestroyWindow();
  }
  if (KxTabView* item = BookItem(book_)) TakeState(*item, *TextView());
  if (KxTavlInfo* provider = Provider(); provider && widthSet_) {
    provider->SetTextWidth(static_cast<std::int16_t>(savedTextWidth_));
    widthSet_ = false;
  }
}

// The old book's item must take the state while book_ still names it. Going from 3 to 7, item 3
// takes the view's state, the source moves to 7, and the view then takes the state of item 7.
// Changing book_ first would write book 3's marks into item 7.
void ReadingDialog::SelectBook(int book) {
  if (book == book_ || book < 0 || book >= kBooks) return;
  if (KxTabView* item = BookItem(book_)) TakeState(*item, *TextView());
  book_ = book;
  source_->SetBook(static_cast<std::int16_t>(book));
  TextView()->SetSource(source_, true, true);
  if (KxTabView* item = BookItem(book)) TakeState(*TextView(), *item);
}

void ReadingDialog::FocusText() { TextView()->SetFocus(true); }

// Only raises the flag; the first activation that finds the window visible gives the focus and
// clears it. False tells the dialog handling not to set a default focus itself.
bool ReadingDialog::OnInitDialog() {
  focusOnShow_ = true;
  return false;
}
void ReadingDialog::FocusNotes() {
  if (footnoteView_) footnoteView_->SetFocus(true);
}

// Turns the caret's paragraph into the provider's global number and asks for its section and page.
// Both outputs are zeroed first, so callers that ignore the result pass 0 and 0 on when no
// provider is there. The book number found is dropped, as callers use book_.
bool ReadingDialog::Address(int* section, int* page) {
  KxTavlInfo* provider = Provider();
  int book = 0;
  *section = *page = 0;
  if (!provider) return false;
  const std::int32_t global = source_->ToGlobalParag(TextView()->GetCaretParagNo());
  return provider->GetParagAddress(global, &book, section, page);
}

// A press on a line button starts its timer, which scrolls a line about every 20 ms while the
// button is held. The click goes to Command, which stops that timer and returns the focus.
int ReadingDialog::OnButton(int event, int command) {
  if (event == kButtonPress) {
    switch (command) {
      case kLastLine:
        SetTimer(kTextUp, kLineTick);
        break;
      case kNextLine:
        SetTimer(kTextDown, kLineTick);
        break;
      case kPaneLastLine:
        SetTimer(kNotesUp, kLineTick);
        break;
      case kPaneNextLine:
        SetTimer(kNotesDown, kLineTick);
        break;
      default:
        break;
    }
  } else if (event == kButtonClick) {
    Command(command);
  }
  return 0;
}

// When no mark could be added at the caret, the one there is removed, so one command both sets and
// clears.
void ReadingDialog::ToggleMark(KxTabView* view) {
  if (view && !view->AddMarkAtCaret()) view->RemoveMarkAtCaret();
}

// Shared by buttons and keys. Commands on the text hand the focus back to the text view, and those
// on the pane give it to the footnotes, so the keyboard does not stay on a button. Numbers without
// a case are ignored.
void ReadingDialog::Command(int command) {
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  KxTabView* text = TextView();
  switch (command) {
    case kLastLine:
      KillTimer(kTextUp);
      FocusText();
      break;
    case kNextLine:
      KillTimer(kTextDown);
      FocusText();
      break;
    case kToggleMark:
      ToggleMark(text);
      FocusText();
      break;
    case kNextMark:
      text->GoToNextMark();
      FocusText();
      break;
    case kPrevMark:
      text->GoToPrevMark();
      FocusText();
      break;
    case kAddAnnotation:
      AddAnnotation();
      FocusText();
      break;
    case kHighlight:
      RunHighlight(false);
      FocusText();
      break;
    case kAddBookmark:
      AddBookmark();
      FocusText();
      break;
    case kReturn:
      EndDialog(ReturnResult());
      break;
    case kPrint:
      if (KxTavelUtil* util = shell::Program::Get().util) util->Print(*this, this);
      break;
    case kHelp:
      mainTab_->BeginHelpMode();
      break;
    case kToNotes:
      if (KxTavelUtil* util = shell::Program::Get().util) {
        // Copies from whichever view had the focus last: with focus times 500 for the text and 800
        // for the footnotes, the footnotes are taken. Equal times also choose the footnotes, and
        // without a pane it is the text.
        const bool text_later = !footnoteView_ || text->GetFocusTime() > footnoteView_->GetFocusTime();
        util->CopyToNotes(text_later ? text : footnoteView_);
      }
      break;
    case kCloseFootnotes:
      CloseFootnotes();
      break;
    case kPaneLastLine:
      KillTimer(kNotesUp);
      FocusNotes();
      break;
    case kPaneNextLine:
      KillTimer(kNotesDown);
      FocusNotes();
      break;
    case kPaneToggleMark:
      FocusNotes();
      ToggleMark(footnoteView_);
      break;
    case kPaneNextMark:
      FocusNotes();
      if (footnoteView_) footnoteView_->GoToNextMark();
      break;
    case kPanePrevMark:
      FocusNotes();
      if (footnoteView_) footnoteView_->GoToPrevMark();
      break;
    case kAnnotations:
      if (dialogs.showAnnotations) dialogs.showAnnotations(book_, text);
      FocusText();
      break;
    case kHighlights:
      RunHighlight(true);
      FocusText();
      break;
    case kGoToView:
      GoToView();
      break;
    default:
      break;
  }
}

// Loads the group into the pane and, from layout 0, also switches to the page that has it. With
// the pane already open only its content changes and the text stays where it is.
void ReadingDialog::OpenFootnotes(std::int32_t group) {
  if (!footnoteView_ || !IsFootnoteGroup(group)) return;
  footnotes_->SetGroup(group);
  // One view serves each group in turn, so marks set in the previous group must not carry over to
  // this one.
  footnoteView_->ClearMarks();
  footnoteView_->SetSource(footnotes_, true, true);
  if (layout_ == 0) {
    // Measured before the switch, in the view where the link was clicked; the shorter view then
    // scrolls to keep that position visible.
    const int markBottom = views_[0]->LinkBottom(group);
    layout_ = 1;
    textTab_->SelectPage(1);
    // The reader keeps its place, caret and selection, and the text over
    // the pane, shorter than the text alone, keeps the mark in sight.
    views_[1]->CopySettingsFrom(*views_[0]);
    views_[1]->ScrollToShow(markBottom);
  }
  FocusNotes();
}

// The way back from OpenFootnotes: the full view takes over place, caret and selection from the
// shorter one. layout_ changes first, so that FocusText reaches views_[0]. With the pane closed
// nothing happens.
void ReadingDialog::CloseFootnotes() {
  if (layout_ != 1) return;
  layout_ = 0;
  textTab_->SelectPage(0);
  views_[0]->CopySettingsFrom(*views_[1]);
  FocusText();
}

// The mark is placed before the dialog runs, since the dialog is given its anchor; an anchor of 0
// means none was placed. A cancel, or no dialog installed, takes the mark away again, and any
// other answer keeps it.
void ReadingDialog::AddAnnotation() {
  KxTabView* text = TextView();
  const std::int32_t anchor = text->AddAnnotMarkAtCaret();
  if (!anchor) return;
  // The anchor is filed before its text can be.
  KeepMarks();
  int section = 0, page = 0;
  Address(&section, &page);
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  const int result =
      dialogs.addAnnotation ? dialogs.addAnnotation(book_, text, anchor, section, page) : kDialogCancelled;
  if (result == kDialogCancelled) text->RemoveAnnotMark(anchor);
}

void ReadingDialog::EditAnnotation(std::int32_t id) {
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  if (dialogs.editAnnotation) dialogs.editAnnotation(book_, TextView(), id);
}

// The manager opens with or without a selection; picking a category needs one. The address is that
// of the first selected paragraph, not the caret's: a selection of paragraphs 40 to 45 is filed
// under the page of 40.
void ReadingDialog::RunHighlight(bool manage) {
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  KxTabView* text = TextView();
  if (manage) {
    if (dialogs.manageHighlights) dialogs.manageHighlights(bookViews_, text, book_, this);
    return;
  }
  std::int32_t first = 0, last = 0;
  if (!text->HasSelection() || !text->GetSelParagRange(first, last)) return;
  int book = 0, section = 0, page = 0;
  if (KxTavlInfo* provider = Provider())
    provider->GetParagAddress(source_->ToGlobalParag(first), &book, &section, &page);
  if (dialogs.pickHighlight) dialogs.pickHighlight(text, book_, section, page);
}

// Works like AddAnnotation, with numbers below 1 meaning no mark. The dialog takes page before
// section, the reverse of the annotation entry, and both are ints, so a swap would compile
// unnoticed.
void ReadingDialog::AddBookmark() {
  KxTabView* text = TextView();
  const std::int32_t mark = text->AddBookmarkAtCaret();
  if (mark < 1) return;
  // The mark is filed before the bookmark that names it can be.
  KeepMarks();
  int section = 0, page = 0;
  Address(&section, &page);
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  const int result = dialogs.bookmark ? dialogs.bookmark(book_, mark, page, section, false) : kDialogCancelled;
  if (result == kDialogCancelled) {
    FocusText();
    text->RemoveBookmark(mark);
    return;
  }
  ApplyBookmarkResult(result);
}

// Serves a mark that is already in the text, so unlike AddBookmark a cancel leaves it in place.
void ReadingDialog::BookmarkDialog(std::int32_t mark, bool existing) {
  int section = 0, page = 0;
  Address(&section, &page);
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  if (!dialogs.bookmark) return;
  ApplyBookmarkResult(dialogs.bookmark(book_, mark, page, section, existing));
}

// Deletions come before the jump. If the dialog deleted a mark of book 7 and then chose another
// there, item 7 loses the mark before SelectBook copies its state into the view; otherwise the
// view would bring the deleted one back.
void ReadingDialog::ApplyBookmarkResult(int result) {
  if (result != kDialogOk && result != kBookmarkGoTo) return;
  ApplyDeletedBookmarks();
  if (result != kBookmarkGoTo) return;
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  if (!dialogs.chosenBookmark) return;
  const KxBookMarkDelete chosen = dialogs.chosenBookmark();
  // A book the library does not have is no place to go.
  if (chosen.book < 0 || chosen.book >= kBooks) return;
  SelectBook(chosen.book);
  // For a bookmark in the current book SelectBook returned at once, and only this move takes
  // place.
  TextView()->GoToBookmark(chosen.markId);
}

void ReadingDialog::ApplyDeletedBookmarks() {
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  if (!dialogs.deletedBookmarks) return;
  for (const KxBookMarkDelete& gone : dialogs.deletedBookmarks()) {
    // While the window runs, the text view holds the marks of the book shown and the book view's
    // items hold those of the others, so each deletion goes to the holder.
    if (gone.book == book_)
      TextView()->RemoveBookmark(gone.markId);
    else if (KxTabView* item = BookItem(gone.book))
      item->RemoveBookmark(gone.markId);
  }
}

void ReadingDialog::OnViewEvent(int event, KxTabView* view) {
  switch (event) {
    // Only the text view on the current page opens footnotes; a link inside the pane does nothing.
    // The sense id is the group number, which OpenFootnotes checks.
    case view::kViewLinkUp:
      if (view == TextView()) OpenFootnotes(view->GetSenseId());
      break;
    case view::kViewAnnotUp:
      if (view == views_[0] || view == views_[1] || view == footnoteView_) {
        EditAnnotation(TextView()->GetSenseId());
        FocusText();
      }
      break;
    case view::kViewBookmarkDown:
      if (view == views_[0] || view == views_[1] || view == footnoteView_) {
        BookmarkDialog(TextView()->GetSenseId(), true);
        FocusText();
      }
      break;
    default:
      break;
  }
}

// Returns true when the key is used up. Each branch wants exactly one modifier, so Ctrl+Shift+A
// matches none of them and is refused by the test before the plain keys.
bool ReadingDialog::OnKey(unsigned key) {
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  KxTabView* text = TextView();
  if (alt && !ctrl && !shift) {
    // Swallowed, so that Alt+F4 cannot close the window past ReturnResult().
    if (key == VK_F4) return true;
    if ((key == 'A' || key == 'T') && text->HasFocus()) {
      if (key == 'A')
        EditAnnotation(text->GetMarkIdFromCaret(2));
      else
        BookmarkDialog(text->GetMarkIdFromCaret(16), true);
      FocusText();
      return true;
    }
    return false;
  }
  if (ctrl && !alt && !shift) {
    // These keys run the same commands as the buttons. Ctrl+C closes the footnote pane here and
    // does not copy.
    const struct {
      unsigned key;
      int command;
    } keys[] = {{'A', kAddAnnotation}, {'C', kCloseFootnotes}, {'H', kHighlight},   {'N', kToNotes},
                {'P', kPrint},         {'T', kAddBookmark},    {VK_F2, kToggleMark}};
    for (const auto& k : keys)
      if (key == k.key) {
        Command(k.command);
        return true;
      }
    return false;
  }
  if (shift && !alt && !ctrl) {
    switch (key) {
      case VK_TAB:
        mainTab_->MoveFocus(false, true);
        return true;
      case 'A':
        Command(kAnnotations);
        return true;
      case 'H':
        Command(kHighlights);
        return true;
      case VK_F2:
        Command(kPrevMark);
        return true;
      default:
        return false;
    }
  }
  if (alt || ctrl || shift) return false;
  switch (key) {
    case VK_TAB:
      mainTab_->MoveFocus(true, true);
      return true;
    // Taken without effect, so that the base class's dialog handling does not see Enter.
    case VK_RETURN:
      return true;
    case VK_ESCAPE:
      // As "Return (Esc)": the caller learns the window's state either way.
      EndDialog(ReturnResult());
      return true;
    case VK_F1:
      mainTab_->ShowItemHelp();
      return true;
    case VK_F2:
      Command(kNextMark);
      return true;
    default:
      return false;
  }
}

// Sees messages before they reach the controls. A release of the left button stops the scrolling
// wherever it happens, even off the button where no click follows; the message itself still goes
// on to the base class.
bool ReadingDialog::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_LBUTTONUP)
    for (std::uintptr_t id : {kTextDown, kTextUp, kNotesDown, kNotesUp}) KillTimer(id);
  // Keys pressed with Alt come as WM_SYSKEYDOWN, so both messages are needed. Keys do not pass
  // through WM_TAB_COMMAND, hence the separate call to the marks keeper.
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && OnKey(static_cast<unsigned>(msg.wParam))) {
    KeepMarks();
    return true;
  }
  return Dialog::PreTranslateMessage(msg);
}

LRESULT ReadingDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // The base class has refused the creation, so OnCreate must not touch the provider or the
      // views.
      if (r == -1) return -1;
      return OnCreate();
    }
    case WM_MOVE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      KxHoldTopEdge(*this, placed_);
      return r;
    }
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      OnDestroy();
      return r;
    }
    case WM_TAB_COMMAND: {
      const LRESULT r = OnButton(static_cast<int>(wParam), static_cast<int>(lParam));
      KeepMarks();
      return r;
    }
    case WM_VIEW_NOTIFY:
      OnViewEvent(static_cast<int>(wParam), reinterpret_cast<KxTabView*>(lParam));
      KeepMarks();
      return 0;
    case WM_SELECT_BOOK:
      // The low word is read as a signed number, so 0xFFFF becomes -1, which SelectBook refuses.
      if (wParam == 1) SelectBook(static_cast<std::int16_t>(lParam & 0xFFFF));
      KeepMarks();
      return 0;
    case WM_TAB_CHANGE:
      return 1;
    case WM_ACTIVATE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // The low word holds the activation state, the high word the minimised flag. Clearing the
      // flag leaves the focus alone on later activations.
      if (LOWORD(wParam) != WA_INACTIVE && focusOnShow_ && IsWindowVisible()) {
        focusOnShow_ = false;
        FocusText();
      }
      return r;
    }
    case WM_TIMER:
      // wParam is the timer's id. TextView() is asked on each tick, so scrolling follows the
      // current page; ids other than the four go to the base class.
      switch (wParam) {
        case kTextDown:
          TextView()->ScrollLineDown();
          break;
        case kTextUp:
          TextView()->ScrollLineUp();
          break;
        case kNotesDown:
          if (footnoteView_) footnoteView_->ScrollLineDown();
          break;
        case kNotesUp:
          if (footnoteView_) footnoteView_->ScrollLineUp();
          break;
        default:
          return Dialog::WindowProc(msg, wParam, lParam);
      }
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

int ReadingDialog::GetExportKind(int& hasSelection) {
  hasSelection = TextView()->HasSelection() ? 1 : 0;
  return kExportBookView;
}

// The page is the one the caret stands on. No text is returned without a provider or when the
// caret's paragraph has no address.
std::optional<std::string> ReadingDialog::GetPageText(int footnotes) {
  KxTavlInfo* provider = Provider();
  int section = 0, page = 0;
  if (!provider || !Address(&section, &page)) return std::nullopt;
  return PageText(*provider, book_, section, page, footnotes, "\r\n");
}

// Only the section comes from the caret; the page found with it is not used, as the caller gives
// first and last.
std::optional<std::string> ReadingDialog::GetRangeText(int first, int last, int footnotes) {
  KxTavlInfo* provider = Provider();
  int section = 0, page = 0;
  if (!provider || !Address(&section, &page)) return std::nullopt;
  return RangeText(*provider, book_, section, first, last, footnotes);
}

// Needs no address, so it works without a provider too, with Persian as the language then.
std::optional<std::string> ReadingDialog::GetSelText(int /*footnotes*/) {
  KxTavlInfo* provider = Provider();
  return SelectionText(*TextView(), provider ? provider->GetBookLanguage(book_) : foundation::Language::Persian);
}

}  // namespace pages
