/*
 * Runs a window that is a shell around one KxEditor child: messages and calls come in here, and
 * the text work is done by the child. The shell itself keeps the frame, the margins, the
 * background colour and the font number, because it paints the border area and needs the font for
 * the markup. The editor is made on WM_CREATE and freed on WM_DESTROY. In between, attaching an
 * item takes its state into the editor and detaching hands the state back, so the text lives in
 * one place at a time. Layout derives the editor's rectangle from the client area, the frame and
 * the margins.
 */
#include "edit/kxeditwin.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/convertercodes.h"
#include "foundation/kxdraw.h"
#include "foundation/latinorder.h"
#include "platform/focus.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxtoolkitmessages.h"

namespace {

// MakeMarkup leaves this byte out of its output, though the byte still takes part in choosing the
// face.
constexpr std::uint8_t kDroppedFromMarkup = 0xC4;
constexpr int kMarkupCode = foundation::kCodePrint;

struct MarkupPair {
  const char* glyphs;
  const char* latin;
};
// The order matters, because PairOf indexes the table by font number. Both halves of a pair share
// the fs number, while the gs number differs in the third and fourth pairs.
constexpr MarkupPair kMarkupPairs[] = {
    {"\\fa0@\\fs11@\\gs60@", "\\fa14@\\fs11@\\gs60@"}, {"\\fa0@\\fs12@\\gs70@", "\\fa14@\\fs12@\\gs70@"},
    {"\\fa0@\\fs16@\\gs80@", "\\fa14@\\fs16@\\gs70@"}, {"\\fa0@\\fs20@\\gs100@", "\\fa14@\\fs20@\\gs80@"},
    {"\\fa3@\\fs12@\\gs70@", "\\fa13@\\fs12@\\gs70@"}, {"\\fa3@\\fs18@\\gs80@", "\\fa13@\\fs18@\\gs80@"},
};

// Font 80, for example, gives 80 - 77 = 3, the same pair as font 74. A number outside 71..82 gets
// pair 0.
const MarkupPair& PairOf(int font) {
  // Fonts 71..76 and their bold twins 77..82 choose pairs 0..5.
  if (font >= 71 && font <= 76) return kMarkupPairs[font - 71];
  if (font >= 77 && font <= 82) return kMarkupPairs[font - 77];
  return kMarkupPairs[0];
}

}  // namespace

KxEditWin::KxEditWin() = default;

// The window is destroyed here, while the object is still a KxEditWin, so that WM_DESTROY reaches
// this class's WindowProc and frees the editor there.
KxEditWin::~KxEditWin() {
  if (IsAlive()) DestroyWindow();
}

bool KxEditWin::Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) {
  return Window::Create("", "", style | platform::WS_CHILD | platform::WS_VISIBLE, rect, parent, id);
}

platform::LRESULT KxEditWin::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  using namespace platform;
  switch (msg) {
    case WM_CREATE: {
      // The base goes first: if it refuses the creation, no editor is made for a window that will
      // not exist.
      if (Window::WindowProc(msg, wParam, lParam) == -1) return -1;
      editor_ = std::make_unique<KxEditor>();
      // The 10 by 10 rectangle is provisional; Layout gives the editor its real place on the next
      // size change or attach.
      editor_->Create({0, 0, 10, 10}, this, kEditorId);
      return 0;
    }
    case WM_DESTROY:
      // The base handles the message while the editor object still exists. After the reset editor_
      // is null, which the handlers and Layout test for.
      Window::WindowProc(msg, wParam, lParam);
      editor_.reset();
      return 0;
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<DC*>(wParam));
      return 1;
    case WM_SETFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      if (editor_) editor_->SetFocus();
      return 0;
    case WM_SIZE:
      Window::WindowProc(msg, wParam, lParam);
      // A minimized window has no useful client area, so the editor keeps the rectangle it had.
      if (wParam != SIZE_MINIMIZED) Layout();
      return 0;
    case WM_SCROLL_NOTIFY:
      if (editor_) editor_->OnScrollNotify(wParam, lParam);
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabItem*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach(reinterpret_cast<KxTabItem*>(lParam));
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

void KxEditWin::PaintBackground(platform::DC* dc) {
  const platform::RECT client = GetClientRect();
  // The fill covers the margins too, which the editor does not reach; the frame is then drawn over
  // its edge.
  dc->FillSolidRect(client, background_);
  if (frameStyle_ == 1) {
    KxDrawFrameRect(dc, client, foundation::kBlack, foundation::kBlack);
  } else if (frameStyle_ == 2) {
    // Two rings of one pixel each, the second one pixel further in, make up the width of 2 that
    // FrameWidth reports for this style.
    KxDrawFrameRect(dc, client, foundation::kDarkGrey, foundation::kWhite);
    KxDrawFrameRect(dc, {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, foundation::kBlack,
                    foundation::kLightGrey);
  }
}

// With a client area of 200 by 100, a frame of 2 and margins of 5, inner_ becomes {2, 2, 198, 98}
// and the editor gets {7, 7, 193, 93}, that is 186 by 86. inner_ leaves out the frame but not the
// margins; SetMargins checks against it.
void KxEditWin::Layout() {
  if (!editor_ || !IsAlive()) return;
  const platform::RECT client = GetClientRect();
  const int f = FrameWidth();
  inner_ = {f, f, client.Width() - f, client.Height() - f};
  const platform::RECT r{inner_.left + margins_.left, inner_.top + margins_.top, inner_.right - margins_.right,
                         inner_.bottom - margins_.bottom};
  // Margins wider than a small window would give a negative size, so each side stops at 0.
  editor_->MoveWindow(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0), true);
}

void KxEditWin::OnAttach(KxTabItem* item) {
  auto* editorItem = dynamic_cast<edit::EditorItem*>(item);
  if (!editorItem || !editor_) return;
  editor_->StopAutoScroll();
  edit::EditorState state = editorItem->TakeState();
  // Colour and font are copied out before the state is moved into the editor below; afterwards
  // state must not be read.
  background_ = state.bgColor;
  font_ = state.font;
  frameStyle_ = editorItem->FrameStyle();
  margins_ = editorItem->GetMargins();
  editor_->Attach(std::move(state), item, editorItem);
  const platform::RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  // A move that keeps the size need not send WM_SIZE, yet the new item may bring another frame or
  // other margins, so the layout is done explicitly.
  if (IsAlive()) Layout();
  editor_->ClampCaret();
  editor_->Invalidate();
}

void KxEditWin::OnDetach(KxTabItem* item) {
  auto* editorItem = dynamic_cast<edit::EditorItem*>(item);
  if (!editor_) return;
  editor_->StopAutoScroll();
  edit::EditorState state = editor_->Detach();
  // The margins travel back with the state because SetMargins may have changed them since the
  // attach.
  if (editorItem) editorItem->ReturnState(std::move(state), margins_);
}

// ---- Forwarders ----

int KxEditWin::InsertText(const char* text, bool reverseLines) { return editor_->InsertText(text, reverseLines); }
// The forwarders use editor_ without a test, so they may be called only between WM_CREATE and
// WM_DESTROY.
int KxEditWin::Copy() { return editor_->Copy(); }
int KxEditWin::Cut() { return editor_->Cut(); }
int KxEditWin::Clear() { return editor_->Clear(); }
int KxEditWin::Paste() { return editor_->Paste(); }
void KxEditWin::SetLanguageLatin() { editor_->SetLanguageLatin(); }
void KxEditWin::SetLanguageFarsi() { editor_->SetLanguageFarsi(); }
bool KxEditWin::GetModify() const { return editor_->GetModify(); }
int KxEditWin::Find(const char* text, bool wrap) { return editor_->Find(text, wrap); }
int KxEditWin::Find(const edit::LetteredText& text, bool wrap) { return editor_->Find(text, wrap); }
edit::LetteredText KxEditWin::GetLetteredText() const { return editor_->GetLetteredText(); }
int KxEditWin::GetText(char* buffer, int size) const { return editor_->GetText(buffer, size); }
void KxEditWin::GetCaretPos(int& column, int& line) const { editor_->GetCaretPos(column, line); }
int KxEditWin::GetSelText(char* buffer, int size) const { return editor_->GetSelText(buffer, size); }
int KxEditWin::LoadFile(const char* name, int code, bool reverseLines) {
  return editor_->LoadFile(name, code, reverseLines);
}
int KxEditWin::SaveFile(const char* name, int code, bool reverseLines, KxEditor::FileForm form, edit::Unkept unkept) {
  return editor_->SaveFile(name, code, reverseLines, form, unkept);
}
void KxEditWin::NewFile() { editor_->NewFile(); }
int KxEditWin::SendKey(int key) { return editor_->SendKey(key); }
int KxEditWin::Replace(const char* find, const char* replacement) { return editor_->Replace(find, replacement); }
int KxEditWin::ReplaceAll(const char* find, const char* replacement) { return editor_->ReplaceAll(find, replacement); }
int KxEditWin::Replace(const edit::LetteredText& find, const edit::LetteredText& replacement) {
  return editor_->Replace(find, replacement);
}
int KxEditWin::ReplaceAll(const edit::LetteredText& find, const edit::LetteredText& replacement) {
  return editor_->ReplaceAll(find, replacement);
}
void KxEditWin::SelectAll() { editor_->SelectAll(); }
int KxEditWin::SetBufferScope(int n) { return editor_->SetBufferScope(n); }
void KxEditWin::SetDragCursor(int id) { editor_->SetDragCursor(id); }
int KxEditWin::SetAvoidRect(int left, int top, int right, int bottom) {
  return editor_->SetAvoidRect({left, top, right, bottom});
}

void KxEditWin::SetColors(KxColor text, KxColor background) {
  editor_->SetColors(text, background);
  // This window paints the margins itself and so needs its own copy of the background colour, kept
  // equal to the editor's.
  background_ = background;
  Invalidate();
}

void KxEditWin::SetSelColors(KxColor text, KxColor background) {
  editor_->SetSelColors(text, background);
  editor_->Invalidate();
}

void KxEditWin::SetFont(int font) {
  editor_->SetFontNumber(font);
  Invalidate();
  // The copy is what GetMarkupText later passes to MakeMarkup to choose the pair.
  font_ = font;
}

// WM_SETFOCUS hands the focus on to the editor, so the child is the window to ask about.
bool KxEditWin::HasFocus() const { return editor_ && platform::GetFocus() == editor_.get(); }

// ---- Own operations ----

bool KxEditWin::SetMargins(int left, int right, int top, int bottom) {
  // At least one pixel must remain: with an inner width of 196, margins of 100 and 95 pass but 100
  // and 96 do not. Before the first Layout inner_ is empty, so even zero margins are refused.
  if (left + right >= inner_.Width() || top + bottom >= inner_.Height()) return false;
  margins_ = {left, right, top, bottom};
  Layout();
  return true;
}

void KxEditWin::SetWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  editor_->MoveWindow(inner_.left, inner_.top, inner_.Width(), inner_.Height(), true);
  editor_->SetWordWrap(on);
  editor_->SetFocus();
}

// Walks the bytes once and writes a face code wherever the text passes from Latin to other bytes
// or back. With font 71, a Latin run followed by another run gives \fa14@\fs11@\gs60@, the run,
// \fa0@\fs11@\gs60@, then the other run. Even an empty text gets the opening code.
std::string KxEditWin::MakeMarkup(std::string_view text, int font) {
  const MarkupPair& pair = PairOf(font);
  // The digits of a Latin run print in the Latin face, as the screen draws
  // them: «12.DOC» and «draft 2» keep their Latin digits on paper too.
  const std::vector<bool> runDigits = glyph::LatinRunDigits(text);
  auto isLatin = [&](std::size_t i) {
    // runDigits may come back empty, so it is tested before being indexed.
    return edit::IsLatinLetter(edit::Byte(text[i])) || (!runDigits.empty() && runDigits[i]);
  };
  std::string out;
  out.reserve(text.size() + 64);
  bool latin = !text.empty() && isLatin(0);
  out += latin ? pair.latin : pair.glyphs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t b = edit::Byte(text[i]);
    // A new line starts over in the glyph face, so one that begins with a Latin letter carries two
    // codes in a row. A line feed at the very end has no line to open and takes the ordinary path
    // below.
    if (b == edit::kLF && i + 1 < text.size()) {
      out += '\n';
      latin = false;
      out += pair.glyphs;
      continue;
    }
    if (isLatin(i) && !latin) {
      out += pair.latin;
      latin = true;
    } else if (!isLatin(i) && latin) {
      out += pair.glyphs;
      latin = false;
    }
    if (b != kDroppedFromMarkup) out += static_cast<char>(b);
  }
  return out;
}

int KxEditWin::GetMarkupText(char* buffer, int size, bool selectionOnly) {
  if (!editor_) return 0;
  std::string source;
  if (selectionOnly) {
    // The count includes the closing zero: a selection of 5 bytes reports 6, the string is sized
    // to 6 for the copy and then cut back to 5. With nothing selected source stays empty.
    const int n = editor_->GetSelText(nullptr, 0);
    if (n > 0) {
      source.resize(static_cast<std::size_t>(n));
      editor_->GetSelText(source.data(), n);
      source.resize(static_cast<std::size_t>(n - 1));
    }
  } else {
    source.assign(editor_->Text());
  }
  std::string converted;
  editor_->OwnConverter().Convert(MakeMarkup(source, font_), converted, kMarkupCode, toolkit::InterfaceDigitVariant(),
                                  0, 0);
  const int length = static_cast<int>(converted.size());
  if (buffer && size >= length) std::memcpy(buffer, converted.c_str(), converted.size() + 1);
  return length;
}
