#pragma once
// A tabbed container item: it owns pages, shows the current one in its
// tab window, draws the pages' headers (captions over a skin image),
// switches pages on a header click, tells its listeners about every
// switch (WM_TAB_CHANGE) and keeps the current page in the profile
// ("CurPage" in the section named after the tab).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "foundation/kximagelayers.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "toolkit/kxtabpage.h"
#include "foundation/language.h"

class KxTab : public KxTabItem {
 public:
  // With a header image (must not be null) drawn under everything.
  KxTab(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, KxImage* headerImage,
        int selectedFont, int unselectedFont, KxColor selectedColor, KxColor unselectedColor);
  KxTab(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int selectedFont,
        int unselectedFont, KxColor selectedColor, KxColor unselectedColor);
  ~KxTab() override;

  int AddPage(KxTabPage* page);
  int SelectPage(int index);
  int GetCurPage() const { return curPage_; }
  int GetPrevPage() const { return prevPage_; }
  void AddListener(platform::Window* window);
  void SetTextShadow(int dx, int dy, KxColor selectedShadow, KxColor unselectedShadow);
  int ClickHeader(int x, int y);
  platform::RECT GetHeaderRect(int page) const;
  void ShowHeaderToolTips(bool on);
  void Paint(platform::DC* dc);
  void BeginHelpMode();
  void EndHelpMode();
  // Help on the focused item of the page shown, or on the item of `id`:
  // the nearest help there is (toolkit::ShowNearestHelp), the page's topic
  // before the item's own.
  void ShowItemHelp();
  void ShowHelp(int id);
  // Gives every page of the tab, and of the tabs on its pages, help topic
  // `topic`: the window the tab fills is explained there, whichever of its
  // parts has the keys or takes the help click.
  void SetHelpTopic(int topic);
  void RefreshToolTips();
  void SetBackgroundLayers(KxImageLayers* layers) { layers_ = layers; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  KxTabPage* Page(int index) const { return pages_[static_cast<std::size_t>(index)].get(); }
  bool IsTabEnabled() const { return !tabDisabled_; }
  int NotifyListeners(int event);

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override;
  int Enable(bool enable) override;
  int HitTest(int x, int y) override;
  KxTabItem* GetFocusItem() override;
  int GetType() const override { return toolkit::kTypeTabWin; }
  bool HasFocus() override;
  int SetFocus(bool fromStart) override;
  int MoveFocus(bool forward, bool wrap) override;
  // The page shown, then what every item of every page keeps.
  void KeepState() override;

 private:
  void LoadFonts();
  void WriteCurPage() const;
  KxTabPage* Current() const { return curPage_ >= 0 && curPage_ < PageCount() ? Page(curPage_) : nullptr; }

  bool tabDisabled_ = false;
  bool destroying_ = false;
  toolkit::InformList listeners_;
  std::vector<std::unique_ptr<KxTabPage>> pages_;
  KxColor selectedColor_;
  KxColor selectedShadow_{128, 128, 128};
  KxColor unselectedColor_;
  KxColor unselectedShadow_{128, 128, 128};
  KxImage* headerImage_ = nullptr;
  KxImageLayers* layers_ = nullptr;
  KxFontRecord selectedFont_;
  KxFontRecord unselectedFont_;
  foundation::Language language_ = foundation::Language::Persian;
  std::int16_t selectedFontNumber_;
  std::int16_t curPage_ = 0;
  std::int16_t unselectedFontNumber_;
  std::int16_t prevPage_ = 0;
  std::int16_t shadowDx_ = 0;
  std::int16_t shadowDy_ = 0;
};
