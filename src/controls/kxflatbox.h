#pragma once
// A fixed grid of equal cells showing the entries of a string list, filled
// column by column (from the right in right-to-left mode), each entry
// centred in its cell with a thin two-colour frame. The entry under the
// pointer, or reached with the arrows, is current and drawn in the
// highlight colour. It is the grid of the history drop-down.
#include <cstdint>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxSuperList;
class KxSuperScrollBar;

class KxFlatBox : public platform::Window {
 public:
  // WM_FLATBOX_NOTIFY events.
  enum Event : int { kChanged = 8, kPressed = 16, kChosen = 32 };

  // Without a scroll bar it makes its own (the grid never scrolls).
  KxFlatBox(KxSuperList* source, int fontNumber, int cellsPerColumn, int columns, bool rightToLeft,
            KxSuperScrollBar* scrollBar, KxImage* background, foundation::Language fontLanguage);
  ~KxFlatBox() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  void SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond);
  int AddInform(platform::Window* window, std::uint16_t mask);
  // The previous current entry; -1 for an entry outside the grid's entries.
  int SetCurSel(int entry);
  void SetCurCell(int column, int place);
  int GetCurSel() const { return column_ * cellsPerColumn_ + place_ + first_; }
  // The cell of an entry, right and bottom included; empty outside the grid.
  platform::RECT GetItemRect(int entry) const;
  int HitTest(platform::POINT p) const;
  int EntryCount() const { return count_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  void Layout();
  void Inform(int event);
  void DrawEntry(platform::DC* dc, int entry, bool current);
  void OnKey(int key);

  bool ownsScrollBar_ = false;
  bool rightToLeft_;
  toolkit::InformList listeners_;
  KxColor highlight_{255, 0, 0};
  KxColor background_{255, 255, 255};
  KxColor frameSecond_{128, 128, 128};
  KxColor text_{0, 0, 0};
  KxColor frameFirst_{255, 255, 255};
  KxFontRecord font_;
  KxImage* backImage_;
  foundation::Language language_;
  KxSuperList* source_;
  KxSuperScrollBar* scrollBar_;
  int count_ = 0;
  int current_ = 0;
  int columns_;
  int column_ = 0;
  int place_ = 0;
  int first_ = 0;
  int cellHeight_ = 0;
  int cellWidth_ = 0;
  int cellsPerColumn_;
};
