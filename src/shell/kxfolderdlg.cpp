/*
 * Lets the user pick a folder in a modal window whose controls are built in OnInitDialog and wired
 * to one another there. The list holds the current place; the combo, the scroll bar and the
 * buttons work on it or follow it. OK, or Enter with no folder selected, stores ChosenFolder in
 * chosen_ and ends the dialog with IDOK, after which Run returns the stored path. Buttons report
 * through WM_TAB_COMMAND and the list through WM_FDLIST_NOTIFY, both handled in WindowProc.
 */
#include "shell/kxfolderdlg.h"

#include "controls/filedlg/kxfdcombo.h"
#include "controls/filedlg/kxfdlist.h"
#include "edit/filedlgpopups.h"
#include "edit/kxfiledlg.h"
#include "edit/nameedit.h"
#include "foundation/kxplacement.h"
#include "platform/filename.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/shellnamespace.h"
#include "shell/kxdragframe.h"
#include "skins/skin.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

const KxColor kField(255, 252, 226);
const KxColor kInk(0, 0, 0);
// The names in the interface's face, Latin names in the English one.
constexpr int kPersianFont = 90, kEnglishFont = 0;

// The desktop's own items, in the interface language (UTF-8).
std::string Word(ItemKind kind, foundation::Language language) {
  // The three rows are in the order LanguageIndex counts: Persian, Arabic, English. A new language
  // needs an entry in each of them.
  static const char* const desktop[] = {"میز کار", "سطح المكتب", "Desktop"};
  static const char* const computer[] = {"رایانه", "الحاسوب", "Computer"};
  static const char* const home[] = {"خانه", "المجلد الرئيسي", "Home"};
  const std::size_t l = foundation::LanguageIndex(language);
  switch (kind) {
    case ItemKind::Computer:
      return computer[l];
    case ItemKind::Home:
      return home[l];
    default:
      return desktop[l];
  }
}

}  // namespace

KxFolderDlg::KxFolderDlg(const skins::Skin* skin, std::string start, foundation::Language language)
    : skin_(skin), start_(std::move(start)), language_(language) {
  // Without a skin this is an empty rectangle, which no point lies inside, so the window cannot be
  // dragged.
  const RECT drag = Place("browser.drag");
  drag_ = std::make_unique<KxDragFrame>(this, drag.left, drag.top, drag.right, drag.bottom);
}

KxFolderDlg::~KxFolderDlg() {
  // The window goes first, while the controls and the drag frame its messages reach are still
  // members.
  if (IsAlive()) DestroyWindow();
}

RECT KxFolderDlg::Place(const char* name) const { return skin_ ? skin_->Place(name) : RECT{}; }

std::optional<std::string> KxFolderDlg::Run(Window* owner) {
  // An OK with an empty path counts as going back, so a caller never receives an empty string.
  if (DoModal(owner, KxCenterRect(kWidth, kHeight), WS_POPUP) != IDOK || chosen_.empty()) return std::nullopt;
  return chosen_;
}

std::string KxFolderDlg::ChosenFolder() const {
  if (!list_) return {};
  // The list's own Linux paths: a name is never read back through a path.
  const int selected = list_->Selected();
  // A selected folder wins; a selected file, or no selection, gives the folder shown. Trailing
  // slashes are then cut, so "/home/a/" becomes "/home/a", but the size test leaves the root "/"
  // whole.
  std::string native =
      selected >= 0 && !list_->ItemIsFile(selected) ? list_->ItemNativePath(selected) : list_->FolderNative();
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

void KxFolderDlg::ShowMessage(const std::string& text) {
  edit::ShowPlainMessage(this, text, KxFileDlg::kOk, language_);
}

bool KxFolderDlg::OnInitDialog() {
  const bool english = language_ == foundation::Language::English;
  const int font = english ? kEnglishFont : kPersianFont;
  const auto piece = [this](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  combo_ = std::make_unique<KxFDCombo>(nullptr, RECT{}, kField, kInk);
  combo_->SetLanguage(language_, font);
  // The combo's kind 0 is passed on as Folder, for which Word falls to its default and gives the
  // desktop's name.
  combo_->SetWords(
      [this](int kind) { return Word(kind == 0 ? ItemKind::Folder : static_cast<ItemKind>(kind), language_); });
  combo_->Create(0, Place("browser.combo"), this, kComboId);
  const RECT barPlace = Place("browser.bar");
  // Made before the list, which is given a plain pointer to it.
  bar_ = std::make_unique<KxImgScrollBar>(barPlace.bottom - barPlace.top, piece("browser.bar.track"),
                                          piece("browser.bar.thumb"), true, 0, 0, 1);
  bar_->Create(0, barPlace, this, 0);
  list_ = std::make_unique<KxFDList>(0, 0, bar_.get(), nullptr, kField, kInk);
  list_->SetLanguage(language_, font);
  KxFDListHost host;
  host.word = [this](ItemKind kind) { return Word(kind, language_); };
  host.cannotOpen = [this](const std::string& name) {
    ShowMessage(edit::WithName(KxFileDlg::TextOf(KxFileDlg::kTextCannotOpen, language_), edit::PrintableName(name)));
  };
  host.refused = [this](const std::string& name) {
    ShowMessage(edit::WithName(KxFileDlg::TextOf(KxFileDlg::kTextRefused, language_), edit::PrintableName(name)));
  };
  host.newFolderName = [this] { return KxFileDlg::TextOf(KxFileDlg::kTextNewFolder, language_); };
  // The rename edit must attach while host is still a local, since the next step moves host into
  // the list.
  rename_ = std::make_unique<edit::RenameEdit>(language_);
  rename_->Attach(host);
  list_->SetHost(std::move(host));
  list_->SetShowHidden(true);
  list_->Create(0, Place("browser.list"), this, kListId);
  list_->AddInform(this);
  list_->SetCombo(combo_.get());
  // Combo and list each get a pointer to the other, and this is done before the first SetFolder
  // below.
  combo_->SetFileList(list_.get());
  const auto button = [&](std::unique_ptr<KxButton>& out, const std::string& faces, int id) {
    out = std::make_unique<KxButton>(piece(faces + ".normal"), piece(faces + ".hover"), piece(faces + ".pressed"),
                                     nullptr, font, kInk, kInk, 1, 1, 0, true, language_);
    out->Create(0, Place(faces.c_str()), this, id);
    out->AddListener(this, 3);
  };
  button(newFolder_, "browser.newfolder", kNewFolderId);
  button(up_, "browser.up", kUpId);
  button(cancel_, "browser.cancel", kCancelId);
  button(ok_, "browser.ok", kOkId);
  // This comes after the buttons are made, so that a list notification sent from here finds up_
  // and can set it. An empty start folder, or one the list does not accept, falls back to the
  // list's "" place.
  if (start_.empty() || !list_->SetFolder(ProgramPathOf(start_), true)) list_->SetFolder("", true);
  platform::SetFocus(list_.get());
  // As in Win32, false says that the focus has already been set, here to the list.
  return false;
}

void KxFolderDlg::OnButton(KxButton* button, int event) {
  if (event != kButtonClick) return;
  if (button == newFolder_.get()) {
    list_->NewFolder();
  } else if (button == up_.get()) {
    list_->GoUp();
  } else if (button == ok_.get()) {
    // Stored before the dialog ends, because Run reads chosen_ as soon as DoModal returns.
    chosen_ = ChosenFolder();
    EndDialog(IDOK);
  } else if (button == cancel_.get()) {
    EndDialog(IDCANCEL);
  }
}

LRESULT KxFolderDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Reported as erased without drawing, since WM_PAINT draws the whole face; erasing first would
    // flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (DC* dc = BeginPaint(ps))
        if (KxImage* face = skin_ ? skin_->Piece("browser") : nullptr) face->Draw(dc, 0, 0);
      EndPaint(ps);
      return 0;
    }
    default:
      if (msg == WM_TAB_COMMAND) {
        // The message carries the event in wParam and the button's address in lParam. OnButton
        // only compares that address with its own buttons and ignores an unknown one.
        OnButton(reinterpret_cast<KxButton*>(lParam), static_cast<int>(wParam));
        return 0;
      }
      if (msg == WM_FDLIST_NOTIFY) {
        // The up button is live below the desktop and dead on it; other notices leave it as it is.
        // The list exists before up_ does, hence the test.
        if (up_ && (wParam == KxFDList::kAtDesktop || wParam == KxFDList::kBelowDesktop))
          up_->EnableWindow(wParam == KxFDList::kBelowDesktop);
        return 0;
      }
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxFolderDlg::PreTranslateMessage(MSG& msg) {
  // The drag frame only watches; the message still goes on to the controls through the base class
  // below.
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE)
    drag_->RelayEvent(msg);
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    const int key = static_cast<int>(msg.wParam);
    // Alt+F4 is swallowed, so the window is left by its buttons, Enter or Escape.
    if (key == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) return true;
    if (key == VK_ESCAPE) {
      EndDialog(IDCANCEL);
      return true;
    }
    // Enter opens the folder selected; with none, it takes the one shown.
    if (key == VK_RETURN) {
      const int selected = list_ ? list_->Selected() : -1;
      if (selected >= 0 && !list_->ItemIsFile(selected)) {
        list_->OpenSelFolder();
      } else {
        chosen_ = ChosenFolder();
        EndDialog(IDOK);
      }
      return true;
    }
  }
  return Dialog::PreTranslateMessage(msg);
}
