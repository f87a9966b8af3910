// Text of a view item: from its window while it has one, else from the
// item's own copy of the source and the marks, one paragraph per call.
#include <algorithm>
#include <string>

#include "view/kxtabview.h"
#include "view/kxview.h"

int KxTabView::GetSelText(char* buffer, int size, bool keepDiacritics, bool byLines, bool keepCodes) {
  if (KxView* view = View()) return view->GetSelText(buffer, size, keepDiacritics, byLines, keepCodes);
  // A selection whose end lies before its anchor gives nothing here.
  return GetRangeText(buffer, size, selAnchor_, selEnd_, keepDiacritics, byLines, keepCodes);
}

int KxTabView::GetRangeText(char* buffer, int size, const KxVPos& from, const KxVPos& to, bool keepDiacritics,
                            bool byLines, bool keepCodes) {
  if (KxView* view = View()) return view->GetRangeText(buffer, size, from, to, keepDiacritics, byLines, keepCodes);
  // Without a window, textParag_ is the cursor of a read that spans several calls: it has to stand
  // inside the range before the first one, and a negative value means the read is over.
  if (textParag_ < 0 || textParag_ < from.parag || textParag_ > to.parag) return 0;
  // The cursor moves before the copy, so a paragraph cut short by the buffer is not resumed.
  // Reading 3 to 5 gives 3, 4 and 5; the cursor then turns -1 and the fourth call returns 0.
  const std::int32_t parag = textParag_++;
  if (textParag_ > to.parag) textParag_ = -1;
  return GetPlainText(parag, buffer, size, from, to, keepDiacritics, byLines, keepCodes);
}

int KxTabView::GetPlainText(std::int32_t parag, char* buffer, int size, const KxVPos& from, const KxVPos& to,
                            bool keepDiacritics, bool, bool keepCodes) {
  if (KxView* view = View()) return view->GetPlainText(parag, buffer, size, from, to, keepDiacritics, keepCodes);
  return core_.Data().GetPlainText(parag, buffer, size, GetSource(), from, to, keepDiacritics, keepCodes);
}

int KxTabView::GetHilitText(std::int32_t id, char* buffer, int size, bool keepDiacritics, bool byLines) {
  if (KxView* view = View()) return view->GetHilitText(id, buffer, size, keepDiacritics, byLines) ? 1 : 0;
  // Emptied first, so an unknown id or an invalid range leaves an empty string rather than old
  // bytes.
  if (buffer && size > 0) buffer[0] = 0;
  const std::vector<KxHilit>& hilits = core_.Data().Hilits();
  const auto it = std::find_if(hilits.begin(), hilits.end(), [&](const KxHilit& h) { return h.id == id; });
  if (it == hilits.end() || !buffer || size <= 0) return 0;
  const KxHilit hilit = *it;
  if (!IsValidRange(hilit.start, hilit.end)) return 0;
  int used = 0;
  // Each pass writes over the NUL that ended the one before; the loop stops when no paragraph is
  // left or only that NUL still fits.
  while (size - used > 1 &&
         GetRangeText(buffer + used, size - used, hilit.start, hilit.end, keepDiacritics, byLines, false) > 0)
    used += static_cast<int>(std::char_traits<char>::length(buffer + used));
  return 1;
}
