/*
 * Collects book text as print markup in one string. PageText and RangeText ask the provider for
 * paragraph numbers and share one loop that renders them, while SelectionText pulls pieces from
 * the view and converts them itself. A request that cannot be met gives nullopt.
 */
#include "pages/reading/booktexts.h"

#include <vector>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/convertercodes.h"
#include "foundation/printmarkup.h"
#include "shell/kxtavelutil.h"
#include "view/kxtabview.h"

namespace pages {

namespace {

// `end` is exclusive: a caller that holds the number of the last paragraph passes it plus 1.
void AppendParags(KxTavlInfo& provider, std::int32_t first, std::int32_t end, int footnotes, std::string_view separator,
                  std::string& out) {
  for (std::int32_t p = first; p < end; ++p) {
    out += provider.GetPrintText(p, footnotes);
    out += separator;
  }
}

}  // namespace

std::optional<std::string> PageText(KxTavlInfo& provider, int book, int section, int page, int footnotes,
                                    std::string_view separator) {
  const std::int32_t first = provider.GetPageFirstParag(book, section, page);
  const std::int32_t last = provider.GetPageLastParag(book, section, page);
  if (first < 0 || last < first) return std::nullopt;
  std::string out;
  AppendParags(provider, first, last + 1, footnotes, separator, out);
  return out;
}

std::optional<std::string> RangeText(KxTavlInfo& provider, int book, int section, int first, int last, int footnotes) {
  if (last != -1 && last < first) return std::nullopt;
  std::int16_t lastPage = 0;
  provider.GetSectionLastPage(book, section, &lastPage);
  if (first < 1) first = 1;
  // Shown pages count from 1 and the provider's from 0: pages 3 to 5 run from the first paragraph
  // of index 2 up to, not including, the first of index 5, which is shown page 6.
  const std::int32_t start = provider.GetPageFirstParag(book, section, first - 1);
  std::int32_t end = -1;
  if (last == -1 || last >= lastPage) {
    // No page follows the volume's last one, so the end comes from that page's own last paragraph;
    // -1 here makes the check below refuse the range.
    const std::int32_t final = provider.GetPageLastParag(book, section, lastPage - 1);
    end = final < 0 ? -1 : final + 1;
  } else {
    end = provider.GetPageFirstParag(book, section, last);
  }
  if (start < 0 || end < start) return std::nullopt;
  std::string out;
  AppendParags(provider, start, end, footnotes, kParagEnd, out);
  return out;
}

std::optional<std::string> SelectionText(KxTabView& view, foundation::Language language) {
  if (!view.HasSelection()) return std::nullopt;
  std::vector<char> buffer(KxTavelUtil::kSelectionRead + 1);
  std::string out;
  for (;;) {
    // Emptied before each read, so that a call that writes nothing does not add the previous piece
    // again.
    buffer[0] = 0;
    if (!view.GetSelText(buffer.data(), KxTavelUtil::kSelectionRead, true, false, true)) break;
    out += foundation::PrintLanguageCode(language);
    out += KxConverter::Program().Convert(std::string_view(buffer.data()), foundation::kCodeDisplayToPrint);
    out += kParagEnd;
  }
  return out;
}

}  // namespace pages
