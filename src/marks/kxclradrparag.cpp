/*
 * Holds the highlight addresses of one category at a time, each category in a file named after its
 * id. Loaded, work is done on the list; unloaded, adding, counting and merging go to the file
 * directly. The current id decides which file that is, and with none set adding is refused. An id
 * whose file could not be read is remembered, and Save refuses it.
 */
#include "marks/kxclradrparag.h"

#include <cstdio>
#include <utility>

#include "marks/recordfile.h"
#include "marks/markrow.h"

using AddressFile = marks::FlaggedFile<KxClrAdrData>;

namespace {

std::string CutPrefix(std::string_view prefix) {
  if (prefix.empty()) return "HLA";
  return std::string(prefix.substr(0, 3));
}

}  // namespace

KxClrAdrParag::KxClrAdrParag(std::string folder, std::string_view prefix, int ruleHeight,
                             const marks::MarkLibrary* library)
    : prefix_(CutPrefix(prefix)), ruleHeight_(ruleHeight), folder_(std::move(folder)), library_(library) {
  // The folder of every category's file.
  marks::SweepTemporaries(FileOf(1));
}

std::string KxClrAdrParag::FileOf(int id) const {
  // Prefix HLA and id 7 give HLA00007.cdf. The prefix has at most three characters and an int
  // prints in at most eleven, so 32 bytes are enough.
  char name[32];
  std::snprintf(name, sizeof name, "%s%05d.cdf", prefix_.c_str(), id);
  return folder_ + "/" + name;
}

void KxClrAdrParag::RemoveFileOf(int id) {
  if (IdOk(id)) marks::RemoveFile(FileOf(id));
}

void KxClrAdrParag::SetLoaded(bool on) {
  if (on == loaded_) return;
  loaded_ = on;
  if (on) {
    if (current_ != kNoCategory) Load(current_, false);
  } else {
    if (current_ != kNoCategory) Save(current_);
    list_.clear();
  }
}

void KxClrAdrParag::SetCategory(int id) {
  if (loaded_) {
    // The list still belongs to the old id here, so it has to be saved before it is cleared and
    // the new file read.
    if (current_ != kNoCategory && id != current_) Save(current_);
    list_.clear();
    Load(id, false);
  }
  current_ = id;
}

// Does not clear the list itself: SetCategory empties it first, while MergeInto leaves the current
// records in so that the target's join them.
int KxClrAdrParag::Load(int id, bool forceSort) {
  if (!IdOk(id)) return 0;
  const auto order = forceSort ? AddressFile::Order::ForceSort : AddressFile::Order::AsFlagged;
  const bool ok = AddressFile::Load(FileOf(id), library_, order, list_, report_);
  // Reading the same id successfully later lifts the refusal; loading another id leaves it
  // standing.
  if (report_.unreadable)
    unreadableId_ = id;
  else if (unreadableId_ == id)
    unreadableId_ = kNoCategory;
  return ok ? 1 : 0;
}

int KxClrAdrParag::Save(int id) {
  if (!IdOk(id) || id == unreadableId_) return 0;
  const std::string path = FileOf(id);
  // An emptied list must reach the file, or removed highlights come back;
  // a missing file already reads as empty.
  if (list_.empty() && !marks::FileExists(path)) return 0;
  return AddressFile::Save(path, list_) ? 1 : 0;
}

int KxClrAdrParag::Add(int book, int section, int page, int hilitId) {
  if (!IdOk(current_)) return 0;
  KxClrAdrData rec;
  rec.marked = 1;
  rec.hilitId = hilitId;
  rec.book = static_cast<std::int16_t>(book);
  rec.section = static_cast<std::int16_t>(section);
  rec.page = static_cast<std::int16_t>(page);
  if (loaded_) {
    list_.insert(list_.begin() + FindInsertPos(rec), rec);
    return 1;
  }
  return AddressFile::Append(FileOf(current_), {rec}) ? 1 : 0;
}

int KxClrAdrParag::GetParagCount() const {
  if (loaded_) return static_cast<int>(list_.size());
  return IdOk(current_) ? AddressFile::Count(FileOf(current_), library_) : 0;
}

int KxClrAdrParag::GetAt(int row, KxClrAdrData& out) const {
  if (!RowOk(row)) return 0;
  out = list_[static_cast<std::size_t>(row)];
  return 1;
}

KxClrAdrData KxClrAdrParag::RemoveAt(int row) {
  KxClrAdrData r;
  if (!RowOk(row)) {
    // An id of -1 tells the caller that nothing was removed.
    r.hilitId = -1;
    return r;
  }
  r = list_[static_cast<std::size_t>(row)];
  list_.erase(list_.begin() + row);
  return r;
}

// On an empty list the range is 0 to -1, which passes RangeOk and runs the loop no times.
void KxClrAdrParag::MarkAll() { MarkRange(0, static_cast<int>(list_.size()) - 1); }

void KxClrAdrParag::MarkRange(int first, int last) {
  if (!RangeOk(first, last)) return;
  for (int i = first; i <= last; ++i) list_[static_cast<std::size_t>(i)].marked = 1;
}

void KxClrAdrParag::ToggleAll() { ToggleRange(0, static_cast<int>(list_.size()) - 1); }

void KxClrAdrParag::ToggleRange(int first, int last) {
  if (!RangeOk(first, last)) return;
  for (int i = first; i <= last; ++i) {
    auto& m = list_[static_cast<std::size_t>(i)].marked;
    // Any nonzero mark counts as set and becomes 0.
    m = m == 0 ? 1 : 0;
  }
}

void KxClrAdrParag::DeleteCategoryFile() {
  list_.clear();
  // With no category set, RemoveFileOf refuses the id and only the list is cleared.
  RemoveFileOf(current_);
}

int KxClrAdrParag::MergeInto(int targetId) {
  // Merging a category into itself is refused, since the source file is deleted at the end and
  // would take the addresses with it.
  if (!IdOk(current_) || !IdOk(targetId) || targetId == current_) return 0;
  const std::string from = FileOf(current_);
  const std::string to = FileOf(targetId);
  if (loaded_) {
    // The list already holds the source's records; the forced sort brings them and the target's
    // into one order.
    Load(targetId, true);
    // Saving now would replace target records that were never read.
    if (unreadableId_ == targetId) return 0;
    if (!AddressFile::Save(to, list_)) return 0;
  } else {
    marks::ReadResult r = marks::ReadWholeFile(from);
    // A missing source also ends the merge, before the target is touched.
    if (r.status != marks::ReadStatus::Ok) return 0;
    marks::MarkLoadReport report;
    const std::vector<KxClrAdrData> records = AddressFile::Parse(r.bytes, library_, report);
    // What the merge cannot take goes with the source file: it is kept first.
    marks::KeepDamaged(report, from, marks::AsText(r.bytes));
    if (report.unreadable) return 0;
    if (!AddressFile::Append(to, records)) return 0;
  }
  // Only once the target holds every address may the source go.
  marks::RemoveFile(from);
  current_ = targetId;
  return 1;
}

int KxClrAdrParag::FindInsertPos(const KxClrAdrData& record) const {
  return static_cast<int>(marks::PlaceInsertPos(list_, record));
}

int KxClrAdrParag::SetFolder(const char* folder, const char* prefix) {
  if (!folder || !prefix) return 0;
  folder_ = folder;
  prefix_ = CutPrefix(prefix);
  return 1;
}

const char* KxClrAdrParag::GetParagText(int row) {
  if (!RowOk(row)) return nullptr;
  const KxClrAdrData& r = list_[static_cast<std::size_t>(row)];
  std::string first = "\\P\\002";
  first += r.marked ? '\xF3' : ' ';
  first += "\\j\\010\\000\\P\\001";
  first += marks::DisplayTitle(library_, r.book);
  rowText_ = marks::FormatAddressRow(library_, first, {r.book, r.section, r.page}, ruleHeight_);
  return rowText_.c_str();
}
