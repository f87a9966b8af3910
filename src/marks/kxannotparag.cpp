/*
 * Keeps annotation addresses in two modes that share one file. Loaded, the list in memory takes
 * the changes and goes back to the file on unloading or destruction; unloaded, adding, searching,
 * changing and clearing work on the file itself. Row calls are therefore refused unless loaded,
 * and the two InFile calls unless unloaded. A path is settled before its records are read.
 */
#include "marks/kxannotparag.h"

#include <utility>

#include "marks/annotfiles.h"
#include "marks/recordfile.h"
#include "marks/markrow.h"

using AddressFile = marks::FlaggedFile<KxAnotData>;

KxAnnotParag::KxAnnotParag(std::string addressPath, int ruleHeight, const marks::MarkLibrary* library)
    : ruleHeight_(ruleHeight), path_(std::move(addressPath)), library_(library) {
  Settle();
}

void KxAnnotParag::Settle() {
  marks::SweepTemporaries(path_);
  // A compaction cut off by a crash is finished (or undone) before any
  // record is read, so the pair read is always a matching one.
  marks::FinishAnnotCompaction(marks::AnnotTextPathBeside(path_), path_);
}

KxAnnotParag::~KxAnnotParag() {
  if (loaded_) Save();
}

void KxAnnotParag::SetLoaded(bool on) {
  if (on == loaded_) return;
  if (on) {
    loaded_ = true;
    Load();
  } else {
    // Saving comes before loaded_ falls, because Save writes nothing once the list counts as
    // unloaded.
    Save();
    loaded_ = false;
    list_.clear();
  }
}

int KxAnnotParag::Load() {
  list_.clear();
  const bool ok = AddressFile::Load(path_, library_, AddressFile::Order::AsFlagged, list_, report_);
  // Remembered for Save: writing the list after a failed read would replace records that are still
  // in the file.
  loadRefused_ = report_.unreadable;
  return ok ? 1 : 0;
}

bool KxAnnotParag::Save() {
  if (loadRefused_) return false;
  // Unloaded, the file is the list (every change went to it at once): the
  // empty list in memory must not replace it.
  if (!loaded_) return true;
  return AddressFile::Save(path_, list_);
}

int KxAnnotParag::Add(const KxAnotData& record) {
  if (loaded_) {
    list_.insert(list_.begin() + FindInsertPos(record), record);
    return 1;
  }
  return AddressFile::Append(path_, {record}) ? 1 : 0;
}

int KxAnnotParag::GetCount() const {
  return loaded_ ? static_cast<int>(list_.size()) : AddressFile::Count(path_, library_);
}

int KxAnnotParag::GetAt(int row, KxAnotData& out) const {
  if (!RowOk(row)) return 0;
  out = list_[static_cast<std::size_t>(row)];
  return 1;
}

int KxAnnotParag::SetAt(int row, const KxAnotData& record) {
  if (!RowOk(row)) return 0;
  list_[static_cast<std::size_t>(row)] = record;
  return 1;
}

int KxAnnotParag::RemoveAt(int row) {
  if (!RowOk(row)) return -1;
  // Read before the erase; the caller gets the mark id of the record taken out, or -1 for a
  // refused row.
  const int id = list_[static_cast<std::size_t>(row)].markId;
  list_.erase(list_.begin() + row);
  return id;
}

int KxAnnotParag::FindInFile(int book, int markId, KxAnotData& out) const {
  // While loaded the file may lag behind the list, so it is not searched.
  if (loaded_ || book < 0 || markId < 0) return 0;
  auto match = [&](const KxAnotData& r) { return r.book == book && r.markId == markId; };
  return AddressFile::FindFirst(path_, match, out) ? 1 : 0;
}

int KxAnnotParag::ChangeInFile(const KxAnotData& record) {
  if (loaded_ || record.book < 0 || record.markId < 0) return 0;
  // The record is found by book and mark id, so those two cannot be changed this way.
  auto match = [&](const KxAnotData& r) { return r.book == record.book && r.markId == record.markId; };
  return AddressFile::ReplaceFirst(path_, match, record) ? 1 : 0;
}

void KxAnnotParag::Clear() {
  if (loaded_) {
    list_.clear();
    return;
  }
  // With no file there is nothing to empty, and none is created to hold an empty list.
  if (marks::FileExists(path_)) AddressFile::Save(path_, {});
}

const char* KxAnnotParag::GetItemText(int row) {
  if (!RowOk(row)) return nullptr;
  const KxAnotData& r = list_[static_cast<std::size_t>(row)];
  rowText_ = marks::FormatAddressRow(library_, marks::DisplayTitle(library_, r.book), {r.book, r.section, r.page},
                                     ruleHeight_);
  return rowText_.c_str();
}

int KxAnnotParag::SetPath(const char* path) {
  if (!path) return 0;
  path_ = path;
  loadRefused_ = false;
  Settle();
  return 1;
}

int KxAnnotParag::FindInsertPos(const KxAnotData& record) const {
  return static_cast<int>(marks::PlaceInsertPos(list_, record));
}
