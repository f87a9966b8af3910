#pragma once
// A window: a node of the window tree that receives messages through its
// WindowProc. The object is made by its owner in code; Create makes the
// window live and DestroyWindow ends it (the object stays unless its
// PostNcDestroy deletes it). Top-level windows own the surface that they
// and their children draw on; the screen composites those surfaces.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/lifetoken.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/styles.h"
#include "platform/windowclass.h"

namespace platform {

struct PAINTSTRUCT {
  DC* hdc = nullptr;
  bool fErase = false;
  RECT rcPaint{};
};

using TIMERPROC = std::function<void(HWND, UINT, std::uintptr_t, std::uint32_t)>;

// Special z-order places for SetWindowPos.
inline Window* const HWND_TOP = nullptr;
extern Window* const HWND_BOTTOM;
extern Window* const HWND_TOPMOST;
extern Window* const HWND_NOTOPMOST;

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // rect is in the parent's client coordinates (screen for top-level
  // windows). Returns false when WM_CREATE answers -1.
  bool Create(std::string_view className, std::string_view text, DWORD style, const RECT& rect, Window* parent,
              int id = 0, DWORD exStyle = 0, Window* owner = nullptr);
  bool DestroyWindow();
  bool IsAlive() const { return live_; }
  // Ends with the object; WindowRef watches it.
  const LifeToken& Life() const { return life_; }
  HWND GetSafeHwnd() { return live_ ? this : nullptr; }

  // The message handler; the default handling is DefWindowProc.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Looks at a message before it is translated and dispatched; true
  // means it was handled.
  virtual bool PreTranslateMessage(MSG& msg);
  // Called last, after the window is gone; self-managing windows delete
  // themselves here.
  virtual void PostNcDestroy() {}

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  // Tree.
  Window* GetParent() const { return parent_; }
  Window* GetOwner() const { return owner_; }
  Window* GetTopLevelParent();
  Window* SetParent(Window* parent);
  const std::vector<Window*>& Children() const { return children_; }
  Window* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return id_; }
  void SetDlgCtrlID(int id) { id_ = id; }
  bool IsChild(const Window* descendant) const;
  const WindowClass& Class() const { return *class_; }

  // State.
  DWORD GetStyle() const { return style_; }
  DWORD GetExStyle() const { return exStyle_; }
  bool ModifyStyle(DWORD remove, DWORD add);
  bool ModifyStyleEx(DWORD remove, DWORD add);
  const std::string& GetWindowText() const { return text_; }
  void SetWindowText(std::string_view text);
  bool ShowWindow(int cmd);
  bool IsWindowVisible() const;
  bool EnableWindow(bool enable);
  bool IsWindowEnabled() const { return live_ && !(style_ & WS_DISABLED); }

  // Geometry.
  bool MoveWindow(int x, int y, int w, int h, bool repaint = true);
  bool SetWindowPos(Window* insertAfter, int x, int y, int cx, int cy, unsigned flags);
  RECT GetWindowRect() const;  // screen
  RECT GetClientRect() const;  // client, origin 0, 0
  RECT GetRectInParent() const { return rect_; }
  void ClientToScreen(POINT& p) const;
  void ScreenToClient(POINT& p) const;
  void ClientToScreen(RECT& r) const;
  void ScreenToClient(RECT& r) const;
  // The window takes the region (window coordinates); none removes it.
  bool SetWindowRgn(std::optional<Region> rgn, bool redraw);
  const Region* GetWindowRgn() const { return region_ ? &*region_ : nullptr; }
  // The pixels the window covers (its rectangle cut by its region) with
  // its top-left corner placed at `corner`.
  Region AreaAt(POINT corner) const;

  // Painting.
  void InvalidateRect(const RECT* rect, bool erase = true);
  void InvalidateRgn(const Region* rgn, bool erase = true);
  void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
  void ValidateRect(const RECT* rect);
  bool GetUpdateRect(RECT* rect) const;
  const Region& UpdateRegion() const { return update_; }
  void UpdateWindow();
  bool RedrawWindow(const RECT* rect, const Region* rgn, unsigned flags);
  std::unique_ptr<DC> GetDC();        // client area
  std::unique_ptr<DC> GetWindowDC();  // whole window
  DC* BeginPaint(PAINTSTRUCT& ps);
  void EndPaint(PAINTSTRUCT& ps);

  // Timers (per window and id; they die with the window).
  std::uintptr_t SetTimer(std::uintptr_t id, std::uint32_t ms, TIMERPROC proc = nullptr);
  bool KillTimer(std::uintptr_t id);

  Window* SetFocus();
  Window* SetCapture();

  // Layered windows (WS_EX_LAYERED) are blended onto the screen with a
  // constant opacity.
  std::uint8_t LayeredAlpha() const { return layeredAlpha_; }
  void SetLayeredAlpha(std::uint8_t alpha) { layeredAlpha_ = alpha; }

  // Internal: the surface this window draws on and where its window
  // rectangle lies on it. A top-level window gets its surface when it is
  // first shown (a layered one when it is first asked for it), and gives
  // it up when hidden: pooled and hidden windows hold no pixels.
  std::shared_ptr<Bitmap> Surface() const;
  // The surface as it stands, without making one.
  std::shared_ptr<Bitmap> SurfaceIfAny() const;
  POINT OriginOnSurface() const;
  POINT ClientOriginOnSurface() const;
  Region VisibleRegionOnSurface(bool clientOnly) const;
  RECT NcInsets() const;
  bool NeedsPaint() const { return live_ && !update_.IsEmpty(); }

 private:
  friend void DeliverPaint(Window* w);
  void AddUpdate(const Region& clientArea, bool erase, bool allChildren);
  void ResizeSurface();
  void InvalidateParentArea();
  void DrawNonClient();

  bool live_ = false;
  const WindowClass* class_ = nullptr;
  std::string text_;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  int id_ = 0;
  Window* parent_ = nullptr;
  Window* owner_ = nullptr;
  std::vector<Window*> children_;  // front is the top of the z-order
  RECT rect_{};
  std::optional<Region> region_;
  Region update_;
  bool eraseNeeded_ = false;
  bool paintedSinceUpdate_ = false;
  std::unique_ptr<DC> paintDc_;
  mutable std::shared_ptr<Bitmap> surface_;  // top-level windows only
  std::uint8_t layeredAlpha_ = 255;
  LifeToken life_;
};

// A window kept by someone who does not own it: null once the object is
// deleted or its window destroyed.
class WindowRef {
 public:
  WindowRef() = default;
  explicit WindowRef(Window* w) : ref_(w) {}
  Window* Get() const {
    Window* w = ref_.Get();
    return w && w->IsAlive() ? w : nullptr;
  }
  const Window* Raw() const { return ref_.Raw(); }

 private:
  WeakRef<Window> ref_;
};

// Free functions in the window system's own terms.
bool IsWindow(HWND hwnd);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace platform
