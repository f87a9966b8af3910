#pragma once
// The texts the reading windows hand the print dispatch and the copy
// services: a page of a book, a range of pages of one volume, a view's
// selection, in print markup, each paragraph closed by its separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/language.h"

class KxTabView;
class KxTavlInfo;

namespace pages {

inline constexpr std::string_view kParagEnd = "\\p}";

// The paragraphs of page `page` (from 0) of `section` of `book`, each
// rendered for print (footnote lines inlined when asked) and followed by
// `separator`; nothing when the page holds no paragraph.
std::optional<std::string> PageText(KxTavlInfo& provider, int book, int section, int page, int footnotes,
                                    std::string_view separator);
// Pages first..last (numbered from 1, as shown) of `section`; last -1, or
// past the volume's last page, runs to the volume's end. Nothing when last
// lies before first.
std::optional<std::string> RangeText(KxTavlInfo& provider, int book, int section, int first, int last, int footnotes);
// The view's selection paragraph by paragraph, each turned into print
// markup in the book's `language` and closed with the paragraph end;
// nothing without a selection.
std::optional<std::string> SelectionText(KxTabView& view, foundation::Language language);

// A footnote link's sense id: a group of data file 8. Ids with bit 30 set
// are commentary links, which only the text-and-commentary page follows.
inline bool IsFootnoteGroup(std::int32_t senseId) { return senseId >= 0 && !(senseId & 0x40000000); }

}  // namespace pages
