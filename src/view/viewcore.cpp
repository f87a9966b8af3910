/*
 * Applies each change to the shared state, tables or mark lists first and only then notifies the
 * host, so a layout or repaint it starts reads the new values. Changes that can move text go
 * through Refresh and colour changes through Repaint, while new mark images only reach the engine
 * and request neither. The engine is built over this object's own state, tables and data manager,
 * so setters need not hand it their changes.
 */
#include "view/viewcore.h"

#include "foundation/kxfontmanager.h"
#include "view/viewhost.h"

namespace view {

ViewCore::ViewCore(KxFontManager* fontManager)
    : fontManager_(fontManager), state_(&info_), engine_(state_, info_, data_) {
  info_.SetDefaults(fontManager);
  state_.AttachFontManager(fontManager);
  // The state's font manager: a pooled view takes its item's with the state.
  data_.SetNonSpacingTest([this](int c) {
    // Looked up on each call, so a manager swapped in later is used; with none, no character
    // counts as non-spacing.
    KxFontManager* fonts = state_.GetFontManager();
    return fonts && fonts->IsNonSpacing(c, state_.GetCurFontRecord().number, state_.GetParagLanguage());
  });
}

ViewCore::~ViewCore() = default;

void ViewCore::Refresh(bool erase) {
  if (host_) host_->Refresh(erase);
}

void ViewCore::Repaint() {
  if (host_) host_->Repaint();
}

void ViewCore::SetPalette(int n, const KxPalette& palette) {
  // A refused index leaves the current selection alone.
  if (info_.SetPalette(n, palette)) state_.SelectPalette(n);
  Repaint();
}

void ViewCore::SetIndent(int n) {
  state_.SetIndent(n);
  Refresh(false);
}

bool ViewCore::SetHorzMargins(int right, int left) {
  const bool ok = state_.SetHorzMargins(right, left);
  Refresh(false);
  return ok;
}

bool ViewCore::SetVertMargins(int top, int bottom) {
  const bool ok = state_.SetVertMargins(top, bottom);
  // The text area is updated before the refresh, because filling the window measures lines against
  // its height. Refused margins skip both.
  if (ok && host_) {
    host_->UpdateTextArea();
    host_->Refresh(false);
  }
  return ok;
}

void ViewCore::SetBorderStyle(int style) {
  borderStyle_ = style;
  if (host_) {
    host_->UpdateTextArea();
    host_->Refresh(true);
  }
}

void ViewCore::UpdateMarkImages() { engine_.SetMarkImages(markImage_, bookmarkImage_, annotImage_); }

void ViewCore::SetMarkImage(KxImage* image) {
  markImage_ = image;
  UpdateMarkImages();
}

void ViewCore::SetBookmarkImage(KxImage* image) {
  bookmarkImage_ = image;
  UpdateMarkImages();
}

void ViewCore::SetAnnotMarkImage(KxImage* image) {
  annotImage_ = image;
  UpdateMarkImages();
}

bool ViewCore::RemoveBookmark(std::int32_t id) {
  if (!data_.RemoveBookmark(id)) return false;
  Refresh(false);
  return true;
}

bool ViewCore::RemoveAnnotMark(std::int32_t id) {
  if (!data_.RemoveAnnotMark(id)) return false;
  Refresh(false);
  return true;
}

bool ViewCore::RemoveHilit(std::int32_t id) {
  if (!data_.RemoveHilit(id)) return false;
  Repaint();
  return true;
}

void ViewCore::RemoveHilitsByColor(KxColor colour) {
  data_.RemoveHilitsByColor(colour);
  Repaint();
}

void ViewCore::ReplaceHilitColor(KxColor from, KxColor to) {
  data_.ReplaceHilitColor(from, to);
  Repaint();
}

MarksFileResult ViewCore::SaveMarks(std::int16_t key, std::string_view path, int typeMask, bool append) const {
  return data_.Save(counters_, key, path, typeMask, append);
}

MarksFileResult ViewCore::LoadMarks(std::int16_t key, std::string_view path, int typeMask, bool append) {
  const MarksFileResult result = data_.Load(counters_, key, path, typeMask, append);
  const bool taken =
      result == MarksFileResult::kOk || result == MarksFileResult::kMended || result == MarksFileResult::kDamaged;
  // Even a damaged file's marks get their lines resolved; other failures leave the host alone.
  if (taken && host_) host_->ResolveMarkLines(typeMask);
  return result;
}

void ViewCore::SetSource(KxParagraph* source, bool goToTop, bool reset) {
  engine_.ClearWindowFull();
  if (source) engine_.SetSource(source);
  // The id counters are not reset here, so new marks continue the numbering.
  if (reset) {
    data_.ClearMarks();
    data_.ClearHilits();
    data_.ClearBookmarks();
    data_.ClearAnnotMarks();
  }
  // Comes last, so the host finds the new source and the emptied lists.
  if (host_) host_->SourceChanged(goToTop, reset);
}

}  // namespace view
