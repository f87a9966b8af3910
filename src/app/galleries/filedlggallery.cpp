/*
 * Shows a file dialog beside three more views of the same folder, using a temporary folder filled
 * for the purpose. Open makes that folder before the dialog and the views, so that they find its
 * files. Stage selects one note everywhere, drops the dialog's combo down and opens a menu over
 * the note, so it needs an Open that succeeded. The destructor closes the windows from the menu
 * back to the lists and then deletes the folder.
 */
#include "filedlggallery.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controls/filedlg/kxfdcombo.h"
#include "controls/filedlg/kxfdlist.h"
#include "edit/editwindows.h"
#include "edit/filedlgpopups.h"
#include "edit/kxfiledlg.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/shellnamespace.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/kximgscrollbar.h"

namespace {

using namespace platform;

// Names a reader keeps beside the library: notes in three languages.
constexpr const char* kNotes[] = {"یادداشت های شرح لمعه.txt", "فهرست کتاب ها.txt", "ملاحظات الدرس الأول.txt",
                                  "notes 2024.txt", "reading list.doc"};
// And a term's lessons, so that the views need their bars.
constexpr const char* kLessons[] = {"درس اول.txt",      "درس دوم.txt",      "درس سوم.txt",  "درس چهارم.txt",
                                    "الدرس الثاني.txt", "الدرس الثالث.txt", "lesson 1.txt", "lesson 2.txt",
                                    "lesson 3.txt",     "lesson 4.txt",     "lesson 5.txt", "lesson 6.txt"};

// The gallery's own sheet, drawn from its skin.
class Sheet : public Window {
 public:
  // Takes a reference to the pointer and not its value. sheet_ is constructed while drawn_ is
  // still null, and through the reference it sees the skin that Open sets later.
  explicit Sheet(const skins::Skin*& skin) : skin_(skin) {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Until a skin is set, erasing is left to the base class.
    if (msg != WM_ERASEBKGND || !skin_) return Window::WindowProc(msg, wParam, lParam);
    DrawGallerySheet(reinterpret_cast<DC*>(wParam), skin_->Piece("window"), GetClientRect());
    return 1;
  }

 private:
  const skins::Skin*& skin_;
};

class FileDialogGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override {
    const skins::Table* table = skins::FindTable("file_dialog");
    const skins::Table* sheetTable = skins::FindTable("filedlg_gallery");
    // Both tables are checked before anything is made, so this early return leaves no folder
    // behind.
    if (!table || !sheetTable) {
      error = "the file dialog gallery has no skin table";
      return false;
    }
    edit::RegisterEditWindows();
    language_ = session.language;
    skin_ = std::make_unique<skins::Skin>(*table, session.language, skins::Skin::LibraryFiles(session.libraryFolder));
    sheetSkin_ =
        std::make_unique<skins::Skin>(*sheetTable, session.language, skins::Skin::LibraryFiles(session.libraryFolder));
    // Set before desk_.Open, so that the sheet has its picture when it is first erased.
    drawn_ = sheetSkin_.get();
    // A folder of the library's kind, made for the picture and removed
    // after it: the library's data folder and a reader's notes.
    folder_ =
        (std::filesystem::temp_directory_path() / ("tavelon-gallery-" + std::to_string(::getpid())) / "Tavelon library")
            .string();
    // With an error code these calls do not throw, and Open goes on whatever they report.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder and not from the working directory.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(session.libraryFolder + "/DATA"),
                                              folder_ + "/DATA", ec);
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the folder is listed.
    for (const char* note : kNotes) std::ofstream(folder_ + "/" + note) << "\n";
    for (const char* lesson : kLessons) std::ofstream(folder_ + "/" + lesson) << "\n";
    if (!desk_.Open(sheet_, sheetSkin_->Place("window"), error)) return false;
    const std::string path = ProgramPathOf(folder_);
    dialog_ = std::make_unique<KxFileDlg>(&desk_, path, std::vector<std::string>{}, 1, session.language, skin_.get(),
                                          "", "FileDlgGallery");
    RECT at = sheetSkin_->Place("dialog");
    // The place is relative to the sheet, but the dialog is a popup window and needs screen
    // coordinates.
    sheet_.ClientToScreen(at);
    if (!dialog_->CreateModeless(&desk_, at, WS_POPUP | WS_VISIBLE)) {
      error = "cannot make the file dialog";
      return false;
    }
    // The list's other views over the same folder, each with its bar.
    const bool english = language_ == foundation::Language::English;
    const struct {
      const char* place;
      int view;
    } views[] = {
        {"report", KxFDList::kReportView}, {"icons", KxFDList::kIconView}, {"small", KxFDList::kSmallIconView}};
    for (const auto& v : views) {
      // The bar's place is named after its view, so "icons" goes with "icons.bar".
      const RECT barPlace = sheetSkin_->Place(std::string(v.place) + ".bar");
      auto bar = std::make_unique<KxImgScrollBar>(barPlace.right - barPlace.left, sheetSkin_->Piece("bar.track"),
                                                  sheetSkin_->Piece("bar.thumb"), false, 0, 0, 1);
      bar->Create(0, barPlace, &sheet_, 0);
      // The list takes a plain pointer to its bar, so the bar is created first.
      auto list = std::make_unique<KxFDList>(1, v.view, nullptr, bar.get(), KxColor{255, 252, 226}, KxColor{0, 0, 0});
      list->SetLanguage(language_, english ? 0 : 90);
      list->SetIcons(skin_->Piece("icons"));
      list->SetLargeIcons(skin_->Piece("icons.large"));
      list->Create(0, sheetSkin_->Place(v.place), &sheet_, 0);
      list->SetFolder(path, true);
      // Moving the owning pointers into the vectors leaves the objects where they are, so the
      // list's pointer to its bar stays valid.
      bars_.push_back(std::move(bar));
      views_.push_back(std::move(list));
    }
    return true;
  }
  void Stage() override {
    KxFDList* list = dialog_->List();
    list->SetFocus();
    // The index serves both the selection and the ItemRect call that places the menu. The name
    // must be one that Open wrote to the folder.
    const int note = list->FindItem(kNotes[1]);
    list->Select(note);
    dialog_->Combo()->ShowDropDown(true);
    // In each view the same note is selected.
    for (auto& view : views_) view->Select(view->FindItem(kNotes[1]));
    // The selected note's menu, as a right click opens it.
    const foundation::Language language = language_;
    std::vector<std::string> words;
    for (auto text : {KxFileDlg::kTextNewFolder, KxFileDlg::kTextRename, KxFileDlg::kTextDelete})
      words.push_back(dialog_->Glyphs(KxFileDlg::TextOf(text, language)));
    menu_ = std::make_unique<edit::PopupMenu>(words, language);
    const RECT item = list->ItemRect(note);
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    list->ClientToScreen(at);
    // The height is one row for each of the three words, plus 4.
    const int w = menu_->Width(), h = int(words.size()) * edit::PopupMenu::kRow + 4;
    // English menus open to the right of the point, the others to its left. With at.x at 500 and a
    // width of 120, the left edge is 500 in English and 380 otherwise.
    const int left = language == foundation::Language::English ? at.x : at.x - w;
    menu_->CreateModeless(dialog_.get(), {left, at.y, left + w, at.y + h}, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
  }
  ~FileDialogGallery() override {
    // The menu was created on the dialog, so it goes first. IsAlive skips a window that has
    // already been closed.
    if (menu_ && menu_->IsAlive()) menu_->DestroyWindow();
    menu_.reset();
    if (dialog_ && dialog_->IsAlive()) dialog_->DestroyWindow();
    dialog_.reset();
    // The lists hold pointers to the bars, so they are destroyed before them.
    views_.clear();
    bars_.clear();
    if (!folder_.empty()) {
      std::error_code ec;
      // Removes the parent too, which was made for this process alone. remove_all deletes the DATA
      // link itself and does not follow it, so the library's files stay.
      std::filesystem::remove_all(std::filesystem::path(folder_).parent_path(), ec);
    }
  }

 private:
  foundation::Language language_ = foundation::Language::English;
  std::unique_ptr<skins::Skin> skin_, sheetSkin_;
  const skins::Skin* drawn_ = nullptr;
  GalleryDesk desk_;
  Sheet sheet_{drawn_};
  std::vector<std::unique_ptr<KxImgScrollBar>> bars_;
  std::vector<std::unique_ptr<KxFDList>> views_;
  std::unique_ptr<KxFileDlg> dialog_;
  std::unique_ptr<edit::PopupMenu> menu_;
  // Has the form tavelon-gallery-1234/Tavelon library under the system's temporary folder, where
  // 1234 is the process id, so two running programs do not share it. Empty until Open gets past
  // the table check, and then there is nothing to remove.
  std::string folder_;
};

}  // namespace

std::unique_ptr<Gallery> MakeFileDialogGallery() { return std::make_unique<FileDialogGallery>(); }
