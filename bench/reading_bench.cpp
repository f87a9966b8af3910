// Reading with the real book view page, fonts and headless screen: the
// program's main window over the sample library, then over a library
// whose book 0 is long (built with the library builder, eight volumes of
// composed Persian text). Times opening a book to its first painted page
// (cold: never shown in the run; warm: shown before), turning pages with
// Page Down through the long book, keeping the reading place in a profile
// file once the turns settle (and looking when nothing changed), a page
// turn that comes as the place is kept (on a quiet disk, then beside a
// writer filling it), a jump to
// its last page, opening the footnote pane and the full-screen reader, and
// gives the memory after visiting all 75 books of the sample library.
// Then the same long text as the first commentary of a base text: a click
// on a commentary mark in the text-and-commentary page until the
// commentary is painted at the linked word, deep in the long book.
//
//   reading_bench [--paragraphs N] [--pages N]
//
// Each timing runs from the injected input until the queue is empty again
// (laid out and painted), or until the reader's own loop goes idle.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "benchbook.h"
#include "controls/controlwindows.h"
#include "data/kxtavlinfo.h"
#include "edit/editwindows.h"
#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingprobe.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "pages/reading/sharhlinks.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelapp.h"
#include "shell/kxtaveldlg.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "shell/shellservices.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"
#include "view/viewwindows.h"

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;
using namespace platform;

namespace {

double Since(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void PrintSeries(const char* what, const std::vector<double>& ms) {
  if (ms.empty()) return;
  std::printf("%-44s %6zu  median %7.3f ms  95th %7.3f ms  worst %7.3f ms\n", what, ms.size(), Percentile(ms, 0.5),
              Percentile(ms, 0.95), *std::max_element(ms.begin(), ms.end()));
}

long RssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void Press(int vk, bool ctrl = false) {
  if (ctrl) InjectKey(VK_CONTROL, true);
  InjectKeyPress(vk);
  if (ctrl) InjectKey(VK_CONTROL, false);
}

// The program's main window over `library`, run by `steps`: each runs at
// an idle moment of whatever loop is running, after the start-up.
class Session {
 public:
  // `profileFile`: the profile is a file of the session's own, as a
  // user's is, rather than kept in memory.
  explicit Session(const std::string& library, bool commentaryPage = false, bool profileFile = false) {
    ResetWindowSystem();
    Screen::Get().SetSize(1024, 768);
    SetAppProfile(profileFile ? std::make_unique<Profile>(ProfileFile()) : std::make_unique<Profile>());
    AppProfile().WriteString("Setup", "ReSearchPath", (research_ / "research").string());
    toolkit::ClearWindowFactories();
    toolkit::RegisterToolkitWindows();
    view::RegisterViewWindows();
    controls::RegisterControlWindows();
    edit::RegisterEditWindows();
    toolkit::Services::Get() = {};
    shell::ShellServices::Install();
    shell::Parts& parts = shell::Parts::Get();
    parts = {};
    parts.makePage = [commentaryPage](int index, KxBaseDlg& host, KxTab& strip,
                                      KxItemBank& bank) -> std::unique_ptr<shell::HostPage> {
      if (index == 0) return std::make_unique<KxTavelView>(host, &strip, &bank);
      if (index == 2 && commentaryPage) return std::make_unique<KxMatnSharh>(host, &strip, &bank);
      return nullptr;
    };
    main_ = std::make_unique<KxTavelDlg>(KxTavelDlg::Options{library, foundation::Language::English});
  }
  ~Session() {
    main_.reset();
    shell::Parts::Get() = {};
    toolkit::Services::Get() = {};
    shell::ShellServices::Uninstall();
    toolkit::ClearWindowFactories();
    ResetWindowSystem();
    fs::remove_all(research_);
  }
  std::string Error() const { return main_->StartError(); }

  bool Run(std::vector<std::function<void()>> steps) {
    std::size_t next = 0;
    SetIdleHandler([&] {
      if (main_->IsStarting()) {
        const int wait = IdleWaitMs();
        if (wait < 0) return false;
        Clock::Advance(static_cast<std::uint32_t>(wait));
        return true;
      }
      if (next < steps.size()) {
        steps[next++]();
        return true;
      }
      return false;
    });
    SetPreTranslateHook(KxTavelApp::PreTranslateMessage);
    main_->Run();
    SetPreTranslateHook(nullptr);
    SetIdleHandler(nullptr);
    return next == steps.size();
  }

  KxBaseDlg* Host() const { return main_->PageHost(); }
  // A profile file of the session's own.
  std::string ProfileFile() const { return (research_ / "Tavelon.profile").string(); }
  KxTavelView* Page() const {
    KxBaseDlg* host = main_->PageHost();
    return host && host->IsAlive() ? static_cast<KxTavelView*>(host->PageAt(0)) : nullptr;
  }
  KxMatnSharh* Commentary() const {
    KxBaseDlg* host = main_->PageHost();
    return host && host->IsAlive() ? dynamic_cast<KxMatnSharh*>(host->PageAt(2)) : nullptr;
  }

 private:
  fs::path research_ = fs::temp_directory_path() / ("tavelon-reading-bench-" + std::to_string(::getpid()));
  std::unique_ptr<KxTavelDlg> main_;
};

// The caret's global paragraph.
std::int32_t CaretParag(KxTavelView* page) {
  KxTavlInfo* provider = shell::Program::Get().provider;
  KxTabView* view = page ? page->ActiveView() : nullptr;
  return view && provider ? provider->GetBookFirstParag(page->CurrentBook()) + view->GetCaretParagNo() : -1;
}

// The active view's first visible line as one number that grows down the
// book.
long TopOf(KxTavelView* page) {
  KxView* view = page && page->ActiveView() ? page->ActiveView()->View() : nullptr;
  if (!view || view->Data().GetLineCount() == 0) return -1;
  const KxLineInfo& line = view->Data().GetLineInfo(view->Engine().GetFirstVisLine());
  return static_cast<long>(line.parag) * 100000 + line.lineNo;
}

// Opens book `book` and waits until it is painted.
double OpenBook(KxTavelView* page, int book) {
  const auto start = BenchClock::now();
  page->SelectBook(book, 0);
  PumpUntilIdle();
  Screen::Get().Composite();
  return Since(start);
}

// How many times the reading place is kept after a page turn, and how many
// page turns come as it is kept, on each disk.
constexpr int kKeeps = 50;
constexpr int kSettledTurns = 100;

// Keeps the disk busy while it lives, as a copy or a download does: a file
// beside the profile filled a megabyte at a time, synced every eight, and
// begun again at 512 MB.
class BusyDisk {
 public:
  explicit BusyDisk(std::string path) : path_(std::move(path)), thread_([this] { Fill(); }) {}
  ~BusyDisk() {
    stop_ = true;
    thread_.join();
    ::unlink(path_.c_str());
  }
  BusyDisk(const BusyDisk&) = delete;
  BusyDisk& operator=(const BusyDisk&) = delete;
  // Megabytes written so far.
  long Megabytes() const { return megabytes_; }

 private:
  void Fill() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string chunk(1 << 20, 'x');
    for (long inFile = 0; !stop_;) {
      if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
      ++megabytes_;
      if (++inFile % 8 == 0) ::fdatasync(fd);
      if (inFile == 512) {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) break;
        inFile = 0;
      }
    }
    ::close(fd);
  }

  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<long> megabytes_{0};
  std::thread thread_;
};

struct Figures {
  std::vector<double> cold, warm, turns, jump, pane, reader, commentary, marks, keeps, unchanged, settledQuiet,
      settledBusy;
  long busyMegabytes = 0;
  double busySeconds = 0;
  long rssStart = 0, rssAfterBooks = 0;
};

// Over the sample library: every book opened twice, the pane and the
// reader opened a few times, and the memory after all 75.
bool SampleRun(Figures& f) {
  Session s(TAVELON_LIBRARY_DIR);
  if (!s.Error().empty()) {
    std::fprintf(stderr, "reading_bench: %s\n", s.Error().c_str());
    return false;
  }
  BenchClock::time_point readerStart;
  int readers = 0;
  std::vector<std::function<void()>> steps = {
      [&] { Press('L'); },
      [&] {
        f.rssStart = RssKb();
        for (int b = 1; b < KxTavelView::kBooks; ++b) f.cold.push_back(OpenBook(s.Page(), b));
        f.rssAfterBooks = RssKb();
        for (int b = 0; b < KxTavelView::kBooks; ++b) f.warm.push_back(OpenBook(s.Page(), b));
      },
  };
  // The footnote pane: a mark of a book clicked, the pane closed again.
  for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    steps.push_back([&s, &f, b] {
      OpenBook(s.Page(), b);
      s.Page()->ActiveView()->GetWindow()->SetFocus();
      for (int i = 0; i < 4; ++i) {
        const POINT mark = pages::probe::FindLink(s.Page()->ActiveView());
        if (mark.x >= 0) {
          const auto start = BenchClock::now();
          InjectClick(mark);
          PumpUntilIdle();
          Screen::Get().Composite();
          if (s.Page()->FootnoteState() == 1) f.pane.push_back(Since(start));
          Press('C', true);
          PumpUntilIdle();
          return;
        }
        Press(VK_NEXT);
        PumpUntilIdle();
      }
    });
  }
  // A mark set on a line after another: the time runs until the book's
  // marks file holds it (replaced and synced) and the screen is painted.
  steps.push_back([&s, &f] {
    OpenBook(s.Page(), 3);
    s.Page()->ActiveView()->GetWindow()->SetFocus();
    for (int i = 0; i < 20; ++i) {
      Press(VK_DOWN);
      PumpUntilIdle();
      const auto start = BenchClock::now();
      Press(VK_F2, true);
      PumpUntilIdle();
      Screen::Get().Composite();
      f.marks.push_back(Since(start));
    }
  });
  // The reader: its loop's first idle moment ends the timing.
  for (int i = 0; i < 10; ++i) {
    steps.push_back([&] {
      readerStart = BenchClock::now();
      Press(VK_F5, true);
    });
    steps.push_back([&] {
      Screen::Get().Composite();
      f.reader.push_back(Since(readerStart));
      ++readers;
      Press(VK_ESCAPE);
    });
  }
  steps.push_back([] { Press(VK_ESCAPE); });
  steps.push_back([] {});
  return s.Run(steps) && readers == 10;
}

// Over the long book: opening it, turning `pages` pages, a jump to the
// end.
bool LongRun(const std::string& library, int pages, Figures& f, std::int32_t& paragraphs) {
  Session s(library, false, true);
  if (!s.Error().empty()) {
    std::fprintf(stderr, "reading_bench: %s\n", s.Error().c_str());
    return false;
  }
  // The page opens on another book, so that book 0's first showing is
  // timed.
  AppProfile().WriteInt("View Page", "Curent Book", 1);
  bool turned = true;
  const bool ran = s.Run({
      [&] { Press('L'); },
      [&] {
        KxTavlInfo* provider = shell::Program::Get().provider;
        paragraphs = provider->GetBookParagEnd(0) - provider->GetBookFirstParag(0);
        f.cold.push_back(OpenBook(s.Page(), 0));
        OpenBook(s.Page(), 1);
        f.warm.push_back(OpenBook(s.Page(), 0));
        s.Page()->ActiveView()->GetWindow()->SetFocus();
        for (int i = 0; i < pages; ++i) {
          const long before = TopOf(s.Page());
          const auto start = BenchClock::now();
          Press(VK_NEXT);
          PumpUntilIdle();
          Screen::Get().Composite();
          f.turns.push_back(Since(start));
          if (TopOf(s.Page()) == before) {
            turned = false;
            break;
          }
        }
        // What the page host's timer does once page turns settle: every
        // page and item writes its place into the profile file.
        for (int i = 0; i < kKeeps; ++i) {
          Press(VK_NEXT);
          PumpUntilIdle();
          auto start = BenchClock::now();
          s.Host()->KeepPlaces();
          f.keeps.push_back(Since(start));
          // Again at once: nothing changed, nothing is written.
          start = BenchClock::now();
          s.Host()->KeepPlaces();
          f.unchanged.push_back(Since(start));
        }
        // The reader rested and presses the next key as the host's timer
        // fires: the key waits for what the timer does on the interface's
        // thread. Timed from the timer's due moment (the key pressed then)
        // until the turned page is painted.
        auto turnsAsThePlaceIsKept = [&](std::vector<double>& into) {
          for (int i = 0; i < kSettledTurns; ++i) {
            Press(VK_NEXT);
            PumpUntilIdle();
            Clock::Advance(KxBaseDlg::kKeepPlaceAfterMs + 1);
            const auto start = BenchClock::now();
            PumpUntilIdle();
            Press(VK_NEXT);
            PumpUntilIdle();
            Screen::Get().Composite();
            into.push_back(Since(start));
          }
        };
        turnsAsThePlaceIsKept(f.settledQuiet);
        {
          const BusyDisk busy(s.ProfileFile() + ".filler");
          const auto start = BenchClock::now();
          turnsAsThePlaceIsKept(f.settledBusy);
          f.busySeconds = Since(start) / 1000;
          f.busyMegabytes = busy.Megabytes();
        }
        for (int i = 0; i < 5; ++i) {
          Press(VK_HOME, true);
          PumpUntilIdle();
          const auto start = BenchClock::now();
          Press(VK_END, true);
          PumpUntilIdle();
          Screen::Get().Composite();
          f.jump.push_back(Since(start));
        }
        const std::int32_t last = CaretParag(s.Page());
        if (last < provider->GetBookParagEnd(0) - 3) turned = false;
      },
      [&] { Press(VK_ESCAPE); },
      [] {},
  });
  if (!ran || !turned)
    std::fprintf(stderr, "reading_bench: ran %d, turned %d, %zu turns, at %d of %d\n", ran, turned, f.turns.size(),
                 CaretParag(s.Page()), paragraphs);
  return ran && turned;
}

// The screen point of commentary mark `sense` in a view; (-1, -1) when the
// view does not show it.
POINT FindCommentaryMark(KxTabView* view, std::int32_t sense) {
  Window* text = pages::probe::TextWindow(view);
  KxView* window = view ? view->View() : nullptr;
  if (!text || !window) return {-1, -1};
  const RECT r = text->GetClientRect();
  for (int y = 0; y < r.Height(); y += 2)
    for (int x = 0; x < r.Width(); x += 2) {
      std::int32_t kind = 0, id = 0;
      if (window->Data().HitTestSense(x, y, kind, id) && kind == KxRectSense::kLink && id == sense) {
        POINT p{x + 1, y + 3};
        text->ClientToScreen(p);
        return p;
      }
    }
  return {-1, -1};
}

// Over the long book as a commentary: each base paragraph's mark clicked
// in turn, from the view's top, timed until the commentary is painted at
// its passage (the volumes' ends, deep in the book).
bool CommentaryRun(const std::string& library, Figures& f) {
  Session s(library, true);
  if (!s.Error().empty()) {
    std::fprintf(stderr, "reading_bench: %s\n", s.Error().c_str());
    return false;
  }
  int shown = 0, clicks = 0;
  const bool ran = s.Run({
      [&] { Press('L'); },
      [&] {
        InjectKey(VK_MENU, true);
        InjectKeyPress('3');
        InjectKey(VK_MENU, false);
      },
      [&] {
        KxMatnSharh* page = s.Commentary();
        KxTavlInfo* provider = shell::Program::Get().provider;
        if (!page) return;
        for (int round = 0; round < 3; ++round)
          for (std::int32_t n = 0; n < kLongCommentaryLinks; ++n) {
            page->BaseView()->GoTo(n, 0, true);
            PumpUntilIdle();
            Screen::Get().Composite();
            const POINT mark = FindCommentaryMark(page->BaseView(), n | 0x40000000);
            if (mark.x < 0) continue;
            ++clicks;
            const auto start = BenchClock::now();
            InjectClick(mark);
            PumpUntilIdle();
            Screen::Get().Composite();
            f.commentary.push_back(Since(start));
            const pages::SharhLink& link = page->LinkSlot(0);
            if (page->Slot() == 0 && !link.IsEmpty() &&
                provider->GetBookFirstParag(kLongCommentary) + page->CommentaryView()->GetCaretParagNo() == link.parag)
              ++shown;
          }
      },
      [&] { Press(VK_ESCAPE); },
      [] {},
  });
  if (!ran || clicks == 0 || shown != clicks)
    std::fprintf(stderr, "reading_bench: commentary: ran %d, %d clicks, %d shown at their word\n", ran, clicks, shown);
  return ran && clicks > 0 && shown == clicks;
}

}  // namespace

int main(int argc, char** argv) {
  int paragraphs = 40000, pages = 2000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--paragraphs") && i + 1 < argc) {
      paragraphs = std::max(8, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--pages") && i + 1 < argc) {
      pages = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: reading_bench [--paragraphs N] [--pages N]\n");
      return 2;
    }
  }
  Figures sample, large;
  if (!SampleRun(sample)) {
    std::fprintf(stderr, "reading_bench: the run over the sample library did not finish\n");
    return 1;
  }
  // The long book's library: the builder's files, the sample's fonts and
  // skins beside them.
  const fs::path folder = fs::temp_directory_path() / ("tavelon-reading-bench-library-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  const auto buildStart = BenchClock::now();
  if (!BuildLongBook(folder, paragraphs, error)) {
    std::fprintf(stderr, "reading_bench: the long book could not be built: %s\n", error.c_str());
    fs::remove_all(folder);
    return 1;
  }
  const double built = Since(buildStart) / 1000;
  for (const auto& entry : fs::directory_iterator(fs::path(TAVELON_LIBRARY_DIR) / "DATA"))
    if (!fs::exists(folder / "DATA" / entry.path().filename()))
      fs::create_symlink(entry.path(), folder / "DATA" / entry.path().filename());
  std::int32_t longParagraphs = 0;
  const bool ok = LongRun(folder.string(), pages, large, longParagraphs);
  fs::remove_all(folder);
  if (!ok) {
    std::fprintf(stderr, "reading_bench: the run over the long book did not finish\n");
    return 1;
  }

  // The same long text as a commentary, in a library of its own.
  const fs::path commentaryFolder =
      fs::temp_directory_path() / ("tavelon-reading-bench-commentary-" + std::to_string(::getpid()));
  fs::remove_all(commentaryFolder);
  fs::create_directories(commentaryFolder);
  if (!BuildLongCommentary(commentaryFolder, paragraphs, error)) {
    std::fprintf(stderr, "reading_bench: the long commentary could not be built: %s\n", error.c_str());
    fs::remove_all(commentaryFolder);
    return 1;
  }
  for (const auto& entry : fs::directory_iterator(fs::path(TAVELON_LIBRARY_DIR) / "DATA"))
    if (!fs::exists(commentaryFolder / "DATA" / entry.path().filename()))
      fs::create_symlink(entry.path(), commentaryFolder / "DATA" / entry.path().filename());
  const bool commentaryOk = CommentaryRun(commentaryFolder.string(), large);
  fs::remove_all(commentaryFolder);
  if (!commentaryOk) {
    std::fprintf(stderr, "reading_bench: the run over the long commentary did not finish\n");
    return 1;
  }

  std::printf("reading_bench: the sample library; a long book of %d paragraphs (built in %.1f s); 1024x768\n",
              longParagraphs, built);
  PrintSeries("open a book, first time (sample)", sample.cold);
  PrintSeries("open a book, again (sample)", sample.warm);
  PrintSeries("open the long book, first time", large.cold);
  PrintSeries("open the long book, again", large.warm);
  PrintSeries("page turn, Page Down (long book)", large.turns);
  PrintSeries("reading place kept, profile file written", large.keeps);
  PrintSeries("reading place looked at, nothing changed", large.unchanged);
  PrintSeries("page turn as the place is kept, quiet disk", large.settledQuiet);
  PrintSeries("page turn as the place is kept, busy disk", large.settledBusy);
  std::printf("the busy disk: %ld MB written beside the profile in %.1f s\n", large.busyMegabytes, large.busySeconds);
  PrintSeries("jump to the last page, Ctrl+End (long book)", large.jump);
  PrintSeries("open the footnote pane (click on a mark)", sample.pane);
  PrintSeries("open the full-screen reader (Ctrl+F5)", sample.reader);
  PrintSeries("set a mark, its file written (Ctrl+F2)", sample.marks);
  PrintSeries("commentary at its word (click, long book)", large.commentary);
  std::printf("memory: %ld KB resident with the page open, %ld KB after visiting all 75 books\n", sample.rssStart,
              sample.rssAfterBooks);
  return 0;
}
