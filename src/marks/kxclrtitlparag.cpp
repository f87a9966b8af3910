/*
 * Keeps the highlight categories sorted by title and hands out the ids that name their address
 * files. Add and Change refuse a colour that another category has, and save the list and the id
 * counter at once. Titles are found by binary search, so insertions go where FindTitlePos says.
 * Removing or merging a category changes only this list; the returned id tells the caller which
 * address file is concerned. A file that could not be read is not written over.
 */
#include "marks/kxclrtitlparag.h"

#include <algorithm>
#include <utility>

#include "marks/recordfile.h"
#include "marks/markrow.h"

namespace {

const char kSection[] = "ColorTitleParag";
const char kIdCount[] = "IDCount";

// Compares bytes, so titles that differ only in case are different titles.
bool TitleLess(const KxClrTitleData& a, const KxClrTitleData& b) { return a.Title().compare(b.Title()) < 0; }

// A parameter byte of a drawing code: raw where the reader takes it so, as a
// byte escape where a raw byte would end the text or start an escape.
std::string ParamByte(int v) {
  // Values out of range are clamped: 300 gives 255, and -4 gives 0, which is then written as an
  // escape.
  v = std::clamp(v, 0, 255);
  if (v == 0 || v == '\\') return marks::ByteEscape(v);
  return std::string(1, static_cast<char>(v));
}

}  // namespace

KxClrTitlParag::KxClrTitlParag(std::string filePath, int fontNumber, int listWidth, platform::Profile& profile,
                               const marks::MarkLibrary* library)
    : fontNumber_(fontNumber), listWidth_(listWidth), path_(std::move(filePath)), profile_(profile), library_(library) {
  // Only a starting point, since Load raises it to the highest id in the file: with 4 here and 9
  // there, the next new id is 10.
  idCounter_ = std::max(0, profile_.GetInt(kSection, kIdCount, 0));
  marks::SweepTemporaries(path_);
  Load();
}

KxClrTitlParag::~KxClrTitlParag() { Save(); }

void KxClrTitlParag::Load() {
  // An id outside 1..99999 would name no valid address file.
  auto keep = [](const KxClrTitleData& d) { return d.id >= 1 && d.id <= KxClrTitleData::kMaxId; };
  list_ = marks::PlainFile<KxClrTitleData>::Load(path_, keep, TitleLess, report_);
  loadRefused_ = report_.unreadable;
  for (const KxClrTitleData& d : list_) idCounter_ = std::max(idCounter_, d.id);
  // A damaged file, kept aside as it was, is mended at once.
  if (!report_.keptAs.empty()) Save();
}

bool KxClrTitlParag::Save() {
  // The counter is written even when the list may not be, so that ids already handed out stay used
  // up.
  profile_.WriteInt(kSection, kIdCount, idCounter_);
  saveFailed_ = loadRefused_ || !marks::PlainFile<KxClrTitleData>::Save(path_, list_);
  return !saveFailed_;
}

int KxClrTitlParag::FindTitlePos(std::string_view title) const {
  KxClrTitleData key;
  key.SetTitle(title);
  return static_cast<int>(std::lower_bound(list_.begin(), list_.end(), key, TitleLess) - list_.begin());
}

int KxClrTitlParag::FindTitle(std::string_view title) const {
  // Cut to its field first, so a title too long to store is compared in the form it would be
  // stored in.
  KxClrTitleData key;
  key.SetTitle(title);
  const int p = FindTitlePos(key.Title());
  return p < GetCount() && list_[static_cast<std::size_t>(p)].Title() == key.Title() ? p : -1;
}

bool KxClrTitlParag::ColorUsedByOther(KxColor color, int exceptRow) const {
  for (int i = 0; i < GetCount(); ++i)
    if (i != exceptRow && list_[static_cast<std::size_t>(i)].color == color) return true;
  return false;
}

// Counts up while it can, so the id of a removed category is not soon used again. After 99999 the
// lowest id that no category holds is taken instead; -1 means that all are in use.
int KxClrTitlParag::NewId() {
  ++idCounter_;
  if (idCounter_ <= KxClrTitleData::kMaxId) return idCounter_;
  for (int id = 1; id < idCounter_ && id <= KxClrTitleData::kMaxId; ++id) {
    const bool used = std::any_of(list_.begin(), list_.end(), [&](const KxClrTitleData& d) { return d.id == id; });
    if (!used) return id;
  }
  return -1;
}

int KxClrTitlParag::Add(KxColor color, std::string_view title, int& outId) {
  KxClrTitleData rec;
  rec.color = color;
  rec.SetTitle(title);
  if (ColorUsedByOther(color, -1) || FindTitle(rec.Title()) >= 0) return -1;
  const int p = FindTitlePos(rec.Title());
  // Past the limit the counter stays where it went; the counter has to reach
  // the profile whether an id is found or not.
  idCounter_ = std::min(idCounter_, KxClrTitleData::kMaxId + 1);
  // The cap above also keeps the increment in NewId from overflowing when the profile holds a huge
  // number.
  rec.id = NewId();
  if (rec.id < 0) {
    Save();
    return -1;
  }
  if (newIdHook_) newIdHook_(rec.id);
  list_.insert(list_.begin() + p, rec);
  outId = rec.id;
  Save();
  return p;
}

// Returns the id the row's addresses belong under from now on: its own after a rename or recolour,
// the other category's after a merge. No addresses are moved here. A bad row gives 0 and a refused
// change -1.
int KxClrTitlParag::Change(int row, KxColor color, std::string_view title) {
  if (!RowOk(row)) return 0;
  KxClrTitleData rec = list_[static_cast<std::size_t>(row)];
  KxClrTitleData wanted;
  wanted.SetTitle(title);
  if (wanted.Title() == rec.Title()) {
    if (ColorUsedByOther(color, row)) return -1;
    list_[static_cast<std::size_t>(row)].color = color;
    Save();
    return rec.id;
  }
  const int p = FindTitle(wanted.Title());
  if (p < 0) {
    if (ColorUsedByOther(color, row)) return -1;
    // Taken out and put back to keep the title order. The place is found after the erase: with A,
    // C, E and A renamed to D, it is 1 in C, E.
    list_.erase(list_.begin() + row);
    rec.color = color;
    rec.SetTitle(wanted.Title());
    list_.insert(list_.begin() + FindTitlePos(rec.Title()), rec);
    Save();
    return rec.id;
  }
  // The title is another category's: merge into it when the colours agree.
  const KxClrTitleData& target = list_[static_cast<std::size_t>(p)];
  if (target.color != color) return -1;
  // Copied first, because the erase shifts or invalidates what target refers to.
  const int targetId = target.id;
  list_.erase(list_.begin() + row);
  Save();
  return targetId;
}

int KxClrTitlParag::RemoveAt(int row) {
  // 0 can stand for a refused row because ids start at 1.
  if (!RowOk(row)) return 0;
  const int id = list_[static_cast<std::size_t>(row)].id;
  list_.erase(list_.begin() + row);
  Save();
  return id;
}

void KxClrTitlParag::RemoveAll() {
  // The id counter is kept, so new categories do not start again at 1.
  list_.clear();
  Save();
}

const char* KxClrTitlParag::GetAt(int row, KxColor& outColor, int& outId) const {
  if (!RowOk(row)) return nullptr;
  const KxClrTitleData& d = list_[static_cast<std::size_t>(row)];
  outColor = d.color;
  outId = d.id;
  // Points into the list, so it holds only until the list changes.
  return d.title;
}

int KxClrTitlParag::SetPath(const char* path) {
  if (!path) return 0;
  path_ = path;
  marks::SweepTemporaries(path_);
  // The categories of the new file, or the next change would write the old
  // ones over it.
  Load();
  return 1;
}

const char* KxClrTitlParag::GetText(int row) {
  rowText_.clear();
  if (RowOk(row)) {
    const std::string_view t = list_[static_cast<std::size_t>(row)].Title();
    rowText_ = library_ ? library_->ConvertForDisplay(t, 1) : std::string(t);
    std::reverse(rowText_.begin(), rowText_.end());
  }
  return rowText_.c_str();
}

const char* KxClrTitlParag::GetKey(int row) {
  if (!RowOk(row)) return nullptr;
  rowText_ = list_[static_cast<std::size_t>(row)].Title();
  return rowText_.c_str();
}

const char* KxClrTitlParag::GetItemText(int row) {
  if (!RowOk(row)) return nullptr;
  const KxClrTitleData& d = list_[static_cast<std::size_t>(row)];
  const int h = library_ ? library_->GetFontHeight(fontNumber_) : 0;
  // With a font height of 18, q is 4 and r is 10; 2q + r is always the full height.
  const int q = h / 4;
  const int r = h - 2 * q;
  const int w = listWidth_;
  std::string out =
      "\\b" + ParamByte(w - 15) + "\\000" + ParamByte(q) + "\\000" + ParamByte(r) + "\\000" + ParamByte(r) + "\\000";
  const std::string colours =
      marks::ByteEscape(d.color.Red()) + marks::ByteEscape(d.color.Green()) + marks::ByteEscape(d.color.Blue());
  out += "\\X" + ParamByte(w - 16) + "\\000" + ParamByte(2 * q) + "\\000" + colours + "\\006";
  out += library_ ? library_->ConvertForDisplay(d.Title(), 1) : std::string(d.Title());
  rowText_ = std::move(out);
  return rowText_.c_str();
}
