/*
 * Runs a folder combo box: a closed face, a list of entries that each own a shell item list, and a
 * popup that shows them. Fill turns a path into indented entries, and SetCurSel marks one. A click
 * in the popup is posted back to the combo, which selects the entry, closes the popup and asks
 * list_ to open the folder. The popup keeps no entries of its own and paints from the combo's, so
 * it must not outlive the combo.
 */
#include "controls/filedlg/kxfdcombo.h"

#include <algorithm>

#include "controls/filedlg/fileicons.h"
#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/shownname.h"
#include "platform/brush.h"
#include "platform/keys.h"
#include "platform/littleendian.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/textout.h"

using platform::IdList;
using platform::LPCITEMIDLIST;

namespace {

constexpr int kMaxRows = 16;
// The entries' names are red, whatever colours the owner gave.
constexpr platform::COLORREF kEntryText = platform::RGB(255, 0, 0);
constexpr int kButtonId = 101;

// An item list is a run of items that each begin with their 16-bit size, closed by a size of zero.
// Two zero bytes are thus a list with no items, which stands for the desktop.
IdList EmptyList() {
  IdList list(platform::ShellAlloc(2));
  if (list) list.get()[0] = list.get()[1] = 0;
  return list;
}

// The list of the first `count` items of `list`.
IdList Prefix(LPCITEMIDLIST list, int count) {
  IdList copy = platform::CopyList(list);
  if (!copy) return nullptr;
  // Steps over `count` items by their sizes, then cuts the copy there with a zero size. For items
  // of 20 and 30 bytes and a count of 1, the end mark goes to bytes 20 and 21. The count must not
  // exceed the items in the list.
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) at += platform::GetU16(copy.get() + at);
  copy.get()[at] = copy.get()[at + 1] = 0;
  return copy;
}

// The item at index n of a list, as a one-item list.
IdList ItemAt(LPCITEMIDLIST list, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at += platform::GetU16(list + at);
  const std::uint16_t cb = platform::GetU16(list + at);
  // Two bytes more than the item itself, for the zero size that ends the new list.
  IdList item(platform::ShellAlloc(cb + 2u));
  if (!item) return nullptr;
  std::copy(list + at, list + at + cb, item.get());
  item.get()[cb] = item.get()[cb + 1] = 0;
  return item;
}

bool SameItem(LPCITEMIDLIST a, LPCITEMIDLIST b) {
  const std::size_t sa = platform::ListSize(a), sb = platform::ListSize(b);
  // The sizes are compared first because std::equal reads as many bytes from b as a has.
  return sa == sb && std::equal(a, a + sa, b);
}

}  // namespace

// The open list, a popup window of its own. Its one piece of state is first_, the entry in the top
// row.
class KxFDCombo::DropDown : public platform::Window {
 public:
  explicit DropDown(KxFDCombo* combo) : combo_(combo) {}
  int First() const { return first_; }
  void Scroll(int first) {
    // The limit keeps the last page full: 20 entries allow a first row of 4 at most, and 16 or
    // fewer do not scroll at all.
    first_ = std::clamp(first, 0, std::max(0, combo_->GetCount() - kMaxRows));
    Invalidate();
  }
  // Scrolls just far enough to bring the entry into view. From a first row of 0, index 18 gives 18
  // - 16 + 1 = 3, which puts it in the bottom row. An index of -1 ends at the top through the
  // clamp.
  void Follow(int index) {
    if (index < first_)
      Scroll(index);
    else if (index >= first_ + kMaxRows)
      Scroll(index - kMaxRows + 1);
    // The highlight has moved even when no scrolling was needed.
    Invalidate();
  }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override {
    switch (msg) {
      case platform::WM_ERASEBKGND:
        // Painting fills the whole client area, so erasing it first would just add flicker.
        return 1;
      case platform::WM_PAINT: {
        platform::PAINTSTRUCT ps;
        if (platform::DC* dc = BeginPaint(ps)) {
          const platform::RECT client = GetClientRect();
          dc->FillSolidRect(client, combo_->background_);
          for (int i = first_; i < std::min(combo_->GetCount(), first_ + kMaxRows); ++i) {
            const int top = 1 + (i - first_) * kRowHeight;
            combo_->PaintEntry(dc, {1, top, client.right - 1, top + kRowHeight}, i, i == combo_->selected_);
          }
          dc->FrameRect(client, platform::Brush::Solid(platform::RGB(0, 0, 0)));
        }
        EndPaint(ps);
        return 0;
      }
      case platform::WM_LBUTTONDOWN: {
        // The reverse of the row placement in painting, where the rows start one pixel down, below
        // the frame.
        const int index = first_ + (platform::GET_Y_LPARAM(lParam) - 1) / kRowHeight;
        // Posted, not sent, because the combo answers by destroying this popup, which must not
        // happen while its own WindowProc is still running.
        if (index >= 0 && index < combo_->GetCount())
          combo_->PostMessage(WM_FDCOMBO_SELECT, 1, platform::LPARAM(index));
        return 0;
      }
      case platform::WM_MOUSEWHEEL:
        Scroll(first_ + (platform::GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3));
        return 0;
      default:
        break;
    }
    return DefWindowProc(msg, wParam, lParam);
  }

 private:
  KxFDCombo* combo_;
  int first_ = 0;
};

KxFDCombo::KxFDCombo(KxButton* button, const platform::RECT& buttonRect, KxColor background, KxColor text)
    : button_(button), buttonRect_(buttonRect), background_(background), text_(text) {
  SetLanguage(foundation::Language::English, 0);
}

KxFDCombo::~KxFDCombo() {
  if (dropDown_) dropDown_->DestroyWindow();
}

bool KxFDCombo::Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) {
  if (!Window::Create(platform::kDefaultClass, "KxFDCombo",
                      style | platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_TABSTOP, rect, parent, id))
    return false;
  if (button_) {
    // An empty rectangle means no place was given, and the button then goes to the right edge, as
    // wide as a system scroll bar. A given one shares the parent's coordinates with `rect`, so the
    // combo's corner is taken off: a button at 280 in a combo at 100 lands at 180.
    const bool given = buttonRect_.right > buttonRect_.left;
    const int height = rect.bottom - rect.top;
    const int width = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    const platform::RECT place =
        given ? platform::RECT{buttonRect_.left - rect.left, buttonRect_.top - rect.top, buttonRect_.right - rect.left,
                               buttonRect_.bottom - rect.top}
              : platform::RECT{rect.right - rect.left - width, 0, rect.right - rect.left, height};
    button_->Create(platform::WS_CHILD | platform::WS_VISIBLE, place, this, kButtonId);
    button_->AddListener(this, 3);
  }
  return true;
}

void KxFDCombo::SetLanguage(foundation::Language language, int fontNumber) {
  language_ = language;
  fonts_ = controls::LoadNameFonts(language, fontNumber);
}

// The selection is dropped with the entries, so no index into the old ones is left behind.
void KxFDCombo::Clear() {
  entries_.clear();
  selected_ = -1;
  Invalidate();
}

// Takes over the list and appends it as an entry. When word_ is set, it supplies the shown text
// for the desktop, which is the empty list, and for the computer and home items, while `name`
// keeps what the shell extension gave.
void KxFDCombo::Add(IdList list, int indent) {
  Entry entry;
  const int count = platform::ListCount(list.get());
  std::string name;
  entry.icon = shell_.GetIconIndex(list.get(), 0, &name, KxShellExt::OpenIcon);
  std::string shown = name;
  if (word_) {
    if (count == 0) {
      shown = word_(0);
    } else {
      IdList last = ItemAt(list.get(), count - 1);
      const auto kind = platform::KindOf(last.get());
      if (kind == platform::ItemKind::Computer || kind == platform::ItemKind::Home) shown = word_(int(kind));
    }
  }
  entry.name = name;
  entry.shown = controls::ShowName(shown);
  // Moved last, as the lookups above still read the list.
  entry.list = std::move(list);
  entry.indent = indent;
  entries_.push_back(std::move(entry));
}

// Lists the desktop, the path's first item with its sub-folders, and the other desktop folders,
// with the path opened out in its place. For a path of four items the desktop has indent 0 and the
// path's items 1 to 4. `selected` receives the index of the current folder, but selected_ stays at
// -1 until SetCurSel is called. The return value is 0 on failure too.
int KxFDCombo::Fill(LPCITEMIDLIST current, int& selected) {
  Clear();
  selected = 0;
  // A folder that cannot be listed leaves the combo empty, not half filled.
  const auto failed = [&] {
    entries_.clear();
    selected = 0;
    Invalidate();
    return 0;
  };
  if (!current) return failed();
  const int depth = platform::ListCount(current);
  auto desktop = platform::ShellFolder::Desktop();
  std::vector<IdList> desktopItems;
  if (platform::Failed(desktop->EnumObjects(platform::SHCONTF_FOLDERS, desktopItems))) return failed();
  Add(EmptyList(), 0);
  IdList first = depth > 0 ? ItemAt(current, 0) : nullptr;
  if (first) {
    Add(Prefix(current, 1), 1);
    selected = 1;
    // The first item's sub-folders: those up to the path's own, then the
    // deeper levels of the path, then the rest.
    auto folder = desktop->BindToObject(first.get());
    std::vector<IdList> children;
    if (!folder || platform::Failed(folder->EnumObjects(platform::SHCONTF_FOLDERS, children))) return failed();
    // The path's own child is looked for in this order below, so the sorting decides how many of
    // its siblings come before it.
    std::stable_sort(children.begin(), children.end(),
                     [&](const IdList& a, const IdList& b) { return folder->CompareIDs(a.get(), b.get()) < 0; });
    IdList pathChild = depth > 1 ? ItemAt(current, 1) : nullptr;
    std::size_t next = 0;
    for (; next < children.size(); ++next) {
      // Leaves out folders that do not lead to any part of the file system.
      if (!(folder->GetAttributesOf(children[next].get()) & platform::SFGAO_FILESYSANCESTOR)) continue;
      const bool onPath = pathChild && SameItem(children[next].get(), pathChild.get());
      // A child's list is relative to its parent, so the first item is put in front to make it a
      // full path from the desktop.
      Add(platform::JoinLists(Prefix(current, 1).get(), children[next].get()), 2);
      if (onPath) {
        selected = GetCount() - 1;
        // Steps past the path's child, so that the last loop goes on with the sibling after it and
        // does not add it twice.
        ++next;
        break;
      }
    }
    for (int level = 2; level < depth; ++level) {
      // The item at index `level` needs the first level + 1 items as its path. For level 2 that is
      // three items, at indent 3.
      Add(Prefix(current, level + 1), level + 1);
      selected = GetCount() - 1;
    }
    for (; next < children.size(); ++next)
      if (folder->GetAttributesOf(children[next].get()) & platform::SFGAO_FILESYSANCESTOR)
        Add(platform::JoinLists(Prefix(current, 1).get(), children[next].get()), 2);
  }
  for (auto& item : desktopItems) {
    if (!(desktop->GetAttributesOf(item.get()) & platform::SFGAO_FILESYSANCESTOR)) continue;
    // The path's first item was added above, together with its sub-folders.
    if (first && SameItem(item.get(), first.get())) continue;
    Add(std::move(item), 1);
  }
  Invalidate();
  return 0;
}

void KxFDCombo::SetCurSel(int index) {
  // -1 is allowed and means no selection; any other index out of range leaves the selection as it
  // was.
  if (index < -1 || index >= GetCount()) return;
  selected_ = index;
  Invalidate();
  if (dropDown_) dropDown_->Follow(index);
}

platform::Window* KxFDCombo::DropDownWindow() const { return dropDown_.get(); }

// Closing an already closed list does nothing, and neither does opening an open one or one without
// entries.
void KxFDCombo::ShowDropDown(bool show) {
  if (!show) {
    if (dropDown_) {
      dropDown_->DestroyWindow();
      dropDown_.reset();
    }
    return;
  }
  if (dropDown_ || GetCount() == 0) return;
  const platform::RECT r = GetWindowRect();
  const int rows = std::min(GetCount(), kMaxRows);
  dropDown_ = std::make_unique<DropDown>(this);
  // In screen coordinates, since the list is a popup and not a child, and can thus reach past the
  // dialog's edge. The 2 extra pixels are for the frame above and below the rows.
  const platform::RECT place{r.left, r.bottom, r.right, r.bottom + rows * kRowHeight + 2};
  if (!dropDown_->Create(platform::kDefaultClass, "KxFDComboList", platform::WS_POPUP | platform::WS_VISIBLE, place,
                         nullptr, 0, 0, GetTopLevelParent())) {
    dropDown_.reset();
    return;
  }
  dropDown_->Follow(std::max(selected_, 0));
  SetFocus();  // the keys stay with the combo while its list is open
}

// The list is closed first, whatever follows. Without a selection or a file list to tell, nothing
// else happens.
void KxFDCombo::OnFolderChosen() {
  ShowDropDown(false);
  if (selected_ < 0 || selected_ >= GetCount() || !list_) return;
  // The list refills this combo: hand it a copy, not an entry about to go.
  IdList chosen = platform::CopyList(entries_[std::size_t(selected_)].list.get());
  list_->OpenFolderList(chosen.get());
  SetFocus();
}

// The part of the client area the button leaves free: to its left in English, to its right in
// other languages, whose layout is mirrored.
platform::RECT KxFDCombo::FaceRect() const {
  platform::RECT r = GetClientRect();
  if (button_ && button_->IsAlive()) {
    const platform::RECT b = button_->GetRectInParent();
    if (language_ == foundation::Language::English)
      r.right = std::min(r.right, b.left);
    else
      r.left = std::max(r.left, b.right);
  }
  return r;
}

void KxFDCombo::PaintEntry(platform::DC* dc, const platform::RECT& r, int index, bool chosen) {
  const Entry& e = entries_[std::size_t(index)];
  const bool english = language_ == foundation::Language::English;
  const int indent = e.indent * kIndentWidth;
  // Both sides leave 2 pixels between the row's edge and the 16-pixel icon, hence the 18 in the
  // mirrored case. The indent moves the icon inward from whichever side the row starts on.
  const int iconX = english ? r.left + 2 + indent : r.right - 18 - indent;
  DrawFileIcon(dc, icons_, iconX, r.top + (r.bottom - r.top - 16) / 2, e.icon);
  const int width = controls::NameWidth(e.shown, fonts_);
  // In English, an icon at x 3 and a name 50 pixels wide give a label from 22 to 75. The label is
  // then cut to the row, so a long name cannot run out of it.
  platform::RECT label = english ? platform::RECT{iconX + 19, r.top + 1, iconX + 19 + width + 3, r.bottom - 1}
                                 : platform::RECT{iconX - 4 - width, r.top + 1, iconX - 1, r.bottom - 1};
  label.left = std::max(label.left, r.left);
  label.right = std::min(label.right, r.right);
  if (chosen) dc->FillSolidRect(label, platform::RGB(0, 20, 183));
  dc->SetTextColor(chosen ? platform::RGB(255, 255, 255) : kEntryText);
  // The clip has to be undone after the name, or the entries painted next on this DC would be cut
  // to this label.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(label);
  controls::DrawName(dc, label.left + 1, r.top, r.bottom, e.shown, fonts_);
  dc->RestoreDC(saved);
}

void KxFDCombo::Paint(platform::DC* dc) {
  platform::RECT face = FaceRect();
  dc->FillSolidRect(face, background_);
  dc->FrameRect(face, platform::Brush::Solid(platform::RGB(82, 78, 17)));
  if (!button_) {
    // The drop arrow at the end of the face, where a click opens the list.
    const int side = face.bottom - face.top;
    const platform::RECT arrow = language_ == foundation::Language::English
                                     ? platform::RECT{face.right - side, face.top, face.right, face.bottom}
                                     : platform::RECT{face.left, face.top, face.left + side, face.bottom};
    dc->FillSolidRect({arrow.left + 1, arrow.top + 1, arrow.right - 1, arrow.bottom - 1}, platform::RGB(212, 208, 200));
    dc->FrameRect(arrow, platform::Brush::Solid(platform::RGB(82, 78, 17)));
    const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
    // Four rows 7, 5, 3 and 1 pixels wide make a triangle that points down.
    for (int row = 0; row < 4; ++row)
      dc->FillSolidRect({cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row}, platform::RGB(0, 0, 0));
    if (language_ == foundation::Language::English)
      face.right = arrow.left;
    else
      face.left = arrow.right;
  }
  if (selected_ >= 0 && selected_ < GetCount()) {
    // The closed face shows the entry without its indent.
    const int indent = entries_[std::size_t(selected_)].indent;
    // PaintEntry takes the indent from the entry, so it is set to 0 for this one call and put
    // back, as the open list paints the same entry.
    entries_[std::size_t(selected_)].indent = 0;
    PaintEntry(dc, {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, selected_, false);
    entries_[std::size_t(selected_)].indent = indent;
  }
}

platform::LRESULT KxFDCombo::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (msg) {
    case platform::WM_ERASEBKGND:
      return 1;
    case platform::WM_PAINT: {
      platform::PAINTSTRUCT ps;
      if (platform::DC* dc = BeginPaint(ps)) Paint(dc);
      EndPaint(ps);
      return 0;
    }
    case platform::WM_GETDLGCODE:
      // Asks the dialog to leave the arrow keys to the combo instead of moving the focus with
      // them.
      return platform::DLGC_WANTARROWS;
    case platform::WM_LBUTTONDOWN:
      SetFocus();
      ShowDropDown(!IsDroppedDown());
      return 0;
    case platform::WM_DESTROY:
      // The popup is not a child of the combo, so it is closed here explicitly.
      ShowDropDown(false);
      break;
    default:
      if (msg == WM_FDCOMBO_SELECT) {
        // With a wParam of 1 the message carries the index to select; with any other value the
        // present selection is opened.
        if (wParam == 1) SetCurSel(static_cast<int>(lParam));
        OnFolderChosen();
        return 0;
      }
      if (msg == WM_TAB_COMMAND && reinterpret_cast<KxButton*>(lParam) == button_) {
        if (static_cast<int>(wParam) == kButtonClick) {
          ShowDropDown(!IsDroppedDown());
          SetFocus();
        }
        // Other commands from the button are swallowed here as well.
        return 0;
      }
      break;
  }
  return DefWindowProc(msg, wParam, lParam);
}

// Handles key presses meant for this window; true means the key goes no further. Moving the
// selection opens no folder, which waits for Enter.
bool KxFDCombo::PreTranslateMessage(platform::MSG& msg) {
  if (msg.message != platform::WM_KEYDOWN || msg.hwnd != this) return false;
  switch (static_cast<int>(msg.wParam)) {
    case platform::VK_RETURN:
      OnFolderChosen();
      return true;
    case platform::VK_ESCAPE:
      // With the list closed, Escape is passed on, so whoever handles it next can use it.
      if (!IsDroppedDown()) return false;
      ShowDropDown(false);
      return true;
    case platform::VK_UP:
      if (IsDroppedDown() && selected_ > 0) SetCurSel(selected_ - 1);
      return true;
    // The first press opens the list without moving the selection, and later ones move it down.
    case platform::VK_DOWN:
      if (!IsDroppedDown())
        ShowDropDown(true);
      else if (selected_ + 1 < GetCount())
        SetCurSel(selected_ + 1);
      return true;
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
    case platform::VK_HOME:
    case platform::VK_END: {
      // In the open list only, as Up: the closed face keeps its folder.
      if (!IsDroppedDown() || GetCount() == 0) return true;
      const int key = static_cast<int>(msg.wParam);
      // A page is one row less than what is shown, so one entry stays in view: with 40 entries,
      // Page Down from 0 goes to 15. With a single entry this is 0, which the max below raises to
      // 1 before the result is held within the list.
      const int page = std::min(GetCount(), kMaxRows) - 1;
      const int from = std::max(selected_, 0);
      const int to = key == platform::VK_HOME   ? 0
                     : key == platform::VK_END  ? GetCount() - 1
                     : key == platform::VK_NEXT ? std::min(GetCount() - 1, from + std::max(1, page))
                                                : std::max(0, from - std::max(1, page));
      SetCurSel(to);
      return true;
    }
    default:
      return false;
  }
}
