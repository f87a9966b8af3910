/*
 * Asks a question in a modal box drawn from skin images and returns the id of the answer. The
 * setters must first supply the backgrounds, the text area and the images of the wanted set; Show
 * checks these, records the set and runs the dialog. OnInitDialog measures the text, and the
 * resulting grow_ then shifts the buttons, stretches the text area and decides how the background
 * is painted. A button click or Escape ends the dialog, and the buttons are made afresh for each
 * showing.
 */
#include "toolkit/kxmessagebox.h"

#include <algorithm>

#include "platform/sysmetrics.h"

#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/kxrgn.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// One row for each set, one column for each button from index 0. A 0 ends the row, which is how
// ButtonCount finds its length.
constexpr int kAnswers[5][3] = {
    {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0}, {IDOK, IDCANCEL, 0}, {IDOK, 0, 0}, {IDCANCEL, 0, 0},
};
// The answer for Escape, by set. Each is an answer that the set's own buttons can give, so callers
// never get an id they did not offer: a Yes/No box gives IDNO.
constexpr int kEscape[5] = {IDCANCEL, IDNO, IDCANCEL, IDOK, IDCANCEL};

bool ValidSet(int set) { return set >= 0 && set <= 4; }

// True only when all four edges are 0, as in a rectangle that was never set; one of zero size
// placed elsewhere does not count as empty.
bool IsEmpty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

KxMessageBox::KxMessageBox() = default;
KxMessageBox::~KxMessageBox() {
  // Done in this destructor, while the class's own WindowProc still receives the destroy messages
  // and can clear the buttons.
  if (IsAlive()) DestroyWindow();
}

int KxMessageBox::AnswerOf(int set, int index) {
  return ValidSet(set) && index >= 0 && index < 3 ? kAnswers[set][index] : 0;
}
int KxMessageBox::EscapeAnswer(int set) { return ValidSet(set) ? kEscape[set] : IDCANCEL; }
int KxMessageBox::ButtonCount(int set) {
  int n = 0;
  while (n < 3 && AnswerOf(set, n)) ++n;
  return n;
}

KxButton* KxMessageBox::Button(int index) const {
  return index >= 0 && index < 3 ? buttons_[static_cast<std::size_t>(index)].get() : nullptr;
}

KxImage* KxMessageBox::Background() const {
  switch (set_) {
    case kYesNoCancel:
      return backgrounds_[2];
    case kYesNo:
    case kOkCancel:
      return backgrounds_[1];
    default:
      return backgrounds_[0];
  }
}

const KxMessageBox::Faces& KxMessageBox::FacesOf(int index) const {
  // Stands in for an index beyond the set's buttons, so that a reference can still be returned.
  // The three-button set is not checked: there the index must be 0 to 2.
  static const Faces none;
  switch (set_) {
    case kYesNoCancel:
      return yesNoCancel_[index];
    case kYesNo:
      return index < 2 ? yesNo_[index] : none;
    case kOkCancel:
      return index < 2 ? okCancel_[index] : none;
    case kOk:
      return index == 0 ? ok_ : none;
    case kCancelOnly:
      return index == 0 ? cancel_ : none;
  }
  return none;
}

RECT KxMessageBox::RectOf(int index) const {
  const int count = ButtonCount(set_);
  // The place depends on the number of buttons and not on the set, so Yes/No and OK/Cancel share
  // the same two rectangles. All of them move down by grow_ to stay below the longer text.
  const RECT r = count == 1 ? single_ : count == 2 ? two_[index] : three_[index];
  return {r.left, r.top + grow_, r.right, r.bottom + grow_};
}

RECT KxMessageBox::TextRect() const {
  return {textRect_.left, textRect_.top, textRect_.right, textRect_.bottom + grow_};
}

int KxMessageBox::Show(const char* text, int set) {
  // One question at a time: the one shown keeps its text and its buttons.
  if (IsAlive()) return -1;
  // pane_ exists only after SetTextArea, and the backgrounds only after SetBackgrounds, so both
  // must be called before the first Show.
  if (!pane_ || !backgrounds_[0] || !text || !ValidSet(set) || IsEmpty(textRect_)) return -1;
  // The set's first image, in the order 4, 3, 2, 1, 0 of the sets.
  const KxImage* first[5] = {yesNoCancel_[0].normal, yesNo_[0].normal, okCancel_[0].normal, ok_.normal, cancel_.normal};
  // Testing one image is enough, since each setter stores all the images of a set or none of them.
  if (!first[set]) return -1;
  // Must come before Background(), which picks the image by set_.
  set_ = set;
  text_ = text;
  pane_->SetText(text);
  KxImage* background = Background();
  if (!background) return -1;
  const RECT place = KxCenterRect(background->GetWidth(), background->GetHeight());
  return DoModal(GetActiveWindow(), place, WS_POPUP);
}

int KxMessageBox::SetBackgrounds(KxImage* one, KxImage* two, KxImage* three, const char* shapeFile, KxColor keyColor) {
  // All or nothing: a missing image leaves the earlier backgrounds in place. The pointers are kept
  // as given, so the images must outlive their use here.
  if (!one || !two || !three) return 0;
  backgrounds_[0] = one;
  backgrounds_[1] = two;
  backgrounds_[2] = three;
  shapeFile_ = shapeFile ? shapeFile : "";
  keyColor_ = keyColor;
  return 1;
}

void KxMessageBox::SetButtonRects(const RECT& single, const RECT& two1, const RECT& two2, const RECT& three1,
                                  const RECT& three2, const RECT& three3) {
  single_ = single;
  two_[0] = two1;
  two_[1] = two2;
  three_[0] = three1;
  three_[1] = three2;
  three_[2] = three3;
}

void KxMessageBox::SetTextArea(const RECT& rect, int fontNumber, KxColor background, KxColor text,
                               foundation::Language language) {
  textRect_ = rect;
  language_ = language;
  // The pane is made once and kept; later calls only change its style and area.
  if (!pane_) pane_ = toolkit::MakeTextPane();
  if (pane_) pane_->SetStyle(fontNumber, background, text, language);
}

int KxMessageBox::SetCancelImages(KxImage* normal, KxImage* hover, KxImage* pressed, KxImage* mask) {
  if (!normal || !hover || !pressed) return 0;
  cancel_ = {normal, hover, pressed};
  // There is one mask for all the sets, so the setter called last decides it, even when it passes
  // null.
  mask_ = mask;
  return 1;
}

int KxMessageBox::SetOkImages(KxImage* normal, KxImage* hover, KxImage* pressed, KxImage* mask) {
  if (!normal || !hover || !pressed) return 0;
  ok_ = {normal, hover, pressed};
  mask_ = mask;
  return 1;
}

int KxMessageBox::SetOkCancelImages(KxImage* okNormal, KxImage* okHover, KxImage* okPressed, KxImage* cancelNormal,
                                    KxImage* cancelHover, KxImage* cancelPressed, KxImage* mask) {
  if (!okNormal || !okHover || !okPressed || !cancelNormal || !cancelHover || !cancelPressed) return 0;
  okCancel_[0] = {okNormal, okHover, okPressed};
  okCancel_[1] = {cancelNormal, cancelHover, cancelPressed};
  mask_ = mask;
  return 1;
}

int KxMessageBox::SetYesNoImages(KxImage* yesNormal, KxImage* yesHover, KxImage* yesPressed, KxImage* noNormal,
                                 KxImage* noHover, KxImage* noPressed, KxImage* mask) {
  if (!yesNormal || !yesHover || !yesPressed || !noNormal || !noHover || !noPressed) return 0;
  yesNo_[0] = {yesNormal, yesHover, yesPressed};
  yesNo_[1] = {noNormal, noHover, noPressed};
  mask_ = mask;
  return 1;
}

int KxMessageBox::SetYesNoCancelImages(KxImage* yesNormal, KxImage* yesHover, KxImage* yesPressed, KxImage* noNormal,
                                       KxImage* noHover, KxImage* noPressed, KxImage* cancelNormal,
                                       KxImage* cancelHover, KxImage* cancelPressed, KxImage* mask) {
  if (!yesNormal || !yesHover || !yesPressed || !noNormal || !noHover || !noPressed || !cancelNormal || !cancelHover ||
      !cancelPressed)
    return 0;
  yesNoCancel_[0] = {yesNormal, yesHover, yesPressed};
  yesNoCancel_[1] = {noNormal, noHover, noPressed};
  yesNoCancel_[2] = {cancelNormal, cancelHover, cancelPressed};
  mask_ = mask;
  return 1;
}

void KxMessageBox::CreateButtons() {
  for (int i = 0; i < ButtonCount(set_); ++i) {
    const Faces& f = FacesOf(i);
    auto button = std::make_unique<KxButton>(f.normal, f.hover, f.pressed, nullptr, buttonFont_, foundation::kBlack,
                                             foundation::kWhite, 2, 2, 0, false, toolkit::Services::Get().Language());
    button->AddListener(this, 3);
    // The answer serves as the control id. A button whose window cannot be made is dropped and its
    // slot stays null, which is why the other methods test each slot.
    if (!button->Create(WS_VISIBLE | WS_TABSTOP, RectOf(i), this, AnswerOf(set_, i))) continue;
    button->SetMaskImage(mask_);
    buttons_[static_cast<std::size_t>(i)] = std::move(button);
  }
}

bool KxMessageBox::OnInitDialog() {
  // The text measured in the text area's width: the box grows by what it
  // needs beyond the area's height, up to the screen's.
  grow_ = 0;
  const KxImage* background = Background();
  if (pane_ && background && pane_->Create(textRect_, this, kTextId)) {
    const int room = std::max(0, GetSystemMetrics(SM_CYSCREEN) - background->GetHeight());
    // With a text area 100 high, text of 160, a background of 300 and a screen of 1080, room is
    // 780 and grow_ becomes 60. Shorter text gives 0, and a background taller than the screen
    // leaves no room to grow.
    grow_ = std::clamp(pane_->TextHeight() - textRect_.Height(), 0, room);
  }
  // The shape fits the background as drawn, not a taller box.
  if (!shapeFile_.empty() && grow_ == 0) {
    KxRgn shape;
    if (shape.LoadFile(shapeFile_.c_str(), keyColor_, KxColor(16, 16, 16))) SetWindowRgn(shape, false);
  }
  // Must follow the measuring, since RectOf adds grow_ to each button's place.
  CreateButtons();
  // The first Create served to measure; this one gives the pane its final, possibly taller,
  // rectangle.
  if (pane_) pane_->Create(TextRect(), this, kTextId);
  if (grow_ > 0 && background) {
    const RECT place = KxCenterRect(background->GetWidth(), background->GetHeight() + grow_);
    MoveWindow(place.left, place.top, place.Width(), place.Height(), false);
  }
  if (buttons_[0]) buttons_[0]->SetFocus();
  // By dialog convention false says that the focus has already been set, so the default choice
  // does not replace it.
  return false;
}

void KxMessageBox::Paint() {
  PaintWith(*this, [this](DC* dc) {
    KxImage* background = Background();
    if (!background) return;
    if (grow_ == 0) {
      background->Draw(dc, 0, 0);
      return;
    }
    // Down to the middle of the text area, that row as often as the box
    // grew, and the rest below.
    const int width = background->GetWidth(), height = background->GetHeight();
    // With a text area from 40 to 140 in a background 300 high, split is 90. If grow_ is 60, rows
    // 0 to 89 stay, row 90 fills 90 to 149, and rows 90 to 299 move to 150 to 359, the same shift
    // as the buttons get. The clamp keeps the repeated row inside the image.
    const int split = std::clamp(textRect_.top + textRect_.Height() / 2, 0, height - 1);
    background->Draw(dc, 0, 0, width, split, 0, 0);
    background->StretchDraw(dc, 0, split, width, grow_, 0, split, width, 1);
    background->Draw(dc, 0, split + grow_, width, height - split, 0, split);
  });
}

LRESULT KxMessageBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TAB_COMMAND:
      // lParam carries the button that sent the event, and its slot index gives the answer. Other
      // events from the buttons are ignored.
      if (wParam == static_cast<WPARAM>(kButtonClick))
        for (int i = 0; i < 3; ++i)
          if (buttons_[static_cast<std::size_t>(i)] &&
              reinterpret_cast<LPARAM>(buttons_[static_cast<std::size_t>(i)].get()) == lParam) {
            EndDialog(AnswerOf(set_, i));
            break;
          }
      return 0;
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Only the windows go here; the button objects live until WM_NCDESTROY, the last message a
      // window gets. Emptying the slots there keeps a later box with fewer buttons from finding
      // old ones.
      for (auto& b : buttons_)
        if (b && b->IsAlive()) b->DestroyWindow();
      return r;
    }
    case WM_NCDESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      for (auto& b : buttons_) b.reset();
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

void KxMessageBox::MoveFocus(bool forward) {
  const int count = ButtonCount(set_);
  if (count < 2) return;
  int current = 0;
  for (int i = 0; i < count; ++i)
    if (buttons_[static_cast<std::size_t>(i)] && GetFocus() == buttons_[static_cast<std::size_t>(i)].get()) current = i;
  // Going back adds count - 1 so that the sum is never negative: from button 0 of 3, (0 + 2) % 3
  // gives 2. If no button has the focus, the count starts from button 0.
  const int next = (current + (forward ? 1 : count - 1)) % count;
  if (buttons_[static_cast<std::size_t>(next)]) buttons_[static_cast<std::size_t>(next)]->SetFocus();
}

bool KxMessageBox::PreTranslateMessage(MSG& msg) {
  // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so both messages are needed to see Alt+F4.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const bool alt = GetKeyState(VK_MENU) & 0x8000, ctrl = GetKeyState(VK_CONTROL) & 0x8000,
             shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (static_cast<int>(msg.wParam)) {
    case VK_F4:
      // Swallowed, so that Alt+F4 does not close the box without an answer.
      if (alt) return true;
      break;
    case VK_TAB:
      if (!alt && !ctrl) {
        MoveFocus(!shift);
        return true;
      }
      break;
    case VK_ESCAPE:
      if (!alt && !ctrl && !shift) {
        EndDialog(EscapeAnswer(set_));
        return true;
      }
      break;
    default:
      break;
  }
  return Dialog::PreTranslateMessage(msg);
}
