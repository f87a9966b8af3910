/*
 * Lays out the on-screen keyboards of the program in a centred grid on a desk that covers the
 * screen. Open first makes the keyboard objects, both the edits' and the notes' kind, in one list,
 * and gives them their windows only when the whole list, and so the number of rows, is known. The
 * keyboards to be shown shifted are also noted in a second list, which Stage goes through to press
 * their shift key.
 */
#include "keyboardgallery.h"

#include <vector>

#include "controls/kxtabkeypad.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "shell/kxkeyboarddlg.h"
#include "shell/kxnotkeyboard.h"
#include "skins/skin.h"

namespace {

using namespace platform;

constexpr int kWidth = 311, kHeight = 111, kGap = 8, kColumns = 3;

class KeyboardGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override {
    const SIZE screen = Screen::Get().Size();
    if (!desk_.Create("", "Tavelon", WS_POPUP | WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr)) {
      error = "cannot make the gallery's window";
      return false;
    }
    const skins::Skin::DataFileName files = skins::Skin::LibraryFiles(session.libraryFolder);
    for (int layout = 0; layout < 7; ++layout)
      keyboards_.push_back(std::make_unique<KxKeyboardDlg>(&desk_, session.bank, layout, nullptr, files));
    for (int layout : {1, 2}) {
      keyboards_.push_back(std::make_unique<KxKeyboardDlg>(&desk_, session.bank, layout, nullptr, files));
      // The second list borrows plain pointers. They stay good while the first list grows, because
      // growing moves the owning pointers and not the keyboards.
      shifted_.push_back(keyboards_.back().get());
    }
    struct Notes {
      bool latin;
      int layout;
      bool shifted;
    };
    for (const Notes n : {Notes{false, 0, false}, Notes{false, 1, false}, Notes{false, 2, false}, Notes{false, 2, true},
                          Notes{true, 0, false}, Notes{true, 0, true}}) {
      keyboards_.push_back(
          std::make_unique<KxNotKeyBoard>(session.bank, shell::EditorKeys{{}, n.latin, n.layout}, &desk_, files));
      if (n.shifted) shifted_.push_back(keyboards_.back().get());
    }
    // Rounds up to whole rows: 7 + 2 + 6 keyboards make 15, and (15 + 2) / 3 gives 5 rows.
    const int rows = (static_cast<int>(keyboards_.size()) + kColumns - 1) / kColumns;
    // Three columns with two gaps take 949 pixels, so on a screen 1024 wide the grid starts at 37.
    const int left = (screen.cx - (kColumns * kWidth + (kColumns - 1) * kGap)) / 2;
    const int top = (screen.cy - (rows * kHeight + (rows - 1) * kGap)) / 2;
    for (std::size_t i = 0; i < keyboards_.size(); ++i) {
      // The list fills the grid row by row: keyboard 4 stands in column 1 of row 1, both counted
      // from 0.
      const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      const RECT r{left + column * (kWidth + kGap), top + row * (kHeight + kGap),
                   left + column * (kWidth + kGap) + kWidth, top + row * (kHeight + kGap) + kHeight};
      if (!keyboards_[i]->CreateModeless(&desk_, r, WS_POPUP | WS_VISIBLE)) {
        error = "cannot make a keyboard";
        return false;
      }
    }
    return true;
  }

  // The shifted ones show their second page of captions.
  void Stage() override {
    for (shell::OnScreenKeyboard* k : shifted_) k->Pad()->PressKey(shell::OnScreenKeyboard::kLeftToggle);
    PumpUntilIdle();
  }

  ~KeyboardGallery() override {
    // The check for a live window matters when Open stopped halfway and left later keyboards
    // without one. The keyboards go before the desk that they were created on.
    for (auto& k : keyboards_)
      if (k->IsAlive()) k->DestroyWindow();
    keyboards_.clear();
    if (desk_.IsAlive()) desk_.DestroyWindow();
  }

 private:
  GalleryDesk desk_;
  std::vector<std::unique_ptr<shell::OnScreenKeyboard>> keyboards_;
  std::vector<shell::OnScreenKeyboard*> shifted_;
};

}  // namespace

std::unique_ptr<Gallery> MakeKeyboardGallery() { return std::make_unique<KeyboardGallery>(); }
