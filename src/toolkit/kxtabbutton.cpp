/*
 * Keeps a button's look, caption and listeners in the item, apart from the window that shows them.
 * The setters change the item first and then the KxButton window, if one is attached; with none
 * the cast gives null and the stored values wait for the next attach. Events go out through
 * NotifyListeners together with the command id.
 */
#include "toolkit/kxtabbutton.h"

#include "toolkit/kxbutton.h"

KxTabButton::KxTabButton(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* normal,
                         KxImage* hover, KxImage* pressed, int commandId, int itemId, const char* toolTip,
                         bool focusOnHover, foundation::Language language)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, toolTip),
      focusOnHover_(focusOnHover),
      hover_(hover),
      pressed_(pressed),
      normal_(normal),
      language_(language),
      commandId_(static_cast<std::int16_t>(commandId)) {
  KeepWholeSet();
}

void KxTabButton::KeepWholeSet() {
  // The three faces are cut from one sheet, but a set may still come part
  // missing (a sheet damaged after the start): a button that mixed pictures
  // with plain faces would change its look from state to state, so it
  // draws plain faces only.
  if (!normal_ || !hover_ || !pressed_) normal_ = hover_ = pressed_ = nullptr;
}

// Builds on the constructor without a caption, then replaces its defaults; normalBk_ starts black
// here, where the other leaves it white. A null caption leaves caption_ unset, and Caption then
// answers null.
KxTabButton::KxTabButton(KxSuperItemBank* bank, int left, int top, int right, int bottom, KxImage* normal,
                         KxImage* hover, KxImage* pressed, int commandId, const char* caption, int fontNumber,
                         KxColor normalCaptionColor, KxColor activeCaptionColor, int pressOffsetX, int pressOffsetY,
                         int itemId, const char* toolTip, bool focusOnHover, foundation::Language language)
    : KxTabButton(bank, left, top, right, bottom, normal, hover, pressed, commandId, itemId, toolTip, focusOnHover,
                  language) {
  activeCaption_ = activeCaptionColor;
  normalBk_ = foundation::kBlack;
  normalCaption_ = normalCaptionColor;
  pressOffsetX_ = static_cast<std::int16_t>(pressOffsetX);
  pressOffsetY_ = static_cast<std::int16_t>(pressOffsetY);
  fontNumber_ = static_cast<std::int16_t>(fontNumber);
  if (caption) caption_ = std::string(caption);
}

// The mask decides which events reach this listener, since NotifyListeners selects by MaskMatches.
int KxTabButton::AddListener(platform::Window* target, std::uint16_t mask) {
  listeners_.AddWindow(target, mask);
  return 1;
}

int KxTabButton::AddListener(KxTabItem* target, std::uint16_t mask) {
  listeners_.AddItem(target, mask);
  return 1;
}

void KxTabButton::NotifyListeners(int event) {
  listeners_.Notify(WM_TAB_COMMAND, event, commandId_, toolkit::InformList::Select::MaskMatches);
}

void KxTabButton::SetBkColors(KxColor normal, KxColor active) {
  normalBk_ = normal;
  activeBk_ = active;
  if (auto* button = dynamic_cast<KxButton*>(GetWindow())) button->SetBkColors(normal, active);
}

void KxTabButton::SetImages(KxImage* normal, KxImage* hover, KxImage* pressed) {
  normal_ = normal;
  hover_ = hover;
  pressed_ = pressed;
  // Runs before the window is told, so item and window get the same set: with hover null, all
  // three go out as null.
  KeepWholeSet();
  if (auto* button = dynamic_cast<KxButton*>(GetWindow())) button->SetImages(normal_, hover_, pressed_);
}

// Null takes the caption away, while an empty string remains a caption, for which Caption answers
// a pointer and not null.
void KxTabButton::SetText(const char* text) {
  if (text)
    caption_ = std::string(text);
  else
    caption_.reset();
  if (auto* button = dynamic_cast<KxButton*>(GetWindow())) button->SetText(text);
}
