/*
 * Selects print fonts on a bound device context and remembers their character widths for layout.
 * Begin must come first; SelectFont then finds the font among the cached slots or makes it, and
 * the width and font queries read the slot it made current. PushFont and PopFont save and restore
 * the font's key, not the font object, so a restore goes through SelectFont again.
 */
#include "foundation/kxparafontmanager.h"

#include <algorithm>

#include "foundation/devreport.h"
#include "platform/dc.h"

namespace {

// Printing works in tenths of a millimetre: 254 of them to the inch.
constexpr int kUnitsPerInch = 254;

}  // namespace

KxParaFontManager& foundation::TheParaFontManager() {
  // Never destroyed: its fonts would outlive the font library at exit.
  static KxParaFontManager* const manager = new KxParaFontManager;
  return *manager;
}

bool KxFontStack::Push(int face, int size, int flags) {
  if (top_ + 1 >= kFontStackDepth) {
    foundation::DevReport("Assertion failed : kxparafontmanager : font stack is full");
    return false;
  }
  keys_[static_cast<std::size_t>(++top_)] = {face, size, flags};
  return true;
}

foundation::FontKey KxFontStack::Pop() {
  if (top_ < 0) return {};
  return keys_[static_cast<std::size_t>(top_--)];
}

bool KxParaFontManager::Begin(platform::DC* dc) {
  if (!dc) {
    foundation::DevReport("Assertion failed : kxparafontmanager : no device context");
    return false;
  }
  dc_ = dc;
  // Emptying the cache only resets the count; old slots keep their fonts until they are
  // overwritten.
  slotCount_ = 0;
  current_ = -1;
  made_ = 0;
  // Selecting into the context is switched off again here, so SetSelectIntoDC has to be called
  // after Begin.
  select_ = foundation::SelectInto::No;
  stack1_.Clear();
  stack2_.Clear();
  return true;
}

bool KxParaFontManager::SelectFont(int face, int size, int flags) {
  if (!dc_) {
    foundation::DevReport("Assertion failed : kxparafontmanager : font selected before Begin");
    return false;
  }
  dc_->SetMapMode(platform::MM_LOMETRIC);
  // Faces outside the table are refused like "no font".
  if (face < 0 || face >= foundation::kPrintFaceCount) return false;
  const foundation::FontKey key{face, size, flags};
  int found = -1;
  // The loop runs on after a match because the other slots must still age; age counts the
  // selections since a slot was last used.
  for (int i = 0; i < slotCount_; ++i) {
    Slot& s = cache_[static_cast<std::size_t>(i)];
    // The zoom is part of the match, so a font made at another zoom is not reused.
    if (found < 0 && s.key == key && s.zoom == zoom_) {
      found = i;
      s.age = 0;
    } else {
      ++s.age;
    }
  }
  if (found < 0) {
    if (slotCount_ < kParaFontSlots) {
      found = slotCount_++;
    } else {
      // With the cache full, the slot with the greatest age gives way; on a tie the lowest index
      // is taken.
      found = 0;
      for (int i = 1; i < kParaFontSlots; ++i)
        if (cache_[static_cast<std::size_t>(i)].age > cache_[static_cast<std::size_t>(found)].age) found = i;
    }
    Slot& s = cache_[static_cast<std::size_t>(found)];
    s.key = key;
    s.zoom = zoom_;
    platform::LOGFONT lf;
    lf.lfFaceName = foundation::PrintFaceTable()[static_cast<std::size_t>(face)].name;
    lf.lfItalic = (flags & foundation::kParaItalic) != 0;
    lf.lfUnderline = (flags & foundation::kParaUnderline) != 0;
    lf.lfStrikeOut = (flags & foundation::kParaStrikeOut) != 0;
    lf.lfWeight = (flags & foundation::kParaBold) ? platform::FW_BOLD : platform::FW_DONTCARE;
    // Size 12 at zoom 150 gives 12 * 10 * 150 / 100 = 180 tenths of a point, that is 18 points.
    // The clamp below keeps a tiny size or zoom from reaching 0.
    const long tenths = static_cast<long>(size) * 10 * zoom_ / 100;
    s.font = platform::FreeTypeFont::CreatePoint(lf, static_cast<int>(std::clamp(tenths, 1L, 100000L)), kUnitsPerInch);
    // Widths are measured once per font and stored from index 0 for code 32, which GetCharWidth
    // relies on.
    for (int c = 32; c < 256; ++c)
      s.widths[static_cast<std::size_t>(c - 32)] = s.font->CharWidth(static_cast<std::uint8_t>(c));
    s.age = 0;
    ++made_;
  }
  current_ = found;
  if (select_ == foundation::SelectInto::Yes) dc_->SelectFont(cache_[static_cast<std::size_t>(current_)].font);
  return true;
}

foundation::FontKey KxParaFontManager::GetCurFont() const {
  return current_ >= 0 ? cache_[static_cast<std::size_t>(current_)].key : foundation::FontKey{};
}

foundation::FontObject KxParaFontManager::GetCurFontObject() const {
  return current_ >= 0 ? cache_[static_cast<std::size_t>(current_)].font : nullptr;
}

int KxParaFontManager::GetCharWidth(int code) const {
  if (current_ < 0 || code < 32 || code > 255) return 0;
  return cache_[static_cast<std::size_t>(current_)].widths[static_cast<std::size_t>(code - 32)];
}

void KxParaFontManager::PushFont(int stack) {
  // With no current font this pushes the key (-1, -1, -1), which keeps pushes and pops paired.
  const foundation::FontKey k = GetCurFont();
  if (stack == 1)
    stack1_.Push(k.face, k.size, k.flags);
  else if (stack == 2)
    stack2_.Push(k.face, k.size, k.flags);
}

void KxParaFontManager::PopFont(int stack) {
  if (stack != 1 && stack != 2) return;
  const foundation::FontKey k = (stack == 1 ? stack1_ : stack2_).Pop();
  // An empty stack or a saved "no font" gives face -1, which SelectFont refuses, so the current
  // font stays as it was.
  SelectFont(k.face, k.size, k.flags);
}

bool KxParaFontManager::IsOwnFace() const {
  const foundation::FontKey k = GetCurFont();
  return k.face >= 0 && k.face < foundation::kPrintFaceCount &&
         foundation::PrintFaceTable()[static_cast<std::size_t>(k.face)].ownFace;
}
