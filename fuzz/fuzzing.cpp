#include "fuzzing.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/datafilename.h"
#include "foundation/devreport.h"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScratchPrefix = "tavelon-fuzz-";

// Damaged files are the point: their reports would bury libFuzzer's output.
const bool kQuiet = (foundation::SetDevReportHandler([](std::string_view) {}), true);

bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Folders of runs that crashed or were stopped (a crash skips the clean-up):
// "tavelon-fuzz-<pid>-XXXXXX" whose process is gone.
void SweepDeadScratch(const fs::path& base) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kScratchPrefix, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + std::strlen(kScratchPrefix), &end, 10);
    if (end && *end == '-' && !ProcessAlive(pid)) fs::remove_all(entry.path(), ec);
  }
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    // Stores sync every write to disk; a memory file system keeps runs fast.
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    SweepDeadScratch(base);
    std::string pattern = (base / (kScratchPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();  // never write anywhere else
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace

void CheckFailed(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
  std::abort();
}

void Seeds::AddLibraryFile(int number, std::size_t limit) {
  const std::string bytes = ReadLibraryFile(number);
  if (!bytes.empty()) Add(std::string_view(bytes).substr(0, limit));
}

void Seeds::AddSelected(std::uint8_t selector, std::string_view bytes) {
  std::string input(1, static_cast<char>(selector));
  input += bytes;
  Add(input);
}

std::uint8_t Input::TakeByte() {
  if (bytes_.empty()) return 0;
  const auto b = static_cast<std::uint8_t>(bytes_.front());
  bytes_.remove_prefix(1);
  return b;
}

const std::string& SampleLibrary() {
  // TAVELON_LIBRARY, as for the provider: make fuzz points it at a copy, so
  // that a rebuild of the library does not change the files under a run.
  static const std::string folder = [] {
    const char* env = std::getenv("TAVELON_LIBRARY");
    std::error_code ec;
    std::string f = fs::absolute(env && *env ? env : TAVELON_LIBRARY_DIR, ec).string();
    if (f.back() != '/') f += '/';
    return f;
  }();
  return folder;
}

std::string ReadLibraryFile(int number) {
  return ReadFile(SampleLibrary() + "DATA/" + foundation::DataFileLeaf(number));
}

const std::string& Scratch() {
  (void)kQuiet;
  static const ScratchFolder folder;
  return folder.Path();
}

std::string WriteScratch(const std::string& name, std::string_view bytes) {
  const std::string path = Scratch() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(in ? bytes.size() : static_cast<std::size_t>(in.gcount()));
  return bytes;
}

LibraryCopy::LibraryCopy() {
  static int copies = 0;
  folder_ = Scratch() + "/library" + std::to_string(copies++) + "/";
  fs::create_directories(folder_ + "DATA");
  std::error_code ec;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(SampleLibrary() + "DATA", ec)) {
    const std::string link = folder_ + "DATA/" + entry.path().filename().string();
    fs::create_symlink(entry.path(), link);
    files += fs::is_regular_file(link) ? 1 : 0;
  }
  // Fuzzing a library that is not there would only fuzz the first checks.
  if (ec || files == 0) {
    std::fprintf(stderr, "no sample library in %s\n", SampleLibrary().c_str());
    std::abort();
  }
}

std::string LibraryCopy::DataFile(int number) const { return folder_ + "DATA/" + foundation::DataFileLeaf(number); }

void LibraryCopy::Put(int number, std::string_view bytes) {
  const std::string path = DataFile(number);
  ::unlink(path.c_str());  // the link, never the sample library's file
  WriteBytes(path, bytes);
}

void LibraryCopy::Restore(int number) {
  const std::string path = DataFile(number);
  ::unlink(path.c_str());
  fs::create_symlink(SampleLibrary() + "DATA/" + foundation::DataFileLeaf(number), path);
}

}  // namespace fuzzing
