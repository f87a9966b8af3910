#include "pages/notepad/kxtavelnote.h"

#include <algorithm>
#include <cstdio>

#include "convert/kxconvrt.h"
#include "edit/editor/kxeditor.h"
#include "edit/kxfiledlg.h"
#include "edit/kxtabeditor.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "shell/kxnotkeyboard.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "data/kxtavlinfo.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"

using namespace platform;

namespace {

constexpr const char* kUntitled = "Untitled";
const KxColor kCream(255, 252, 226), kInk(0, 20, 183);
// The editor tells the page of caret moves, the first change and a new text.
constexpr std::uint16_t kEditorEvents = 1 | KxEditor::kCaretMoved | KxEditor::kFirstChange | 64;
constexpr int kNewTextEvent = 64;

constexpr int kFirstFormat = 4097, kLastFormat = 4105;
// The eighth key stands for the MLS text, whose file type sits apart.
constexpr int kMlsKeyFormat = 4104, kMlsFileType = 4108;
constexpr int kReversedLinesType = 4098;

foundation::Language UiLanguage() { return KxTvlLang::Program().GetLanguage(); }

bool Ctrl() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

pages::ShellNotesDocument* NotesDocument(KxTavelUtil& util) {
  return dynamic_cast<pages::ShellNotesDocument*>(util.GetNotesDoc());
}

}  // namespace

namespace pages {

int NotesFileTypeOfKey(int key) {
  if (key < 0 || key > kLastFormat - kFirstFormat) return kFirstFormat;
  const int format = kFirstFormat + key;
  return format == kMlsKeyFormat ? kMlsFileType : format;
}

int RememberedNotesFileType() {
  const long long stored = AppProfile().GetInt("FileDialog", "Format", kFirstFormat);
  if (stored < kFirstFormat || stored > kLastFormat) return kFirstFormat;
  return NotesFileTypeOfKey(static_cast<int>(stored - kFirstFormat));
}

bool NotesTypeReversesLines(int fileType) { return fileType == kReversedLinesType; }

std::optional<std::pair<std::string, int>> AskNotesFile(platform::Window* parent, bool open) {
  static const skins::Table* table = skins::FindTable("file_dialog");
  KxTavlInfo* provider = shell::Program::Get().provider;
  std::unique_ptr<skins::Skin> skin;
  if (table && provider)
    skin = std::make_unique<skins::Skin>(*table, KxTvlLang::Program().GetLanguage(),
                                         [provider](int number) { return provider->GetDataFileName(number); });
  FileDialogRequest request;
  request.open = open;
  // The Persian and Arabic edits draw no Latin letters, so a pattern such
  // as "*.txt" cannot be shown there: those dialogs list every file.
  if (UiLanguage() == foundation::Language::English)
    request.filters = {"All Files( *.* )", "Text Files( *.txt )", "CPP Files( *.cpp )"};
  request.section = "OpenSaveDlg";
  request.title = "Open|Save Dialog";
  request.language = UiLanguage();
  request.skin = skin.get();
  const std::optional<std::string> path = RunFileDialog(parent, request);
  if (!path) return std::nullopt;
  return std::make_pair(*path, RememberedNotesFileType());
}

}  // namespace pages

KxTavelNote::KxTavelNote(KxBaseDlg& host, KxTab& /*tabStrip*/, KxItemBank& bank, skins::Skin::DataFileName files)
    : host_(host), bank_(bank), util_(*shell::Program::Get().util), background_(4, std::move(files)) {
  CreateControls();
}

KxTavelNote::~KxTavelNote() {
  if (util_.GetNotesEditor() == editor_) util_.SetNotesEditor(nullptr);
}

void KxTavelNote::CreateControls() {
  KxTabPage* page = background_.GetTabPage();
  pages::ShellNotesDocument* doc = NotesDocument(util_);
  nameStatic_ = new KxTabStatic(&bank_, 76, 47, 187, 63, kUntitled, 0, foundation::Language::English, kCream, kInk, 1,
                                nullptr, 0, 0, 1100, false);
  vbar_ = new KxTabScrollBar(&bank_, "ScrollNotV", 743, 69, 751, 524, 10, nullptr, nullptr, false, 0, 100, 10, -1063,
                             nullptr);
  hbar_ = new KxTabScrollBar(&bank_, "ScrollNotH", 74, 516, 741, 524, 10, nullptr, nullptr, true, 0, 100, 10, -1063,
                             nullptr);
  editor_ = new KxTabEditor(&bank_, 73, 69, 742, 515, "EditorNot", doc ? &doc->Buffer() : nullptr, vbar_, hbar_, 0, 0,
                            false, kCream, kInk);
  positionStatic_ = new KxTabStatic(&bank_, 263, 525, 333, 541, "", 84, foundation::Language::Persian, kCream, kInk, 0,
                                    nullptr, 0, 0, 1099, false);
  page->AddItem(nameStatic_);
  page->AddItem(editor_);
  page->AddItem(vbar_);
  page->AddItem(hbar_);
  page->AddItem(positionStatic_);
  editor_->AddInform(&host_, kEditorEvents);
  editor_->SetSelColors(KxColor(255, 255, 255), KxColor(161, 125, 85));
  editor_->SetDragCursor(147);
  editor_->SetMargins(5, 4, 2, 2);
  util_.SetNotesEditor(editor_);
  ShowName(doc ? doc->GetFileName(false) : kUntitled);
}

void KxTavelNote::Rebuild(KxTab* /*tabStrip*/, bool skin) {
  if (util_.GetNotesEditor() == editor_) util_.SetNotesEditor(nullptr);
  background_.Rebuild(nullptr, skin);
  CreateControls();
}

void KxTavelNote::ShowName(const std::string& name) {
  nameText_ = name;
  nameStatic_->SetText(name.c_str());
}

void KxTavelNote::ShowPosition() {
  int column = 1, line = 1;
  editor_->GetCaretPos(column, line);
  if (column <= 0 || line <= 0) column = line = 1;
  char text[32];
  std::snprintf(text, sizeof text, "%d : %d", line, column);
  // The interface's digits, as the program's counts take them: Arabic
  // shapes in the Arabic interface only.
  const int arabic = UiLanguage() == foundation::Language::Arabic ? 1 : 0;
  std::string shown = KxConverter::Program().Convert(text, 52, arabic, 0, 0);
  std::reverse(shown.begin(), shown.end());
  positionStatic_->SetText(shown.c_str());
}

void KxTavelNote::FocusEditor() { editor_->SetFocus(true); }

void KxTavelNote::UpdateCaption(int focus) {
  std::string name = editor_->GetFileName(false);
  if (name.empty()) name = kUntitled;
  modified_ = editor_->GetModify();
  if (modified_ && name != kUntitled) name += " *";
  ShowName(name);
  ShowPosition();
  if (focus) FocusEditor();
}

void KxTavelNote::OnEditorEvent(WPARAM event, LPARAM) {
  switch (static_cast<int>(event)) {
    case KxEditor::kCaretMoved:
      ShowPosition();
      break;
    case KxEditor::kFirstChange: {
      const std::string name = editor_->GetFileName(false);
      if (name != kUntitled) ShowName(name + " *");
      modified_ = true;
      break;
    }
    case kNewTextEvent:
      ShowName(kUntitled);
      ShowPosition();
      modified_ = false;
      break;
    default:
      break;
  }
}

bool KxTavelNote::SaveChangesFirst() {
  if (!modified_ && editor_->GetModify() == false) return true;
  const int answer = util_.Message(shell::text::kSaveChanges, KxMessageBox::kYesNoCancel);
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  return Save().saved;
}

bool KxTavelNote::New() {
  if (!SaveChangesFirst()) return false;
  editor_->NewFile();
  ShowName(editor_->GetFileName(false));
  ShowPosition();
  modified_ = false;
  return true;
}

bool KxTavelNote::Open() {
  if (!SaveChangesFirst()) return false;
  const auto chosen = pages::AskNotesFile(&host_, true);
  host_.Invalidate(true);
  if (!chosen) return false;
  // A file that cannot be read leaves the notes as they were: the editor
  // takes a new text only once the whole file was read and converted.
  if (!editor_->LoadFile(chosen->first.c_str(), chosen->second, pages::NotesTypeReversesLines(chosen->second))) {
    util_.Message(shell::text::kFileNotFound, KxMessageBox::kCancelOnly);
    return false;
  }
  ShowName(editor_->GetFileName(false));
  ShowPosition();
  modified_ = false;
  return true;
}

bool KxTavelNote::SaveTo(const std::string& path, int fileType) {
  return editor_->SaveFile(path.c_str(), fileType, pages::NotesTypeReversesLines(fileType));
}

KxTavelNote::SaveResult KxTavelNote::Save() {
  // A file named "Untitled", in whatever folder, is a text without a name.
  if (editor_->GetFileName(false) == kUntitled) return SaveAs();
  SaveResult result;
  result.saved = editor_->Save();
  result.status = result.saved ? edit::NotesFileStatus::Ok : editor_->LastFileStatus();
  if (!result.saved) {
    util_.Message(shell::text::kCannotAccess, KxMessageBox::kCancelOnly);
    return result;
  }
  modified_ = false;
  ShowName(editor_->GetFileName(false));
  return result;
}

KxTavelNote::SaveResult KxTavelNote::SaveAs() {
  SaveResult result;
  const auto chosen = pages::AskNotesFile(&host_, false);
  host_.Invalidate(true);
  if (!chosen) {
    result.cancelled = true;
    return result;
  }
  result.saved = SaveTo(chosen->first, chosen->second);
  if (!result.saved) {
    result.status = editor_->LastFileStatus();
    util_.Message(shell::text::kCannotAccess, KxMessageBox::kCancelOnly);
    return result;
  }
  modified_ = false;
  ShowName(editor_->GetFileName(false));
  return result;
}

void KxTavelNote::RunKeyboard() {
  if (!editor_) return;
  KxNotKeyBoard keyboard(bank_, shell::EditorKeysOf(*editor_), &host_);
  keyboard.Run();
  FocusEditor();
}
void KxTavelNote::PrintNotes() {}

void KxTavelNote::OnTabCommand(WPARAM event, LPARAM command) {
  if (event != 2) return;
  switch (static_cast<int>(command)) {
    case kNew:
      New();
      break;
    case kOpen:
      Open();
      break;
    case kSave:
      Save();
      break;
    case kSaveAs:
      SaveAs();
      break;
    case kCut:
      editor_->Cut();
      break;
    case kCopy:
      editor_->Copy();
      break;
    case kPaste:
      editor_->Paste();
      break;
    case kSelectAll:
      editor_->SelectAll();
      break;
    case kLanguage:
      if (editor_->GetLanguage() == foundation::Language::Persian)
        editor_->SetLanguageLatin();
      else
        editor_->SetLanguageFarsi();
      break;
    case kKeyboard:
      RunKeyboard();
      break;
    case kPrint:
      PrintNotes();
      break;
    case kReturn:
      host_.EndDialog(0);
      return;
    default:
      return;
  }
  FocusEditor();
}

bool KxTavelNote::OnPageKey(unsigned key) {
  if (key == VK_F4) {
    RunKeyboard();
    return true;
  }
  if (!Ctrl()) return false;
  int command = 0;
  switch (key) {
    case 'N':
      command = kNew;
      break;
    case 'O':
      command = kOpen;
      break;
    case 'S':
      command = kSave;
      break;
    case 'E':
      command = kSaveAs;
      break;
    case 'A':
      command = kSelectAll;
      break;
    case 'L':
      command = kLanguage;
      break;
    case 'P':
      command = kPrint;
      break;
    case 'W':
      editor_->SetWordWrap(!editor_->GetWordWrap());
      FocusEditor();
      return true;
    default:
      return false;
  }
  OnTabCommand(2, command);
  return true;
}

int KxTavelNote::GetExportKind(int& hasSelection) {
  hasSelection = editor_->GetSelText(nullptr, 0) > 0 ? 1 : 0;
  return kExportNotes;
}

namespace {

// The editor's markup text, sized from what the editor says it holds.
std::optional<std::string> MarkupText(KxTabEditor& editor, bool selectionOnly) {
  const int n = editor.GetMarkupText(nullptr, 0, selectionOnly);
  if (n <= 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const int written = editor.GetMarkupText(text.data(), n + 1, selectionOnly);
  text.resize(static_cast<std::size_t>(std::clamp(written, 0, n)));
  return text;
}

}  // namespace

std::optional<std::string> KxTavelNote::GetAllText(int) { return MarkupText(*editor_, false); }

std::optional<std::string> KxTavelNote::GetSelText(int) {
  if (editor_->GetSelText(nullptr, 0) <= 0) return std::nullopt;
  return MarkupText(*editor_, true);
}
