/*
 * Keeps the scroll record and decides who hears of a change: the attached item, held weakly, takes
 * the place of the partners for as long as it lives.
 */
#include "toolkit/kxsuperscrollbar.h"

#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

KxSuperScrollBar::KxSuperScrollBar(int min, int max, int pageSize)
    : max_(max), min_(min), pageSize_(pageSize), pos_(min) {}

KxSuperScrollBar::~KxSuperScrollBar() = default;

void KxSuperScrollBar::GetRange(int& min, int& max) const {
  min = min_;
  max = max_;
}

int KxSuperScrollBar::AddPartner(platform::Window* window) {
  partners_.emplace_back(window);
  return 1;
}

int KxSuperScrollBar::NotifyPartners(int code) {
  // SendMessage runs the partner's handler before it returns, and a handler may add partners;
  // walking a copy keeps the loop valid.
  const std::vector<platform::WindowRef> snapshot = partners_;
  for (const platform::WindowRef& partner : snapshot)
    if (platform::Window* w = partner.Get())
      w->SendMessage(WM_SCROLL_NOTIFY, static_cast<platform::WPARAM>(code), reinterpret_cast<platform::LPARAM>(this));
  return static_cast<int>(snapshot.size());
}

KxTabScrollBar* KxSuperScrollBar::AttachedItem() const { return static_cast<KxTabScrollBar*>(item_.Get()); }

// The sole writer of item_, which is why AttachedItem can cast down without a test.
void KxSuperScrollBar::SetAttachedItem(KxTabScrollBar* item) { item_ = platform::WeakRef<KxTabItem>(item); }

void KxSuperScrollBar::Report(int code) {
  if (KxTabScrollBar* item = AttachedItem())
    item->NotifyListeners(code);
  else
    NotifyPartners(code);
}
