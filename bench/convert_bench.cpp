// Conversion speed: every converter code and the notes document's file
// types, on inputs of 1, 5 and 20 MB made from the sample books'
// paragraphs. Each code converts what its users hand it: storage text
// (exports, the screen, print and clipboard codes), library text with
// paragraph marks and control sequences (the screen and print codes), and
// for the imports the files the program's own exports write (code page
// 1256, a visual layout, MLS, Zarnegar text and documents). A file driver
// (28, 46..50, 52, the index of 50 and 52) runs through the file
// conversion, every other code through the path its callers take: an
// import through the file conversion, the rest through the string
// conversion. The notes rows save a note and open the file saved through
// the editor's own file path (Latin runs reordered, lines reversed for
// 4098).
//
//   convert_bench [--sizes 1,5,20] [--only NAME] [--repeat N]
//
// Prints MB/s per size and the ratio of the 5 MB time to the 1 MB time
// (linear: 5); ends with status 1 when a row is slower than 10 MB/s or
// grows faster than linearly.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "convert/clipboardtext.h"
#include "convert/codetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacyconverters.h"
#include "edit/editor/corenotesconverter.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notestext.h"
#include "foundation/glyphtext.h"
#include "samplebooklines.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr double kGoalMBs = 10.0;
// Timing noise on a shared machine (and caches: 20 MB is larger than they
// are): a row whose 5 MB run takes up to this much more than five 1 MB runs
// still counts as linear. A conversion of square time takes five times as
// long.
constexpr double kLinearSlack = 1.3;
// Files of one repeated byte run at up to hundreds of MB/s, bound by memory:
// from 1 MB, which the caches hold, to 5 MB, which they do not, such a row
// takes up to 1.7 times as long a byte (25 and 50 MB take the same time a
// byte). A walk of square time takes 5 times as long.
constexpr double kRepeatedSlack = 2.0;

// The sample books' lines with numbers, dates and Latin words mixed in.
std::vector<std::string> LibraryLines() {
  const char* const extras[] = {"در سال 1402/05/12 ساعت 10:30 عدد 3.14 را دیدم",
                                "نام برنامه Tavelon 2.0 است و «Tavelon» را می‌خوانیم",
                                "مسئله و سؤال و رأی و إسلام و آب", "قالَ: «العِلمُ نورٌ» (صفحه 12)"};
  std::vector<std::string> lines = SampleBookLines();
  for (std::size_t n = 7; n <= lines.size(); n += 7)
    lines[n - 1] += glyph::Utf8ToGlyphs(std::string(" ") + extras[(n / 7) % std::size(extras)]).glyphs;
  return lines;
}

std::string Repeat(const std::vector<std::string>& lines, std::size_t bytes, std::string_view end,
                   std::string_view every20 = {}) {
  std::string text;
  text.reserve(bytes + 4096);
  for (std::size_t i = 0; text.size() < bytes && !lines.empty(); ++i) {
    if (!every20.empty() && i % 20 == 0) text += every20;
    text += lines[i % lines.size()];
    text += end;
  }
  text.resize(std::min(text.size(), bytes));
  return text;
}

enum class Input { Storage, Library, Cp1256, Visual, Mls, ZarText, ZarDoc };

// Outside input at its most uniform: a file of one byte repeated. Runs,
// scans and brackets meet their longest stretches here.
constexpr unsigned char kRepeatedBytes[] = {'1', 'a',  '(',  ')',  ' ',  '\\', '.',
                                            '/', 0xC7, 0xE1, 0x80, 0xB1, 0x19, 0x1C};

const char* InputName(Input in) {
  switch (in) {
    case Input::Storage:
      return "storage text";
    case Input::Library:
      return "library text";
    case Input::Cp1256:
      return "code page 1256";
    case Input::Visual:
      return "visual file";
    case Input::Mls:
      return "MLS file";
    case Input::ZarText:
      return "Zarnegar text";
    case Input::ZarDoc:
      return "Zarnegar document";
  }
  return "";
}

enum class Way { String, File, FileIndex };

struct Row {
  std::string name;
  std::function<std::size_t(const std::string&)> run;  // returns the output size
  Input input;
  // Made from the input before the clock starts (the file a note is opened
  // from); the rate is of what `run` takes.
  std::function<std::string(const std::string&)> prepare = nullptr;
};

class Inputs {
 public:
  explicit Inputs(const std::vector<std::string>& lines) : lines_(lines) {}

  const std::string& Get(Input kind, std::size_t bytes) {
    std::string& slot = cache_[static_cast<int>(kind)];
    if (slot.size() == bytes) return slot;
    slot = Make(kind, bytes);
    return slot;
  }

 private:
  std::string Make(Input kind, std::size_t bytes) {
    if (kind == Input::Storage) return Repeat(lines_, bytes, "\r\n");
    // Library text: paragraphs end with the mark; some open with a heading
    // group and a Latin switch.
    if (kind == Input::Library) return Repeat(lines_, bytes, "\xB1", "\\Y\\G\x02Tavelon\\G\x01\\E");
    conv::FileConverter file;
    std::string out;
    const int code = kind == Input::Cp1256 ? 38 : kind == Input::Visual ? 40 : kind == Input::Mls ? 44 : 55;
    // The exports make more or fewer bytes than they take: made from a
    // storage text of the size, then cut (whole lines) to the size.
    std::size_t storage = bytes;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const std::string text = Repeat(lines_, storage, "\r\n");
      file.ConvertBytes(text, out, code, conv::ConvLineMode::Whole, 0, 0,
                        kind == Input::ZarDoc ? conv::ConvTags::On : conv::ConvTags::Off);
      if (out.size() >= bytes) break;
      storage = storage * 2;
    }
    if (kind != Input::ZarDoc && kind != Input::Mls) {
      const std::size_t cut = out.rfind("\r\n", bytes);
      out.resize(cut == std::string::npos ? std::min(bytes, out.size()) : cut + 2);
    }
    return out;
  }

  const std::vector<std::string>& lines_;
  std::string cache_[7];
};

// The input each code takes.
Input InputOf(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
      return Input::Cp1256;
    case 28:
      return Input::Mls;
    case 21:
    case 27:
    case 29:
    case 33:
    case 35:
    case 87:
    case 88:
    case 89:
    case 90:
    case 91:
    case 92:
    case 93:
      return Input::ZarText;
    case 3:
    case 4:
    case 11:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 48:
    case 49:
    case 50:
    case 51:
    case 53:
    case 54:
    case 55:
    case 61:
    case 73:
    case 77:
      return Input::Storage;
    case 46:
    case 47:
    case 52:
    case 64:
    case 76:
    case 78:
      return Input::Library;
    default:
      return Input::Visual;
  }
}

bool IsImport(Input in) { return in != Input::Storage && in != Input::Library; }

double Seconds(const std::function<std::size_t(const std::string&)>& run, const std::string& input, int repeat,
               std::size_t& outSize) {
  double best = 1e30;
  for (int r = 0; r < repeat; ++r) {
    const auto t = Clock::now();
    outSize = run(input);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t).count());
  }
  return best;
}

// Seconds in a child process: each row is timed on the heap as it stood
// before any row ran, not on what earlier rows left behind (a 1 MB row once
// took 63.7 ms after the backslash file and 138 ms on a fresh heap, and the
// rows after it reported growth that was not there).
double FreshHeapSeconds(const std::function<std::size_t(const std::string&)>& run, const std::string& input, int repeat,
                        std::size_t& outSize) {
  struct Result {
    double seconds;
    std::size_t outSize;
  };
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return Seconds(run, input, repeat, outSize);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    Result r{};
    r.seconds = Seconds(run, input, repeat, r.outSize);
    _exit(write(pipeFds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(pipeFds[1]);
  Result r{};
  const bool got = child > 0 && read(pipeFds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  close(pipeFds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!got || status != 0) return Seconds(run, input, repeat, outSize);
  outSize = r.outSize;
  return r.seconds;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  const conv::CodeTable& table = conv::CodeTable::Program();
  for (int code = 0; code < conv::CodeTable::kCodeCount; ++code) {
    const conv::CodeRow& row = table.Row(code);
    if (row.kind == conv::CodeKind::PlainCopy) continue;
    const Input in = InputOf(code);
    if (row.kind == conv::CodeKind::StringDriver || (!IsImport(in) && code != 55)) {
      rows.push_back({"code " + std::to_string(code) + " string",
                      [code](const std::string& s) {
                        std::string out;
                        KxConverter::Program().ConvertString(s, out, code);
                        return out.size();
                      },
                      in});
    }
    if (IsImport(in) || row.fileDriver || code == 55) {
      rows.push_back({"code " + std::to_string(code) + " file",
                      [code](const std::string& s) {
                        conv::FileConverter file;
                        std::string out;
                        file.ConvertBytes(s, out, code);
                        return out.size();
                      },
                      in});
    }
    if (code == 50 || code == 52) {
      rows.push_back({"code " + std::to_string(code) + " file, index",
                      [code](const std::string& s) {
                        conv::FileConverter file;
                        file.SetIndexMode(conv::ParagIndexMode::MakeIndex);
                        std::string out;
                        file.ConvertBytes(s, out, code);
                        return out.size();
                      },
                      in});
    }
  }
  rows.push_back({"code 55 document",
                  [](const std::string& s) {
                    conv::FileConverter file;
                    std::string out;
                    file.ConvertBytes(s, out, 55, conv::ConvLineMode::Whole, 0, 0, conv::ConvTags::On);
                    return out.size();
                  },
                  Input::Storage});
  for (const int code : {87, 90, 93}) {
    rows.push_back({"code " + std::to_string(code) + " document",
                    [code](const std::string& s) {
                      conv::FileConverter file;
                      std::string out;
                      file.ConvertBytes(s, out, code);
                      return out.size();
                    },
                    Input::ZarDoc});
  }
  // The notes document through the editor's file path.
  static edit::CoreNotesConverter notes;
  for (int type = 4097; type <= 4109; ++type) {
    const bool reverse = type == 4098;
    const edit::NotesFormat save{edit::NotesConvCode(type, edit::ConvWay::Export), reverse, false, true};
    const edit::NotesFormat open{edit::NotesConvCode(type, edit::ConvWay::Import), reverse, false, true};
    rows.push_back({"notes " + std::to_string(type) + " save",
                    [save](const std::string& s) { return edit::EncodeNotes(s, save, notes).value_or("").size(); },
                    Input::Storage});
    rows.push_back({"notes " + std::to_string(type) + " open",
                    [open](const std::string& file) {
                      edit::NotesFileFacts facts;  // as the notepad opens a file: what it keeps of it too
                      return edit::DecodeNotes(file, open, notes, &facts).value_or("").size();
                    },
                    Input::Storage,
                    [save](const std::string& s) { return edit::EncodeNotes(s, save, notes).value_or(""); }});
    if (!notes.CodePageText(save.code)) continue;
    // A code page file opened, a word typed at the start of every line and
    // saved in the form it was read in (Ctrl+S): each line read again and
    // converted once; the file's bytes all there beside the word, as the
    // notes write them.
    const auto everyLineChanged = [open, save](const std::string& file) {
      edit::NotesFileFacts facts;
      std::string text = edit::DecodeNotes(file, open, notes, &facts).value_or("");
      edit::NotesOrigins origins = facts.source ? edit::NotesOrigins(facts.source) : edit::NotesOrigins(text.size());
      const std::string word = "\xF3 ";  // «و »
      for (std::size_t at = 0; at <= text.size();) {
        text.insert(at, word);
        origins.Splice(at, 0, word.size(), edit::PutIn::Typed(word, foundation::Language::Persian));
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        at = end + 2;
      }
      edit::NotesFormat asRead = save;
      asRead.origins = &origins;
      return edit::EncodeNotes(text, asRead, notes).value_or("").size();
    };
    rows.push_back({"notes " + std::to_string(type) + " read, every line changed, saved as read", everyLineChanged,
                    Input::Storage,
                    [save](const std::string& s) { return edit::EncodeNotes(s, save, notes).value_or(""); }});
    // The same of a UTF-8 file whose every line ends in a quote the notes
    // show as '?', which the save keeps.
    rows.push_back({"notes " + std::to_string(type) + " read from UTF-8 with a quote a line, every line changed",
                    everyLineChanged, Input::Storage, [](const std::string& s) {
                      std::string utf8;
                      for (const edit::FileLine& line : edit::FileLines(s, false))
                        utf8 += conv::StorageToClipboardUtf8(line.text, foundation::Language::Persian) + "\u201D\n";
                      return utf8;
                    }});
  }
  return rows;
}

struct Outcome {
  bool ok = true;
  double slowest = 1e30;
  std::string slowestName;
  double worstGrowth = 0;
  std::string worstGrowthName;
};

// Times `row` on the inputs `make` gives for each size; prints the row when
// `print`, else only a row that misses a goal.
enum class Goals { RateAndGrowth, Growth };

void Measure(const Row& row, const std::string& label, const std::vector<double>& sizes, int repeat,
             const std::function<const std::string&(double mb)>& make, Goals goals, bool print, Outcome& outcome) {
  std::vector<double> seconds;
  std::string line;
  char buf[64];
  bool rowOk = true;
  std::string prepared;
  for (const double mb : sizes) {
    const std::string& input = row.prepare ? (prepared = row.prepare(make(mb))) : make(mb);
    std::size_t outSize = 0;
    const double s = FreshHeapSeconds(row.run, input, mb > 5 ? 1 : repeat, outSize);
    const double rate = static_cast<double>(input.size()) / kMB / s;
    seconds.push_back(s / static_cast<double>(input.size()));
    std::snprintf(buf, sizeof buf, " %7.1f/s", rate);
    line += buf;
    if (rate < outcome.slowest) outcome.slowest = rate, outcome.slowestName = label;
    if (rate < kGoalMBs && goals == Goals::RateAndGrowth) rowOk = false;
  }
  // Time at the second size against the first, per byte: 1 when linear.
  double growth = 0;
  if (seconds.size() >= 2) {
    growth = seconds[1] / seconds[0];
    if (growth > outcome.worstGrowth) outcome.worstGrowth = growth, outcome.worstGrowthName = label;
    if (growth > (goals == Goals::Growth ? kRepeatedSlack : kLinearSlack)) rowOk = false;
  }
  outcome.ok = outcome.ok && rowOk;
  if (print || !rowOk) {
    std::printf("%-34s%s   %5.2f%s\n", label.c_str(), line.c_str(),
                growth * (sizes.size() >= 2 ? sizes[1] / sizes[0] : 0), rowOk ? "" : "  <- misses a goal");
    std::fflush(stdout);
  }
}

void Summary(const Outcome& o, const std::vector<double>& sizes) {
  std::printf("slowest: %s at %.1f MB/s; largest growth: %s, %.2f times the time for %g times the input\n",
              o.slowestName.c_str(), o.slowest, o.worstGrowthName.c_str(),
              o.worstGrowth * (sizes.size() >= 2 ? sizes[1] / sizes[0] : 0),
              sizes.size() >= 2 ? sizes[1] / sizes[0] : 0);
}

// Resident memory of this process now, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs `work` in a child process and gives the most memory it used beyond
// what it started with (the input is made before), in MB; -1 on failure.
double PeakMB(const std::function<void()>& work) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    const std::size_t base = ResidentBytes();
    if (write(pipeFds[1], &base, sizeof base) != static_cast<ssize_t>(sizeof base)) _exit(1);
    work();
    _exit(0);
  }
  close(pipeFds[1]);
  std::size_t base = 0;
  const bool got = read(pipeFds[0], &base, sizeof base) == static_cast<ssize_t>(sizeof base);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !got || status != 0) return -1;
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KB
  return (peak - static_cast<double>(base)) / kMB;
}

// Memory of the conversions that once kept something per paragraph or per
// step: it follows the output, not the input.
bool MeasureMemory() {
  struct Case {
    const char* name;
    std::size_t bytes;
    int code;
    conv::ParagIndexMode index;
  };
  const Case cases[] = {
      {"code 52 index, paragraph marks", 10u << 20, 52, conv::ParagIndexMode::MakeIndex},
      {"code 50 index, paragraph marks", 10u << 20, 50, conv::ParagIndexMode::MakeIndex},
      {"code 48 file, paragraph marks", 100u << 20, 48, conv::ParagIndexMode::TextOnly},
  };
  constexpr double kLimitMB = 64;
  bool ok = true;
  std::printf("\nmemory beyond the input, in a process of its own:\n");
  for (const Case& c : cases) {
    const std::string input(c.bytes, '\xB1');
    const double mb = PeakMB([&] {
      conv::FileConverter file;
      file.SetIndexMode(c.index);
      std::string out;
      file.ConvertBytes(input, out, c.code);
    });
    std::printf("%-34s %6.0f MB in: %7.1f MB%s\n", c.name, static_cast<double>(c.bytes) / kMB, mb,
                mb < 0 || mb > kLimitMB ? "  <- misses a goal" : "");
    ok = ok && mb >= 0 && mb <= kLimitMB;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<double> sizes = {1, 5, 20};
  // Both past the processor's caches, so that the two sizes meet the same
  // memory; the best of two runs each, as other work shares the machine.
  std::vector<double> repeatedSizes = {1, 5};
  std::string only;
  int repeat = 3;
  bool repeated = true;
  auto parseSizes = [](char* p, std::vector<double>& into) {
    into.clear();
    while (*p) {
      into.push_back(std::strtod(p, &p));
      if (*p == ',') ++p;
    }
  };
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
      parseSizes(argv[++i], sizes);
    } else if (!std::strcmp(argv[i], "--repeated-sizes") && i + 1 < argc) {
      parseSizes(argv[++i], repeatedSizes);
    } else if (!std::strcmp(argv[i], "--no-repeated")) {
      repeated = false;
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      only = argv[++i];
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: convert_bench [--sizes 1,5,20] [--repeated-sizes 1,5] [--no-repeated] [--only NAME] "
                   "[--repeat N]\n");
      return 2;
    }
  }
  conv::RegisterLegacyConverters();
  const std::vector<std::string> lines = LibraryLines();
  Inputs inputs(lines);
  const std::vector<Row> rows = Rows();

  std::printf("%-34s", "conversion (input)");
  for (const double mb : sizes) std::printf(" %7g MB", mb);
  std::printf("   time %g MB / %g MB\n", sizes.size() >= 2 ? sizes[1] : 0, sizes.empty() ? 0 : sizes[0]);
  Outcome text;
  for (const Row& row : rows) {
    if (!only.empty() && row.name.find(only) == std::string::npos) continue;
    Measure(
        row, row.name + " (" + InputName(row.input) + ")", sizes, repeat,
        [&](double mb) -> const std::string& { return inputs.Get(row.input, static_cast<std::size_t>(mb * kMB)); },
        Goals::RateAndGrowth, true, text);
  }
  Summary(text, sizes);

  Outcome uniform;
  if (repeated) {
    std::printf("\nfiles of one repeated byte, %g and %g MB (only rows that grow faster than their input):\n",
                repeatedSizes.size() >= 1 ? repeatedSizes[0] : 0, repeatedSizes.size() >= 2 ? repeatedSizes[1] : 0);
    std::string input;
    for (const unsigned char b : kRepeatedBytes) {
      char name[16];
      std::snprintf(name, sizeof name, " (0x%02X)", b);
      for (Row row : rows) {
        if (!only.empty() && row.name.find(only) == std::string::npos) continue;
        // The bytes are the file to open: outside input, not one of ours.
        row.prepare = nullptr;
        Measure(
            row, row.name + name, repeatedSizes, 2,
            [&](double mb) -> const std::string& {
              input.assign(static_cast<std::size_t>(mb * kMB), static_cast<char>(b));
              return input;
            },
            Goals::Growth, false, uniform);
      }
    }
    Summary(uniform, repeatedSizes);
  }
  const bool memoryOk = only.empty() ? MeasureMemory() : true;
  const bool ok = text.ok && uniform.ok && memoryOk;
  std::printf("%s\n", ok ? "every conversion linear and at least 10 MB/s" : "GOALS NOT MET");
  return ok ? 0 : 1;
}
