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

namespace {

using namespace platform;

// Names a reader keeps beside the library: notes in three languages.
constexpr const char* kNotes[] = {"یادداشت های شرح لمعه.txt", "فهرست کتاب ها.txt", "ملاحظات الدرس الأول.txt",
                                  "notes 2024.txt", "reading list.doc"};

class FileDialogGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override {
    const skins::Table* table = skins::FindTable("file_dialog");
    if (!table) {
      error = "the file dialog has no skin table";
      return false;
    }
    edit::RegisterEditWindows();
    language_ = session.language;
    skin_ = std::make_unique<skins::Skin>(*table, session.language, skins::Skin::LibraryFiles(session.libraryFolder));
    // A folder of the library's kind, made for the picture and removed
    // after it: the library's data folder and a reader's notes.
    folder_ =
        (std::filesystem::temp_directory_path() / ("tavelon-gallery-" + std::to_string(::getpid())) / "Tavelon library")
            .string();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::create_directory_symlink(std::filesystem::absolute(session.libraryFolder + "/DATA"),
                                              folder_ + "/DATA", ec);
    for (const char* note : kNotes) std::ofstream(folder_ + "/" + note) << "\n";
    if (!desk_.Open(sheet_, {0, 0, 1, 1}, error)) return false;
    const std::string path = ProgramPathOf(folder_);
    dialog_ = std::make_unique<KxFileDlg>(&desk_, path, std::vector<std::string>{}, 1, session.language, skin_.get(),
                                          "", "FileDlgGallery");
    const SIZE screen = Screen::Get().Size();
    const int w = 427, h = 270, x = (screen.cx - w) / 2, y = (screen.cy - h) / 2 - 80;
    if (!dialog_->CreateModeless(&desk_, {x, y, x + w, y + h}, WS_POPUP | WS_VISIBLE)) {
      error = "cannot make the file dialog";
      return false;
    }
    return true;
  }
  void Stage() override {
    KxFDList* list = dialog_->List();
    list->SetFocus();
    const int note = list->FindItem(kNotes[1]);
    list->Select(note);
    dialog_->Combo()->ShowDropDown(true);
    // The selected note's menu, as a right click opens it.
    const foundation::Language language = language_;
    std::vector<std::string> words;
    for (auto text : {KxFileDlg::kTextNewFolder, KxFileDlg::kTextRename, KxFileDlg::kTextDelete})
      words.push_back(dialog_->Glyphs(KxFileDlg::TextOf(text, language)));
    menu_ = std::make_unique<edit::PopupMenu>(words, language);
    const RECT item = list->ItemRect(note);
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    list->ClientToScreen(at);
    const int w = menu_->Width(), h = int(words.size()) * edit::PopupMenu::kRow + 4;
    const int left = language == foundation::Language::English ? at.x : at.x - w;
    menu_->CreateModeless(dialog_.get(), {left, at.y, left + w, at.y + h}, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
  }
  ~FileDialogGallery() override {
    if (menu_ && menu_->IsAlive()) menu_->DestroyWindow();
    menu_.reset();
    if (dialog_ && dialog_->IsAlive()) dialog_->DestroyWindow();
    dialog_.reset();
    if (!folder_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::path(folder_).parent_path(), ec);
    }
  }

 private:
  foundation::Language language_ = foundation::Language::English;
  std::unique_ptr<skins::Skin> skin_;
  GalleryDesk desk_;
  Window sheet_;
  std::unique_ptr<KxFileDlg> dialog_;
  std::unique_ptr<edit::PopupMenu> menu_;
  std::string folder_;
};

}  // namespace

std::unique_ptr<Gallery> MakeFileDialogGallery() { return std::make_unique<FileDialogGallery>(); }
