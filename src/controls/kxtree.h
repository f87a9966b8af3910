#pragma once
// The tree window (type 15): the nodes of a KxTreeData as rows, drawn from
// the right for Persian and Arabic (icons and dotted lines mirrored) and
// from the left for English, one icon per row, a colour per level. Only
// the children of open rows are rows; per row the window keeps one bit
// (open or not), and a row's node and depth are found by walking from the
// page cursor, the first row on the page. Rows are drawn into an
// off-screen bitmap; a horizontal scroll only copies another part of it.
//
// The window belongs to a KxTabTree while its page is shown: it takes the
// item's model, bit sets, scroll bars, icon strip, colours and saved state
// on attach, hands the state back on detach and tells the item's
// listeners what the user did (WM_TREE_NOTIFY).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/kxtabtree.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/bitmap.h"
#include "platform/cursor.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/hovercursor.h"
#include "foundation/language.h"

class KxBitSet;
class KxTabItem;
class KxTabScrollBar;
class KxTreeData;

class KxTree : public platform::Window {
 public:
  static constexpr const char* kClassName = "KxTree";
  static constexpr int kRowHeight = 22;
  static constexpr int kTopMargin = 5;
  static constexpr int kDefaultIndent = 20;
  static constexpr std::uintptr_t kHintTimer = 1234;
  static constexpr std::uintptr_t kTypingTimer = 1235;
  static constexpr int kTypedLimit = 11;

  // WM_TREE_NOTIFY events.
  enum Event : int {
    kEnter = 1,
    kEscape = 2,
    kHelp = 4,
    kRefresh = 8,
    kIconDown = 16,
    kBranchTextDown = 32,
    kIconUp = 64,
    kBranchTextUp = 128,
    kIconToggled = 256,
    kBranchDoubleClick = 512,
    kMoved = 1024,
    kLeafDoubleClick = 2048,
    kLeafDown = 4096,
    kLeafUp = 8192,
  };

  KxTree();
  ~KxTree() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  KxTreeData* GetTreeData() const { return data_; }
  std::string GetItemText(std::int32_t node, int maximum);
  // The current row's node; -1 when the row is above the page.
  std::int32_t GetCurNode();
  // The current node's data record; null when there is none.
  const std::uint8_t* GetCurItemData();
  // The current node's text, then "\" and each ancestor's, nearest first.
  std::string GetCurPath();
  // The node named by "\"-separated texts in reading order, or -1.
  std::int32_t FindPath(std::string_view path);
  void SetCurRec(std::int32_t node);
  void CollapseAll();
  void ExpandAll();
  void CollapseLevel();
  void ExpandLevel();
  void ToggleCurItem();
  void GoNextAtLevel(int level);
  void GoPrevAtLevel(int level);
  void SetShowRows(bool on);
  void ToggleIndent();
  void Inform(int event);

  // State, for the item and tests.
  std::int32_t CurrentRow() const { return currentRow_; }
  std::int32_t TopRowCount() const { return topRowCount_; }
  std::int32_t RowCount() const { return rowCount_; }
  int RowsPerPage() const { return rowsPerPage_; }
  int HorizontalOffset() const { return horizontalOffset_; }
  int ContentWidth() const { return contentWidth_; }
  int Indent() const { return indent_; }
  bool IsRowOpen(std::int32_t row) const;
  bool IsHintShown() const { return hintShown_; }
  const std::string& TypedText() const { return typed_; }
  // Hit rectangles of the rows on the page, in the rows bitmap.
  const std::vector<platform::RECT>& HitRects() const { return hits_; }
  // Where the rows bitmap's column x shows in the client.
  int BitmapToClient(int x) const;
  // The row under a client point, or 0.
  std::int32_t RowAt(platform::POINT p) const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // What the window gives its item back on a detach, as it is now.
  KxTabTree::State StateNow();

 private:
  // A place in the walk over the rows: its row, node, depth and the
  // ancestors above it (nodes and their rows).
  struct Walker {
    std::int32_t row = 0;
    std::int32_t node = 0;
    std::vector<std::int32_t> ancestors;
    std::vector<std::int32_t> ancestorRows;
    int Depth() const { return static_cast<int>(ancestors.size()); }
  };
  struct Accordion {
    std::int32_t node = 0;
    std::int32_t row = -1;
  };

  KxTabTree* Item() const;
  // Walking.
  Walker First() const;
  bool Step(Walker& w, bool forceOpen) const;
  // The walker at a row on or below the page; false when the row is above
  // it or past the last.
  bool WalkTo(std::int32_t row, Walker& w) const;
  // The same for any row, from the first row when it lies above the page.
  bool Reach(std::int32_t row, Walker& w) const;
  // The row of a node that is a row now, or 0.
  std::int32_t RowOf(std::int32_t node) const;
  void ResetPageCursor();
  void MovePageCursor();
  std::int32_t ParentOf(std::int32_t node) const;
  int DepthOf(std::int32_t node) const;
  std::int32_t ChildCount(std::int32_t node) const;
  std::int32_t LastDescendant(std::int32_t node) const;
  bool IsEnabledNode(std::int32_t node) const;
  std::int32_t CountRows() const;

  // Opening and closing.
  void InsertRows(std::int32_t after, std::int32_t count, bool open);
  void RemoveRows(std::int32_t after, std::int32_t count);
  void OpenRow(std::int32_t row, std::int32_t node);
  void OpenSubtree(std::int32_t row, std::int32_t node);
  void CloseRow(std::int32_t row, std::int32_t node);
  // Opens with the accordion rule; the node's row afterwards.
  std::int32_t OpenWithAccordion(std::int32_t row, std::int32_t node, int depth, bool whole);
  void CloseWithAccordion(std::int32_t row, std::int32_t node, int depth);
  void SetAllRows(bool open);
  void ClearAccordion(int fromLevel);
  void ScrollChildrenIntoView(std::int32_t row, std::int32_t node);
  void CentreRow(std::int32_t row);
  void SetCurrentNode(std::int32_t node);
  void ShowCurrent(std::int32_t node);
  void GoAtLevel(int level, bool next);

  // Layout and painting.
  void Layout(bool measure);
  const std::string& NodeText(std::int32_t node);
  int NodeTextWidth(std::int32_t node);
  void Paint(platform::DC* dc);
  void BuildRows();
  void DrawRow(platform::DC* dc, const Walker& w, int position);
  // Over the shown part of the rows: each heading that runs on past the
  // window's edge (a horizontal scroll away) ends in the continuation mark
  // there; the hint shows it whole.
  void MarkCutHeadings(platform::DC* dc, const platform::RECT& client);
  void DrawLines(platform::DC* dc, const Walker& w, int y, int xOffset);
  KxColor LevelColor(int depth) const;
  void ScrollCurrentIntoViewHorizontally();
  void Repaint(int mode);

  // Input.
  void OnScrollNotify(int code, platform::LPARAM sender);
  void OnKeyDown(int key);
  void OnChar(int ch);
  bool Search(std::string typed, int mode);
  void OnButtonDown(platform::POINT p);
  void OnButtonUp(platform::POINT p);
  void OnDoubleClick(platform::POINT p);
  void OnRightDoubleClick(platform::POINT p);
  void OnRightDown(platform::POINT p);
  void OnRightUp();
  void OnMouseMove(platform::POINT p);
  void OnWheel(int delta);
  bool OnIcon(std::int32_t row, platform::POINT p) const;
  void EndMove(int mode);

  // Hint.
  void ShowHint();
  void HideHint();
  int DrawCodedText(platform::DC* dc, int x, int y, std::string_view text, bool measureOnly, int& height);

  void OnAttach(KxTabTree* item);
  void OnDetach();
  void OnSize();

  bool captured_ = false;
  bool hasFocus_ = false;
  bool acceptScroll_ = true;
  bool drawLines_ = true;
  bool dragging_ = false;
  bool hintShown_ = false;
  bool showRows_ = true;
  bool hintRequested_ = false;
  std::shared_ptr<platform::Bitmap> rows_;
  std::shared_ptr<platform::Bitmap> under_;
  KxBitSet* open_ = nullptr;
  KxBitSet* enabled_ = nullptr;
  KxBitSet* filter_ = nullptr;
  std::vector<KxColor> levelColors_;
  KxColor background_{255, 255, 255};
  KxColor bar_{0, 0, 128};
  KxColor barFocus_{0, 0, 128};
  KxColor barNoFocus_;
  KxColor selectedText_{255, 255, 255};
  int repaintMode_ = 2;
  KxFontRecord font_;
  foundation::Language language_ = foundation::Language::Persian;
  KxImage* icons_ = nullptr;
  std::vector<platform::RECT> hits_;
  platform::RECT view_{};
  platform::RECT hint_{};
  KxTabScrollBar* horizontal_ = nullptr;
  KxTabScrollBar* vertical_ = nullptr;
  platform::WeakRef<KxTabItem> item_;
  KxTreeData* data_ = nullptr;
  platform::POINT dragFrom_{};
  std::string typed_;
  std::string hintText_;
  Walker page_;
  std::vector<Accordion> accordion_;
  std::vector<std::string> texts_;  // display texts by node, read once
  std::vector<std::int16_t> widths_;
  std::vector<char> textRead_;
  std::int32_t topRowCount_ = 0;
  std::int32_t hoverRow_ = 0;
  std::int32_t rowCount_ = 0;
  std::int32_t currentRow_ = 1;
  std::int32_t startNode_ = 1;
  int iconHeight_ = 16;
  int iconWidth_ = 16;
  int accordionLevels_ = 0;
  int horizontalOffset_ = 0;
  int rowsPerPage_ = 0;
  int hoverDepth_ = 0;
  platform::POINT hintAt_{};
  int visibleWidth_ = 0;
  int contentWidth_ = 0;
  int fixedTextWidth_ = -1;
  int indent_ = kDefaultIndent;
  platform::HCURSOR rowCursor_ = 0;
  platform::HCURSOR dragCursor_ = 0;
  toolkit::HoverCursor cursor_;
};
