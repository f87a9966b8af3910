#pragma once
// The formatting state of a text view: language, alignment, margins, line
// spacing, the fonts of both language groups, the colours in use and the
// pens. The format codes of a paragraph change it (layoutengine.h applies
// them); layout and painting read it. Fonts and colours are not carried by
// the text: it selects entries of the view's tables (kxvinfo.h), which the
// state copies in.
//
// Languages: Persian, Arabic, English. The fonts come in two language
// groups, English and the group that Persian and Arabic share; each has
// a first record, drawn while the alternate-font flag is off, and a second,
// drawn while it is on (links).
#include <cstdint>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "platform/geometry.h"
#include "view/kxcurstate.h"
#include "view/kxpalette.h"
#include "view/kxstack.h"
#include "foundation/language.h"

class KxFontManager;
class KxVInfo;

class KxVState {
 public:
  struct FramePen {
    std::int32_t style = 0;
    std::int32_t width = 1;
    KxColor colour{0, 128, 64};
  };
  struct FigurePen {
    std::int32_t style = 0;
    std::int32_t thickness = 1;
  };
  // What a line break brings back: the state at the last break opportunity.
  struct BreakState {
    bool altFont = false;
    KxFontRecord font;
    foundation::Language language = foundation::Language::Persian;
    KxStack<KxCurState> stack;
  };

  explicit KxVState(KxVInfo* info);
  // A working copy for one paragraph: other's settings, starting in the
  // paragraph's own language with other's font groups and palette selected.
  KxVState(KxVInfo* info, const KxVState& other);
  KxVState(const KxVState&) = default;
  KxVState& operator=(const KxVState&) = default;
  virtual ~KxVState();

  // Every field but the break snapshot, the size and the font manager.
  void CopyFrom(const KxVState& other);
  // Selects font group 0 of both language groups and the current palette.
  bool AttachFontManager(KxFontManager* fontManager);
  KxFontManager* GetFontManager() const { return fontManager_; }
  KxVInfo* GetInfo() const { return info_; }
  // A state copied from another view's reads this view's tables.
  void SetInfo(KxVInfo* info) { info_ = info; }

  // Setters of the format codes.
  void SetAlignment(int n);
  bool SetHorzMargins(int right, int left);
  bool SetIndent(int n);
  bool SetDynamicLineSpace(int n);
  bool SetStaticLineSpace(int n);
  void SetStaticSpaceMode(bool on) { staticSpaceMode_ = on; }
  void SetFrameFlag(bool on) { frameFlag_ = on; }
  // The paragraph's language (its direction); English also aligns left.
  void SetLanguage(foundation::Language language);
  // The language inside a paragraph: the font set only.
  void SetCurLanguage(foundation::Language language);
  void SetFlag1(bool on) { originFlag_ = on; }
  bool SetTabLength(int n);
  // which 2: the group's first record, 1: its second. Only the number is
  // stored; the record is filled when the font is activated.
  bool SetFont(int number, int which, foundation::Language group);
  void SetValue410(int thickness, int style) { figurePen_ = {style, thickness}; }
  void SetPoemStyle(int n) { poemStyle_ = n; }

  // Setters the program calls.
  void SetCurParagMode(bool on) { curParagMode_ = on; }
  void SetAltFont(bool on) { altFont_ = on; }
  bool SetVertMargins(int top, int bottom);
  bool SetSize(int width, int height);
  void SetPen(KxColor colour, int width, int style);

  // Tables.
  bool SelectFontGroup(int n, foundation::Language group);
  bool SelectPalette(int n);
  // These save what they change into saveTo first (so a group can undo
  // them), then change it; the save stays written when the change fails.
  bool ApplyFontGroup(int n, KxCurState& saveTo);
  bool ApplyFontColor(int n, KxCurState& saveTo);
  bool ApplyPalette(int n, KxCurState& saveTo);
  // which: 1 text (slots 3, 6), 2 backgrounds (1, 4), 3 other marks (5),
  // 4 links (8), 5 figures (7); anything else changes nothing.
  void SetColour(int r, int g, int b, int which, KxCurState& saveTo);
  void RestoreFrom(const KxCurState& saved);
  void RestoreFonts(const KxCurState& saved);
  void RestoreColours(const KxCurState& saved) { colours_ = saved.colours; }
  void SaveFonts(KxCurState& saveTo) const;
  // Loads the metrics of the record in use from the font manager.
  bool ActivateFont();

  // The line-break snapshot.
  void SaveState(const KxStack<KxCurState>& stack);
  void RestoreState(KxStack<KxCurState>& stack);

  bool GetFlag1() const { return originFlag_; }
  bool GetCurParagMode() const { return curParagMode_; }
  bool GetFrameFlag() const { return frameFlag_; }
  bool GetAltFont() const { return altFont_; }
  bool GetStaticSpaceMode() const { return staticSpaceMode_; }
  int GetPoemStyle() const { return poemStyle_; }
  int GetTopMargin() const { return topMargin_; }
  int GetBottomMargin() const { return bottomMargin_; }
  int GetRightMargin() const { return rightMargin_; }
  int GetLeftMargin() const { return leftMargin_; }
  int GetDynamicLineSpace() const { return dynLineSpace_; }
  int GetStaticLineSpace() const { return staticLineSpace_; }
  int GetIndent() const { return indent_; }
  int GetPaletteIndex() const { return paletteIndex_; }
  int GetTabLength() const { return tabLength_; }
  int GetAlignment() const { return alignment_; }
  foundation::Language GetLanguage() const { return language_; }
  foundation::Language GetParagLanguage() const { return paragLanguage_; }
  platform::SIZE GetSize() const { return size_; }
  const FramePen& GetPen() const { return framePen_; }
  const FigurePen& GetValue410() const { return figurePen_; }
  // englishGroup for English, farsiGroup for Persian and Arabic.
  int GetFontGroupIndex(foundation::Language group) const;
  // The record in use: by the current language's group and the alternate flag.
  const KxFontRecord& GetCurFontRecord() const;
  void GetPalette(KxPalette& out) const { out = colours_; }
  const KxPalette& Colours() const { return colours_; }
  const BreakState& GetBreakState() const { return breakState_; }

 private:
  KxFontRecord& FirstOf(foundation::Language language) {
    return (language == foundation::Language::English) ? englishFirst_ : farsiFirst_;
  }
  KxFontRecord& SecondOf(foundation::Language language) {
    return (language == foundation::Language::English) ? englishSecond_ : farsiSecond_;
  }
  KxFontRecord& InUse(foundation::Language language, bool alt) { return alt ? SecondOf(language) : FirstOf(language); }

  bool originFlag_ = false;
  bool curParagMode_ = true;
  bool frameFlag_ = false;
  bool altFont_ = false;
  bool staticSpaceMode_ = false;
  std::int32_t poemStyle_ = 2;
  std::int32_t bottomMargin_ = 20;
  std::int32_t dynLineSpace_ = 0;
  std::int32_t englishGroup_ = 0;
  std::int32_t farsiGroup_ = 0;
  std::int32_t indent_ = 0;
  std::int32_t leftMargin_ = 20;
  std::int32_t paletteIndex_ = 0;
  std::int32_t rightMargin_ = 20;
  std::int32_t staticLineSpace_ = 30;
  std::int32_t tabLength_ = 8;
  std::int32_t topMargin_ = 20;
  std::int32_t alignment_ = 0;
  KxFontRecord englishSecond_;
  KxFontRecord englishFirst_;
  KxFontRecord farsiSecond_;
  KxFontRecord farsiFirst_;
  KxVInfo* info_ = nullptr;
  foundation::Language language_ = foundation::Language::Persian;
  foundation::Language paragLanguage_ = foundation::Language::Persian;
  KxPalette colours_;
  FramePen framePen_;
  FigurePen figurePen_;
  BreakState breakState_;
  platform::SIZE size_;
  KxFontManager* fontManager_ = nullptr;
};
