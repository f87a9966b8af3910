/*
 * Collects words and their occurrences in memory and then writes them out as a sorted index in one
 * pass. Adding a word normalizes it and looks it up, so repeated words share one entry, to which
 * their occurrences are appended as packed numbers. No file is touched until Write, which sorts
 * the ids rather than the entries and emits the record, the mask and the postings of each word in
 * that same order.
 */
#include "data/wordindexwriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/sortedsearch.h"
#include "data/wordindex.h"

namespace data {

using namespace wordindex;

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForWrite(const std::string& path, std::string* error) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f && error) *error = "cannot create " + path;
  // The buffer size has to be set before the first write to the stream; with a null buffer the C
  // library allocates the 1 MiB itself.
  if (f) std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
  return f;
}

}  // namespace

WordIndexWriter::WordIndexWriter(std::vector<int32_t> bookStarts, const uint8_t* collation)
    : bookStarts_(std::move(bookStarts)), collation_(collation) {}

int32_t WordIndexWriter::AddWord(std::string_view word) {
  word = IndexWord(word, clean_);
  if (word.empty()) return -1;
  for (char c : word)
    if (c == 0 || c == 13) return -1;
  const auto found = ids_.find(word);
  if (found != ids_.end()) return found->second;
  // The id is the entry's index in words_, so the map and the vector must grow together and
  // entries must not be moved.
  const int32_t id = int32_t(words_.size());
  ids_.emplace(std::string(word), id);
  words_.push_back(Entry{std::string(word), {}});
  return id;
}

bool WordIndexWriter::Add(int32_t wordId, int32_t unit, uint16_t position) {
  // The -1 that AddWord gives for a refused word ends here as false, which is why the overload
  // taking text needs no check of its own.
  if (wordId < 0 || wordId >= int32_t(words_.size()) || unit < 0 || unit > kMaxUnit) return false;
  // Unit 3 at position 5 becomes 3 * 65536 + 5 = 196613, so plain number order is order by unit,
  // then by position.
  words_[size_t(wordId)].postings.push_back(uint64_t(unit) << 16 | position);
  return true;
}

bool WordIndexWriter::Add(std::string_view word, int32_t unit, uint16_t position) {
  return Add(AddWord(word), unit, position);
}

int WordIndexWriter::BookOf(int32_t unit) const {
  // Needs bookStarts_ in ascending order. With starts 0, 100 and 250, unit 100 finds index 2 and
  // so book 1, while unit 99 gives book 0. A unit below the first start would give -1, which the
  // clamp turns into book 0.
  auto it = std::upper_bound(bookStarts_.begin(), bookStarts_.end(), unit);
  const int b = int(it - bookStarts_.begin()) - 1;
  return std::clamp(b, 0, kBooks - 1);
}

bool WordIndexWriter::Write(const WordIndexFiles& files, std::string* error) {
  std::vector<int32_t> order(words_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
  // The lists' order (numbers by value, then collation order); words of one
  // folded form keep a fixed raw order.
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const std::string &x = words_[size_t(a)].word, &y = words_[size_t(b)].word;
    const int d = CompareMapped(collation_, x, y);
    return d != 0 ? d < 0 : x < y;
  });

  File masks = OpenForWrite(files.masks, error);
  File words = OpenForWrite(files.words, error);
  File postings = OpenForWrite(files.postings, error);
  File packed = files.packed.empty() ? File() : OpenForWrite(files.packed, error);
  if (!masks || !words || !postings || (!files.packed.empty() && !packed)) return false;

  uint64_t offset = 0;
  std::vector<uint8_t> buffer;
  for (int32_t id : order) {
    Entry& e = words_[size_t(id)];
    // Units fed in ascending order are already sorted, and the linear check then saves the sort.
    // Repeated postings are kept and counted.
    if (!std::is_sorted(e.postings.begin(), e.postings.end())) std::sort(e.postings.begin(), e.postings.end());
    uint8_t record[kRecordSize] = {};
    uint8_t mask[kMaskBytes] = {};
    uint32_t counts[kBooks] = {};
    for (size_t i = 0; i < e.word.size(); ++i) record[i] = Shift(uint8_t(e.word[i]));
    // Tested before the cast, which would wrap 4294967296 to 0. Only the start of a word's
    // postings has to fit in 32 bits.
    if (offset > UINT32_MAX) {
      if (error) *error = "postings file exceeds 4 GiB";
      return false;
    }
    platform::PutU32(record + kOffsetAt, uint32_t(offset));
    buffer.resize(e.postings.size() * kPostingSize);
    uint8_t* p = buffer.data();
    for (uint64_t v : e.postings) {
      const int32_t unit = int32_t(v >> 16);
      const int b = BookOf(unit);
      // The count is stored in three bytes, so a larger one would lose its top bits.
      if (++counts[b] > kMaxCount) {
        if (error) *error = "a word occurs more than 2^24 - 1 times in one book";
        return false;
      }
      // One bit per book: book 10 sets bit 2 of byte 1.
      mask[b / 8] |= uint8_t(1u << (b & 7));
      platform::PutU24(p, uint32_t(unit));
      platform::PutU16(p + 3, uint32_t(v & 0xFFFF));
      p += kPostingSize;
    }
    for (int b = 0; b < kBooks; ++b) platform::PutU24(record + kCountsAt + 3 * b, counts[b]);
    // Advanced only after the record took the old value, which is where this word's postings
    // start.
    offset += buffer.size();
    bool ok = std::fwrite(record, 1, kRecordSize, words.get()) == size_t(kRecordSize) &&
              std::fwrite(mask, 1, kMaskBytes, masks.get()) == size_t(kMaskBytes) &&
              (buffer.empty() || std::fwrite(buffer.data(), 1, buffer.size(), postings.get()) == buffer.size());
    // The extra byte is the terminating zero that separates the words; AddWord refuses words
    // holding a zero byte, so it cannot occur inside one.
    if (packed) ok = ok && std::fwrite(e.word.c_str(), 1, e.word.size() + 1, packed.get()) == e.word.size() + 1;
    if (!ok) {
      if (error) *error = "write failed";
      return false;
    }
  }
  // Small writes may still sit in the stream buffers. Flushing here brings out a full disk as an
  // error, since FileCloser ignores what fclose returns.
  for (FILE* f : {masks.get(), words.get(), postings.get(), packed.get()})
    if (f && std::fflush(f) != 0) {
      if (error) *error = "write failed";
      return false;
    }
  return true;
}

}  // namespace data
