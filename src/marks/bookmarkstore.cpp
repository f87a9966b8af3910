/*
 * Keeps one sorted vector of bookmark records and derives two lists from it: a row for each
 * distinct name, and a row for each bookmark of the name in view. Equal names stand side by side,
 * so rows are found by counting changes of name. An edit works on the records first, then brings
 * the lists into step, then saves. Deleted marks are queued for the caller, but the working mark's
 * own purge waits as a flag until the session ends.
 */
#include "marks/bookmarkstore.h"

#include <algorithm>
#include <utility>

#include "marks/recordfile.h"
#include "marks/markrow.h"

namespace marks {

namespace {

const char kSection[] = "BookMarkDlg";
const char kCurItem[] = "CurItem";

// The name decides first, which keeps the bookmarks of one name adjacent; the index list and the
// counting below depend on that.
bool ListLess(const KxBookMarkData& a, const KxBookMarkData& b) {
  const int c = a.Name().compare(b.Name());  // char_traits compares bytes unsigned
  if (c != 0) return c < 0;
  return PlaceLess(a, b);
}

}  // namespace

BookMarkStore::BookMarkStore(std::string filePath, platform::Profile& profile, const MarkLibrary* library,
                             int addressViewHeight)
    : addressViewHeight_(addressViewHeight), path_(std::move(filePath)), profile_(profile), library_(library) {
  // Read before Load, which uses the remembered row to choose whose addresses to fill in.
  rememberedRow_ = profile_.GetInt(kSection, kCurItem, 0);
  marks::SweepTemporaries(path_);
  Load();
}

// The profile is held by reference and written here, so it must outlive the store.
BookMarkStore::~BookMarkStore() {
  Save();
  profile_.WriteInt(kSection, kCurItem, rememberedRow_);
}

void BookMarkStore::Load() {
  deleted_.clear();
  // One name must make one index: a file edited elsewhere is brought into order.
  records_ = PlainFile<KxBookMarkData>::Load(
      path_, [&](const KxBookMarkData& d) { return BookInRange(library_, d.book); }, ListLess, report_);
  // No write may replace bookmarks we could not read.
  loadRefused_ = report_.unreadable;
  // A damaged file, kept aside as it was, is mended at once.
  if (!report_.keptAs.empty()) Save();
  RebuildIndexList();
  addressList_.clear();
  if (!indexList_.empty()) {
    // A remembered row of 7 with three names gives row 2. The emptiness test comes first because
    // clamp needs an upper bound not below 0.
    const int row = std::clamp(rememberedRow_, 0, static_cast<int>(indexList_.size()) - 1);
    FillAddresses(indexList_[static_cast<std::size_t>(row)]);
  }
}

// After a refused load the file is not touched at all, and the call counts as a failed save.
bool BookMarkStore::Save() {
  saveFailed_ = loadRefused_ || !PlainFile<KxBookMarkData>::Save(path_, records_);
  return !saveFailed_;
}

// Compares neighbours only, so it needs sorted records: names A, A, C give the two rows A and C.
void BookMarkStore::RebuildIndexList() {
  indexList_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (i == 0 || records_[i].Name() != records_[i - 1].Name()) indexList_.emplace_back(records_[i].Name());
}

int BookMarkStore::FirstOfName(std::string_view name) const {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].Name() == name) return static_cast<int>(i);
  return -1;
}

// Takes the result of FirstOfName as it is: -1 counts as 0, so the callers' loops do not run for
// an unknown name.
int BookMarkStore::CountOfName(int first) const {
  if (first < 0) return 0;
  const std::string_view name = records_[static_cast<std::size_t>(first)].Name();
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(first); i < records_.size() && records_[i].Name() == name; ++i) ++n;
  return n;
}

std::string BookMarkStore::AddressRow(const KxBookMarkData& r) const {
  return FormatAddressRow(library_, DisplayTitle(library_, r.book), {r.book, r.section, r.page}, addressViewHeight_);
}

// Needs an up-to-date index list to find the shown row. An unknown name leaves no addresses and a
// shown index of -1. The name must not point into the address list, which is cleared first.
void BookMarkStore::FillAddresses(std::string_view indexName) {
  addressList_.clear();
  const int first = FirstOfName(indexName);
  const int n = CountOfName(first);
  for (int i = 0; i < n; ++i) addressList_.push_back(AddressRow(records_[static_cast<std::size_t>(first + i)]));
  const auto it = std::find(indexList_.begin(), indexList_.end(), indexName);
  shownIndex_ = it == indexList_.end() ? -1 : static_cast<int>(it - indexList_.begin());
}

std::string BookMarkStore::FormatAddress(int i) const {
  if (i < 0 || i >= GetCount()) return {};
  const KxBookMarkData& r = records_[static_cast<std::size_t>(i)];
  std::string title, section;
  bool manySections = false;
  if (library_ && BookInRange(library_, r.book)) {
    title = library_->GetBookTitle(r.book, false);
    manySections = library_->GetSectionCount(r.book) > 1;
    if (manySections && SectionInRange(library_, r.book, r.section))
      section = library_->GetSectionName(r.book, r.section);
  }
  // Pages are stored from 0, and the digits are then turned round: page 11 becomes "12", then
  // "21".
  std::string page = std::to_string(r.page + 1);
  std::reverse(page.begin(), page.end());
  return manySections ? title + " / " + section + " / " + page : title + " / " + page;
}

// Returns the row of the first name not below the text and notes in nameExists_ whether it is
// equal. With names A, A, C, "B" gives row 1 and no match; "D", past them all, also gives row 1,
// the last. Without records the result is -1.
int BookMarkStore::FindIndex(std::string_view text) {
  nameExists_ = false;
  int row = -1;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const std::string_view name = records_[i].Name();
    if (i == 0 || name != records_[i - 1].Name()) ++row;
    if (name.compare(text) >= 0) {
      nameExists_ = name == text;
      return row;
    }
  }
  return row;
}

int BookMarkStore::FindInsertPos(int& indexRow, int& addressRow) const {
  // The upper bound puts a bookmark after those equal to it. For names A, B, B, C and a working B
  // whose place falls between the two, the position is 2, the first B is at 1, and so index row
  // and address row are both 1.
  const auto pos = std::upper_bound(records_.begin(), records_.end(), working_, ListLess);
  const auto first = std::find_if(records_.begin(), records_.end(),
                                  [&](const KxBookMarkData& r) { return r.Name().compare(working_.Name()) >= 0; });
  indexRow = 0;
  for (auto it = records_.begin(); it != first; ++it)
    if (it == records_.begin() || it->Name() != (it - 1)->Name()) ++indexRow;
  addressRow = static_cast<int>(pos - first);
  return static_cast<int>(pos - records_.begin());
}

BookMarkStore::AddResult BookMarkStore::AddCurrent() {
  dropOwnMark_ = false;
  // Called for nameExists_ alone, and before the insertion, after which the name would be found in
  // any case.
  FindIndex(working_.Name());
  AddResult res{0, 0, !nameExists_};
  int pos = 0;
  if (!records_.empty()) pos = FindInsertPos(res.indexRow, res.addressRow);
  records_.insert(records_.begin() + pos, working_);
  if (res.indexAdded) indexList_.insert(indexList_.begin() + res.indexRow, std::string(working_.Name()));
  nameExists_ = true;
  FillAddresses(working_.Name());
  Save();
  return res;
}

// The working mark is recognised by mark id and book together. Callers must report a record before
// erasing it, as it is passed by reference.
void BookMarkStore::ReportPurge(const KxBookMarkData& r) {
  if (r.markId == working_.markId && r.book == working_.book)
    dropOwnMark_ = true;
  else
    deleted_.push_back({r.markId, r.book});
}

// Stays on the same row, where the next name has moved up; after the last row is deleted, the one
// before it is shown.
void BookMarkStore::RefillAfterPurge(int indexRow) {
  if (indexList_.empty()) {
    addressList_.clear();
    shownIndex_ = -1;
    return;
  }
  const int row = std::clamp(indexRow, 0, static_cast<int>(indexList_.size()) - 1);
  FillAddresses(indexList_[static_cast<std::size_t>(row)]);
}

void BookMarkStore::DeleteAddress(int indexRow, int addressRow) {
  if (indexRow < 0 || indexRow >= static_cast<int>(indexList_.size())) return;
  const int first = FirstOfName(indexList_[static_cast<std::size_t>(indexRow)]);
  const int n = CountOfName(first);
  if (addressRow < 0 || addressRow >= n) return;
  const auto i = static_cast<std::size_t>(first + addressRow);
  ReportPurge(records_[i]);
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
  // The name's last bookmark is going, so its index row goes too, before the refill picks a row.
  if (n == 1) {
    indexList_.erase(indexList_.begin() + indexRow);
    nameExists_ = false;
  }
  RefillAfterPurge(indexRow);
  Save();
}

void BookMarkStore::DeleteIndex(int indexRow) {
  if (indexRow < 0 || indexRow >= static_cast<int>(indexList_.size())) return;
  const int first = FirstOfName(indexList_[static_cast<std::size_t>(indexRow)]);
  const int n = CountOfName(first);
  for (int k = 0; k < n; ++k) {
    // Each erase moves the next bookmark of the name to the same position, so `first` stays fixed
    // while k only counts.
    ReportPurge(records_[static_cast<std::size_t>(first)]);
    records_.erase(records_.begin() + first);
  }
  nameExists_ = false;
  RebuildIndexList();
  RefillAfterPurge(indexRow);
  Save();
}

bool BookMarkStore::RenameIndex(int indexRow, std::string_view newName) {
  if (indexRow < 0 || indexRow >= static_cast<int>(indexList_.size())) return false;
  const std::string oldName = indexList_[static_cast<std::size_t>(indexRow)];
  return RenameIndex(std::string_view(oldName), newName);
}

bool BookMarkStore::RenameIndex(std::string_view oldName, std::string_view newName) {
  if (newName.empty()) return false;
  const int first = FirstOfName(oldName);
  if (first < 0) return false;
  const int n = CountOfName(first);
  // Holds at least one record, since the name was found; the uses of front() below rely on that.
  std::vector<KxBookMarkData> scratch(records_.begin() + first, records_.begin() + first + n);
  records_.erase(records_.begin() + first, records_.begin() + first + n);
  RebuildIndexList();
  const KxBookMarkData keptWorking = working_;
  const bool keptDrop = dropOwnMark_;
  for (KxBookMarkData& r : scratch) {
    r.SetName(newName);
    // Each record is placed singly by binary search, so bookmarks merging into an existing name
    // interleave with its own by place.
    records_.insert(std::upper_bound(records_.begin(), records_.end(), r, ListLess), r);
  }
  working_ = keptWorking;
  dropOwnMark_ = keptDrop;
  RebuildIndexList();
  FindIndex(scratch.front().Name());
  FillAddresses(scratch.front().Name());
  Save();
  return true;
}

void BookMarkStore::ClearAll() {
  if (records_.empty() && indexList_.empty()) return;
  records_.clear();
  indexList_.clear();
  addressList_.clear();
  nameExists_ = false;
  Save();
}

// Only the path changes: the records in memory stay and go to the new file at the next save,
// unless Load is called first. Null changes nothing and returns 0.
int BookMarkStore::SetDataPath(const char* path) {
  if (!path) return 0;
  path_ = path;
  loadRefused_ = false;  // the new file is ours to write
  marks::SweepTemporaries(path_);
  return 1;
}

int BookMarkStore::GetDeleted(int capacity, KxBookMarkDelete* out) const {
  const int n = static_cast<int>(deleted_.size());
  // Copies all or nothing: with three purges and room for two, nothing is written and 3 is
  // returned, so a caller can ask for the size first. The queue is not emptied.
  if (out && capacity >= n) std::copy(deleted_.begin(), deleted_.end(), out);
  return n;
}

void BookMarkStore::GetCurrent(int& book, int& markId) const {
  book = working_.book;
  markId = working_.markId;
}

int BookMarkStore::GetRememberedRow() const {
  if (indexList_.empty()) return 0;
  return std::clamp(rememberedRow_, 0, static_cast<int>(indexList_.size()) - 1);
}

void BookMarkStore::SetRememberedRow(int row) {
  rememberedRow_ = row;
  profile_.WriteInt(kSection, kCurItem, row);
}

void BookMarkStore::BeginSession() {
  // EndSession puts this copy back on cancel, so each session must begin here or a cancel would
  // restore an older state.
  backup_ = records_;
  deleted_.clear();
  shownIndex_ = -1;
}

void BookMarkStore::EndSession(int endCode) {
  if (endCode == kEndCancel) {
    records_ = backup_;
    deleted_.clear();
    RebuildIndexList();
    addressList_.clear();
    // The session's edits are already in the file, so the restored records must be written over
    // them.
    Save();
  } else if ((endCode == kEndOk || endCode == kEndGoTo) && dropOwnMark_) {
    // Queued only now, so GetDeleted must be called after EndSession to include it; clearing the
    // flag keeps it from being queued twice.
    deleted_.push_back({working_.markId, working_.book});
    dropOwnMark_ = false;
  }
}

}  // namespace marks
