#include "data/kxtavlinfo.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

using namespace tavl;

namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The drive of a CD labelled with the library's name; the platform layer
// answers this once it has its volume service. Empty: no such volume.
std::string FindLibraryVolume() { return {}; }

}  // namespace

std::string KxTavlInfo::DefaultLibraryFolder() {
  const char* env = std::getenv("TAVELON_LIBRARY");
  if (!env || !*env) return {};
  std::string folder = env;
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

KxTavlInfo::KxTavlInfo(std::string library_folder)
    : KxAppInfo(1000),
      folder_(std::move(library_folder)),
      parag_(kMaxParagBytes + 2, 0),
      footnote_code_(kMaxFootnoteLineBytes + 2, 0),
      view_out_(kOutSize, ' '),
      print_out_(kOutSize, ' '),
      footnote_out_(kFootnoteLineSize, ' ') {
  data_folder_ = FindLibraryVolume();
  range_ = std::make_unique<KxBitSet>(0);
  usable_ = LoadTables();
  if (usable_) {
    range_ = std::make_unique<KxBitSet>(unit_count_);
    range_->SetAll();
  }
}

KxTavlInfo::~KxTavlInfo() = default;

bool KxTavlInfo::Fail(std::string message) {
  error_ = "The library cannot be read: " + std::move(message);
  parag_count_ = unit_count_ = 0;
  return false;
}

bool KxTavlInfo::LoadTables() {
  const std::string texts = GetDataFileName(kFileTexts);
  if (!texts_.Open(texts)) return Fail("cannot open " + texts);
  const std::string notes = GetDataFileName(kFileFootnotes);
  if (!footnote_texts_.Open(notes)) return Fail("cannot open " + notes);
  const std::string box = GetDataFileName(kFileContainer);
  if (!container_.Open(box)) return Fail(container_.Error());
  for (int s = kStreamBooks; s <= kStreamCommonWords; ++s)
    if (!container_.HasStream(s)) return Fail(box + " lacks stream " + std::to_string(s));
  if (texts_.Length() > 0x7FFFFFFF) return Fail(texts + " is too large");
  texts_length_ = static_cast<std::uint32_t>(texts_.Length());

  // Common words: rows of 10 bytes, unscrambled, blanks become terminators.
  const std::uint32_t words_len = container_.Length(kStreamCommonWords);
  if (words_len > kMaxCommonWordStream) return Fail(box + ": common-word table too long");
  std::vector<std::uint8_t> words(words_len);
  if (container_.Read(kStreamCommonWords, 0, words.data(), words_len) != words_len)
    return Fail(box + ": common-word table unreadable");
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
  if (container_.Read(kStreamBooks, 0, book_table_.data(), kBookTableSize) != kBookTableSize)
    return Fail(box + ": the book table is shorter than 75 records");
  const std::uint32_t index_len = container_.Length(kStreamParagraphs);
  if (index_len == 0) return Fail(box + ": the paragraph index is empty");
  parag_count_ = unit_count_ = static_cast<std::int32_t>(index_len / kParagRecordSize);
  for (int b = 0; b < kBookCount; ++b) {
    const std::uint8_t* rec = Book(b);
    const std::int32_t first = GetI32(rec + kBookFirstParag);
    const std::int32_t end = GetI32(rec + kBookParagEnd);
    const std::int16_t sections = GetI16(rec + kBookSectionCount);
    const std::uint32_t first_section = GetU32(rec + kBookFirstSection);
    if (first < 0 || end < first || end > parag_count_ || sections < 1 || sections > kMaxSections ||
        std::uint64_t(first_section) + sections >
            container_.Length(kStreamSections) / kSectionRecordSize)
      return Fail(box + ": book record " + std::to_string(b) + " is damaged");
  }
  return true;
}

const char* KxTavlInfo::GetAppPath(const char* name) {
  name_ = folder_ + (name ? name : "");
  return name_.c_str();
}

const char* KxTavlInfo::GetDataFileName(int number) {
  char leaf[32];
  std::snprintf(leaf, sizeof leaf, "DATA/Tvl%05d.cdf", number < 0 ? 0 : number);
  name_ = folder_ + leaf;
  if (FileExists(name_)) return name_.c_str();
  if (data_folder_.empty()) data_folder_ = FindLibraryVolume();
  if (!data_folder_.empty()) name_ = data_folder_ + leaf;
  return name_.c_str();
}

std::int16_t KxTavlInfo::SetTextWidth(std::int16_t width) {
  const std::int16_t old = text_width_;
  text_width_ = width;
  return old;
}

// Posting cursors over the word index belong to the search engine, which
// overrides these five; without it no term has any occurrence.
bool KxTavlInfo::NextTermHit(std::int16_t, KxOccurrence*, int) { return false; }
std::int32_t KxTavlInfo::NextTermMark(std::int16_t, std::int32_t) { return -1; }
void KxTavlInfo::SeekTermMark(std::int16_t, std::int32_t) {}
bool KxTavlInfo::OpenTermHook(std::int32_t, std::int16_t) { return true; }
void KxTavlInfo::CloseTermHook(std::int16_t) {}

std::size_t KxTavlInfo::ReadParagBytes(std::int32_t offset) {
  std::size_t count = 0;
  if (usable_ && offset >= 0 && std::uint32_t(offset) < texts_length_) {
    count = texts_length_ - std::uint32_t(offset);
    if (count > kMaxParagBytes) count = kMaxParagBytes;
    count = texts_.ReadAt(std::uint32_t(offset), parag_.data(), count);
  }
  parag_[count] = 255;
  parag_len_ = count;
  return count;
}
