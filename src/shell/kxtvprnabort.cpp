/*
 * Shows the progress of a print job in a small skinned window: a one-page tab control with a
 * background, a Cancel button and two texts, and a progress bar laid over it as a window of its
 * own. CreateControls builds the parts, SetPageRange stores the bar's limits, and SetPage turns a
 * page number into a bar position and two texts. Limits, position and texts live in members, so
 * they are kept up to date even while there is no window to show them. A click on Cancel comes
 * back as WM_TAB_COMMAND and ends in AbortPrint.
 */
#include "shell/kxtvprnabort.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxplacement.h"
#include "shell/kxdragframe.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

KxTvPrnAbort::KxTvPrnAbort(platform::Window* parent) : KxPrnAbort(parent, 0) {}

// The window goes first, while the WM_DESTROY branch of WindowProc can still be reached and the
// bar and tab it uses still exist. Once the base destructor runs, this class's override is no
// longer called.
KxTvPrnAbort::~KxTvPrnAbort() {
  if (IsAlive()) platform::Window::DestroyWindow();
  tab_.reset();
}

platform::Window* KxTvPrnAbort::Window() { return IsAlive() ? this : nullptr; }

std::string shell::ShownNumber(int n) {
  // The interface's digits, one rule for every number the program writes.
  std::string text = toolkit::InterfaceNumber(n);
  // The reversal goes byte by byte, so it relies on one byte per digit: the digits 1, 2, 0 of 120
  // come out in the order 0, 2, 1.
  if (KxTvlLang::Program().GetLanguage() != foundation::Language::English) std::reverse(text.begin(), text.end());
  return text;
}

void KxTvPrnAbort::CreateControls() {
  KxPrnAbort::CreateControls();
  // The skin follows the interface language of the moment.
  KxTavlInfo* provider = shell::Program::Get().provider;
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  // Dropped before the lookup, so that a missing table leaves no skin at all rather than the one
  // of an earlier language.
  skin_.reset();
  if (const skins::Table* table = skins::FindTable("print_abort"))
    skin_ = std::make_unique<skins::Skin>(
        *table, language, [provider](int n) { return provider ? provider->GetDataFileName(n) : std::string(); });
  // Without a skin a place is an empty rectangle and a piece is null, so the building code below
  // runs the same way in both cases.
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  const RECT drag = place("drag");
  drag_ = std::make_unique<KxDragFrame>(this, drag.left, drag.top, drag.right, drag.bottom);
  // The tab was built on the bank's address, so the old tab has to go before the bank is replaced.
  tab_.reset();
  bank_ = std::make_unique<KxItemBank>();
  tab_ = std::make_unique<KxTab>(bank_.get(), "PrnAbortTab", 0, 0, kWidth, kHeight, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  tab_->AddListener(this);
  auto* page = new KxTabPage(-100, -100, -50, -50, skin_ ? skin_->Piece("background") : nullptr, nullptr, 0, nullptr);
  tab_->AddPage(page);
  const toolkit::PieceLookup piece = [this](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  toolkit::AddFacedButton(page, bank_.get(), piece, {place("cancel"), "cancel", kCancel, kCancel, nullptr, language},
                          this);
  const int font = KxTvlLang::Program().CaptionFont();
  const RECT pr = place("page"), cr = place("percent");
  // Holds a fixed interface text until the first SetPage after a range is set; the percent label
  // starts empty.
  pageLabel_ = new KxTabStatic(bank_.get(), pr.left, pr.top, pr.right, pr.bottom, KxTvlLang::Program().Text(45), font,
                               language, KxColor(242, 238, 206), KxColor(0, 95, 20),
                               language == foundation::Language::English ? 1 : 2, nullptr, 0, 0, 513, false);
  percentLabel_ = new KxTabStatic(bank_.get(), cr.left, cr.top, cr.right, cr.bottom, "", font, language,
                                  KxColor(242, 238, 206), KxColor(0, 95, 20), 0, nullptr, 0, 0, 514, false);
  page->AddItem(pageLabel_);
  page->AddItem(percentLabel_);
  tab_->CreateWindow(this);
  // The bar shows no caption: its font is one the interface has (font 90
  // is a Persian and Arabic interface font only).
  const int barFont = language == foundation::Language::English ? 0 : 90;
  bar_ = std::make_unique<KxProgress>(4, 12, barFont, KxColor(0, 20, 183), KxColor(242, 238, 206), KxColor(82, 78, 17),
                                      nullptr, 0, false, false, true);
  bar_->Create(0, place("progress"), this, 100);
  bar_->SetTextSpace(0, 0);
  // Only the stacking order changes, as the flags hold back move, size and activation. The tab
  // fills the whole kWidth by kHeight area, so the bar has to lie above it to be seen.
  bar_->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void KxTvPrnAbort::SetupWindow() {
  // The first argument names the style bits to take away, the second those to add.
  ModifyStyle(WS_CAPTION | WS_VISIBLE, WS_POPUP);
  const RECT r = KxCenterRect(kWidth, kHeight);
  MoveWindow(r.left, r.top, r.Width(), r.Height());
  Invalidate(true);
}

LRESULT KxTvPrnAbort::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY: {
      // The base handles the message first and its result is the one returned. Only the windows of
      // the bar and the tab are closed here; the objects stay until the destructor or the next
      // CreateControls, which is why other methods test IsAlive on the bar.
      const LRESULT r = KxPrnAbort::WindowProc(msg, wParam, lParam);
      if (bar_ && bar_->IsAlive()) bar_->DestroyWindow();
      if (tab_) tab_->DestroyWindow();
      return r;
    }
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick && lParam == kCancel) AbortPrint();
      return 0;
    default:
      return KxPrnAbort::WindowProc(msg, wParam, lParam);
  }
}

bool KxTvPrnAbort::PreTranslateMessage(MSG& msg) {
  if (drag_) drag_->RelayEvent(msg);
  return KxPrnAbort::PreTranslateMessage(msg);
}

void KxTvPrnAbort::SetPageRange(int first, int last) {
  KxPrnAbort::SetPageRange(first, last);
  barLow_ = static_cast<std::int16_t>(first);
  // A job of page 5 alone gets the limits 5 and 6. They are stored even when there is no bar yet;
  // SetPage hands them over again.
  barHigh_ = static_cast<std::int16_t>(first == last ? last + 1 : last);
  if (bar_ && bar_->IsAlive()) bar_->SetRange(barLow_, barHigh_);
}

void KxTvPrnAbort::SetPage(int page) {
  // Until a range is set there is no last page to count against, so the base handles the call
  // alone.
  if (!RangeSet()) return KxPrnAbort::SetPage(page);
  barPos_ = page;
  const KxTvlLang& l = KxTvlLang::Program();
  const std::string pages = shell::ShownNumber(page) + " " + l.Text(71) + " " + shell::ShownNumber(LastPage());
  pageText_ = std::string(l.Text(70)) + " " + pages;
  // Thousands of pages leave the word no room in the field: the numbers are
  // what must read whole.
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  if (fonts && skin_ && fonts->GetTextWidth(pageText_, l.CaptionFont(), l.GetLanguage()) > skin_->Place("page").Width())
    pageText_ = pages;
  percentText_ = shell::ShownNumber(Percent(page, LastPage())) + l.Text(72);
  // From here on controls are touched; the members above are already up to date for a job without
  // a window.
  if (!IsAlive()) return;
  if (bar_ && bar_->IsAlive()) {
    bar_->SetRange(barLow_, barHigh_);
    bar_->SetPos(barPos_);
  }
  if (pageLabel_) pageLabel_->SetText(pageText_.c_str());
  if (percentLabel_) percentLabel_->SetText(percentText_.c_str());
}
