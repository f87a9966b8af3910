#include "layoutbuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "foundation/glyphtext.h"
#include "data/tavlformat.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files
namespace {

// Paragraphs that the data provider reads in place of the paragraph before
// them when it looks up a contents entry; no contents node may start there.
const std::set<std::int32_t> kCorrectionTargets = {2520,   4177,   15134,  25677,  77745,  77944,
                                                   111202, 211810, 216558, 256884, 277797, 360541,
                                                   385648, 89043,  267114, 267470, 267537};

const Paragraph& Placeholder() {
  static const Paragraph p{
      ParagKind::kText, "این کتاب در این نسخه تنها یک بند دارد.", {"(placeholder)", 0}, 0, 0, true};
  return p;
}

const Paragraph& Filler() {
  static const Paragraph p{ParagKind::kCentre, "* * *", {"(filler)", 0}, 0, 0, false};
  return p;
}

}  // namespace

bool EncodeTitle(const std::string& utf8, std::size_t max_bytes, const SourcePos& pos, std::string* out,
                 std::string* error) {
  const glyph::GlyphText enc = glyph::Utf8ToGlyphs(utf8);
  if (!enc.ok()) {
    *error = pos.Where() + ": \"" + utf8 + "\" cannot be written in the glyph encoding (" + enc.error + ")";
    return false;
  }
  if (enc.glyphs.size() > max_bytes) {
    *error = pos.Where() + ": \"" + utf8 + "\" is longer than " + std::to_string(max_bytes) + " bytes";
    return false;
  }
  *out = enc.glyphs;
  return true;
}

bool LayOut(const Library& library, bool fill_missing, Layout* layout, std::string* error) {
  layout->library = &library;
  layout->books.assign(kBookCount, {});
  TokenEncoder encoder;
  TokenEncoder::WordCounts counts;
  std::vector<Piece> pieces;  // one paragraph's, parsed again as the texts are written

  // Pass 1: number everything.
  std::map<int, std::vector<std::int32_t>> book_paragraphs;  // book -> global numbers of its source paragraphs
  std::uint32_t section_index = 0, page_record = 0;
  std::vector<std::uint32_t> roots;
  for (int b = 0; b < kBookCount; ++b) {
    const auto it = library.books.find(b);
    if (it == library.books.end() && !fill_missing) {
      *error = "book " + std::to_string(b) + " is missing from the sources";
      return false;
    }
    const Book* book = it != library.books.end() ? &it->second : nullptr;
    LaidBook& lb = layout->books[std::size_t(b)];
    const SourcePos pos = book ? book->pos : SourcePos{"(placeholder)", 0};
    if (!EncodeTitle(book ? book->title : "کتاب " + std::to_string(b + 1), kBookFullTitleSize - 1, pos, &lb.title,
                     error) ||
        !EncodeTitle(book ? book->shortTitle : "کتاب " + std::to_string(b + 1), kBookShortTitleSize - 1, pos,
                     &lb.shortTitle, error))
      return false;
    lb.first = std::int32_t(layout->paragraphs.size());
    lb.firstSection = section_index;
    // Contents tree of the book: its root, then its headings.
    // A node's section and page are those the paragraph index gives the
    // paragraph (section from 0, page as stored: page number - 1), which is
    // how the book view moves to a node.
    const int root_page = book && !book->volumes.empty() ? book->volumes.front().firstPage - 1 : 0;
    layout->nodes.push_back(ContentsNode{lb.title, b, 0, root_page, lb.first, 0, 0, 0});
    const std::uint32_t root = std::uint32_t(layout->nodes.size());
    roots.push_back(root);
    std::vector<std::pair<int, std::uint32_t>> open = {{0, root}};  // level, node
    std::vector<const Volume*> volumes;
    if (book) {
      for (const Volume& v : book->volumes) volumes.push_back(&v);
    } else {
      layout->placeholderVolumes.push_back(Volume{"جلد 1", 1, pos, {Placeholder()}});
      volumes.push_back(&layout->placeholderVolumes.back());
    }
    for (std::size_t s = 0; s < volumes.size(); ++s) {
      const Volume& v = *volumes[s];
      LaidSection ls;
      if (!EncodeTitle(v.name, kSectionNameSize - 1, v.pos, &ls.name, error)) return false;
      // The volume chooser shows only the first bytes of a name: a book's
      // volumes must differ there.
      for (const LaidSection& other : lb.sections)
        if (other.name.substr(0, kSectionShownName) == ls.name.substr(0, kSectionShownName)) {
          *error = v.pos.Where() + ": volume \"" + v.name +
                   "\" shows as an earlier volume of its book (only its first " + std::to_string(kSectionShownName) +
                   " bytes are shown)";
          return false;
        }
      ls.first = std::int32_t(layout->paragraphs.size());
      ls.firstPageNo = v.firstPage;
      ls.firstPageRecord = page_record;
      for (const Paragraph& src : v.paragraphs) {
        std::int32_t n = std::int32_t(layout->paragraphs.size());
        if (src.kind == ParagKind::kHeading && kCorrectionTargets.count(n) && n > ls.first) {
          LaidParagraph filler;
          filler.book = b;
          filler.section = int(s);
          filler.page = layout->paragraphs.back().page;
          filler.contentsEntry = layout->paragraphs.back().contentsEntry;
          filler.text = &Filler();
          if (!encoder.Parse(Filler().text, Filler().kind, Filler().pos, &pieces)) {
            *error = encoder.Error();
            return false;
          }
          layout->paragraphs.push_back(std::move(filler));
          ++n;
        }
        LaidParagraph lp;
        lp.source = &src;
        lp.book = b;
        lp.section = int(s);
        if (src.newPage || ls.pageFirst.empty()) {
          ls.pageFirst.push_back(n);
          lp.opensPage = true;
        }
        lp.page = ls.firstPageNo - 1 + int(ls.pageFirst.size()) - 1;
        if (src.kind == ParagKind::kHeading) {
          while (open.back().first >= src.headingLevel) open.pop_back();
          std::string text;
          if (!EncodeTitle(src.text, 2000, src.pos, &text, error)) return false;
          layout->nodes.push_back(ContentsNode{text, b, int(s), lp.page, n, 0, 0, 0});
          const std::uint32_t node = std::uint32_t(layout->nodes.size());
          // Link it under its parent, after the parent's last child.
          ContentsNode& parent = layout->nodes[open.back().second - 1];
          if (!parent.child) {
            parent.child = node;
            layout->nodes.back().prev = open.back().second;
          } else {
            std::uint32_t last = parent.child;
            while (layout->nodes[last - 1].next) last = layout->nodes[last - 1].next;
            layout->nodes[last - 1].next = node;
            layout->nodes.back().prev = last;
          }
          open.emplace_back(src.headingLevel, node);
        }
        lp.contentsEntry = std::int32_t(open.back().second) - 1;
        lp.text = &src;
        if (!encoder.Parse(src.text, src.kind, src.pos, &pieces)) {
          *error = encoder.Error();
          return false;
        }
        encoder.CountParsedWords();
        book_paragraphs[b].push_back(n);
        layout->paragraphs.push_back(std::move(lp));
      }
      // A heading opens the page it heads: one that ended its page, or its
      // volume, would stand at the foot of the page before its text, and
      // its contents entry would lead to that page.
      for (std::int32_t p = ls.first; p < std::int32_t(layout->paragraphs.size()); ++p) {
        const LaidParagraph& lp = layout->paragraphs[std::size_t(p)];
        if (!lp.source || lp.source->kind != ParagKind::kHeading) continue;
        if (p + 1 < std::int32_t(layout->paragraphs.size()) && !layout->paragraphs[std::size_t(p) + 1].opensPage)
          continue;
        *error = lp.source->pos.Where() + ": book " + std::to_string(b) + ", volume " + std::to_string(s + 1) + " (" +
                 v.name + "), page " + std::to_string(lp.page + 1) + " ends with the heading \"" + lp.source->text +
                 "\": a heading opens the page it heads (@page goes before @heading)";
        return false;
      }
      ls.last = std::int32_t(layout->paragraphs.size()) - 1;
      ls.pageCount = int(ls.pageFirst.size());
      page_record += std::uint32_t(ls.pageCount);
      lb.sections.push_back(std::move(ls));
      ++section_index;
    }
    lb.end = std::int32_t(layout->paragraphs.size());
  }
  // Top-level nodes chain book after book.
  for (std::size_t i = 1; i < roots.size(); ++i) {
    layout->nodes[roots[i - 1] - 1].next = roots[i];
    layout->nodes[roots[i] - 1].prev = roots[i - 1];
  }

  // Commentary links: a link number for every base paragraph with passages.
  std::map<std::int32_t, std::vector<LinkRecord>> by_base;
  for (std::size_t n = 0; n < layout->paragraphs.size(); ++n) {
    const LaidParagraph& lp = layout->paragraphs[n];
    if (!lp.source || !lp.source->commentsOn) continue;
    const Book& book = library.books.at(lp.book);
    const auto base = book_paragraphs.find(book.commentaryOf);
    if (book.commentaryOf < 0 || base == book_paragraphs.end()) {
      *error = lp.source->pos.Where() + ": @on in a book without @commentary-of";
      return false;
    }
    const std::size_t k = std::size_t(lp.source->commentsOn - 1);
    if (k >= base->second.size()) continue;  // more passages than base paragraphs: left unlinked
    auto& records = by_base[base->second[k]];
    if (records.size() < 127) records.push_back(LinkRecord{std::int32_t(n), 0, std::int8_t(lp.book)});
  }
  // A paragraph marked so carries a link with no records, unless passages
  // gave it some.
  for (std::size_t n = 0; n < layout->paragraphs.size(); ++n) {
    const LaidParagraph& lp = layout->paragraphs[n];
    if (lp.source && lp.source->emptyLink) by_base.try_emplace(std::int32_t(n));
  }
  for (auto& [base, records] : by_base) {
    layout->paragraphs[std::size_t(base)].link = std::int32_t(layout->links.size());
    layout->links.push_back(records);
  }
  encoder.AddWordCounts(&counts);
  layout->commonWords = TokenEncoder::ChooseCommonWords(counts);
  return true;
}

}  // namespace builder
