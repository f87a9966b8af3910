#include "view/messagetextpane.h"

#include <limits>

#include "view/kxpalette.h"
#include "view/kxvinfo.h"

namespace view {

using namespace platform;

namespace {
// The face of the English interface's messages.
constexpr int kLatinFont = 1;
}  // namespace

void MessageTextPane::SetStyle(int fontNumber, KxColor background, KxColor text, foundation::Language language) {
  font_ = fontNumber;
  background_ = background;
  colour_ = text;
  language_ = language;
  if (view_ && view_->IsAlive()) {
    Configure(*view_);
    view_->Refresh(true);
  }
}

void MessageTextPane::SetText(const char* text) {
  text_ = text ? text : "";
  source_.RemoveAll();
  source_.AddParag(text_);
  if (view_ && view_->IsAlive()) view_->SetSource(&source_, true, true);
}

void MessageTextPane::Configure(KxView& view) const {
  view.SetVertMargins(0, 0);
  view.SetHorzMargins(0, 0);
  view.SetLanguage(language_);
  // English reads from the left; Persian and Arabic from the right.
  view.SetAlignment(language_ == foundation::Language::English ? 1 : 0);
  view.ResetPalettes();
  // The colours in the order palettes are given in, not slot by slot, so
  // figures and links draw in the link colour and never in the background's.
  const KxColor link(0, 50, 220);
  const int p = view.AddPalette(KxVInfo::PaletteFromArgs(
      {colour_, background_, colour_, colour_, background_, colour_, colour_, background_, colour_, link, link, link}));
  view.ResetFontGroups(language_);
  const int g = view.AddFontGroup(font_, font_, language_);
  if (p >= 0) view.SelectPalette(p);
  if (g >= 0) view.SelectFontGroup(g, language_);
  // A Persian or Arabic message may name a file or a folder in an English
  // run (format code G 2): it is drawn in the English messages' face.
  if (language_ != foundation::Language::English) {
    view.ResetFontGroups(foundation::Language::English);
    const int latin = view.AddFontGroup(kLatinFont, kLatinFont, foundation::Language::English);
    if (latin >= 0) view.SelectFontGroup(latin, foundation::Language::English);
  }
  view.EnableCaret(false);
  view.EnableSelection(false);
}

bool MessageTextPane::Create(const RECT& rect, Window* parent, int id) {
  view_.reset();
  bar_ = std::make_unique<KxScrollBar>(0, 100, 10);
  // A partner the view scrolls with, out of sight and out of reach.
  if (!bar_->Create(SBS_VERT | WS_DISABLED, {-10, -10, -100, -100}, parent, kBarId)) return false;
  view_ = std::make_unique<KxView>(&source_, bar_.get(), nullptr, 0);
  Configure(*view_);
  if (!view_->Create(rect, parent, id)) return false;
  view_->SetSource(&source_, true, true);
  return true;
}

Window* MessageTextPane::GetWindow() { return view_ && view_->IsAlive() ? view_.get() : nullptr; }

int MessageTextPane::TextHeight() {
  if (!GetWindow()) return 0;
  int width = view_->GetClientRect().Width(), height = 0;
  view_->CalcTextExtent(width, height, std::numeric_limits<int>::max());
  // The measure took the view's lines: they are laid out again.
  view_->SetSource(&source_, true, true);
  return height;
}

void RegisterMessageTextPane() {
  toolkit::SetTextPaneMaker([] { return std::make_unique<MessageTextPane>(); });
}

}  // namespace view
