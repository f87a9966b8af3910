// A pooled view lent to a view item: the item's whole configuration comes
// in on attach, and what the user changed goes back on detach.
#include "foundation/kxparagraph.h"
#include "platform/caret.h"
#include "platform/focus.h"
#include "toolkit/kxtabscrollbar.h"
#include "view/kxtabview.h"
#include "view/kxview.h"
#include "view/viewevent.h"

using namespace platform;

// Copies the item's settings in with the host unplugged, then plugs it back and lets GoTo lay out
// the text. On an item that restores state, marks, selection, first line and, where possible, the
// caret come back too; otherwise the view starts at the top with no marks.
LRESULT KxView::OnAttach(KxTabView* item) {
  if (!item) return 0;
  // Nothing is laid out or painted while the configuration is copied.
  SetHost(nullptr);
  item_ = WeakRef<KxTabItem>(item);
  hitId_ = 0;
  hitKind_ = KxRectSense::kNone;
  Engine().SetSource(nullptr);
  const RECT& rect = item->Rect();
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), true);
  KxTabScrollBar* barItem = item->ScrollBarItem();
  scrollBar_ = barItem ? barItem->Bar() : nullptr;
  ownScrollBar_ = false;

  const view::ViewCore& from = item->Core();
  transitionPaint_ = item->TransitionPaint();
  enterClicksLink_ = item->EnterClicksLink();
  pressedLinkId_ = item->PressedLinkId();
  SetBorderStyle(item->BorderStyle());
  // The assignment brings the item's info pointer along, so the state is pointed back at this
  // view's own tables, which CopyInfoFrom fills further down.
  State() = from.State();
  State().SetInfo(&Info());
  solidCurParag_ = item->SolidCurParag();
  colourBlocks_ = item->ColourBlocks();
  backImage_ = item->GetBackImage();
  // Border style and margins must be in place by now, because the text area lies inside them.
  UpdateTextArea();
  caretEnabled_ = item->IsCaretEnabled();
  selectionEnabled_ = item->IsSelectionEnabled();
  SetMarkImage(from.GetMarkImage());
  SetBookmarkImage(from.GetBookmarkImage());
  SetAnnotMarkImage(from.GetAnnotMarkImage());
  Engine().SetSource(item->GetSource());
  CopyInfoFrom(from.Info());
  rowRegion_ = item->GetRowRegion();
  backOrigin_ = item->GetBackOrigin();
  Counters() = from.Counters();
  listModel_ = item->GetListModel();
  progress_ = item->GetProgressItem() ? item->GetProgressItem()->GetWindow() : nullptr;

  ClearMarks();
  ClearBookmarks();
  ClearAnnotMarks();
  ClearHilits();
  SetSenseCursor(from.GetSenseCursor());
  SetIconCursor(from.GetIconCursor());
  SetBookmarkCursor(from.GetBookmarkCursor());
  SetAnnotCursor(from.GetAnnotCursor());
  Data().ClearLines();
  // A negative first line stands for nothing laid out; FirstShown tests for it.
  Engine().SetVisibleLines(-2, -2);
  SetHost(this);

  const int count = ParagCount();
  quiet_ = true;
  if (item->RestoresState()) {
    selStart_ = item->SelAnchor();
    selEnd_ = item->SelEnd();
    // The marks go in before GoTo, because layout keeps room for their images.
    Data().MutableMarks() = from.Data().Marks();
    Data().MutableBookmarks() = from.Data().Bookmarks();
    Data().MutableAnnotMarks() = from.Data().AnnotMarks();
    Data().MutableHilits() = from.Data().Hilits();
    if (count > 0) {
      // A first line the source no longer has starts the text at the top.
      bool placed = GoTo(item->FirstParag(), item->FirstLine(), true);
      if (!placed) GoTo(0, 0, true);
      ResolveMarkLines(view::kAllMarkTypes);
      KxViewCaret saved = item->Caret();
      const int first = Engine().GetFirstVisLine(), last = Engine().GetLastVisLine();
      // LineAt is asked only once placed is true, so there are lines to read. With paragraphs 10
      // to 14 shown, a saved caret in 20 is dropped and the one GoTo left stays.
      if (placed && saved.parag >= LineAt(first).parag && saved.parag <= LineAt(last).parag) {
        KxVPos pos = saved;
        if (pos.absChar >= 0) Data().SetLineFromAbsolute(pos);
        const int index = Data().FindLineInfo(pos);
        if (index >= first && index <= last) {
          // The conversion leaves out text offset, height and screen point, so PlaceCaret has to
          // follow.
          caret_ = KxViewCaret(pos);
          PlaceCaret(kPlaceKeep);
        }
      }
    } else {
      PlaceCaret(kPlaceFirstVisible);
    }
  } else {
    selStart_.Reset();
    selEnd_.Reset();
    if (count > 0)
      GoTo(0, 0, true);
    else
      PlaceCaret(kPlaceFirstVisible);
  }
  selectionActive_ = false;
  // Lifted before Notify, or the one event of the attach would be held back as well.
  quiet_ = false;
  Invalidate(true);
  if (count > 0) Notify(view::kViewParagChanged);
  return 0;
}

// The answer for an empty view is also the top of the text, so OnDetach can store it unchecked.
std::pair<std::int32_t, std::int32_t> KxView::FirstShown() const {
  const int first = Engine().GetFirstVisLine();
  if (first < 0 || first >= Data().GetLineCount()) return {0, 0};
  return {LineAt(first).parag, LineAt(first).lineNo};
}

// Works on the item held by the weak reference, not on the argument. When that item is gone
// nothing is stored, but the view is still emptied.
LRESULT KxView::OnDetach(KxTabView*) {
  KxTabView* item = AttachedItem();
  KillTimer(kDragTimer);
  KillTimer(kSpareTimer);
  mouseDown_ = false;
  autoScrollDir_ = kScrollNone;
  if (GetCapture() == this) ReleaseCapture();
  if (item) {
    // Must be read before ClearLines below, which drops the lines it looks at.
    const auto [parag, line] = FirstShown();
    item->StoreFirstLine(parag, line);
    item->StorePressedLinkId(pressedLinkId_);
    item->StoreEnterClicksLink(enterClicksLink_);
    item->StoreCaret(caret_);
    item->StoreSelection(selStart_, selEnd_);
    view::ViewCore& to = item->Core();
    // The item keeps its own size: the state copied over it carries the view's.
    const SIZE itemSize = to.State().GetSize();
    to.State() = State();
    // Without this the item's state would go on using the tables of a pooled view, which the next
    // attach overwrites.
    to.State().SetInfo(&to.Info());
    to.State().SetSize(itemSize.cx, itemSize.cy);
    to.Counters() = Counters();
    to.Data().MutableMarks() = Data().Marks();
    to.Data().MutableBookmarks() = Data().Bookmarks();
    to.Data().MutableAnnotMarks() = Data().AnnotMarks();
    to.Data().MutableHilits() = Data().Hilits();
  }
  // The window goes back to the pool holding nothing of the item's: the
  // source and the marks may end with the item.
  SetHost(nullptr);
  item_ = {};
  scrollBar_ = nullptr;
  progress_ = nullptr;
  listModel_ = nullptr;
  Engine().SetSource(nullptr);
  Data().ClearLines();
  Data().ClearSenses();
  ClearMarks();
  ClearBookmarks();
  ClearAnnotMarks();
  ClearHilits();
  Engine().SetVisibleLines(-2, -2);
  figures_.clear();
  selStart_.Reset();
  selEnd_.Reset();
  selectionActive_ = false;
  SetHost(this);
  return 0;
}
