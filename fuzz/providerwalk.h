// The data provider read the way the pages read it, over a library that
// may be damaged: the book table and its volumes and pages, and paragraphs
// rendered in every form (view, hit, print with and without footnotes,
// captions, words). Each answer is checked against the provider's bounds.
#pragma once

#include <algorithm>
#include <set>

#include "foundation/kxbitset.h"
#include "data/tavlformat.h"
#include "data/kxtavlinfo.h"
#include "fuzzing.h"

namespace fuzzing {

// Every form of paragraph `parag`, as the reading page, the search page and
// the print object ask for it.
inline void RenderParagraph(KxTavlInfo& info, std::int32_t parag) {
  const std::int32_t count = info.GetParagCount();
  const bool inside = parag >= 0 && parag < count;
  int book = -1, section = -1, page = -1;
  FUZZ_CHECK(info.GetParagAddress(parag, &book, &section, &page) == inside);
  info.EnableLinks(parag % 3 != 0);
  const std::size_t shown = info.GetParagText(parag).size();
  FUZZ_CHECK(shown <= KxTavlInfo::kOutSize);
  FUZZ_CHECK(info.GetParagTextStart(parag) >= 0 && std::size_t(info.GetParagTextStart(parag)) <= shown);
  KxBitSet marks(static_cast<std::uint32_t>(info.GetMarkSetSize()));
  for (std::uint32_t w = 0; w < marks.GetSize(); w += 3) marks.Set(w, true);
  FUZZ_CHECK(info.GetParagHitText(parag, marks).size() <= KxTavlInfo::kOutSize);
  FUZZ_CHECK(info.GetPrintText(parag, 1, &marks).size() <= KxTavlInfo::kOutSize);
  FUZZ_CHECK(info.GetMarkedPrintText(parag, marks).size() <= KxTavlInfo::kOutSize);
  info.SetShortCaption(parag % 2);
  info.GetCaption(parag);
  info.GetPlainCaption(parag);
  info.GetParagNumber(parag);
  int expected = 0;
  info.ForEachWord(parag, [&](std::string_view word, int position) {
    FUZZ_CHECK(position == expected++);
    FUZZ_CHECK(word.size() <= data::kMaxParagBytes);
  });
  const std::int32_t same = info.GetSameTextParag(parag);
  FUZZ_CHECK(same == KxTavlInfo::kNotFound || (same >= 0 && same < count));
  if (same != KxTavlInfo::kNotFound) FUZZ_CHECK(info.GetParagOffset(same) == info.GetParagOffset(parag));
  std::vector<std::int32_t> lines;
  if (info.ReadFootnoteGroup(parag, &lines))
    for (std::size_t i = 0; i < lines.size() && i < 8; ++i)
      FUZZ_CHECK(info.RenderFootnoteLine(lines[i], static_cast<int>(i % 2)).size() <= KxTavlInfo::kFootnoteLineSize);
}

// Up to `max` paragraphs of the sample library whose code holds `token`
// (a footnote, a commentary link), found once in the undamaged files.
inline std::vector<std::int32_t> ParagraphsWithToken(std::uint8_t token, std::size_t max) {
  KxTavlInfo sample(SampleLibrary());
  const std::string texts = ReadLibraryFile(data::kFileTexts);
  std::vector<std::int32_t> found;
  for (std::int32_t p = 0; p < sample.GetParagCount() && found.size() < max; ++p) {
    const std::int32_t at = sample.GetParagOffset(p);
    const std::size_t end = texts.find(static_cast<char>(data::kTokEnd), static_cast<std::size_t>(std::max(at, 0)));
    if (at >= 0 &&
        texts.substr(std::size_t(at), end - std::size_t(at)).find(static_cast<char>(token)) != std::string::npos)
      found.push_back(p);
  }
  return found;
}

// The book table, each book's volumes and pages, and the paragraphs the
// pages would show first: each book's first and last, each volume's first
// pages, and `extra` ones the caller picks. At most `limit` are rendered.
inline void WalkLibrary(KxTavlInfo& info, const std::vector<std::int32_t>& extra, std::size_t limit) {
  if (!info.IsUsable()) {
    FUZZ_CHECK(!info.LoadError().empty());
    FUZZ_CHECK(info.GetParagCount() == 0);
    RenderParagraph(info, 0);
    return;
  }
  const std::int32_t count = info.GetParagCount();
  FUZZ_CHECK(count > 0);
  std::set<std::int32_t> parags(extra.begin(), extra.end());
  for (int b = -1; b <= data::kBookCount; ++b) {
    const bool inside = b >= 0 && b < data::kBookCount;
    const std::int32_t first = info.GetBookFirstParag(b), end = info.GetBookParagEnd(b);
    FUZZ_CHECK(!inside || (first >= 0 && first <= end && end <= count));
    FUZZ_CHECK(inside || (first == KxTavlInfo::kNotFound && end == KxTavlInfo::kNotFound));
    const int sections = info.GetSectionCount(b);
    FUZZ_CHECK(sections >= 0 && sections <= data::kMaxSections);
    FUZZ_CHECK(info.GetBookTitle(b, 1).size() < data::kBookFullTitleSize + 1);
    FUZZ_CHECK(info.GetBookTitle(b, 0).size() < data::kBookShortTitleSize + 1);
    info.GetBookBase(b);
    if (!inside) continue;
    parags.insert(first);
    parags.insert(end - 1);
    for (int s = 0; s <= sections; ++s) {
      info.GetSection(b, s);
      std::int16_t last_page = 0;
      info.GetSectionLastPage(b, s, &last_page);
      for (int page : {-1, 0, 1, 2, int(last_page) - 1, int(last_page)}) {
        parags.insert(info.GetPageFirstParag(b, s, page));
        parags.insert(info.GetPageLastParag(b, s, page));
      }
      if (b % 5 != 0) continue;  // captions cost conversions: a sample of books
      info.MakeAddressCaption(b + 1, s + 1, last_page);
      info.MakePrintAddressCaption(b + 1, s, 1);
    }
  }
  KxBitSet books(data::kBookCount), volumes(data::kBookCount * data::kMaxSections);
  for (std::uint32_t b = 0; b < books.GetSize(); b += 2) books.Set(b, true);
  volumes.SetAll();
  info.SetSearchRange(books, volumes);
  FUZZ_CHECK(info.GetSearchRange()->GetSize() == static_cast<std::uint32_t>(count));
  info.SetFullSearchRange();
  // The extra ones first, then the rest in order, up to the limit.
  std::vector<std::int32_t> order(extra);
  order.insert(order.end(), parags.begin(), parags.end());
  std::set<std::int32_t> rendered;
  for (std::int32_t p : order) {
    if (rendered.size() == limit) break;
    if (rendered.insert(p).second) RenderParagraph(info, p);
  }
  RenderParagraph(info, count);
  RenderParagraph(info, -1);
}

}  // namespace fuzzing
