/*
 * Joins display settings, view state, layout engine and mark data in one object and tells an
 * optional host what to redraw. Setters change the shared state first and call the host
 * afterwards, so the host works from the new values. With no host attached a change still lands in
 * the data and only the redraw is skipped.
 */
#include "view/kxviewcore.h"

#include "foundation/kxfontmanager.h"
#include "view/kxviewhost.h"

KxViewCore::KxViewCore(KxFontManager* fontManager)
    : fontManager_(fontManager), state_(&info_), engine_(state_, info_, data_) {
  info_.SetDefaults(fontManager);
  state_.AttachFontManager(fontManager);
  // The state's font manager: a pooled view takes its item's with the state.
  data_.SetNonSpacingTest([this](int c) {
    // Looked up at each call, so a font manager attached to the state later is the one used. With
    // none attached no character counts as non-spacing. The lambda holds this, so the object must
    // stay at its address while data_ keeps the test.
    KxFontManager* fonts = state_.GetFontManager();
    return fonts && fonts->IsNonSpacing(c, state_.GetCurFontRecord().number, state_.GetParagLanguage());
  });
}

KxViewCore::~KxViewCore() = default;

void KxViewCore::Refresh(bool erase) {
  if (host_) host_->Refresh(erase);
}

void KxViewCore::Repaint() {
  if (host_) host_->Repaint();
}

void KxViewCore::SetPalette(int n, const KxPalette& palette) {
  // Palette n is selected only if info_ accepts it; the repaint is requested either way.
  if (info_.SetPalette(n, palette)) state_.SelectPalette(n);
  Repaint();
}

void KxViewCore::SetIndent(int n) {
  state_.SetIndent(n);
  Refresh(false);
}

bool KxViewCore::SetHorzMargins(int right, int left) {
  const bool ok = state_.SetHorzMargins(right, left);
  Refresh(false);
  return ok;
}

bool KxViewCore::SetVertMargins(int top, int bottom) {
  const bool ok = state_.SetVertMargins(top, bottom);
  // The text height depends on these margins, so the host measures its text area again before it
  // refreshes.
  if (ok && host_) {
    host_->UpdateTextArea();
    host_->Refresh(false);
  }
  return ok;
}

void KxViewCore::SetBorderStyle(int style) {
  borderStyle_ = style;
  if (host_) {
    // The style has to be stored by now, because the text area is inset by a border width derived
    // from it.
    host_->UpdateTextArea();
    host_->Refresh(true);
  }
}

// The engine takes the three images together, so changing one sends the other two again.
void KxViewCore::UpdateMarkImages() { engine_.SetMarkImages(markImage_, bookmarkImage_, annotImage_); }

void KxViewCore::SetMarkImage(KxImage* image) {
  markImage_ = image;
  UpdateMarkImages();
}

void KxViewCore::SetBookmarkImage(KxImage* image) {
  bookmarkImage_ = image;
  UpdateMarkImages();
}

void KxViewCore::SetAnnotMarkImage(KxImage* image) {
  annotImage_ = image;
  UpdateMarkImages();
}

bool KxViewCore::RemoveBookmark(std::int32_t id) {
  if (!data_.RemoveBookmark(id)) return false;
  Refresh(false);
  return true;
}

bool KxViewCore::RemoveAnnotMark(std::int32_t id) {
  if (!data_.RemoveAnnotMark(id)) return false;
  Refresh(false);
  return true;
}

bool KxViewCore::RemoveHilit(std::int32_t id) {
  if (!data_.RemoveHilit(id)) return false;
  // A highlight takes no room in its line, unlike a mark, so painting again is enough.
  Repaint();
  return true;
}

void KxViewCore::RemoveHilitsByColor(KxColor colour) {
  data_.RemoveHilitsByColor(colour);
  Repaint();
}

void KxViewCore::ReplaceHilitColor(KxColor from, KxColor to) {
  data_.ReplaceHilitColor(from, to);
  Repaint();
}

KxMarksFileResult KxViewCore::SaveMarks(std::int16_t key, std::string_view path, int typeMask, bool append) const {
  return data_.Save(counters_, key, path, typeMask, append);
}

KxMarksFileResult KxViewCore::LoadMarks(std::int16_t key, std::string_view path, int typeMask, bool append) {
  const KxMarksFileResult result = data_.Load(counters_, key, path, typeMask, append);
  if (result == KxMarksFileResult::kOk && host_) host_->ResolveMarkLines(typeMask);
  return result;
}

void KxViewCore::SetSource(KxParagraph* source, bool goToTop, bool reset) {
  engine_.ClearWindowFull();
  // A null source leaves the engine's source as it was, yet the reset and the host's notice below
  // still happen.
  if (source) engine_.SetSource(source);
  if (reset) {
    data_.ClearMarks();
    data_.ClearHilits();
    data_.ClearBookmarks();
    data_.ClearAnnotMarks();
  }
  if (host_) host_->SourceChanged(goToTop, reset);
}
