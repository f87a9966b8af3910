/*
 * Holds a static text with its font and colours, and passes changes on to the control when it is
 * shown. The text is either plain text or a file name's bytes; the setter used last decides which,
 * and the item remembers it while hidden.
 */
#include "toolkit/kxtabstatic.h"

#include <algorithm>

#include "toolkit/staticcontrol.h"

KxTabStatic::KxTabStatic(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* text,
                         int fontNumber, foundation::Language fontLanguage, KxColor background, KxColor textColor,
                         int alignment, KxImage* backgroundImage, int firstMargin, int secondMargin, int itemId,
                         bool toolTipFromText)
    : KxTabItem(bank, left, top, right, bottom, nullptr, itemId, nullptr),
      toolTipFromText_(toolTipFromText),
      background_(background),
      textColor_(textColor),
      backgroundImage_(backgroundImage),
      fontLanguage_(fontLanguage),
      firstMargin_(firstMargin),
      secondMargin_(secondMargin),
      alignment_(alignment),
      fontNumber_(fontNumber),
      text_(text ? text : "") {
  SetFocusable(false);
  // Called in the body because it needs text_, which is initialised by then.
  UpdateToolTip();
}

void KxTabStatic::UpdateToolTip() {
  if (!toolTipFromText_) return;
  // Bytes are reversed, not characters: "abc" gives "cba". The result is kept in a member, so the
  // pointer handed to SetToolTip stays valid after this returns, until the text changes again.
  reversed_.assign(text_.rbegin(), text_.rend());
  SetToolTip(reversed_.c_str());
}

void KxTabStatic::SetColors(KxColor background, KxColor text) {
  background_ = background;
  textColor_ = text;
  if (auto* control = dynamic_cast<toolkit::StaticControl*>(GetWindow())) control->SetColors(background, text);
}

void KxTabStatic::SetFont(int fontNumber, foundation::Language fontLanguage) {
  fontNumber_ = fontNumber;
  fontLanguage_ = fontLanguage;
  if (auto* control = dynamic_cast<toolkit::StaticControl*>(GetWindow())) control->SetFont(fontNumber, fontLanguage);
}

int KxTabStatic::SetText(const char* text) {
  text_ = text ? text : "";
  // Cleared along with the new text, so that IsFileName does not describe the previous one.
  fileName_ = false;
  UpdateToolTip();
  if (auto* control = dynamic_cast<toolkit::StaticControl*>(GetWindow())) return control->SetText(text_.c_str());
  return 0;
}

int KxTabStatic::SetFileName(const char* bytes) {
  // The bytes are copied before the control is called, so it gets the item's own string, and an
  // empty one for null.
  text_ = bytes ? bytes : "";
  fileName_ = true;
  if (auto* control = dynamic_cast<toolkit::StaticControl*>(GetWindow())) return control->SetFileName(text_.c_str());
  return 0;
}
