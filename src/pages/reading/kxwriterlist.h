#pragma once
// The writers and their books for the book chooser: data file 54 holds a
// 3-byte record per writer {i16 first, u8 count}, data file 55 a 34-byte
// record per book {33-byte caption stored reversed, u8 book}
// (data::WriterIndexRecord and data::WriterTitleRecord).
//
// Both files are outside input: a writer's count is at most 6, records
// past a file's end read as none, a caption without its zero ends at its
// field, and a book number outside 0..74 is no book. A file that failed to
// open is never read.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/tavlformat.h"
#include "foundation/kxfstream.h"
#include "foundation/language.h"

class KxWriterList {
 public:
  static constexpr int kMaxBooks = 6;
  static constexpr int kCaptionSize = static_cast<int>(data::kWriterCaptionSize);

  KxWriterList(const std::string& indexFile, const std::string& titlesFile);

  // Selects writer `w` (0..50): the count of the writer's books, 0..6.
  int SelectWriter(int w);
  // The caption of book `i` of the selected writer, converted for display;
  // `book` gets its number, or -1 when there is none.
  std::string GetBookTitle(int i, int* book);
  // Each book's language (Persian or Arabic), so a caption shows its
  // book's digits; a book without an entry shows the Arabic ones.
  void SetBookLanguages(std::vector<foundation::Language> languages) { languages_ = std::move(languages); }

 private:
  KxFStream index_;
  KxFStream titles_;
  std::int16_t first_ = 0;
  int count_ = 0;
  std::vector<foundation::Language> languages_;
};
