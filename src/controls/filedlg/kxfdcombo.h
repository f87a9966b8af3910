#pragma once
// The "Look in:" control of the program's own file dialog: where the file
// list's current folder lies in the namespace. Its entries are the
// desktop, the chain of folders from the desktop down to the current
// folder, the siblings of the path below its first item (the drives under
// Computer) and the desktop's other items, each with its icon and indent.
// A chosen entry becomes the file list's folder. The drop-down is a popup
// list under the control; the file list drives all filling.
#include "foundation/kximage.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/filedlg/kxshellext.h"
#include "controls/filedlg/namedrawing.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/shellnamespace.h"
#include "platform/window.h"

class KxButton;
class KxFDList;

// The combo tells itself a choice is complete.
constexpr platform::UINT WM_FDCOMBO_SELECT = 0x900;

class KxFDCombo : public platform::Window {
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kIndentWidth = 10;

  struct Entry {
    std::string name;  // exact bytes, or the word of a desktop item
    controls::ShownName shown;
    platform::IdList list;  // absolute
    int icon = 0;
    int indent = 0;
  };

  // `button` (may be null) is made a child at `buttonRect` (parent
  // coordinates; empty: at the right end); the combo does not own it.
  KxFDCombo(KxButton* button, const platform::RECT& buttonRect, KxColor background, KxColor text);
  ~KxFDCombo() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  void SetFileList(KxFDList* list) { list_ = list; }
  // The icon strip (the skin's "icons"); none draws no icons.
  void SetIcons(KxImage* icons) { icons_ = icons; }
  // The words the desktop (kind 0) and its own items are shown with.
  void SetWords(std::function<std::string(int kind)> word) { word_ = std::move(word); }
  void SetLanguage(foundation::Language language, int fontNumber);

  // Rebuilds the entries for the current folder's absolute list; `selected`
  // receives the index of the current folder's entry. Answers 0, as the
  // list's caller expects of it; a folder on the way that cannot be listed
  // leaves no entries at all.
  int Fill(platform::LPCITEMIDLIST current, int& selected);
  void SetCurSel(int index);
  void Clear();

  void ShowDropDown(bool show);
  bool IsDroppedDown() const { return dropDown_ != nullptr; }
  // Hands the selected entry's folder to the file list.
  void OnFolderChosen();

  int GetCount() const { return static_cast<int>(entries_.size()); }
  int GetCurSel() const { return selected_; }
  const Entry& GetEntry(int i) const { return entries_[std::size_t(i)]; }
  platform::Window* DropDownWindow() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  class DropDown;
  void Add(platform::IdList list, int indent);
  void PaintEntry(platform::DC* dc, const platform::RECT& r, int index, bool chosen);
  void Paint(platform::DC* dc);
  platform::RECT FaceRect() const;

  KxButton* button_;
  platform::RECT buttonRect_;
  // The colours the owner gave: the face is filled with the first; the
  // names are drawn in red, as the combo's own.
  KxColor background_, text_;
  KxFDList* list_ = nullptr;
  KxShellExt shell_;
  std::vector<Entry> entries_;
  int selected_ = -1;
  foundation::Language language_ = foundation::Language::English;
  controls::NameFonts fonts_;
  KxImage* icons_ = nullptr;
  std::function<std::string(int)> word_;
  std::unique_ptr<DropDown> dropDown_;
};
