/*
 * Composes book sources as text in memory and has the library builder turn them into a library
 * folder. BookSource and BaseSource write the text; Build reads the material folder first, then
 * these sources, then a help topic for each language, and only then calls Finish and the builder.
 * The two public functions differ just in the sources they pass. The first stage that fails ends
 * the build, and its reason is copied into error.
 */
#include "benchbook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "librarybuilder.h"
#include "sourcereader.h"

namespace {

// The book's source: composed volumes with an Arabic quotation between
// stretches of composed paragraphs.
std::string BookSource(int paragraphs, int book = 0, bool commentary = false) {
  const char* quotations[] = {"العلم نور يهتدي به السالك في ظلمات الطريق.",
                              "ومن أراد الحق فعليه أن ينظر في الأدلة بعين الإنصاف."};
  constexpr int kVolumes = 8;
  // The division drops the remainder: 1003 paragraphs give 125 for each volume, and fewer than
  // eight still give one.
  const int perVolume = std::max(1, paragraphs / kVolumes);
  std::string s = "@book " + std::to_string(book) + "\n@title کتاب سنجش صفحه‌ها\n@short سنجش\n";
  if (commentary) s += "@commentary-of " + std::to_string(kLongCommentaryBase) + "\n";
  for (int v = 0; v < kVolumes; ++v) {
    s += "@volume جلد " + std::to_string(v + 1) + "\n";
    // Composed text comes in blocks of at most 500 paragraphs, each followed by one quotation
    // paragraph on top of the count. With perVolume 1250 the blocks are 500, 500 and 250, with
    // three quotations.
    for (int done = 0; done < perVolume; done += 500) {
      s += "@compose " + std::to_string(std::min(500, perVolume - done)) + " 4 25\n";
      s += "چنین گفته‌اند که {q " + std::string(quotations[(v + done) % 2]) +
           "} و این سخن را باید به یاد داشت.\n\n";
    }
    // Two passages at the volume's end, on base paragraphs 2v + 1 and 2v + 2.
    for (int k = 1; commentary && k <= 2; ++k)
      s += "@on " + std::to_string(2 * v + k) + "\nقوله «سخن»: این سخن را شارح در پایان جلد گزارده است.\n\n";
  }
  return s;
}

// The base text: a paragraph for each link.
std::string BaseSource() {
  std::string s = "@book " + std::to_string(kLongCommentaryBase) + "\n@title متن سنجش\n@short متن\n@volume جلد 1\n";
  // BookSource's last passage, v = 7 and k = 2, is set on paragraph 16, so this count must stay at
  // two for each volume.
  for (int k = 0; k < kLongCommentaryLinks; ++k) s += "این سخن را باید به یاد داشت و در کار آورد.\n\n";
  return s;
}

bool Build(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& sources,
           std::string& error) {
  builder::Library library;
  builder::SourceReader reader;
  if (!reader.ReadFolder(std::string(TAVELON_SOURCE_DIR) + "/library/material", &library)) {
    error = reader.Error();
    return false;
  }
  for (const auto& [name, text] : sources)
    if (!reader.ReadText(name, text, &library)) {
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
  // The sources hold one or two books, so the builder has to fill in the others.
  options.fillMissingBooks = true;
  options.verify = false;
  if (!builder.Build(library, folder.string(), options)) {
    error = builder.Error();
    return false;
  }
  return true;
}

}  // namespace

bool BuildLongBook(const std::filesystem::path& folder, int paragraphs, std::string& error) {
  return Build(folder, {{"bench.txt", BookSource(paragraphs)}}, error);
}

bool BuildLongCommentary(const std::filesystem::path& folder, int paragraphs, std::string& error) {
  return Build(folder, {{"bench.txt", BookSource(paragraphs, kLongCommentary, true)}, {"base.txt", BaseSource()}},
               error);
}
