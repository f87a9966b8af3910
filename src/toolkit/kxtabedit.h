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

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

class KxSuperCollect;
namespace toolkit {
class EditControl;
}  // namespace toolkit

class KxTabEdit : public KxTabItem {
 public:
  static constexpr int kDefaultBuffer = 200;
  static constexpr int kHistoryCapacity = 100;
  static constexpr std::size_t kMaxHistoryKey = 1000;

  // No history (list mode 1).
  KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int fontNumber,
            int maxLength, int inputKind, int language, int optionE, int itemId, int fontLanguage);
  // List mode 0 (in memory), 2 (kept in the profile under "Hist" + name) or
  // 3 (the caller's list, which must be given).
  KxTabEdit(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int listMode,
            int fontNumber, int maxLength, int inputKind, int language, int optionE, KxSuperCollect* history,
            bool listOwned, int optionG, int optionH, int valueJ, int valueI, int itemId, int fontLanguage);
  ~KxTabEdit() override;

  void LoadText();
  std::string GetText();
  std::string GetTextAs(int language);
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
  void SetColors(KxColor c1, KxColor c2, KxColor c3, KxColor c4, KxColor c5);
  void SetHistRect(int left, int top, int right, int bottom, bool relative);
  void SetHistListRect(int left, int top, int right, int bottom);
  void SetHistScrollRect(int left, int top, int right, int bottom);
  void SetHistSkin(int flag, KxImage* image1, KxImage* image2, KxImage* image3, KxImage* image4, KxImage* image5,
                   int value);
  int AddListener(platform::Window* window, std::uint16_t mask);
  int AddItemListener(KxTabItem* item, std::uint16_t mask);
  void NotifyListeners(int event);

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeEdit; }
  bool HasFocus() override;

  // What the window takes on attach, in the item's order.
  bool DropDownRelative() const { return dropDownRelative_; }
  int ReadOnly() const { return readOnly_; }
  int OptionA() const { return optionA_; }
  int OptionB() const { return optionB_; }
  int OptionC() const { return optionC_; }
  int OptionD() const { return optionD_; }
  int OptionE() const { return optionE_; }
  int OptionF() const { return optionF_; }
  int OptionG() const { return optionG_; }
  int OptionH() const { return optionH_; }
  int Language() const { return language_; }
  int ListMode() const { return listMode_; }
  // The five colours in memory order.
  const KxColor* Colors() const { return colors_; }
  int InputKind() const { return inputKind_; }
  int SkinValue() const { return skinValue_; }
  int SkinFlag() const { return skinFlag_; }
  // Drop-down images 1 to 5.
  KxImage* SkinImage(int n) const { return n >= 1 && n <= 5 ? skinImages_[n - 1] : nullptr; }
  int FontLanguage() const { return fontLanguage_; }
  const platform::RECT& DropDownRect() const { return dropDownRect_; }
  const platform::RECT& DropDownListRect() const { return dropDownListRect_; }
  const platform::RECT& DropDownScrollRect() const { return dropDownScrollRect_; }
  KxSuperCollect* History() const { return history_; }
  int StoredHistoryIndex() const { return historyIndex_; }
  int ValueI() const { return valueI_; }
  int ValueJ() const { return valueJ_; }
  int ValueK() const { return valueK_; }
  int FontNumber() const { return fontNumber_; }
  int SecondFontNumber() const { return secondFontNumber_; }
  int DropDownListHeight() const { return dropDownListHeight_; }
  int DropDownButtonWidth() const { return dropDownButtonWidth_; }
  int MaxLength() const { return maxLength_; }
  int BufferSize() const { return maxLength_ < 1 ? kDefaultBuffer : maxLength_; }
  const std::string& StoredText() const { return text_; }
  const std::string& HistorySection() const { return historySection_; }
  std::uint8_t EngineFlag() const { return engineFlag_; }
  bool IsTextPending() const { return textPending_; }
  // What the window writes back when it lets go of the item.
  void StoreText(std::string_view text);
  void StoreHistoryIndex(int n) { historyIndex_ = n; }

 private:
  toolkit::EditControl* Control() const;
  void MakeOwnList();
  void DropList();

  bool dropDownRelative_ = false;
  int readOnly_ = 0;
  int optionA_;
  int optionB_ = 1;
  int optionC_ = 0;
  int optionD_ = 1;
  bool textPending_ = false;
  bool listOwned_;
  toolkit::InformList listeners_;
  int optionE_;
  int optionF_;
  int language_;
  int listMode_;
  KxColor colors_[5] = {foundation::kBlack, foundation::kWhite, foundation::kBlack, foundation::kBlack,
                        foundation::kBlack};
  int inputKind_;
  int optionG_;
  int optionH_;
  int skinValue_ = 0;
  KxImage* skinImages_[5] = {};
  int skinFlag_ = 0;
  int fontLanguage_;
  platform::RECT dropDownRect_{-1, -1, -1, -1};
  platform::RECT dropDownListRect_{-1, -1, -1, -1};
  platform::RECT dropDownScrollRect_{-1, -1, -1, -1};
  KxSuperCollect* history_ = nullptr;
  int historyIndex_ = 0;
  std::int16_t valueI_;
  std::int16_t valueJ_;
  std::int16_t fontNumber_;
  std::int16_t secondFontNumber_;
  std::int16_t dropDownListHeight_ = 140;
  std::int16_t dropDownButtonWidth_ = 18;
  std::int16_t valueK_ = 18;
  std::int16_t maxLength_;
  std::string historySection_;
  std::string text_;
  std::uint8_t engineFlag_ = 0;
};
