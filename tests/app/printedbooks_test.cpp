// Every volume of every book printed as the print dialog prints it by
// default, and the PDF's text read back by poppler's pdftotext, a reader the
// project did not write, word by word against the book's sources: each
// mark after its own letter, each word in its book's letters (and a
// quotation in the other language's), whole and in the book's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/kxtavlinfo.h"
#include "librarymodel.h"
#include "printpdf.h"
#include "shell/kxtvllang.h"
#include "sourcereader.h"
#include "support/commandoutput.h"
#include "support/ground/servicesground.h"
#include "support/pdfwords.h"

namespace {

using testing_support::PrintedWords;

// The words of a volume's sources, without their markup: the paragraphs'
// own in `text`, in their order; and apart what a reader may take out of
// the order of the page: each hemistich of a poem in `verse` (two stand on
// a line, which a reader takes for columns) and the footnotes' in `notes`
// (set in the text, smaller, which a reader takes out of the line).
void SourceWords(const builder::Volume& volume, std::vector<std::string>* text,
                 std::vector<std::vector<std::string>>* verse, std::vector<std::string>* notes) {
  for (const builder::Paragraph& p : volume.paragraphs) {
    std::string body = p.text;
    for (std::size_t at = body.find("[^"); at != std::string::npos; at = body.find("[^", at)) {
      const std::size_t end = body.find(']', at);
      if (end == std::string::npos) break;
      for (const std::string& w : PrintedWords(body.substr(at + 2, end - at - 2))) notes->push_back(w);
      body.replace(at, end - at + 1, " ");
    }
    for (std::size_t at = body.find("[#"); at != std::string::npos; at = body.find("[#", at)) {
      const std::size_t end = body.find(']', at);
      if (end == std::string::npos) break;
      body.replace(at, end - at + 1, " ");
    }
    for (const char* group : {"{h ", "{q "})
      for (std::size_t at = body.find(group); at != std::string::npos; at = body.find(group, at))
        body.replace(at, 3, " ");
    if (p.kind != builder::ParagKind::kPoem) {
      for (const std::string& w : PrintedWords(body)) text->push_back(w);
      continue;
    }
    for (std::size_t at = 0; at <= body.size();) {
      const std::size_t end = std::min(body.find_first_of("/\n", at), body.size());
      verse->push_back(PrintedWords(body.substr(at, end - at)));
      at = end + 1;
    }
  }
}

const builder::Library& Sources() {
  static const builder::Library library = [] {
    builder::Library l;
    builder::SourceReader reader;
    EXPECT_TRUE(reader.ReadFolder(TAVELON_LIBRARY_SOURCES, &l) && reader.Finish(&l)) << reader.Error();
    return l;
  }();
  return library;
}

class PrintedBooks : public ground::ServicesGround {
 protected:
  void SetUp() override {
    ServicesGround::SetUp();
    KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  }

  // The words of a printed volume, as pdftotext reads them.
  std::vector<std::string> VolumeWords(int book, int section) {
    const std::string pdf = folder / ("book" + std::to_string(book) + "-" + std::to_string(section) + ".pdf");
    std::string error;
    EXPECT_GT(app::PrintVolumeToPdf(provider, book, section, pdf, &error), 0) << error;
    return PrintedWords(testing_support::PdfText(pdf));
  }

  KxTavlInfo provider{std::string(TAVELON_LIBRARY_DIR) + "/"};
};

// The words of `words` read in their order in `printed` from `at` on: where
// the last one stands, or printed.size() with the first word missing in
// `missing`.
std::size_t ReadInOrder(const std::vector<std::string>& words, const std::vector<std::string>& printed, std::size_t at,
                        std::string* missing) {
  std::size_t last = at;
  for (const std::string& w : words) {
    while (at < printed.size() && printed[at] != w) ++at;
    if (at == printed.size()) {
      *missing = w;
      return at;
    }
    last = at++;
  }
  return last;
}

std::string Around(const std::vector<std::string>& printed, std::size_t at) {
  std::string around;
  for (std::size_t i = at > 4 ? at - 4 : 0; i < at + 5 && i < printed.size(); ++i) around += printed[i] + " ";
  return around;
}

TEST_F(PrintedBooks, EveryVolumeReadsBackWordByWordAsItsSourcesWriteIt) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const builder::Library& library = Sources();
  ASSERT_EQ(library.books.size(), 75u);
  int failures = 0;
  const auto fail = [&](const std::string& message) {
    ADD_FAILURE() << message;
    ++failures;
  };
  for (const auto& [number, book] : library.books) {
    for (std::size_t v = 0; v < book.volumes.size() && failures < 20; ++v) {
      const std::string where = "book " + std::to_string(number) + ", volume " + std::to_string(v + 1) + ": ";
      std::vector<std::string> text;
      std::vector<std::vector<std::string>> verse;
      std::vector<std::string> notes;
      SourceWords(book.volumes[v], &text, &verse, &notes);
      const std::vector<std::string> printed = VolumeWords(number, static_cast<int>(v));
      // The paragraphs' words, whole and in their order, and each
      // hemistich's in its order.
      std::string missing;
      std::size_t at = 0;
      for (const std::string& w : text) {
        const std::size_t found = ReadInOrder({w}, printed, at, &missing);
        if (found == printed.size()) break;
        at = found + 1;
      }
      if (!missing.empty()) {
        fail(where + "\"" + missing + "\" is not read back where the text reads \"" + Around(printed, at) + "\"");
        continue;
      }
      for (const std::vector<std::string>& words : verse)
        if (ReadInOrder(words, printed, 0, &missing) == printed.size())
          fail(where + "\"" + missing + "\" of a hemistich is not read back in its order");
      // Every word as often as the sources write it. Beside them a printout
      // holds the report header (before the text on the first page), the
      // page captions (the book's titles, the volume's name, the page
      // word) and page numbers.
      const std::size_t first = ReadInOrder({text.front()}, printed, 0, &missing);
      std::set<std::string> captions(printed.begin(), printed.begin() + static_cast<long>(first));
      for (const std::string* caption : {&book.title, &book.shortTitle, &book.volumes[v].name})
        for (const std::string& w : PrintedWords(*caption)) captions.insert(w);
      for (const std::string& w : PrintedWords("\u0635\u0641\u062D\u0647 \u0635\u0641\u062D\u0629")) captions.insert(w);
      std::map<std::string, int> left;
      for (const std::string& w : printed) ++left[w];
      for (const std::string& w : text) --left[w];
      for (const std::vector<std::string>& words : verse)
        for (const std::string& w : words) --left[w];
      for (const std::string& w : notes) --left[w];
      for (const auto& [w, n] : left) {
        if (n < 0)
          fail(where + "\"" + w + "\" is read back " + std::to_string(-n) + " times less than the sources write it");
        if (n > 0 && !captions.count(w) && w.find_first_not_of("0123456789") != std::string::npos)
          fail(where + "\"" + w + "\" is read back " + std::to_string(n) + " times more than the sources write it");
      }
    }
  }
}

}  // namespace
