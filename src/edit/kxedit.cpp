/*
 * Wraps the text engine inner_ in a frame with an optional drop-down button and a history or pick
 * list. The box lives in one of two ways: built with its full configuration, or pooled, where
 * OnAttach copies it from an item and OnDetach hands the text, its Latin marks and the history
 * index back. The engine's notices come through WindowProc and go on to the listeners by Inform; a
 * posted WM_OPEN_DROPDOWN opens the list. Text from the collection is turned into screen order on
 * its way to the engine, except with an English font language, and the Latin marks are turned with
 * it.
 */
#include "edit/kxedit.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <optional>

#include "controls/kxcontrolmessages.h"
#include "edit/editnotice.h"
#include "foundation/kxmemcollect.h"
#include "foundation/kxregcollect.h"
#include "foundation/kxsupercollect.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

constexpr DWORD kInnerStyle = 0x40;

}  // namespace

KxEdit::KxEdit(int fontNumber, int limit, int inputMode, foundation::Language language, int frameStyle,
               foundation::Language fontLanguage)
    : frameStyle_(frameStyle), language_(language), inputMode_(inputMode) {
  Init(fontNumber, limit, fontLanguage, false);
}

KxEdit::KxEdit(int historyMode, int fontNumber, int limit, int inputMode, foundation::Language language, int frameStyle,
               KxSuperCollect* collection, bool ownsCollection, int buttonSide, int scrollBarMode, const char* section,
               int cellsPerColumn, int columns, foundation::Language fontLanguage)
    : hasButton_(true),
      frameStyle_(frameStyle),
      dropDownFrameStyle_(1),
      language_(language),
      historyMode_(historyMode),
      inputMode_(inputMode),
      buttonSide_(buttonSide),
      scrollBarMode_(scrollBarMode),
      columns_(columns),
      cellsPerColumn_(cellsPerColumn) {
  assert((historyMode == kPickList) == (collection != nullptr));
  // Must come before the history is made: KxMemCollect gets the address of font_, which Init
  // loads.
  Init(fontNumber, limit, fontLanguage, historyMode == kPickList);
  history_ = collection;
  ownsHistory_ = collection && ownsCollection;
  if (!history_ && historyMode_ == kMemory) {
    history_ = new KxMemCollect(kHistoryCapacity, 0, &font_);
    ownsHistory_ = true;
  } else if (!history_ && historyMode_ == kProfile) {
    history_ = new KxRegCollect(section ? section : "", kHistoryCapacity);
    ownsHistory_ = true;
  }
}

// A pooled box starts with an engine that has no font; font, colors and text come with the item in
// OnAttach, and until then WM_SIZE leaves the engine alone.
KxEdit::KxEdit() : pooled_(true), language_(foundation::Language::Arabic), inputMode_(KxSuperEdit::kRightToLeft) {
  fontLanguage_ = toolkit::Services::Get().Language();
  inner_ = std::make_unique<KxSuperEdit>(nullptr, fontLanguage_, 0, foundation::Language::Arabic,
                                         KxSuperEdit::kRightToLeft, false, true);
  inner_->AddInform(this, 0xFFFF);
}

// Relies on language_ and inputMode_ being set by the initializer lists. The font language must be
// stored before LoadFontRecord reads it, and the record loaded before the engine gets its address.
void KxEdit::Init(int fontNumber, int limit, foundation::Language fontLanguage, bool readOnly) {
  fontLanguage_ = fontLanguage;
  fontNumber_ = listFontNumber_ = fontNumber;
  limit_ = limit;
  LoadFontRecord(fontNumber);
  inner_ = std::make_unique<KxSuperEdit>(&font_, fontLanguage_, limit, language_, inputMode_, readOnly, true);
  inner_->AddInform(this, 0xFFFF);
  inner_->SetColors(colors_.background, colors_.text);
}

KxEdit::~KxEdit() {
  if (ownsHistory_) delete history_;
  inner_.reset();
  if (IsAlive()) DestroyWindow();
}

void KxEdit::LoadFontRecord(int fontNumber) { toolkit::Services::Get().LoadFont(fontNumber, fontLanguage_, font_); }

bool KxEdit::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  if (!Window::Create(kDefaultClass, "KxEdit", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id))
    return false;
  inner_->Create(kInnerStyle, EditRect(), this, kInnerId);
  // SetHistory may have made this a pick list after Init chose the read-only state, so it is set
  // again here. Entry 0 is shown; with an empty list the text stays as it is.
  if (historyMode_ == kPickList) {
    inner_->SetReadOnly(true);
    SelectHistoryItem(0);
  }
  return true;
}

// Null while no item is attached, as with a box built directly, so callers test it.
KxTabEdit* KxEdit::Item() const { return static_cast<KxTabEdit*>(item_.Get()); }

// Configuration.

void KxEdit::SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond) {
  colors_.Set(background, text, highlight, frameFirst, frameSecond);
  inner_->SetColors(background, text);
}

// Naming the current mode again, other than pick list, empties the collection in place and keeps
// the object. Otherwise an owned collection is deleted first, and the pointer and flag are cleared
// so that no later path deletes it again.
void KxEdit::SetHistory(int mode, KxSuperCollect* collection, const char* section, bool owns) {
  if (mode == historyMode_ && historyMode_ != kPickList) {
    if (history_) history_->RemoveAll();
    return;
  }
  if (ownsHistory_) delete history_;
  history_ = nullptr;
  ownsHistory_ = false;
  if (historyMode_ == kPickList) {
    assert(collection);
    historyMode_ = mode;
    history_ = collection;
    ownsHistory_ = collection && owns;
    return;
  }
  historyMode_ = mode;
  history_ = collection;
  if (!history_ && mode == kMemory) {
    history_ = new KxMemCollect(kHistoryCapacity, 0, &font_);
    ownsHistory_ = true;
  } else if (!history_ && mode == kProfile) {
    history_ = new KxRegCollect(section ? section : "", kHistoryCapacity);
    ownsHistory_ = true;
  }
  if (mode == kPickList) assert(collection);
}

void KxEdit::SetHistory(int mode, KxSuperCollect* list, const char* section) { SetHistory(mode, list, section, false); }

void KxEdit::SetHistRect(int left, int top, int right, int bottom, bool absolute) {
  dropDownRect_ = {left, top, right, bottom};
  absoluteRect_ = absolute;
}

// Takes effect until WM_CREATE sets created_; after that the call is ignored.
void KxEdit::SetHistListRect(int left, int top, int right, int bottom) {
  if (!created_) listRect_ = {left, top, right, bottom};
}

void KxEdit::SetHistScrollRect(int left, int top, int right, int bottom) {
  if (!created_) scrollRect_ = {left, top, right, bottom};
}

void KxEdit::SetHistSkin(KxImage* editFrame, KxImage* button, KxImage* pressedButton, KxImage* track, KxImage* thumb,
                         KxImage* dropDownFrame, KxImage* spare) {
  if (!created_)
    images_.Set(editFrame, button, pressedButton, track, thumb, dropDownFrame, spare, listHeight_, buttonWidth_);
}

void KxEdit::AddInform(Window* window, std::uint16_t mask) { listeners_.AddWindow(window, mask); }

void KxEdit::Inform(int event) { edit::Tell(*this, informing_, Item(), listeners_, event); }

// Text.

std::string KxEdit::GetTextAs(foundation::Language language) {
  return edit::InLanguage(inner_->GetText(true), language_, language);
}

// Asks for Persian text because storage digits are ASCII, which atoi can read. An empty box gives
// 0, and reading stops at the first other character, so 12a gives 12.
int KxEdit::GetInt() { return std::atoi(GetTextAs(foundation::Language::Persian).c_str()); }

int KxEdit::SetText(const char* text) {
  assert(historyMode_ != kPickList);
  inner_->SetText(text ? text : "", true);
  return 1;
}

std::string KxEdit::Digits(int n, bool zero) {
  if (n == 0 && !zero) return {};
  // A display-glyph edit shows the number in the interface's digits; storage
  // text keeps its digits ASCII.
  return language_ == foundation::Language::Arabic ? toolkit::InterfaceNumber(n) : std::to_string(n);
}

// Works in number mode alone. Zero is written as an empty text, since Digits is called with zero
// off. With an item attached the text goes through it rather than straight to the engine.
void KxEdit::SetInt(int n) {
  if (inputMode_ != KxSuperEdit::kNumber) return;
  const std::string digits = Digits(n, false);
  if (KxTabEdit* item = Item())
    item->SetText(digits.c_str());
  else
    SetText(digits.c_str());
}

int KxEdit::ReplaceSel(const char* text, bool caretBefore) {
  inner_->ReplaceSel(text ? text : "", caretBefore);
  return 1;
}

// With the top bit set, the low 31 bits are a virtual key and no character follows: 0x80000025
// presses Left. Without it they are a character; one that no key types is sent with key 0.
void KxEdit::SendKey(int key) {
  const bool noChar = static_cast<std::uint32_t>(key) & 0x80000000u;
  const int code = key & 0x7FFFFFFF;
  // A character comes with the key that types it: its own code read as a
  // key would be another key ('.' is Delete's, '\'' Right's).
  const auto stroke = noChar ? std::nullopt : platform::KeyForChar(code);
  inner_->OnKeyDown(noChar ? code : stroke ? stroke->vk : 0);
  if (!noChar) inner_->OnChar(code);
  inner_->OnKeyUp();
}

// The engine holds the focus, as WM_SETFOCUS passes it on, so focus on this outer window does not
// count.
bool KxEdit::HasFocus() { return IsAlive() && inner_->IsAlive() && GetFocus() == inner_.get(); }

// History.

void KxEdit::SelectHistoryItem(int n) {
  const auto index = static_cast<std::int16_t>(n);
  if (index < 0 || !history_ || index >= history_->GetCount()) return;
  std::string entry(history_->GetKey(index, kMaxEntry));
  entry = entry.substr(0, std::min(entry.size(), kMaxEntry));
  SetHistoryText(entry);
  historyIndex_ = index;
}

void KxEdit::SetHistoryText(std::string entry) {
  std::vector<bool> latin = history_ ? history_->LatinOf(entry) : std::vector<bool>();
  // Extra marks are cut before the reversal, or they would come out in front and shift the rest.
  // Bytes a b 1 with marks 1 1 0 become 1 b a with marks 0 1 1.
  latin.resize(std::min(latin.size(), entry.size()));
  // The list keeps reading order, the engine the order on the screen.
  if (fontLanguage_ != foundation::Language::English) {
    std::reverse(entry.begin(), entry.end());
    std::reverse(latin.begin(), latin.end());
  }
  inner_->SetText(entry, true);
  if (!latin.empty()) inner_->MarkLatin(latin);
  inner_->SetSel(0xFFFF0000u, true);
}

void KxEdit::AddToHistory() {
  std::string text = inner_->GetText(true);
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos || !history_) return;
  // Takes the same argument as GetText above, so that marks and text cover the same bytes.
  std::vector<bool> latin = inner_->LatinLetters(true);
  // Digits are turned round after the leading blanks, which stay in front: two blanks and 123
  // become two blanks and 321. The marks no longer fit that order and are dropped.
  if (inputMode_ == KxSuperEdit::kNumber) {
    std::reverse(text.begin() + static_cast<std::ptrdiff_t>(from), text.end());
    latin.clear();
  }
  if (!history_->AddRecent(text, foundation::CollectFull::EvictLast)) return;
  // The entry's Latin letters come back with it.
  history_->KeepLatin(text, std::move(latin));
}

// Notices of the engine.

void KxEdit::OnSuperEditNotify(int event) {
  if (const int told = edit::EditEventOf(event)) Inform(told);
  // A click on a pick list opens it.
  if (event == KxSuperEdit::kLeftUp && historyMode_ == kPickList) PostMessage(WM_OPEN_DROPDOWN);
}

// Attaching to an item.

void KxEdit::OnAttach(KxTabEdit* item) {
  // Set first, because a pooled box without an item does not resize its engine on WM_SIZE, which
  // the MoveWindow at the end can cause.
  item_ = WeakRef<KxTabItem>(item);
  hasButton_ = item->HasButton();
  dragIntoList_ = item->DragIntoList();
  focusMode_ = item->FocusMode();
  frameStyle_ = item->FrameStyle();
  dropDownFrameStyle_ = item->DropDownFrameStyle();
  language_ = item->Language();
  historyMode_ = item->ListMode();
  colors_ = item->Colors();
  inputMode_ = item->InputKind();
  buttonSide_ = item->ButtonSide();
  scrollBarMode_ = item->ScrollBarMode();
  images_ = item->Images();
  dropDownRect_ = item->DropDownRect();
  listRect_ = item->DropDownListRect();
  scrollRect_ = item->DropDownScrollRect();
  absoluteRect_ = item->DropDownAbsolute();
  // The item's collection is borrowed: the box's own goes first and the flag is cleared, so that
  // neither a later attach nor the destructor deletes what the item handed over.
  if (ownsHistory_) delete history_;
  history_ = item->History();
  ownsHistory_ = false;
  columns_ = item->Columns();
  cellsPerColumn_ = item->CellsPerColumn();
  fontNumber_ = item->FontNumber();
  listFontNumber_ = item->ListFontNumber();
  fontLanguage_ = item->FontLanguage();
  listHeight_ = item->DropDownListHeight();
  buttonWidth_ = item->DropDownButtonWidth();
  scrollWidth_ = item->ScrollWidth();
  limit_ = item->MaxLength();
  historyIndex_ = item->StoredHistoryIndex();
  hideSelection_ = item->HideSelection();
  positionNumber_ = item->PositionNumber();
  buttonPressed_ = false;
  dropDown_ = nullptr;
  // Needs fontLanguage_ from above and has to precede Configure, which is given the address of
  // font_.
  LoadFontRecord(fontNumber_);

  inner_->Configure({colors_.background, colors_.text, language_, inputMode_, item->BufferSize(), &font_, fontLanguage_,
                     hideSelection_, item->MaskChar(), item->TakesMarks()});
  if (historyMode_ == kPickList) {
    inner_->SetReadOnly(true);
    SelectHistoryItem(historyIndex_);
  } else {
    // The engine may still be read-only from a pick list it served before.
    inner_->SetReadOnly(false);
    inner_->SetText(item->StoredText(), false);
    if (!item->StoredLatin().empty()) inner_->MarkLatin(item->StoredLatin());
  }
  inner_->ShowFromStart();
  const RECT r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
}

// Forgets the borrowed collection without deleting it, then saves to the item what OnAttach reads
// back. If the item is already gone, nothing is saved. item_ is cleared last, as the stores go
// through it.
void KxEdit::OnDetach() {
  ownsHistory_ = false;
  history_ = nullptr;
  if (KxTabEdit* item = Item()) {
    item->StoreHistoryIndex(historyIndex_);
    item->StoreText(inner_->GetText(false));
    item->StoreLatin(inner_->LatinLetters(false));
  }
  item_ = {};
}

// Messages.

bool KxEdit::PreTranslateMessage(MSG& msg) {
  // The engine is a child window and has the focus while the user types, so its key messages count
  // as the box's own.
  if (msg.message != WM_KEYDOWN || (msg.hwnd != this && !IsChild(msg.hwnd))) return Window::PreTranslateMessage(msg);
  switch (static_cast<int>(msg.wParam)) {
    case VK_TAB:
      AddToHistory();
      break;
    case VK_END:
    case VK_HOME:
      edit::SwapHomeAndEnd(msg, inputMode_);
      break;
    case VK_DOWN:
      // Listeners are told before the list opens, and returning true keeps the key from the
      // engine.
      Inform(kDownKey);
      PostMessage(WM_OPEN_DROPDOWN);
      return true;
    default:
      break;
  }
  return Window::PreTranslateMessage(msg);
}

LRESULT KxEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_OPEN_DROPDOWN:
      RunDropDown();
      return 0;
    case WM_SUPEREDIT_NOTIFY:
      OnSuperEditNotify(static_cast<int>(wParam));
      return 0;
    case WM_LIST_NOTIFY:
      OnListNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_HISTORY_NOTIFY:
      if (wParam == 8) Inform(kHistoryEntry);
      return 0;
    case WM_VIEW_NOTIFY:
      OnViewNotify(static_cast<int>(wParam), lParam);
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabEdit*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    case WM_CREATE: {
      const LRESULT r = Window::WindowProc(msg, wParam, lParam);
      // From here on the setters for the list layout and skin are locked; a failed creation, -1,
      // leaves them open.
      if (r != -1) created_ = true;
      return r;
    }
    case WM_LBUTTONDOWN:
      Window::WindowProc(msg, wParam, lParam);
      OnButtonDown();
      return 0;
    case WM_MOUSEMOVE:
      OnButtonMove(p);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(p);
      return 0;
    case WM_KILLFOCUS:
      // Passing the focus on to the engine takes it from this window at once, so the loss is not
      // reported.
      return 0;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SETFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      edit::PassFocus(*inner_, focusMode_ != 0);
      return 0;
    case WM_SIZE:
      Window::WindowProc(msg, wParam, lParam);
      // A pooled box without an item has no layout to apply, and a size can arrive while this
      // window is being created, before the engine has its own window.
      if ((!pooled_ || Item()) && inner_->IsAlive()) {
        const RECT r = EditRect();
        inner_->MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
      }
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
