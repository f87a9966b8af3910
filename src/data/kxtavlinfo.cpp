#include "data/kxtavlinfo.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/kxsystem.h"
#include "platform/filename.h"
#include "platform/fileops.h"
#include "foundation/kxdatafilename.h"

using namespace tavl;

namespace {

// The drive ("X:", no separator) of the CD labelled with the library's
// name; empty when no such CD is mounted.
std::string FindLibraryVolume() { return KxFindCdDrive("Tavelon"); }

}  // namespace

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
      footnote_code_(kMaxFootnoteLineBytes + 2, 0),
      view_out_(kOutSize, ' '),
      print_out_(kOutSize, ' '),
      footnote_out_(kFootnoteLineSize, ' ') {
  range_ = std::make_unique<KxBitSet>(0);
  usable_ = LoadTables();
  if (usable_) {
    range_ = std::make_unique<KxBitSet>(static_cast<std::uint32_t>(parag_count_));
    range_->SetAll();
  }
}

KxTavlInfo::~KxTavlInfo() = default;

bool KxTavlInfo::Fail(std::string message) {
  error_ = "The library cannot be read: " + std::move(message);
  parag_count_ = 0;
  return false;
}

bool KxTavlInfo::ReadRecord(KxVStream* stream, std::uint32_t index, std::size_t size, void* record) {
  const std::int64_t at = std::int64_t(index) * std::int64_t(size);
  if (!stream || std::int64_t(stream->GetLength()) - at < std::int64_t(size) || stream->Seek(at, kKxSeekBegin) != 0)
    return false;
  return stream->Read(record, size) == size;
}

std::size_t KxTavlInfo::ReadAt(KxFStream* file, std::int64_t length, std::int64_t offset, void* buffer,
                               std::size_t count) {
  if (!file || offset < 0 || offset >= length) return 0;
  if (std::int64_t(count) > length - offset) count = static_cast<std::size_t>(length - offset);
  if (file->Seek(offset, kKxSeekBegin) != offset) return 0;
  return file->Read(buffer, count);
}

// Messages name a data file as the user's system writes it: the provider's
// own names are program-style, with a backslash before the leaf.
static std::string Shown(const std::string& name) { return platform::ShownPath(name); }

bool KxTavlInfo::OpenFiles() {
  const unsigned flags = kKxOpenRead | kKxOpenAbsolute;
  const std::string texts = GetDataFileName(kFileTexts);
  texts_ = std::make_unique<KxFStream>(texts, flags);
  if (texts_->Failed()) return Fail("cannot open " + Shown(texts));
  const std::string notes = GetDataFileName(kFileFootnotes);
  footnote_texts_ = std::make_unique<KxFStream>(notes, flags);
  if (footnote_texts_->Failed()) return Fail("cannot open " + Shown(notes));
  const std::string box = Shown(GetDataFileName(kFileContainer));
  container_ = std::make_unique<KxFileManager>(GetDataFileName(kFileContainer), flags);
  if (container_->Failed())
    return Fail(container_->GetError().empty() ? "cannot open " + box : box + ": " + container_->GetError());
  for (int s = kStreamBooks; s <= kStreamCommonWords; ++s)
    if (KxVStream(container_.get(), s).Failed()) return Fail(box + " lacks stream " + std::to_string(s));
  parag_stream_ = std::make_unique<KxVStream>(container_.get(), kStreamParagraphs);
  page_stream_ = std::make_unique<KxVStream>(container_.get(), kStreamPages);
  section_stream_ = std::make_unique<KxVStream>(container_.get(), kStreamSections);
  if (texts_->GetLength() > 0x7FFFFFFF) return Fail(Shown(texts) + " is too large");
  texts_length_ = static_cast<std::uint32_t>(texts_->GetLength());
  footnote_texts_length_ = footnote_texts_->GetLength();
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
  for (std::size_t r = 0; r < rows && r < std::size_t(kMaxCommonWords); ++r) {
    std::string word;
    for (std::size_t k = 0; k < kCommonWordSize; ++k) {
      const std::uint8_t b = words[r * kCommonWordSize + k] ^ CommonWordKey(static_cast<int>(r));
      if (b == ' ' || b == 0) break;
      word.push_back(static_cast<char>(b));
    }
    common_words_.push_back(std::move(word));
  }

  book_table_.assign(kBookTableSize, 0);
  KxVStream book_stream(container_.get(), kStreamBooks);
  if (book_stream.Read(book_table_.data(), kBookTableSize) != kBookTableSize)
    return Fail(box + ": the book table is shorter than 75 records");
  const std::uint32_t index_len = parag_stream_->GetLength();
  if (index_len < kParagRecordSize) return Fail(box + ": the paragraph index is empty");
  if (index_len / kParagRecordSize > 0x7FFFFFFF) return Fail(box + ": the paragraph index is too long");
  parag_count_ = static_cast<std::int32_t>(index_len / kParagRecordSize);
  const std::uint32_t section_count = section_stream_->GetLength() / kSectionRecordSize;
  for (int b = 0; b < kBookCount; ++b) {
    const std::uint8_t* rec = Book(b);
    const std::int32_t first = GetI32(rec + kBookFirstParag);
    const std::int32_t end = GetI32(rec + kBookParagEnd);
    const std::int16_t sections = GetI16(rec + kBookSectionCount);
    const std::uint32_t first_section = GetU32(rec + kBookFirstSection);
    if (first < 0 || end < first || end > parag_count_ || sections < 1 || sections > kMaxSections ||
        std::uint64_t(first_section) + std::uint64_t(sections) > section_count)
      return Fail(box + ": book record " + std::to_string(b) + " is damaged");
  }
  return CheckRecords(box);
}

// Every section, page and paragraph record is checked once, here, so that
// no lookup meets a paragraph outside the index, a page outside the page
// records or a text offset outside file 79 (a library whose text file lost
// its contents would otherwise open and show every paragraph blank).
bool KxTavlInfo::CheckRecords(const std::string& box) {
  auto readAll = [](KxVStream& stream, std::vector<std::uint8_t>& bytes) {
    bytes.resize(stream.GetLength());
    return stream.Seek(0, kKxSeekBegin) == 0 && stream.Read(bytes.data(), bytes.size()) == bytes.size();
  };
  std::vector<std::uint8_t> pages, sections, parags;
  if (!readAll(*page_stream_, pages) || !readAll(*section_stream_, sections) || !readAll(*parag_stream_, parags))
    return Fail(box + ": the index streams cannot be read");
  const std::int64_t page_count = std::int64_t(pages.size() / kPageRecordSize);
  for (std::size_t i = 0; i < pages.size() / kPageRecordSize; ++i) {
    const std::int32_t first = GetI32(&pages[i * kPageRecordSize] + kPageFirstParag);
    if (first < 0 || first >= parag_count_) return Fail(box + ": page record " + std::to_string(i) + " is damaged");
  }
  for (std::size_t i = 0; i < sections.size() / kSectionRecordSize; ++i) {
    const std::uint8_t* rec = &sections[i * kSectionRecordSize];
    const std::int32_t first = GetI32(rec + kSectionFirstParag), last = GetI32(rec + kSectionLastParag);
    const std::int16_t m = GetI16(rec + kSectionFirstPageNo), e = GetI16(rec + kSectionLastPageNo);
    // The page lookups read page records first page + 0 ... first page + (e - m).
    const std::int64_t last_page = std::int64_t(GetU32(rec + kSectionFirstPage)) + (e - m);
    if (first < 0 || last >= parag_count_ || last < first - 1 || e < m || last_page >= page_count)
      return Fail(box + ": section record " + std::to_string(i) + " is damaged");
  }
  for (std::int32_t p = 0; p < parag_count_; ++p) {
    const std::int32_t offset = GetI32(&parags[std::size_t(p) * kParagRecordSize] + kParagOffset);
    if (offset < 0 || std::uint32_t(offset) >= texts_length_)
      return Fail(box + ": paragraph " + std::to_string(p) + " starts outside " + Shown(GetDataFileName(kFileTexts)));
  }
  return true;
}

std::string KxTavlInfo::GetAppPath(std::string_view name) { return folder_ + std::string(name); }

std::string KxTavlInfo::GetDataFileName(std::int32_t number) {
  const std::string leaf = "DATA\\" + KxDataFileLeaf(static_cast<int>(number));
  std::string name = folder_ + leaf;
  if (platform::FileExists(name)) return name;
  if (data_folder_.empty()) data_folder_ = FindLibraryVolume();
  if (!data_folder_.empty()) name = data_folder_ + leaf;
  return name;
}

std::int16_t KxTavlInfo::SetTextWidth(std::int16_t width) {
  const std::int16_t old = text_width_;
  text_width_ = width;
  return old;
}

// Posting cursors over the word index belong to the search engine, which
// overrides these five; without it no term has any occurrence.
bool KxTavlInfo::NextTermHit(KxTermId term, KxOccurrence& occurrence, KxHitOrder order) {
  return terms_.NextTermHit(term, occurrence, order == KxHitOrder::ByRegion);
}
std::int32_t KxTavlInfo::NextTermMark(KxTermId term, std::int32_t unit) { return terms_.NextTermMark(term, unit); }
void KxTavlInfo::SeekTermMark(KxTermId term, std::int32_t unit) { terms_.SeekTermMark(term, unit); }
bool KxTavlInfo::OpenTermHook(std::int32_t word, KxTermId term) { return terms_.OpenTermHook(word, term); }
void KxTavlInfo::CloseTermHook(KxTermId term) { terms_.CloseTermHook(term); }

std::size_t KxTavlInfo::ReadParagBytes(std::int32_t offset) {
  std::size_t count = 0;
  if (usable_ && offset >= 0 && std::uint32_t(offset) < texts_length_) {
    count = texts_length_ - std::uint32_t(offset);
    if (count > kMaxParagBytes) count = kMaxParagBytes;
    count = ReadAt(texts_.get(), texts_length_, offset, parag_.data(), count);
  }
  parag_[count] = 255;
  return count;
}
