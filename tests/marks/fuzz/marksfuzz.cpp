/*
 * Runs each mark store over arbitrary bytes. An entry point writes its input under the store's
 * file name in a scratch folder, opens the store there and makes a fixed sequence of reads and
 * changes, so damaged records pass through loading, display and rewriting. All entry points share
 * one folder and one library for the life of the process, so a file left by one input is still
 * there for the next.
 */
#include "marks/fuzz/marksfuzz.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/devreport.h"
#include "marks/fakelibrary.h"
#include "marks/kxannotparag.h"
#include "marks/annottext.h"
#include "marks/bookmarkstore.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"

namespace marksfuzz {

namespace {

class FuzzDir {
 public:
  FuzzDir() {
    // Every store write syncs to disk; a memory file system keeps runs fast.
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X's in place, so the name must sit in a writable string that ends
    // in them.
    std::string tmpl = (base / "tvfuzz.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();  // never write store files anywhere else
    path_ = tmpl;
  }
  ~FuzzDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The folder is made on first use and removed at normal exit. std::abort runs no destructors, so
// after a broken promise the failing file is still there.
const FuzzDir& Dir() {
  static FuzzDir dir;
  // Damaged files are the point here: keep their reports off the output.
  static const bool quiet = (foundation::SetDevReportHandler([](std::string_view) {}), true);
  (void)quiet;
  return dir;
}

std::string Put(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = Dir().File(name);
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before a store opens it; trunc drops the tail of a longer earlier input.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

const marktest::FakeLibrary kLibrary;

// What a store promises whatever its file holds: it keeps only the records
// it can name. A broken promise fails the fuzzer and the replay test alike.
void Require(bool promise) {
  if (!promise) std::abort();
}

}  // namespace

// The same bytes serve as address list and as text file, so the records' text ranges point into
// the input itself. The store is driven unloaded, then loaded, then unloaded again.
int AnnotationFiles(const std::uint8_t* data, std::size_t size) {
  const std::string path = Put("TvAntAdr.cdf", data, size);
  const std::string textPath = Put("TvAntDat.cdf", data, size);
  KxAnnotParag s(path, 146, &kLibrary);
  s.GetCount();
  KxAnotData found;
  s.FindInFile(1, 0, found);
  s.ChangeInFile(found);
  s.SetLoaded(true);
  for (int i = 0; i < s.GetCount(); ++i) {
    s.GetItemText(i);
    KxAnotData d;
    s.GetAt(i, d);
    Require(marks::BookInRange(&kLibrary, d.book));
    marks::ReadAnnotText(textPath, d);
  }
  s.Add(KxAnotData{-1, 0, 9, 2, 1, 1});
  if (s.GetCount() > 0) s.RemoveAt(s.GetCount() - 1);
  s.SetLoaded(false);
  s.Add(KxAnotData{});
  return 0;
}

int BookmarkFile(const std::uint8_t* data, std::size_t size) {
  const std::string path = Put("BokMrkDat.cdf", data, size);
  platform::Profile profile;
  marks::BookMarkStore s(path, profile, &kLibrary);
  s.BeginSession();
  for (const KxBookMarkData& r : s.GetRecords()) Require(marks::BookInRange(&kLibrary, r.book));
  for (const char* name : {"", "a", "m", "\xff"}) s.FindIndex(name);
  for (int i = 0; i < s.GetCount(); ++i) s.FormatAddress(i);
  const auto indexes = s.GetIndexList();
  for (const auto& name : indexes) s.FillAddresses(name);
  KxBookMarkData d;
  d.SetName("fuzz");
  d.book = 4;
  s.SetWorking(d);
  s.AddCurrent();
  s.RenameIndex(0, "renamed");
  s.DeleteAddress(0, 0);
  // With no indexes left this passes -1, a row out of range.
  s.DeleteIndex(static_cast<int>(s.GetIndexList().size()) - 1);
  s.EndSession(marks::BookMarkStore::kEndCancel);
  return 0;
}

int CategoryFile(const std::uint8_t* data, std::size_t size) {
  const std::string path = Put("HilitDat.cdf", data, size);
  platform::Profile profile;
  KxClrTitlParag c(path, 1, 205, profile, &kLibrary);
  for (int i = 0; i < c.GetCount(); ++i) {
    KxColor color;
    int id = 0;
    c.GetAt(i, color, id);
    Require(id >= 1 && id <= KxClrTitleData::kMaxId);
    c.GetItemText(i);
    c.GetText(i);
    c.GetKey(i);
  }
  int id = 0;
  c.Add(KxColor(0xABCDEFu), "fuzz", id);
  c.Change(0, KxColor(0x123456u), "other");
  c.RemoveAt(c.GetCount() - 1);
  return 0;
}

int AddressFile(const std::uint8_t* data, std::size_t size) {
  KxClrAdrParag a(Dir().Path(), "HlA", 110, &kLibrary);
  // A category 2 file merged from an earlier input would otherwise mix with this one.
  a.RemoveFileOf(2);
  Put("HlA00001.cdf", data, size);
  a.SetCategory(1);
  a.GetParagCount();
  a.SetLoaded(true);
  for (const KxClrAdrData& r : a.GetList()) Require(marks::BookInRange(&kLibrary, r.book));
  for (int i = 0; i < a.GetParagCount(); ++i) a.GetParagText(i);
  a.ToggleAll();
  a.MarkRange(1, 3);
  a.SetLoaded(false);
  // Unloading may have rewritten the file, so the raw input is put back for the merge to read.
  Put("HlA00001.cdf", data, size);
  a.MergeInto(2);  // unloaded: file to file
  a.SetLoaded(true);
  a.Add(3, 1, 0, 5);
  a.SetLoaded(false);
  return 0;
}

}  // namespace marksfuzz
