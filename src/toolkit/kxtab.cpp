/*
 * Shows one page at a time in a window taken in CreateWindow and given back in DestroyWindow.
 * SelectPage destroys the old page and creates the new one in that same window, with a notice to
 * the listeners before and after each half. Since a listener may hide or delete the tab, these
 * methods hold a weak reference to it and check it before they touch the tab again. Without a
 * window the tab still keeps its page number, which a named tab reads from the profile when built
 * and writes back in KeepState and on destruction.
 */
#include "toolkit/kxtab.h"

#include "foundation/kxplacement.h"
#include "platform/cursor.h"
#include "platform/profile.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxtabwin.h"
#include "toolkit/textout.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"

namespace {

constexpr const char* kCurPageKey = "CurPage";

}  // namespace

KxTab::KxTab(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, KxImage* headerImage,
             int selectedFont, int unselectedFont, KxColor selectedColor, KxColor unselectedColor)
    : KxTab(bank, name, left, top, right, bottom, selectedFont, unselectedFont, selectedColor, unselectedColor) {
  headerImage_ = headerImage;
}

// An unselectedFont of -1 makes the selected font serve both states. The saved page number is
// taken unchecked, as there are no pages yet; Current answers null while it does not fit, and
// CreateWindow corrects it.
KxTab::KxTab(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int selectedFont,
             int unselectedFont, KxColor selectedColor, KxColor unselectedColor)
    : KxTabItem(bank, left, top, right, bottom, name, 0, nullptr),
      selectedColor_(selectedColor),
      unselectedColor_(unselectedColor),
      selectedFontNumber_(static_cast<std::int16_t>(selectedFont)),
      unselectedFontNumber_(static_cast<std::int16_t>(unselectedFont == -1 ? selectedFont : unselectedFont)) {
  LoadFonts();
  if (GetName()) curPage_ = static_cast<std::int16_t>(platform::AppProfile().GetInt(GetName(), kCurPageKey, 0));
}

KxTab::~KxTab() { WriteCurPage(); }

void KxTab::WriteCurPage() const {
  if (GetName()) platform::AppProfile().WriteInt(GetName(), kCurPageKey, curPage_);
}

void KxTab::KeepState() {
  WriteCurPage();
  // A tab lying on a page is an item too, so its own KeepState carries this down through nested
  // tabs.
  for (const auto& page : pages_)
    for (int i = 0; i < page->ItemCount(); ++i) page->Item(i)->KeepState();
}

void KxTab::LoadFonts() {
  const toolkit::Services& services = toolkit::Services::Get();
  language_ = services.Language();
  services.LoadFont(selectedFontNumber_, language_, selectedFont_);
  services.LoadFont(unselectedFontNumber_, language_, unselectedFont_);
}

// Takes ownership: the page is deleted with the tab, so it must come from new and have no other
// owner.
int KxTab::AddPage(KxTabPage* page) {
  pages_.emplace_back(page);
  return 1;
}

void KxTab::AddListener(platform::Window* window) { listeners_.AddWindow(window, 0); }

int KxTab::NotifyListeners(int event) {
  return listeners_.Notify(WM_TAB_CHANGE, event, reinterpret_cast<platform::LPARAM>(this),
                           toolkit::InformList::Select::All);
}

void KxTab::SetTextShadow(int dx, int dy, KxColor selectedShadow, KxColor unselectedShadow) {
  shadowDx_ = static_cast<std::int16_t>(dx);
  shadowDy_ = static_cast<std::int16_t>(dy);
  selectedShadow_ = selectedShadow;
  unselectedShadow_ = unselectedShadow;
}

// Answers 0 when there is nothing to do: the tab is disabled, the index is out of range or the
// page is already current. With no window only the numbers change and no listener is told.
int KxTab::SelectPage(int index) {
  if (tabDisabled_ || index < 0 || index >= PageCount() || index == curPage_) return 0;
  if (!GetWindow()) {
    prevPage_ = curPage_;
    curPage_ = static_cast<std::int16_t>(index);
    return 1;
  }
  // Listeners run between the steps and may hide the tab or delete the
  // screen it belongs to: each step checks that there is still something
  // to do it on.
  const platform::WeakRef<KxTabItem> self(this);
  NotifyListeners(kTabBeforeDestroy);
  if (!self.Get()) return 1;
  if (GetWindow() && Current()) Current()->Destroy(GetWindow());
  NotifyListeners(kTabAfterDestroy);
  if (!self.Get()) return 1;
  // The number changes between the two halves, so GetCurPage gives the old page during the destroy
  // notices and the new one during the create notices.
  prevPage_ = curPage_;
  curPage_ = static_cast<std::int16_t>(index);
  // A tab hidden by now keeps the new number, and the next CreateWindow shows that page.
  if (!GetWindow()) return 1;
  NotifyListeners(kTabBeforeCreate);
  if (!self.Get()) return 1;
  if (GetWindow()) Page(curPage_)->Create(GetWindow());
  NotifyListeners(kTabAfterCreate);
  if (!self.Get()) return 1;
  if (GetWindow()) GetWindow()->Invalidate(false);
  return 1;
}

// x and y count from the tab's own corner, as in HitTest's calls of HitHeader. The first page hit
// wins; 0 means no header was hit or SelectPage had nothing to do.
int KxTab::ClickHeader(int x, int y) {
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i)->HitHeader(x, y)) return SelectPage(i);
  return 0;
}

platform::RECT KxTab::GetHeaderRect(int page) const {
  const KxTabPage* p = Page(page);
  if (p->HeaderRegion()) return p->HeaderRegion()->Box();
  return p->HeaderRect();
}

void KxTab::ShowHeaderToolTips(bool on) {
  KxToolTip* tip = toolkit::Services::Get().toolTip;
  if (!tip || !GetWindow()) return;
  for (int i = 0; i < PageCount(); ++i) {
    if (!Page(i)->HeaderToolTip()) continue;
    if (on) {
      const platform::RECT r = GetHeaderRect(i);
      // Tool ids follow the page index, so page 2 has kFirstToolId + 2 here and on removal.
      tip->AddTool(GetWindow(), Page(i)->HeaderToolTip(), &r, KxTabPage::kFirstToolId + i);
    } else {
      tip->DelTool(GetWindow(), KxTabPage::kFirstToolId + i);
    }
  }
}

// Paints back to front: the header image, or the layers if there is none, then the page's
// background, then the captions. A caption is fitted to its header's width before it is measured,
// so the centring uses the text that is really drawn.
void KxTab::Paint(platform::DC* dc) {
  if (headerImage_)
    headerImage_->Draw(dc, 0, 0);
  else if (layers_)
    layers_->Draw(dc, 0, 0);
  if (Current()) Current()->DrawBackground(dc);
  dc->SetBkMode(platform::TRANSPARENT);
  for (int i = 0; i < PageCount(); ++i) {
    if (!Page(i)->HeaderCaption()) continue;
    const bool selected = i == curPage_;
    const KxFontRecord& font = selected ? selectedFont_ : unselectedFont_;
    const platform::RECT header = GetHeaderRect(i);
    const std::string caption = toolkit::FitDrawn(Page(i)->HeaderCaption(), header.Width(), font, language_);
    const platform::RECT at = KxCenterRectInRect(header, toolkit::TextExtent(caption, font, language_));
    // The shadow goes down first so that the caption lies over it; offsets of 0, 0 turn it off.
    if (shadowDx_ || shadowDy_) {
      dc->SetTextColor(selected ? selectedShadow_ : unselectedShadow_);
      toolkit::TextOut(dc, at.left + shadowDx_, at.top + shadowDy_, caption, font, language_);
    }
    dc->SetTextColor(selected ? selectedColor_ : unselectedColor_);
    toolkit::TextOut(dc, at.left, at.top, caption, font, language_);
  }
}

void KxTab::BeginHelpMode() {
  if (auto* win = dynamic_cast<KxTabWin*>(GetWindow())) win->BeginHelpMode();
}

void KxTab::EndHelpMode() {
  if (auto* win = dynamic_cast<KxTabWin*>(GetWindow())) win->EndHelpMode();
}

void KxTab::ShowItemHelp() {
  KxTabPage* page = Current();
  const KxTabItem* item = page ? page->GetFocusItem() : nullptr;
  ShowHelp(item ? item->GetId() : 0);
}

void KxTab::ShowHelp(int id) {
  if (toolkit::ContextHelp* help = toolkit::Services::Get().help)
    toolkit::ShowNearestHelp(*help, id, Current() ? Current()->HelpTopic() : 0);
}

void KxTab::SetHelpTopic(int topic) {
  for (const auto& page : pages_) {
    page->SetHelpTopic(topic);
    for (int i = 0; i < page->ItemCount(); ++i)
      if (KxTabItem* item = page->Item(i); item->GetType() == toolkit::kTypeTabWin)
        static_cast<KxTab*>(item)->SetHelpTopic(topic);
  }
}

void KxTab::RefreshToolTips() {
  if (!GetWindow()) return;
  KxTabWin::ApplyToolTipFonts();
  for (auto& page : pages_) page->UpdateToolTips();
  ShowHeaderToolTips(false);
  ShowHeaderToolTips(true);
}

int KxTab::CreateWindow(platform::Window* parent) {
  // A saved page 5 in a tab of 3 pages falls back to 0.
  if (curPage_ < 0 || curPage_ >= PageCount()) curPage_ = 0;
  if (!AcquireWindow(parent)) return 1;
  const platform::WeakRef<KxTabItem> self(this);
  NotifyListeners(kTabBeforeCreate);
  if (!self.Get()) return 1;
  if (!GetWindow()) return 1;
  GetWindow()->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(this));
  ShowHeaderToolTips(true);
  int answer = 1;
  if (Current()) answer = Current()->Create(GetWindow());
  // Nothing of the tab is read after this notice, so its deletion needs no check here.
  NotifyListeners(kTabAfterCreate);
  return answer;
}

int KxTab::DestroyWindow() {
  // A listener that hides the tab while it is being hidden finds it done.
  if (!GetWindow() || destroying_) return 1;
  const platform::WeakRef<KxTabItem> self(this);
  destroying_ = true;
  NotifyListeners(kTabBeforeDestroy);
  if (!self.Get()) return 1;
  int answer = 1;
  if (GetWindow() && Current()) answer = Current()->Destroy(GetWindow());
  NotifyListeners(kTabAfterDestroy);
  if (!self.Get()) return answer;
  // Must come before ReleaseWindow: without a window ShowHeaderToolTips returns at once and the
  // tools would stay registered.
  ShowHeaderToolTips(false);
  if (GetWindow()) ReleaseWindow();
  destroying_ = false;
  return answer;
}

// Answers the disabled flag, not the enabled one: Enable(false) gives 1.
int KxTab::Enable(bool enable) {
  tabDisabled_ = !enable;
  return tabDisabled_;
}

// x and y are in the same space as Left and Top: for a tab at 10, 20 the point 15, 50 becomes 5,
// 30. The current page answers first; only on its miss are the headers of all pages tried.
int KxTab::HitTest(int x, int y) {
  const int px = x - Left(), py = y - Top();
  if (KxTabPage* page = Current()) {
    const int answer = page->HitTest(px, py);
    if (answer != kHitMiss) return answer;
  }
  for (auto& page : pages_)
    if (page->HitHeader(px, py)) return page->HeaderId();
  return kHitMiss;
}

KxTabItem* KxTab::GetFocusItem() { return Current() ? Current()->GetFocusItem() : nullptr; }

bool KxTab::HasFocus() { return Current() && Current()->HasFocus(); }

int KxTab::SetFocus(bool fromStart) { return Current() ? Current()->SetFocus(fromStart) : 0; }

int KxTab::MoveFocus(bool forward, bool wrap) { return Current() ? Current()->MoveFocus(forward, wrap) : 0; }
