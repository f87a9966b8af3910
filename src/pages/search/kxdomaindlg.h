#pragma once
// The search domain dialog: the 75 books on a grid of six columns (numbered
// from the right) and thirteen rows, the volume strip of the current book
// and six buttons. The user chooses books and volumes with clicks, double
// clicks, a rubber band over the grid and the keyboard; the dialog works on
// its own copies and writes the caller's book set (75 bits) and volume set
// (600 bits, bit 8 x book + volume) only when OK changes them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "foundation/kxbitset.h"
#include "platform/dialog.h"
#include "skins/skin.h"
#include "foundation/language.h"

class KxDragFrame;
class KxItemBank;
class KxTab;
class KxTabButton;

class KxDomainDlg : public platform::Dialog {
 public:
  static constexpr int kBooks = 75;
  static constexpr int kVolumes = 8;
  static constexpr int kRows = 13;
  static constexpr int kColumns = 6;
  static constexpr int kWidth = 716;
  static constexpr int kHeight = 430;
  // The state of a book: outside the domain, wholly inside, some volumes.
  enum BookState : std::uint8_t { kNone = 0, kAll = 1, kPart = 2 };
  enum Command : int { kCmdAll = 1, kCmdInvert = 2, kCmdNone = 3, kCmdCancel = 109, kCmdHelp = 111, kCmdOk = 113 };
  // The buttons in their order on the strip and in the focus cycle.
  enum ButtonIndex : int { kAllButton, kNoneButton, kInvertButton, kOkButton, kHelpButton, kCancelButton };

  // A book's short title as its cell shows it: screen glyphs in reading
  // order, and its script (Persian or Arabic).
  struct BookTitle {
    std::string glyphs;
    foundation::Language script = foundation::Language::Persian;
  };

  // `volumeCount` answers a book's volume count (1 to 8); `files` names
  // the numbered data files of the skin; `title` a book's title, which the
  // cell's tooltip shows whole where the skin had to cut it.
  KxDomainDlg(KxItemBank& bank, KxBitSet& books, KxBitSet& volumes, platform::Window* parent,
              std::function<int(int book)> volumeCount, skins::Skin::DataFileName files,
              std::function<BookTitle(int book)> title = {});
  ~KxDomainDlg() override;

  // Runs the dialog centred on the screen: IDOK when OK changed the
  // caller's sets, else IDCANCEL.
  int Run();

  // Where things lie (client coordinates, right and bottom excluded).
  static platform::RECT CellRect(int book);
  static platform::RECT VolumeRect(int volume);
  // The grid of the book cells.
  static platform::RECT GridRect();
  // The book at grid row and column, -1 where the grid holds none.
  static int BookAt(int row, int column);

  // What the dialog holds now.
  int GetBookState(int book) const { return states_[static_cast<std::size_t>(book)]; }
  bool IsVolumeSet(int book, int volume) const { return working_.IsSet(static_cast<std::uint32_t>(8 * book + volume)); }
  int GetCurrentBook() const { return curBook_; }
  int GetCurrentVolume() const { return curVolume_; }
  bool GridHasFocus() const { return gridFocus_; }
  bool StripHasFocus() const { return stripFocus_; }
  bool IsDragging() const { return dragging_; }
  KxTabButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  KxTab* Tab() const { return tab_.get(); }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  struct Cell {
    int row = 0, column = 0;
  };
  int VolumeCount(int book) const;
  void LoadSets();
  void CreateControls();
  void OnCommand(int command);
  void OnOk();
  // Book and volume operations; each redraws what it changes.
  void SelectBook(int book);
  void DeselectBook(int book);
  void ToggleBookAt(int row, int column);
  void SelectVolume(int book, int volume);
  void DeselectVolume(int book, int volume);
  void ToggleVolume(int volume);
  void SetCurrentBook(int book);
  void SetCurrentVolume(int volume);
  void FocusGrid();
  void FocusStrip();
  void FocusButtons();
  // Hit tests in client coordinates.
  bool GridCellFromPoint(platform::POINT p, Cell& cell) const;
  int VolumeFromPoint(platform::POINT p) const;
  int ButtonFromPoint(platform::POINT p) const;
  void OnLButtonDown(platform::POINT p);
  void OnLButtonDblClk(platform::POINT p);
  void OnMouseMove(platform::POINT p);
  void OnLButtonUp();
  void UpdateBand(platform::POINT p);
  bool OnKey(unsigned key, bool shift);
  void MoveInGrid(unsigned key);
  // Drawing through a client device context.
  void DrawBook(platform::DC& dc, int book);
  void DrawBookFrame(platform::DC& dc);
  void DrawVolume(platform::DC& dc, int volume);
  void DrawVolumeFrame(platform::DC& dc);
  void ShowVolumeStrip(platform::DC& dc);
  void DrawAll(platform::DC& dc);
  void Redraw(const std::function<void(platform::DC&)>& draw);
  // Tooltips on the cells whose titles the skin cut: added when the dialog
  // starts, taken away when it ends.
  void AddTitleTips();
  void RemoveTitleTips();

  KxItemBank& bank_;
  KxBitSet& books_;
  KxBitSet& volumes_;
  platform::Window* parent_;
  std::function<int(int book)> volumeCount_;
  std::function<BookTitle(int book)> title_;
  std::vector<int> tipped_;
  std::array<std::unique_ptr<skins::Skin>, 3> looks_;  // full, empty, partial
  KxBitSet working_{600};
  std::array<std::uint8_t, kBooks> states_{};
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  std::array<KxTabButton*, 6> buttons_{};
  bool gridFocus_ = true;
  bool stripFocus_ = false;
  bool buttonDown_ = false;
  bool dragging_ = false;
  int curBook_ = 0;
  int curVolume_ = 0;
  platform::POINT pressPoint_{}, lastPoint_{};
  Cell pressCell_, movingCell_;
  platform::RECT lastBand_{};
};
