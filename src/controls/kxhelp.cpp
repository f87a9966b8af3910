/*
 * Runs a help window over two topic sources that read the same file: main_ holds the window's
 * topic and history, popup_ serves the popups. Navigation moves main_ first and then has
 * ShowCurrent hand it to the view, whether the request came from a button, a key in the view or a
 * caller. ShowTopic opens the window modally if needed, and OnInitDialog then builds the toolbar
 * and view. These live only as long as the window, while the sources outlast it, so the same
 * object can be shown again.
 */
#include "controls/kxhelp.h"

#include <algorithm>

#include "controls/kxhelppopup.h"
#include "foundation/devreport.h"
#include "foundation/fontsample.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxvinfo.h"

using namespace platform;

namespace {

// The toolbar's buttons by flag bit: id = 310 + bit.
constexpr int kButtonCount = 8;

// The caption slot each button shows. The previous-topic button says
// "Previous" and the next-topic button "Next".
constexpr int kSlotOfButton[kButtonCount] = {KxHelp::kPrevious, KxHelp::kNext,  KxHelp::kBack,   KxHelp::kForward,
                                             KxHelp::kHome,     KxHelp::kPrint, KxHelp::kSearch, KxHelp::kExit};

// Captions in the order of the slots: Back, Exit, Forward, Home, Next,
// Previous, Print, Search.
constexpr const char* kCaptions[foundation::kLanguageCount][KxHelp::kCaptionCount] = {
    {"برگشت", "خروج", "جلو", "آغاز", "بعدی", "قبلی", "چاپ", "جستجو"},
    {"رجوع", "خروج", "تقدم", "البداية", "التالي", "السابق", "طباعة", "بحث"},
    {"Back", "Exit", "Forward", "Home", "Next", "Previous", "Print", "Search"},
};

// A Persian or Arabic caption as the button draws it: screen glyphs from
// the left edge, with the language's digits.
std::string ButtonGlyphs(const char* utf8, foundation::Language language) {
  // English needs no glyph conversion or reversal and is returned as it is.
  if (language == foundation::Language::English) return utf8;
  std::string glyphs = foundation::ScreenGlyphsFromUtf8(utf8);
  foundation::UseLanguageDigits(glyphs, language);
  std::reverse(glyphs.begin(), glyphs.end());
  return glyphs;
}

KxPalette HelpPalette(KxColor background, KxColor selection) {
  const KxColor black = foundation::kBlack, white = foundation::kWhite;
  const KxColor link(0, 50, 220);
  // The twelve colours are matched by position, so their order must be kept.
  return KxVInfo::PaletteFromArgs(
      {black, background, black, black, background, black, white, selection, white, link, link, KxColor(255, 16, 72)});
}

// Gives the view one palette and one font group for each script, clearing the earlier ones first.
// A negative index from an Add call means there is nothing to select. Arabic gets no group of its
// own here; the only group for its script is filed under Persian.
void StyleView(KxView& view, const KxPalette& palette, foundation::Language language) {
  view.SetAlignment(3);
  view.ResetPalettes();
  const int p = view.AddPalette(palette);
  if (p >= 0) view.SelectPalette(p);
  view.ResetFontGroups(foundation::Language::English);
  const int latin = view.AddFontGroup(1, 1, foundation::Language::English);
  if (latin >= 0) view.SelectFontGroup(latin, foundation::Language::English);
  view.ResetFontGroups(foundation::Language::Persian);
  const int arabic = view.AddFontGroup(90, 90, foundation::Language::Persian);
  if (arabic >= 0) view.SelectFontGroup(arabic, foundation::Language::Persian);
  view.SetFlag1(false);
  view.SetCurParagMode(false);
  view.SetLanguage(language);
}

}  // namespace

// Both rectangles start equal, which later means that the view has no place of its own yet and is
// to fill the client area. A failed load is kept for ShowTopic or SetHelpFile to report, since a
// virtual call from a constructor would not reach a derived ReportFileError.
KxHelp::KxHelp(const std::string& helpFile, const RECT& window, Window* parent, int toolbarFlags,
               foundation::Language language, std::string title, DWORD extraStyle)
    : windowRect_(window),
      viewRect_(window),
      toolbarFlags_(toolbarFlags),
      extraStyle_(extraStyle),
      title_(std::move(title)),
      parent_(parent),
      language_(language) {
  OpenFile(helpFile);
}

// Closes the window while the members still exist, as WindowProc uses the view and buttons during
// destruction.
KxHelp::~KxHelp() {
  if (IsAlive()) DestroyWindow();
}

// The sources share the stream but keep separate topics, so browsing in a popup leaves the
// window's history alone. Clearing errorReported_ gives the new file its own single report.
void KxHelp::OpenFile(const std::string& path) {
  file_ = std::make_unique<KxFStream>(path, foundation::kOpenRead | foundation::kOpenAbsolute);
  main_.Load(file_.get());
  popup_.Load(file_.get());
  errorReported_ = false;
}

void KxHelp::ReportFileError(const std::string& message) { foundation::DevReport(message); }

// Replaces only the content: language_ and with it the captions and view style stay as they were.
// An open window is refreshed before a failure is reported.
bool KxHelp::SetHelpFile(const std::string& path) {
  OpenFile(path);
  if (IsAlive()) {
    ShowCurrent();
    UpdateButtons();
  }
  if (!main_.IsLoaded() && !errorReported_) {
    errorReported_ = true;
    ReportFileError(main_.LoadError());
  }
  return main_.IsLoaded();
}

// Null for an id outside 310 to 317 and for a button that was not built, so callers must test the
// result. Id 313 gives index 3.
KxButton* KxHelp::Button(int id) const {
  const int index = id - kPrevTopicId;
  return index >= 0 && index < kButtonCount ? buttons_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Does nothing while the window is closed, which lets the navigation calls work on main_ alone.
void KxHelp::ShowCurrent() {
  if (view_ && view_->IsAlive()) view_->SetSource(&main_, true, true);
}

int KxHelp::ShowTopic(std::int32_t id) {
  if (!main_.IsLoaded()) {
    // One message, then the empty window.
    if (!errorReported_) {
      // Set before the report, so that a ShowTopic reached from inside it does not report again.
      errorReported_ = true;
      ReportFileError(main_.LoadError());
      if (!IsAlive()) DoModal(parent_, windowRect_, WS_POPUP | extraStyle_);
    }
    return 0;
  }
  // The topic must be current before DoModal, because the view made in OnInitDialog starts from
  // main_ as it stands.
  if (!main_.GoToTopic(id, false)) return 0;
  if (IsAlive()) {
    UpdateButtons();
    ShowCurrent();
  } else {
    // Returns only when the window has closed, so in this case the caller gets its 1 afterwards.
    DoModal(parent_, windowRect_, WS_POPUP | extraStyle_);
  }
  return 1;
}

int KxHelp::RunPopup(std::int32_t id, POINT at, int lineHeight) {
  // An unknown topic counts as a popup closed without a choice, which leaves the caller's view as
  // it is.
  if (!popup_.HasTopic(id)) return 1;
  KxHelpPopup popup(id, &popup_, this, at.x, at.y, lineHeight);
  activePopup_ = &popup;
  const int chosen = popup.Run();
  // The popup lives on this stack frame, so the pointer is cleared before ShowTopic, which may run
  // a whole modal window.
  activePopup_ = nullptr;
  if (chosen >= 0) {
    ShowTopic(chosen);
    return 0;
  }
  return 1;
}

int KxHelp::ShowPopup(std::int32_t id, int x, int y, int lineHeight) {
  if (!popup_.IsLoaded()) return 1;
  POINT at{x, y + popupOffset_};
  // Overwrites both coordinates, so popupOffset_ has no effect at the mouse cursor. The test uses
  // the caller's x and y, since at.y already includes the offset.
  if (x == -1 && y == -1) GetCursorPos(&at);
  return RunPopup(id, at, lineHeight);
}

// Leaves the buttons alone; OnButton and OnHyperTextEvent call UpdateButtons afterwards. False
// does not prove that nothing moved: going back to the oldest topic moves and still answers false,
// because no further step is left.
bool KxHelp::GoBack() {
  if (!main_.GoBack()) return false;
  ShowCurrent();
  return main_.CanGoBack();
}

bool KxHelp::GoForward() {
  if (!main_.GoForward()) return false;
  ShowCurrent();
  return main_.CanGoForward();
}

bool KxHelp::GoPrevTopic() {
  if (!main_.GoPrevTopic()) return false;
  ShowCurrent();
  return main_.HasPrevTopic();
}

bool KxHelp::GoNextTopic() {
  if (!main_.GoNextTopic()) return false;
  ShowCurrent();
  return main_.HasNextTopic();
}

void KxHelp::GoHome() {
  const std::int32_t before = main_.GetCurTopic();
  // Showing the topic starts it from its first line, so this is skipped when home is already
  // current and the reader keeps the place.
  if (main_.GoHome() && main_.GetCurTopic() != before) ShowCurrent();
}

// The index picks a row of kCaptions, whose rows stand Persian, Arabic, English. It must run
// before LayoutToolbar, which gives these strings to the buttons.
void KxHelp::SetCaptions(foundation::Language language) {
  const std::size_t row = foundation::LanguageIndex(language);
  for (int slot = 0; slot < kCaptionCount; ++slot)
    captions_[static_cast<std::size_t>(slot)] = ButtonGlyphs(kCaptions[row][slot], language);
}

// Shares everything with the popup style except the palette's background and selection colours.
void KxHelp::SetViewStyle(KxView& view) {
  StyleView(view, HelpPalette(KxColor(233, 244, 245), KxColor(48, 112, 111)), language_);
}

void KxHelp::SetPopupStyle(KxView& view) {
  StyleView(view, HelpPalette(KxColor(255, 255, 223), foundation::kWhite), language_);
}

// Buttons of 60 x 23 on rows 26 pixels apart: from the left in English,
// from the right otherwise, a new row when the next would come within 9
// pixels of the far edge.
void KxHelp::LayoutToolbar() {
  const int w = windowRect_.Width();
  const bool ltr = language_ == foundation::Language::English;
  const int font = ltr ? 0 : 90;
  std::optional<RECT> previous;
  for (int bit = 0; bit < kButtonCount; ++bit) {
    // A missing flag leaves no gap; the next button takes the place.
    if (!(toolbarFlags_ & (1 << bit))) continue;
    RECT r;
    if (!previous) {
      r = ltr ? RECT{6, kToolbarTop, 6 + kButtonWidth, kToolbarTop + kButtonHeight}
              : RECT{w - 72, kToolbarTop, w - 72 + kButtonWidth, kToolbarTop + kButtonHeight};
    } else if (ltr) {
      // With w = 300 the first row holds four buttons, ending at 66, 129, 192 and 255. After the
      // last, 255 + 72 = 327 is not below 300, so the fifth starts a row at top 3 + 23 + 3 = 29.
      r = previous->right + 72 < w
              ? RECT{previous->right + kButtonGap, previous->top, previous->right + kButtonGap + kButtonWidth,
                     previous->bottom}
              : RECT{6, previous->bottom + kButtonGap, 6 + kButtonWidth, previous->bottom + kButtonGap + kButtonHeight};
    } else {
      // The mirrored case: with w = 300 the left edges are 228, 165, 102 and 39, and 39 is below
      // 73, so the fifth button starts a new row.
      r = previous->left >= 73 ? RECT{previous->left - kButtonGap - kButtonWidth, previous->top,
                                      previous->left - kButtonGap, previous->bottom}
                               : RECT{w - 72, previous->bottom + kButtonGap, w - 72 + kButtonWidth,
                                      previous->bottom + kButtonGap + kButtonHeight};
    }
    previous = r;
    const std::string& caption = captions_[static_cast<std::size_t>(kSlotOfButton[bit])];
    auto button = std::make_unique<KxButton>(nullptr, nullptr, nullptr, caption.c_str(), font, foundation::kBlack,
                                             foundation::kBlack, 2, 2, 0, false, language_);
    button->AddListener(this, kButtonPress | kButtonClick);
    // A button that cannot be created is dropped and its slot stays null, but its place remains
    // empty because previous has already moved on.
    if (!button->Create(WS_VISIBLE, r, this, kPrevTopicId + bit)) continue;
    const int id = kPrevTopicId + bit;
    // A starting state only: UpdateButtons sets the four navigation buttons soon after. Home and
    // Exit stay enabled, and Print and Search stay disabled, as nothing in this class changes
    // them.
    button->EnableWindow(id == kPrevTopicId || id == kHomeId || id == kExitId);
    buttons_[static_cast<std::size_t>(bit)] = std::move(button);
  }
  const RECT client = GetClientRect();
  if (toolbarFlags_ & kNoToolbar) {
    viewRect_ = client;
    popupOffset_ = 0;
  } else if (viewRect_ == windowRect_) {
    // The view still has no place of its own, so it takes the client area from 2 pixels below the
    // last row: one row ends at 26 and the view starts at 28. Without any button it starts at 0.
    viewRect_ = {0, previous ? previous->bottom + 2 : 0, client.right, client.bottom};
    popupOffset_ = 0;
  } else {
    popupOffset_ = windowRect_.top - viewRect_.top;
  }
}

void KxHelp::CreateControls() {
  SetCaptions(language_);
  ModifyStyle(0, extraStyle_);
  SetWindowText(title_);
  // The window must have its style and size before the client area is measured for the view below.
  MoveWindow(windowRect_.left, windowRect_.top, windowRect_.Width(), windowRect_.Height(), false);
  // Too narrow a window gets no toolbar: at 78 the first button from the right would already start
  // at 6.
  if (!(toolbarFlags_ & kNoToolbar) && windowRect_.Width() > 78) {
    LayoutToolbar();
  } else {
    const RECT client = GetClientRect();
    if ((toolbarFlags_ & kNoToolbar) || viewRect_ == windowRect_) viewRect_ = client;
    popupOffset_ = 0;
  }
}

// Only the four moves depend on the current topic. Buttons left out by the flags are skipped.
void KxHelp::UpdateButtons() {
  const std::pair<int, bool> states[] = {{kPrevTopicId, HasPrevTopic()},
                                         {kNextTopicId, HasNextTopic()},
                                         {kBackId, CanGoBack()},
                                         {kForwardId, CanGoForward()}};
  for (const auto& [id, on] : states)
    if (KxButton* b = Button(id)) b->EnableWindow(on);
}

bool KxHelp::OnInitDialog() {
  // Taken before CreateControls changes viewRect_; WM_NCDESTROY puts it back.
  viewRectBefore_ = viewRect_;
  CreateControls();
  // Centred on the screen.
  const SIZE screen = Screen::Get().Size();
  const RECT placed = GetWindowRect();
  // Only the size given by CreateControls survives: a 600 x 400 window on an 800 x 600 screen goes
  // to (100, 100). windowRect_ is not updated.
  MoveWindow((screen.cx - placed.Width()) / 2, (screen.cy - placed.Height()) / 2, placed.Width(), placed.Height(),
             false);
  // Made after CreateControls, which may set the scroll bar and the view's rectangle, and styled
  // before its window is created.
  view_ = std::make_unique<KxHyperText>(&main_, viewScrollBar_);
  view_->AddInform(this, 0xFFFF);
  SetViewStyle(*view_);
  view_->Create(viewRect_, this, kViewId);
  UpdateButtons();
  Invalidate(true);
  view_->SetFocus();
  // False tells the dialog that the focus has been set here, so that it does not move it to
  // another control.
  return false;
}

void KxHelp::OnHyperTextEvent(int event) {
  switch (event) {
    case KxHyperText::kTopicLink:
      UpdateButtons();
      break;
    case KxHyperText::kPopupLink: {
      // The caret is noted before the popup runs, because it can only be restored if the same
      // topic is still shown.
      const KxVPos caret = view_->GetCaret();
      const std::int32_t topic = view_->GetPopupTopic();
      POINT at;
      int height = 0;
      view_->GetCaretPoint(at, height);
      view_->ClientToScreen(at);
      // A result of 0 means a link in the popup led to another topic, where the old caret has no
      // meaning. The view is tested again because the help window may have closed while the popup
      // ran.
      if (RunPopup(topic, at, height) && view_ && view_->IsAlive() && caret.IsValid()) view_->GoToPos(caret, false);
      break;
    }
    case KxHyperText::kLinkEnter:
      ReleaseCapture();
      break;
    case KxHyperText::kAltLeft:
      GoBack();
      UpdateButtons();
      break;
    case KxHyperText::kAltRight:
      GoForward();
      UpdateButtons();
      break;
    case KxHyperText::kAltUp:
      GoNextTopic();
      UpdateButtons();
      break;
    case KxHyperText::kAltDown:
      GoPrevTopic();
      UpdateButtons();
      break;
    default:
      break;
  }
}

void KxHelp::OnButton(int id) {
  switch (id) {
    case kHomeId:
      GoHome();
      break;
    case kBackId:
      GoBack();
      break;
    case kForwardId:
      GoForward();
      break;
    case kPrevTopicId:
      GoPrevTopic();
      break;
    case kNextTopicId:
      GoNextTopic();
      break;
    case kExitId:
      EndDialog(-1);
      // Skips UpdateButtons, as the dialog is ending.
      return;
    default:
      return;
  }
  UpdateButtons();
}

LRESULT KxHelp::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_HYPERTEXT_NOTIFY:
      OnHyperTextEvent(static_cast<int>(wParam));
      return 1;
    case WM_TAB_COMMAND:
      // The message carries the button's address, which is looked up to recover its id. Buttons
      // also announce presses, but only the click acts.
      if (static_cast<int>(wParam) == kButtonClick)
        for (int bit = 0; bit < kButtonCount; ++bit)
          if (buttons_[static_cast<std::size_t>(bit)] &&
              reinterpret_cast<LPARAM>(buttons_[static_cast<std::size_t>(bit)].get()) == lParam) {
            OnButton(kPrevTopicId + bit);
            break;
          }
      return 0;
    case WM_ERASEBKGND:
      if (auto* dc = reinterpret_cast<DC*>(wParam)) dc->FillSolidRect(GetClientRect(), RGB(212, 208, 200));
      return 1;
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // The child windows go here, but their objects are kept until WM_NCDESTROY, so that they
      // still exist for messages arriving during the teardown.
      if (view_ && view_->IsAlive()) view_->DestroyWindow();
      for (auto& b : buttons_)
        if (b && b->IsAlive()) b->DestroyWindow();
      return r;
    }
    case WM_NCDESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      view_.reset();
      for (auto& b : buttons_) b.reset();
      // Restores the rectangle from before this showing. Otherwise the next one would take the
      // computed rectangle for a place of the view's own and would not lay it out afresh.
      viewRect_ = viewRectBefore_;
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

// Enter never closes the help window (it belongs to the view's links);
// Alt+X does, as Cancel does.
bool KxHelp::PreTranslateMessage(MSG& msg) {
  // A letter pressed with Alt arrives as a system key message, not as WM_KEYDOWN. The result -1 is
  // the same as that of the Exit button.
  if (msg.message == WM_SYSKEYDOWN && (msg.wParam == 'X' || msg.wParam == 'x')) {
    EndDialog(-1);
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) return true;
  return Dialog::PreTranslateMessage(msg);
}
