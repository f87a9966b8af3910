/*
 * Shows, hides and steers a list of owned items as one page. Create gives the items their windows
 * and tooltips and then places the focus; Destroy notes which item had the focus before taking
 * them away, so that the next Create can return to it. An item's index also yields its tooltip id,
 * so the two must keep matching while the page is shown.
 */
#include "toolkit/kxtabpage.h"

#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"

KxTabPage::KxTabPage(int headerLeft, int headerTop, int headerRight, int headerBottom, KxImage* background,
                     const char* headerCaption, int headerId, const char* headerToolTip)
    : background_(background),
      header_{headerLeft, headerTop, headerRight, headerBottom},
      headerId_(headerId),
      headerToolTip_(headerToolTip),
      headerCaption_(headerCaption) {}

KxTabPage::~KxTabPage() = default;

int KxTabPage::AddItem(KxTabItem* item) {
  items_.emplace_back(item);
  return ItemCount() - 1;
}

int KxTabPage::Create(platform::Window* parent) {
  KxToolTip* tip = toolkit::Services::Get().toolTip;
  for (int i = 0; i < ItemCount(); ++i) {
    KxTabItem* item = Item(i);
    if (!item->Create(parent)) return 0;
    // The tool is added after the item's Create because it needs the window and rectangle. The id
    // comes from the index: item 2 gets 102.
    if (tip && item->GetToolTip() && item->GetWindow()) {
      const platform::RECT r = item->GetToolRect();
      tip->AddTool(item->GetWindow(), item->GetToolTip(), &r, kFirstToolId + i);
    }
  }
  if (focusIndex_ == -1)
    SetFocus(true);
  else if (focusIndex_ < ItemCount())
    Item(focusIndex_)->SetFocus(true);
  return 1;
}

int KxTabPage::Destroy(platform::Window*) {
  // The focus is read before the loop below destroys items. If none has it, -1 stays and the next
  // Create searches from the first item.
  focusIndex_ = -1;
  for (int i = 0; i < ItemCount(); ++i)
    if (Item(i)->HasFocus()) focusIndex_ = static_cast<std::int16_t>(i);
  KxToolTip* tip = toolkit::Services::Get().toolTip;
  for (int i = 0; i < ItemCount(); ++i) {
    KxTabItem* item = Item(i);
    if (tip && item->GetToolTip() && item->GetWindow()) tip->DelTool(item->GetWindow(), kFirstToolId + i);
    if (!item->Destroy()) return 0;
  }
  return 1;
}

int KxTabPage::HitTest(int x, int y) {
  for (auto& item : items_) {
    const int answer = item->HitTest(x, y);
    if (answer != kHitMiss) return answer;
  }
  return kHitMiss;
}

KxTabItem* KxTabPage::GetFocusItem() {
  for (auto& item : items_)
    if (item->HasFocus()) return item->GetFocusItem();
  return nullptr;
}

bool KxTabPage::HasFocus() {
  for (auto& item : items_)
    if (item->HasFocus()) return true;
  return false;
}

bool KxTabPage::HitHeader(int x, int y) const {
  if (headerRegion_) return headerRegion_->Contains({x, y});
  return header_.Contains({x, y});
}

int KxTabPage::SetFocus(bool fromStart) {
  // A remembered index is used once and cleared, so the following call searches in the direction
  // asked for.
  if (focusIndex_ != -1) {
    if (focusIndex_ < ItemCount()) Item(focusIndex_)->SetFocus(fromStart);
    focusIndex_ = -1;
    return 1;
  }
  if (fromStart) {
    for (int i = 0; i < ItemCount(); ++i)
      if (Item(i)->SetFocus(fromStart)) return 1;
  } else {
    for (int i = ItemCount() - 1; i >= 0; --i)
      if (Item(i)->SetFocus(fromStart)) return 1;
  }
  return 0;
}

int KxTabPage::MoveFocus(bool forward, bool wrap) {
  const int count = ItemCount();
  int n = -1;
  for (int i = 0; i < count; ++i)
    if (Item(i)->HasFocus()) {
      n = i;
      break;
    }
  // The focused item may first move the focus within itself. Wrapping is off there, so that it can
  // give up at its end and the page goes on to a neighbour.
  if (n >= 0 && Item(n)->MoveFocus(forward, false)) return 1;
  // With three items, focus on 2 and wrap on, forward tries 0, 1 and then 2 again. Without a
  // focused item n is -1: forward starts at 0, backward at -2, which wraps to the last item or
  // returns 0.
  int index = forward ? n + 1 : n - 1;
  for (int tries = 0; tries < count; ++tries, index += forward ? 1 : -1) {
    if (index >= count) {
      if (!wrap) return 0;
      index = 0;
    } else if (index < 0) {
      if (!wrap) return 0;
      index = count - 1;
    }
    if (Item(index)->SetFocus(forward)) return 1;
  }
  return 0;
}

void KxTabPage::DrawBackground(platform::DC* dc) {
  if (background_)
    background_->Draw(dc, 0, 0);
  else if (layers_)
    layers_->Draw(dc, 0, 0);
}

void KxTabPage::UpdateToolTips() {
  KxToolTip* tip = toolkit::Services::Get().toolTip;
  if (!tip) return;
  for (int i = 0; i < ItemCount(); ++i) {
    KxTabItem* item = Item(i);
    if (item->GetToolTip() && item->GetWindow())
      tip->UpdateTipText(item->GetToolTip(), item->GetWindow(), kFirstToolId + i);
  }
}
