#include "benchbook.h"

#include <algorithm>

#include "librarybuilder.h"
#include "sourcereader.h"

namespace {

// The book's source: composed volumes with an Arabic quotation between
// stretches of composed paragraphs.
std::string BookSource(int paragraphs) {
  const char* quotations[] = {"العلم نور يهتدي به السالك في ظلمات الطريق.",
                              "ومن أراد الحق فعليه أن ينظر في الأدلة بعين الإنصاف."};
  constexpr int kVolumes = 8;
  const int perVolume = std::max(1, paragraphs / kVolumes);
  std::string s = "@book 0\n@title کتاب سنجش صفحه‌ها\n@short سنجش\n";
  for (int v = 0; v < kVolumes; ++v) {
    s += "@volume جلد " + std::to_string(v + 1) + "\n";
    for (int done = 0; done < perVolume; done += 500) {
      s += "@compose " + std::to_string(std::min(500, perVolume - done)) + " 4 25\n";
      s += "چنین گفته‌اند که {q " + std::string(quotations[(v + done) % 2]) +
           "} و این سخن را باید به یاد داشت.\n\n";
    }
  }
  return s;
}

}  // namespace

bool BuildLongBook(const std::filesystem::path& folder, int paragraphs, std::string& error) {
  builder::Library library;
  builder::SourceReader reader;
  if (!reader.ReadFolder(std::string(TAVELON_SOURCE_DIR) + "/library/material", &library) ||
      !reader.ReadText("bench.txt", BookSource(paragraphs), &library)) {
    error = reader.Error();
    return false;
  }
  // A library needs a help home topic in each language.
  for (const char* language : {"fa", "ar", "en"})
    if (!reader.ReadText(std::string(language) + ".txt", "@topic 1000 Home\nHelp.\n", &library)) {
      error = reader.Error();
      return false;
    }
  if (!reader.Finish(&library)) {
    error = reader.Error();
    return false;
  }
  builder::LibraryBuilder builder;
  builder::LibraryBuilder::Options options;
  options.fillMissingBooks = true;
  options.verify = false;
  if (!builder.Build(library, folder.string(), options)) {
    error = builder.Error();
    return false;
  }
  return true;
}
