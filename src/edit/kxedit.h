#pragma once
// The toolkit's edit box: a frame and an optional drop-down button around
// the text engine (KxSuperEdit, its child 300), an input history or a pick
// list in a string collection, the history drop-down (KxHistDlg) on the
// button or the Down key, conversion of its text between the Persian and
// Arabic glyph sets, and following the current row of a list box or the
// caret of a text view. It tells its listeners with WM_EDIT_NOTIFY.
//
// Pooled (window type 2) it takes its whole configuration from a KxTabEdit
// on WM_ITEM_ATTACH and gives the text and history index back on
// WM_ITEM_DETACH; its notices then go out through the item. Dialogs also
// build edits directly with the long or short constructor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/editnotice.h"
#include "edit/kxsuperedit.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/editcontrol.h"
#include "toolkit/editimages.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxHistDlg;
class KxSuperCollect;
class KxTabEdit;
class KxTabItem;

// An edit opens its drop-down with this message to itself.
constexpr platform::UINT WM_OPEN_DROPDOWN = platform::WM_USER + 4;

class KxEdit : public platform::Window, public toolkit::EditControl {
 public:
  static constexpr int kInnerId = 300;
  // The longest history entry taken.
  static constexpr std::size_t kMaxEntry = 1000;
  static constexpr int kHistoryCapacity = 100;

  // WM_EDIT_NOTIFY events: the shared ones and the box's own (bits, so a
  // listener's mask may join them).
  using enum edit::EditEvent;
  static constexpr int kFocus = 32, kFocusLost = 64, kHistoryEntry = 128;
  // History modes.
  enum HistoryMode : int { kMemory = 0, kNone = 1, kProfile = 2, kPickList = 3 };

  // No history, no button. Frame style 0 none, 1 a black line, 2 sunken;
  // an English font language draws Latin text.
  KxEdit(int fontNumber, int limit, int inputMode, foundation::Language language, int frameStyle,
         foundation::Language fontLanguage);
  // With a drop-down button. Mode 0 without a collection keeps its own in
  // memory, mode 2 in the profile under `section`; mode 3 needs the
  // caller's collection and cannot be typed into.
  KxEdit(int historyMode, int fontNumber, int limit, int inputMode, foundation::Language language, int frameStyle,
         KxSuperCollect* collection, bool ownsCollection, int buttonSide, int scrollBarMode, const char* section,
         int cellsPerColumn, int columns, foundation::Language fontLanguage);
  // The pool's: configured by its item.
  KxEdit();
  ~KxEdit() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // Configuration; the drop-down's geometry and skin only before Create.
  void SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond);
  void SetHistory(int mode, KxSuperCollect* collection, const char* section, bool owns);
  void SetHistRect(int left, int top, int right, int bottom, bool absolute);
  void SetHistListRect(int left, int top, int right, int bottom);
  void SetHistScrollRect(int left, int top, int right, int bottom);
  void SetHistSkin(KxImage* editFrame, KxImage* button, KxImage* pressedButton, KxImage* track, KxImage* thumb,
                   KxImage* dropDownFrame, KxImage* spare);
  void AddInform(platform::Window* window, std::uint16_t mask);

  // Text.
  std::string GetText() { return GetTextAs(language_); }
  int ReplaceSel(const char* text, bool caretBefore) override;

  // What the edit item and a following list ask.
  std::string GetTextAs(foundation::Language language) override;
  std::vector<bool> LatinLetters() override { return inner_->LatinLetters(true); }
  int GetInt() override;
  int SetText(const char* text) override;
  void SetInt(int n) override;
  int GetHistoryIndex() override { return historyIndex_; }
  void SelectHistoryItem(int n) override;
  void SetHistory(int mode, KxSuperCollect* list, const char* section) override;
  void AddToHistory() override;
  void SendKey(int key) override;
  void SetMode(int n) override { focusMode_ = n; }
  int GetDirection() override { return inputMode_; }
  bool HasFocus() override;
  bool IsPositionNumber() override { return positionNumber_; }

  // The drop-down's rectangles inside it, and where it opens (screen).
  virtual platform::RECT GetHistListRect();
  virtual platform::RECT GetHistScrollRect();
  platform::RECT GetDropDownRect();

  // State, for owners and tests.
  KxSuperEdit* Inner() const { return inner_.get(); }
  KxSuperCollect* History() const { return history_; }
  int HistoryMode() const { return historyMode_; }
  foundation::Language Language() const { return language_; }
  foundation::Language FontLanguage() const { return fontLanguage_; }
  bool IsButtonPressed() const { return buttonPressed_; }
  KxHistDlg* OpenDropDown() const { return dropDown_; }
  platform::RECT EditRect() const;
  platform::RECT ButtonRect() const;
  KxTabEdit* Item() const;
  const KxFontRecord& Font() const { return font_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void Init(int fontNumber, int limit, foundation::Language fontLanguage, bool readOnly);
  void LoadFontRecord(int fontNumber);
  void Inform(int event);
  int Border() const;
  int DropDownBorder() const;
  void SetFollowedText(std::string text, std::vector<bool> latin, bool reverse);
  // An entry of the history (reading order) put in with its Latin letters.
  void SetHistoryText(std::string entry);
  void OnSuperEditNotify(int event);
  void OnListNotify(int event, platform::LPARAM sender);
  void OnViewNotify(int event, platform::LPARAM sender);
  platform::Window* Sender(platform::LPARAM sender) const;
  void OnAttach(KxTabEdit* item);
  void OnDetach();
  void RunDropDown();
  void ReleaseButton();
  void OnButtonDown();
  void OnButtonMove(platform::POINT p);
  void OnButtonUp(platform::POINT p);
  void Paint(platform::DC* dc);
  // Decimal digits as the edit's language shows them; 0 gives the empty
  // text unless `zero`.
  std::string Digits(int n, bool zero);

  bool absoluteRect_ = false;
  bool created_ = false;
  int focusMode_ = 0;
  bool hasButton_ = false;
  bool hideSelection_ = true;
  bool dragIntoList_ = false;
  bool buttonPressed_ = false;
  bool positionNumber_ = true;
  bool informing_ = false;
  bool ownsHistory_ = false;
  bool pooled_ = false;
  toolkit::InformList listeners_;
  int frameStyle_ = 0;
  int dropDownFrameStyle_ = 0;
  foundation::Language language_ = foundation::Language::Persian;
  int historyMode_ = kNone;
  toolkit::EditColors colors_;
  int inputMode_ = 0;
  KxFontRecord font_;
  KxHistDlg* dropDown_ = nullptr;
  int buttonSide_ = 1;
  int scrollBarMode_ = 2;
  toolkit::EditImages images_;
  foundation::Language fontLanguage_ = foundation::Language::Persian;
  platform::RECT dropDownRect_{-1, -1, -1, -1};
  platform::RECT listRect_{-1, -1, -1, -1};
  platform::RECT scrollRect_{-1, -1, -1, -1};
  KxSuperCollect* history_ = nullptr;
  std::unique_ptr<KxSuperEdit> inner_;
  platform::WeakRef<KxTabItem> item_;
  int historyIndex_ = -1;
  int columns_ = -1;
  int cellsPerColumn_ = -1;
  int fontNumber_ = 0;
  int listFontNumber_ = 0;
  int listHeight_ = 140;
  int buttonWidth_ = 18;
  int scrollWidth_ = 18;
  int limit_ = 0;
};
