#pragma once
// A list item (window type 8) over a sorted string list, with up to nine
// columns, a partner scroll-bar item and an optional progress item for
// filtering. It keeps its current and first rows while hidden and across
// runs ("CurSel", "Delta").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/kxcolor.h"
#include "toolkit/informlist.h"
#include "toolkit/kxlistcolumn.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxSuperList;
class KxTabScrollBar;
class KxTabProgress;
namespace toolkit {
class ListControl;
}  // namespace toolkit

class KxTabListBox : public KxTabItem {
 public:
  static constexpr int kMaxColumns = 9;
  // A font number with this bit means the item's own font number.
  static constexpr int kDefaultFont = 0x8000;

  KxTabListBox(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, KxSuperList* source,
               int fontNumber, KxTabScrollBar* scrollBar, int constructorValue, foundation::Language language,
               int itemId, int secondFontNumber);
  ~KxTabListBox() override;

  int AddColumn(int type, int width, int fontNumber, foundation::Language language, const KxColor (&colors)[12],
                int secondFontNumber);
  int GetCurRow();
  int SetCurRow(int row);
  std::string GetCurText();
  void SetSource(KxSuperList* list);
  void SetColors(KxColor background, KxColor text);
  void SetProgress(int value, KxTabProgress* progress);
  void SetOptions(int o1, int o2, int o3, int o4, int o5, int o6, int o7);
  void SetMask(std::string_view pattern);
  void ClearMask();
  int AddListener(platform::Window* window);
  int AddItemListener(KxTabItem* item);
  int NotifyListeners(int event);

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override { return DetachStandard(true); }
  int GetType() const override { return toolkit::kTypeListBox; }
  // The current row and the row shown first, as the window has them.
  void KeepState() override;

  // What the window takes on attach.
  int ConstructorValue() const { return constructorValue_; }
  // Options 1 to 7 as SetOptions numbers them.
  int Option(int n) const;
  KxColor Background() const { return background_; }
  KxColor TextColor() const { return textColor_; }
  const KxListColumn& Column(int n) const { return columns_[static_cast<std::size_t>(n)]; }
  int ColumnCount() const { return columnCount_; }
  foundation::Language Language() const { return language_; }
  KxSuperList* Source() const { return source_; }
  KxTabScrollBar* ScrollBar() const { return scrollBar_; }
  KxTabProgress* Progress() const { return progress_; }
  int ProgressValue() const { return progressValue_; }
  int FontNumber() const { return fontNumber_; }
  int SecondFontNumber() const { return secondFontNumber_; }
  int RowHeight() const { return rowHeight_; }
  int SecondMetric() const { return secondMetric_; }
  int FontHeight() const { return fontHeight_; }
  int FirstRow() const { return firstRow_; }
  int StoredCurrentRow() const { return currentRow_; }
  void StoreRows(int firstRow, int currentRow) {
    firstRow_ = firstRow;
    currentRow_ = currentRow;
  }

 private:
  toolkit::ListControl* Control() const;
  void WriteRows(int currentRow, int firstRow) const;
  int SourceCount() const;
  KxListColumn MakeColumn(int type, int width, int fontNumber, foundation::Language language,
                          const KxColor (&colors)[12], int secondFontNumber);

  bool columnsSet_ = false;
  int constructorValue_;
  // Options 2, 4, 6, 5, 1, 7, 3 in memory order.
  std::array<int, 7> options_{1, 0, 0, 0, 1, 0, 0};
  toolkit::InformList listeners_;
  KxColor background_;
  KxColor textColor_;
  std::array<KxListColumn, 10> columns_{};
  foundation::Language language_;
  KxSuperList* source_;
  KxTabScrollBar* scrollBar_;
  KxTabProgress* progress_ = nullptr;
  int progressValue_ = 0;
  std::int16_t fontNumber_;
  std::int16_t secondFontNumber_;
  std::int16_t columnCount_ = 0;
  std::int16_t rowHeight_ = -1;
  std::int16_t secondMetric_ = 0;
  std::int16_t fontHeight_ = 0;
  int firstRow_ = 0;
  int currentRow_ = 0;
};
