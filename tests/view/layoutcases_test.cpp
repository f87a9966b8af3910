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
//   expect: PROPERTY       what the case shows, checked against the layout
//                          (layoutexpect.h); every case states at least one
// TAVELON_UPDATE_LAYOUT_CASES=1 writes the dumps the engine makes back into
// the files, for a person to read through before committing them. It keeps
// the properties as they stand and fails, writing nothing to the file, when
// a property no longer holds: a change that breaks what a case shows is
// seen, not written over.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/kximage.h"
#include "layoutexpect.h"
#include "support/reportlog.h"
#include "support/scratchfolder.h"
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

bool IsProperty(const std::string& setting) { return setting.rfind("expect:", 0) == 0; }

struct Outcome {
  std::string dump;
  std::vector<std::string> failed;  // each property that does not hold, with what is there instead
  int properties = 0;
};

Outcome LayOut(const Case& c) {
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
  viewtest::LaidOut laidOut;
  laidOut.data = &view.Data();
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
    laidOut.filled = true;
    laidOut.firstVisible = view.Engine().GetFirstVisLine();
    laidOut.lastVisible = view.Engine().GetLastVisLine();
    laidOut.full = view.Engine().IsWindowFull();
  }
  laidOut.reports = reports.lines;
  for (std::string r : reports.lines) {
    for (char& ch : r)
      if (ch == '\n') ch = '|';
    out += "report " + r + "\n";
  }
  Outcome outcome{out, {}, 0};
  for (const std::string& s : c.settings) {
    if (!IsProperty(s)) continue;
    ++outcome.properties;
    const std::string property = s.substr(s.find(':') + 1);
    const std::string problem = viewtest::CheckLayoutProperty(property, laidOut);
    if (!problem.empty()) outcome.failed.push_back(s + "\n    " + problem);
  }
  return outcome;
}

// Checks every case of the .cases files in `folder` (the number of cases
// goes to `total`); with `update`, writes each file whose cases all state
// properties that hold back with the engine's dumps.
void CheckFolder(const std::filesystem::path& folder, bool update, int& total) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".cases") continue;
    std::string preamble;
    std::vector<Case> cases = ReadCases(entry.path().string(), preamble);
    std::string rewritten = preamble;
    bool allHold = true;
    for (Case& c : cases) {
      SCOPED_TRACE(entry.path().filename().string() + ": " + c.name);
      ++total;
      const Outcome outcome = LayOut(c);
      EXPECT_GT(outcome.properties, 0) << "the case states no property (expect: ...)";
      for (const std::string& failed : outcome.failed) ADD_FAILURE() << "no longer holds: " << failed;
      allHold = allHold && outcome.properties > 0 && outcome.failed.empty();
      if (!update) {
        EXPECT_EQ(c.expected, outcome.dump) << "the engine's dump:\n" << outcome.dump;
      }
      rewritten += "=== " + c.name + "\n";
      for (const std::string& s : c.settings) rewritten += s + "\n";
      rewritten += "--- dump\n" + outcome.dump + "\n";
    }
    if (update && allHold) std::ofstream(entry.path()) << rewritten;
  }
}

// The failures CheckFolder reports over `folder`, caught rather than failing
// the test.
std::vector<std::string> FailuresOver(const std::filesystem::path& folder, bool update) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    int total = 0;
    CheckFolder(folder, update, total);
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) failures.emplace_back(results.GetTestPartResult(i).message());
  return failures;
}

bool AnyContains(const std::vector<std::string>& texts, std::string_view part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// A case of one Persian word on a line, with a property and a dump of its own.
std::string OneWordCase(const std::string& property, const std::string& dump) {
  return "# one word\n=== one word on one line\ntext {دانش}\nexpect: " + property + "\n--- dump\n" + dump + "\n";
}

}  // namespace

TEST(LayoutCases, EveryCaseLaysOutAsItsDump) {
  const bool update = std::getenv("TAVELON_UPDATE_LAYOUT_CASES") != nullptr;
  int total = 0;
  CheckFolder(TAVELON_VIEW_CASES, update, total);
  EXPECT_GT(total, 0) << "no layout cases in " << TAVELON_VIEW_CASES;
}

// An update rewrites a stale dump and keeps the case's property as it stands.
TEST(LayoutCases, AnUpdateRewritesTheDumpAndKeepsTheProperties) {
  testing_support::ScratchFolder folder;
  const std::string file = folder.Write("one.cases", OneWordCase("line 0 0 reads {دانش}", "stale"));
  EXPECT_TRUE(FailuresOver(folder.Path(), true).empty());
  const std::string updated = testing_support::ScratchFolder::Read(file);
  EXPECT_NE(updated.find("expect: line 0 0 reads {دانش}\n--- dump\nparag 0 language 0"), std::string::npos) << updated;
  EXPECT_EQ(updated.find("stale"), std::string::npos);
  EXPECT_TRUE(FailuresOver(folder.Path(), false).empty()) << "the rewritten dump is the engine's";
}

// A property that no longer holds fails the update, which then writes
// nothing; so does a case that states none.
TEST(LayoutCases, AnUpdateRefusesACaseWhosePropertyNoLongerHolds) {
  struct Row {
    const char* what;
    std::string file;
    const char* failure;
  } rows[] = {
      {"a word the line lacks", OneWordCase("line 0 0 reads {خرد}", "stale"),
       "no longer holds: expect: line 0 0 reads"},
      {"two lines where there is one", OneWordCase("lines 2", "stale"), "there are 1 lines"},
      {"a stretched letter on an unjustified line", OneWordCase("line 0 0 kashida 2", "stale"),
       "the stretched entries are none"},
      {"no property", "=== one word\ntext {دانش}\n--- dump\nstale\n", "states no property"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::ScratchFolder folder;
    const std::string file = folder.Write("one.cases", row.file);
    EXPECT_TRUE(AnyContains(FailuresOver(folder.Path(), true), row.failure));
    EXPECT_EQ(testing_support::ScratchFolder::Read(file), row.file) << "the file is left as it was";
  }
}
