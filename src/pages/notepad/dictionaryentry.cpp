#include "pages/notepad/dictionaryentry.h"

#include "convert/kxconvrt.h"
#include "data/kxdicparag.h"
#include "foundation/convertercodes.h"

namespace pages {

std::int32_t DictionaryEntry::GetParagCount() { return entries_.GetParagCount(); }

std::string_view DictionaryEntry::GetParagText(std::int32_t n) {
  const std::string_view text = entries_.GetParagText(n);
  // The paragraph handed out last is handed out again as it is, not built
  // anew: a reader may still hold the text it was given.
  if (n != shownParag_ || text != shownEntry_) {
    shownParag_ = n;
    shownEntry_.assign(text);
    text_ = text.empty() ? std::string() : KxConverter::Program().Convert(text, foundation::kCodeDisplay);
  }
  return text_;
}

}  // namespace pages
