/*
 * Runs the modal dialog that picks a file to open or a place to save. OnInitDialog builds the
 * controls, ties the folder list to the folder combo and to callbacks of this dialog, and opens
 * the first folder that works. From then on the name box is the centre: the list puts names into
 * it, and ValidateName turns its text into a folder change, a new filter, a message or a result. A
 * file activated in the list skips the box and goes through OnListEvent instead. Both ways leave
 * the chosen path in result_ before Finish ends the dialog, and RunFileDialog returns that path.
 */
#include "edit/kxfiledlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "controls/filedlg/kxfdcombo.h"
#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/shownname.h"
#include "convert/clipboardtext.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphtext.h"
#include "edit/filedlgpopups.h"
#include "edit/kxedit.h"
#include "edit/kxstatic.h"
#include "edit/nameedit.h"
#include "edit/typedname.h"
#include "foundation/kxstaticcollect.h"
#include "platform/brush.h"
#include "platform/filename.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "platform/shellnamespace.h"
#include "platform/sysmetrics.h"
#include "platform/userfolders.h"
#include "skins/skin.h"
#include "skins/skinlayout.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using foundation::Language;
using platform::RECT;

namespace {

// The size without a skin; Run takes a skin's own window size instead.
constexpr int kWidth = 427, kHeight = 270;
constexpr int kPersianFont = 90, kEnglishFont = 0;
constexpr int kEditFont = 84;  // the one-line edit face of the type list
constexpr KxColor kPanel{242, 238, 206};
constexpr KxColor kField{255, 252, 226};
constexpr KxColor kInk{0, 0, 0};

// One text in each language, in the order that LanguageIndex counts them.
struct Words {
  const char* text[foundation::kLanguageCount];
};
// Persian, Arabic, English.
constexpr Words kTexts[KxFileDlg::kTextCount] = {
    {{"پوشه:", "المجلد:", "Look in:"}},
    {{"نام پرونده:", "اسم الملف:", "File name:"}},
    {{"نوع پرونده:", "نوع الملف:", "File of type:"}},
    {{"باز کن", "فتح", "Open"}},
    {{"ذخیره", "حفظ", "Save"}},
    {{"انصراف", "إلغاء", "Cancel"}},
    {{"این پرونده هست. جای آن را بگیرد؟", "هذا الملف موجود. هل يستبدل؟",
      "This file already exists. Replace existing file?"}},
    {{"پرونده یا مسیر نادرست است", "الملف أو المسار غير صحيح", "Bad File or Path"}},
    {{"میز کار", "سطح المكتب", "Desktop"}},
    {{"رایانه", "الحاسوب", "Computer"}},
    {{"خانه", "المجلد الرئيسي", "Home"}},
    {{"پوشه تازه", "مجلد جديد", "New folder"}},
    {{"تغییر نام", "إعادة التسمية", "Rename"}},
    {{"حذف", "حذف", "Delete"}},
    {{"«%s» به سطل زباله برود؟", "هل ينقل «%s» إلى سلة المهملات؟", "Move \"%s\" to the trash?"}},
    {{"این کار انجام نشد: «%s»", "تعذر ذلك: «%s»", "This could not be done: \"%s\""}},
    {{"همه پرونده ها( *.* )", "كل الملفات( *.* )", "All Files( *.* )"}},
    {{"این پوشه باز نمی شود: «%s»", "تعذر فتح هذا المجلد: «%s»", "This folder cannot be opened: \"%s\""}},
    {{"نامی که با نقطه آغاز شود «%s» را از این فهرست پنهان می کند", "الاسم الذي يبدأ بنقطة يخفي «%s» عن هذه القائمة",
      "A name that starts with a dot hides \"%s\" from this list"}},
    {{"پرونده های متن( *.txt )", "ملفات النصوص( *.txt )", "Text Files( *.txt )"}},
    {{"پرونده های برنامه( *.cpp )", "ملفات البرامج( *.cpp )", "CPP Files( *.cpp )"}},
    {{"«%s» پرونده ای معمولی نیست (لوله یا دستگاهی است)؛ چیزی در آن ذخیره نمی شود",
      "«%s» ليس ملفا عاديا (بل أنبوب أو جهاز)؛ لا يحفظ فيه شيء",
      "\"%s\" is not an ordinary file (it is a pipe or a device); nothing can be saved in it"}},
};

// The error_code form reports a failed query as false where the other form would throw.
bool IsFolder(const std::string& native) {
  std::error_code error;
  return !native.empty() && std::filesystem::is_directory(native, error);
}

// Something other than a regular file or a folder (a pipe, a device, a
// socket), where a link leads or as it stands: no file is saved there.
bool IsOtherThanAFile(const std::string& native) {
  std::error_code error;
  // A path that does not exist fails the exists() test below, so a name still free for a new file
  // is not caught here.
  const auto status = std::filesystem::status(native, error);
  return !native.empty() && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

}  // namespace

KxFileDlg::KxFileDlg(platform::Window* parent, std::string initialFolder, std::vector<std::string> filters,
                     int openMode, Language language, const skins::Skin* skin, std::string title, std::string section)
    : parent_(parent),
      openMode_(openMode != 0),
      language_(language),
      skin_(skin),
      initialFolder_(std::move(initialFolder)),
      filters_(std::move(filters)),
      title_(std::move(title)),
      section_(std::move(section)),
      nameLanguage_(language) {
  // The list of filters is never empty after this, which OnInitDialog relies on for front() and
  // WindowProc for its clamp.
  if (filters_.empty()) filters_.push_back(TextOf(kTextAllFiles, language_));
}

KxFileDlg::~KxFileDlg() {
  // Destroyed here while the members are still alive, since the WM_DESTROY handler reads the
  // folder from list_ and writes it to the profile.
  if (IsAlive()) DestroyWindow();
}

// The Text value is the row of kTexts, so the enum and the table must keep the same order.
std::string KxFileDlg::TextOf(Text text, Language language) {
  return kTexts[text].text[foundation::LanguageIndex(language)];
}

std::string KxFileDlg::Glyphs(const std::string& utf8) const { return skins::LineGlyphs(utf8, language_); }

int KxFileDlg::Run() {
  const int sw = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int sh = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // A skin of a wider dialog (the notepad's, with its format keys) gives
  // the window its size.
  const int width = skin_ ? skin_->Table().window.Width() : kWidth;
  const int height = skin_ ? skin_->Table().window.Height() : kHeight;
  // Right and bottom are counted from the halved left and top, which keeps the exact size when the
  // halving rounds. On a 1024 by 768 screen without a skin, left is 597 / 2 = 298 and right is 298
  // + 427 = 725.
  const RECT rect{(sw - width) / 2, (sh - height) / 2, (sw - width) / 2 + width, (sh - height) / 2 + height};
  return DoModal(parent_, rect, platform::WS_POPUP);
}

// result_ holds the program-style path; this is the same file in the disk's own form.
std::string KxFileDlg::GetNativePath() const { return platform::NativePath(result_); }

// Without a skin the places come from the built-in "file_dialog" table, arranged for the language.
// A name that the table lacks gives an empty rectangle.
RECT KxFileDlg::Place(const char* name) const {
  if (skin_) return skin_->Place(name);
  static const skins::Table* table = skins::FindTable("file_dialog");
  const skins::Table laid = skins::ForLanguage(*table, language_);
  const skins::Place* place = laid.FindPlace(name);
  return place ? place->rect : RECT{};
}

void KxFileDlg::CreateControls() {
  const bool english = language_ == Language::English;
  // Arabic shares the Persian faces and the right alignment; English alone differs.
  const Language fontLanguage = english ? Language::English : Language::Persian;
  const int font = english ? kEnglishFont : kPersianFont;
  const int align = english ? KxStatic::kLeft : KxStatic::kRight;
  auto label = [&](std::unique_ptr<KxStatic>& out, Text text, const char* place) {
    out = std::make_unique<KxStatic>(Glyphs(TextOf(text, language_)).c_str(), font, language_, kPanel, kInk, align,
                                     nullptr, 0, 0);
    out->Create(0, Place(place), this, 0);
  };
  label(lookIn_, kTextLookIn, "label.lookin");
  label(fileName_, kTextFileName, "label.name");
  label(fileType_, kTextFileType, "label.type");

  // Gives null without a skin, so the controls below are then made without pictures.
  auto piece = [&](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  auto imageButton = [&](std::unique_ptr<KxButton>& out, int column, int id, const char* place) {
    const std::string cell = "cell." + std::to_string(column) + ".";
    out = std::make_unique<KxButton>(piece(cell + "0"), piece(cell + "1"), piece(cell + "2"), nullptr, font, kInk, kInk,
                                     1, 1, 0, true, language_);
    out->Create(0, Place(place), this, id);
    out->AddListener(this, 3);
  };
  combo_ = std::make_unique<KxFDCombo>(nullptr, RECT{}, kField, kInk);
  combo_->SetLanguage(language_, font);
  combo_->SetIcons(piece("icons"));
  combo_->SetWords([this](int kind) {
    if (kind == 0) return TextOf(kTextDesktop, language_);
    return TextOf(kind == int(platform::ItemKind::Computer) ? kTextComputer : kTextHome, language_);
  });
  combo_->Create(0, Place("combo"), this, kComboId);
  imageButton(back_, 0, kBackId, "back");
  // There is no folder to go back to yet; the list's kHistoryNotEmpty event enables the button.
  back_->EnableWindow(false);
  imageButton(up_, 1, kUpId, "up");
  imageButton(newFolder_, 2, kNewFolderId, "newfolder");

  const RECT barPlace = Place("list.bar");
  // The bar has to exist before the list, which receives a plain pointer to it.
  bar_ = std::make_unique<KxImgScrollBar>(barPlace.bottom - barPlace.top, piece("bar.track"), piece("bar.thumb"), true,
                                          0, 0, 1);
  bar_->Create(0, barPlace, this, 0);
  list_ = std::make_unique<KxFDList>(1, 0, bar_.get(), nullptr, kField, kInk);
  list_->SetLanguage(language_, font);
  list_->SetIcons(piece("icons"));
  list_->SetLargeIcons(piece("icons.large"));
  list_->Create(0, Place("list"), this, kListId);
  list_->AddInform(this);

  const int editFont = english ? kEnglishFont : kEditFont;
  // Made for language_, the value nameLanguage_ starts with; NameEditFor compares against that to
  // see whether the box must be replaced.
  name_ = edit::MakeNameEdit(language_, 2);
  name_->Create(0, Place("name"), this, kNameId);
  name_->AddInform(this, 1);
  filterList_ = std::make_unique<KxStaticCollect>(int32_t(filters_.size()) + 1, 0, nullptr);
  // Entries are added in the order of filters_, so the index that type_ reports later picks the
  // matching filter.
  for (const auto& filter : filters_) {
    // The patterns' Latin letters keep the English face in every language.
    const std::string entry = edit::NameEditText(filter, language_, true);
    filterList_->Add(entry);
    if (!english) filterList_->KeepLatin(entry, edit::NameLatinLetters(filter));
  }
  filterList_->Freeze();
  type_ = std::make_unique<KxEdit>(KxEdit::kPickList, editFont, 0, english ? 0 : 1, language_, 2, filterList_.get(),
                                   false, english ? 2 : 0, 1, nullptr, -1, -1, fontLanguage);
  type_->Create(0, Place("type"), this, kTypeId);
  // The same two event bits are tested in the WM_EDIT_NOTIFY branch of WindowProc.
  type_->AddInform(this, 1 | KxEdit::kHistoryEntry);

  const char* acceptFaces = openMode_ ? "open" : "save";
  auto plainButton = [&](std::unique_ptr<KxButton>& out, const std::string& faces, Text text, int id,
                         const char* place) {
    // A button with a face from the skin gets no caption; one without shows the text.
    const bool skinned = piece(faces + ".normal") != nullptr;
    // A button draws its caption from the left.
    const std::string caption = skins::DrawingGlyphs(TextOf(text, language_), language_);
    out = std::make_unique<KxButton>(piece(faces + ".normal"), piece(faces + ".hover"), piece(faces + ".pressed"),
                                     skinned ? nullptr : caption.c_str(), english ? 13 : 89, KxColor{0, 95, 20},
                                     KxColor{0, 60, 150}, 1, 1, 0, true, language_);
    out->Create(0, Place(place), this, id);
    out->AddListener(this, 3);
  };
  plainButton(accept_, acceptFaces, openMode_ ? kTextOpen : kTextSave, kAcceptId, "accept");
  plainButton(cancel_, "cancel", kTextCancel, kCancelId, "cancel");
}

// The order matters: controls first, then the links between them, then the host and the filter,
// and the first folder last, when everything it affects is in place.
bool KxFileDlg::OnInitDialog() {
  CreateControls();
  SetWindowText(title_);
  list_->SetCombo(combo_.get());
  combo_->SetFileList(list_.get());
  // The callbacks capture this, which holds because the dialog owns the list that keeps them.
  KxFDListHost host;
  host.confirmDelete = [this](const std::string& name) {
    const std::string question = edit::WithName(TextOf(kTextDeleteQuestion, language_), edit::PrintableName(name));
    return ShowMessage(question, kYesNo) == platform::IDYES;
  };
  host.refused = [this](const std::string& name) {
    ShowMessage(edit::WithName(TextOf(kTextRefused, language_), edit::PrintableName(name)), kOk);
  };
  rename_ = std::make_unique<edit::RenameEdit>(language_);
  // Attach works on this host object, so it has to come before the host is moved into the list.
  rename_->Attach(host);
  host.menu = [this](const std::vector<int>& commands, platform::POINT screen) { return ShowMenu(commands, screen); };
  host.word = [this](platform::ItemKind kind) {
    return TextOf(kind == platform::ItemKind::Computer ? kTextComputer : kTextHome, language_);
  };
  // Marked as listed, so ValidateName will take the name as it stands and not split it.
  host.fileSelected = [this](const std::string& name) { PutTypedName(name, true); };
  host.newFolderName = [this] { return TextOf(kTextNewFolder, language_); };
  // The name box names no file that went to the trash.
  host.deleted = [this](const std::string& name) {
    // A different name in the box stays, since it does not refer to the deleted file.
    if (TypedName() == name) SetTypedName(std::string());
  };
  host.cannotOpen = [this](const std::string& name) {
    ShowMessage(edit::WithName(TextOf(kTextCannotOpen, language_), edit::PrintableName(name)), kOk);
  };
  host.hiddenName = [this](const std::string& name) {
    ShowMessage(edit::WithName(TextOf(kTextHiddenName, language_), edit::PrintableName(name)), kOk);
  };
  list_->SetHost(std::move(host));
  list_->SetFilter(filters_.front(), true);

  // The first folder: the one asked for, else the one remembered, else the
  // home folder, else the root.
  std::vector<std::string> tries;
  // The remembered folder is tried only when none was asked for; if the asked one fails, the next
  // try is the home folder.
  if (!initialFolder_.empty())
    tries.push_back(initialFolder_);
  else
    tries.push_back(platform::AppProfile().GetString(section_, "CurPath", ""));
  if (const std::string home = platform::HomeFolder(); !home.empty()) tries.push_back(platform::ProgramPathOf(home));
  tries.push_back("C:\\");
  // A folder that is gone is passed over whole, not opened at the part of
  // it that is left.
  KxShellExt shell;
  // A result of 1 means an existing folder. SetFolder may still fail on it, and then the next
  // candidate gets its turn.
  for (const auto& folder : tries)
    if (!folder.empty() && shell.IsCorrectPath(folder) == 1 && list_->SetFolder(folder, true)) break;
  currentFolder_ = list_->GetFolderPath();
  name_->SetFocus();
  // False, because the focus has already been given to the name box.
  return false;
}

// While the box still shows exactly what was put into it, the stored bytes are returned, so a name
// is not changed by the trip through the box's own text form. Once the user edits the text, the
// name is converted back from the box.
std::string KxFileDlg::TypedName() const {
  if (!name_) return {};
  const std::string text = name_->GetText();
  if (!setText_.empty() && text == setText_) return setBytes_;
  return edit::NameFromEdit(*name_, nameLanguage_);
}

// Typing does not clear listed_; the comparison with setText_ does that work, so an edited name
// stops counting as listed at once.
bool KxFileDlg::HoldsListedName() const { return listed_ && name_ && name_->GetText() == setText_; }

void KxFileDlg::SetTypedName(const std::string& name) { PutTypedName(name, false); }

// A name may need a box of another language than the present one. The new box is created and put
// in the old one's place before the old one goes, and a box that already fits is kept.
void KxFileDlg::NameEditFor(const std::string& name) {
  const Language wanted = edit::NameEditLanguage(language_, name);
  if (!name_ || wanted == nameLanguage_) return;
  // Asked before the old box is destroyed, since the focus would be gone with it.
  const bool focused = name_->HasFocus();
  std::unique_ptr<KxEdit> edit = edit::MakeNameEditFor(language_, name, 2);
  edit->Create(0, Place("name"), this, kNameId);
  // Moves the new box next to the old one in the window order, leaving its position, its size and
  // the activation alone.
  edit->SetWindowPos(name_.get(), 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
  edit->AddInform(this, 1);
  name_->DestroyWindow();
  name_ = std::move(edit);
  nameLanguage_ = wanted;
  if (focused) name_->SetFocus();
}

void KxFileDlg::PutTypedName(const std::string& name, bool listed) {
  if (!name_) return;
  NameEditFor(name);
  edit::PutNameInEdit(*name_, name, nameLanguage_);
  setBytes_ = name;
  // Read back from the box and not taken from name, because the box holds the converted form and
  // later comparisons are made against GetText.
  setText_ = name_->GetText();
  listed_ = listed && !name.empty();
}

// Returns 1 only when result_ is set and the dialog may close. Changing the folder, changing the
// filter, a message and a refused or declined overwrite all return 0 and leave the dialog open.
int KxFileDlg::ValidateName() {
  const std::string text = TypedName();
  if (text.empty()) return 0;
  // A name chosen in the list is that item's name, whatever its bytes
  // hold: only a name the user typed is taken apart.
  std::string native, pattern;
  if (HoldsListedName()) {
    const std::string folder = list_->FolderNative();
    // The two are joined without a separator, so FolderNative must end with one.
    if (!folder.empty()) native = folder + setBytes_;
  } else {
    const edit::TypedName typed = edit::SplitTypedName(text);
    // With no drive, no step up and no path parts there is at most a pattern: it becomes the
    // list's filter and the folder stays.
    if (!typed.drive && !typed.up && typed.parts.empty()) {
      if (typed.pattern.empty()) return 0;
      list_->SetFilter(typed.pattern, false);
      SetTypedName(typed.pattern);
      return 0;
    }
    pattern = typed.pattern;
    native = edit::TypedNative(typed, list_->FolderNative());
  }
  // Program-style where that reads back as the same file, else exact.
  const std::string full = platform::ProgramPathOf(native);
  KxShellExt shell;
  switch (full.empty() ? -1 : shell.IsCorrectPath(full)) {
    case 1:  // a folder: go there
      // Pushed before the folder changes, so that the back button returns to the one being left.
      list_->PushHistory();
      list_->SetFolder(full, true);
      // A pattern typed after a folder is applied there and stays in the box; otherwise the box is
      // emptied, ready for a file name.
      if (!pattern.empty()) {
        list_->SetFilter(pattern, false);
        SetTypedName(pattern);
      } else {
        SetTypedName(std::string());
      }
      name_->SetFocus();
      return 0;
    case 0:  // a file, or a folder that cannot be read
      if (IsFolder(native)) {
        ShowMessage(edit::WithName(TextOf(kTextCannotOpen, language_), edit::PrintableName(platform::LeafOf(full))),
                    kOk);
        return 0;
      }
      // The refusal comes before the overwrite question, so the user is not asked to confirm a
      // replacement that will not happen.
      if (!openMode_ && RefusedAsSaveTarget(native)) return 0;
      if (!openMode_ && ShowMessage(TextOf(kTextOverwrite, language_), kYesNo) != platform::IDYES) return 0;
      result_ = full;
      return 1;
    default:
      break;
  }
  // Nothing of that name: in save mode a new file in a folder that exists,
  // under a name the folder can take.
  if (!openMode_ && !full.empty()) {
    // Cuts after the last slash: "/home/u/a.txt" gives the folder "/home/u/" and the leaf "a.txt".
    const std::string folder = native.substr(0, native.rfind('/') + 1);
    const std::string leaf = native.substr(folder.size());
    if (shell.IsCorrectPath(platform::ProgramPathOf(folder)) == 1 && edit::IsTypedFileName(leaf)) {
      // Asked for new names too, because RefusesToSaveIn may turn down a target that does not
      // exist yet.
      if (RefusedAsSaveTarget(native)) return 0;
      // A longer name would be refused by the disk at the save, which
      // could then only say that the file cannot be written.
      if (!edit::FileNameFits(folder, leaf)) {
        ShowMessage(TextOf(kTextBadPath, language_), kOk);
        return 0;
      }
      result_ = full;
      return 1;
    }
  }
  // In open mode a name that matches nothing ends here, as does a save name whose folder is
  // missing or whose leaf is not acceptable.
  ShowMessage(TextOf(kTextBadPath, language_), kOk);
  return 0;
}

// This sets the member for the chosen file's folder. The folder kept in the profile is a separate
// one, read from the list on WM_DESTROY.
void KxFileDlg::RememberFolder() { currentFolder_ = platform::FolderOf(result_); }

void KxFileDlg::Finish() {
  RememberFolder();
  EndDialog(platform::IDOK);
}

// With an empty name box this opens the folder selected in the list. Enter pressed inside the box
// goes to ValidateName directly, so there an empty box does nothing.
void KxFileDlg::Accept() {
  if (!TypedName().empty()) {
    if (ValidateName()) Finish();
    return;
  }
  list_->OpenSelFolder();
}

void KxFileDlg::OnListEvent(int event) {
  switch (event) {
    case KxFDList::kFileActivated:
      // An activated file does not pass through ValidateName, so the save checks are repeated here
      // in the same order.
      if (!openMode_ && RefusedAsSaveTarget(platform::NativePath(list_->GetSelPath()))) return;
      if (!openMode_ && ShowMessage(TextOf(kTextOverwrite, language_), kYesNo) != platform::IDYES) return;
      result_ = list_->GetSelPath();
      Finish();
      return;
    case KxFDList::kHistoryNotEmpty:
    case KxFDList::kHistoryEmpty:
      // The two history events share this branch, and which of them came is itself the new state
      // of the button; the up button below works alike.
      if (back_) back_->EnableWindow(event == KxFDList::kHistoryNotEmpty);
      BackState(event == KxFDList::kHistoryNotEmpty);
      return;
    case KxFDList::kBelowDesktop:
    case KxFDList::kAtDesktop:
      if (up_) up_->EnableWindow(event == KxFDList::kBelowDesktop);
      UpState(event == KxFDList::kBelowDesktop);
      return;
    default:
      return;
  }
}

void KxFileDlg::OnButton(KxButton* button, int event) {
  // The buttons may report other events as well; a click alone leads to an action.
  if (event != kButtonClick) return;
  if (button == accept_.get())
    Accept();
  else if (button == back_.get())
    list_->GoBack();
  else if (button == up_.get())
    list_->GoUp();
  else if (button == newFolder_.get())
    list_->NewFolder();
  else if (button == cancel_.get())
    EndDialog(platform::IDCANCEL);
}

// True means that the save must stop. For a pipe or device the message is shown here, so callers
// return without one of their own.
bool KxFileDlg::RefusedAsSaveTarget(const std::string& native) {
  if (!IsOtherThanAFile(native)) return RefusesToSaveIn(native);
  ShowMessage(edit::WithName(TextOf(kTextNotAFile, language_), edit::PrintableName(platform::LeafOf(native))), kOk);
  return true;
}

int KxFileDlg::ShowMessage(const std::string& text, int set) {
  return edit::ShowPlainMessage(this, text, set, language_);
}

// words runs parallel to commands, so the index chosen in the popup also picks the command: with
// Open and Rename offered, index 1 gives Rename. An index outside the list, as when nothing is
// chosen, gives 0.
int KxFileDlg::ShowMenu(const std::vector<int>& commands, platform::POINT screen) {
  std::vector<std::string> words;
  for (int command : commands) {
    const Text text = command == KxFDList::kMenuOpen        ? kTextOpen
                      : command == KxFDList::kMenuNewFolder ? kTextNewFolder
                      : command == KxFDList::kMenuRename    ? kTextRename
                                                            : kTextDelete;
    words.push_back(Glyphs(TextOf(text, language_)));
  }
  const int chosen = edit::ShowPopupMenu(this, words, screen, language_);
  return chosen >= 0 && chosen < int(commands.size()) ? commands[std::size_t(chosen)] : 0;
}

void KxFileDlg::Paint(platform::DC* dc) {
  KxImage* picture = skin_ ? skin_->Piece("background") : nullptr;
  // The picture stands in for both the fill and the frame, so nothing more is drawn.
  if (picture) {
    picture->Draw(dc, 0, 0);
    return;
  }
  const RECT client = GetClientRect();
  dc->FillSolidRect(client, kPanel);
  dc->FrameRect(client, platform::Brush::Solid(platform::RGB(82, 78, 17)));
}

platform::LRESULT KxFileDlg::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (msg) {
    case platform::WM_DESTROY:
      // Written however the dialog ends, so cancelling also remembers the folder last shown. list_
      // is null if the controls were never made.
      if (list_) platform::AppProfile().WriteString(section_, "CurPath", list_->GetFolderPath());
      break;
    case platform::WM_ERASEBKGND:
      // Reported as erased because Paint draws the background itself; erasing first would only add
      // flicker.
      return 1;
    case platform::WM_PAINT: {
      platform::PAINTSTRUCT ps;
      if (platform::DC* dc = BeginPaint(ps)) Paint(dc);
      // Called even when BeginPaint gave no DC, to keep the pair complete.
      EndPaint(ps);
      return 0;
    }
    default:
      if (msg == WM_TAB_COMMAND) {
        OnButton(reinterpret_cast<KxButton*>(lParam), static_cast<int>(wParam));
        return 0;
      }
      if (msg == WM_FDLIST_NOTIFY) {
        OnListEvent(static_cast<int>(wParam));
        return 0;
      }
      if (msg == WM_EDIT_NOTIFY) {
        // A new entry of the type list: typed over (1) or picked (kHistoryEntry).
        if (type_ && reinterpret_cast<KxEdit*>(lParam) == type_.get() && (wParam & (1 | KxEdit::kHistoryEntry))) {
          // Forces the index into range: with two filters, -1 becomes 0 and 5 becomes 1.
          const int index = std::clamp(type_->GetHistoryIndex(), 0, int(filters_.size()) - 1);
          list_->SetFilter(filters_[std::size_t(index)], true);
        }
        return 0;
      }
      break;
  }
  return Dialog::WindowProc(msg, wParam, lParam);
}

// Escape, F4 and Enter are taken here before the focused control sees them, so they work the same
// wherever the focus is, apart from the name box's own handling of Enter.
bool KxFileDlg::PreTranslateMessage(platform::MSG& msg) {
  if (msg.message == platform::WM_KEYDOWN) {
    const int key = static_cast<int>(msg.wParam);
    if (key == platform::VK_ESCAPE) {
      EndDialog(platform::IDCANCEL);
      return true;
    }
    if (key == platform::VK_F4 && combo_) {  // the folder combo's list
      combo_->ShowDropDown(!combo_->IsDroppedDown());
      return true;
    }
    if (key == platform::VK_RETURN) {
      if (name_ && name_->HasFocus()) {
        if (ValidateName()) Finish();
      } else {
        Accept();
      }
      return true;
    }
  }
  return Dialog::PreTranslateMessage(msg);
}

std::optional<std::string> RunFileDialog(platform::Window* owner, const FileDialogRequest& request) {
  KxFileDlg dialog(owner, request.initialFolder, request.filters, request.open ? 1 : 0, request.language, request.skin,
                   request.title, request.section);
  // Both a cancelled dialog and an empty path give nullopt, so a caller that gets a value has a
  // non-empty path.
  if (dialog.Run() != platform::IDOK || dialog.GetPathName().empty()) return std::nullopt;
  return dialog.GetPathName();
}
