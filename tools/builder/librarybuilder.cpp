/*
 * Turns a library held in memory into the files of a DATA folder and checks them by reading them
 * back. Build lays the library out into layout_, runs the writer steps over it one after another,
 * and Verify then compares what KxTavlInfo reads with that same layout. The standard steps get a
 * pointer to layout_ and fill in text offsets, so the check can only follow the writing. Failures
 * return false with the reason in error_.
 */
#include "librarybuilder.h"

#include <filesystem>

#include "data/kxtavlinfo.h"
#include "filewriters.h"
#include "layoutbuilder.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files

bool LibraryBuilder::Build(const Library& library, const std::string& out_folder, const Options& options) {
  // LayOut appends to the paragraphs, nodes and links it is given, so a second Build must start
  // from an empty layout or its numbers would run on from the first.
  layout_ = Layout{};
  if (!LayOut(library, options.fillMissingBooks, &layout_, &error_)) return false;
  const std::string data = out_folder + "/DATA";
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    error_ = "cannot create " + data;
    return false;
  }
  std::vector<WriterStep> steps = StandardWriterSteps(&layout_);
  steps.insert(steps.end(), extraSteps_.begin(), extraSteps_.end());
  for (const WriterStep& step : steps) {
    std::string error;
    if (!step.run(layout_, data, &error)) {
      error_ = step.name + ": " + error;
      return false;
    }
  }
  return !options.verify || Verify(out_folder);
}

bool LibraryBuilder::Verify(const std::string& out_folder) {
  KxTavlInfo info(out_folder + "/");
  auto fail = [&](const std::string& what) {
    error_ = "check of the written library: " + what;
    return false;
  };
  if (!info.IsUsable()) return fail(info.LoadError());
  if (info.GetParagCount() != std::int32_t(layout_.paragraphs.size())) return fail("paragraph count");
  for (std::size_t n = 0; n < layout_.paragraphs.size(); ++n) {
    const LaidParagraph& lp = layout_.paragraphs[n];
    int b = 0, s = 0, p = 0;
    const std::int32_t parag = std::int32_t(n);
    if (!info.GetParagAddress(parag, &b, &s, &p) || b != lp.book || s != lp.section || p != lp.page)
      return fail("address of paragraph " + std::to_string(n));
    if (info.GetParagOffset(parag) != lp.offset) return fail("offset of paragraph " + std::to_string(n));
    if (info.GetSameTextParag(parag) != parag) return fail("offset search for paragraph " + std::to_string(n));
    // A filler paragraph has no source and is excused from this test.
    if (info.GetParagText(parag).empty() && lp.source) return fail("empty text of paragraph " + std::to_string(n));
    // The result is dropped; the call only exercises the print path on each paragraph.
    info.GetPrintText(parag, 1);
  }
  for (int b = 0; b < kBookCount; ++b) {
    const LaidBook& lb = layout_.books[std::size_t(b)];
    if (info.GetBookFirstParag(b) != lb.first || info.GetBookParagEnd(b) != lb.end ||
        info.GetSectionCount(b) != int(lb.sections.size()))
      return fail("book record " + std::to_string(b));
    for (std::size_t s = 0; s < lb.sections.size(); ++s) {
      const LaidSection& ls = lb.sections[s];
      for (std::size_t k = 0; k < ls.pageFirst.size(); ++k) {
        // Pages are stored as page number minus 1: a volume starting at page 5 has its first page
        // (k 0) stored as 4, and the message adds the 1 back.
        const int page = ls.firstPageNo - 1 + int(k);
        if (info.GetPageFirstParag(b, int(s), page) != ls.pageFirst[k])
          return fail("first paragraph of page " + std::to_string(page + 1) + " of book " + std::to_string(b));
      }
      if (info.GetPageLastParag(b, int(s), ls.firstPageNo - 1 + ls.pageCount - 1) != ls.last)
        return fail("last paragraph of volume " + std::to_string(s + 1) + " of book " + std::to_string(b));
    }
  }
  std::vector<std::int32_t> lines;
  for (std::int32_t g : layout_.footnoteGroups) {
    if (!info.ReadFootnoteGroup(g, &lines) || lines.empty()) return fail("footnote group " + std::to_string(g));
    for (std::int32_t line : lines)
      if (info.RenderFootnoteLine(line, 0).empty()) return fail("footnote line of group " + std::to_string(g));
  }
  return true;
}

}  // namespace builder
