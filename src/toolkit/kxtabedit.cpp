/*
 * Keeps a single-line edit's text, Latin flags and history index alive while no window is
 * attached. With a window most reads and edits go to it; without one they work on the stored
 * copies. For input kinds 1 and 2 the stored text is in screen order, so the paths to and from
 * callers reverse it together with its flags. Construction loads the state from the profile,
 * destruction writes it back after the window has been released, and KeepState writes it in
 * between. The history list is either made here and deleted here, or borrowed, as listOwned_
 * records.
 */
#include "toolkit/kxtabedit.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/kxmemcollect.h"
#include "foundation/latinmarks.h"
#include "foundation/kxregcollect.h"
#include "platform/profile.h"
#include "toolkit/editcontrol.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/toolkitservices.h"

namespace {

constexpr const char* kTextKey = "Text";
// The text's Latin letters (foundation/latinmarks.h), beside it.
constexpr const char* kLatinKey = "TextLatin";
constexpr const char* kHistoryIndexKey = "HistIdx";
constexpr int kConvertToArabic = foundation::kCodeDisplay;
constexpr int kConvertToPlain = foundation::kCodeNotesText;

}  // namespace

KxTabEdit::KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int fontNumber,
                     int maxLength, int inputKind, foundation::Language language, int frameStyle, int itemId,
                     foundation::Language fontLanguage)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      hasButton_(false),
      listOwned_(true),
      frameStyle_(frameStyle),
      dropDownFrameStyle_(0),
      language_(language),
      listMode_(1),
      inputKind_(inputKind),
      buttonSide_(1),
      scrollBarMode_(2),
      fontLanguage_(fontLanguage),
      columns_(-1),
      cellsPerColumn_(-1),
      fontNumber_(static_cast<std::int16_t>(fontNumber)),
      listFontNumber_(static_cast<std::int16_t>(fontNumber)),
      maxLength_(static_cast<std::int16_t>(maxLength)) {
  // Runs in the body because it reads the name, input kind, language and maximum length, which the
  // initialisers must have set first.
  LoadText();
}

KxTabEdit::KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int listMode,
                     int fontNumber, int maxLength, int inputKind, foundation::Language language, int frameStyle,
                     KxSuperCollect* history, bool listOwned, int buttonSide, int scrollBarMode, int cellsPerColumn,
                     int columns, int itemId, foundation::Language fontLanguage)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      hasButton_(true),
      listOwned_(listOwned),
      frameStyle_(frameStyle),
      dropDownFrameStyle_(1),
      language_(language),
      listMode_(listMode),
      inputKind_(inputKind),
      buttonSide_(buttonSide),
      scrollBarMode_(scrollBarMode),
      fontLanguage_(fontLanguage),
      history_(history),
      columns_(static_cast<std::int16_t>(columns)),
      cellsPerColumn_(static_cast<std::int16_t>(cellsPerColumn)),
      fontNumber_(static_cast<std::int16_t>(fontNumber)),
      listFontNumber_(static_cast<std::int16_t>(fontNumber)),
      maxLength_(static_cast<std::int16_t>(maxLength)) {
  // Set before MakeOwnList, which opens a mode 2 list under this section. A name of "Find" gives
  // "HistFind".
  historySection_ = std::string("Hist") + (name ? name : "");
  assert(listMode != 3 || history);
  // A list passed in is used as it is, whatever the mode. Only modes 0 and 2 can do without one,
  // and the list made for them is owned here even if the caller passed listOwned as false.
  if (!history_ && (listMode_ == 0 || listMode_ == 2)) MakeOwnList();
  LoadText();
}

KxTabEdit::~KxTabEdit() {
  // The window gives up the focus as it goes and tells its item of the
  // text: it must still find an edit item, and the text saved below is
  // then the last one.
  if (GetWindow()) ReleaseWindow();
  // The members are already in the item's order, so nothing is reversed here, unlike in KeepState.
  WriteText(text_, latin_, historyIndex_);
  DropList();
}

// Writes a snapshot without changing the members: the window, if there is one, stays the owner of
// the current text.
void KxTabEdit::KeepState() {
  if (!GetName()) return;
  // The item keeps right-to-left text in the order on the screen; the
  // window answers in reading order.
  std::string text = GetText();
  std::vector<bool> latin = LatinLetters();
  if (inputKind_ == 1 || inputKind_ == 2) {
    std::reverse(text.begin(), text.end());
    // The flags may be shorter than the text or empty, so they are padded before the reversal. For
    // a four-byte text, flags of 1 become 1000 and then 0001; unpadded, the flag would end up on
    // the first byte instead of the last.
    latin.resize(text.size(), false);
    std::reverse(latin.begin(), latin.end());
  }
  WriteText(text, std::move(latin), GetHistoryIndex());
}

void KxTabEdit::WriteText(const std::string& text, std::vector<bool> latin, int historyIndex) const {
  if (!GetName()) return;
  platform::Profile& profile = platform::AppProfile();
  platform::Profile::Batch batch(profile);
  profile.WriteString(GetName(), kTextKey, text);
  // Brings the flags to exactly one per byte of the text, by padding or cutting.
  latin.resize(text.size(), false);
  // When the encoding is empty the value is deleted, so that flags saved with an earlier text do
  // not stay beside this one.
  if (const std::string marks = foundation::EncodeLatinMarks(latin); !marks.empty())
    profile.WriteBinary(GetName(), kLatinKey, marks);
  else
    profile.DeleteValue(GetName(), kLatinKey);
  profile.WriteInt(GetName(), kHistoryIndexKey, historyIndex);
}

// Overwrites history_ without deleting it, so callers first make sure it is null. Mode 0 gets a
// list in memory that carries the item's font; the other caller-checked mode, 2, gets one stored
// under historySection_.
void KxTabEdit::MakeOwnList() {
  if (listMode_ == 0) {
    KxFontRecord font;
    toolkit::Services::Get().LoadFont(fontNumber_, fontLanguage_, font);
    history_ = new KxMemCollect(kHistoryCapacity, 0, &font);
  } else {
    history_ = new KxRegCollect(historySection_, kHistoryCapacity);
  }
  listOwned_ = true;
}

// A borrowed list is only forgotten. An owned one is deleted, which does nothing when there is no
// list.
void KxTabEdit::DropList() {
  if (listOwned_) delete history_;
  history_ = nullptr;
}

// The order matters: StoreText clears the Latin flags, so they are decoded last, against the text
// in its final form. An item without a name has no section and keeps its empty text.
void KxTabEdit::LoadText() {
  if (!GetName()) return;
  const platform::Profile& profile = platform::AppProfile();
  historyIndex_ = profile.GetInt(GetName(), kHistoryIndexKey, 0);
  StoreText(profile.GetString(GetName(), kTextKey, ""));
  // A number saved under another interface language comes back in this
  // one's digits.
  if (inputKind_ == 3 && language_ == foundation::Language::Arabic) {
    std::string shown;
    // The text is first brought to plain digits, then each digit is replaced singly, so "1,5" has
    // its 1 and 5 exchanged while the comma passes through.
    for (const char c : GetTextAs(foundation::Language::Persian))
      shown += c >= '0' && c <= '9' ? toolkit::InterfaceNumber(c - '0') : std::string(1, c);
    StoreText(shown);
  }
  // Marks that do not fit the text (another program's, a damaged value)
  // are left out: the text reads as its glyphs say.
  if (const auto marks = profile.GetBinary(GetName(), kLatinKey))
    latin_ = foundation::DecodeLatinMarks(*marks, text_).value_or(std::vector<bool>());
}

// Cuts at the first zero byte, then to one byte less than the buffer: 199 bytes when no maximum
// length is given, 9 for a maximum of 10. The flags belong to the old bytes and are dropped, so
// anyone with flags for the new text must set them after this call.
void KxTabEdit::StoreText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  text_.assign(text.substr(0, static_cast<std::size_t>(BufferSize() - 1)));
  latin_.clear();
}

// Null both when no window is attached and when the window is not an edit control. Callers take
// null as the sign to use the stored state.
toolkit::EditControl* KxTabEdit::Control() const { return dynamic_cast<toolkit::EditControl*>(GetWindow()); }

std::string KxTabEdit::GetText() { return GetTextAs(language_); }

std::string KxTabEdit::GetTextAs(foundation::Language language) {
  if (toolkit::EditControl* control = Control()) return control->GetTextAs(language);
  // The window keeps right-to-left text in the order on the screen, and so
  // does the item; callers get the reading order, as from the window.
  std::string text = text_;
  if (inputKind_ == 1 || inputKind_ == 2) std::reverse(text.begin(), text.end());
  // The stored text is already in the item's language, so only a different one needs the
  // converter, which is given the text in reading order.
  if (language == language_) return text;
  return KxConverter::Program().Convert(
      text, language == foundation::Language::Arabic ? kConvertToArabic : kConvertToPlain, 1, 0, 0);
}

std::vector<bool> KxTabEdit::LatinLetters() {
  if (toolkit::EditControl* control = Control()) return control->LatinLetters();
  std::vector<bool> letters = latin_;
  if (inputKind_ == 1 || inputKind_ == 2) {
    // Padding before the reversal keeps each flag with its byte, matching the order of GetText.
    // For other input kinds the flags go out as held, possibly empty.
    letters.resize(text_.size(), false);
    std::reverse(letters.begin(), letters.end());
  }
  return letters;
}

int KxTabEdit::GetInt() {
  if (toolkit::EditControl* control = Control()) return control->GetInt();
  // Asks for the Persian form to get plain digits. An empty text gives 0, and reading stops at the
  // first character that is not part of a number: "12a" gives 12.
  return std::atoi(GetTextAs(foundation::Language::Persian).c_str());
}

int KxTabEdit::SetText(const char* text) {
  assert(listMode_ != 3);
  StoreText(text ? text : "");
  // The window is given the stored copy, so it receives the text already cut to the buffer. A null
  // argument has become an empty text by now.
  if (toolkit::EditControl* control = Control()) return control->SetText(text_.c_str());
  // Listeners are not told yet; CreateWindow sends the change once a window is there.
  textPending_ = true;
  return 0;
}

void KxTabEdit::SetInt(int n) {
  if (inputKind_ != 3) return;
  if (toolkit::EditControl* control = Control()) {
    control->SetInt(n);
    return;
  }
  // Zero is shown as an empty field, which GetInt reads back as 0.
  std::string digits = n == 0                                      ? std::string()
                       : language_ == foundation::Language::Arabic ? toolkit::InterfaceNumber(n)
                                                                   : std::to_string(n);
  SetText(digits.c_str());
}

int KxTabEdit::GetHistoryIndex() {
  if (toolkit::EditControl* control = Control()) return control->GetHistoryIndex();
  return historyIndex_;
}

void KxTabEdit::SelectHistoryItem(int n) {
  // The index is kept in 16 bits, so 70000 is stored as 4464, while an attached window is passed
  // the full number.
  historyIndex_ = static_cast<std::int16_t>(n);
  if (toolkit::EditControl* control = Control()) {
    control->SelectHistoryItem(n);
    return;
  }
  // Bit 15 marks a negative 16-bit index: 0xFFFF was stored above as -1 and selects nothing. For
  // an index outside the list the new index stays but the text is left alone.
  if ((n & 0x8000) || n < 0 || !history_ || n >= history_->GetCount()) return;
  const std::string_view key = history_->GetKey(n, kMaxHistoryKey);
  // Cutting comes before reversing, so the start of the key survives: with a buffer of 5, "abcdef"
  // is stored as "abcd" and becomes "dcba".
  StoreText(key.substr(0, std::min(key.size(), kMaxHistoryKey)));
  std::reverse(text_.begin(), text_.end());
  latin_ = history_->LatinOf(key);
  // StoreText has cleared the old flags. The key's own are cut to the shortened text and then
  // reversed like it, so that six flags for "abcdef" end as the four for "dcba".
  latin_.resize(std::min(latin_.size(), text_.size()));
  std::reverse(latin_.begin(), latin_.end());
}

void KxTabEdit::SetHistory(int listMode, KxSuperCollect* list, bool owned) {
  if (listMode_ == 3) {
    assert(list);
    // Passing the same list again must not delete it, since it is taken over again just below.
    if (list != history_) DropList();
    listMode_ = listMode;
    history_ = list;
    listOwned_ = owned;
  } else if (listMode == listMode_) {
    // Setting the current mode again means emptying the history; the item ignores the list and the
    // ownership argument here.
    if (history_) history_->RemoveAll();
  } else {
    DropList();
    listMode_ = listMode;
    history_ = list;
    // A list given on a change from another mode is borrowed, whatever `owned` says. MakeOwnList
    // sets the flag back when it has to build one.
    listOwned_ = false;
    if (!history_ && (listMode_ == 0 || listMode_ == 2)) MakeOwnList();
  }
  if (toolkit::EditControl* control = Control()) control->SetHistory(listMode, list, historySection_.c_str());
}

void KxTabEdit::AddToHistory() {
  // Nothing is added or remembered while no window is attached.
  if (toolkit::EditControl* control = Control()) control->AddToHistory();
}

int KxTabEdit::ReplaceSel(const char* text, bool select) {
  if (toolkit::EditControl* control = Control()) return control->ReplaceSel(text, select);
  return 0;
}

void KxTabEdit::SendKey(int key) {
  if (toolkit::EditControl* control = Control()) control->SendKey(key);
}

void KxTabEdit::SetMode(int n) {
  // Kept as well as passed on, so that the next window can take it over.
  focusMode_ = n;
  if (toolkit::EditControl* control = Control()) control->SetMode(n);
}

void KxTabEdit::SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst,
                          KxColor frameSecond) {
  colors_.Set(background, text, highlight, frameFirst, frameSecond);
}

void KxTabEdit::SetHistRect(int left, int top, int right, int bottom, bool absolute) {
  dropDownRect_ = {left, top, right, bottom};
  dropDownAbsolute_ = absolute;
}

void KxTabEdit::SetHistListRect(int left, int top, int right, int bottom) {
  dropDownListRect_ = {left, top, right, bottom};
}

void KxTabEdit::SetHistScrollRect(int left, int top, int right, int bottom) {
  dropDownScrollRect_ = {left, top, right, bottom};
}

void KxTabEdit::SetHistSkin(KxImage* editFrame, KxImage* button, KxImage* pressedButton, KxImage* track, KxImage* thumb,
                            KxImage* dropDownFrame, KxImage* spare) {
  images_.Set(editFrame, button, pressedButton, track, thumb, dropDownFrame, spare, dropDownListHeight_,
              dropDownButtonWidth_);
}

int KxTabEdit::AddListener(platform::Window* window, std::uint16_t mask) { return listeners_.AddWindow(window, mask); }

int KxTabEdit::AddItemListener(KxTabItem* item, std::uint16_t mask) { return listeners_.AddItem(item, mask); }

void KxTabEdit::NotifyListeners(int event) { listeners_.Notify(*this, event); }

int KxTabEdit::CreateWindow(platform::Window* parent) {
  AttachStandard(parent);
  if (textPending_ && GetWindow()) {
    // Cleared before the listeners run, so a listener that causes another showing does not set off
    // the same report again. If the bank had no window to give, the flag stays for the next
    // attempt.
    textPending_ = false;
    NotifyListeners(kEditChanged);
  }
  return 1;
}

bool KxTabEdit::HasFocus() {
  // The control decides for itself. A focus request still waiting for a window does not count as
  // having the focus.
  if (toolkit::EditControl* control = Control()) return control->HasFocus();
  return false;
}
