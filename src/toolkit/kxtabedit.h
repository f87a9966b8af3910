#pragma once
// A single-line edit item (window type 2) with an optional input history.
// It keeps its text and history position while hidden and across runs
// ("Text", "HistIdx" in the section named after it). The text is held in a
// buffer of the item's maximum length (200 bytes when none is given):
// whatever is stored, from the caller, the profile or the history, is cut
// to fit it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/editimages.h"
#include "toolkit/editlisteners.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxSuperCollect;
namespace toolkit {
class EditControl;
}  // namespace toolkit

class KxTabEdit : public KxTabItem {
 public:
  static constexpr int kDefaultBuffer = 200;
  static constexpr int kHistoryCapacity = 100;
  static constexpr std::size_t kMaxHistoryKey = 1000;

  // No history (list mode 1). `frameStyle` 0 none, 1 a black line, 2
  // sunken.
  KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int fontNumber,
            int maxLength, int inputKind, foundation::Language language, int frameStyle, int itemId,
            foundation::Language fontLanguage);
  // List mode 0 (in memory), 2 (kept in the profile under "Hist" + name) or
  // 3 (the caller's list, which must be given). The drop-down button on
  // side 0 (left), 2 (right) or 1 (over the text's right end); scroll-bar
  // mode 1 puts the drop-down's bar inside it; cells per column and columns
  // of -1 give the drop-down a list instead of a grid.
  KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int listMode,
            int fontNumber, int maxLength, int inputKind, foundation::Language language, int frameStyle,
            KxSuperCollect* history, bool listOwned, int buttonSide, int scrollBarMode, int cellsPerColumn, int columns,
            int itemId, foundation::Language fontLanguage);
  ~KxTabEdit() override;

  void LoadText();
  std::string GetText();
  std::string GetTextAs(foundation::Language language);
  // Which bytes of GetText's answer are Latin letters its glyphs cannot
  // tell (one flag a byte, or none).
  std::vector<bool> LatinLetters();
  int GetInt();
  // Keeps at most the buffer's size - 1 bytes; with a window the window's
  // answer, without one 0 (the change is reported when the window comes).
  int SetText(const char* text);
  void SetInt(int n);
  int GetHistoryIndex();
  void SelectHistoryItem(int n);
  void SetHistory(int listMode, KxSuperCollect* list, bool owned);
  void AddToHistory();
  int ReplaceSel(const char* text, bool select);
  void SendKey(int key);
  void SetMode(int n);
  // Whether the keys of the vowel marks (and the other marks) type them;
  // taken by the window when it attaches. An edit whose text is read as
  // words of the word index holds none: the index keeps its words without
  // them, and the one-line edit faces draw the query's operators at the
  // bytes of five of them.
  void SetTakesMarks(bool takes) { takesMarks_ = takes; }
  // Stored for the next showing.
  void SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond);
  // The drop-down's rectangle: relative to the edit's bottom-left corner,
  // or, when `absolute`, on the screen. The flag means what the edit
  // window's own does, so a rectangle passes through unchanged.
  void SetHistRect(int left, int top, int right, int bottom, bool absolute);
  void SetHistListRect(int left, int top, int right, int bottom);
  void SetHistScrollRect(int left, int top, int right, int bottom);
  // The list height becomes the drop-down frame's height, the button width
  // the button's width. The spare image is only handed on.
  void SetHistSkin(KxImage* editFrame, KxImage* button, KxImage* pressedButton, KxImage* track, KxImage* thumb,
                   KxImage* dropDownFrame, KxImage* spare);
  int AddListener(platform::Window* window, std::uint16_t mask);
  int AddItemListener(KxTabItem* item, std::uint16_t mask);
  void NotifyListeners(int event);

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeEdit; }
  bool HasFocus() override;
  // The text as the window shows it, its Latin letters and history index.
  void KeepState() override;

  // What the window takes on attach, in the item's order, under the
  // window's names.
  bool DropDownAbsolute() const { return dropDownAbsolute_; }
  // Non-zero: the whole text is selected whenever the edit gets the focus.
  int FocusMode() const { return focusMode_; }
  bool HasButton() const { return hasButton_; }
  bool HideSelection() const { return hideSelection_; }
  bool DragIntoList() const { return dragIntoList_; }
  bool PositionNumber() const { return positionNumber_; }
  bool TakesMarks() const { return takesMarks_; }
  int FrameStyle() const { return frameStyle_; }
  int DropDownFrameStyle() const { return dropDownFrameStyle_; }
  foundation::Language Language() const { return language_; }
  int ListMode() const { return listMode_; }
  const toolkit::EditColors& Colors() const { return colors_; }
  int InputKind() const { return inputKind_; }
  int ButtonSide() const { return buttonSide_; }
  int ScrollBarMode() const { return scrollBarMode_; }
  const toolkit::EditImages& Images() const { return images_; }
  foundation::Language FontLanguage() const { return fontLanguage_; }
  const platform::RECT& DropDownRect() const { return dropDownRect_; }
  const platform::RECT& DropDownListRect() const { return dropDownListRect_; }
  const platform::RECT& DropDownScrollRect() const { return dropDownScrollRect_; }
  KxSuperCollect* History() const { return history_; }
  int StoredHistoryIndex() const { return historyIndex_; }
  int Columns() const { return columns_; }
  int CellsPerColumn() const { return cellsPerColumn_; }
  int FontNumber() const { return fontNumber_; }
  int ListFontNumber() const { return listFontNumber_; }
  int DropDownListHeight() const { return dropDownListHeight_; }
  int DropDownButtonWidth() const { return dropDownButtonWidth_; }
  int ScrollWidth() const { return scrollWidth_; }
  int MaxLength() const { return maxLength_; }
  int BufferSize() const { return maxLength_ < 1 ? kDefaultBuffer : maxLength_; }
  const std::string& StoredText() const { return text_; }
  const std::string& HistorySection() const { return historySection_; }
  // The character a password edit shows for each of its own (0: none).
  char MaskChar() const { return maskChar_; }
  bool IsTextPending() const { return textPending_; }
  // Which bytes of the stored text are Latin letters (one flag a byte, or
  // none), where the glyphs cannot tell: kept while the program runs, as
  // the profile keeps only the bytes.
  const std::vector<bool>& StoredLatin() const { return latin_; }
  // What the window writes back when it lets go of the item; the text
  // comes without flags.
  void StoreText(std::string_view text);
  void StoreLatin(std::vector<bool> letters) { latin_ = std::move(letters); }
  void StoreHistoryIndex(int n) { historyIndex_ = n; }

 private:
  toolkit::EditControl* Control() const;
  // The text (in the item's order), its Latin flags and the history index
  // into the profile.
  void WriteText(const std::string& text, std::vector<bool> latin, int historyIndex) const;
  void MakeOwnList();
  void DropList();

  bool dropDownAbsolute_ = false;
  int focusMode_ = 0;
  bool hasButton_;
  bool hideSelection_ = true;
  bool dragIntoList_ = false;
  bool positionNumber_ = true;
  bool takesMarks_ = true;
  bool textPending_ = false;
  bool listOwned_;
  toolkit::EditListeners listeners_;
  int frameStyle_;
  int dropDownFrameStyle_;
  foundation::Language language_;
  int listMode_;
  // Black but the background, until set.
  toolkit::EditColors colors_{foundation::kBlack, foundation::kWhite, foundation::kBlack, foundation::kBlack,
                              foundation::kBlack};
  int inputKind_;
  int buttonSide_;
  int scrollBarMode_;
  toolkit::EditImages images_;
  foundation::Language fontLanguage_;
  platform::RECT dropDownRect_{-1, -1, -1, -1};
  platform::RECT dropDownListRect_{-1, -1, -1, -1};
  platform::RECT dropDownScrollRect_{-1, -1, -1, -1};
  KxSuperCollect* history_ = nullptr;
  int historyIndex_ = 0;
  std::int16_t columns_;
  std::int16_t cellsPerColumn_;
  std::int16_t fontNumber_;
  std::int16_t listFontNumber_;
  int dropDownListHeight_ = 140;
  int dropDownButtonWidth_ = 18;
  std::int16_t scrollWidth_ = 18;
  std::int16_t maxLength_;
  std::string historySection_;
  std::string text_;
  std::vector<bool> latin_;
  char maskChar_ = 0;
};
