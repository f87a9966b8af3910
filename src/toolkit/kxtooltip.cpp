/*
 * Decides from relayed messages when a tip appears, where it goes and how its text is drawn.
 * RelayEvent drives it: a mouse move looks up the tool under the pointer and restarts the show
 * timer, while a key or button cancels. WM_TIMER then calls ShowTip and starts the hide timer,
 * whose end calls Hide. FindTool leaves the tool's text and screen rectangle in members that
 * ShowTip and Paint read later. Create has to come first, since RelayEvent ignores messages while
 * the window is not alive.
 */
#include "toolkit/kxtooltip.h"

#include <algorithm>

#include "foundation/kxfontmanager.h"
#include "platform/caret.h"
#include "platform/sysmetrics.h"
#include "platform/windowclass.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

KxToolTip::KxToolTip(int persianFont, int englishFont, foundation::Language language, int placement)
    : language_(language), persianFont_(persianFont), englishFont_(englishFont), placement_(placement) {}

KxToolTip::~KxToolTip() {
  // Clears the shared pointer only if it still points here, so that another tooltip registered
  // since stays in use.
  if (toolkit::Services::Get().toolTip == this) toolkit::Services::Get().toolTip = nullptr;
}

bool KxToolTip::Create(Window* owner, DWORD extraStyle) {
  LoadFonts();
  WindowClass wc;
  wc.name = kClassName;
  wc.style = CS_SAVEBITS;
  wc.background = Brush::Solid(kBackground);
  RegisterClass(wc);
  const bool ok =
      // Above every other window, as tips are.
      Window::Create(kClassName, "", WS_POPUP | WS_BORDER | extraStyle, {-100, -100, -90, -90}, nullptr, 0,
                     WS_EX_TOPMOST, owner);
  if (ok) owner_ = owner;
  return ok;
}

int KxToolTip::FontNumberOf(std::size_t segment) const {
  // Even segments use the interface language, odd ones the other script. In English, segment 0
  // gives true == true, so English, and segment 1 gives true == false, so Persian; in another
  // language the two swap.
  const bool english = (language_ == foundation::Language::English) == (segment % 2 == 0);
  return english ? englishFont_ : persianFont_;
}

foundation::Language KxToolTip::FontLanguageOf(std::size_t segment) const {
  const bool english = (language_ == foundation::Language::English) == (segment % 2 == 0);
  return english ? foundation::Language::English : foundation::TextLanguageOf(language_);
}

void KxToolTip::LoadFonts() {
  const toolkit::Services& services = toolkit::Services::Get();
  // Two records serve all segments, as FontOf picks by parity, so a change of number or language
  // has to load both again.
  services.LoadFont(FontNumberOf(0), FontLanguageOf(0), first_);
  services.LoadFont(FontNumberOf(1), FontLanguageOf(1), second_);
}

void KxToolTip::SetFonts(int persianFont, int englishFont) {
  persianFont_ = persianFont;
  englishFont_ = englishFont;
  LoadFonts();
}

void KxToolTip::SetLanguage(foundation::Language language) {
  language_ = language;
  LoadFonts();
}

void KxToolTip::SetDelayTime(int type, int ms) {
  if (type == 1) initialDelay_ = ms;
  if (type == 2) autoPopDelay_ = ms;
  if (type == 3) reshowDelay_ = ms;
}

KxToolTipAttr* KxToolTip::Find(Window* window, int id) {
  for (KxToolTipAttr& tool : tools_)
    if (tool.window == window && tool.id == id) return &tool;
  return nullptr;
}

int KxToolTip::AddTool(Window* window, const char* text, const RECT* rect, int id) {
  // FindTool answers 0 for no tool, so a tool with that id could not be told from a miss.
  if (id == 0) return 0;
  KxToolTipAttr tool;
  tool.window = window;
  tool.text = text ? text : "";
  tool.rect = rect ? *rect : RECT{-1, 0, 0, 0};
  tool.id = id;
  tools_.push_back(std::move(tool));
  return 1;
}

void KxToolTip::DelTool(Window* window, int id) {
  for (auto it = tools_.begin(); it != tools_.end(); ++it)
    if (it->window == window && it->id == id) {
      // The erase invalidates the iterator, so the loop must stop here; a duplicate with the same
      // window and id stays.
      tools_.erase(it);
      break;
    }
  if (currentWindow_ == window && currentId_ == id) {
    currentWindow_ = nullptr;
    hasText_ = false;
  }
}

void KxToolTip::UpdateTipText(const char* text, Window* window, int id) {
  if (KxToolTipAttr* tool = Find(window, id)) tool->text = text ? text : "";
}

void KxToolTip::SetToolRect(const RECT* rect, Window* window, int id) {
  if (KxToolTipAttr* tool = Find(window, id)) tool->rect = rect ? *rect : RECT{-1, 0, 0, 0};
}

int KxToolTip::FindTool(const MSG& msg) {
  for (const KxToolTipAttr& tool : tools_) {
    Window* w = tool.window ? tool.window : owner_;
    if (!w || !IsWindow(w)) continue;
    bool match = false;
    // The test uses a copy in screen coordinates, so the stored client rectangle stays right when
    // the window moves.
    RECT r = tool.rect;
    if (tool.rect.left == -1)
      r = w->GetWindowRect();
    else
      w->ClientToScreen(r);
    if (msg.hwnd == w)
      match = tool.rect.left == -1 || r.Contains(msg.pt);
    else if (msg.hwnd == this)
      match = r.Contains(msg.pt);
    if (match) {
      // The first match wins, so of overlapping tools the one added first is shown.
      toolRect_ = r;
      currentWindow_ = w;
      currentText_ = tool.text;
      hasText_ = true;
      return tool.id;
    }
  }
  currentWindow_ = nullptr;
  hasText_ = false;
  return 0;
}

void KxToolTip::UpdateState(const MSG& msg) {
  const int id = FindTool(msg);
  const bool changed = id != currentId_;
  // A changed id arms the tip again. WM_TIMER disarms it once shown, so a tip that timed out does
  // not return while the pointer stays on the same tool.
  if (changed) armed_ = true;
  currentId_ = id;
  hideNow_ = changed && shown_;
  // shown_ is still true on the move that hides the old tip, so a new tool's timer starts with the
  // next move.
  start_ = hasText_ && !shown_ && armed_ && !buttonDown_;
}

void KxToolTip::CancelForInput(UINT message) {
  KillTimer(kShowTimer);
  if (shown_) {
    KillTimer(kHideTimer);
    Hide();
  }
  if (message == WM_LBUTTONDOWN) buttonDown_ = true;
  if (message == WM_LBUTTONUP) buttonDown_ = false;
}

void KxToolTip::RelayEvent(const MSG& msg) {
  if (!IsAlive()) return;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      CancelForInput(msg.message);
      return;
    case WM_MOUSEMOVE: {
      if (IsWindowVisible() && GetWindowRect().Contains(msg.pt)) {
        CancelForInput(msg.message);
        return;
      }
      // Each move restarts the delay, so the tip appears only after the pointer has rested.
      KillTimer(kShowTimer);
      x_ = msg.pt.x + 9;
      y_ = msg.pt.y + 17;
      UpdateState(msg);
      if (hideNow_) {
        KillTimer(kHideTimer);
        Hide();
      }
      // A negative delay would turn into a huge unsigned one, so it becomes 0.
      if (start_) SetTimer(kShowTimer, static_cast<std::uint32_t>(std::max(0, initialDelay_)));
      return;
    }
    default:
      return;
  }
}

std::vector<std::string> KxToolTip::Segments(const std::string& text) {
  std::vector<std::string> segments(1);
  for (char ch : text) {
    if (ch == '\\') {
      // Nine backslashes make the ten segments allowed, and a tenth ends the text. Surplus
      // characters of one segment are dropped without touching the next.
      if (static_cast<int>(segments.size()) == kMaxSegments) break;
      segments.emplace_back();
    } else if (static_cast<int>(segments.back().size()) < kMaxSegmentLength) {
      segments.back().push_back(ch);
    }
  }
  return segments;
}

void KxToolTip::Hide() {
  ShowWindow(SW_HIDE);
  SetWindowPos(nullptr, -100, -100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  if (HWND caretOwner = GetCaretState().owner) ShowCaret(caretOwner);
  shown_ = false;
}

void KxToolTip::ShowTip() {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (HWND caretOwner = GetCaretState().owner) HideCaret(caretOwner);
  const std::vector<std::string> segments = Segments(hasText_ ? currentText_ : std::string());
  int width = 0, height = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    width += toolkit::TextWidth(segments[i], FontOf(i), FontLanguageOf(i));
    height = std::max(height, static_cast<int>(FontOf(i).height));
  }
  int x = x_, y = y_;
  // The window is 8 larger than the text in both directions. For a tool from 100 to 200 and a text
  // 52 wide, x is (300 - 52 - 8) / 2 = 120, and the tip of 60 spans 120 to 180.
  if (placement_ == kUnderTool) {
    // Centred under the tool, above it where the screen ends below.
    x = (toolRect_.left + toolRect_.right - width - 8) / 2;
    y = toolRect_.bottom + 2;
    if (y + height + 8 > screenHeight) y = toolRect_.top - height - 8 - 2;
    x = std::clamp(x, 0, std::max(0, screenWidth - width - 8));
    y = std::max(y, 0);
  } else {
    if (x + width + 8 > screenWidth - 15) x = screenWidth - width - 18;
    if (x < 0) x = 0;
    // y_ lies 17 below the pointer, so the flipped tip ends just above it: on a screen 600 high,
    // pointer 590 and height 20 give y 607, then top 561 and bottom 589.
    if (y + height + 8 > screenHeight - 15) y = y - height - 26;
    if (y < 0) y = 0;
    x -= 10;
  }
  ShowWindow(SW_HIDE);
  SetWindowPos(nullptr, x, y, width + 8, height + 8, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNA);
  Paint();
}

void KxToolTip::Paint() {
  auto dc = GetDC();
  const RECT client = GetClientRect();
  dc->FillSolidRect(client, kBackground);
  if (!hasText_ || currentText_.empty()) return;
  const std::vector<std::string> segments = Segments(currentText_);
  int total = 0;
  // The tallest font sets the line height: beside a font of 20, one of 16 starts at 2 + (20 - 16)
  // / 2 = 4.
  for (std::size_t i = 0; i < segments.size(); ++i) total = std::max(total, static_cast<int>(FontOf(i).height));
  dc->SetBkColor(kBackground);
  int left = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const KxFontRecord& font = FontOf(i);
    const int segmentWidth = toolkit::TextWidth(segments[i], font, FontLanguageOf(i));
    const int lead = i == 0 ? 2 : 0;
    const int pad = i + 1 == segments.size() ? 8 : 0;
    const RECT box{left, client.top, left + segmentWidth + lead + pad, client.bottom};
    toolkit::TextOut(dc.get(), left + lead, 2 + (total - font.height) / 2, segments[i], font, FontLanguageOf(i), &box);
    left += segmentWidth + lead;
  }
}

LRESULT KxToolTip::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kShowTimer) {
        KillTimer(kShowTimer);
        SetTimer(kHideTimer, static_cast<std::uint32_t>(std::max(0, autoPopDelay_)));
        ShowTip();
        shown_ = true;
        armed_ = false;
      } else if (wParam == kHideTimer) {
        KillTimer(kHideTimer);
        if (shown_) Hide();
      }
      return 0;
    case WM_PAINT:
      if (shown_) {
        // This pair only marks the window as painted; Paint draws the whole client area through
        // its own DC.
        PAINTSTRUCT ps;
        BeginPaint(ps);
        EndPaint(ps);
        Paint();
        return 0;
      }
      return DefWindowProc(msg, wParam, lParam);
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
