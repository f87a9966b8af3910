#pragma once
// One fuzz input as the files the book chooser and the brief read: the
// first byte picks the pair (even: the writers' index and books, data
// files 54 and 55; odd: a brief index and its texts, with the about-entry
// table), the second how many bytes of the rest form the first file (three
// or six times it), the rest the second file. Whatever they hold, a writer
// has at most six books, each a book of the library or none, a caption
// fits its field, and a brief is no longer than its texts' file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pages/reading/kxbookbrief.h"
#include "pages/reading/kxwriterlist.h"
#include "support/processscratch.h"

namespace readingfuzz {

inline std::string Scratch(const char* name) { return testing_support::ProcessScratchFile(name); }

inline void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void FuzzReadingFiles(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const bool brief = data[0] & 1;
  const std::size_t rest = size - 2;
  const std::size_t split = std::min(rest, std::size_t(data[1]) * (brief ? 6 : 3));
  const std::string first = Scratch("first"), second = Scratch("second");
  Write(first, data + 2, split);
  Write(second, data + 2 + split, rest - split);
  if (!brief) {
    KxWriterList writers(first, second);
    // Persian and Arabic books side by side: a caption is shown in its
    // book's letters, so both forms are reached.
    std::vector<foundation::Language> languages(75);
    for (std::size_t b = 0; b < languages.size(); ++b)
      languages[b] = (b & 1) ? foundation::Language::Arabic : foundation::Language::Persian;
    writers.SetBookLanguages(std::move(languages));
    for (int w = -1; w <= 52; ++w) {
      const int count = writers.SelectWriter(w == 52 ? 0xFFFF : w);
      if (count < 0 || count > KxWriterList::kMaxBooks) std::abort();
      for (int i = -1; i <= count; ++i) {
        int book = 0;
        const std::string caption = writers.GetBookTitle(i, &book);
        if (book < -1 || book >= 75 || (book >= 0 && (i < 0 || i >= count))) std::abort();
        // A caption of 33 bytes grows by no more than the display form's
        // joining marks.
        if (caption.size() > 4 * KxWriterList::kCaptionSize) std::abort();
      }
    }
    return;
  }
  for (int book = -1; book <= 75; ++book) {
    if (KxBookBrief::ReadText(first, second, book).size() > rest - split) std::abort();
    const int entry = KxBookBrief::ReadAboutEntry(second, book);
    if (entry < -128 || entry > 127) std::abort();
  }
}

}  // namespace readingfuzz
