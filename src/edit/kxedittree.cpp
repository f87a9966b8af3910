/*
 * Completes a path typed into the box from the names in a tree. A typed character raises a flag,
 * and the engine's next change notice runs the completion: the finished parts of the path are
 * followed down the tree, the matching names of the next level fill the candidate collection, and
 * a posted message shows the popup. A choice in the popup comes back as a notice and is written
 * into the engine together with the path before it; Enter selects the path's node in the tree. The
 * settings come from an item at attach, and the item gets the text and value back at detach.
 */
#include "edit/kxedittree.h"

#include <algorithm>

#include "controls/kxlistbox.h"
#include "controls/nextcontrol.h"
#include "controls/popupparts.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "controls/kxtreedata.h"
#include "convert/kxconvrt.h"
#include "edit/editnotice.h"
#include "edit/kxedit.h"
#include "edit/edittreeitem.h"
#include "foundation/glyphtable.h"
#include "foundation/kxsupercollect.h"
#include "foundation/latinorder.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

constexpr DWORD kInnerStyle = 0x40;
// The longest node text compared, and the longest candidate taken.
constexpr int kMaxNodeText = 512;
constexpr std::size_t kMaxCandidate = 1000;
// The box takes the focus back from the popup's list (to itself).
constexpr UINT kTakeFocusBack = WM_USER + 31;

}  // namespace

KxEditTree::KxEditTree()
    : engine_(std::make_unique<KxSuperEdit>(nullptr, foundation::Language::Persian, 0, foundation::Language::Arabic,
                                            KxSuperEdit::kRightToLeft, false, true)) {
  interfaceLanguage_ = toolkit::Services::Get().Language();
  engine_->AddInform(this, 0xFFFF);
}

KxEditTree::~KxEditTree() {
  // The popup and the engine send their notices to this box, so both go while it is still whole,
  // and its own window goes last.
  popup_.reset();
  engine_.reset();
  if (IsAlive()) DestroyWindow();
}

bool KxEditTree::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  if (!Window::Create(kDefaultClass, "KxEditTree", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id))
    return false;
  const RECT c = GetClientRect();
  return engine_->Create(kInnerStyle, c, this, kInnerId);
}

edit::EditTreeItem* KxEditTree::Item() const { return static_cast<edit::EditTreeItem*>(item_.Get()); }

// Gives null when the item is gone or its window is no KxTree; callers have to test for it.
KxTree* KxEditTree::Tree() const {
  KxTabItem* item = treeItem_.Get();
  return item ? dynamic_cast<KxTree*>(item->GetWindow()) : nullptr;
}

void KxEditTree::Inform(int event) { edit::Tell(*this, informing_, Item(), listeners_, event); }

std::string KxEditTree::GetEditText(foundation::Language language) {
  return edit::InLanguage(engine_->GetText(true), textLanguage_, language);
}

// The popup.

RECT KxEditTree::GetListRect() {
  if (!controls::IsUnsetRect(listRect_)) return listRect_;
  return controls::PopupListRect(IsAlive() ? GetClientRect().Width() : 0, Border(popupFrameKind_), listHeight_,
                                 font_.height, scrollWidth_);
}

RECT KxEditTree::GetScrollRect() {
  if (!controls::IsUnsetRect(scrollRect_)) return scrollRect_;
  return controls::PopupBarRect(IsAlive() ? GetClientRect().Width() : 0, Border(popupFrameKind_), listHeight_,
                                font_.height, scrollWidth_);
}

RECT KxEditTree::GetPopupRect() {
  return controls::PopupScreenRect(GetWindowRect(), popupRect_, popupAbsolute_,
                                   GetListRect().Height() + 2 * Border(popupFrameKind_));
}

void KxEditTree::ShowPopup() {
  if (!popupEnabled_ || !popup_ || !popup_->IsAlive()) return;
  // While this flag is up OnChosen ignores the list, whose row may move as it gets its source and
  // is shown.
  fillingPopup_ = true;
  if (popupList_) popupList_->SetSource(candidates_);
  popup_->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Shown without taking the activation: the typing goes on in the box.
  popup_->ShowWindow(SW_SHOWNOACTIVATE);
  popupShown_ = true;
  // The popup is not the active window, so it needs the capture to hear of presses outside itself;
  // HidePopup gives it back.
  popup_->SetCapture();
  fillingPopup_ = false;
  // The list's own move to its first row was the refill's notice.
  skipNextChoice_ = false;
}

void KxEditTree::HidePopup() {
  if (popup_ && popup_->IsAlive()) {
    popup_->ShowWindow(SW_HIDE);
    if (GetCapture() == popup_.get()) ReleaseCapture();
  }
  popupShown_ = false;
}

// Completion.

std::int32_t KxEditTree::ResolvePath(const std::string& text, bool& resolved) {
  // Follows the finished parts of the path from the top level and returns the first node to offer
  // for the part still being typed. With / as the separator, "a/b/c" leaves prefix_ "a/b/",
  // partial_ "c" and depth_ 2, and returns the first child of b. The flag tells a path that failed
  // from one whose last node has nothing below it.
  depth_ = 0;
  lastNode_ = 0;
  prefix_.clear();
  partial_.clear();
  resolved = false;
  KxTree* tree = Tree();
  KxTreeData* data = tree ? tree->GetTreeData() : nullptr;
  if (!data) return 0;
  const std::int32_t count = data->GetItemCount();
  std::int32_t first = 1;
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = text.find(static_cast<char>(kSeparator), from);
    if (cut == std::string::npos) {
      prefix_ = text.substr(0, from);
      partial_ = text.substr(from);
      resolved = true;
      return depth_ > 0 ? data->GetChild(lastNode_) : 1;
    }
    std::string part = text.substr(from, cut - from);
    // The typed text and the tree's names run in opposite orders, so a part typed as "ba" is
    // looked up as "ab".
    std::reverse(part.begin(), part.end());
    std::int32_t match = 0;
    std::int32_t steps = 0;
    // The step count ends the walk even if the sibling links should close into a ring, since no
    // level can hold more nodes than the tree.
    for (std::int32_t n = first; n > 0 && steps <= count; n = data->GetNext(n), ++steps)
      if (tree->GetItemText(n, kMaxNodeText) == part) {
        match = n;
        break;
      }
    if (match == 0) {
      // One unknown part drops the whole path, so that depth_ and lastNode_ do not describe half
      // of it.
      depth_ = 0;
      lastNode_ = 0;
      return 0;
    }
    ++depth_;
    lastNode_ = match;
    first = data->GetChild(match);
    from = cut + 1;
  }
}

void KxEditTree::Complete() {
  // Holds back the choice notice that refilling the list may cause; ShowPopup lowers the flag once
  // the list is up.
  skipNextChoice_ = true;
  const std::string text = engine_->GetText(true);
  // Emptied before the path is resolved, so a path that fails leaves no candidates of the last one
  // behind.
  if (candidates_) candidates_->RemoveAll();
  bool resolved = false;
  const std::int32_t first = ResolvePath(text, resolved);
  KxTree* tree = Tree();
  if (!resolved || !tree || !candidates_) {
    HidePopup();
    return;
  }
  KxTreeData* data = tree->GetTreeData();
  const std::int32_t count = data->GetItemCount();
  // The typed text keeps a Latin run reversed, as the name does once it is
  // turned round; a part of a run is a prefix of neither, so where the
  // name's storage glyphs tell its Latin letters both are compared with
  // their runs turned into the order they are read in. (The screen glyphs
  // of an Arabic tree's names do not tell.)
  const bool storage = textLanguage_ != foundation::Language::Arabic;
  std::string partial = partial_;
  // The engine's flags cover the whole text while partial starts after the prefix: behind a prefix
  // of 4 bytes, byte 0 of partial takes flag 4. Bytes beyond the flags count as not Latin.
  const std::vector<bool> typed = engine_->LatinLetters(true);
  std::vector<bool> partialLatin(partial.size(), false);
  for (std::size_t i = 0; i < partial.size() && prefix_.size() + i < typed.size(); ++i)
    partialLatin[i] = typed[prefix_.size() + i];
  const bool turned = storage && std::find(partialLatin.begin(), partialLatin.end(), true) != partialLatin.end();
  if (turned) glyph::TurnLatinRuns(partial, partialLatin, true, glyph::LineOrder::RightToLeft);
  std::int32_t steps = 0;
  for (std::int32_t n = first; n > 0 && steps <= count; n = data->GetNext(n), ++steps) {
    std::string name = tree->GetItemText(n, 0);
    std::reverse(name.begin(), name.end());
    // Only this copy has its Latin runs turned for comparing; the candidate is added from name,
    // with its runs left as they were.
    std::string read = name;
    if (turned) {
      std::vector<bool> letters = glyph::StorageLatinLetters(read);
      glyph::TurnLatinRuns(read, letters, true, glyph::LineOrder::RightToLeft);
    }
    // An empty partial matches every name, so a separator just typed offers all the children of
    // the node before it. A name shorter than partial never matches.
    if (read.compare(0, partial.size(), partial) != 0) continue;
    // Skips names that are empty or all blanks, which would show as empty rows.
    if (name.find_first_not_of(' ') == std::string::npos) continue;
    if (typingMode_ == KxSuperEdit::kNumber) std::reverse(name.begin(), name.end());
    candidates_->Add(name, foundation::CollectFull::EvictLast);
  }
  if (candidates_->GetCount() > 0) {
    // Posted, so the popup opens only after the engine's change notice has been dealt with.
    if (popupEnabled_) PostMessage(WM_OPEN_DROPDOWN);
  } else {
    HidePopup();
  }
}

// Gives the empty string without a current row or when the row lies outside the collection. The
// entry is turned round unless the interface language is English.
std::string KxEditTree::GetSelectedText() {
  const int row = popup_ ? popup_->GetCurRow() : -1;
  if (!candidates_ || row < 0 || row >= candidates_->GetCount()) return {};
  std::string text(candidates_->GetKey(row, kMaxCandidate));
  text.resize(std::min(text.size(), kMaxCandidate));
  if (interfaceLanguage_ != foundation::Language::English) std::reverse(text.begin(), text.end());
  return text;
}

void KxEditTree::OnChosen() {
  // The list moving to its first row as it is filled and shown is no choice.
  if (!popupShown_ || fillingPopup_) return;
  if (skipNextChoice_) {
    skipNextChoice_ = false;
    return;
  }
  std::string text = GetSelectedText();
  // Which bytes are Latin letters: the path's as they were typed, the
  // name's by its glyphs where they tell (storage glyphs; the screen glyphs
  // of a Latin letter are an Arabic letter's).
  const std::vector<bool> typed = engine_->LatinLetters(true);
  // The engine may give fewer flags than the prefix has bytes; the copy stops at the shorter of
  // the two and the rest is filled with false, so the flags keep one entry per byte.
  const std::size_t start = std::min(prefix_.size(), typed.size());
  std::vector<bool> name(text.size(), false);
  if (textLanguage_ != foundation::Language::Arabic)
    for (std::size_t i = 0; i < text.size(); ++i)
      name[i] = glyph::StorageKind(static_cast<std::uint8_t>(text[i])) == glyph::GlyphKind::Latin;
  if (depth_ > 0) {
    // The engine keeps right-to-left text in the order on the screen: the
    // candidate, then the path before it.
    std::string prefix = prefix_;
    std::vector<bool> prefixLatin(typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(start));
    prefixLatin.resize(prefix.size(), false);
    if (typingMode_ == KxSuperEdit::kRightToLeft || typingMode_ == KxSuperEdit::kTypedLtr) {
      std::reverse(prefix.begin(), prefix.end());
      std::reverse(prefixLatin.begin(), prefixLatin.end());
    }
    // Text and flags are joined in the same order. In a right-to-left mode the candidate "xy"
    // behind the path "a/b/" becomes "xy/b/a".
    text += prefix;
    name.insert(name.end(), prefixLatin.begin(), prefixLatin.end());
  }
  // The flags describe the text just put in, so they can be set only after it.
  engine_->SetText(text, true);
  engine_->MarkLatin(name);
}

void KxEditTree::OnEngineNotify(int event) {
  // PreTranslateMessage raises typed_ on a character message. A text put in by OnChosen or by a
  // move in the tree does not raise it, and so does not start a completion of its own.
  if (event == KxSuperEdit::kChanged && typed_) {
    typed_ = false;
    Complete();
  }
  if (event == KxSuperEdit::kFocusLost) {
    // The popup's list takes the focus when its bar is clicked: the popup
    // stays, and the typing goes on here.
    if (popupShown_ && popup_ && (GetFocus() == popup_.get() || popup_->IsChild(GetFocus())))
      PostMessage(kTakeFocusBack);
    else if (popupShown_)
      HidePopup();
    return;
  }
  if (event == KxSuperEdit::kFocus) return;
  // An engine event without a shared counterpart comes back as 0 and is not passed on.
  if (const int told = edit::EditEventOf(event)) Inform(told);
}

void KxEditTree::OnEnter() {
  // Hidden before the focus moves to the tree, so the engine's focus notice finds no popup to keep
  // or close.
  HidePopup();
  if (KxTree* tree = Tree()) {
    // The blank that ended the last name (and gave its last letter its
    // final shape) is no part of the name.
    std::string path = GetEditText(textLanguage_);
    // For a path of blanks only, npos + 1 wraps to 0 and the whole text is erased.
    path.erase(path.find_last_not_of(' ') + 1);
    tree->SetCurRec(tree->FindPath(path));
    tree->SetFocus();
  }
  Inform(kApplied);
}

// Attaching.

void KxEditTree::OnAttach(edit::EditTreeItem* item) {
  // Order matters here: the settings are copied first, then the font is loaded, the engine set up
  // and the window moved, and the popup comes last because its rectangles are worked out from all
  // of these.
  KxAutoComplete::RegisterClass();
  item_ = WeakRef<KxTabItem>(item);
  treeItem_ = WeakRef<KxTabItem>(item->Tree());
  popupAbsolute_ = item->PopupAbsolute();
  selectAllOnFocus_ = item->SelectAllOnFocus();
  popupEnabled_ = item->PopupEnabled();
  hideSelection_ = item->HideSelection();
  closeOnOutsidePress_ = item->CloseOnOutsidePress();
  frameKind_ = item->FrameKind();
  popupFrameKind_ = item->PopupFrameKind();
  textLanguage_ = item->TextLanguage();
  colors_ = item->Colors();
  typingMode_ = item->TypingMode();
  insetMode_ = item->InsetMode();
  backgroundImage_ = item->BackgroundImage();
  popupBackgroundImage_ = item->PopupBackgroundImage();
  trackImage_ = item->TrackImage();
  thumbImage_ = item->ThumbImage();
  interfaceLanguage_ = item->FontLanguage();
  popupRect_ = item->PopupRect();
  listRect_ = item->PopupListRect();
  scrollRect_ = item->PopupScrollRect();
  candidates_ = item->Candidates();
  fontNumber_ = item->FontNumber();
  listHeight_ = item->ListHeight();
  scrollWidth_ = item->ScrollWidth();
  textLimit_ = item->TextLimit();
  value_ = item->Value();
  // Fills font_, which the engine's configuration takes by address and the popup's rectangles read
  // for the row height.
  toolkit::Services::Get().LoadFont(fontNumber_, interfaceLanguage_, font_);

  engine_->Configure({colors_.background, colors_.text, textLanguage_, typingMode_, textLimit_, &font_,
                      interfaceLanguage_, hideSelection_, item->MaskChar()});
  engine_->SetReadOnly(false);
  // Text and Latin flags go in with the same false argument that OnDetach uses to read them, so
  // both pass through the item in one order.
  engine_->SetText(item->StoredText(), false);
  if (!item->StoredLatin().empty()) engine_->MarkLatin(item->StoredLatin());
  engine_->ShowFromStart();
  const RECT r = item->Rect();
  // The popup's place and width are taken from this window, so it must have its final rectangle by
  // now.
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);

  popup_ =
      std::make_unique<KxAutoComplete>(this, GetPopupRect(), GetListRect(), GetScrollRect(), candidates_, fontNumber_,
                                       interfaceLanguage_, popupFrameKind_, closeOnOutsidePress_, colors_.background,
                                       colors_.text, trackImage_, thumbImage_, popupBackgroundImage_, typingMode_);
  // If the window cannot be made, popup_ stays set but not alive; ShowPopup and HidePopup test for
  // that, and the box goes on without a list.
  if (popup_->Create(KxAutoComplete::kClassName, "", WS_POPUP | WS_CLIPSIBLINGS, GetPopupRect(), nullptr,
                     KxAutoComplete::kPopupId, WS_EX_TOOLWINDOW, GetTopLevelParent())) {
    popup_->Setup(&popupList_);
    popup_->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    popup_->AddInform(this, 0xFFFF);
  }
  HidePopup();
}

void KxEditTree::OnDetach() {
  HidePopup();
  // The popup was built on the item's candidates and popupList_ was handed out by it, so both
  // pointers are dropped along with the popup. The item reference goes last, because storing the
  // value and text still needs it.
  candidates_ = nullptr;
  popupList_ = nullptr;
  popup_.reset();
  if (edit::EditTreeItem* item = Item()) {
    item->StoreValue(value_);
    item->StoreText(engine_->GetText(false));
    item->StoreLatin(engine_->LatinLetters(false));
  }
  treeItem_ = {};
  item_ = {};
}

void KxEditTree::Layout() {
  // WM_SIZE can arrive while the window is still being created, before the engine has a window of
  // its own.
  if ((layoutOnlyWhileAttached_ && !Item()) || !engine_->IsAlive()) return;
  const RECT c = GetClientRect();
  const int e = Border(frameKind_);
  // Mode 2 lets the engine reach past the sides by the frame's width: a client area of 100 by 20
  // with a frame of 2 gives {-2, 2, 102, 18} instead of {2, 2, 98, 18}.
  const RECT r = insetMode_ == 2 ? RECT{c.left - e, c.top + e, c.right + e, c.bottom - e}
                                 : RECT{c.left + e, c.top + e, c.right - e, c.bottom - e};
  engine_->MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
}

void KxEditTree::Paint(DC* dc) { edit::DrawFrame(dc, GetClientRect(), frameKind_, backgroundImage_); }

// Messages.

bool KxEditTree::PreTranslateMessage(MSG& msg) {
  // Only messages for the box and its children are handled here; those of other windows go
  // straight to the base.
  if (msg.hwnd != this && !IsChild(msg.hwnd)) return Window::PreTranslateMessage(msg);
  const bool shown = popupShown_ && popupList_ && popupList_->IsAlive();
  if (msg.message == WM_CHAR) {
    typed_ = true;
    switch (static_cast<int>(msg.wParam)) {
      // These control characters end here and do not reach the engine as text; their keys are
      // handled as WM_KEYDOWN.
      case '\b':
      case '\n':
      case 27:
      case '\t':
      case '\r':
        return true;
      case '/':
      case '\\':
        // The separator is no key of the Persian keyboard: it goes in as
        // itself, and the letters before it part as before a blank.
        engine_->TypeSign(kSeparator);
        return true;
      default:
        return Window::PreTranslateMessage(msg);
    }
  }
  if (msg.message != WM_KEYDOWN) return Window::PreTranslateMessage(msg);
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (static_cast<int>(msg.wParam)) {
    case VK_TAB:
      // With the list open Tab walks through the candidates, backwards with Shift, and is used up;
      // otherwise it moves to the next control.
      if (shown) {
        popupList_->SendMessage(WM_KEYDOWN, shift ? VK_UP : VK_DOWN, 1);
        return true;
      }
      controls::TabToNextControl(this);
      break;
    case VK_RETURN:
      // Enter follows the path only while the popup is shown.
      if (popupShown_) OnEnter();
      break;
    case VK_ESCAPE:
      if (popupShown_) HidePopup();
      Inform(kEscape);
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
      // The list has no focus, so the keys that move its row are sent on to it from here.
      if (shown) popupList_->SendMessage(WM_KEYDOWN, msg.wParam, 1);
      break;
    case VK_END:
    case VK_HOME:
      edit::SwapHomeAndEnd(msg, typingMode_);
      break;
    case VK_DOWN:
      Inform(kDownKey);
      if (shown) popupList_->SendMessage(WM_KEYDOWN, msg.wParam, 1);
      break;
    default:
      break;
  }
  return Window::PreTranslateMessage(msg);
}

LRESULT KxEditTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<edit::EditTreeItem*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    case WM_SUPEREDIT_NOTIFY:
      OnEngineNotify(static_cast<int>(wParam));
      return 0;
    case WM_AUTOCOMPLETE_NOTIFY:
      if (wParam == KxAutoComplete::kCandidate) OnChosen();
      return 0;
    case WM_TREE_NOTIFY:
      if (wParam == KxTree::kMoved) {
        // Keeps the box showing the path of the tree's current node.
        if (auto* tree = dynamic_cast<KxTabTree*>(treeItem_.Get())) engine_->SetText(tree->GetCurPath(), false);
      }
      return 0;
    case WM_OPEN_DROPDOWN:
      ShowPopup();
      return 0;
    case kTakeFocusBack:
      // The message was posted, so the popup may have closed in the meantime; then the focus stays
      // where it went.
      if (engine_->IsAlive() && popupShown_) engine_->SetFocus();
      return 0;
    case WM_CREATE: {
      const LRESULT r = Window::WindowProc(msg, wParam, lParam);
      // A result of -1 refuses the window, so the box counts as created only for any other.
      if (r != -1) created_ = true;
      return r;
    }
    case WM_LBUTTONDOWN:
      SetFocus();
      buttonPressed_ = true;
      return 0;
    case WM_LBUTTONUP:
      if (buttonPressed_) {
        buttonPressed_ = false;
        Invalidate(false);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (buttonPressed_ && closeOnOutsidePress_ && popup_ && popup_->IsAlive()) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(p);
        // A press that began on the box and is dragged into the popup ends as the pointer gets
        // there. The popup's rectangle is in screen coordinates, hence the conversion.
        if (popup_->GetWindowRect().Contains(p)) {
          buttonPressed_ = false;
          Invalidate(false);
        }
      }
      return 0;
    case WM_KEYDOWN:
      if (popupShown_ && (wParam == VK_ESCAPE || wParam == VK_RETURN)) HidePopup();
      return 0;
    case WM_KILLFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      if (popupShown_ && popup_ && popup_->IsAlive()) HidePopup();
      return 0;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SETFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      // The box keeps no focus for itself: it hands it to the engine, with the setting for
      // selecting the whole text.
      edit::PassFocus(*engine_, selectAllOnFocus_);
      return 0;
    case WM_SIZE:
      Window::WindowProc(msg, wParam, lParam);
      Layout();
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
