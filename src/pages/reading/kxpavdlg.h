#pragma once
// The footnote window: one footnote group in a small captionless window
// with a scrolling view and buttons for lines and plain marks. The
// text-and-commentary page opens it for the footnote marks of its panes.
#include <cstdint>
#include <memory>

#include "pages/reading/readingcommands.h"
#include "platform/dialog.h"

class KxDragFrame;
class KxItemBank;
class KxPavParag;
class KxTab;
class KxTabView;

namespace skins {
class Skin;
}

class KxPavDlg : public platform::Dialog {
 public:
  static constexpr int kWidth = 672, kHeight = 177;
  using enum pages::reading::ReadingCommand;

  KxPavDlg(KxItemBank* bank, KxPavParag* footnotes, platform::Window* parent);
  ~KxPavDlg() override;

  // Selects `group` and runs the window: 0 when closed; 2 (nothing shown)
  // for a group that is no footnote group.
  int ShowGroup(std::int32_t group);
  KxTabView* View() const { return view_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void Command(int command);

  KxItemBank* bank_;
  KxPavParag* footnotes_;
  platform::Window* parent_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabView* view_ = nullptr;
};
