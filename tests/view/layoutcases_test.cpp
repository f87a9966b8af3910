// Layout cases as data: every file under tests/view/layout holds cases of
//   === name
//   settings, one a line (below)
//   --- dump
//   the expected layout dump (view/layoutdump.h), the window range after
//   a fill, and the development reports made
// Settings:
//   text MARKUP            a paragraph (markup as docs/format-codes.md writes
//                          it; {...} holds Persian or Arabic in UTF-8)
//   width N / height N     the text area (300 x 600 unless given)
//   align N / language N   the view's base state
//   markimage W, bookmarkimage W, annotimage W   mark images W pixels wide
//   mark P A, bookmark P A, annot P A            marks at paragraph P, absolute character A
//   bitmap W H             a bitmap in the tables (numbered from 0)
//   fill forward|backward P L   fill the window from line L of paragraph P
//                          (-1: its last line) instead of laying out every
//                          paragraph
// TAVELON_UPDATE_LAYOUT_CASES=1 writes the dumps the engine makes back into
// the files, for a person to read through before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/kximage.h"
#include "support/reportlog.h"
#include "view/layoutdump.h"
#include "viewtestsupport.h"

namespace {

struct Case {
  std::string name;
  std::vector<std::string> settings;
  std::string expected;
};

std::vector<Case> ReadCases(const std::string& file, std::string& preamble) {
  std::ifstream in(file);
  std::vector<Case> cases;
  std::string line;
  bool inDump = false;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      cases.push_back({line.substr(4), {}, {}});
      inDump = false;
    } else if (cases.empty()) {
      preamble += line + "\n";
    } else if (line == "--- dump") {
      inDump = true;
    } else if (inDump) {
      cases.back().expected += line + "\n";
    } else if (!line.empty()) {
      cases.back().settings.push_back(line);  // comments too, so that an update keeps them
    }
  }
  // A blank line closes a dump; it is not part of it.
  for (Case& c : cases)
    while (c.expected.size() >= 2 && c.expected.ends_with("\n\n")) c.expected.pop_back();
  return cases;
}

std::unique_ptr<KxImage> Image(int width, int height) {
  auto image = std::make_unique<KxImage>();
  image->Data()->width = width;
  image->Data()->height = height;
  return image;
}

std::string LayOut(const Case& c) {
  std::vector<std::string> texts;
  int width = 300, height = 600;
  for (const std::string& s : c.settings) {
    std::istringstream in(s);
    std::string key;
    in >> key;
    if (key == "text") texts.push_back(viewtest::Markup(s.size() > 5 ? s.substr(5) : ""));
    if (key == "width") in >> width;
    if (key == "height") in >> height;
  }
  viewtest::TextView view(texts, width, height);
  std::vector<std::unique_ptr<KxImage>> images;
  std::string fill;
  int fillParag = 0, fillLine = 0;
  for (const std::string& s : c.settings) {
    std::istringstream in(s);
    std::string key;
    in >> key;
    int a = 0, b = 0;
    if (key == "align" && in >> a) view.core.SetAlignment(a);
    if (key == "language" && in >> a)
      view.core.SetLanguage(foundation::LanguageFromStored(a).value_or(foundation::Language::Persian));
    if ((key == "markimage" || key == "bookmarkimage" || key == "annotimage") && in >> a) {
      images.push_back(Image(a, 12));
      if (key == "markimage") view.core.SetMarkImage(images.back().get());
      if (key == "bookmarkimage") view.core.SetBookmarkImage(images.back().get());
      if (key == "annotimage") view.core.SetAnnotMarkImage(images.back().get());
    }
    if (key == "mark" && in >> a >> b) view.Data().InsertMark(KxVPos(a, b), 1);
    if (key == "bookmark" && in >> a >> b) view.Data().InsertBookmark(KxVPos(a, b), 1);
    if (key == "annot" && in >> a >> b) view.Data().InsertAnnotMark(KxVPos(a, b), 1);
    if (key == "bitmap" && in >> a >> b) {
      images.push_back(Image(a, b));
      view.core.AddBitmap(images.back().get());
    }
    if (key == "fill") in >> fill >> fillParag >> fillLine;
  }
  testing_support::ReportLog reports;
  std::string out;
  if (fill.empty()) {
    view.LayoutAll();
    out = view::DumpLayout(view.Data());
  } else {
    view.Engine().FillWindow(fill == "backward" ? view::LayoutEngine::kBackward : view::LayoutEngine::kForward,
                             fillParag, fillLine);
    out = view::DumpLayout(view.Data());
    out += "window first " + std::to_string(view.Engine().GetFirstVisLine()) + " last " +
           std::to_string(view.Engine().GetLastVisLine()) + " full " + std::to_string(view.Engine().IsWindowFull()) +
           "\n";
  }
  for (std::string r : reports.lines) {
    for (char& ch : r)
      if (ch == '\n') ch = '|';
    out += "report " + r + "\n";
  }
  return out;
}

}  // namespace

TEST(LayoutCases, EveryCaseLaysOutAsItsDump) {
  const bool update = std::getenv("TAVELON_UPDATE_LAYOUT_CASES") != nullptr;
  int total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TAVELON_VIEW_CASES)) {
    if (entry.path().extension() != ".cases") continue;
    std::string preamble;
    std::vector<Case> cases = ReadCases(entry.path().string(), preamble);
    std::string rewritten = preamble;
    for (Case& c : cases) {
      SCOPED_TRACE(entry.path().filename().string() + ": " + c.name);
      ++total;
      const std::string actual = LayOut(c);
      if (!update) {
        EXPECT_EQ(c.expected, actual) << "the engine's dump:\n" << actual;
      }
      rewritten += "=== " + c.name + "\n";
      for (const std::string& s : c.settings) rewritten += s + "\n";
      rewritten += "--- dump\n" + actual + "\n";
    }
    if (update) std::ofstream(entry.path()) << rewritten;
  }
  EXPECT_GT(total, 0) << "no layout cases in " << TAVELON_VIEW_CASES;
}
