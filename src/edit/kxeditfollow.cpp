// An edit box that shows what a list box points at: its current row, or
// in a number edit the row's position. (The text view: kxeditview.cpp.)
#include <algorithm>

#include "controls/kxlistbox.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/kxedit.h"
#include "foundation/glyphtable.h"
#include "foundation/kxsuperlist.h"
#include "platform/focus.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabitem.h"

using namespace platform;

namespace {}  // namespace

// A pooled edit listens as an item, and is told with the sender's item.
Window* KxEdit::Sender(LPARAM sender) const {
  if (!sender) return nullptr;
  if (Item()) return reinterpret_cast<KxTabItem*>(sender)->GetWindow();
  return reinterpret_cast<Window*>(sender);
}

// The text in reading order goes in cut to the limit, from its start,
// turned into the order on the screen when asked, with its Latin letters.
void KxEdit::SetFollowedText(std::string text, std::vector<bool> latin, bool reverse) {
  text.resize(std::min(text.size(), static_cast<std::size_t>(inner_->BufferSize() - 1)));
  latin.resize(std::min(latin.size(), text.size()));
  if (reverse) {
    std::reverse(text.begin(), text.end());
    std::reverse(latin.begin(), latin.end());
  }
  if (historyMode_ == kPickList)
    inner_->SetText(text, true);
  else if (KxTabEdit* item = Item())
    item->SetText(text.c_str());
  else
    SetText(text.c_str());
  if (!latin.empty()) inner_->MarkLatin(latin);
  // The text the list or view put in is selected: what the user types next
  // replaces it, so a word typed into a search field over a list is looked
  // up whole instead of being added to the row's text.
  inner_->SetSelRange(0, -1, false);
}

void KxEdit::OnListNotify(int event, LPARAM sender) {
  if (event != KxListBox::kMoved || informing_ || HasFocus()) return;
  auto* list = dynamic_cast<KxListBox*>(Sender(sender));
  if (!list) return;
  if (inputMode_ == KxSuperEdit::kNumber && positionNumber_) {
    SetFollowedText(Digits(list->RecordCount() > 0 ? list->GetCurRow() + 1 : 0, true), {}, false);
    return;
  }
  // A row holds storage glyphs, where an ASCII letter is a Latin one; the
  // screen glyphs keep each byte's place.
  std::string text = list->GetCurText();
  std::vector<bool> latin(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    latin[i] = glyph::StorageKind(static_cast<std::uint8_t>(text[i])) == glyph::GlyphKind::Latin;
  if (inputMode_ != KxSuperEdit::kLeftToRight && language_ == foundation::Language::Arabic) {
    text = KxConverter::Program().Convert(text, foundation::kCodeDisplay, 1);
    if (text.size() != latin.size()) latin.clear();
  }
  if (inputMode_ == KxSuperEdit::kLeftToRight) latin.clear();
  SetFollowedText(std::move(text), std::move(latin), inputMode_ != KxSuperEdit::kLeftToRight);
}
