#pragma once
// Where the toolkit's context help goes: the program's help window
// implements this and registers itself (toolkit::Services::help). Without
// one a help click only ends help mode.
#include "platform/geometry.h"

namespace toolkit {

// The help's topics that the windows open, each for the window it
// explains (library/help/*.txt holds them in every language).
inline constexpr int kHomeTopic = 1000;  // the first topic, where every subject begins
inline constexpr int kReadingTopic = 1001;
inline constexpr int kFootnotesTopic = 1002;
inline constexpr int kCommentaryTopic = 1003;
inline constexpr int kSearchTopic = 1004;
inline constexpr int kDomainTopic = 1006;
inline constexpr int kNotepadTopic = 1008;
inline constexpr int kDictionaryTopic = 1011;
inline constexpr int kMarkDialogsTopic = 1012;
inline constexpr int kPrintingTopic = 1013;
inline constexpr int kFileDialogTopic = 1014;
inline constexpr int kOptionsTopic = 1015;
inline constexpr int kAboutTopic = 1016;

class ContextHelp {
 public:
  virtual ~ContextHelp() = default;
  // Opens help topic `topic` in the help window.
  virtual void ShowTopic(int topic) = 0;
  // Opens the popup help of `id` at a screen point; (-1, -1) means at the
  // mouse cursor.
  virtual void ShowPopup(int id, platform::POINT at) = 0;
  // Whether the help holds topic `topic` (a popup shows a topic too).
  virtual bool HasTopic(int topic) const = 0;
};

// Help asked for on an item with id `id` of a window whose topic is
// `windowTopic` (0: none): that topic when the help holds it; else the
// item's own help when the help holds it (0 or less: topic -id in the
// window; more: the popup of `id`); else the first topic. The window's
// topic goes first because an item's id names what the screen's design
// gave it, and the same ids stand for other things in other windows: only
// a window without a topic of its own (the help window's buttons) is
// explained item by item.
void ShowNearestHelp(ContextHelp& help, int id, int windowTopic);

// F1 in a window made of no tab pages: its topic in the program's help
// (toolkit::Services::help), the nearest there is; nothing without a help.
void ShowWindowHelp(int windowTopic);

}  // namespace toolkit
