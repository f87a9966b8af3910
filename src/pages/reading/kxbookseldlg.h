#pragma once
// The book chooser: the 75 books as keys with their titles, or the 51
// writers as keys with a strip of their books' buttons under them. Ends
// with the chosen book (0..74) or -1.
#include <array>
#include <memory>
#include <string>

#include "pages/reading/readingcommands.h"
#include "platform/dialog.h"

class KxDragFrame;
class KxItemBank;
class KxTab;
class KxTabButton;
class KxTabKeyPad;
class KxWriterList;

namespace skins {
class Skin;
}

class KxBookSelDlg : public platform::Dialog {
 public:
  static constexpr int kWidth = 716, kHeight = 463;
  using enum pages::reading::ReadingCommand;
  static constexpr int kCancel = kReturn;

  // `book` is the book the caller shows: OK on the untouched books page
  // answers it.
  KxBookSelDlg(KxItemBank* bank, platform::Window* parent, int book);
  ~KxBookSelDlg() override;

  int DoModal();

  KxTabKeyPad* BooksPad() const { return booksPad_; }
  KxTabKeyPad* WritersPad() const { return writersPad_; }
  KxTab* BaseTab() const { return baseTab_; }
  KxTab* VolumeTab() const { return volTab_; }
  int BookCount() const { return bookCount_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void CreateControls();
  void ChooseWriter();
  // Gives book key `index` of the strip shown a tooltip with its whole
  // caption when the key had to cut it, and takes it away when not.
  void ShowWholeTitleInTip(KxTabButton* button, int index, const std::string& caption);
  void OnKeyPad(int event, KxTabKeyPad* pad);
  // Enter on a key pad: its focused key is taken as chosen first.
  void TakeFocusedKey();
  void OnTabChange(KxTab* tab);
  void OnTabCommand(int command);
  void EndWith(int book);

  KxItemBank* bank_;
  platform::Window* parent_;
  std::array<std::unique_ptr<skins::Skin>, 4> skins_;  // A, B, C, D
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> mainTab_;
  std::unique_ptr<KxWriterList> writers_;
  KxTab* baseTab_ = nullptr;
  KxTab* volTab_ = nullptr;
  KxTabButton* bookButtons_[7][6] = {};
  // The whole titles of the shown book keys whose captions were cut, for
  // their tooltips (the items keep a pointer to the text).
  std::array<std::string, 6> bookTips_;
  KxTabKeyPad* booksPad_ = nullptr;
  KxTabKeyPad* writersPad_ = nullptr;
  int resultBook_;
  int page_ = 0;
  int bookCount_ = 0;
};
