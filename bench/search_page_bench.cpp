// search_page_bench: the search page as a user meets it, headless, on the
// real clock. For each query class of search_bench, over the whole library
// and over five books: from Enter in the query edit to the first screen of
// hits composited, and to the last hit; beside it the engine alone on the
// same parsed query. The page's cost over the engine (the query's
// conversion, the hit lists, painting) is the difference.
//
//   search_page_bench [--library DIR] [--words N]
//
// The sample library by default; --words N writes a library of about N
// words (bench/benchlibrary) and runs over it. Exit 1 when the page's hits
// differ from the engine's. The last line: "first screen: slowest N ms (class)".
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "benchlibrary.h"
#include "chords.h"
#include "controls/controlwindows.h"
#include "controls/kxlistbox.h"
#include "toolkit/kxtablistbox.h"
#include "convert/kxconvrt.h"
#include "data/kxqwildcard.h"
#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "edit/editwindows.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphcollation.h"
#include "pages/search/kxtavelsearch.h"
#include "pages/search/querytext.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "programpages.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelapp.h"
#include "shell/kxtaveldlg.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "shell/shellservices.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"
#include "view/viewwindows.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct QueryClass {
  std::string name;
  std::vector<std::string> words;  // stored words
  std::string join;                // the operator glyph between them
  bool wildcard = false;           // words[0] is a prefix: expanded into group 1
};

struct Result {
  std::string name;
  double firstScreen = 0, lastHit = 0, engine = 0;
  int hits = 0;
  bool same = true;
  std::string refused;  // the parser's message
};

class Bench {
 public:
  // Measures the queries of `classes`; with none, only picks them (Picked).
  Bench(std::string library, std::vector<QueryClass> classes)
      : library_(std::move(library)), classes_(std::move(classes)), picking_(classes_.empty()) {}
  int Run();
  const std::vector<QueryClass>& Picked() const { return classes_; }

 private:
  KxTavelSearch* Page() const { return dynamic_cast<KxTavelSearch*>(main_->PageHost()->PageAt(1)); }
  std::vector<QueryClass> Classes();
  Result Measure(const QueryClass& q, const std::string& label);
  void PumpUntil(const std::function<bool()>& done) {
    while (!done())
      if (!PumpMessage()) Clock::now();  // nothing due yet: the real clock moves on
  }

  std::string library_;
  std::vector<QueryClass> classes_;
  bool picking_ = false;
  std::unique_ptr<KxTavelDlg> main_;
  std::vector<Result> results_;
  double filterMs_ = 0;  // the word list's filter after the change to five books
  double walkMs_ = 0;    // the same walk over the books masks alone
  // From the main window's creation over the library to the first screen of
  // the first query's hits: the program's work on the real clock (the
  // start-up's timed waits, the splash's, pass on the virtual clock).
  Clock::time_point openedAt_{};
  double openToFirstScreen_ = -1;
  long residentKb_ = 0, peakKb_ = 0, anonKb_ = 0, fileKb_ = 0;
  // At the main screen, composed: resident memory and the program's own.
  long mainResidentKb_ = 0, mainAnonKb_ = 0;
  // Page faults (minor) from the main window's creation to the main
  // screen, to the first screen of hits and to every page shown.
  long faultsAtStart_ = 0, faultsAtMain_ = 0, faultsAtFirstScreen_ = 0, faultsAtPages_ = 0;
  int filterTicks_ = 0;  // the filter's slices, each a message to the list
};

long MinorFaults() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return use.ru_minflt;
}

// A line of /proc/self/status in kB (VmRSS: now, VmHWM: the peak).
long StatusKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, std::strlen(field)) == 0) kb = std::atol(line + std::strlen(field));
  std::fclose(f);
  return kb;
}

// The query edit's text for stored words as SetText takes it: the edit
// keeps right-to-left text in the order on the screen, so each word's
// display glyphs (the converter gives them in reading order) go reversed;
// the edit gives the reading order back (GetTextAs), as the page reads it.
std::string Typed(const std::vector<std::string>& words, const std::string& join) {
  std::string typed;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string display = KxConverter::Program().Convert(words[i], foundation::kCodeDisplay);
    std::reverse(display.begin(), display.end());
    typed += (i ? join : "") + display;
  }
  return typed;
}

std::vector<QueryClass> Bench::Classes() {
  // Words of the text index by their number of postings, most first; only
  // words a user can type back (their display form parses to the word).
  KxWordsList& words = *Page()->Words(0);
  KxTavlInfo& provider = *shell::Program::Get().provider;
  std::vector<std::pair<std::int64_t, std::int32_t>> ranked;
  for (std::int32_t r = 0; r < words.GetRecordCount(); ++r) {
    const char* key = words.GetKey(r);
    if (!key || std::strlen(key) < 2 || static_cast<unsigned char>(key[0]) < 0x80) continue;
    ranked.emplace_back(words.GetPostingCount(r), r);
  }
  std::sort(ranked.rbegin(), ranked.rend());
  provider.SetWordList(&words, 1);
  // Each rank stands for its own word: the first word from that rank on
  // that types back and that no other rank took. (Many words can fail to
  // type back one after the other; taking the next that does for each rank
  // made ranks 0 to 50 one word.)
  KxTabEdit& edit = *Page()->QueryEdit();
  std::map<std::size_t, std::string> byRank;
  std::set<std::string> taken;
  auto word = [&](std::size_t rank) {
    if (const auto it = byRank.find(rank); it != byRank.end()) return it->second;
    for (std::size_t i = std::min(rank, ranked.size() - 1); i < ranked.size(); ++i) {
      const std::string w = words.GetKey(ranked[i].second);
      if (taken.count(w)) continue;
      // Through the edit, as the page reads a query: the word must reach
      // the parser as itself. (Parsed from the screen order, each word
      // reached the parser backwards and was taken only when its mirror
      // happened to be a word of the library: ranks 0 to 77 became rank 78.)
      edit.SetText(Typed({w}, "").c_str());
      const std::string parsed = pages::ParserQuery(edit.GetTextAs(foundation::Language::Arabic));
      if (glyph::FoldKey(parsed) != glyph::FoldKey(w)) continue;
      KxSrhParag probe(&provider, &words, 0, provider.GetUnitCount() - 1, 0);
      if (!probe.SetQuery(parsed.c_str()) || !probe.SearchNext()) continue;
      if (i != rank) std::printf("rank %zu: the word of rank %zu\n", rank, i);
      taken.insert(w);
      return byRank[rank] = w;
    }
    return std::string();
  };
  const std::size_t rare = ranked.size() * 3 / 4;
  return {
      {"rare word", {word(rare)}, ""},
      {"common word", {word(2)}, ""},
      {"AND, two rare", {word(rare / 3), word(rare / 2)}, "\xd1"},
      {"AND, two common", {word(1), word(4)}, "\xd1"},
      {"OR of three", {word(20), word(40), word(80)}, "\xd2"},
      {"phrase of two", {word(0), word(1)}, "\xd4"},
      // AND NOT: SetText reads a run of signs between right-to-left words
      // as a left-to-right run (typed one by one they keep their order).
      {"NOT", {word(10), word(3)}, "\xd6\xd1"},
      {"wildcard", {word(50).substr(0, 2)}, "", true},
  };
}

void PutText(std::string& out, const std::string& text) {
  const std::uint32_t n = static_cast<std::uint32_t>(text.size());
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out += text;
}

bool GetText(const std::string& in, std::size_t& at, std::string& text) {
  std::uint32_t n = 0;
  if (in.size() - at < sizeof n) return false;
  std::memcpy(&n, in.data() + at, sizeof n);
  at += sizeof n;
  if (in.size() - at < n) return false;
  text = in.substr(at, n);
  at += n;
  return true;
}

// The query words are picked in a child process, before the measured
// program starts: ranking every word reads the whole words file and
// probing each pick reads its postings, which a user's searches never do.
// The child opens the program on the library as the measured run does and
// picks through its search page. (Forked from the measured program just
// before its first query, the child's copy-on-write pages made the parent
// fault on every page it wrote afterwards, inside the timed queries.)
// False when the child failed.
bool PickApart(const std::string& library, std::vector<QueryClass>& classes) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(fds[0]);
    Bench picker(library, {});
    if (picker.Run() != 0) _exit(2);
    std::string out;
    for (const QueryClass& q : picker.Picked()) {
      PutText(out, q.name);
      PutText(out, std::to_string(q.words.size()));
      for (const std::string& w : q.words) PutText(out, w);
      PutText(out, q.join);
      PutText(out, q.wildcard ? "1" : "0");
    }
    std::fflush(stdout);
    for (std::size_t at = 0; at < out.size();) {
      const ssize_t n = ::write(fds[1], out.data() + at, out.size() - at);
      if (n <= 0) _exit(2);
      at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ::close(fds[1]);
  std::string in;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  classes.clear();
  for (std::size_t at = 0; at < in.size();) {
    QueryClass q;
    std::string count, flag;
    if (!GetText(in, at, q.name) || !GetText(in, at, count)) return false;
    q.words.resize(std::strtoul(count.c_str(), nullptr, 10));
    for (std::string& w : q.words)
      if (!GetText(in, at, w)) return false;
    if (!GetText(in, at, q.join) || !GetText(in, at, flag)) return false;
    q.wildcard = flag == "1";
    classes.push_back(std::move(q));
  }
  return !classes.empty();
}

// A class whose words repeat, or two classes of the same words, measure
// less than their names say: the message naming them, or nothing.
std::string SameWords(const std::vector<QueryClass>& classes) {
  std::map<std::vector<std::string>, std::string> seen;
  for (const QueryClass& q : classes) {
    std::vector<std::string> words = q.words;
    std::sort(words.begin(), words.end());
    if (words.empty() || words.front().empty()) return "\"" + q.name + "\" found no word to query";
    if (std::adjacent_find(words.begin(), words.end()) != words.end()) return "\"" + q.name + "\" repeats a word";
    if (const auto [it, fresh] = seen.emplace(words, q.name); !fresh)
      return "\"" + q.name + "\" and \"" + it->second + "\" query the same words";
  }
  return {};
}

Result Bench::Measure(const QueryClass& q, const std::string& label) {
  KxTavelSearch& page = *Page();
  KxTavlInfo& provider = *shell::Program::Get().provider;
  // The query as the edit holds it: screen glyphs, the operators between.
  std::vector<std::string> pieces;
  if (q.wildcard) {
    auto* group = dynamic_cast<KxQWildCard*>(main_->PageHost()->WildCards()[0]);
    group->Start((q.words[0] + "*").c_str(), false);
    while (group->Step({})) {}
    group->SelectAll();  // every word of the group ticked
    pieces = {"1"};
  } else {
    for (std::size_t i = 0; i < q.words.size(); ++i) {
      if (i) pieces.push_back(q.join);
      pieces.push_back(Typed({q.words[i]}, ""));
    }
  }
  // The edit takes the text in reading order.
  std::string reading;
  for (const std::string& piece : pieces) reading += piece;
  page.QueryEdit()->SetText(reading.c_str());
  PumpUntil([] { return !FindWindowToPaint(); });
  Result r;
  r.name = label;
  const int before = page.SliceCount();
  const auto t0 = Clock::now();
  page.StartSearch(0);
  // The first screen: the first slice's rows painted, or the end's.
  PumpUntil([&] { return page.SliceCount() > before || !page.IsSearchRunning(); });
  PumpUntil([] { return !FindWindowToPaint(); });
  Screen::Get().Composite();
  r.firstScreen = Ms(t0, Clock::now());
  if (openToFirstScreen_ < 0) {
    openToFirstScreen_ = Ms(openedAt_, Clock::now());
    faultsAtFirstScreen_ = MinorFaults() - faultsAtStart_;
  }
  PumpUntil([&] { return !page.IsSearchRunning(); });
  PumpUntil([] { return !FindWindowToPaint(); });
  r.lastHit = Ms(t0, Clock::now());
  KxAppSrhParag& hits = *page.Search(0);
  r.hits = hits.GetHitCount();
  // The engine alone, on the query the page parsed.
  const auto e0 = Clock::now();
  KxSrhParag engine(&provider, page.Words(0), 0, provider.GetUnitCount() - 1, 0);
  if (engine.SetQuery(page.ParsedQuery().c_str())) {
    while (engine.SearchNext()) {}
  } else {
    std::int32_t offset = 0;
    r.refused = engine.GetErrorText(offset, 20, false);
  }
  r.engine = Ms(e0, Clock::now());
  r.same = engine.GetHitCount() == hits.GetHitCount();
  for (std::int32_t i = 0; r.same && i < hits.GetHitCount(); ++i) r.same = engine.GetHitUnit(i) == hits.GetHitUnit(i);
  return r;
}

int Bench::Run() {
  Screen::Get().SetSize(1024, 768);
  const fs::path home = fs::temp_directory_path() / ("tavelon-search-page-bench-" + std::to_string(::getpid()));
  fs::create_directories(home / "research");
  SetAppProfile(std::make_unique<Profile>());
  AppProfile().WriteString("Setup", "ReSearchPath", (home / "research").string());
  toolkit::RegisterToolkitWindows();
  view::RegisterViewWindows();
  controls::RegisterControlWindows();
  edit::RegisterEditWindows();
  shell::ShellServices::Install();
  shell::Parts::Get().makePage = MakeProgramPage;
  openedAt_ = Clock::now();
  faultsAtStart_ = MinorFaults();
  main_ = std::make_unique<KxTavelDlg>(KxTavelDlg::Options{library_, foundation::Language::English});
  if (!main_->StartError().empty()) {
    std::fprintf(stderr, "search_page_bench: %s\n", main_->StartError().c_str());
    return 2;
  }
  int code = 0;
  bool done = false;
  int step = 0;
  bool measuring = false;
  static constexpr std::array<char, 5> kVisits = {'1', '3', '4', '5', '2'};
  std::size_t visiting = kVisits.size() + 1;  // not yet
  SetIdleHandler([&] {
    // A message box (nothing found) while measuring: its loop ends at once.
    if (measuring) return false;
    if (main_->IsStarting()) {
      const int wait = IdleWaitMs();
      if (wait < 0) return false;
      platform::Clock::Advance(static_cast<std::uint32_t>(wait));
      return true;
    }
    if (done) return false;
    if (visiting < kVisits.size()) {
      // Every page shown once after the searches, then the memory read.
      InjectChord({kVisits[visiting++], false, true, false});
      return true;
    }
    if (visiting == kVisits.size() && step > 2) {
      Screen::Get().Composite();
      faultsAtPages_ = MinorFaults() - faultsAtStart_;
      residentKb_ = StatusKb("VmRSS:");
      peakKb_ = StatusKb("VmHWM:");
      anonKb_ = StatusKb("RssAnon:");
      fileKb_ = StatusKb("RssFile:");
      if (std::getenv("SMAPS"))
        std::system(("cat /proc/" + std::to_string(::getpid()) + "/smaps > /tmp/spb-smaps.txt").c_str());
      done = true;
      return false;
    }
    if (step == 0) {
      // The main screen, as a display would show it.
      Screen::Get().Composite();
      faultsAtMain_ = MinorFaults() - faultsAtStart_;
      mainResidentKb_ = StatusKb("VmRSS:");
      mainAnonKb_ = StatusKb("RssAnon:");
      InjectChord({'L', false, false, false});
    }
    if (step == 1) InjectChord({'2', false, true, false});
    if (step++ < 2) return true;
    // The page's slices and painting on the real clock from here on.
    const auto start = Clock::now();
    platform::Clock::SetSource([start] { return static_cast<std::uint32_t>(Ms(start, Clock::now())) + 1000000; });
    KxTavelSearch* page = Page();
    if (!page) {
      std::fprintf(stderr, "search_page_bench: the search page did not open\n");
      code = 2;
      done = true;
      return false;
    }
    if (picking_) {
      classes_ = Classes();
      done = true;
      return false;
    }
    measuring = true;
    const std::vector<QueryClass>& classes = classes_;
    for (int limited = 0; limited < 2; ++limited) {
      if (limited) {
        page->BookSet().ClearAll();
        for (std::uint32_t b : {3u, 17u, 30u, 48u, 66u}) page->BookSet().Set(b, true);
        // The word list's filter by the chosen books, which the page
        // waits for with its controls shut.
        const auto chosen = Clock::now();
        page->ApplyChosenDomain();
        PumpUntil([&] { return page->AreControlsEnabled(); });
        filterMs_ = Ms(chosen, Clock::now());
        if (auto* list = dynamic_cast<KxListBox*>(page->WordList(0)->GetWindow())) filterTicks_ = list->FilterSlices();
        // The same walk over the books masks alone, with no list to show.
        KxWordsList& words = *page->Words(0);
        std::string mask(10, '\0');
        for (std::uint32_t b : {3u, 17u, 30u, 48u, 66u}) mask[b / 8] = static_cast<char>(mask[b / 8] | (1 << (b % 8)));
        const auto walk = Clock::now();
        words.SetMask(mask);
        while (words.FilterStep({})) {}
        walkMs_ = Ms(walk, Clock::now());
      }
      for (const QueryClass& q : classes) results_.push_back(Measure(q, q.name + (limited ? ", 5 books" : "")));
    }
    measuring = false;
    visiting = 0;
    return true;
  });
  SetPreTranslateHook(KxTavelApp::PreTranslateMessage);
  main_->Run();
  SetPreTranslateHook(nullptr);
  SetIdleHandler(nullptr);
  platform::Clock::SetSource({});
  main_.reset();
  shell::Parts::Get() = {};
  fs::remove_all(home);
  if (code || picking_) return code;

  std::printf("%-26s %8s %12s %10s %10s %8s\n", "query", "hits", "first screen", "last hit", "engine", "page");
  const Result* slowest = nullptr;
  for (const Result& r : results_) {
    std::printf("%-26s %8d %9.1f ms %7.1f ms %7.1f ms %5.1f ms%s\n", r.name.c_str(), r.hits, r.firstScreen, r.lastHit,
                r.engine, std::max(0.0, r.lastHit - r.engine), r.same ? "" : "  HITS DIFFER");
    if (!r.refused.empty()) std::printf("  refused: %s\n", r.refused.c_str());
    if (!r.same) code = 1;
    if (!slowest || r.firstScreen > slowest->firstScreen) slowest = &r;
  }
  std::printf("word list filtered by 5 chosen books: %.1f ms in %d slices (the walk alone %.1f ms)\n", filterMs_,
              filterTicks_, walkMs_);
  if (!results_.empty())
    std::printf("from opening the library to the first screen of hits (%s): %.0f ms of the program's work\n",
                results_.front().name.c_str(), openToFirstScreen_);
  std::printf(
      "page faults from opening the library: %ld to the main screen, %ld to the first hits, %ld with every "
      "page shown\n",
      faultsAtMain_, faultsAtFirstScreen_, faultsAtPages_);
  std::printf("resident at the main screen: %.1f MB: %.1f MB the program's own\n", mainResidentKb_ / 1024.0,
              mainAnonKb_ / 1024.0);
  // The file part is pages of the library's mapped files, which the
  // kernel can drop at any time (the ranking of every word, which reads the
  // whole words file, ran in a child process).
  std::printf(
      "resident after the searches and every page shown: %.1f MB (peak %.1f MB): %.1f MB the program's own, "
      "%.1f MB pages of mapped files\n",
      residentKb_ / 1024.0, peakKb_ / 1024.0, anonKb_ / 1024.0, fileKb_ / 1024.0);
  if (slowest) std::printf("first screen: slowest %.0f ms (%s)\n", slowest->firstScreen, slowest->name.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = TAVELON_LIBRARY_DIR;
  std::uint64_t words = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc) {
      library = argv[++i];
    } else if (arg == "--words" && i + 1 < argc) {
      words = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: search_page_bench [--library DIR] [--words N]\n");
      return 2;
    }
  }
  if (words) {
    const fs::path folder = fs::temp_directory_path() / ("tavelon-bench-library-" + std::to_string(words));
    std::string error;
    // Written by a child process, so the memory the builder used is not
    // counted in the program's resident memory below.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      BenchLibraryTimes times;
      if (!WriteBenchLibrary(std::string(TAVELON_SOURCE_DIR) + "/library", TAVELON_LIBRARY_DIR, folder.string(), words,
                             error, &times)) {
        std::fprintf(stderr, "search_page_bench: %s\n", error.c_str());
        _exit(2);
      }
      std::printf(
          "library of %llu words: text generated in %.1f s, whole library builder %.1f s, index writer alone %.1f s "
          "(builder/writer %.2f)\n",
          static_cast<unsigned long long>(words), times.generate, times.builder, times.indexWriter,
          times.builder / times.indexWriter);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
    library = folder.string();
  }
  std::vector<QueryClass> classes;
  if (!PickApart(library, classes)) {
    std::fprintf(stderr, "search_page_bench: picking the query words failed\n");
    return 2;
  }
  if (const std::string error = SameWords(classes); !error.empty()) {
    std::fprintf(stderr, "search_page_bench: %s\n", error.c_str());
    return 1;
  }
  return Bench(library, std::move(classes)).Run();
}
