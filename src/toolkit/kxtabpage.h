#pragma once
// A page: tab items shown and hidden together. The page owns its items,
// keeps the keyboard focus from one showing to the next, moves it with the
// Tab key in the order the items were added and registers their tooltips.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/kximage.h"
#include "foundation/kximagelayers.h"
#include "platform/region.h"
#include "platform/window.h"
#include "toolkit/kxtabitem.h"

class KxTabPage {
 public:
  static constexpr int kFirstToolId = 100;

  KxTabPage(int headerLeft, int headerTop, int headerRight, int headerBottom, KxImage* background,
            const char* headerCaption, int headerId, const char* headerToolTip);
  virtual ~KxTabPage();
  KxTabPage(const KxTabPage&) = delete;
  KxTabPage& operator=(const KxTabPage&) = delete;

  // Takes ownership; returns the item's index.
  int AddItem(KxTabItem* item);
  virtual int Create(platform::Window* parent);
  virtual int Destroy(platform::Window* parent);
  int HitTest(int x, int y);
  KxTabItem* GetFocusItem();
  bool HasFocus();
  bool HitHeader(int x, int y) const;
  int SetFocus(bool fromStart);
  int MoveFocus(bool forward, bool wrap);
  void DrawBackground(platform::DC* dc);
  void UpdateToolTips();

  void SetBackgroundLayers(KxImageLayers* layers) { layers_ = layers; }
  void SetHeaderRegion(const platform::Region* region) { headerRegion_ = region; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  KxTabItem* Item(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
  const platform::RECT& HeaderRect() const { return header_; }
  const platform::Region* HeaderRegion() const { return headerRegion_; }
  int HeaderId() const { return headerId_; }
  const char* HeaderToolTip() const { return headerToolTip_; }
  const char* HeaderCaption() const { return headerCaption_; }
  void SetHeaderCaption(const char* caption) { headerCaption_ = caption; }
  // The help topic of the page as a whole, which help on any of its items
  // opens (0: none; the item's own help, else the help's first topic).
  void SetHelpTopic(int topic) { helpTopic_ = topic; }
  int HelpTopic() const { return helpTopic_; }
  int FocusIndex() const { return focusIndex_; }

 private:
  std::vector<std::unique_ptr<KxTabItem>> items_;
  KxImage* background_;
  KxImageLayers* layers_ = nullptr;
  platform::RECT header_;
  const platform::Region* headerRegion_ = nullptr;
  int headerId_;
  int helpTopic_ = 0;
  std::int16_t focusIndex_ = -1;
  const char* headerToolTip_;
  const char* headerCaption_;
};
