#pragma once
// The toolkit's label: a short text of one or more lines (separated by
// line feeds) in one of the program's fonts, over a colour or an image.
// Persian and Arabic lines are kept in reading order and drawn reversed,
// right to left; English is drawn as kept. A line wider than the label is
// cut at its reading end and ends in a continuation mark
// (foundation::CutToFit); the cut text is what the label keeps. A file
// name is kept as the file system has it and drawn as the file dialogs
// draw names (controls::ShowName), from its reading side when too wide.
//
// Pooled (window type 13) it takes everything from a KxTabStatic on
// WM_ITEM_ATTACH and lets go of text and image on WM_ITEM_DETACH; dialogs
// build labels directly with the long constructor.
#include <optional>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/window.h"
#include "toolkit/staticcontrol.h"
#include "foundation/language.h"

class KxTabStatic;

class KxStatic : public platform::Window, public toolkit::StaticControl {
 public:
  // Alignments.
  enum Align : int { kCentre = 0, kLeft = 1, kRight = 2 };

  // The pool's: white, black, Persian, right-aligned, font 1, no text.
  KxStatic();
  KxStatic(const char* text, int fontNumber, foundation::Language language, KxColor background, KxColor textColor,
           int alignment, KxImage* backgroundImage, int horizontalMargin, int verticalMargin);

  // A child without a tab stop.
  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // Each paints at once.
  void SetColors(KxColor background, KxColor text) override;
  void SetFont(int fontNumber, foundation::Language language) override;
  // Ignored (0) while the label holds no text (detached).
  int SetText(const char* text) override;
  int SetFileName(const char* bytes) override;

  // The text as kept (cut to fit), in reading order; none while detached.
  const std::optional<std::string>& Text() const { return text_; }
  int Alignment() const { return alignment_; }
  foundation::Language Language() const { return language_; }
  int FontNumber() const { return fontNumber_; }
  // The width a line of the label is drawn in: the label's grown by its
  // margins.
  int Room() const { return GetClientRect().Width() + 2 * horizontalMargin_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  // A line's glyphs in the order they are drawn, and where.
  struct PlacedLine {
    std::string glyphs;
    int x, y;
  };
  bool LoadFontRecord(KxFontRecord& font) const;
  std::vector<PlacedLine> LayOut(const KxFontRecord& font) const;
  void FitText();
  void Paint(platform::DC* dc);
  void PaintFileName(platform::DC* dc, const platform::RECT& client);
  void PaintNow();
  void OnAttach(KxTabStatic* item);

  KxColor background_ = foundation::kWhite;
  KxColor textColor_ = foundation::kBlack;
  KxImage* backgroundImage_ = nullptr;
  foundation::Language language_ = foundation::Language::Persian;
  int alignment_ = kRight;
  int horizontalMargin_ = 0;
  int verticalMargin_ = 0;
  int fontNumber_ = 1;
  // The text is a file name's bytes, drawn as the file dialogs draw names.
  bool fileName_ = false;
  std::optional<std::string> text_;
};
