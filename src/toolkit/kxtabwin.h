#pragma once
// The window of a tab: paints the tab, selects a page on a header click and
// runs the toolkit's context-help mode (the next click on an item shows
// that item's help).
#include "platform/cursor.h"
#include "platform/lifetoken.h"
#include "platform/window.h"

class KxTab;
class KxTabItem;

class KxTabWin : public platform::Window {
 public:
  KxTabWin() = default;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  static void SetHelpCursors(platform::HCURSOR overNothing, platform::HCURSOR overItem);
  static void SetToolTipDelays(int initial, int autoPop, int reshow);
  static int InitialDelay();
  static int AutoPopDelay();
  static int ReshowDelay();
  // Gives the global tooltip the language object's two tooltip fonts.
  static void ApplyToolTipFonts();

  void BeginHelpMode();
  void EndHelpMode();
  bool InHelpMode() const { return mode_ == 1; }
  // The tab last attached, while it exists.
  KxTab* GetTab() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  int HitTab(platform::POINT client) const;
  void OnHelpClick(platform::POINT client);

  bool overItem_ = false;
  int mode_ = 0;
  platform::WeakRef<KxTabItem> tab_;
  platform::HCURSOR savedCursor_ = 0;
};
