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
//
//   editor_bench --saves [--bytes N] [--repeat R] [--cap SECONDS] [--only TEXT]
//
// --saves gives only what a user of another program's files waits for, at
// a quarter, half and all of N bytes (10 MB by default), each the median of
// R tries (3 by default), with how much each doubling of the file costs:
// Ctrl+S (a save in the form the file was read in, as the notepad's) after
// one key typed in the middle of a Windows 1256 file (type 4100) with LF
// line ends, with CR LF (and with LF in a file of two names, which the save
// writes into rather than replaces), and with no line end at all, and of a UTF-8 file
// of one line; Ctrl+S after Replace All of a common letter in the Windows
// 1256 file with CR LF and in one of a single line (read in parts); Find of
// the Arabic kaf from the start of a UTF-8 file whose one Arabic kaf is at
// its end, and Replace All of the Arabic kaf by the keheh in a UTF-8 and a
// Windows 1256 file with Arabic letters every other line (these two time
// the find and the replace: every joined kaf is asked which kaf it is); the
// open of a plain note (type 4097, the program's own bytes) and of a UTF-8
// .txt as that type; and the take-back, at a start, of notes a kill left
// kept after one key in the middle of the Windows 1256 file with CR LF and
// of the UTF-8 .txt (the copy read, the file read again and its stretches
// found), each followed by a Ctrl+S that must ask nothing and keep the
// file's form; under the table, the resident memory of the process right
// after each take-back (what it freed and kept counts). --only: the rows
// whose name holds TEXT. Each try runs in a process of its own, on the heap
// as it stood before any try, and only its save or open call is timed.
// --cap stops a try that takes longer than SECONDS: its row shows "> SECONDS
// s" there and runs no larger size. Each save is checked to have kept the
// file's form (the file's own bytes with only the edit's changed); the run
// ends with status 1 when one did not, or a call failed.
//
//   editor_bench --kept-store [--repeat R]
//
// --kept-store gives only the write of the facts a keep leaves beside its
// copy (pages::KeptNotesStore::Note and Written, on the keeper's thread),
// with the store holding 10, 1,000, 10,000 and 50,000 other copies' facts
// (from 2 KB to 10 MB): the store's file read again and merged with the
// run's, then written whole and synced. Each the median of R tries (5 by
// default), with how much each step in size costs per copy.

#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "edit/editor/kxeditor.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesfilelook.h"
#include "foundation/glyphtext.h"
#include "foundation/libraryfontmanager.h"
#include "pages/notepad/keptnotesstore.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/codepage.h"
#include "platform/inplacesave.h"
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

// A Persian word no book holds, put into the middle of the files the save
// rows edit, where the caret goes for their key.
constexpr const char* kMiddleWord = "پژظغچ";

// One call alone, without the paints it causes: its time, and the fresh
// pages it touched (dear on a loaded machine).
struct Cost {
  double ms = 0;
  long faults = 0;
  bool operator<(const Cost& other) const { return ms < other.ms; }
};
Cost CallCost(const std::function<void()>& call) {
  const long faults = MinorFaults();
  const auto t = Clock::now();
  call();
  return {Ms(Clock::now() - t), MinorFaults() - faults};
}

// One try in a child process, so that each starts on the heap as it stood
// before any ran and one that takes longer than `capSeconds` (0: no cap) is
// stopped: what `work` gave (false where it failed), or why it gave nothing.
struct Try {
  Cost cost;
  bool ok = false;
  // A take-back's: the resident memory of the whole process, in MB, at the
  // try's start and right after the take-back.
  double startMB = 0, residentMB = 0;
};
enum class Ended { Done, Stopped, Died };
Ended TryInChild(const std::function<Try()>& work, int capSeconds, Try& done) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return Ended::Died;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const Try tried = work();
    ::_exit(::write(pipeFds[1], &tried, sizeof tried) == static_cast<ssize_t>(sizeof tried) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  Ended ended = Ended::Died;
  if (child > 0) {
    pollfd ready{pipeFds[0], POLLIN, 0};
    if (::poll(&ready, 1, capSeconds > 0 ? capSeconds * 1000 : -1) > 0) {
      if (::read(pipeFds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) ended = Ended::Done;
    } else {
      ::kill(child, SIGKILL);
      ended = Ended::Stopped;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ended == Ended::Done && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ended = Ended::Died;
  }
  ::close(pipeFds[0]);
  return ended;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of another program of at least `bytes`: the sample books' lines,
// each through `encode`, each followed by `end`, with the middle word put
// into the line that passes half the size, at a blank past its middle.
std::string ForeignFile(const std::vector<std::string>& utf8Lines, std::size_t bytes, std::string_view end,
                        std::string (*encode)(std::string_view)) {
  const std::string middle = " " + encode(kMiddleWord);
  std::string file;
  file.reserve(bytes + 4096);
  bool marked = false;
  for (std::size_t i = 0; file.size() < bytes && !utf8Lines.empty(); ++i) {
    std::string line = encode(utf8Lines[i % utf8Lines.size()]);
    if (!marked && file.size() + line.size() >= bytes / 2) {
      line.insert(std::min(line.find(' ', line.size() / 2), line.size()), middle);
      marked = true;
    }
    file += line;
    file += end;
  }
  return file;
}

std::string AsCp1256(std::string_view utf8) { return platform::Utf8ToCp1256(utf8); }
std::string AsUtf8(std::string_view utf8) { return std::string(utf8); }

// Whether `saved` is `file` with one short stretch put in (a key), or, when
// `replaced` is given, `file` with that many bytes changed and none put in.
bool KeptForm(const std::string& file, const std::string& saved, std::optional<int> replaced) {
  if (replaced) {
    if (saved.size() != file.size()) return false;
    int changed = 0;
    for (std::size_t i = 0; i < file.size(); ++i) changed += file[i] != saved[i];
    return changed == *replaced;
  }
  if (saved.size() <= file.size() || saved.size() > file.size() + 4) return false;
  const auto head = std::mismatch(file.begin(), file.end(), saved.begin()).first - file.begin();
  const auto tail = std::mismatch(file.rbegin(), file.rend(), saved.rbegin()).first - file.rbegin();
  return static_cast<std::size_t>(head + tail) >= file.size();
}

// Notes of the file `path` (of `type`), read as the notepad reads the file
// its profile names, a key typed in the middle word (`middle`) and the notes
// kept as a kill would find them; then a start's take-back of them, which
// is timed, and Ctrl+S: ok when both worked.
Try TakeBackTry(const fs::path& folder, const std::string& path, int type, const glyph::GlyphText& middle) {
  Try tried;
  constexpr double kMB = 1024.0 * 1024.0;
  tried.startMB = static_cast<double>(ResidentBytes()) / kMB;
  platform::Profile profile((folder / "profile.ini").string());
  profile.WriteString("EdData", "EditorFileName", path);
  profile.WriteInt("EdData", "Format", type);
  const std::string kept = (folder / "TvNotes.rcv").string();
  {
    pages::ShellNotesDocument notes(profile);
    const std::size_t at = notes.Buffer().Text().find(middle.glyphs);
    if (at == std::string_view::npos) return tried;
    notes.Buffer().SetCaret(static_cast<int>(at + middle.glyphs.size()));
    if (!notes.InsertText("\xF3") || !notes.KeepUnsaved(kept)) return tried;
  }
  // The next start: the profile's file read, then the take-back.
  pages::ShellNotesDocument notes(profile);
  tried.cost = CallCost([&] { tried.ok = static_cast<bool>(notes.TakeBackUnsaved(kept)); });
  // What the take-back leaves the program holding, as the program runs on
  // (what it freed and did not give back counts).
  tried.residentMB = static_cast<double>(ResidentBytes()) / kMB;
  tried.ok = tried.ok && notes.Save(edit::Unkept::Refused);
  return tried;
}

// The save and open rows of --saves; false when a call failed or a save
// did not keep its file's form.
bool SaveRows(Bench& bench, const fs::path& folder, std::size_t bytes, int repeat, int capSeconds,
              const std::string& only) {
  KxEditor& e = bench.Editor();
  // The books' lines with Persian letters; the same with the keheh for
  // every kaf; and every other one with the Arabic kaf and yeh where the
  // glyphs join (their joined forms are the keheh's and the Persian yeh's
  // glyphs).
  std::vector<std::string> utf8Lines, kehehLines, mixedLines;
  for (const std::string& line : SampleBookLines()) {
    utf8Lines.push_back(glyph::GlyphsToUtf8(line, foundation::Language::Persian));
    std::string keheh = utf8Lines.back();
    for (std::size_t at = keheh.find("ك"); at != std::string::npos; at = keheh.find("ك", at))
      keheh.replace(at, std::string("ك").size(), "ک");
    kehehLines.push_back(std::move(keheh));
    mixedLines.push_back(glyph::GlyphsToUtf8(
        line, mixedLines.size() % 2 ? foundation::Language::Arabic : foundation::Language::Persian));
  }
  const int cp1256Import = edit::NotesConvCode(4100, edit::ConvWay::Import),
            cp1256Export = edit::NotesConvCode(4100, edit::ConvWay::Export),
            plainImport = edit::NotesConvCode(edit::kPlainFileType, edit::ConvWay::Import);
  const glyph::GlyphText middle = glyph::Utf8ToGlyphs(kMiddleWord), letter = glyph::Utf8ToGlyphs("ر"),
                         other = glyph::Utf8ToGlyphs("ز"), kaf = glyph::Utf8ToGlyphs("ك"),
                         keheh = glyph::Utf8ToGlyphs("ک");
  // FindKaf and ReplaceKaf time the find or the replace, not a save.
  enum class Step { KeyInMiddle, ReplaceLetter, Open, FindKaf, ReplaceKaf, TakeBack };
  struct Row {
    const char* what;
    Step step;
    std::string_view end;
    std::string (*encode)(std::string_view);
    int import;
    bool mixed = false;   // of mixedLines
    bool linked = false;  // the file has a second name, so the save writes into it
  };
  const Row rows[] = {
      {"Ctrl+S after a key, Windows 1256 (4100), LF", Step::KeyInMiddle, "\n", AsCp1256, cp1256Import},
      {"Ctrl+S after a key, Windows 1256 (4100), CR LF", Step::KeyInMiddle, "\r\n", AsCp1256, cp1256Import},
      // Written into the file, as a file with two names is saved: the new
      // text to a copy, the old bytes to another, then over the file.
      {"Ctrl+S after a key, Windows 1256 (4100), LF, a file with two names", Step::KeyInMiddle, "\n", AsCp1256,
       cp1256Import, false, true},
      {"Ctrl+S after a key, UTF-8 as 4100, one line", Step::KeyInMiddle, " ", AsUtf8, cp1256Import},
      {"Ctrl+S after a key, Windows 1256 (4100), one line", Step::KeyInMiddle, " ", AsCp1256, cp1256Import},
      {"Ctrl+S after Replace All of a letter, Windows 1256 (4100), CR LF", Step::ReplaceLetter, "\r\n", AsCp1256,
       cp1256Import},
      {"Ctrl+S after Replace All of a letter, Windows 1256 (4100), one line", Step::ReplaceLetter, " ", AsCp1256,
       cp1256Import},
      // Every joined kaf of the file is asked which kaf it is: the keheh of
      // every line, its line read again for it, before the one Arabic kaf
      // at the end.
      {"Find of ك (Shift+Z) from the start, UTF-8 as 4100, LF, its one match at the end", Step::FindKaf, "\n", AsUtf8,
       cp1256Import},
      {"Replace All of ك by ک, UTF-8 as 4100, LF, Arabic letters every other line", Step::ReplaceKaf, "\n", AsUtf8,
       cp1256Import, true},
      {"Replace All of ك by ک, Windows 1256 (4100), CR LF, Arabic letters every other line", Step::ReplaceKaf, "\r\n",
       AsCp1256, cp1256Import, true},
      {"open a plain note (4097), CR LF", Step::Open, "\r\n", nullptr, plainImport},
      {"open a UTF-8 .txt as 4097, LF", Step::Open, "\n", AsUtf8, plainImport},
      {"take back notes kept after a key, Windows 1256 (4100), CR LF", Step::TakeBack, "\r\n", AsCp1256, 4100},
      {"take back notes kept after a key, UTF-8 .txt as 4097, LF", Step::TakeBack, "\n", AsUtf8, 4097},
  };
  const std::size_t sizes[] = {bytes / 4, bytes / 2, bytes};
  const std::string path = (folder / "saved.txt").string(), otherName = path + ".link";
  platform::SetInPlaceSaveFolder((folder / "saves").string());
  auto mb = [](std::size_t n) { return static_cast<double>(n) / (1 << 20); };
  bool allKept = true;
  // The take-back rows' resident memory, printed under the table.
  std::vector<std::string> memory;
  std::printf(
      "\n| %d tries each, median, ms | %.2f MB | %.2f MB | %.2f MB | x2 | x2 again | page faults |\n"
      "|---|---:|---:|---:|---:|---:|---:|\n",
      repeat, mb(sizes[0]), mb(sizes[1]), mb(sizes[2]));
  for (const Row& row : rows) {
    if (std::string_view(row.what).find(only) == std::string_view::npos) continue;
    std::string cells[3], faults, resident;
    double ms[3] = {0, 0, 0};
    bool stopped = false;
    for (int s = 0; s < 3; ++s) {
      if (stopped) {
        cells[s] = "not run";
        continue;
      }
      // A plain note is the program's own glyph text.
      const std::vector<std::string>& lines = row.mixed                   ? mixedLines
                                              : row.step == Step::FindKaf ? kehehLines
                                                                          : utf8Lines;
      std::string file = row.encode ? ForeignFile(lines, sizes[s], row.end, row.encode) : MakeNote(sizes[s]);
      if (row.step == Step::FindKaf) file += row.encode("ملك");
      std::vector<Cost> tries;
      std::vector<std::pair<double, double>> residents;  // after, start
      for (int t = 0; t < repeat && !stopped; ++t) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        fs::remove(otherName);
        if (row.linked) fs::create_hard_link(path, otherName);
        Try done;
        const Ended ended = TryInChild(
            [&] {
              Try tried;
              if (row.step == Step::TakeBack) {
                tried = TakeBackTry(folder, path, row.import, middle);
                tried.ok = tried.ok && KeptForm(file, ReadWhole(path), std::nullopt);
                return tried;
              }
              if (row.step == Step::Open) {
                tried.cost = CallCost([&] { tried.ok = e.LoadFile(path.c_str(), row.import, false) != 0; });
                return tried;
              }
              tried.ok = e.LoadFile(path.c_str(), row.import, false) != 0;
              platform::PumpUntilIdle();
              if (row.step == Step::FindKaf || row.step == Step::ReplaceKaf) {
                tried.cost = CallCost([&] {
                  tried.ok = tried.ok &&
                             (row.step == Step::FindKaf ? e.Find(kaf.glyphs.c_str(), false)
                                                        : e.ReplaceAll(kaf.glyphs.c_str(), keheh.glyphs.c_str())) > 0;
                });
                return tried;
              }
              std::optional<int> replaced;
              if (row.step == Step::KeyInMiddle) {
                // Found, the selection let go by an arrow, and a letter typed.
                tried.ok = tried.ok && e.Find(middle.glyphs.c_str(), true) != 0;
                bench.KeyDown(platform::VK_RIGHT);
                bench.Key('j');
              } else {
                replaced = e.ReplaceAll(letter.glyphs.c_str(), other.glyphs.c_str());
                platform::PumpUntilIdle();
              }
              tried.cost = CallCost([&] {
                tried.ok = tried.ok && e.SaveFile(path.c_str(), cp1256Export, false, KxEditor::FileForm::AsRead) != 0;
              });
              tried.ok = tried.ok && KeptForm(file, ReadWhole(path), replaced);
              if (row.linked) tried.ok = tried.ok && ReadWhole(otherName) == ReadWhole(path);
              return tried;
            },
            capSeconds, done);
        if (ended == Ended::Stopped) {
          stopped = true;
        } else if (ended == Ended::Died || !done.ok) {
          std::fprintf(stderr, "editor_bench: %s at %zu bytes: %s\n", row.what, file.size(),
                       ended == Ended::Died         ? "the try died"
                       : row.step == Step::Open     ? "the open failed"
                       : row.step == Step::TakeBack ? "the take-back, or the save after it, failed or asked"
                       : row.step == Step::FindKaf || row.step == Step::ReplaceKaf
                           ? "the kaf was not found"
                           : "the save failed or changed the file's form");
          allKept = false;
        }
        if (ended == Ended::Done) {
          tries.push_back(done.cost);
          residents.emplace_back(done.residentMB, done.startMB);
        }
      }
      if (row.step == Step::TakeBack && !residents.empty()) {
        std::sort(residents.begin(), residents.end());
        const auto [after, start] = residents[residents.size() / 2];
        char cell[64];
        std::snprintf(cell, sizeof cell, "%s%.1f MB (%.1f at the start)", resident.empty() ? "" : ", ", after, start);
        resident += cell;
      }
      if (stopped) {
        cells[s] = "> " + std::to_string(capSeconds) + " s";
      } else if (!tries.empty()) {
        std::sort(tries.begin(), tries.end());
        const Cost median = tries[tries.size() / 2];
        ms[s] = median.ms;
        char cell[32];
        std::snprintf(cell, sizeof cell, "%.1f", median.ms);
        cells[s] = cell;
        faults += (faults.empty() ? "" : ", ") + std::to_string(median.faults);
      }
    }
    auto ratio = [](double small, double large) {
      char cell[16] = "";
      if (small > 0 && large > 0) std::snprintf(cell, sizeof cell, "%.2f", large / small);
      return std::string(cell);
    };
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", row.what, cells[0].c_str(), cells[1].c_str(),
                cells[2].c_str(), ratio(ms[0], ms[1]).c_str(), ratio(ms[1], ms[2]).c_str(), faults.c_str());
    std::fflush(stdout);
    if (!resident.empty()) memory.push_back(std::string(row.what) + ": " + resident);
  }
  if (!memory.empty()) std::printf("\nResident memory of the process right after the take-back, median:\n");
  for (const std::string& line : memory) std::printf("- %s\n", line.c_str());
  return allKept;
}

}  // namespace

// The write of one keep's facts into a store holding `others` other
// copies' facts, in `folder`: the median of `repeat` tries, in ms.
std::optional<double> KeptStoreWrite(const fs::path& folder, int others, int repeat) {
  const std::string profilePath = (folder / "Tavelon.profile").string();
  {
    // The other copies' facts as a keep writes them.
    platform::Profile stored(profilePath + ".kept");
    platform::Profile::Batch batch(stored);
    for (int i = 0; i < others; ++i) {
      const std::string key = "TvNotes" + std::to_string(i + 2) + ".rcv";
      stored.WriteString("Recovered", key, "/home/reader/notes/" + std::to_string(i) + ".txt");
      stored.WriteInt("Recovered", key + " Format", 4097);
      stored.WriteInt("Recovered", key + " Revers", 0);
      stored.WriteString("Recovered", key + " Stamp", "2049:131:29:1765000000.0:1234");
      stored.WriteString("Recovered", key + " Look", "whole");
      stored.WriteString("Recovered", key + " Digest", std::to_string(static_cast<std::size_t>(i) * 2654435761u));
    }
  }
  platform::Profile profile(profilePath);
  pages::KeptNotesStore store(profile);
  std::vector<double> times;
  for (int r = 0; r < repeat; ++r) {
    bool written = false;
    times.push_back(CallCost([&] {
                      store.Note("TvNotes.rcv", {"Untitled", 4097, false, "", std::nullopt},
                                 static_cast<std::size_t>(r) + 1, static_cast<std::size_t>(r));
                      written = store.Written();
                    }).ms);
    if (!written) return std::nullopt;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool KeptStoreRows(const fs::path& folder, int repeat) {
  std::printf(
      "| other copies in the store | store's size | one keep's facts written | per copy |\n|---|---|---|---|\n");
  for (const int others : {10, 1000, 10000, 50000}) {
    const fs::path at = folder / std::to_string(others);
    fs::create_directories(at);
    const std::optional<double> ms = KeptStoreWrite(at, others, repeat);
    if (!ms) {
      std::printf("| %d | | the store could not be written | |\n", others);
      return false;
    }
    std::error_code error;
    const auto size = fs::file_size(at / "Tavelon.profile.kept", error);
    std::printf("| %d | %.0f KB | %.2f ms | %.2f us |\n", others, static_cast<double>(size) / 1024, *ms,
                *ms * 1000 / others);
  }
  return true;
}

int main(int argc, char** argv) {
  std::size_t bytes = 1u << 20;
  bool bytesGiven = false;
  std::string fonts = TAVELON_LIBRARY_DIR;
  int keepTyping = 0;
  bool openMemory = false, saves = false, keptStore = false;
  int repeat = 0, capSeconds = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bytes") && i + 1 < argc) {
      bytes = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
      bytesGiven = true;
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else if (!std::strcmp(argv[i], "--keep-typing") && i + 1 < argc) {
      keepTyping = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--open-memory")) {
      openMemory = true;
    } else if (!std::strcmp(argv[i], "--saves")) {
      saves = true;
    } else if (!std::strcmp(argv[i], "--kept-store")) {
      keptStore = true;
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      only = argv[++i];
    } else if (!std::strcmp(argv[i], "--cap") && i + 1 < argc) {
      capSeconds = std::max(0, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: editor_bench [--bytes N] [--fonts LIBRARY-FOLDER] [--keep-typing SECONDS] "
                   "[--open-memory] [--saves [--repeat R] [--cap SECONDS] [--only TEXT]] "
                   "[--kept-store [--repeat R]]\n");
      return 2;
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("editor_bench_" + std::to_string(::getpid()));
  if (keptStore) {
    fs::create_directories(folder);
    const bool written = KeptStoreRows(folder, repeat > 0 ? repeat : 5);
    fs::remove_all(folder);
    return written ? 0 : 1;
  }
  if (repeat == 0) repeat = 3;
  if (saves) {
    fs::create_directories(folder);
    bool kept = false;
    {
      Bench bench(fonts);
      kept = SaveRows(bench, folder, bytesGiven ? bytes : std::size_t{10} << 20, repeat, capSeconds, only);
    }
    fs::remove_all(folder);
    return kept ? 0 : 1;
  }
  const std::string note = MakeNote(bytes);
  if (note.empty()) {
    std::fprintf(stderr, "editor_bench: no library text under %s/library/books\n", TAVELON_SOURCE_DIR);
    return 1;
  }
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
