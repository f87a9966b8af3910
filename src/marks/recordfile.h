// The two layouts of the store files. Flagged: one sort-flag byte (1 =
// written whole in order, 0 = appended to since), then packed records
// ordered by book, section and page; records can be appended while the list
// is not loaded (annotation and highlight addresses). Plain: packed records
// and nothing else, read and written whole (bookmarks, categories). Every
// write replaces the whole file.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "marks/markfile.h"
#include "marks/marklibrary.h"
#include "marks/markloadreport.h"
#include "platform/damagedfiles.h"

namespace marks {

// Records have book, section and page members and static Size, Pack, Unpack.
template <class Rec>
bool PlaceLess(const Rec& a, const Rec& b) {
  if (a.book != b.book) return a.book < b.book;
  if (a.section != b.section) return a.section < b.section;
  return a.page < b.page;
}

// After every record of an equal place, so equal places keep insertion order.
template <class Rec>
std::size_t PlaceInsertPos(const std::vector<Rec>& list, const Rec& rec) {
  return static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), rec, PlaceLess<Rec>) - list.begin());
}

template <class Rec>
class FlaggedFile {
 public:
  enum class Order { AsFlagged, ForceSort };

  // Adds the file's records to `list`, which is in place order and stays so.
  // Returns false (and leaves `list` alone) when the file is missing or
  // unreadable. A damaged file is kept beside itself first (KeepDamaged).
  static bool Load(const std::string& path, const MarkLibrary* lib, Order order, std::vector<Rec>& list,
                   MarkLoadReport& report) {
    ReadResult r = ReadWholeFile(path);
    report = {};
    // A file too large to be a store's is damaged: kept aside, read as empty.
    report.tooLarge = r.status == ReadStatus::TooLarge;
    if (r.status != ReadStatus::Ok && !report.tooLarge) {
      report.unreadable = r.status != ReadStatus::Missing;
      ReportMarkLoad(report, path);
      return false;
    }
    std::vector<Rec> found = Parse(r.bytes, lib, report);
    KeepDamaged(report, path, AsText(r.bytes));
    if (report.unreadable) {
      // Damaged, and no copy could be kept: the file stays as it is.
      ReportMarkLoad(report, path);
      return false;
    }
    const bool flaggedSorted = !r.bytes.empty() && r.bytes[0] == 1;
    const bool inOrder = std::is_sorted(found.begin(), found.end(), PlaceLess<Rec>);
    if (flaggedSorted && !inOrder) report.resorted = true;
    ReportMarkLoad(report, path);
    if (list.empty() && inOrder && (order == Order::AsFlagged || flaggedSorted)) {
      list = std::move(found);
    } else {
      // Equal places after the list's own and in file order, as one insertion
      // per record would give, but merged: a large file costs n log n, not a
      // shift of the list per record.
      std::stable_sort(found.begin(), found.end(), PlaceLess<Rec>);
      const auto mid = static_cast<std::ptrdiff_t>(list.size());
      list.insert(list.end(), found.begin(), found.end());
      std::inplace_merge(list.begin(), list.begin() + mid, list.end(), PlaceLess<Rec>);
    }
    return true;
  }

  // Number of usable records in the file; 0 when missing or unreadable.
  static int Count(const std::string& path, const MarkLibrary* lib) {
    ReadResult r = ReadWholeFile(path);
    if (r.status != ReadStatus::Ok) return 0;
    MarkLoadReport report;
    return static_cast<int>(Parse(r.bytes, lib, report).size());
  }

  static bool Save(const std::string& path, const std::vector<Rec>& list) {
    Bytes out(1 + list.size() * Rec::Size);
    out[0] = 1;
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Pack(out.data() + 1 + i * Rec::Size);
    return ReplaceFile(path, out);
  }

  // Appends records after the file's own, marking the file unsorted. A
  // missing file is created; a piece of a record at the end is cut first so
  // that the new records stay aligned, once the file as it was is kept
  // (false, and the file as it is, when no copy can be made).
  static bool Append(const std::string& path, const std::vector<Rec>& recs) {
    ReadResult r = ReadWholeFile(path);
    if (ExistsUnread(r.status) || r.status == ReadStatus::TooLarge) return false;
    Bytes& b = r.bytes;
    if (b.size() > 1 && (b.size() - 1) % Rec::Size != 0 && platform::KeepDamagedBytes(path, AsText(b)).empty())
      return false;
    if (b.empty()) b.push_back(0);
    b.resize(1 + (b.size() - 1) / Rec::Size * Rec::Size);
    b[0] = 0;
    const std::size_t at = b.size();
    b.resize(at + recs.size() * Rec::Size);
    for (std::size_t i = 0; i < recs.size(); ++i) recs[i].Pack(b.data() + at + i * Rec::Size);
    return ReplaceFile(path, b);
  }

  // Rewrites the first record `match` accepts with `rec`; the flag stays.
  template <class Match>
  static bool ReplaceFirst(const std::string& path, Match match, const Rec& rec) {
    ReadResult r = ReadWholeFile(path);
    if (r.status != ReadStatus::Ok) return false;
    for (std::size_t off = 1; off + Rec::Size <= r.bytes.size(); off += Rec::Size) {
      if (match(Rec::Unpack(r.bytes.data() + off))) {
        rec.Pack(r.bytes.data() + off);
        return ReplaceFile(path, r.bytes);
      }
    }
    return false;
  }

  template <class Match>
  static bool FindFirst(const std::string& path, Match match, Rec& out) {
    ReadResult r = ReadWholeFile(path);
    if (r.status != ReadStatus::Ok) return false;
    for (std::size_t off = 1; off + Rec::Size <= r.bytes.size(); off += Rec::Size) {
      Rec rec = Rec::Unpack(r.bytes.data() + off);
      if (match(rec)) {
        out = rec;
        return true;
      }
    }
    return false;
  }

  static std::vector<Rec> Parse(const Bytes& bytes, const MarkLibrary* lib, MarkLoadReport& report) {
    std::vector<Rec> found;
    if (bytes.empty()) return found;
    const std::size_t n = (bytes.size() - 1) / Rec::Size;
    report.trailingBytes = static_cast<int>(bytes.size() - 1 - n * Rec::Size);
    found.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      Rec rec = Rec::Unpack(bytes.data() + 1 + i * Rec::Size);
      if (!BookInRange(lib, rec.book)) {
        ++report.skipped;
        continue;
      }
      found.push_back(rec);
    }
    report.kept = static_cast<int>(found.size());
    return found;
  }
};

// Records carry a NUL-terminated name field: Unpack(p, &unterminated).
template <class Rec>
class PlainFile {
 public:
  // The file's records that `keep` accepts, sorted by `less` when they are
  // not in order. Missing and unreadable files give none; `report` tells.
  // A damaged file is kept beside itself first (KeepDamaged); when no copy
  // could be made it counts as unreadable.
  template <class Keep, class Less>
  static std::vector<Rec> Load(const std::string& path, Keep keep, Less less, MarkLoadReport& report) {
    report = {};
    std::vector<Rec> list;
    ReadResult r = ReadWholeFile(path);
    report.unreadable = ExistsUnread(r.status);
    report.tooLarge = r.status == ReadStatus::TooLarge;
    const std::size_t n = r.bytes.size() / Rec::Size;
    report.trailingBytes = static_cast<int>(r.bytes.size() % Rec::Size);
    for (std::size_t i = 0; i < n; ++i) {
      bool unterminated = false;
      Rec rec = Rec::Unpack(r.bytes.data() + i * Rec::Size, &unterminated);
      report.unterminated += unterminated ? 1 : 0;
      if (!keep(rec)) {
        ++report.skipped;
        continue;
      }
      list.push_back(rec);
    }
    if (!std::is_sorted(list.begin(), list.end(), less)) {
      std::stable_sort(list.begin(), list.end(), less);
      report.resorted = true;
    }
    report.kept = static_cast<int>(list.size());
    KeepDamaged(report, path, AsText(r.bytes));
    ReportMarkLoad(report, path);
    return list;
  }

  static bool Save(const std::string& path, const std::vector<Rec>& list) {
    Bytes out(list.size() * Rec::Size);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Pack(out.data() + i * Rec::Size);
    return ReplaceFile(path, out);
  }
};

}  // namespace marks
