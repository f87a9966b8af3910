/*
 * Turns a finished Layout into the numbered data files of one folder. StandardWriterSteps hands
 * out the writing steps as a list; a step builds its files as byte strings in memory and passes
 * them to WriteFile, returning false with a message in *error at its first failure, while files
 * already written stay on disk. Offsets stored in an index are taken from the length of the string
 * being filled before the data is appended, so the order of the appends is part of the format.
 * Texts go from UTF-8 to glyph bytes through Encode and, where a view shows them as they stand, on
 * through ToDisplay. WriteTexts also writes back into the layout: the paragraph offsets and the
 * footnote group starts.
 */
#include "filewriters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "data/shellservices.h"
#include "data/tavlformat.h"
#include "foundation/contentsrecords.h"
#include "foundation/glyphtext.h"
#include "foundation/viewmarkup.h"
#include "languageruns.h"
#include "layoutbuilder.h"
#include "platform/littleendian.h"
#include "foundation/datafilename.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files
namespace {

// The last argument is the width in bytes. These helpers do not check the range, so a caller keeps
// the value within the field.
void AppendU8(std::string* s, int v) { platform::AppendLE(*s, static_cast<std::uint32_t>(v), 1); }
void AppendU16(std::string* s, std::uint32_t v) { platform::AppendLE(*s, v, 2); }
void AppendU32(std::string* s, std::uint32_t v) { platform::AppendLE(*s, v, 4); }
// A zero-padded text field of `size` bytes (the text is at most size - 1).
void AppendField(std::string* s, const std::string& text, std::size_t size) {
  // The cut leaves room for at least one zero byte: with size 8, "abcdefghij" is stored as
  // "abcdefg" and a zero, while "abc" is followed by five zeros. Either way the field takes
  // exactly `size` bytes, which keeps the records at a fixed stride.
  std::string f = text.substr(0, size - 1);
  f.resize(size, '\0');
  s->append(f);
}

// Texts that reach this point were read by the source reader, which refuses
// characters without a glyph; what still fails to convert is left out.
std::string Encode(const std::string& utf8) {
  // Conversion is all or nothing: if the text does not convert, the whole string comes back empty,
  // not just the character at fault.
  glyph::GlyphText text = glyph::Utf8ToGlyphs(utf8);
  return text.ok() ? std::move(text.glyphs) : std::string();
}

// Takes glyph bytes as Encode returns them, not UTF-8, so the order for source text is
// ToDisplay(Encode(text)).
std::string ToDisplay(const std::string& data) { return data::ConvertText(data, foundation::kCodeDisplay); }

// Writes the four bytes of v as decimal escapes, lowest byte first and always three digits each,
// so the result is 16 characters long. 1000 is 0x3E8 and gives \232\003\000\000.
std::string Escaped(std::uint32_t v) {
  std::string s;
  for (int k = 0; k < 4; ++k) {
    char e[8];
    std::snprintf(e, sizeof e, "\\%03u", (v >> (8 * k)) & 0xFF);
    s += e;
  }
  return s;
}

// The view's bitmap of help picture `file` (100 to 115, 251, 252), as the
// help window adds them: -1 for another number.
int HelpPictureSlot(int file) {
  // The two ranges are packed into one run of slots: 100 to 115 become 0 to 15, and 251 and 252
  // follow as 16 and 17.
  if (file >= 100 && file <= 115) return file - 100;
  if (file == 251 || file == 252) return file - 251 + 16;
  return -1;
}

// Help and about texts: "[[id text]]" becomes a link to topic id,
// "[[!N]]" shows help picture N (its data file), and
// "[[?id text]]" a popup link to it: the help view tells a popup link by
// bit 31 of its id and shows the topic of the other 31 bits in a popup.
std::string MarkupLine(const std::string& utf8, bool english) {
  // Plain text between the brackets is converted piece by piece, and the view codes are added to
  // the converted result, so the codes themselves never pass through Encode or ToDisplay. English
  // text is taken over unconverted.
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t a = utf8.find("[[", i);
    const std::string plain = utf8.substr(i, a == std::string::npos ? std::string::npos : a - i);
    out += english ? plain : ToDisplay(Encode(plain));
    if (a == std::string::npos) break;
    const std::size_t b = utf8.find("]]", a);
    // A "[[" without its "]]" ends the line here: the text before it is already in the result, and
    // the rest is dropped.
    if (b == std::string::npos) break;
    std::string inner = utf8.substr(a + 2, b - a - 2);
    if (!inner.empty() && inner[0] == '!') {
      // A help picture at the pen: the view's bitmap of that data file.
      const int slot = HelpPictureSlot(std::atoi(inner.c_str() + 1));
      // A number without a slot, or text that atoi reads as 0, leaves the picture out, and the
      // scan goes on after the "]]".
      if (slot >= 0) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "\\B\\000\\000\\000\\000\\%03d", slot);
        out += picture;
      }
      i = b + 2;
      continue;
    }
    const bool popup = !inner.empty() && inner[0] == '?';
    if (popup) inner.erase(0, 1);
    const std::size_t sp = inner.find(' ');
    // The id must start with a decimal number, since std::stoul throws when it finds none. Without
    // a space `sp` is npos and the whole of `inner` is taken as the id. The mask clears bit 31, so
    // that only the question mark can set it: "[[?1000 word]]" gives 0x800003E8, written as
    // \k\232\003\000\128 before the label.
    std::uint32_t id = std::uint32_t(std::stoul(inner.substr(0, sp))) & 0x7FFFFFFFu;
    if (popup) id |= 0x80000000u;
    const std::string label = sp == std::string::npos ? "" : inner.substr(sp + 1);
    out += "\\k" + Escaped(id) + (english ? label : ToDisplay(Encode(label))) + "\\E";
    i = b + 2;
  }
  return out;
}

// A book's language (`@language`): Persian unless the book says Arabic.
foundation::Language BookLanguage(const Library& library, int book) {
  // A book number that the library has no entry for also counts as Persian.
  const auto it = library.books.find(book);
  return it != library.books.end() && it->second.language == "ar" ? foundation::Language::Arabic
                                                                  : foundation::Language::Persian;
}

// Makes one pass over the paragraphs, which fills the text, footnote and index strings together,
// then builds the book, section, page and word streams and packs them with the index into the
// container. Nothing is written until all of it is built, so a paragraph that is refused leaves
// the files untouched.
bool WriteTexts(Layout* layout, const std::string& folder, std::string* error) {
  TokenEncoder encoder;
  encoder.SetCommonWords(layout->commonWords);
  std::string texts, notes, groups;
  // Emptied first, so that running the step again on the same layout does not add to the group
  // starts of the earlier run.
  layout->footnoteGroups.clear();
  // Stores one footnote group and returns the byte offset of its record in `groups`. The record
  // holds the start in `notes` (4 bytes), the line count (2) and for each line its offset from
  // that start (2 each). Two lines of 5 and 7 bytes give a 10-byte record with line offsets 0 and
  // 5, and `notes` grows by 12.
  auto sink = [&](const std::vector<std::string>& lines) -> std::int32_t {
    const std::int32_t g = std::int32_t(groups.size());
    layout->footnoteGroups.push_back(g);
    AppendU32(&groups, std::uint32_t(notes.size()));
    AppendU16(&groups, std::uint32_t(lines.size()));
    const std::size_t base = notes.size();
    for (const std::string& line : lines) {
      AppendU16(&groups, std::uint32_t(notes.size() - base));
      notes += line;
    }
    return g;
  };
  std::string index;
  std::vector<Piece> pieces;
  for (std::size_t n = 0; n < layout->paragraphs.size(); ++n) {
    LaidParagraph& lp = layout->paragraphs[n];
    std::string code;
    // The address code carries book, section and page plus one, unlike the index record at the end
    // of the loop, which takes them as they are: 0, 2 and 4 are written here as 1, 3 and 5.
    if (lp.opensPage) {
      code.push_back(char(kTokAddress));
      AppendU8(&code, lp.book + 1);
      AppendU8(&code, lp.section + 1);
      AppendU16(&code, std::uint32_t(lp.page + 1));
    }
    if (lp.text && !encoder.Parse(lp.text->text, lp.text->kind, lp.text->pos, &pieces)) {
      *error = encoder.Error();
      return false;
    }
    // A paragraph without text needs the empty list, because `pieces` still holds what an earlier
    // paragraph was parsed into.
    encoder.Emit(lp.text ? pieces : std::vector<Piece>{}, BookLanguage(*layout->library, lp.book), sink, &code);
    // Link 0 is a real link; only a negative number means that the paragraph has none.
    if (lp.link >= 0) {
      code.push_back(char(kTokCommentary));
      AppendU32(&code, std::uint32_t(lp.link));
    }
    code.push_back(char(kTokEnd));
    const std::string where = lp.source ? lp.source->pos.Where() : "(filler)";
    // Measured after the end token is added, so the limit covers the address, text, link and end
    // codes together.
    if (code.size() > kMaxParagBytes) {
      *error = where + ": the paragraph needs " + std::to_string(code.size()) + " bytes of code, at most 8000";
      return false;
    }
    // The limit applies to the size of the group index in bytes, not to the number of groups. Each
    // group start handed out so far is below that size, so it keeps within the limit too.
    if (std::int32_t(groups.size()) > kMaxFootnoteGroup) {
      *error = where + ": too many footnotes for the footnote index";
      return false;
    }
    // Must come before the append, when the length of `texts` is still the start of this
    // paragraph. The index gets 12 bytes for each paragraph (4, 4, 1, 1 and 2), so the record of
    // paragraph n starts at byte 12 * n.
    lp.offset = std::int32_t(texts.size());
    texts += code;
    AppendU32(&index, std::uint32_t(lp.contentsEntry));
    AppendU32(&index, std::uint32_t(lp.offset));
    AppendU8(&index, lp.book);
    AppendU8(&index, lp.section);
    AppendU16(&index, std::uint32_t(lp.page));
  }
  std::string books, sections, pages, words;
  for (const LaidBook& b : layout->books) {
    AppendField(&books, b.title, kBookFullTitleSize);
    AppendField(&books, b.shortTitle, kBookShortTitleSize);
    AppendU16(&books, std::uint32_t(b.sections.size()));
    // The number is the element's position in the vector, found from its address. This works only
    // while the loop variable is a reference; a copy would have an unrelated address.
    const int number = int(&b - layout->books.data());
    const auto it = layout->library->books.find(number);
    AppendU32(&books, std::uint32_t(it == layout->library->books.end() ? 0 : it->second.baseValue));
    AppendU32(&books, std::uint32_t(b.first));
    AppendU32(&books, b.firstSection);
    AppendU32(&books, std::uint32_t(b.end));
    AppendU32(&books, std::uint32_t(foundation::StoredLanguage(BookLanguage(*layout->library, number))));
    for (const LaidSection& s : b.sections) {
      AppendField(&sections, s.name, kSectionNameSize);
      AppendU32(&sections, std::uint32_t(s.first));
      AppendU32(&sections, s.firstPageRecord);
      AppendU32(&sections, std::uint32_t(s.last));
      AppendU32(&sections, 0);
      AppendU16(&sections, std::uint32_t(s.firstPageNo));
      // The last page number is inclusive: a section that starts at page 5 and has 3 pages ends at
      // 7.
      AppendU16(&sections, std::uint32_t(s.firstPageNo + s.pageCount - 1));
      // A page record takes 9 bytes. The pages of all sections share one stream, in the order of
      // books, then sections, then pages.
      for (std::size_t p = 0; p < s.pageFirst.size(); ++p) {
        AppendU32(&pages, std::uint32_t(s.firstPageNo + int(p)));
        AppendU32(&pages, std::uint32_t(s.pageFirst[p]));
        AppendU8(&pages, 0);
      }
    }
  }
  for (std::size_t r = 0; r < layout->commonWords.size(); ++r) {
    std::string row = layout->commonWords[r];
    // The padding comes before the XOR, so the spaces are encoded as well. The key is taken from
    // the row number, so a word must be stored in the row it was encoded for; `row` is a copy, and
    // the layout's own words stay readable.
    row.resize(kCommonWordSize, ' ');
    for (char& c : row) c = char(std::uint8_t(c) ^ CommonWordKey(int(r)));
    words += row;
  }
  // A stream is known by its position in this list, so the empty first one has to stay to keep the
  // others in place.
  const std::vector<std::string> streams = {std::string(), books, sections, pages, index, words};
  std::string box;
  AppendU16(&box, std::uint32_t(streams.size()));
  // The header is a 2-byte count, then all the sizes, then all the offsets, counted from the start
  // of the container. Six streams need 2 + 8 * 6 = 50 bytes, so the empty stream and the books
  // both get offset 50.
  std::uint32_t offset = std::uint32_t(2 + 8 * streams.size());
  for (const auto& s : streams) AppendU32(&box, std::uint32_t(s.size()));
  for (const auto& s : streams) {
    AppendU32(&box, offset);
    offset += std::uint32_t(s.size());
  }
  for (const auto& s : streams) box += s;
  return WriteFile(DataFilePath(folder, kFileTexts), texts, error) &&
         WriteFile(DataFilePath(folder, kFileFootnotes), notes, error) &&
         WriteFile(DataFilePath(folder, kFileFootnoteIndex), groups, error) &&
         WriteFile(DataFilePath(folder, kFileContainer), box, error);
}

// Writes the nodes in the layout's order with their next, child and prev values unchanged, so
// nodes must not be skipped or reordered here. A node's record points to its text entry: a 2-byte
// length, the text, then the place it leads to.
bool WriteContents(const Layout& layout, const std::string& folder, std::string* error) {
  std::string nodes, texts;
  for (const ContentsNode& node : layout.nodes) {
    const foundation::ContentsNodeRecord record{std::uint32_t(texts.size()), node.next, node.child, node.prev};
    foundation::ContentsNodeLayout::Append(record, nodes);
    AppendU16(&texts, std::uint32_t(node.text.size()));
    texts += node.text;
    const foundation::ContentsEntryData data{std::uint8_t(node.book), std::uint8_t(node.section),
                                             std::uint16_t(node.page), std::uint32_t(node.parag)};
    data.Append(texts);
  }
  // Since each text starts below the total size, this check keeps every text offset within 24
  // bits. It comes before the first write, so a refused set leaves both files as they were.
  if (texts.size() > 0xFFFFFF) {
    *error = "the contents texts exceed 16 MB";
    return false;
  }
  return WriteFile(DataFilePath(folder, kFileContentsTexts), texts, error) &&
         WriteFile(DataFilePath(folder, kFileContentsNodes), nodes, error);
}

// Each writer number gets an index record, even without books, so that writer w is found at row w.
// `first` counts the titles written so far: writers with 2, 0 and 3 books get first and count (0,
// 2), (2, 0) and (2, 3).
bool WriteWriters(const Layout& layout, const std::string& folder, std::string* error) {
  std::string index, titles;
  int first = 0;
  for (int w = 0; w < kWriterCount; ++w) {
    std::vector<int> books;
    for (const auto& [n, book] : layout.library->books)
      if (book.writer == w) books.push_back(n);
    if (books.size() > std::size_t(kMaxBooksPerWriter)) {
      *error = "writer " + std::to_string(w) + " has more than 6 books";
      return false;
    }
    WriterIndexLayout::Append(WriterIndexRecord{std::int16_t(first), std::uint8_t(books.size())}, index);
    for (int b : books) {
      // The cut comes before the reversal, so a long title loses its end; the other way round it
      // would lose its beginning.
      std::string caption = layout.books[std::size_t(b)].title.substr(0, kWriterCaptionSize - 1);
      std::reverse(caption.begin(), caption.end());
      WriterTitleRecord record;
      foundation::PutName(reinterpret_cast<std::uint8_t*>(record.caption), kWriterCaptionSize, caption);
      record.book = std::uint8_t(b);
      WriterTitleLayout::Append(record, titles);
    }
    first += int(books.size());
  }
  return WriteFile(DataFilePath(folder, kFileWriterIndex), index, error) &&
         WriteFile(DataFilePath(folder, kFileWriterTitles), titles, error);
}

// An index entry is 5 bytes, the byte offset of the link's first record and the record count; a
// record is 7 bytes. Links with 2, 0 and 1 records start at 0, 14 and 14, so a link without
// records still has its entry and the link numbers stay valid.
bool WriteLinks(const Layout& layout, const std::string& folder, std::string* error) {
  std::string index, records;
  for (const auto& link : layout.links) {
    AppendU32(&index, std::uint32_t(records.size()));
    AppendU8(&index, int(link.size()));
    for (const LinkRecord& r : link) {
      AppendU32(&records, std::uint32_t(r.parag));
      AppendU16(&records, std::uint16_t(r.word));
      AppendU8(&records, r.book);
    }
  }
  return WriteFile(DataFilePath(folder, kFileLinkIndex), index, error) &&
         WriteFile(DataFilePath(folder, kFileLinks), records, error);
}

// Rows of the about dialog's books list, in collation order.
std::vector<int> BookRows(const Layout& layout) {
  // The result maps a row to its book number. Titles are compared after each byte goes through the
  // collation table, and std::string compares bytes as unsigned values, so folded values above 127
  // sort after the lower ones. The stable sort keeps books with equal keys in number order.
  std::vector<int> rows(kBookCount);
  for (int b = 0; b < kBookCount; ++b) rows[std::size_t(b)] = b;
  const std::uint8_t* fold = Shell().CollateTable();
  auto key = [&](int b) {
    std::string k = layout.books[std::size_t(b)].title;
    for (char& c : k) c = char(fold[std::uint8_t(c)]);
    return k;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return key(a) < key(b); });
  return rows;
}

// The two data sets of briefs and about texts: Persian, and the one the
// Arabic and English interfaces read, whose texts fall back to the Persian
// ones where the sources give none.
enum class DataSet { kPersian, kArabic };

// Returns a reference to one of the two arguments, so both must outlive the use of the result.
const std::string& Pick(DataSet set, const std::string& persian, const std::string& arabic) {
  return set == DataSet::kArabic && !arabic.empty() ? arabic : persian;
}

// The choice is made for the whole list: one Arabic paragraph is enough to replace all the Persian
// ones, and the two are not mixed.
const std::vector<std::string>& Pick(DataSet set, const std::vector<std::string>& persian,
                                     const std::vector<std::string>& arabic) {
  return set == DataSet::kArabic && !arabic.empty() ? arabic : persian;
}

bool WriteBriefs(const Layout& layout, const std::string& folder, std::string* error) {
  const std::vector<int> rows = BookRows(layout);
  for (const DataSet set : {DataSet::kPersian, DataSet::kArabic}) {
    std::string brief_index, brief_text, notes_index, notes_text, about_entry(kBookCount, '\xFF');
    for (int b = 0; b < kBookCount; ++b) {
      const auto it = layout.library->books.find(b);
      // A book the library does not know still gets index records, with length 0, so that book b
      // stays at row b in both indexes.
      const bool known = it != layout.library->books.end();
      const std::string brief = known ? Encode(Pick(set, it->second.brief, it->second.briefAr)) : "";
      const std::string notes = known ? Encode(Pick(set, it->second.notes, it->second.notesAr)) : "";
      // The length is stored as a signed 16-bit number, hence the limit of 32767. The text
      // appended below is cut at the same place, which keeps the next offset right: a brief of
      // 40000 bytes counts as 32767 in both.
      BriefIndexLayout::Append(
          BriefIndexRecord{std::uint32_t(brief_text.size()), std::int16_t(std::min<std::size_t>(brief.size(), 32767))},
          brief_index);
      brief_text += brief.substr(0, 32767);
      BriefIndexLayout::Append(
          BriefIndexRecord{std::uint32_t(notes_text.size()), std::int16_t(std::min<std::size_t>(notes.size(), 32767))},
          notes_index);
      notes_text += notes.substr(0, 32767);
    }
    // Inverts the row list into a one-based row for each book: rows 2, 0, 1 give the entries 2, 3,
    // 1. Each book occurs once in `rows`, so none of the initial 0xFF bytes remains.
    for (std::size_t r = 0; r < rows.size(); ++r) about_entry[std::size_t(rows[r])] = char(r + 1);
    const bool fa = set == DataSet::kPersian;
    if (!WriteFile(DataFilePath(folder, fa ? kFileBriefIndexFa : kFileBriefIndexAr), brief_index, error) ||
        !WriteFile(DataFilePath(folder, fa ? kFileBriefTextFa : kFileBriefTextAr), brief_text, error) ||
        !WriteFile(DataFilePath(folder, fa ? kFileNotesIndexFa : kFileNotesIndexAr), notes_index, error) ||
        !WriteFile(DataFilePath(folder, fa ? kFileNotesTextFa : kFileNotesTextAr), notes_text, error) ||
        !WriteFile(DataFilePath(folder, fa ? kFileAboutEntryFa : kFileAboutEntryAr), about_entry, error))
      return false;
  }
  return true;
}

// The language of the text Pick chooses: the Arabic one's, or else the
// Persian one's.
foundation::Language PickedLanguage(DataSet set, bool arabicGiven) {
  // `arabicGiven` must come from the same text that Pick is asked about; otherwise the language
  // code would not match the chosen text.
  return set == DataSet::kArabic && arabicGiven ? foundation::Language::Arabic : foundation::Language::Persian;
}

// A paragraph of the about texts in screen glyphs, starting with the code
// of its language and with its runs of the other language said, so that a
// copy reads the glyphs Persian and Arabic share as the source's letters;
// a heading is centred.
bool AboutParagraph(const std::string& utf8, foundation::Language language, bool heading, std::string* out,
                    std::string* error) {
  std::string glyphs;
  // On failure *out keeps its old value. On success it is replaced, not extended, so a caller can
  // use one string for many paragraphs.
  if (!EncodeInLanguageRuns(utf8, language, &glyphs, error)) return false;
  *out = foundation::ViewLanguageCode(language) + (heading ? "\\Y" : "") + ToDisplay(glyphs) + (heading ? "\\E" : "");
  return true;
}

// Writes the eleven about files of one data set. The book texts come first, because the author
// lists and the book lists both refer to them by paragraph number; after that come the authors and
// then the books, each in collation order. The files are written only when all the lists are
// complete.
bool WriteAboutSet(const Layout& layout, DataSet set, const std::string& folder, std::string* error) {
  const Library& lib = *layout.library;
  // Book texts (48): per book its title (in the book's language), then its
  // brief.
  std::vector<std::string> book_texts;
  // For each book, its first paragraph in `book_texts` and the number of paragraphs. If book 0 has
  // a brief and book 1 has none, the runs are {0, 2} and {2, 1}.
  std::vector<std::pair<int, int>> book_text_run(kBookCount);
  for (int b = 0; b < kBookCount; ++b) {
    book_text_run[std::size_t(b)] = {int(book_texts.size()), 0};
    // The texts are shown as they stand: in screen glyphs.
    book_texts.push_back(foundation::ViewLanguageCode(BookLanguage(lib, b)) + "\\Y" +
                         ToDisplay(layout.books[std::size_t(b)].title) + "\\E");
    const auto it = lib.books.find(b);
    if (it != lib.books.end()) {
      const std::string& brief = Pick(set, it->second.brief, it->second.briefAr);
      std::string shown;
      if (!brief.empty() &&
          !AboutParagraph(brief, PickedLanguage(set, !it->second.briefAr.empty()), false, &shown, error))
        return false;
      if (!brief.empty()) book_texts.push_back(shown);
    }
    book_text_run[std::size_t(b)].second = int(book_texts.size()) - book_text_run[std::size_t(b)].first;
  }
  // Adds one book entry to an author's or a book's list: the title as the layout holds it, without
  // ToDisplay, then the book's run of text paragraphs. `b` indexes the layout's books and the
  // runs, so it must be a valid book number.
  auto relat = [&](std::string* file, int b) {
    AppendField(file, layout.books[std::size_t(b)].title.substr(0, kAboutNameSize - 1), kAboutNameSize);
    AppendU32(file, std::uint32_t(book_text_run[std::size_t(b)].first));
    AppendU16(file, std::uint32_t(book_text_run[std::size_t(b)].second));
  };
  const std::uint8_t* fold = Shell().CollateTable();
  auto folded = [&](std::string k) {
    for (char& c : k) c = char(fold[std::uint8_t(c)]);
    return k;
  };
  auto name_of = [&](int w) { return Encode(Pick(set, lib.writers.at(w).name, lib.writers.at(w).nameAr)); };
  // Authors (45, 46, 47, 59, 60).
  std::vector<int> writers;
  for (const auto& [n, w] : lib.writers) writers.push_back(n);
  // The sort key is the name in this set's language, so the authors can stand in a different order
  // in the two sets.
  std::stable_sort(writers.begin(), writers.end(),
                   [&](int a, int b) { return folded(name_of(a)) < folded(name_of(b)); });
  std::string authors, author_books, author_book_no, author_first;
  std::vector<std::string> author_texts;
  // Counts the entries in `author_books` so far, which is where the next author's books begin.
  // Authors with 2, 0 and 3 books start at 0, 2 and 2.
  int related = 0;
  for (int w : writers) {
    const Writer& writer = lib.writers.at(w);
    std::vector<int> books;
    for (const auto& [n, book] : lib.books)
      if (book.writer == w) books.push_back(n);
    // Position and count are stored in single bytes, hence the limit of 255 on the running total.
    if (related + int(books.size()) > 255) {
      *error = "the about lists hold at most 255 books of authors";
      return false;
    }
    const std::string name = name_of(w);
    AppendField(&authors, name.substr(0, kAboutNameSize - 1), kAboutNameSize);
    AppendU8(&authors, related);
    AppendU8(&authors, int(books.size()));
    AppendU32(&authors, std::uint32_t(author_texts.size()));
    const std::vector<std::string>& bio = Pick(set, writer.bio, writer.bioAr);
    // One more than the biography's paragraphs, for the heading with the name that is pushed
    // first. The start written just before is right only because nothing has been pushed for this
    // author yet.
    AppendU16(&authors, std::uint32_t(bio.size() + 1));
    std::string shown;
    if (!AboutParagraph(Pick(set, writer.name, writer.nameAr), PickedLanguage(set, !writer.nameAr.empty()), true,
                        &shown, error))
      return false;
    author_texts.push_back(shown);
    for (const std::string& p : bio) {
      // Name and biography choose their language separately: with an Arabic name but no Arabic
      // biography, the heading is marked Arabic and the paragraphs Persian.
      if (!AboutParagraph(p, PickedLanguage(set, !writer.bioAr.empty()), false, &shown, error)) return false;
      author_texts.push_back(shown);
    }
    AppendU8(&author_first, related + 1);
    for (int b : books) {
      relat(&author_books, b);
      AppendU8(&author_book_no, b + 1);
    }
    related += int(books.size());
  }
  // Books (48, 49, 50, 57, 58, 123).
  std::string books_list, related_books, related_no, related_first, book_row;
  // Starts again from zero, as it now counts entries in `related_books`.
  related = 0;
  for (int b : BookRows(layout)) {
    std::vector<int> rel;
    const auto it = lib.books.find(b);
    if (it != lib.books.end()) rel = it->second.related;
    // Only the first three related books are kept; further ones are left out without an error.
    if (rel.size() > 3) rel.resize(3);
    if (related + int(rel.size()) > 255) {
      *error = "the about lists hold at most 255 related books";
      return false;
    }
    AppendField(&books_list, layout.books[std::size_t(b)].title.substr(0, kAboutNameSize - 1), kAboutNameSize);
    AppendU8(&books_list, related);
    AppendU8(&books_list, int(rel.size()));
    AppendU32(&books_list, std::uint32_t(book_text_run[std::size_t(b)].first));
    AppendU16(&books_list, std::uint32_t(book_text_run[std::size_t(b)].second));
    AppendU8(&related_first, related + 1);
    // Gives the one-based book number for each row, the opposite direction of the about entries
    // that WriteBriefs stores.
    AppendU8(&book_row, b + 1);
    for (int r : rel) {
      relat(&related_books, r);
      AppendU8(&related_no, r + 1);
    }
    related += int(rel.size());
  }
  const std::string author_text_file = ParagraphIndexedFile(author_texts);
  const std::string book_text_file = ParagraphIndexedFile(book_texts);
  struct Out {
    int fa, ar;
    const std::string* bytes;
  };
  const Out outs[] = {{kFileAboutAuthorsFa, kFileAboutAuthorsAr, &authors},
                      {kFileAboutAuthorBooksFa, kFileAboutAuthorBooksAr, &author_books},
                      {kFileAboutAuthorTextsFa, kFileAboutAuthorTextsAr, &author_text_file},
                      {kFileAboutBookTextsFa, kFileAboutBookTextsAr, &book_text_file},
                      {kFileAboutBooksFa, kFileAboutBooksAr, &books_list},
                      {kFileAboutRelatedFa, kFileAboutRelatedAr, &related_books},
                      {kFileAboutRelatedBookFa, kFileAboutRelatedBookAr, &related_no},
                      {kFileAboutRelatedFirstFa, kFileAboutRelatedFirstAr, &related_first},
                      {kFileAboutAuthorBookFa, kFileAboutAuthorBookAr, &author_book_no},
                      {kFileAboutAuthorFirstFa, kFileAboutAuthorFirstAr, &author_first},
                      {kFileAboutBookRowFa, kFileAboutBookRowAr, &book_row}};
  for (const Out& o : outs)
    if (!WriteFile(DataFilePath(folder, set == DataSet::kPersian ? o.fa : o.ar), *o.bytes, error)) return false;
  return true;
}

bool WriteAbout(const Layout& layout, const std::string& folder, std::string* error) {
  return WriteAboutSet(layout, DataSet::kPersian, folder, error) &&
         WriteAboutSet(layout, DataSet::kArabic, folder, error);
}

// A line of an about text without its links: the words the link shows stay.
std::string WithoutLinks(const std::string& utf8) {
  // Scans for brackets in the same way as MarkupLine, so an unclosed "[[" ends the printed line
  // where it ends the shown one. "[[?12 word]]" leaves "word", and "[[!251]]", having no space,
  // leaves nothing.
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t a = utf8.find("[[", i);
    out += utf8.substr(i, a == std::string::npos ? std::string::npos : a - i);
    if (a == std::string::npos) break;
    const std::size_t b = utf8.find("]]", a);
    if (b == std::string::npos) break;
    const std::string inner = utf8.substr(a + 2, b - a - 2);
    const std::size_t sp = inner.find(' ');
    if (sp != std::string::npos) out += inner.substr(sp + 1);
    i = b + 2;
  }
  return out;
}

// The about boxes' texts in each interface language: the shown text, its
// title a heading and one paragraph a line, and the same whole in print
// markup (each paragraph ends with the markup's paragraph end).
bool WriteAboutTexts(const Layout& layout, const std::string& folder, std::string* error) {
  struct Files {
    const char* language;
    const char* box;
    int shown, print;
  };
  const Files files[] = {{"fa", "maker", kFileAboutMakerTextFa, kFileAboutMakerPrintFa},
                         {"ar", "maker", kFileAboutMakerTextAr, kFileAboutMakerPrintAr},
                         {"en", "maker", kFileAboutMakerTextEn, kFileAboutMakerPrintEn},
                         {"fa", "program", kFileAboutProgramTextFa, kFileAboutProgramPrintFa},
                         {"ar", "program", kFileAboutProgramTextAr, kFileAboutProgramPrintAr},
                         {"en", "program", kFileAboutProgramTextEn, kFileAboutProgramPrintEn}};
  for (const Files& f : files) {
    // A library without the text gets an empty one: the box shows nothing.
    const auto language = layout.library->about.find(f.language);
    const AboutText* box = nullptr;
    if (language != layout.library->about.end())
      if (const auto it = language->second.find(f.box); it != language->second.end()) box = &it->second;
    if (!box) {
      // With no paragraphs the shown file is just four zero bytes, a count and a longest length of
      // 0. Both files are still written, so that nothing from an earlier build stays in the
      // folder.
      if (!WriteFile(DataFilePath(folder, f.shown), ParagraphIndexedFile({}), error) ||
          !WriteFile(DataFilePath(folder, f.print), "", error))
        return false;
      continue;
    }
    const bool english = std::string(f.language) == "en";
    const auto shown = [english](const std::string& utf8) { return english ? utf8 : ToDisplay(Encode(utf8)); };
    std::vector<std::string> paragraphs{"\\Y" + shown(box->title) + "\\E"};
    // The print text is one string without an index, so the paragraph end is what separates the
    // title and the lines. The title carries no heading codes here.
    std::string print = ConvertText(shown(box->title), foundation::kCodeDisplayToPrint) + "\\p}";
    for (const std::string& line : box->lines) {
      paragraphs.push_back(MarkupLine(line, english));
      print += ConvertText(shown(WithoutLinks(line)), foundation::kCodeDisplayToPrint) + "\\p}";
    }
    if (!WriteFile(DataFilePath(folder, f.shown), ParagraphIndexedFile(paragraphs), error) ||
        !WriteFile(DataFilePath(folder, f.print), print, error))
      return false;
  }
  return true;
}

// Writes one help file for each language: the lines of all topics as an indexed paragraph file,
// followed by a 16-byte record for each topic with its id, its neighbours' ids, its first line and
// its line count.
bool WriteHelp(const Layout& layout, const std::string& folder, std::string* error) {
  const std::pair<const char*, int> files[] = {{"fa", kFileHelpFa}, {"ar", kFileHelpAr}, {"en", kFileHelpEn}};
  for (const auto& [language, number] : files) {
    const auto it = layout.library->help.find(language);
    std::vector<HelpTopic> topics;
    if (it != layout.library->help.end()) topics = it->second;
    // A language missing from the library has an empty topic list and fails here as well. The
    // files of the languages before it are already written by then.
    if (std::none_of(topics.begin(), topics.end(), [](const HelpTopic& t) { return t.id == 1000; })) {
      *error = std::string("the ") + language + " help has no home topic 1000";
      return false;
    }
    const bool english = std::string(language) == "en";
    std::vector<std::string> lines;
    std::string records;
    for (std::size_t i = 0; i < topics.size(); ++i) {
      const HelpTopic& t = topics[i];
      const int first = int(lines.size());
      lines.push_back("\\Y" + MarkupLine(t.title, english) + "\\E");
      for (const std::string& l : t.lines) lines.push_back(MarkupLine(l, english));
      AppendU32(&records, std::uint32_t(t.id));
      // The ends of the chain point to themselves. With topics 1000, 1005 and 1010, the first
      // record has previous 1000 and next 1005, and the last has previous 1005 and next 1010.
      AppendU32(&records, std::uint32_t(i > 0 ? topics[i - 1].id : t.id));
      AppendU32(&records, std::uint32_t(i + 1 < topics.size() ? topics[i + 1].id : t.id));
      AppendU16(&records, std::uint32_t(first));
      // The title counts as a line, so a topic has at least one.
      AppendU16(&records, std::uint32_t(int(lines.size()) - first));
    }
    if (!WriteFile(DataFilePath(folder, number), ParagraphIndexedFile(lines) + records, error)) return false;
  }
  return true;
}

}  // namespace

std::string DataFilePath(const std::string& data_folder, int number) {
  return data_folder + "/" + foundation::DataFileLeaf(number);
}

// Replaces the whole file. The folder must exist already, since std::ofstream does not create it.
// A failed open sets the stream's error state and makes the write do nothing, so the one test
// after the write covers both.
bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// The file is a 2-byte paragraph count, the 2-byte length of the longest paragraph, a 6-byte entry
// (offset and length) for each paragraph, then the texts. Offsets count from the start of the
// file: paragraphs of 3 and 5 bytes have a 16-byte head, offsets 16 and 19, and make 24 bytes in
// all.
std::string ParagraphIndexedFile(const std::vector<std::string>& paragraphs) {
  std::string head, body;
  std::size_t longest = 0;
  for (const auto& p : paragraphs) longest = std::max(longest, std::min<std::size_t>(p.size(), 0xFFFF));
  AppendU16(&head, std::uint32_t(paragraphs.size()));
  AppendU16(&head, std::uint32_t(longest));
  std::uint32_t offset = std::uint32_t(4 + 6 * paragraphs.size());
  for (const auto& p : paragraphs) {
    // Lengths are 16-bit, so a paragraph is cut at 65535 bytes. The same cut applies to `longest`,
    // the entry, the text and the next offset, which keeps them in agreement.
    const std::size_t n = std::min<std::size_t>(p.size(), 0xFFFF);
    AppendU32(&head, offset);
    AppendU16(&head, std::uint32_t(n));
    body += p.substr(0, n);
    offset += std::uint32_t(n);
  }
  return head + body;
}

// The first step changes the layout, so it captures the pointer and ignores the const Layout it is
// passed. The layout must therefore outlive the returned list, and the caller should run the steps
// with that same layout.
std::vector<WriterStep> StandardWriterSteps(Layout* layout) {
  return {
      {"texts, footnotes and the container",
       [layout](const Layout&, const std::string& f, std::string* e) { return WriteTexts(layout, f, e); }},
      {"contents trees", WriteContents},
      {"writer lists", WriteWriters},
      {"commentary links", WriteLinks},
      {"book briefs and about entries", WriteBriefs},
      {"about lists and texts", WriteAbout},
      {"about box texts", WriteAboutTexts},
      {"help files", WriteHelp},
  };
}

}  // namespace builder
