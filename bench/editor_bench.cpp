// The text editor on a long note: makes a note of library text (the
// sample books' paragraphs in the glyph encoding), loads it into an editor
// window on the headless screen, and times what a user does with it: keys
// typed at the start, the middle and the end, Backspace and Enter, pages
// painted and paged through, a width change, replace-all, save, select
// all alone and deleting everything (select all and delete); then a file
// of one word with no break in it. Each key is timed with the repaint it
// causes, and the look at what a file seems to be that every open takes.
//
//   editor_bench [--bytes N] [--fonts LIBRARY-FOLDER] [--keep-typing SECONDS] [--open-memory]
//
// The default note is 1 MB. --keep-typing types steadily (eight keys a
// second, on the real clock) for SECONDS into the note just opened while
// it is kept every ten seconds as unsaved notes are, by the program's notes
// document (pages::ShellNotesDocument: the text's digest, the facts in the
// store beside the profile and the plain copy written whole), once written
// between two keys (KeepUnsaved, as at the end) and once as the interval
// keeps (KeepUnsavedSoon: the text copied, the rest on the keeper's
// thread), and gives the longest wait of a key from when it was due to its
// frame painted, beside its parts: the latest wake for a key, the longest
// keep and the longest key with its paint. --open-memory gives only the
// memory of opening the note as a Windows 1256 file, as the notepad opens
// it (the text, its rows and what is kept of the file for a save in its
// form), in a process of its own: the resident memory it leaves beyond
// what the editor held before, and the most it held on the way.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "edit/editor/kxeditor.h"
#include "edit/editor/notesfilelook.h"
#include "foundation/glyphtext.h"
#include "foundation/libraryfontmanager.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "toolkit/toolkitservices.h"
#include "samplebooklines.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKeys = 1000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long MinorFaults() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return use.ru_minflt;
}

std::string MakeNote(std::size_t bytes) {
  const std::vector<std::string> lines = SampleBookLines();
  std::string note;
  for (std::size_t i = 0; note.size() < bytes && !lines.empty(); ++i) note += lines[i % lines.size()] + "\r\n";
  note.resize(std::min(note.size(), bytes));
  return note;
}

struct Figures {
  std::vector<std::pair<std::string, double>> rows;
  double slowestKey = 0;
  std::string slowestWhere;
  void Add(const std::string& what, double ms) { rows.emplace_back(what, ms); }
  void Key(const std::string& where, double ms) {
    if (ms > slowestKey) slowestKey = ms, slowestWhere = where;
  }
};

class Bench {
 public:
  explicit Bench(const std::string& fonts) : fonts_(fonts) {
    platform::ResetWindowSystem();
    platform::Screen::Get().SetSize(1024, 768);
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    toolkit::Services::Get().fonts = &fonts_;
    host_.Create("", "bench", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 800, 600}, nullptr);
    editor_.Create({0, 0, 640, 480}, &host_, 100);
    // The font's widths, now that the fonts are there.
    editor_.SetFontNumber(KxEditor::kDefaultFont);
    editor_.SetFocus();
    platform::PumpUntilIdle();
  }
  ~Bench() {
    editor_.DestroyWindow();
    host_.DestroyWindow();
    toolkit::Services::Get() = {};
  }

  KxEditor& Editor() { return editor_; }

  // One key with the painting it causes.
  double Key(int key) {
    const auto t = Clock::now();
    editor_.SendKey(key);
    platform::PumpUntilIdle();
    return Ms(Clock::now() - t);
  }
  // What a run of steady typing came to: the longest wait of a key from
  // when it was due to its frame painted, and the three things that wait
  // is made of, each at its longest: how late the typing woke for a key
  // (the machine's other work), a keep (what the keep itself held the
  // typing up), and a key alone with its paint.
  struct Typing {
    int keys = 0;
    double longestWait = 0, longestWake = 0, longestKeep = 0, longestKey = 0;
  };

  // Types for `seconds` at eight keys a second on the real clock, `keep`
  // called every ten seconds between two keys.
  Typing SteadyTyping(int seconds, const std::function<void()>& keep) {
    constexpr int kPerSecond = 8, kKeepEvery = 10 * kPerSecond;
    const std::string letters = ";jhf o,f ";
    const auto start = Clock::now();
    Typing typing;
    typing.keys = seconds * kPerSecond;
    for (int k = 0; k < typing.keys; ++k) {
      const auto due = start + std::chrono::milliseconds(1000 * k / kPerSecond);
      std::this_thread::sleep_until(due);
      typing.longestWake = std::max(typing.longestWake, Ms(Clock::now() - due));
      if (k > 0 && k % kKeepEvery == 0) typing.longestKeep = std::max(typing.longestKeep, Timed(keep));
      const auto key = Clock::now();
      editor_.SendKey(static_cast<unsigned char>(letters[static_cast<std::size_t>(k) % letters.size()]));
      platform::PumpUntilIdle();
      const auto painted = Clock::now();
      typing.longestKey = std::max(typing.longestKey, Ms(painted - key));
      typing.longestWait = std::max(typing.longestWait, Ms(painted - due));
    }
    return typing;
  }

  double KeyDown(int vk, bool ctrl = false) {
    if (ctrl) platform::InjectKey(platform::VK_CONTROL, true);
    platform::PumpUntilIdle();
    const double ms = Key(static_cast<int>(0x80000000u | static_cast<unsigned>(vk)));
    if (ctrl) platform::InjectKey(platform::VK_CONTROL, false);
    platform::PumpUntilIdle();
    return ms;
  }
  double Timed(const std::function<void()>& work) {
    const auto t = Clock::now();
    work();
    platform::PumpUntilIdle();
    return Ms(Clock::now() - t);
  }
  double Paint() {
    editor_.Invalidate(false);
    return Timed([] {});
  }

 private:
  foundation::LibraryFontManager fonts_;
  platform::Window host_;
  KxEditor editor_{nullptr, nullptr, false, false};
};

// Resident memory of this process now, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// An open of `path` (import `code`) in a child process of the editor
// emptied: the resident memory it leaves and the most it held, in MB beyond
// what the child held before it; false when the child failed.
bool OpenMemory(KxEditor& e, const std::string& path, int code, double& resident, double& peak) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    e.NewFile();
    ::malloc_trim(0);
    const std::size_t before = ResidentBytes();
    const bool loaded = e.LoadFile(path.c_str(), code, false) != 0;
    // What the open holds, not what the heap kept of what it let go.
    ::malloc_trim(0);
    const std::size_t measured[2] = {before, ResidentBytes()};
    const bool sent = ::write(pipeFds[1], measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
    ::_exit(loaded && sent ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::size_t sizes[2] = {0, 0};
  const bool got = ::read(pipeFds[0], sizes, sizeof sizes) == static_cast<ssize_t>(sizeof sizes);
  ::close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !got || status != 0) return false;
  constexpr double kMB = 1024.0 * 1024.0;
  resident = (static_cast<double>(sizes[1]) - static_cast<double>(sizes[0])) / kMB;
  peak = (static_cast<double>(usage.ru_maxrss) * 1024.0 - static_cast<double>(sizes[0])) / kMB;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t bytes = 1u << 20;
  std::string fonts = TAVELON_LIBRARY_DIR;
  int keepTyping = 0;
  bool openMemory = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bytes") && i + 1 < argc) {
      bytes = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else if (!std::strcmp(argv[i], "--keep-typing") && i + 1 < argc) {
      keepTyping = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--open-memory")) {
      openMemory = true;
    } else {
      std::fprintf(stderr,
                   "usage: editor_bench [--bytes N] [--fonts LIBRARY-FOLDER] [--keep-typing SECONDS] "
                   "[--open-memory]\n");
      return 2;
    }
  }
  const std::string note = MakeNote(bytes);
  if (note.empty()) {
    std::fprintf(stderr, "editor_bench: no library text under %s/library/books\n", TAVELON_SOURCE_DIR);
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("editor_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string in = (folder / "note.txt").string(), out = (folder / "saved.txt").string();
  std::ofstream(in, std::ios::binary) << note;

  Figures f;
  {
    Bench bench(fonts);
    KxEditor& e = bench.Editor();
    const long faults = MinorFaults();
    f.Add("load", bench.Timed([&] { e.LoadFile(in.c_str(), 56, false); }));
    std::printf("note: %zu bytes, %d rows of %d pixels; the load's page faults: %ld\n", note.size(), e.CountLines(),
                e.XSize(), MinorFaults() - faults);
    // The look at what a file seems to be, part of every open: the note as
    // its own type, and as a Windows 1256 type's code page text and UTF-8.
    const std::string cp1256 = (folder / "cp1256.txt").string(), utf8File = (folder / "utf8.txt").string();
    e.SaveFile(cp1256.c_str(), 38, false);
    std::string codePage;
    {
      std::ifstream file(cp1256, std::ios::binary);
      codePage.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::string utf8 = glyph::GlyphsToUtf8(note, foundation::Language::Persian);
    std::ofstream(utf8File, std::ios::binary) << utf8;
    if (openMemory) {
      double resident = 0, peak = 0;
      if (!OpenMemory(e, cp1256, 1, resident, peak)) {
        std::fprintf(stderr, "editor_bench: the open in a process of its own failed\n");
        fs::remove_all(folder);
        return 1;
      }
      std::printf("a Windows 1256 file of %zu bytes opened: %.1f MB resident after it, %.1f MB at the most\n",
                  codePage.size(), resident, peak);
      fs::remove_all(folder);
      return 0;
    }
    struct Look {
      const char* what;
      const std::string* file;
      edit::NotesFileKind kind;
    };
    for (const Look& look :
         {Look{"the look at a file: the plain type", &note, edit::NotesFileKind::Glyphs},
          Look{"the look at a file: Windows 1256", &codePage, edit::NotesFileKind::CodePage},
          Look{"the look at a file: UTF-8, a Windows 1256 type", &utf8, edit::NotesFileKind::CodePage}})
      f.Add(look.what, bench.Timed([&] { edit::LookAtNotesFile(*look.file, look.kind); }));

    if (keepTyping > 0) {
      // The keep as the program keeps unsaved notes, through a notes
      // document of its own over a profile of its own, opened as the
      // notepad opens a note: the text's digest, and when it changed, the
      // facts beside the copy and the plain copy written whole. Between two
      // keeps the document's text changes as the editor's does.
      platform::Profile profile((folder / "profile.ini").string());
      const std::string kept = (folder / "TvNotes.rcv").string();
      int keys = 0;
      for (const bool soon : {false, true}) {
        pages::ShellNotesDocument notes(profile);
        notes.InsertText(note.c_str());
        notes.ReadyToKeep();
        const Bench::Typing typing = bench.SteadyTyping(keepTyping, [&] {
          notes.InsertText("x");
          if (soon)
            notes.KeepUnsavedSoon(kept);
          else
            notes.KeepUnsaved(kept);
        });
        keys = typing.keys;
        const std::string way = soon ? "written away from the typing" : "written between two keys";
        f.Add("typing with keeps " + way + ": the longest wait of a key", typing.longestWait);
        f.Add("typing with keeps " + way + ": the longest keep", typing.longestKeep);
        f.Add("typing with keeps " + way + ": the latest wake for a key", typing.longestWake);
        f.Add("typing with keeps " + way + ": the longest key and paint", typing.longestKey);
      }
      std::printf("typing: %d keys in %d s each way, a keep every 10 s\n", keys, keepTyping);
    }

    // Keys in three places: Persian letters, a blank now and then.
    const std::string keys = ";jhf o,f ";
    auto typeKeys = [&](const std::string& where) {
      double total = 0;
      for (int k = 0; k < kKeys; ++k) {
        const double ms = bench.Key(static_cast<unsigned char>(keys[static_cast<std::size_t>(k) % keys.size()]));
        total += ms;
        f.Key(where, ms);
      }
      f.Add(std::to_string(kKeys) + " keys at the " + where + " (each)", total / kKeys);
    };
    typeKeys("start");
    double paging = 0, slowestPage = 0;
    int pages = 0;
    const int half = e.CountLines() / 2;
    while (e.Caret().lineNo < half) {
      const double ms = bench.KeyDown(platform::VK_NEXT);
      paging += ms, slowestPage = std::max(slowestPage, ms), ++pages;
    }
    f.Add("a page painted in the middle", bench.Paint());
    typeKeys("middle");
    while (e.Caret().lineNo < e.CountLines() - 1) {
      const double ms = bench.KeyDown(platform::VK_NEXT);
      paging += ms, slowestPage = std::max(slowestPage, ms), ++pages;
    }
    f.Add("Page Down (each, " + std::to_string(pages) + " pages)", paging / std::max(pages, 1));
    f.Add("Page Down (slowest)", slowestPage);
    bench.KeyDown(platform::VK_END, true);
    f.Add("a page painted at the end", bench.Paint());
    typeKeys("end");
    double worst = 0;
    for (int k = 0; k < 100; ++k) worst = std::max(worst, bench.Key(8));
    f.Add("Backspace at the end (slowest of 100)", worst);
    f.Key("end, Backspace", worst);
    worst = 0;
    for (int k = 0; k < 100; ++k) worst = std::max(worst, bench.Key(13));
    f.Add("Enter at the end (slowest of 100)", worst);
    f.Key("end, Enter", worst);
    bench.KeyDown(platform::VK_HOME, true);
    f.Add("a page painted at the top", bench.Paint());
    f.Add("Enter at the start", bench.Key(13));
    // The first width change after typing: the rows laid out again into
    // the room they had.
    long before = MinorFaults();
    f.Add("width change (rows laid out again)", bench.Timed([&] { e.MoveWindow(0, 0, 560, 480, true); }));
    std::printf("the width change's page faults: %ld\n", MinorFaults() - before);
    const glyph::GlyphText find = glyph::Utf8ToGlyphs("کتاب"), with = glyph::Utf8ToGlyphs("دفتر");
    int replaced = 0;
    f.Add("replace all", bench.Timed([&] { replaced = e.ReplaceAll(find.glyphs.c_str(), with.glyphs.c_str()); }));
    std::printf("replaced: %d\n", replaced);
    f.Add("save", bench.Timed([&] { e.SaveFile(out.c_str(), 56, false); }));
    // Select all alone: the selection shown and offered as the desktop's
    // primary selection (here the program's own, in memory).
    before = MinorFaults();
    f.Add("select all", bench.Timed([&] { e.SelectAll(); }));
    std::printf("select all's page faults: %ld\n", MinorFaults() - before);
    f.Add("delete all", bench.Timed([&] {
      e.SelectAll();
      e.Clear();
    }));
    // The note as the Windows 1256 type opens it, as code page text and as
    // UTF-8: the look at the file is a part of these.
    f.Add("load a Windows 1256 file", bench.Timed([&] { e.LoadFile(cp1256.c_str(), 1, false); }));
    f.Add("load UTF-8 as Windows 1256", bench.Timed([&] { e.LoadFile(utf8File.c_str(), 1, false); }));
    // A file of one word with no break in it (what the notepad gets when it
    // opens a file that is no text): its rows cost what their bytes cost.
    for (const std::size_t wordBytes : {std::size_t{400} << 10, std::size_t{800} << 10}) {
      const std::string word = (folder / "word.txt").string();
      std::ofstream(word, std::ios::binary | std::ios::trunc) << std::string(wordBytes, 'a');
      const std::string kb = std::to_string(wordBytes >> 10) + " KB";
      f.Add("load one word of " + kb, bench.Timed([&] { e.LoadFile(word.c_str(), 56, false); }));
      bench.KeyDown(platform::VK_END, true);
      f.Add("a key at its end", bench.Key('b'));
      const int width = wordBytes == (std::size_t{400} << 10) ? 600 : 620;
      f.Add("width change in it", bench.Timed([&] { e.MoveWindow(0, 0, width, 480, true); }));
    }
  }
  fs::remove_all(folder);

  std::printf("\n| step | ms |\n|---|---:|\n");
  for (const auto& [what, ms] : f.rows) std::printf("| %s | %.3f |\n", what.c_str(), ms);
  std::printf("| slowest key (%s) | %.3f |\n", f.slowestWhere.c_str(), f.slowestKey);
  return 0;
}
