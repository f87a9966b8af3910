#pragma once
// The text view without its window: the base formatting state, the
// formatting tables, the marks and layout records, the paragraph source,
// the mark images and cursors, and the layout engine over them, with the
// view's setters and list operations on all of these. The text view window
// builds on it and installs itself as the host (viewhost.h) through which
// the core asks for a new layout or a repaint after a change; without a host
// the setters only change the settings.
#include <cstdint>
#include <string_view>

#include "foundation/kxcolor.h"
#include "platform/cursor.h"
#include "view/layoutengine.h"
#include "view/kxpalette.h"
#include "view/kxvdatamanager.h"
#include "view/kxvinfo.h"
#include "view/kxvstate.h"
#include "foundation/language.h"

class KxFontManager;
class KxImage;
class KxParagraph;
namespace view {

class ViewHost;

class ViewCore {
 public:
  explicit ViewCore(KxFontManager* fontManager);
  ViewCore(const ViewCore&) = delete;
  ViewCore& operator=(const ViewCore&) = delete;
  virtual ~ViewCore();

  // The window installs itself while it exists.
  void SetHost(ViewHost* host) { host_ = host; }
  bool HasWindow() const { return host_ != nullptr; }

  // Tables; each add answers the new entry's index, -1 when refused.
  int AddBitmap(KxImage* image) { return info_.AddBitmap(image); }
  int AddFontColor(int fontGroup, int palette, foundation::Language group) {
    return info_.AddFontColor(fontGroup, palette, group);
  }
  int AddFontGroup(int firstFont, int secondFont, foundation::Language group) {
    return info_.AddFontGroup(firstFont, secondFont, group);
  }
  int AddPalette(const KxPalette& palette) { return info_.AddPalette(palette); }
  // Replaces palette n and selects it; repaints either way.
  void SetPalette(int n, const KxPalette& palette);
  void ResetFontGroups(foundation::Language group) { info_.ResetFontGroups(group); }
  void ResetPalettes() { info_.ResetPalettes(); }
  void CopyInfoFrom(const KxVInfo& info) { info_ = info; }

  // The base state.
  void SetAlignment(int n) { state_.SetAlignment(n); }
  void SetLanguage(foundation::Language language) { state_.SetLanguage(language); }
  void SetFlag1(bool on) { state_.SetFlag1(on); }
  void SetCurParagMode(bool on) { state_.SetCurParagMode(on); }
  bool SetDynamicLineSpace(int n) { return state_.SetDynamicLineSpace(n); }
  bool SelectFontGroup(int n, foundation::Language group) { return state_.SelectFontGroup(n, group); }
  bool SelectPalette(int n) { return state_.SelectPalette(n); }
  void SetIndent(int n);
  bool SetHorzMargins(int right, int left);
  bool SetVertMargins(int top, int bottom);
  // 0 none, 1 one pixel, anything else two pixels.
  void SetBorderStyle(int style);
  int GetBorderStyle() const { return borderStyle_; }

  // Mark images (null: that kind of mark takes no room and is not drawn)
  // and the cursors over links, icons, annotation anchors and bookmarks.
  void SetMarkImage(KxImage* image);
  void SetBookmarkImage(KxImage* image);
  void SetAnnotMarkImage(KxImage* image);
  KxImage* GetMarkImage() const { return markImage_; }
  KxImage* GetBookmarkImage() const { return bookmarkImage_; }
  KxImage* GetAnnotMarkImage() const { return annotImage_; }
  void SetSenseCursor(platform::HCURSOR cursor) { linkCursor_ = cursor; }
  void SetIconCursor(platform::HCURSOR cursor) { iconCursor_ = cursor; }
  void SetAnnotCursor(platform::HCURSOR cursor) { annotCursor_ = cursor; }
  void SetBookmarkCursor(platform::HCURSOR cursor) { bookmarkCursor_ = cursor; }
  // Null: the window class's own.
  void SetCurrentCursor(platform::HCURSOR cursor) { currentCursor_ = cursor; }
  platform::HCURSOR GetSenseCursor() const { return linkCursor_; }
  platform::HCURSOR GetIconCursor() const { return iconCursor_; }
  platform::HCURSOR GetAnnotCursor() const { return annotCursor_; }
  platform::HCURSOR GetBookmarkCursor() const { return bookmarkCursor_; }
  platform::HCURSOR GetCurrentCursor() const { return currentCursor_; }

  // Marks. Removing a mark moves text (marks take room in their line);
  // removing a highlight only changes colours.
  bool RemoveBookmark(std::int32_t id);
  bool RemoveAnnotMark(std::int32_t id);
  bool RemoveHilit(std::int32_t id);
  void RemoveHilitsByColor(KxColor colour);
  void ReplaceHilitColor(KxColor from, KxColor to);
  void ClearMarks() { data_.ClearMarks(); }
  void ClearBookmarks() { data_.ClearBookmarks(); }
  void ClearAnnotMarks() { data_.ClearAnnotMarks(); }
  void ClearHilits() { data_.ClearHilits(); }
  // The marks file, headed by the view's id counters.
  MarksFileResult SaveMarks(std::int16_t key, std::string_view path, int typeMask, bool append) const;
  MarksFileResult LoadMarks(std::int16_t key, std::string_view path, int typeMask, bool append);
  // The next ids: plain mark, annotation anchor, highlight, bookmark, then
  // four the marks file keeps. Each starts at 1.
  MarkCounters& Counters() { return counters_; }

  // A new source (null keeps the current one); reset also drops every mark.
  void SetSource(KxParagraph* source, bool goToTop, bool reset);
  KxParagraph* GetSource() const { return engine_.GetSource(); }
  void ClearWindowFull() { engine_.ClearWindowFull(); }

  KxVState& State() { return state_; }
  const KxVState& State() const { return state_; }
  KxVInfo& Info() { return info_; }
  const KxVInfo& Info() const { return info_; }
  KxVDataManager& Data() { return data_; }
  const KxVDataManager& Data() const { return data_; }
  LayoutEngine& Engine() { return engine_; }
  const LayoutEngine& Engine() const { return engine_; }
  const MarkCounters& Counters() const { return counters_; }
  KxFontManager* GetFontManager() const { return fontManager_; }

 private:
  void Refresh(bool erase);
  void Repaint();
  void UpdateMarkImages();

  KxFontManager* fontManager_;
  KxVInfo info_;
  KxVState state_;
  KxVDataManager data_;
  LayoutEngine engine_;
  ViewHost* host_ = nullptr;
  KxImage* markImage_ = nullptr;
  KxImage* bookmarkImage_ = nullptr;
  KxImage* annotImage_ = nullptr;
  platform::HCURSOR currentCursor_ = 0;
  platform::HCURSOR linkCursor_ = 0;
  platform::HCURSOR iconCursor_ = 0;
  platform::HCURSOR annotCursor_ = 0;
  platform::HCURSOR bookmarkCursor_ = 0;
  int borderStyle_ = 0;
  MarkCounters counters_{1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace view
