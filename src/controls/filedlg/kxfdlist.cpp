/*
 * Keeps one shell folder at a time, shown as a list, report or icon grid that the user can browse,
 * search by typing, rename in and delete from. The current folder is held as an absolute ID list
 * together with its bound folder object. A move replaces both through SetCurrent, and Refill then
 * rebuilds the items, the combo and the layout from them. Selection, label edit and scroll
 * position are indices into that same state, so Refill resets them. Layout computes the grid
 * numbers that painting, hit testing and key movement share, and has to run after a change of
 * size, font or item count. Listeners hear of history, desktop and activation events through
 * Inform, while questions, menus and the label's edit control are left to the host's callbacks.
 */
#include "controls/filedlg/kxfdlist.h"

#include <algorithm>
#include <cctype>

#include "controls/filedlg/fileicons.h"
#include "controls/filedlg/kxfdcombo.h"
#include "controls/filedlg/shownname.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxfarsi.h"
#include "platform/codepage.h"
#include "platform/cursor.h"
#include "platform/filename.h"
#include "platform/focus.h"
#include "platform/folderlist.h"
#include "platform/keys.h"
#include "platform/windowclass.h"
#include "toolkit/editcontrol.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/textout.h"

using platform::IdList;
using platform::LPCITEMIDLIST;

namespace {

constexpr const char* kClassName = "KxFDList";
constexpr int kIconRoom = 20;   // the icon and the gap after it
constexpr int kMinColumn = 80;  // a column is never narrower
constexpr int kPadding = 6;
constexpr int kLargeIcon = 32;  // the icon view's icons, square
constexpr int kIconCell = 84;   // the icon view's cell width

// The static's initializer runs on the first call, so the class is registered once however many
// lists are created.
void RegisterListClass() {
  static const bool done = [] {
    platform::WindowClass wc;
    wc.name = kClassName;
    wc.style = platform::CS_DBLCLKS;
    platform::RegisterClass(wc);
    return true;
  }();
  (void)done;
}

// Text of nothing but blanks gives an empty string, which SetFilter relies on to drop empty
// patterns.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// A name as the characters typed are matched against it: ASCII letters in
// lower case, the Arabic yeh and kaf as the Persian ones.
std::string Folded(std::string_view s) {
  std::string out;
  // Yeh and kaf are two bytes each in UTF-8, so a match skips the second byte as well. At the last
  // byte substr gives a single byte, which matches neither pair and is copied as it is.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (s.substr(i, 2) == "\xD9\x8A") {  // yeh
      out += "\xDB\x8C";
      ++i;
    } else if (s.substr(i, 2) == "\xD9\x83") {  // kaf
      out += "\xDA\xA9";
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Changes only the ASCII letters; bytes of 0x80 and above stay, so UTF-8 sequences are not broken.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

// Starts at the desktop but lists nothing: the items appear with the first call that ends in
// Refill, such as SetFolder or SetFilter. The scroll bars may be null; each use checks for that.
KxFDList::KxFDList(int showFiles, int viewKind, KxSuperScrollBar* horizontal, KxSuperScrollBar* vertical,
                   KxColor background, KxColor text)
    : showFiles_(showFiles),
      background_(background),
      text_(text),
      viewKind_(viewKind),
      hbar_(horizontal),
      vbar_(vertical),
      folder_(platform::ShellFolder::Desktop()),
      current_(platform::ShellAlloc(2)) {
  // Two zero bytes are the terminator of an ID list, so a list of just these has no steps and
  // stands for the desktop.
  if (current_) current_.get()[0] = current_.get()[1] = 0;
  SetLanguage(foundation::Language::English, 0);
}

KxFDList::~KxFDList() = default;

// The class must be registered before the window is created under its name. The caller's style is
// extended, not replaced, so the list is a visible child and a tab stop in any case.
bool KxFDList::Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) {
  RegisterListClass();
  return Window::Create(kClassName, "KxFDList",
                        style | platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_TABSTOP, rect, parent, id);
}

// New fonts change the row height and the column width, so a live window is laid out afresh. The
// constructor comes through here before there is a window, hence the test.
void KxFDList::SetLanguage(foundation::Language language, int fontNumber) {
  language_ = language;
  fontNumber_ = fontNumber;
  fonts_ = controls::LoadNameFonts(language, fontNumber);
  if (IsAlive()) {
    Layout();
    Invalidate();
  }
}

int KxFDList::AddInform(platform::Window* window) {
  listeners_.emplace_back(window);
  return 1;
}

void KxFDList::Inform(int event) {
  // Works on a copy because a listener may call AddInform while it handles the message, which
  // could move the vector's storage under the loop. SendMessage returns after the listener has
  // finished, so the list may already have been changed when Inform returns.
  const auto listeners = listeners_;
  for (const auto& ref : listeners)
    if (platform::Window* w = ref.Get())
      w->SendMessage(WM_FDLIST_NOTIFY, platform::WPARAM(event), platform::LPARAM(this));
}

// Compares the letters as given; Passes brings both sides to upper case first. With "*.",
// "MAKEFILE" has no dot and is matched against "*", while "A.TXT" is turned down at once.
bool KxFDList::MatchPattern(std::string_view pattern, std::string_view name) {
  // "*." and the like ask for names without an extension.
  if (pattern.size() > 1 && pattern.back() == '.' && pattern[pattern.size() - 2] == '*') {
    if (name.find('.') != std::string_view::npos) return false;
    return platform::MatchesPattern(name, pattern.substr(0, pattern.size() - 1));
  }
  return platform::MatchesPattern(name, pattern);
}

// One matching pattern is enough, and no patterns at all means no filter.
bool KxFDList::Passes(std::string_view name) const {
  if (patterns_.empty()) return true;
  const std::string upper = Upper(name);
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const std::string& p) { return MatchPattern(Upper(p), upper); });
}

std::string KxFDList::ItemShownName(int i) const { return items_[std::size_t(i)].shown.glyphs; }

// Compares exact bytes, case included, with the item's real name and not the shown one. Answers -1
// when there is none.
int KxFDList::FindItem(std::string_view name) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Takes over the ID and appends the item at the end; sorting and layout are the caller's work. The
// kind and the names are read from the ID before it is moved into the item.
void KxFDList::AddItem(IdList id, bool isFile) {
  Item item;
  const platform::ItemKind kind = platform::KindOf(id.get());
  std::string name;
  if (kind == platform::ItemKind::Folder || kind == platform::ItemKind::File)
    name = std::string(platform::NameOf(id.get()));
  else
    name = folder_->GetDisplayNameOf(id.get(), platform::SHGDN_NORMAL);
  item.name = name;
  std::string shownText = name;
  // The host's word replaces only what is shown and what typing matches; item.name keeps the name
  // the folder gives.
  if (host_.word && (kind == platform::ItemKind::Computer || kind == platform::ItemKind::Home)) {
    shownText = host_.word(kind);
  }
  item.folded = Folded(shownText);
  item.shown = controls::ShowName(shownText);
  item.isFile = isFile;
  switch (kind) {
    case platform::ItemKind::Computer:
      item.icon = kIconComputer;
      break;
    case platform::ItemKind::Drive:
      item.icon = kIconDrive;
      break;
    case platform::ItemKind::Home:
      item.icon = kIconHome;
      break;
    default:
      item.icon = isFile ? kIconDocument : kIconFolder;
  }
  item.id = std::move(id);
  items_.push_back(std::move(item));
}

// Every rebuild of the list comes through here, for the folder set in current_ and folder_.
// Answers 0 with the list left empty when there is no folder or it cannot be enumerated. Both of
// these exits come before the wait cursor begins, so each begin has its end.
int KxFDList::Refill(int showFiles) {
  items_.clear();
  // Both are indices into the items just cleared and would point at other items, or at none, after
  // the refill.
  selected_ = -1;
  editing_ = -1;
  showFiles_ = showFiles;
  folderPath_ = platform::FolderWithSeparator(platform::PathOfList(current_.get()));
  atDesktop_ = platform::ListCount(current_.get()) == 0;
  if (!folder_) return 0;
  std::vector<IdList> children;
  const unsigned flags = platform::SHCONTF_FOLDERS | (showFiles ? platform::SHCONTF_NONFOLDERS : 0) |
                         (showHidden_ ? platform::SHCONTF_INCLUDEHIDDEN : 0);
  if (platform::Failed(folder_->EnumObjects(flags, children))) return 0;
  platform::BeginWaitCursor();
  items_.reserve(children.size());
  for (auto& child : children) {
    const std::uint32_t attributes = folder_->GetAttributesOf(child.get());
    const bool isFolder = attributes & platform::SFGAO_FOLDER;
    // On the desktop only items that lead to the file system are listed, and the patterns play no
    // part. Elsewhere the patterns apply to files alone, so folders stay reachable whatever the
    // filter.
    bool listed;
    if (atDesktop_)
      listed = attributes & platform::SFGAO_FILESYSANCESTOR;
    else if (isFolder)
      listed = attributes & (platform::SFGAO_FILESYSTEM | platform::SFGAO_LINK | platform::SFGAO_FILESYSANCESTOR);
    else
      listed = (attributes & platform::SFGAO_FILESYSTEM) && Passes(platform::NameOf(child.get()));
    if (listed) AddItem(std::move(child), !isFolder);
  }
  // The combo is rebuilt from the same absolute list, so its chosen entry follows each change of
  // folder, wherever the change began.
  if (combo_) {
    int selected = 0;
    combo_->Fill(current_.get(), selected);
    combo_->SetCurSel(selected);
  }
  // Holds the folder object for the length of the sort. The sort is stable, so items that compare
  // equal keep the order of the enumeration.
  const auto folder = folder_;
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const Item& a, const Item& b) { return folder->CompareIDs(a.id.get(), b.id.get()) < 0; });
  firstUnit_ = 0;
  Layout();
  Inform(atDesktop_ ? kAtDesktop : kBelowDesktop);
  platform::EndWaitCursor();
  Invalidate();
  return 1;
}

// The two must describe the same folder: item IDs are relative to folder_ and are joined to
// current_ to make absolute lists. The items still belong to the former folder until Refill runs.
void KxFDList::SetCurrent(IdList list, std::shared_ptr<platform::ShellFolder> folder) {
  current_ = std::move(list);
  folder_ = std::move(folder);
}

// Walks down from the desktop one step at a time, building the absolute list as it goes. A step
// that cannot be parsed ends the walk, and the deepest folder reached becomes the current one. The
// answer is 0, with the current folder untouched, if no step was parsed or a parsed one cannot be
// bound.
int KxFDList::SetFolder(std::string_view path, bool refill) {
  // The path in steps: a program-style path cut at its backslashes, each
  // step with its trailing backslash; an exact name's drive, then each of
  // its names exactly as it is on disk.
  const bool exact = platform::IsExactName(path);
  std::vector<std::string> components;
  if (exact) {
    platform::ExactNameSteps steps = platform::StepsOfExactName(path);
    if (!steps.drive) return 0;
    components = std::move(steps.names);
    // The drive becomes the first step in the same form as in the other branch: for drive C it is
    // "C:\".
    components.insert(components.begin(), std::string{steps.drive, ':', '\\'});
  } else {
    // "C:\Docs\Texts" gives "C:\", "Docs\" and "Texts\". A backslash at the very end adds no empty
    // step, since the loop stops once it has reached the path's length.
    for (std::size_t at = 0; at < path.size();) {
      const auto end = std::min(path.find('\\', at), path.size());
      components.push_back(std::string(path.substr(at, end - at)) + "\\");
      at = end + 1;
    }
  }
  std::shared_ptr<platform::ShellFolder> reached = platform::ShellFolder::Desktop();
  IdList accumulated(platform::ShellAlloc(2));
  if (!accumulated) return 0;
  accumulated.get()[0] = accumulated.get()[1] = 0;
  int parsed = 0;
  for (const auto& component : components) {
    IdList item;
    // The drive step goes through ParseDisplayName even for an exact name; the names below it are
    // looked up by ParseChild.
    const bool child = exact && parsed > 0;
    if (platform::Failed(child ? reached->ParseChild(component, item) : reached->ParseDisplayName(component, item)))
      break;
    platform::HRESULT hr = platform::S_OK;
    auto next = reached->BindToObject(item.get(), &hr);
    if (!next) return 0;
    accumulated = platform::JoinLists(accumulated.get(), item.get());
    if (!accumulated) return 0;
    reached = std::move(next);
    ++parsed;
  }
  if (parsed == 0) return 0;
  SetCurrent(std::move(accumulated), std::move(reached));
  // Keeps the path as the caller gave it; a refill replaces it with the one derived from current_.
  folderPath_ = std::string(path);
  return refill ? Refill(showFiles_) : 1;
}

// With `parse` the patterns are taken from the parentheses of a filter text: "Texts (*.txt;*.doc)"
// gives "*.txt" and "*.doc". Text without a closed pair gives no patterns, so all files are
// listed. Without `parse` the whole text is one pattern. The folder is listed again either way.
int KxFDList::SetFilter(std::string_view filter, bool parse) {
  patterns_.clear();
  if (parse) {
    const std::string trimmed = Trim(filter);
    for (std::size_t at = 0;;) {
      const auto open = trimmed.find('(', at);
      if (open == std::string::npos) break;
      const auto close = trimmed.find(')', open + 1);
      if (close == std::string::npos) break;
      // One pair may hold several patterns, as "( *.txt;*.doc )".
      const std::string inside = trimmed.substr(open + 1, close - open - 1);
      // The end itself is allowed as a start so that the last piece is taken too. For
      // "*.txt;*.doc", 11 characters long, p goes 0, 6, 12 and the loop ends; empty pieces are
      // passed over.
      for (std::size_t p = 0; p <= inside.size();) {
        const auto end = std::min(inside.find(';', p), inside.size());
        const std::string one = Trim(std::string_view(inside).substr(p, end - p));
        if (!one.empty()) patterns_.push_back(one);
        p = end + 1;
      }
      at = close + 1;
    }
  } else {
    patterns_.push_back(std::string(filter));
  }
  // One catch-all pattern makes the others pointless, so the filter is dropped and Passes accepts
  // each name without matching, those without a dot included.
  if (std::any_of(patterns_.begin(), patterns_.end(), [](const std::string& p) { return p == "*" || p == "*.*"; }))
    patterns_.clear();
  return Refill(showFiles_);
}

// Does nothing at the desktop, which has no parent. The step is not recorded in the history, so a
// caller that wants GoBack to undo it has to call PushHistory first.
void KxFDList::GoUp() {
  if (atDesktop_) return;
  // Binding works on a copy, so a failure leaves the current folder as it was. The last item's ID
  // comes back as memory of our own and is freed here, as only the parent is wanted.
  IdList copy = platform::CopyList(current_.get());
  std::shared_ptr<platform::ShellFolder> parent;
  platform::LPITEMIDLIST last = nullptr;
  if (platform::Failed(shell_.SHBindToParent(copy.get(), parent, &last))) return;
  platform::ShellFree(last);
  SetCurrent(std::move(copy), std::move(parent));
  Refill(showFiles_);
}

// Takes the newest entry off the history and makes it current; nothing is kept for going forward
// again. Listeners are told when the last entry has been used.
int KxFDList::GoBack() {
  if (history_.empty()) return 0;
  HistoryEntry entry = std::move(history_.back());
  history_.pop_back();
  SetCurrent(std::move(entry.list), std::move(entry.folder));
  Refill(showFiles_);
  if (history_.empty()) Inform(kHistoryEmpty);
  return 1;
}

// Must run before SetCurrent, as it records the folder being left. The ID list is copied because
// current_ is about to be replaced; the folder object is shared.
int KxFDList::PushHistory() {
  history_.push_back({platform::CopyList(current_.get()), folder_});
  Inform(kHistoryNotEmpty);
  return 1;
}

// Empty for the desktop and other folders that are not of the file system kind.
std::string KxFDList::FolderNative() const {
  return folder_ && folder_->kind() == platform::ShellFolder::Kind::FileSystem ? folder_->native() : std::string();
}

std::string KxFDList::ItemNativePath(int index) const {
  if (index < 0 || index >= ItemCount() || !folder_) return {};
  return folder_->NativePathOf(items_[std::size_t(index)].id.get());
}

// The parsing name is the form SetFolder can walk again, which is how OpenSelFolder uses it.
std::string KxFDList::ItemPath(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  return folder_->GetDisplayNameOf(items_[std::size_t(index)].id.get(), platform::SHGDN_FORPARSING);
}

// Asked before the history or the current folder is touched, so a folder that cannot be listed
// leaves the list where it is. A null folder, from a failed bind, counts as one that cannot be
// listed, and the host is given its name to report.
bool KxFDList::Enterable(const platform::ShellFolder* folder, const std::string& name) {
  if (folder && folder->CanList()) return true;
  if (host_.cannotOpen) host_.cannotOpen(name);
  return false;
}

int KxFDList::OpenSelFolder() {
  if (selected_ < 0 || selected_ >= ItemCount() || items_[std::size_t(selected_)].isFile) return 0;
  const Item& item = items_[std::size_t(selected_)];
  if (!Enterable(folder_->BindToObject(item.id.get()).get(), item.name)) return 0;
  // The path is taken before SetFolder, whose refill clears the items and with them the one `item`
  // refers to.
  const std::string path = ItemPath(selected_);
  PushHistory();
  SetFolder(path, true);
  return 1;
}

// Unlike SetFolder it needs no path, so it also reaches folders known only by their ID list.
int KxFDList::OpenFolderList(LPCITEMIDLIST absolute) {
  if (!absolute) return 0;
  auto folder = platform::ShellFolder::FromList(absolute);
  if (!folder) return 0;
  const std::string path = platform::PathOfList(absolute);
  // The leaf is only the name for the host's message; a path without one is shown whole.
  const std::string leaf = platform::LeafOf(path);
  if (!Enterable(folder.get(), leaf.empty() ? path : leaf)) return 0;
  PushHistory();
  // The caller keeps its own list. The copy is made before Refill, which has the combo rebuild its
  // entries and their lists.
  SetCurrent(platform::CopyList(absolute), std::move(folder));
  return Refill(showFiles_);
}

int KxFDList::NewFolder() {
  const std::string word = host_.newFolderName ? host_.newFolderName() : "New folder";
  std::string name = word;
  // Tries "New folder", then "New folder (1)", "New folder (2)" and so on up to 255. Only the
  // listed items are compared, so CreateFolder may still refuse the name, and the answer is then
  // 0.
  for (int n = 1; FindItem(name) >= 0 && n <= 255; ++n) name = word + " (" + std::to_string(n) + ")";
  IdList item;
  if (platform::Failed(folder_->CreateFolder(name, item))) return 0;
  AddItem(std::move(item), false);
  // The new item stands at the end, unsorted until the next refill, so its index is the last one.
  // Layout comes before Select, which needs the new scroll range to bring the item into view. The
  // focus is taken before the edit begins, so as not to draw it away from the edit control
  // afterwards.
  Layout();
  const int index = ItemCount() - 1;
  Select(index);
  SetFocus();
  EditLabel(index);
  return 1;
}

// An index of -1 clears the selection; others out of range are ignored. Only a file changes
// selPath_ and the name shown by the host, so passing over a folder keeps the file name chosen
// before.
void KxFDList::Select(int index) {
  if (index < -1 || index >= ItemCount()) return;
  selected_ = index;
  if (index >= 0) {
    EnsureVisible(index);
    const Item& item = items_[std::size_t(index)];
    if (item.isFile) {
      selPath_ = ItemPath(index);
      if (host_.fileSelected)
        host_.fileSelected(item.name);
      else if (nameEdit_)
        nameEdit_->SetText(item.name.c_str());
    }
  }
  Invalidate();
}

// Enters a folder or reports a file, decided by the shell's attributes and not by isFile. A file
// goes no further here: its path is put in selPath_ and the listeners act on kFileActivated.
void KxFDList::Activate() {
  if (selected_ < 0 || selected_ >= ItemCount()) return;
  const Item& item = items_[std::size_t(selected_)];
  const std::uint32_t attributes = folder_->GetAttributesOf(item.id.get());
  if (!(attributes & platform::SFGAO_FOLDER)) {
    selPath_ = ItemPath(selected_);
    Inform(kFileActivated);
    return;
  }
  auto folder = folder_->BindToObject(item.id.get());
  if (!Enterable(folder.get(), item.name)) return;
  PushHistory();
  // The item's ID is relative, so it is joined to the old current_ before SetCurrent replaces
  // that. `item` itself is gone once Refill has run.
  IdList joined = platform::JoinLists(current_.get(), item.id.get());
  if (!joined) return;
  SetCurrent(std::move(joined), std::move(folder));
  Refill(showFiles_);
}

// Does nothing for -1, so F2 without a selection is harmless, nor for items the shell does not let
// be renamed. From here until EndLabelEdit, editing_ sends keys to the label and keeps typed
// characters out of the search.
bool KxFDList::EditLabel(int index) {
  if (index < 0 || index >= ItemCount()) return false;
  if (!(folder_->GetAttributesOf(items_[std::size_t(index)].id.get()) & platform::SFGAO_CANRENAME)) return false;
  editing_ = index;
  EnsureVisible(index);
  if (host_.beginEdit) {
    platform::RECT r = LabelRect(index);
    // In the icon view the label area is a little taller than a row: with rows of 18 it runs from
    // 36 to 56, and the edit gets 18 of those 20.
    r.bottom = std::min(r.bottom, r.top + RowHeight());
    host_.beginEdit(this, r, items_[std::size_t(index)].name);
  }
  return true;
}

// Null text gives the edit up; empty or unchanged text counts as no rename. True means that the
// item really has its new name.
bool KxFDList::EndLabelEdit(const std::string* text) {
  if (editing_ < 0) return false;
  const int index = editing_;
  // Cleared before the host closes its edit control: should closing it lead back here, for
  // instance by a change of focus, the second call finds no edit and returns.
  editing_ = -1;
  if (host_.endEdit) host_.endEdit();
  if (!text || text->empty() || index >= ItemCount()) return false;
  Item& item = items_[std::size_t(index)];
  if (*text == item.name) return false;
  // A hidden name would take the item out of this list without a word.
  if (!showHidden_ && text->starts_with('.') && platform::RefusedName(*text).empty()) {
    if (host_.hiddenName) host_.hiddenName(item.name);
    return false;
  }
  IdList renamed;
  if (platform::Failed(folder_->SetNameOf(item.id.get(), *text, renamed))) {
    if (host_.refused) host_.refused(*text);
    return false;
  }
  // The item is rebuilt at its old index, so the selection stays right; its sorted place is found
  // at the next refill. The kind and the icon are saved first because the reset wipes them.
  const bool isFile = item.isFile;
  const int icon = item.icon;
  item = Item{};
  item.id = std::move(renamed);
  item.name = *text;
  item.folded = Folded(*text);
  item.shown = controls::ShowName(*text);
  item.isFile = isFile;
  item.icon = icon;
  // Comes after the new ID is in place, since ItemPath reads the path from it.
  if (isFile && selected_ == index) selPath_ = ItemPath(index);
  Invalidate();
  return true;
}

int KxFDList::DeleteSelected() {
  if (selected_ < 0 || selected_ >= ItemCount()) return 0;
  const Item& item = items_[std::size_t(selected_)];
  const std::string native = folder_->NativePathOf(item.id.get());
  const platform::ItemKind kind = platform::KindOf(item.id.get());
  // Only real files and folders with a native path can go to the trash; drives, Computer and Home
  // are refused before the host is asked.
  if (native.empty() || (kind != platform::ItemKind::Folder && kind != platform::ItemKind::File)) return 0;
  // Nothing is thrown away without the owner's question.
  if (!host_.confirmDelete || !host_.confirmDelete(item.name)) return 0;
  std::string why;
  if (!platform::MoveToTrash(native, &why)) {
    if (host_.refused) host_.refused(item.name);
    return 0;
  }
  // `item` refers into items_, which Refill clears, so the name for the host is copied first.
  const std::string name = item.name;
  Refill(showFiles_);
  if (host_.deleted) host_.deleted(name);
  return 1;
}

// Selects the item first because Activate and DeleteSelected work on the selection, not on an
// index. An index of -1, as from Shift+F10 with nothing selected, shows no menu.
void KxFDList::ContextMenu(int index) {
  if (index < 0 || index >= ItemCount() || !host_.menu) return;
  Select(index);
  std::vector<int> commands;
  const std::uint32_t attributes = folder_->GetAttributesOf(items_[std::size_t(index)].id.get());
  if (attributes & platform::SFGAO_FOLDER) commands.push_back(kMenuOpen);
  // Depends on the folder shown, not on the item under the menu, since the new folder is made
  // beside the item.
  if (folder_->kind() == platform::ShellFolder::Kind::FileSystem) commands.push_back(kMenuNewFolder);
  if (attributes & platform::SFGAO_CANRENAME) {
    commands.push_back(kMenuRename);
    commands.push_back(kMenuDelete);
  }
  const platform::RECT r = ItemRect(index);
  platform::POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(centre);
  switch (host_.menu(commands, centre)) {
    case kMenuOpen:
      Activate();
      break;
    case kMenuNewFolder:
      NewFolder();
      break;
    case kMenuRename:
      EditLabel(index);
      break;
    case kMenuDelete:
      DeleteSelected();
      break;
    default:
      break;
  }
}

// The 16 pixels are the small icon's height: a font of 14 gives rows of 18, one of 20 gives 22.
int KxFDList::RowHeight() const {
  const int font = std::max(fonts_.rightToLeft.height, fonts_.latin.height);
  return std::max(font, 16) + 2;
}

// Measures each item's name, so Layout keeps the result in columnWidth_. A widest name of 150
// gives 176, or 120 in a window 120 wide. The upper bound is never below kMinColumn, as std::clamp
// needs its bounds in order.
int KxFDList::ColumnWidth() const {
  int widest = 0;
  for (const auto& item : items_) widest = std::max(widest, controls::NameWidth(item.shown, fonts_));
  const int client = std::max(1, GetClientRect().right);
  return std::clamp(widest + kIconRoom + kPadding, kMinColumn, std::max(kMinColumn, client));
}

int KxFDList::CellWidth() const {
  switch (viewKind_) {
    case kReportView:
      return std::max(1, GetClientRect().right);
    case kIconView:
      return kIconCell;
    default:
      return columnWidth_;
  }
}

int KxFDList::CellHeight() const { return viewKind_ == kIconView ? kLargeIcon + 6 + RowHeight() : RowHeight(); }

// A unit is what scrolling moves by: a column in the list view, a row in the others. Only whole
// units count, but at least one, so a tiny window still scrolls.
int KxFDList::VisibleUnits() const {
  const platform::RECT client = GetClientRect();
  return std::max(1, ByColumns() ? client.right / std::max(1, CellWidth()) : client.bottom / CellHeight());
}

// With a 300 by 180 window, cells of 100 by 18 and 45 items in the list view, 10 fit a column,
// making 5 columns of which 3 are visible. scrollRange_ is then 3, so firstUnit_ runs from 0 to 2
// and the last position shows columns 2 to 4.
void KxFDList::Layout() {
  const platform::RECT client = GetClientRect();
  // Set before the rest, because CellWidth, and through it VisibleUnits, reads it in the list
  // view.
  columnWidth_ = ColumnWidth();
  // Items run down a column in the list view, across a row in the others.
  itemsPerColumn_ = std::max(1, ByColumns() ? client.bottom / CellHeight() : client.right / std::max(1, CellWidth()));
  const int units = (ItemCount() + itemsPerColumn_ - 1) / itemsPerColumn_;
  scrollRange_ = std::max(0, units - VisibleUnits() + 1);
  firstUnit_ = std::clamp(firstUnit_, 0, std::max(0, scrollRange_ - 1));
  KxSuperScrollBar* bar = ByColumns() ? hbar_ : vbar_;
  KxSuperScrollBar* other = ByColumns() ? vbar_ : hbar_;
  const int extent = units * (ByColumns() ? CellWidth() : CellHeight());
  if (bar) {
    if (extent > (ByColumns() ? client.right : client.bottom) && scrollRange_ > 1) {
      bar->SetRange(0, scrollRange_ - 1, true);
      bar->SetPos(firstUnit_, true, false);
      bar->Show(platform::SW_SHOW);
    } else {
      bar->Show(platform::SW_HIDE);
    }
  }
  if (other) other->Show(platform::SW_HIDE);
}

// Item 23 at 10 per column, unscrolled, is column 2, place 3: with cells of 100 by 18 it starts at
// 200, 54. For languages other than English the columns run from the right, so in a width of 300
// it starts at 0. Items scrolled out get places outside the window. Layout keeps the divisor at 1
// or more.
platform::RECT KxFDList::ItemRect(int index) const {
  const int unit = index / itemsPerColumn_ - firstUnit_;
  const int place = index % itemsPerColumn_;
  const int column = ByColumns() ? unit : place, row = ByColumns() ? place : unit;
  const int w = CellWidth(), h = CellHeight();
  const int width = GetClientRect().right;
  const int left = language_ == foundation::Language::English ? column * w : width - (column + 1) * w;
  return {left, row * h, left + w, (row + 1) * h};
}

platform::RECT KxFDList::LabelRect(int index) const {
  platform::RECT r = ItemRect(index);
  if (viewKind_ == kIconView)
    r.top += kLargeIcon + 4;
  else if (language_ == foundation::Language::English)
    r.left += kIconRoom;
  else
    r.right -= kIconRoom;
  return r;
}

// The reverse of ItemRect, with -1 for a point on no item. Negative offsets are sorted out before
// the division, which rounds toward zero and would put them in the first cell.
int KxFDList::HitTest(platform::POINT p) const {
  const int width = GetClientRect().right;
  const int offset = language_ == foundation::Language::English ? p.x : width - 1 - p.x;
  if (p.y < 0 || offset < 0) return -1;
  const int column = offset / std::max(1, CellWidth()), row = p.y / CellHeight();
  const int place = ByColumns() ? row : column, unit = ByColumns() ? column : row;
  // The strip left over after the last whole cell would otherwise count as the start of the next
  // unit.
  if (place >= itemsPerColumn_) return -1;
  const int index = (unit + firstUnit_) * itemsPerColumn_ + place;
  return index < ItemCount() ? index : -1;
}

// Limits the unit itself, so callers may pass one too low or too high, and repaints only on a real
// change.
void KxFDList::ScrollTo(int unit) {
  unit = std::clamp(unit, 0, std::max(0, scrollRange_ - 1));
  if (unit == firstUnit_) return;
  firstUnit_ = unit;
  if (KxSuperScrollBar* bar = ByColumns() ? hbar_ : vbar_) bar->SetPos(firstUnit_, true, false);
  Invalidate();
}

// Scrolls no further than needed: with 3 units visible from 0, an item in unit 4 moves the first
// unit to 2.
void KxFDList::EnsureVisible(int index) {
  const int unit = index / itemsPerColumn_;
  if (unit < firstUnit_)
    ScrollTo(unit);
  else if (unit >= firstUnit_ + VisibleUnits())
    ScrollTo(unit - VisibleUnits() + 1);
}

void KxFDList::MoveSelection(int key) {
  if (ItemCount() == 0) return;
  // With nothing selected, any of the movement keys just selects the first item.
  int index = std::max(selected_, 0);
  const bool mirrored = language_ != foundation::Language::English;
  if (selected_ >= 0) {
    switch (key) {
      case platform::VK_END:
        index = ItemCount() - 1;
        break;
      case platform::VK_HOME:
        index = 0;
        break;
      case platform::VK_NEXT:
        index = std::min(ItemCount() - 1, index + ItemsPerPage());
        break;
      case platform::VK_PRIOR:
        index = std::max(0, index - ItemsPerPage());
        break;
      case platform::VK_LEFT:
      case platform::VK_RIGHT: {
        // Across the columns of the list view, along the rows of the icon
        // views; the report view has one column.
        const bool back = (key == platform::VK_LEFT) != mirrored;
        const int step = ByColumns() ? itemsPerColumn_ : viewKind_ == kReportView ? 0 : 1;
        const int target = index + (back ? -step : step);
        // A step past either end leaves the selection where it is instead of stopping at the last
        // item, unlike the page keys.
        if (target >= 0 && target < ItemCount()) index = target;
        break;
      }
      case platform::VK_UP:
      case platform::VK_DOWN: {
        const int step = ByColumns() ? 1 : itemsPerColumn_;
        const int target = index + (key == platform::VK_UP ? -step : step);
        if (target >= 0 && target < ItemCount()) index = target;
        break;
      }
      default:
        break;
    }
  }
  Select(index);
}

// Counts whole visible units only: 3 columns of 10 make a page of 30.
int KxFDList::ItemsPerPage() const { return std::max(1, itemsPerColumn_ * VisibleUnits()); }

// Selects the next item whose shown name begins with the characters typed so far. Each character
// restarts the timer, and WM_TIMER forgets them after a pause. If nothing matches, the selection
// stays.
void KxFDList::OnChar(int ch) {
  if (ch < 0x20 || ch == 0x7F || ch > 0xFF || ItemCount() == 0) return;
  // A key types what it types in the edits: its letter of the keyboard
  // layout in Persian and Arabic (Latin ones with Caps Lock).
  std::string typed;
  // The low bit of GetKeyState is the toggle, so this asks whether Caps Lock is on, not whether it
  // is held down.
  const bool latin = language_ == foundation::Language::English ||
                     ((platform::GetKeyState(platform::VK_CAPITAL) & 1) && std::isalpha(ch) && ch < 0x80);
  const char32_t cp = latin ? char32_t(ch) : glyph::LayoutCharacter(foundation::TheFarsi().GetKeyboard(), ch);
  if (cp == 0xFEFB)
    typed = "\xD9\x84\xD8\xA7";  // lam-alef: the two letters
  else
    platform::AppendUtf8(typed, cp ? cp : char32_t(ch));
  SetTimer(kTypingTimer, kTypingPause);
  typed_ += typed;
  // The same character again goes on to the next name it begins; other
  // characters narrow the name from the selected item on.
  const bool again = typed_.size() == 2 * typed.size() && typed_.compare(0, typed.size(), typed) == 0;
  if (again) typed_ = typed;
  const std::string wanted = Folded(typed_);
  // A first or repeated character starts after the selected item, a longer text at the item
  // itself, since it may still fit. With "bar", "base", "bet" and "bar" selected, "b" goes to
  // "base", "a" stays there, and "r" wraps round to "bar".
  const int from = std::max(selected_, 0) + (again || typed_.size() == typed.size() ? 1 : 0);
  for (int k = 0; k < ItemCount(); ++k) {
    const int i = (from + k) % ItemCount();
    if (items_[std::size_t(i)].folded.starts_with(wanted)) {
      Select(i);
      return;
    }
  }
}

void KxFDList::OnScrollNotify(int code, KxSuperScrollBar* bar) {
  // Both bars may report here; only the one the current view scrolls with is heeded. ScrollTo
  // limits the steps, so none are checked below.
  if (!bar || bar != (ByColumns() ? hbar_ : vbar_)) return;
  switch (code) {
    case 0:
    case 2:
      ScrollTo(firstUnit_ - 1);
      break;
    case 1:
    case 3:
      ScrollTo(firstUnit_ + 1);
      break;
    case 5:
      ScrollTo(bar->GetPos());
      break;
    default:
      break;
  }
}

void KxFDList::Paint(platform::DC* dc) {
  const platform::RECT client = GetClientRect();
  dc->FillSolidRect(client, background_);
  const int first = firstUnit_ * itemsPerColumn_;
  // One unit more than fits whole is drawn, for the part of it that shows at the edge. With 10 per
  // column and 3 columns visible from the first, these are items 0 to 39.
  const int last = std::min(ItemCount(), first + (VisibleUnits() + 1) * itemsPerColumn_);
  const bool english = language_ == foundation::Language::English;
  const bool large = viewKind_ == kIconView;
  for (int i = first; i < last; ++i) {
    const Item& item = items_[std::size_t(i)];
    const platform::RECT r = ItemRect(i);
    const platform::RECT room = LabelRect(i);
    const int whole = controls::NameWidth(item.shown, fonts_);
    // The room less a small margin limits the label; the name itself is still drawn at full width
    // and cut by the clip.
    const int width = std::min(whole, room.right - room.left - (large ? 8 : 4));
    platform::RECT label;
    if (large) {
      // The large icon over the middle of the cell, the name under it.
      const int centre = (r.left + r.right) / 2;
      if (largeIcons_)
        DrawFileIcon(dc, largeIcons_, centre - kLargeIcon / 2, r.top + 2, item.icon);
      else
        DrawFileIcon(dc, icons_, centre - 8, r.top + 2 + (kLargeIcon - 16) / 2, item.icon);
      // Both ends start from the same rounded half, so odd widths lose no pixel: centre 42 and
      // width 31 give 26 to 59, the width plus one on each side.
      label = {centre - width / 2 - 1, room.top, centre - width / 2 + width + 1, room.top + RowHeight()};
    } else {
      const int iconX = english ? r.left + 2 : r.right - 18;
      DrawFileIcon(dc, icons_, iconX, r.top + (r.bottom - r.top - 16) / 2, item.icon);
      label = english ? platform::RECT{room.left, r.top, room.left + width + 2, r.bottom}
                      : platform::RECT{room.right - width - 2, r.top, room.right, r.bottom};
    }
    const bool chosen = i == selected_;
    dc->SetTextColor(chosen ? platform::RGB(255, 255, 255) : platform::COLORREF(text_));
    if (chosen) dc->FillSolidRect(label, platform::RGB(0, 20, 183));
    // A name cut to its room keeps its beginning: the right end of a name
    // read from the right.
    const int x = item.shown.rightToLeft && whole > width ? label.right - 1 - whole : label.left + 1;
    // Intersecting can only narrow the clip, so it is restored after each name; otherwise the next
    // label would be cut by this one.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(label);
    controls::DrawName(dc, x, label.top, label.bottom, item.shown, fonts_);
    dc->RestoreDC(saved);
  }
}

platform::LRESULT KxFDList::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (msg) {
    case platform::WM_CREATE: {
      const auto r = DefWindowProc(msg, wParam, lParam);
      // A refusal by the default handling is passed on, so creation fails before the bars are
      // given this window as partner.
      if (r == -1) return r;
      if (hbar_) hbar_->AddPartner(this);
      if (vbar_) vbar_->AddPartner(this);
      // Gives listeners added before Create their starting state for going back.
      Inform(kHistoryEmpty);
      return 0;
    }
    case platform::WM_DESTROY:
      items_.clear();
      history_.clear();
      break;
    case platform::WM_SIZE:
      Layout();
      break;
    case platform::WM_ERASEBKGND:
      // Paint fills the whole client area itself, so erasing first would only flicker.
      return 1;
    case platform::WM_PAINT: {
      platform::PAINTSTRUCT ps;
      platform::DC* dc = BeginPaint(ps);
      if (dc) Paint(dc);
      EndPaint(ps);
      return 0;
    }
    case platform::WM_GETDLGCODE:
      // Without this the dialog's own keyboard handling would take the arrows and characters.
      return platform::DLGC_WANTARROWS | platform::DLGC_WANTCHARS;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_RBUTTONDOWN: {
      SetFocus();
      // A click in the list ends a label edit by accepting its text. This comes before the hit
      // test and the selection, so the rename applies to the item that was being edited.
      if (editing_ >= 0) {
        std::string text = host_.editedText ? host_.editedText() : std::string();
        EndLabelEdit(&text);
      }
      const int hit = HitTest({platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)});
      if (hit >= 0) Select(hit);
      if (msg == platform::WM_RBUTTONDOWN && hit >= 0) ContextMenu(hit);
      return 0;
    }
    case platform::WM_LBUTTONDBLCLK:
      // The test only makes sure that an item was hit; Activate opens the one selected by the
      // button press before.
      if (HitTest({platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)}) >= 0) Activate();
      return 0;
    case platform::WM_CHAR:
      if (editing_ < 0) OnChar(static_cast<int>(wParam));
      return 0;
    case platform::WM_TIMER:
      if (wParam == kTypingTimer) {
        // The timer repeats by nature, so it is stopped at its first tick.
        KillTimer(kTypingTimer);
        typed_.clear();
        return 0;
      }
      break;
    case platform::WM_MOUSEWHEEL:
      // Moves one unit per message, whatever the size of the turn.
      ScrollTo(firstUnit_ + (platform::GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1));
      return 0;
    default:
      if (msg == WM_SCROLL_NOTIFY) {
        OnScrollNotify(static_cast<int>(wParam), reinterpret_cast<KxSuperScrollBar*>(lParam));
        return 0;
      }
      break;
  }
  return DefWindowProc(msg, wParam, lParam);
}

// Sees keys before they are dispatched; true means the key is used up. During a label edit the
// window is not compared, because the keys then belong to the host's edit control and not to the
// list.
bool KxFDList::PreTranslateMessage(platform::MSG& msg) {
  // F10 arrives as a system key: Shift+F10 is the selected item's menu.
  if (msg.message == platform::WM_SYSKEYDOWN && msg.wParam == platform::VK_F10 && msg.hwnd == this && editing_ < 0 &&
      (platform::GetKeyState(platform::VK_SHIFT) & 0x8000)) {
    ContextMenu(selected_);
    return true;
  }
  if (msg.message != platform::WM_KEYDOWN) return false;
  const int key = static_cast<int>(msg.wParam);
  if (editing_ >= 0) {
    if (key == platform::VK_RETURN) {
      std::string text = host_.editedText ? host_.editedText() : std::string();
      EndLabelEdit(&text);
      SetFocus();
      return true;
    }
    if (key == platform::VK_ESCAPE) {
      // Null text closes the edit without a rename; the focus then returns to the list.
      EndLabelEdit(nullptr);
      SetFocus();
      return true;
    }
    return false;  // Delete and the rest edit the label
  }
  if (msg.hwnd != this) return false;
  switch (key) {
    case platform::VK_BACK:
      GoUp();
      return true;
    case platform::VK_RETURN:
      Activate();
      return true;
    case platform::VK_DELETE:
      DeleteSelected();
      return true;
    case platform::VK_F2:
      EditLabel(selected_);
      return true;
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
    case platform::VK_UP:
    case platform::VK_DOWN:
    case platform::VK_HOME:
    case platform::VK_END:
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
      // Moving by key ends the typed search, so the next character begins a new one from the new
      // selection.
      typed_.clear();
      MoveSelection(key);
      return true;
    default:
      return false;
  }
}
