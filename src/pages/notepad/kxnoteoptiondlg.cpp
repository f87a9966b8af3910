/*
 * Shows the notepad's choices on four key pads and keeps three of them, font, text colour and
 * background, as numbers beside the pads. The setters press keys; a pad's notice, or a getter,
 * reads the down key back into its number, and the preview is drawn from the numbers alone. Word
 * wrap has no number: its key is the state. The numbers come from the profile before the pads are
 * built and are written back by the destructor.
 */
#include "pages/notepad/kxnoteoptiondlg.h"

#include <string>

#include "controls/kxkeypad.h"
#include "foundation/glyphtext.h"
#include "controls/kxtabkeypad.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/kxitembank.h"
#include "platform/profile.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr const char* kSection = "NoteOptionDialog";
constexpr int kTipOk = 179, kTipHelp = 29, kTipCancel = 178;
// The sample line: one for the Persian interface, another for the Arabic
// and English ones. The editor fonts draw stored text, so it is stored
// text (the label lays it out from the right).
std::string Sample(foundation::Language language) {
  return glyph::Utf8ToGlyphs(language == foundation::Language::Persian ? "دانش چراغی است" : "العلم نور").glyphs;
}

// A profile value outside its keys is taken as its default.
std::int16_t Stored(const char* key, int first, int count, int fallback) {
  // The range is tested on the wide value, before narrowing: 65608 would become 72 in 16 bits and
  // pass for a font. For fonts, 71 to 76 are accepted.
  const long long v = AppProfile().GetInt(kSection, key, fallback);
  return static_cast<std::int16_t>(v >= first && v < first + count ? v : fallback);
}

}  // namespace

// A colour's place here is its key on the pad and also the number kept in the profile, so
// reordering either table changes what stored choices mean. The sixes in this file must follow the
// tables' size.
const KxColor KxNoteOptionDlg::kTextColors[6] = {KxColor(255, 255, 255), KxColor(255, 255, 0), KxColor(0, 20, 183),
                                                 KxColor(255, 0, 0),     KxColor(111, 0, 106), KxColor(0, 0, 0)};
const KxColor KxNoteOptionDlg::kBackColors[6] = {KxColor(255, 255, 255), KxColor(210, 239, 239), KxColor(255, 252, 226),
                                                 KxColor(128, 128, 128), KxColor(0, 0, 128),     KxColor(0, 0, 0)};

KxNoteOptionDlg::KxNoteOptionDlg(Window* parent, KxItemBank& bank)
    : NoteDialog(bank, parent, "note_options", "TabNoteOption") {
  // These come first because the preview below is built from them, and Stored keeps both colour
  // numbers inside their tables.
  fontNumber_ = Stored("Font", kFirstFont, kFonts, kDefaultFont);
  textIndex_ = Stored("Text Color", 0, 6, kDefaultColor);
  backIndex_ = Stored("BG Color", 0, 6, kDefaultColor);
  backColorKey_ = MakePad("BGEditOption", "back", 6, 1079);
  textColorKey_ = MakePad("RBtnFGColor", "text", 6, 1079);
  fontKey_ = MakePad("RBtnFont", "font", 6, 1079);
  const RECT p = Place("preview");
  const std::string sample = Sample(KxTvlLang::Program().GetLanguage());
  preview_ = new KxTabStatic(&Bank(), p.left, p.top, p.right, p.bottom, sample.c_str(), fontNumber_,
                             foundation::Language::Persian, kBackColors[backIndex_], kTextColors[textIndex_], 0,
                             nullptr, 0, 0, 0, false);
  Page()->AddItem(preview_);
  wordWrapKey_ = MakePad("WordWrap", "wrap", 1, 1097);
  // MakePad sets a pad up for a choice of one among several. Here a single key stands for on or
  // off, so it must be able to stay up.
  wordWrapKey_->SetExclusive(false);
  wordWrapKey_->SetMustSelect(false);
  AddButton("ok", kOkCommand, 1053, kTipOk);
  AddButton("help", kHelpCommand, 1028, kTipHelp);
  AddButton("cancel", kCancelCommand, 1055, kTipCancel);
  // The pads keep their down keys in the profile too; the dialog's own
  // values decide.
  fontKey_->PressKey(fontNumber_ - kFirstFont);
  textColorKey_->PressKey(textIndex_);
  backColorKey_->PressKey(backIndex_);
  ShowPreview();
}

// Runs whatever the end code was, so numbers changed before a cancel are stored too. Word wrap is
// not written here.
KxNoteOptionDlg::~KxNoteOptionDlg() {
  AppProfile().WriteInt(kSection, "Font", fontNumber_);
  AppProfile().WriteInt(kSection, "Text Color", textIndex_);
  AppProfile().WriteInt(kSection, "BG Color", backIndex_);
}

// Makes a pad from the skin's pieces named after `piece`: "text" with six keys uses "text.up",
// "text.down" and the places "text.key0" to "text.key5". The page gets the pad; the returned
// pointer is for the dialog's own use.
KxTabKeyPad* KxNoteOptionDlg::MakePad(const char* name, const char* piece, int keys, int itemId) {
  const std::string base = piece;
  const RECT r = Place(base);
  KxImage* up = Piece(base + ".up");
  auto* pad = new KxTabKeyPad(&Bank(), r.left, r.top, r.right, r.bottom, name, up, up, Piece(base + ".down"), 84,
                              foundation::Language::Persian, nullptr, KxColor(0, 0, 0), KxColor(255, 255, 255), false,
                              itemId, 0);
  for (int k = 0; k < keys; ++k) {
    // Key rectangles are relative to the pad, so a lone key covers it from 0,0 and needs no place
    // of its own in the skin.
    const RECT key = keys == 1 ? RECT{0, 0, r.right - r.left, r.bottom - r.top}
                               : Skin().Place(base + ".key" + std::to_string(k), base);
    pad->AddKey(key, nullptr, {-1, -1, 0, 0});
    pad->AddToggleKey(k);
  }
  pad->SetExclusive(true);
  pad->SetMustSelect(true);
  pad->AddInform(this, 0xFFFF);
  Page()->AddItem(pad);
  return pad;
}

void KxNoteOptionDlg::FocusFirst() { backColorKey_->SetFocus(true); }

// Finds each colour by value and moves its number and its key together. The pads must agree with
// the numbers, because TakeColors then reads the pads back.
void KxNoteOptionDlg::SetColors(KxColor text, KxColor background) {
  for (int k = 0; k < 6; ++k) {
    if (kTextColors[k] == text) {
      textIndex_ = static_cast<std::int16_t>(k);
      textColorKey_->PressKey(k);
    }
    if (kBackColors[k] == background) {
      backIndex_ = static_cast<std::int16_t>(k);
      backColorKey_->PressKey(k);
    }
  }
  TakeColors();
}

void KxNoteOptionDlg::SetFont(int font) {
  // Tested before narrowing and before the subtraction, so the pad only gets keys 0 to 5.
  if (font < kFirstFont || font >= kFirstFont + kFonts) return;
  fontNumber_ = static_cast<std::int16_t>(font);
  fontKey_->PressKey(font - kFirstFont);
  ShowPreview();
}

void KxNoteOptionDlg::SetWordWrap(bool on) {
  if (on)
    wordWrapKey_->PressKey(0);
  else
    wordWrapKey_->ReleaseKey(0);
}

// The pad decides: key 3 down gives font 74. With no key down the last number stands, so the
// result is always one of the six fonts.
int KxNoteOptionDlg::GetFont() {
  const int down = fontKey_->GetFirstDownKey(false);
  if (down >= 0 && down < kFonts) fontNumber_ = static_cast<std::int16_t>(kFirstFont + down);
  return fontNumber_;
}

// The pads are read first, so the numbers and colours handed out belong to the same keys.
void KxNoteOptionDlg::GetColors(int& textIndex, KxColor& text, int& backIndex, KxColor& background) {
  TakeColors();
  textIndex = textIndex_;
  backIndex = backIndex_;
  text = kTextColors[textIndex_];
  background = kBackColors[backIndex_];
}

bool KxNoteOptionDlg::IsWordWrap() const { return wordWrapKey_->IsKeyDown(0); }

// A pad with no key down leaves its number alone, which keeps both numbers valid as indexes for
// ShowPreview.
void KxNoteOptionDlg::TakeColors() {
  const int text = textColorKey_->GetFirstDownKey(false), back = backColorKey_->GetFirstDownKey(false);
  if (text >= 0 && text < 6) textIndex_ = static_cast<std::int16_t>(text);
  if (back >= 0 && back < 6) backIndex_ = static_cast<std::int16_t>(back);
  ShowPreview();
}

// Draws from the stored numbers and does not look at the pads; callers bring the numbers up to
// date first.
void KxNoteOptionDlg::ShowPreview() {
  preview_->SetFont(fontNumber_, foundation::Language::Persian);
  preview_->SetColors(kBackColors[backIndex_], kTextColors[textIndex_]);
}

// Both OK and Enter end here, with the pads read before the dialog ends.
void KxNoteOptionDlg::Accept() {
  TakeColors();
  GetFont();
  EndDialog(IDOK);
}

LRESULT KxNoteOptionDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_KEYPAD_NOTIFY) return NoteDialog::OnMessage(msg, wParam, lParam);
  // Only a key going down makes a new choice; other pad notices are swallowed.
  if (static_cast<int>(wParam) != KxKeyPad::kToggleDown) return 0;
  // The notice carries the pad itself, so comparing pointers tells which one it was. The word wrap
  // pad matches no branch, as the preview does not show wrapping.
  auto* pad = reinterpret_cast<KxTabKeyPad*>(lParam);
  if (pad == fontKey_) {
    // Called for its side effect of updating fontNumber_, which ShowPreview uses next.
    GetFont();
    ShowPreview();
    fontKey_->SetFocus(false);
  } else if (pad == textColorKey_ || pad == backColorKey_) {
    TakeColors();
    pad->SetFocus(false);
  }
  return 0;
}

void KxNoteOptionDlg::OnButton(int event, int command) {
  if (event != kButtonClick) return;
  switch (command) {
    case kOkCommand:
      Accept();
      break;
    case kCancelCommand:
      EndDialog(IDCANCEL);
      break;
    case kHelpCommand:
      // Help leaves the dialog open, unlike the other two buttons.
      Tab()->BeginHelpMode();
      break;
    default:
      break;
  }
}

bool KxNoteOptionDlg::OnKey(unsigned key) {
  switch (key) {
    case VK_TAB:
      Tab()->MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0, true);
      return true;
    case VK_RETURN:
      Accept();
      return true;
    case VK_ESCAPE:
      EndDialog(IDCANCEL);
      return true;
    case VK_F1:
      Tab()->ShowItemHelp();
      return true;
    default:
      return false;
  }
}
