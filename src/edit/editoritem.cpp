/*
 * Keeps an editor's state while no window shows it, and passes commands on while one does. The
 * state sits in st_ and margins_: the constructor fills in the basics, ReadCommonProfile lays the
 * saved values over them, and SetupScrollBars takes the word wrap from there. TakeState lends the
 * state to a window and ReturnState takes it back, so in between the window's copy is the one that
 * counts. The colour, font and cursor setters write to st_ and also to a live window; the editing
 * commands do nothing without one.
 */
#include "edit/editoritem.h"

#include <algorithm>
#include <cassert>

#include "edit/kxeditwin.h"
#include "platform/profile.h"
#include "toolkit/kxtabscrollbar.h"

namespace edit {
namespace {

constexpr int kMaxSize = 16384;

int InRange(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

}  // namespace

int ClampProfileFont(int font) { return InRange(font, 0, 95, KxEditor::kDefaultFont); }

EditorItem::EditorItem(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
                       KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int frameStyle, bool singleLine,
                       bool leftToRight, KxColor background, KxColor text)
    : KxTabItem(bank, left, top, right, bottom, name, id, nullptr),
      frameStyle_(frameStyle),
      vbar_(vertical),
      hbar_(horizontal) {
  assert(vertical && horizontal);
  st_.singleLine = singleLine;
  st_.leftToRight = leftToRight;
  st_.bgColor = background;
  st_.fgColor = text;
  st_.xSize = right - left;
  st_.ySize = bottom - top;
}

EditorItem::~EditorItem() {
  // A window still lent hands the text back before the item goes.
  if (GetWindow()) DetachStandard(true);
}

// Reads over what st_ already holds: singleLine decides the default of the word wrap, and the
// sizes and the text and background colours are their own defaults, so the constructor's values
// must be in place first.
void EditorItem::ReadCommonProfile(bool leftToRightDefault) {
  const platform::Profile& p = platform::AppProfile();
  const std::string s = ProfileSection();
  st_.focuse = p.GetInt(s, "Focuse", 0) != 0;
  st_.hasScope = p.GetInt(s, "Has scope buffer", 0) != 0;
  st_.setEndLineChar = p.GetInt(s, "SetEndLineChar", 0) != 0;
  st_.wordWrap = p.GetInt(s, "WordWrap", st_.singleLine ? 0 : 1) != 0;
  st_.bufferScope = std::max(0, p.GetInt(s, "Buffer Scope", 0));
  st_.font = ClampProfileFont(p.GetInt(s, "Font", KxEditor::kDefaultFont));
  st_.keyboardType = InRange(p.GetInt(s, "KeyBord Type", 0), 0, 1, 0);
  margins_.left = InRange(p.GetInt(s, "LeftMargin", 0), 0, kMaxSize, 0);
  margins_.right = InRange(p.GetInt(s, "RightMargin", 0), 0, kMaxSize, 0);
  margins_.top = InRange(p.GetInt(s, "TopMargin", 0), 0, kMaxSize, 0);
  margins_.bottom = InRange(p.GetInt(s, "BottomMargin", 0), 0, kMaxSize, 0);
  // A stored size out of range counts as missing: 20000 in the profile leaves a width of 600 at
  // 600, while 16384 is still taken.
  st_.xSize = InRange(p.GetInt(s, "XSize", st_.xSize), 0, kMaxSize, st_.xSize);
  st_.ySize = InRange(p.GetInt(s, "YSize", st_.ySize), 0, kMaxSize, st_.ySize);
  // Colours are stored as signed numbers. The casts there and back keep all 32 bits, so a colour
  // with the top bit set comes back the same.
  st_.bgColor = KxColor(static_cast<std::uint32_t>(p.GetInt(s, "BGColor", static_cast<int>(st_.bgColor.Value()))));
  st_.fgColor = KxColor(static_cast<std::uint32_t>(p.GetInt(s, "FGColor", static_cast<int>(st_.fgColor.Value()))));
  st_.selBgColor = KxColor(static_cast<std::uint32_t>(p.GetInt(s, "SelBGColor", 0)));
  st_.selFgColor =
      KxColor(static_cast<std::uint32_t>(p.GetInt(s, "SelFGColor", static_cast<int>(foundation::kWhite.Value()))));
  st_.dragCursor = p.GetInt(s, "DragCursor", 0);
  // The profile's number: English types Latin, any other number Persian.
  const int stored =
      p.GetInt(s, "Language", static_cast<int>(leftToRightDefault ? Keyboard::Latin : Keyboard::Persian));
  st_.language =
      foundation::LanguageFromStored(stored) == foundation::Language::English ? Keyboard::Latin : Keyboard::Persian;
}

void EditorItem::WriteCommonProfile() const {
  platform::Profile& p = platform::AppProfile();
  const std::string s = ProfileSection();
  // An item without a section name has no place in the profile, so nothing is written for it.
  if (s.empty()) return;
  // Lives to the end of the function, so it spans all the writes below.
  platform::Profile::Batch batch(p);
  p.WriteInt(s, "Focuse", st_.focuse);
  p.WriteInt(s, "Has scope buffer", st_.hasScope);
  p.WriteInt(s, "SetEndLineChar", st_.setEndLineChar);
  p.WriteInt(s, "WordWrap", st_.wordWrap);
  p.WriteInt(s, "Buffer Scope", st_.bufferScope);
  p.WriteInt(s, "Font", st_.font);
  p.WriteInt(s, "KeyBord Type", st_.keyboardType);
  p.WriteInt(s, "LeftMargin", margins_.left);
  p.WriteInt(s, "RightMargin", margins_.right);
  p.WriteInt(s, "TopMargin", margins_.top);
  p.WriteInt(s, "BottomMargin", margins_.bottom);
  p.WriteInt(s, "XSize", st_.xSize);
  p.WriteInt(s, "YSize", st_.ySize);
  p.WriteInt(s, "BGColor", static_cast<int>(st_.bgColor.Value()));
  p.WriteInt(s, "FGColor", static_cast<int>(st_.fgColor.Value()));
  p.WriteInt(s, "SelBGColor", static_cast<int>(st_.selBgColor.Value()));
  p.WriteInt(s, "SelFGColor", static_cast<int>(st_.selFgColor.Value()));
  p.WriteInt(s, "DragCursor", st_.dragCursor);
  p.WriteInt(s, "Language", static_cast<int>(st_.language));
  p.WriteInt(s, "LastPrevLeter", st_.lastPrevLeter);
}

// Needs the final wordWrap, since that alone chooses the horizontal range: none with wrapping,
// else the whole kUnwrappedSpan with the bar set to its far end. The vertical bar starts with an
// empty range either way.
void EditorItem::SetupScrollBars() {
  vbar_->SetRange(0, 0, true);
  vbar_->SetPos(0, false);
  vbar_->SetLineSize(0);
  vbar_->SetPageSize(0);
  if (st_.wordWrap) {
    hbar_->SetRange(0, 0, true);
  } else {
    hbar_->SetRange(0, KxEditor::kUnwrappedSpan, true);
    hbar_->SetPos(KxEditor::kUnwrappedSpan, false);
  }
  hbar_->SetLineSize(10);
  hbar_->SetPageSize(50);
  vbar_->AddItemListener(this);
  hbar_->AddItemListener(this);
}

int EditorItem::AddInform(platform::Window* target, std::uint16_t mask) {
  listeners_.AddWindow(target, mask);
  return 1;
}

int EditorItem::AddInform(KxTabItem* target, std::uint16_t mask) {
  listeners_.AddItem(target, mask);
  return 1;
}

void EditorItem::Inform(int event) {
  // The pointer travels as an EditorItem*, so a listener must cast lParam back to just that type;
  // with two base classes, another base may lie at another address.
  listeners_.Notify(WM_EDITOR_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}

// Gives null both without a window and with one of another class, which is why the calls below
// test it each time.
KxEditWin* EditorItem::Window() const { return dynamic_cast<KxEditWin*>(GetWindow()); }

// Moves the state out, so until ReturnState the text must not be looked for in st_.
EditorState EditorItem::TakeState() { return std::move(st_); }

void EditorItem::ReturnState(EditorState state, const Margins& margins) {
  // The item keeps its own frame, background image and image origin.
  KxImage* image = st_.backImage;
  const int orgX = st_.imageOrgX, orgY = st_.imageOrgY;
  // The line mode is the item's own too: whatever the returned state says of it is dropped.
  const bool singleLine = st_.singleLine;
  st_ = std::move(state);
  st_.backImage = image;
  st_.imageOrgX = orgX;
  st_.imageOrgY = orgY;
  st_.singleLine = singleLine;
  margins_ = margins;
}

int EditorItem::Copy() { return Window() ? Window()->Copy() : 0; }
int EditorItem::Cut() { return Window() ? Window()->Cut() : 0; }
int EditorItem::Paste() { return Window() ? Window()->Paste() : 0; }
int EditorItem::Clear() { return Window() ? Window()->Clear() : 0; }
int EditorItem::SendKey(int key) { return Window() ? Window()->SendKey(key) : 0; }
// Without a window 0 comes back and the buffer is left untouched, so a caller must not read it
// then.
int EditorItem::GetText(char* buffer, int size) { return Window() ? Window()->GetText(buffer, size) : 0; }
int EditorItem::GetSelText(char* buffer, int size) { return Window() ? Window()->GetSelText(buffer, size) : 0; }
int EditorItem::GetMarkupText(char* buffer, int size, bool selectionOnly) {
  return Window() ? Window()->GetMarkupText(buffer, size, selectionOnly) : 0;
}
int EditorItem::Find(const char* text, bool wrap) { return Window() ? Window()->Find(text, wrap) : 0; }
int EditorItem::Replace(const char* find, const char* replacement) {
  return Window() ? Window()->Replace(find, replacement) : 0;
}
int EditorItem::ReplaceAll(const char* find, const char* replacement) {
  return Window() ? Window()->ReplaceAll(find, replacement) : 0;
}
int EditorItem::Find(const LetteredText& text, bool wrap) { return Window() ? Window()->Find(text, wrap) : 0; }
int EditorItem::Replace(const LetteredText& find, const LetteredText& replacement) {
  return Window() ? Window()->Replace(find, replacement) : 0;
}
int EditorItem::ReplaceAll(const LetteredText& find, const LetteredText& replacement) {
  return Window() ? Window()->ReplaceAll(find, replacement) : 0;
}
LetteredText EditorItem::GetLetteredText() { return Window() ? Window()->GetLetteredText() : LetteredText{}; }
void EditorItem::SelectAll() {
  if (Window()) Window()->SelectAll();
}
int EditorItem::SetAvoidRect(int left, int top, int right, int bottom) {
  return Window() ? Window()->SetAvoidRect(left, top, right, bottom) : 0;
}

// Both copies change, so the colours hold with or without a window. A later ReturnState replaces
// the item's copy with the one handed back.
void EditorItem::SetColors(KxColor text, KxColor background) {
  st_.fgColor = text;
  st_.bgColor = background;
  if (Window()) Window()->SetColors(text, background);
}

void EditorItem::SetSelColors(KxColor text, KxColor background) {
  st_.selFgColor = text;
  st_.selBgColor = background;
  if (Window()) Window()->SetSelColors(text, background);
}

void EditorItem::SetFont(int font) {
  st_.font = font;
  if (Window()) Window()->SetFont(font);
}

void EditorItem::SetDragCursor(int id) {
  st_.dragCursor = id;
  if (Window()) Window()->SetDragCursor(id);
}

bool EditorItem::SetMargins(int left, int right, int top, int bottom) {
  // With a window the check and the change are the window's, and margins_ stays as it was until
  // ReturnState sets it.
  if (KxEditWin* w = Window()) return w->SetMargins(left, right, top, bottom);
  // Some room must stay between the margins: at a width of 600, 300 and 299 pass, while 300 and
  // 300 are refused and the old margins stay.
  if (left + right >= st_.xSize || top + bottom >= st_.ySize) return false;
  margins_ = {left, right, top, bottom};
  return true;
}

bool EditorItem::HasFocus() { return Window() && Window()->HasFocus(); }

}  // namespace edit
