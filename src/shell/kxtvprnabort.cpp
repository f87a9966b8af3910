#include "shell/kxtvprnabort.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxplacement.h"
#include "platform/dialog.h"
#include "shell/kxdragframe.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

// The job's window: the skin of the interface language, the bar, the page
// and percent texts, and Cancel, which sets the job's cancel switch.
class KxTvPrnAbort::ProgressWindow : public Dialog {
 public:
  static constexpr int kWidth = 275, kHeight = 132;
  explicit ProgressWindow(KxTvPrnAbort& owner) : owner_(owner), bank_(std::make_unique<KxItemBank>()) {
    KxTavlInfo* provider = shell::Program::Get().provider;
    const foundation::Language language = KxTvlLang::Program().GetLanguage();
    if (const skins::Table* table = skins::FindTable("print_abort"))
      skin_ = std::make_unique<skins::Skin>(
          *table, language, [provider](int n) { return provider ? provider->GetDataFileName(n) : std::string(); });
    const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
    const RECT drag = place("drag");
    drag_ = std::make_unique<KxDragFrame>(this, drag.left, drag.top, drag.right, drag.bottom);
    tab_ = std::make_unique<KxTab>(bank_.get(), "PrnAbortTab", 0, 0, kWidth, kHeight, 32, 32, foundation::kBlack,
                                   KxColor(128, 128, 128));
    tab_->AddListener(this);
    auto* page = new KxTabPage(-100, -100, -50, -50, skin_ ? skin_->Piece("background") : nullptr, nullptr, 0, nullptr);
    tab_->AddPage(page);
    const toolkit::PieceLookup piece = [this](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
    toolkit::AddFacedButton(page, bank_.get(), piece, {place("cancel"), "cancel", 510, 510, nullptr, language}, this);
    const int font = KxTvlLang::Program().CaptionFont();
    const RECT pr = place("page"), cr = place("percent");
    pageText_ = new KxTabStatic(bank_.get(), pr.left, pr.top, pr.right, pr.bottom, KxTvlLang::Program().Text(45), font,
                                language, KxColor(242, 238, 206), KxColor(0, 95, 20),
                                language == foundation::Language::English ? 1 : 2, nullptr, 0, 0, 513, false);
    percentText_ = new KxTabStatic(bank_.get(), cr.left, cr.top, cr.right, cr.bottom, "", font, language,
                                   KxColor(242, 238, 206), KxColor(0, 95, 20), 0, nullptr, 0, 0, 514, false);
    page->AddItem(pageText_);
    page->AddItem(percentText_);
    bar_ = std::make_unique<KxProgress>(4, 12, 90, KxColor(0, 20, 183), KxColor(242, 238, 206), KxColor(82, 78, 17),
                                        nullptr, 0, false, false, true);
  }
  ~ProgressWindow() override {
    if (IsAlive()) DestroyWindow();
    tab_.reset();
  }
  void Update(int low, int high, int pos, const std::string& page, const std::string& percent) {
    bar_->SetRange(low, high);
    bar_->SetPos(pos);
    pageText_->SetText(page.c_str());
    percentText_->SetText(percent.c_str());
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_CREATE:
        if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
        tab_->CreateWindow(this);
        bar_->Create(0, skin_ ? skin_->Place("progress") : RECT{}, this, 100);
        bar_->SetTextSpace(0, 0);
        bar_->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
      case WM_DESTROY: {
        const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
        if (bar_->IsAlive()) bar_->DestroyWindow();
        tab_->DestroyWindow();
        return r;
      }
      case WM_TAB_COMMAND:
        if (wParam == kButtonClick && lParam == 510) owner_.AbortPrint();
        return 0;
      default:
        return Dialog::WindowProc(msg, wParam, lParam);
    }
  }
  bool PreTranslateMessage(MSG& msg) override {
    drag_->RelayEvent(msg);
    return Dialog::PreTranslateMessage(msg);
  }

 private:
  KxTvPrnAbort& owner_;
  std::unique_ptr<KxItemBank> bank_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  std::unique_ptr<KxProgress> bar_;
  KxTabStatic* pageText_ = nullptr;
  KxTabStatic* percentText_ = nullptr;
};

KxTvPrnAbort::KxTvPrnAbort(platform::Window* parent) : parent_(parent) {}
KxTvPrnAbort::~KxTvPrnAbort() = default;

platform::Window* KxTvPrnAbort::Window() const { return window_ && window_->IsAlive() ? window_.get() : nullptr; }

bool KxTvPrnAbort::CreateModeless() {
  KxPrnAbort::CreateModeless();
  if (!parent_) return true;
  // The skin follows the interface language of the moment.
  window_ = std::make_unique<ProgressWindow>(*this);
  return window_->CreateModeless(parent_, KxCenterRect(ProgressWindow::kWidth, ProgressWindow::kHeight), WS_POPUP);
}

void KxTvPrnAbort::Show() {
  if (window_ && window_->IsAlive()) window_->ShowWindow(SW_SHOW);
}

void KxTvPrnAbort::DestroyWindow() {
  KxPrnAbort::DestroyWindow();
  window_.reset();
}

std::string shell::ShownNumber(int n) {
  const bool english = KxTvlLang::Program().GetLanguage() == foundation::Language::English;
  std::string text =
      KxConverter::Program().Convert(std::to_string(n), foundation::kCodeDisplay, english ? 0 : 1, english ? 1 : 0);
  if (!english) std::reverse(text.begin(), text.end());
  return text;
}

void KxTvPrnAbort::SetPageRange(int first, int last) {
  KxPrnAbort::SetPageRange(first, last);
  barLow_ = static_cast<std::int16_t>(first);
  barHigh_ = static_cast<std::int16_t>(first == last ? last + 1 : last);
}

void KxTvPrnAbort::SetPage(int page) {
  if (!RangeSet()) return KxPrnAbort::SetPage(page);
  barPos_ = page;
  const KxTvlLang& l = KxTvlLang::Program();
  pageText_ = std::string(l.Text(70)) + " " + shell::ShownNumber(page) + " " + l.Text(71) + " " +
              shell::ShownNumber(LastPage());
  percentText_ = shell::ShownNumber(Percent(page, LastPage())) + l.Text(72);
  if (window_ && window_->IsAlive()) window_->Update(barLow_, barHigh_, barPos_, pageText_, percentText_);
}
