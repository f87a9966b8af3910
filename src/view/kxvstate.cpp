/*
 * Holds the fonts, colours, spacing and alignment in force while formatted text is processed, and
 * changes them by numbers looked up in a KxVInfo. The Select methods set the base choice and
 * remember its index; the Apply methods and SetColour make passing changes, first saving the old
 * values into a KxCurState that the Restore methods put back. Fonts are kept separately for
 * English and for the other languages, and the current language decides which records are touched.
 * SaveState and RestoreState keep one snapshot of the font, language and stack.
 */
#include "view/kxvstate.h"

#include <string>

#include "foundation/devreport.h"
#include "foundation/kxfontmanager.h"
#include "view/kxvinfo.h"

namespace {

// A value in its range is stored; one outside is reported and changes nothing.
bool SetChecked(std::int32_t& field, int n, bool inRange, const char* error) {
  if (!inRange) {
    foundation::DevReport(error);
    return false;
  }
  field = n;
  return true;
}

}  // namespace

KxVState::KxVState(KxVInfo* info) : info_(info), colours_(KxVInfo::DefaultPalette()) {
  SetPen(KxColor(0, 128, 64), 1, 0);
}

// Plain settings are copied, but fonts and colours are selected again by index from this state's
// own info. Passing changes made in the other state by the Apply methods or SetColour are
// therefore left behind. The frame pen is not taken over either and stays as the delegated
// constructor set it.
KxVState::KxVState(KxVInfo* info, const KxVState& other) : KxVState(info) {
  originFlag_ = other.originFlag_;
  curParagMode_ = other.curParagMode_;
  frameFlag_ = other.frameFlag_;
  altFont_ = other.altFont_;
  staticSpaceMode_ = other.staticSpaceMode_;
  poemStyle_ = other.poemStyle_;
  dynLineSpace_ = other.dynLineSpace_;
  indent_ = other.indent_;
  leftMargin_ = other.leftMargin_;
  rightMargin_ = other.rightMargin_;
  staticLineSpace_ = other.staticLineSpace_;
  tabLength_ = other.tabLength_;
  alignment_ = other.alignment_;
  size_ = other.size_;
  fontManager_ = other.fontManager_;
  figurePen_ = other.figurePen_;
  // A paragraph always starts in its own language, whatever an inline code
  // switched the other state to.
  language_ = paragLanguage_ = other.paragLanguage_;
  SelectFontGroup(other.englishGroup_, foundation::Language::English);
  SelectFontGroup(other.farsiGroup_, foundation::Language::Persian);
  SelectPalette(other.paletteIndex_);
}

KxVState::~KxVState() = default;

void KxVState::CopyFrom(const KxVState& other) {
  // The assignment below overwrites every member, so the three that belong to this state are put
  // aside first and put back after it.
  BreakState keepBreak = std::move(breakState_);
  const platform::SIZE keepSize = size_;
  KxFontManager* keepManager = fontManager_;
  *this = other;
  breakState_ = std::move(keepBreak);
  size_ = keepSize;
  fontManager_ = keepManager;
}

// Returns both language sets to group 0 but keeps the current palette number, reading its colours
// again. The answer tells only whether the palette was found. The metrics for the groups come from
// the info's font manager; the one attached here serves ActivateFont.
bool KxVState::AttachFontManager(KxFontManager* fontManager) {
  fontManager_ = fontManager;
  SelectFontGroup(0, foundation::Language::Persian);
  SelectFontGroup(0, foundation::Language::English);
  return SelectPalette(paletteIndex_);
}

// A value outside 0 to 3 becomes 0 without a report, unlike the checked setters below.
void KxVState::SetAlignment(int n) { alignment_ = n >= 0 && n <= 3 ? n : 0; }

bool KxVState::SetHorzMargins(int right, int left) {
  rightMargin_ = right;
  leftMargin_ = left;
  return true;
}

bool KxVState::SetIndent(int n) {
  indent_ = n;
  return true;
}

bool KxVState::SetDynamicLineSpace(int n) {
  // Both ends are allowed: 50 is stored, while 51 is reported and leaves the old spacing in place.
  return SetChecked(dynLineSpace_, n, n >= 0 && n <= 50,
                    "Format Error( 2nd Type) : Dynamic space between lines is out of range");
}

bool KxVState::SetStaticLineSpace(int n) {
  return SetChecked(staticLineSpace_, n, n >= 10 && n <= 100,
                    "Format Error( 2nd Type) : Static space between Lines is out of range");
}

// Sets the paragraph's language and the current one together. English also forces alignment 1, so
// another alignment for an English paragraph must be set after this call; switching back to
// another language does not undo it.
void KxVState::SetLanguage(foundation::Language language) {
  language_ = paragLanguage_ = language;
  if (language_ == foundation::Language::English) alignment_ = 1;
}

// Leaves the paragraph's language alone, so that a state built from this one can start from it
// again.
void KxVState::SetCurLanguage(foundation::Language language) { language_ = language; }

bool KxVState::SetTabLength(int n) {
  return SetChecked(tabLength_, n, n > 1, "Format Error( 2nd Type) : Tab length is out of range");
}

// With which equal to 2 the first font changes, with any other value the second. Only the number
// is replaced; the record's other fields stay as they were until the font is looked up again.
bool KxVState::SetFont(int number, int which, foundation::Language group) {
  const foundation::Language language = foundation::IsRightToLeft(group) ? foundation::Language::Persian : group;
  if (!KxFontManager::IsValidFont(number, language)) {
    foundation::DevReport("Font Error : Font is not correct\nFont number : " + std::to_string(number) +
                          "\nLanguage : " + ((group == foundation::Language::English) ? "English" : "Farsi"));
    return false;
  }
  (which == 2 ? FirstOf(language) : SecondOf(language)).number = number;
  return true;
}

bool KxVState::SetVertMargins(int top, int bottom) {
  topMargin_ = top;
  bottomMargin_ = bottom;
  return true;
}

bool KxVState::SetSize(int width, int height) {
  size_ = {width, height};
  return true;
}

void KxVState::SetPen(KxColor colour, int width, int style) {
  framePen_.colour = colour;
  // Widths above 2 are all drawn as 3: 2 stays 2, 7 becomes 3.
  framePen_.width = width <= 2 ? width : 3;
  framePen_.style = style;
}

bool KxVState::SelectFontGroup(int n, foundation::Language group) {
  if (!info_) return false;
  const foundation::Language language = foundation::IsRightToLeft(group) ? foundation::Language::Persian : group;
  // The lookup works on copies of the present records, so fields it does not fill keep their
  // values, and a failed lookup changes neither the fonts nor the remembered index.
  KxFontRecord first = FirstOf(language), second = SecondOf(language);
  if (!info_->GetFontGroup(n, first, second, group)) return false;
  FirstOf(language) = first;
  SecondOf(language) = second;
  ((group == foundation::Language::English) ? englishGroup_ : farsiGroup_) = n;
  return true;
}

bool KxVState::SelectPalette(int n) {
  if (!info_ || !info_->GetPalette(n, colours_)) return false;
  paletteIndex_ = n;
  return true;
}

bool KxVState::ApplyFontGroup(int n, KxCurState& saveTo) {
  // Saved before anything can fail, so the caller may restore from saveTo whatever the answer. The
  // remembered group index is not touched, which keeps this change a passing one.
  SaveFonts(saveTo);
  if (!info_) return false;
  KxFontRecord first = FirstOf(language_), second = SecondOf(language_);
  if (!info_->GetFontGroup(n, first, second, language_)) return false;
  FirstOf(language_) = first;
  SecondOf(language_) = second;
  return true;
}

bool KxVState::ApplyFontColor(int n, KxCurState& saveTo) {
  SaveFonts(saveTo);
  saveTo.colours = colours_;
  if (!info_) return false;
  KxFontRecord first = FirstOf(language_), second = SecondOf(language_);
  // Starts from the present colours because GetFontColor answers true even when the pair's palette
  // is gone; the text then keeps its colours.
  KxPalette colours = colours_;
  if (!info_->GetFontColor(n, first, second, colours, language_)) return false;
  FirstOf(language_) = first;
  SecondOf(language_) = second;
  colours_ = colours;
  return true;
}

bool KxVState::ApplyPalette(int n, KxCurState& saveTo) {
  // Only the colours are saved here. RestoreFrom also puts back fonts, so saveTo must already hold
  // valid ones if it is used for that.
  saveTo.colours = colours_;
  return info_ && info_->GetPalette(n, colours_);
}

void KxVState::SetColour(int r, int g, int b, int which, KxCurState& saveTo) {
  // The save happens even for a which outside 1 to 5, where no colour changes.
  saveTo.colours = colours_;
  const KxColor c(r, g, b);
  switch (which) {
    case 1:
      colours_[3] = colours_[6] = c;
      break;
    case 2:
      colours_[1] = colours_[4] = c;
      break;
    case 3:
      colours_[5] = c;
      break;
    case 4:
      colours_[8] = c;
      break;
    case 5:
      colours_[7] = c;
      break;
    default:
      break;
  }
}

void KxVState::RestoreFrom(const KxCurState& saved) {
  RestoreFonts(saved);
  colours_ = saved.colours;
}

// Writes into the records of the current language, so language_ must be the same as when SaveFonts
// ran; otherwise one language's fonts would land in the other's records.
void KxVState::RestoreFonts(const KxCurState& saved) {
  SecondOf(language_) = saved.secondFont;
  FirstOf(language_) = saved.firstFont;
}

void KxVState::SaveFonts(KxCurState& saveTo) const {
  const bool english = language_ == foundation::Language::English;
  saveTo.secondFont = english ? englishSecond_ : farsiSecond_;
  saveTo.firstFont = english ? englishFirst_ : farsiFirst_;
}

bool KxVState::ActivateFont() {
  if (!fontManager_) return false;
  // The record in use is passed both as the number to look up and as the place for the result, so
  // it is updated in place.
  KxFontRecord& record = InUse(language_, altFont_);
  return fontManager_->GetFont(record.number, record, foundation::FontLock::No,
                               foundation::IsRightToLeft(language_) ? foundation::Language::Persian : language_);
}

// There is a single snapshot: a second call replaces the first.
void KxVState::SaveState(const KxStack<KxCurState>& stack) {
  breakState_.altFont = altFont_;
  breakState_.language = language_;
  breakState_.stack = stack;
  breakState_.font = GetCurFontRecord();
}

void KxVState::RestoreState(KxStack<KxCurState>& stack) {
  // The font choice and language come back first because InUse picks the record by them; the saved
  // font would otherwise go into the wrong one. Colours are not part of the snapshot.
  altFont_ = breakState_.altFont;
  language_ = breakState_.language;
  stack = breakState_.stack;
  InUse(language_, altFont_) = breakState_.font;
  ActivateFont();
}

int KxVState::GetFontGroupIndex(foundation::Language group) const {
  return group == foundation::Language::English ? englishGroup_ : farsiGroup_;
}

const KxFontRecord& KxVState::GetCurFontRecord() const {
  if (language_ == foundation::Language::English) return altFont_ ? englishSecond_ : englishFirst_;
  return altFont_ ? farsiSecond_ : farsiFirst_;
}
