#pragma once
// The windowless record of a control: rectangle, id, name, tooltip
// text and state. While its page is shown the item borrows a control
// window of its type from the item bank and attaches to it; the window
// copies the item's configuration and, when the page hides, writes back
// what the user changed and returns to the pool.
#include <optional>
#include <string>

#include "platform/lifetoken.h"
#include "platform/region.h"
#include "platform/window.h"
#include "toolkit/kxtoolkitmessages.h"

class KxSuperItemBank;

class KxTabItem {
 public:
  KxTabItem(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
            const char* toolTip);
  virtual ~KxTabItem();
  KxTabItem(const KxTabItem&) = delete;
  KxTabItem& operator=(const KxTabItem&) = delete;

  // Borrow and attach a window; detach and return it. Non-zero on success.
  virtual int CreateWindow(platform::Window* parent) = 0;
  virtual int DestroyWindow() = 0;
  // Once per showing of the page, and its end.
  virtual int Create(platform::Window* parent);
  virtual int Destroy();
  // Returns !enable.
  virtual int Enable(bool enable);
  // The id when the point (parent's client coordinates) hits the item,
  // else kHitMiss.
  virtual int HitTest(int x, int y);
  virtual KxTabItem* GetFocusItem() { return this; }
  // The tooltip's area in window coordinates; empty without a tooltip.
  virtual platform::RECT GetToolRect();
  virtual int GetType() const = 0;
  virtual bool HasFocus();
  virtual int SetFocus(bool fromStart);
  virtual int MoveFocus(bool forward, bool wrap);
  // Writes into the profile, under the item's name, what the item's end
  // writes there, taken from its window while it has one: a run killed
  // afterwards reopens as one that ended then. Items that keep nothing
  // there keep nothing here.
  virtual void KeepState() {}

  bool AcquireWindow(platform::Window* parent);
  int ReleaseWindow();
  int Show(bool show);

  void SetName(const char* name);
  void SetToolTip(const char* text) { toolTip_ = text; }
  // The window's shape, in window coordinates; not copied into the item's
  // ownership: the screen keeps it alive. Null: a rectangular window.
  void SetRegion(const platform::Region* region) { region_ = region; }

  platform::Window* GetWindow() const { return window_; }
  const char* GetName() const { return name_ ? name_->c_str() : nullptr; }
  const char* GetToolTip() const { return toolTip_; }
  int GetId() const { return id_; }
  bool IsEnabled() const { return !disabled_; }
  bool IsVisible() const { return !hidden_; }
  bool IsCreated() const { return created_ != 0; }
  bool IsFocusPending() const { return focusPending_; }
  bool IsFocusable() const { return focusable_; }
  const platform::RECT& Rect() const { return rect_; }
  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Right() const { return rect_.right; }
  int Bottom() const { return rect_.bottom; }
  KxSuperItemBank* Bank() const { return bank_; }

  const platform::LifeToken& Life() const { return life_; }

 protected:
  // The section of the item's profile values; empty when it has no name.
  std::string ProfileSection() const { return name_ ? *name_ : std::string(); }
  // Standard bodies: attach with the item, and detach with or without it.
  int AttachStandard(platform::Window* parent);
  int DetachStandard(bool withItem);
  void SetFocusable(bool focusable) { focusable_ = focusable; }

 private:
  int created_ = 0;
  bool disabled_ = false;
  bool hidden_ = false;
  bool focusPending_ = false;
  KxSuperItemBank* bank_;
  const platform::Region* region_ = nullptr;
  platform::Window* window_ = nullptr;
  int id_;
  std::optional<std::string> name_;
  const char* toolTip_;
  bool focusable_ = true;
  platform::RECT rect_;
  platform::LifeToken life_;
};
