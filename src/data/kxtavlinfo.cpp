/*
 * Opens a library's data files, checks their tables once and then serves bounded reads from them.
 * The constructor runs LoadTables, which opens the files, loads the common words and the book
 * table, and ends by checking the section, page and paragraph records. A failed step goes through
 * Fail, which leaves the message and a paragraph count of zero, and usable_ stays false. Later
 * reads go through ReadRecord, ReadAt and ReadParagBytes, which check positions against the real
 * lengths. The term calls are handed on to the term table.
 */
#include "data/kxtavlinfo.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/kxsystem.h"
#include "platform/filename.h"
#include "platform/fileops.h"
#include "foundation/datafilename.h"

using namespace data;

namespace {

// The drive ("X:", no separator) of the CD labelled with the library's
// name; empty when no such CD is mounted.
std::string FindLibraryVolume() { return KxFindCdDrive("Tavelon"); }

}  // namespace

// An unset and an empty variable both give the base folder. The separator is added because
// GetAppPath and GetDataFileName join names to the folder by plain concatenation.
std::string KxTavlInfo::DefaultLibraryFolder() {
  const char* env = std::getenv("TAVELON_LIBRARY");
  if (!env || !*env) return KxFStream::GetBaseFolder();
  std::string folder = env;
  if (!platform::IsPathSeparator(folder.back())) folder.push_back('/');
  return folder;
}

KxTavlInfo::KxTavlInfo() : KxTavlInfo(DefaultLibraryFolder()) {}

KxTavlInfo::KxTavlInfo(std::string library_folder)
    : KxAppInfo(1000),
      folder_(std::move(library_folder)),
      parag_(kMaxParagBytes + 2, 0),
      footnoteCode_(kMaxFootnoteLineBytes + 2, 0),
      viewOut_(kOutSize, ' '),
      printOut_(kOutSize, ' '),
      footnoteOut_(kFootnoteLineSize, ' ') {
  // An empty set comes first so that GetSearchRange has a set to return even when loading fails.
  // After a good load it is replaced by one bit per paragraph, all set, which makes the whole
  // library the range.
  range_ = std::make_unique<KxBitSet>(0);
  usable_ = LoadTables();
  if (usable_) {
    range_ = std::make_unique<KxBitSet>(static_cast<std::uint32_t>(paragCount_));
    range_->SetAll();
  }
}

KxTavlInfo::~KxTavlInfo() = default;

// Returns false so that a check can report and leave in one statement. The count is cleared
// because LoadTables sets it before its last checks have passed.
bool KxTavlInfo::Fail(std::string message) {
  error_ = "The library cannot be read: " + std::move(message);
  paragCount_ = 0;
  return false;
}

// The offset is computed in 64 bits, so a large index cannot wrap round to a valid place. With
// 30-byte records in a 100-byte stream, index 2 starts at 60 and fits, while index 3 starts at 90
// with 10 bytes left and is refused.
bool KxTavlInfo::ReadRecord(KxVStream* stream, std::uint32_t index, std::size_t size, void* record) {
  const std::int64_t at = std::int64_t(index) * std::int64_t(size);
  if (!stream || std::int64_t(stream->GetLength()) - at < std::int64_t(size) ||
      stream->Seek(at, foundation::kSeekBegin) != 0)
    return false;
  return stream->Read(record, size) == size;
}

// A request that crosses the end is shortened, not refused: 50 bytes at offset 990 of 1000 become
// 10. A bad offset or a failed seek gives 0.
std::size_t KxTavlInfo::ReadAt(KxFStream* file, std::int64_t length, std::int64_t offset, void* buffer,
                               std::size_t count) {
  if (!file || offset < 0 || offset >= length) return 0;
  if (std::int64_t(count) > length - offset) count = static_cast<std::size_t>(length - offset);
  // This seek is compared with the wanted position, whereas the container stream's seek in
  // ReadRecord is compared with 0.
  if (file->Seek(offset, foundation::kSeekBegin) != offset) return 0;
  return file->Read(buffer, count);
}

// Messages name a data file as the user's system writes it: the provider's
// own names are program-style, with a backslash before the leaf.
static std::string Shown(const std::string& name) { return platform::ShownPath(name); }

bool KxTavlInfo::OpenFiles() {
  const unsigned flags = foundation::kOpenRead | foundation::kOpenAbsolute;
  const std::string texts = GetDataFileName(kFileTexts);
  texts_ = std::make_unique<KxFStream>(texts, flags);
  if (texts_->Failed()) return Fail("cannot open " + Shown(texts));
  const std::string notes = GetDataFileName(kFileFootnotes);
  footnoteTexts_ = std::make_unique<KxFStream>(notes, flags);
  if (footnoteTexts_->Failed()) return Fail("cannot open " + Shown(notes));
  const std::string box = Shown(GetDataFileName(kFileContainer));
  container_ = std::make_unique<KxFileManager>(GetDataFileName(kFileContainer), flags);
  if (container_->Failed())
    return Fail(container_->GetError().empty() ? "cannot open " + box : box + ": " + container_->GetError());
  // Tries every stream number once through a temporary, so that a container lacking one is
  // reported by number before any table is read.
  for (int s = kStreamBooks; s <= kStreamCommonWords; ++s)
    if (KxVStream(container_.get(), s).Failed()) return Fail(box + " lacks stream " + std::to_string(s));
  paragStream_ = std::make_unique<KxVStream>(container_.get(), kStreamParagraphs);
  pageStream_ = std::make_unique<KxVStream>(container_.get(), kStreamPages);
  sectionStream_ = std::make_unique<KxVStream>(container_.get(), kStreamSections);
  // Paragraph offsets are read as signed 32-bit values, so text past this limit could not be
  // reached; the check also keeps the cast below exact.
  if (texts_->GetLength() > 0x7FFFFFFF) return Fail(Shown(texts) + " is too large");
  textsLength_ = static_cast<std::uint32_t>(texts_->GetLength());
  footnoteTextsLength_ = footnoteTexts_->GetLength();
  return true;
}

bool KxTavlInfo::LoadTables() {
  if (!OpenFiles()) return false;
  const std::string box = Shown(GetDataFileName(kFileContainer));

  // Common words: rows of 10 bytes, unscrambled, blanks become terminators.
  KxVStream word_stream(container_.get(), kStreamCommonWords);
  const std::uint32_t words_len = word_stream.GetLength();
  if (words_len > kMaxCommonWordStream) return Fail(box + ": common-word table too long");
  std::vector<std::uint8_t> words(words_len);
  if (word_stream.Read(words.data(), words_len) != words_len) return Fail(box + ": common-word table unreadable");
  const std::size_t rows = words_len / kCommonWordSize;
  // Bytes after the last whole row, and rows past kMaxCommonWords, are ignored.
  for (std::size_t r = 0; r < rows && r < std::size_t(kMaxCommonWords); ++r) {
    std::string word;
    for (std::size_t k = 0; k < kCommonWordSize; ++k) {
      // The key depends on the row, not on the byte's place in it, so one value serves a whole
      // row.
      const std::uint8_t b = words[r * kCommonWordSize + k] ^ CommonWordKey(static_cast<int>(r));
      if (b == ' ' || b == 0) break;
      word.push_back(static_cast<char>(b));
    }
    // A row that starts with a blank is still added, as an empty word, so an index in the list
    // stays the row number.
    commonWords_.push_back(std::move(word));
  }

  bookTable_.assign(kBookTableSize, 0);
  KxVStream book_stream(container_.get(), kStreamBooks);
  if (book_stream.Read(bookTable_.data(), kBookTableSize) != kBookTableSize)
    return Fail(box + ": the book table is shorter than 75 records");
  const std::uint32_t index_len = paragStream_->GetLength();
  if (index_len < kParagRecordSize) return Fail(box + ": the paragraph index is empty");
  if (index_len / kParagRecordSize > 0x7FFFFFFF) return Fail(box + ": the paragraph index is too long");
  paragCount_ = static_cast<std::int32_t>(index_len / kParagRecordSize);
  const std::uint32_t section_count = sectionStream_->GetLength() / kSectionRecordSize;
  for (int b = 0; b < kBookCount; ++b) {
    const std::uint8_t* rec = Book(b);
    const std::int32_t first = GetI32(rec + kBookFirstParag);
    const std::int32_t end = GetI32(rec + kBookParagEnd);
    const std::int16_t sections = GetI16(rec + kBookSectionCount);
    const std::uint32_t firstSection = GetU32(rec + kBookFirstSection);
    // The paragraph end is exclusive: it may equal the paragraph count, and a book with end equal
    // to first is empty. The section sum is taken in 64 bits so that a huge first section cannot
    // wrap round and pass.
    if (first < 0 || end < first || end > paragCount_ || sections < 1 || sections > kMaxSections ||
        std::uint64_t(firstSection) + std::uint64_t(sections) > section_count)
      return Fail(box + ": book record " + std::to_string(b) + " is damaged");
  }
  return CheckRecords(box);
}

// Every section, page and paragraph record is checked once, here, so that
// no lookup meets a paragraph outside the index, a page outside the page
// records or a text offset outside file 79 (a library whose text file lost
// its contents would otherwise open and show every paragraph blank).
bool KxTavlInfo::CheckRecords(const std::string& box) {
  // Rewinds before reading, since these streams are members shared with the later lookups and
  // their position is not assumed.
  auto readAll = [](KxVStream& stream, std::vector<std::uint8_t>& bytes) {
    bytes.resize(stream.GetLength());
    return stream.Seek(0, foundation::kSeekBegin) == 0 && stream.Read(bytes.data(), bytes.size()) == bytes.size();
  };
  std::vector<std::uint8_t> pages, sections, parags;
  if (!readAll(*pageStream_, pages) || !readAll(*sectionStream_, sections) || !readAll(*paragStream_, parags))
    return Fail(box + ": the index streams cannot be read");
  const std::int64_t pageCount = std::int64_t(pages.size() / kPageRecordSize);
  for (std::size_t i = 0; i < pages.size() / kPageRecordSize; ++i) {
    const std::int32_t first = GetI32(&pages[i * kPageRecordSize] + kPageFirstParag);
    if (first < 0 || first >= paragCount_) return Fail(box + ": page record " + std::to_string(i) + " is damaged");
  }
  for (std::size_t i = 0; i < sections.size() / kSectionRecordSize; ++i) {
    const std::uint8_t* rec = &sections[i * kSectionRecordSize];
    const std::int32_t first = GetI32(rec + kSectionFirstParag), last = GetI32(rec + kSectionLastParag);
    const std::int16_t m = GetI16(rec + kSectionFirstPageNo), e = GetI16(rec + kSectionLastPageNo);
    // The page lookups read page records first page + 0 ... first page + (e - m).
    const std::int64_t last_page = std::int64_t(GetU32(rec + kSectionFirstPage)) + (e - m);
    // A last paragraph one below the first is allowed and means an empty section, such as first 12
    // and last 11. For pages 3 to 7 starting at page record 40, the last record is 44, so at least
    // 45 page records are needed.
    if (first < 0 || last >= paragCount_ || last < first - 1 || e < m || last_page >= pageCount)
      return Fail(box + ": section record " + std::to_string(i) + " is damaged");
  }
  for (std::int32_t p = 0; p < paragCount_; ++p) {
    const std::int32_t offset = GetI32(&parags[std::size_t(p) * kParagRecordSize] + kParagOffset);
    if (offset < 0 || std::uint32_t(offset) >= textsLength_)
      return Fail(box + ": paragraph " + std::to_string(p) + " starts outside " + Shown(GetDataFileName(kFileTexts)));
  }
  return true;
}

std::string KxTavlInfo::GetAppPath(std::string_view name) { return folder_ + std::string(name); }

// The library folder wins; the CD is searched for only when the file is not there. A drive once
// found is kept in dataFolder_, but an empty answer is not, so the next absent file searches
// again. With no CD the library folder's name is returned, and the caller's open then fails on it.
std::string KxTavlInfo::GetDataFileName(std::int32_t number) {
  const std::string leaf = "DATA\\" + foundation::DataFileLeaf(static_cast<int>(number));
  std::string name = folder_ + leaf;
  if (platform::FileExists(name)) return name;
  if (dataFolder_.empty()) dataFolder_ = FindLibraryVolume();
  if (!dataFolder_.empty()) name = dataFolder_ + leaf;
  return name;
}

// Hands back the previous width, so a caller can restore it afterwards.
std::int16_t KxTavlInfo::SetTextWidth(std::int16_t width) {
  const std::int16_t old = textWidth_;
  textWidth_ = width;
  return old;
}

// Posting cursors over the word index belong to the search engine, which
// overrides these five; without it no term has any occurrence.
bool KxTavlInfo::NextTermHit(foundation::TermId term, KxOccurrence& occurrence, foundation::HitOrder order) {
  return terms_.NextTermHit(term, occurrence, order == foundation::HitOrder::ByRegion);
}
std::int32_t KxTavlInfo::NextTermMark(foundation::TermId term, std::int32_t unit) {
  return terms_.NextTermMark(term, unit);
}
void KxTavlInfo::SeekTermMark(foundation::TermId term, std::int32_t unit) { terms_.SeekTermMark(term, unit); }
bool KxTavlInfo::OpenTermHook(std::int32_t word, foundation::TermId term) { return terms_.OpenTermHook(word, term); }
void KxTavlInfo::CloseTermHook(foundation::TermId term) { terms_.CloseTermHook(term); }

// The paragraph's length is not known here, so the read takes up to kMaxParagBytes and may run
// into the paragraphs that follow; the reader has to stop at the end token.
std::size_t KxTavlInfo::ReadParagBytes(std::int32_t offset) {
  std::size_t count = 0;
  if (usable_ && offset >= 0 && std::uint32_t(offset) < textsLength_) {
    count = textsLength_ - std::uint32_t(offset);
    if (count > kMaxParagBytes) count = kMaxParagBytes;
    count = ReadAt(texts_.get(), textsLength_, offset, parag_.data(), count);
  }
  // Written even when nothing was read, so old bytes in the buffer are not taken for text. At a
  // full read the 255 lands at index kMaxParagBytes, which is why the constructor makes the buffer
  // larger than that.
  parag_[count] = 255;
  return count;
}
