#pragma once
// The toolkit's own window messages, their event codes, the control type
// codes of the item bank and the answer of a hit test that hits nothing.
#include <cstdint>

#include "platform/messages.h"
#include "platform/scrollbarctl.h"

// Between an item and its pooled window.
constexpr platform::UINT WM_ITEM_ATTACH = platform::WM_USER + 8;
constexpr platform::UINT WM_ITEM_DETACH = platform::WM_USER + 9;
// From controls to their listeners: wParam the event, lParam the sender.
constexpr platform::UINT WM_LIST_NOTIFY = platform::WM_USER + 2;
constexpr platform::UINT WM_SCROLL_NOTIFY = platform::WM_USER + 3;
constexpr platform::UINT WM_EDIT_NOTIFY = platform::WM_USER + 6;
// From the editor and the editor items to their listeners: wParam the event,
// lParam the item (the editor when no item is attached).
constexpr platform::UINT WM_EDITOR_NOTIFY = platform::WM_USER + 17;
constexpr platform::UINT WM_TAB_COMMAND = platform::WM_USER + 10;
constexpr platform::UINT WM_RADIO_NOTIFY = platform::WM_USER + 11;
constexpr platform::UINT WM_TREE_NOTIFY = platform::WM_USER + 13;
constexpr platform::UINT WM_TAB_CHANGE = platform::WM_USER + 14;
constexpr platform::UINT WM_VIEW_NOTIFY = platform::WM_USER + 16;
constexpr platform::UINT WM_KEYPAD_NOTIFY = platform::WM_USER + 19;
constexpr platform::UINT WM_HYPERTEXT_NOTIFY = platform::WM_USER + 20;
constexpr platform::UINT WM_CHART_NOTIFY = platform::WM_USER + 23;  // 0x417
constexpr platform::UINT WM_MAP_NOTIFY = platform::WM_USER + 26;
constexpr platform::UINT WM_FDLIST_NOTIFY = 0x297;

// WM_TAB_COMMAND events.
constexpr int kButtonPress = 1;
constexpr int kButtonClick = 2;
constexpr int kButtonDown = 4;
constexpr int kButtonLeft = 8;
constexpr int kButtonRight = 16;
constexpr int kButtonUp = 32;

// WM_TAB_CHANGE events.
constexpr int kTabHelpMissed = 1;
constexpr int kTabBeforeCreate = 2;
constexpr int kTabAfterCreate = 4;
constexpr int kTabBeforeDestroy = 8;
constexpr int kTabAfterDestroy = 32;

// WM_EDIT_NOTIFY: the text changed (also sent late for a text set while hidden).
constexpr int kEditChanged = 1;

// What HitTest answers when the point hits no item.
constexpr int kHitMiss = static_cast<int>(0x80000001u);

// The listener mask bit that marks the target as an item.
constexpr std::uint16_t kItemListener = 0x8000;

namespace toolkit {

// Control type codes of the item bank.
enum ControlType : int {
  kTypeButton = 0,
  kTypeChart = 1,
  kTypeEdit = 2,
  kTypeEditWin = 3,
  kTypeHyperText = 5,
  kTypeImgScrollBar = 6,
  kTypeKeyPad = 7,
  kTypeListBox = 8,
  kTypeMap = 9,
  kTypeProgress = 10,
  kTypeRadioBtn = 11,
  kTypeScrollBar = 12,
  kTypeStatic = 13,
  kTypeTabWin = 14,
  kTypeTree = 15,
  kTypeView = 16,
  kTypeEditor = 17,
  kTypeEditTree = 18,
};
constexpr int kControlTypeCount = 19;

}  // namespace toolkit
