#include "pages/notepad/kxtavelnote.h"

#include <algorithm>
#include <cstdio>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/editor/kxeditor.h"
#include "edit/kxfiledlg.h"
#include "edit/kxtabeditor.h"
#include "pages/notepad/kxfinddlg.h"
#include "pages/notepad/kxnoteoptiondlg.h"
#include "pages/notepad/kxreplacedlg.h"
#include "pages/notepad/kxtavelfiledlg.h"
#include "pages/notepad/shellnotesdocument.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "shell/kxnotkeyboard.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/notesfilemessage.h"
#include "shell/notessave.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "shell/standinpage.h"
#include "skins/pageheaders.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "data/kxtavlinfo.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxitembank.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"

using namespace platform;

namespace {

constexpr const char* kUntitled = "Untitled";
// The face the Persian and Arabic word for it is drawn in: the one names
// with Arabic letters take in the same box (controls::LoadNameFonts).
constexpr int kUntitledFont = 90;
const KxColor kCream(255, 252, 226), kInk(0, 20, 183);
// The editor tells the page of caret moves, the first change and a new text.
constexpr std::uint16_t kEditorEvents =
    1 | KxEditor::kCaretMoved | KxEditor::kFirstChange | 64 | KxEditor::kPasteUnheld;
constexpr int kNewTextEvent = 64;
// Past every editor event: the page's own word to tell of a paste once
// the paste is done.
constexpr int kTellPasteUnheld = 1 << 16;

constexpr int kFirstFormat = 4097, kLastFormat = 4105;
// The eighth key stands for the MLS text, whose file type sits apart.
constexpr int kMlsKeyFormat = 4104, kMlsFileType = 4108;

foundation::Language UiLanguage() { return KxTvlLang::Program().GetLanguage(); }

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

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

int RememberedNotesFileType() { return KxTavelFileDlg::GetFormat(); }

std::optional<std::pair<std::string, int>> AskNotesFile(platform::Window* parent, bool open) {
  KxTavelFileDlg dialog(parent, open ? 1 : 0);
  if (dialog.Run() != IDOK || dialog.GetPathName().empty()) return std::nullopt;
  return std::make_pair(dialog.GetPathName(), KxTavelFileDlg::GetFormat());
}

}  // namespace pages

KxTavelNote::KxTavelNote(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, skins::Skin::DataFileName files)
    : host_(host), hostTab_(&tabStrip), bank_(bank), util_(*shell::Program::Get().util), files_(std::move(files)) {
  // Made and let go at once: the options' profile values are read, brought
  // inside their keys and written back.
  { KxNoteOptionDlg(&host_, bank_); }
  CreateSkin();
  CreateControls();
}

KxTavelNote::~KxTavelNote() {
  if (util_.GetNotesEditor() == editor_) util_.SetNotesEditor(nullptr);
  ForgetEditor();
}

// The notes document no longer reads the text from this page's editor.
void KxTavelNote::ForgetEditor() {
  pages::ShellNotesDocument* doc = NotesDocument(util_);
  if (doc && editor_ && doc->Editor() == editor_) doc->SetEditor(nullptr);
}

void KxTavelNote::CreateSkin() {
  static const skins::Table kEmpty;
  const skins::Table* page = skins::FindTable("notepad_page");
  skin_ = std::make_unique<skins::Skin>(page ? *page : kEmpty, UiLanguage(), files_);
  const skins::Table* shared = skins::FindTable("shared_buttons");
  faces_ = std::make_unique<skins::Skin>(shared ? *shared : kEmpty, UiLanguage(), files_);
}

namespace {

// The tool row and the foot, in the order of the Tab key.
struct Tool {
  const char* name;
  int command, itemId, tip;
};
constexpr Tool kTools[] = {
    {"new", KxTavelNote::kNew, 1086, 162},           {"open", KxTavelNote::kOpen, 1088, 163},
    {"save", KxTavelNote::kSave, 1093, 164},         {"saveas", KxTavelNote::kSaveAs, 1094, 165},
    {"cut", KxTavelNote::kCut, 1081, 166},           {"copy", KxTavelNote::kCopy, 1080, 167},
    {"paste", KxTavelNote::kPaste, 1090, 168},       {"selectall", KxTavelNote::kSelectAll, 1095, 169},
    {"language", KxTavelNote::kLanguage, 1085, 170}, {"option", KxTavelNote::kOptions, -1089, 171},
    {"find", KxTavelNote::kFind, 1082, 172},         {"findnext", KxTavelNote::kFindNext, 1087, 173},
    {"replace", KxTavelNote::kReplace, -1092, 174},
};
// The foot's buttons: their place, and the first of the shared faces.
struct Foot {
  const char* place;
  int face, command, itemId, tip;
};
constexpr Foot kFoot[] = {{"keyboard", 13, KxTavelNote::kKeyboard, 1084, 176},
                          {"print", 7, KxTavelNote::kPrint, -1091, 89},
                          {"help", 4, KxTavelNote::kHelp, 1028, 29},
                          {"return", 1, KxTavelNote::kReturn, 1055, 90}};

}  // namespace

void KxTavelNote::CreateControls() {
  const skins::Skin& skin = *skin_;
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.4");
  const skins::Rect h = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  tabPage_ = new KxTabPage(h.left, h.top, h.right, h.bottom, skin.Piece("background"), nullptr,
                           shell::StandInPage::HeaderId(4), language.Text(shell::text::kTipNotes));
  KxTabPage* page = tabPage_;
  pages::ShellNotesDocument* doc = NotesDocument(util_);
  const toolkit::PieceLookup piece = [&skin](const std::string& name) { return skin.Piece(name); };
  for (const Tool& t : kTools)
    toolkit::AddFacedButton(
        page, &bank_, piece,
        {skin.Place(t.name), t.name, t.command, t.itemId, language.Text(t.tip), language.GetLanguage()}, &host_);
  const RECT n = skin.Place("name"), v = skin.Place("vbar"), hb = skin.Place("hbar"), e = skin.Place("editor"),
             p = skin.Place("position");
  nameStatic_ = new KxTabStatic(&bank_, n.left, n.top, n.right, n.bottom, kUntitled, 0, foundation::Language::English,
                                kCream, kInk, 1, nullptr, 0, 0, 1100, false);
  vbar_ = new KxTabScrollBar(&bank_, "ScrollNotV", v.left, v.top, v.right, v.bottom, 10, skin.Piece("vtrack"),
                             skin.Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  hbar_ = new KxTabScrollBar(&bank_, "ScrollNotH", hb.left, hb.top, hb.right, hb.bottom, 10, skin.Piece("htrack"),
                             skin.Piece("thumb"), true, 0, 100, 10, -1063, nullptr);
  editor_ = new KxTabEditor(&bank_, e.left, e.top, e.right, e.bottom, "EditorNot", doc ? &doc->Buffer() : nullptr,
                            vbar_, hbar_, 0, 0, false, kCream, kInk);
  positionStatic_ = new KxTabStatic(&bank_, p.left, p.top, p.right, p.bottom, "", 84, foundation::Language::Persian,
                                    kCream, kInk, 0, nullptr, 0, 0, 1099, false);
  page->AddItem(nameStatic_);
  page->AddItem(editor_);
  page->AddItem(vbar_);
  page->AddItem(hbar_);
  page->AddItem(positionStatic_);
  for (const Foot& f : kFoot) {
    const RECT r = skin.Place(f.place);
    auto face = [this](int k) { return faces_->Piece("face." + std::to_string(k)); };
    auto* button =
        new KxTabButton(&bank_, r.left, r.top, r.right, r.bottom, face(f.face), face(f.face + 1), face(f.face + 2),
                        f.command, f.itemId, language.Text(f.tip), false, language.GetLanguage());
    button->AddListener(&host_, 3);
    page->AddItem(button);
  }
  editor_->AddInform(&host_, kEditorEvents);
  editor_->GetColors(textColor_, backColor_);
  editor_->SetSelColors(KxColor(255, 255, 255), KxColor(161, 125, 85));
  editor_->SetDragCursor(147);
  editor_->SetMargins(5, 4, 2, 2);
  font_ = editor_->GetFont();
  util_.SetNotesEditor(editor_);
  if (doc) doc->SetEditor(editor_);
  ShowName(doc ? doc->GetFileName(false) : kUntitled);
}

void KxTavelNote::Rebuild(KxTab* tabStrip, bool skin) {
  if (util_.GetNotesEditor() == editor_) util_.SetNotesEditor(nullptr);
  ForgetEditor();
  if (tabStrip) hostTab_ = tabStrip;
  if (skin) CreateSkin();
  CreateControls();
}

void KxTavelNote::ShowName(const std::string& name) {
  nameText_ = name;
  if (name == kUntitled) {
    // Notes under no name yet: the interface's word for them, in its face.
    const KxTvlLang& language = KxTvlLang::Program();
    const bool english = language.GetLanguage() == foundation::Language::English;
    nameStatic_->SetFont(english ? 0 : kUntitledFont, language.GetLanguage());
    nameStatic_->SetText(language.Text(shell::text::kUntitled));
    return;
  }
  // As the file system has it: a Persian name in its letters.
  nameStatic_->SetFont(0, foundation::Language::English);
  nameStatic_->SetFileName(name.c_str());
}

void KxTavelNote::ShowPosition() {
  int column = 1, line = 1;
  editor_->GetCaretPos(column, line);
  if (column <= 0 || line <= 0) column = line = 1;
  char text[32];
  std::snprintf(text, sizeof text, "%d : %d", line, column);
  // The interface's digits, as the program's counts take them.
  std::string shown =
      KxConverter::Program().Convert(text, foundation::kCodeDisplay, toolkit::InterfaceDigitVariant(), 0, 0);
  std::reverse(shown.begin(), shown.end());
  positionStatic_->SetText(shown.c_str());
}

std::string KxTavelNote::PositionText() const {
  const char* text = positionStatic_ ? positionStatic_->Text() : nullptr;
  return text ? text : "";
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
    case KxEditor::kPasteUnheld:
      // Told once the paste has ended and the notes show it: a box opened
      // inside it would stand before notes not yet drawn.
      host_.PostMessage(WM_EDITOR_NOTIFY, kTellPasteUnheld, 0);
      break;
    case kTellPasteUnheld:
      ShowPasteUnheld();
      break;
    case kNewTextEvent:
      ShowName(kUntitled);
      ShowPosition();
      modified_ = false;
      break;
    default:
      break;
  }
}

// A paste that met characters the notes cannot hold names them, by their
// codes: the message box draws Latin text in ASCII alone.
void KxTavelNote::ShowPasteUnheld() {
  const std::u32string unheld = editor_->LastPasteUnheld();
  if (!unheld.empty())
    util_.Message(shell::text::kPasteUnheld, shell::CharacterNames(unheld), KxMessageBox::kCancelOnly);
}

bool KxTavelNote::SaveChangesFirst() {
  if (!modified_ && editor_->GetModify() == false) return true;
  const int answer = util_.Message(shell::text::kSaveChanges, KxMessageBox::kYesNoCancel);
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  return Save().saved;
}

void KxTavelNote::NotesOnDisk() {
  if (KxTavelDlg* main = shell::Program::Get().main) main->NotesSaved();
}

bool KxTavelNote::New() {
  if (!SaveChangesFirst()) return false;
  editor_->NewFile();
  ShowName(editor_->GetFileName(false));
  ShowPosition();
  modified_ = false;
  NotesOnDisk();
  return true;
}

bool KxTavelNote::Open() {
  if (!SaveChangesFirst()) return false;
  const auto chosen = pages::AskNotesFile(&host_, true);
  host_.Invalidate(true);
  if (!chosen) return false;
  // A file that cannot be read leaves the notes as they were: the editor
  // takes a new text only once the whole file was read and converted.
  if (!editor_->LoadFile(chosen->first.c_str(), chosen->second, shell::NotesTypeReversesLines(chosen->second))) {
    util_.Message(shell::NotesFileMessage(editor_->LastFileStatus(), shell::NotesFileWay::Open),
                  KxMessageBox::kCancelOnly);
    return false;
  }
  ShowName(editor_->GetFileName(false));
  ShowPosition();
  modified_ = false;
  NotesOnDisk();
  if (pages::ShellNotesDocument* doc = NotesDocument(util_)) doc->ReadyToKeep();
  // What the notes could not take as it was is said, not passed over: a
  // file its type could not read whole says what it seems to be. The file
  // is open, so the one button acknowledges it (OK), it cancels nothing.
  if (const int look = shell::NotesFileLookMessage(editor_->LookOfFile()))
    util_.Message(look, KxMessageBox::kOk);
  else if (editor_->LastFileHeldNul())
    util_.Message(shell::text::kFileHeldNul, KxMessageBox::kOk);
  // Characters the notes show as '?' or not at all are named, as a paste
  // names them: a save keeps them where the text around them stays.
  if (const std::u32string unheld = editor_->LastFileUnheld(); !unheld.empty())
    util_.Message(shell::text::kFileUnheld, shell::CharacterNames(unheld), KxMessageBox::kOk);
  return true;
}

shell::NotesSaveResult KxTavelNote::Save() { return Saved(shell::NotesSaveWay::UnderItsName); }

shell::NotesSaveResult KxTavelNote::SaveAs() { return Saved(shell::NotesSaveWay::UnderANewName); }

shell::NotesSaveResult KxTavelNote::Saved(shell::NotesSaveWay way) {
  shell::NotesDoc* notes = util_.GetNotesDoc();
  if (!notes) return {};
  const shell::NotesSaveResult result = shell::SaveNotes(*notes, way, &host_);
  if (result.saved) {
    modified_ = false;
    ShowName(editor_->GetFileName(false));
  }
  return result;
}

void KxTavelNote::RunKeyboard() {
  if (!editor_) return;
  KxNotKeyBoard keyboard(bank_, shell::EditorKeysOf(*editor_), &host_);
  keyboard.Run();
  FocusEditor();
}
void KxTavelNote::PrintNotes() { util_.Print(*this, &host_); }

void KxTavelNote::RunFind() {
  KxFindDlg dialog(bank_, &host_);
  const int result = dialog.Run();
  host_.Invalidate(true);
  if (result == KxFindDlg::kFind) {
    // An empty text forgets the one remembered; Find Next then does nothing.
    if (dialog.GetFindText(nullptr, 0) == 0) {
      findText_ = {};
    } else {
      // With the letters it was typed with, so that a find goes by the letter.
      findText_ = dialog.Taken();
      pages::FindInNotes(*editor_, findText_);
    }
  }
  // A find moves the caret without the editor telling of it.
  ShowPosition();
  FocusEditor();
}

void KxTavelNote::FindNext() {
  if (findText_.glyphs.empty()) return;
  pages::FindInNotes(*editor_, findText_);
  ShowPosition();
}

void KxTavelNote::RunReplace() {
  KxReplaceDlg dialog(*editor_, bank_, &host_);
  dialog.Run();
  host_.Invalidate(true);
  ShowPosition();
}

void KxTavelNote::RunOptions() {
  KxNoteOptionDlg dialog(&host_, bank_);
  dialog.SetColors(textColor_, backColor_);
  dialog.SetFont(font_);
  dialog.SetWordWrap(editor_->GetWordWrap());
  if (dialog.Run() == IDOK) {
    font_ = dialog.GetFont();
    editor_->SetFont(font_);
    int textIndex = 0, backIndex = 0;
    dialog.GetColors(textIndex, textColor_, backIndex, backColor_);
    editor_->SetColors(textColor_, backColor_);
    editor_->SetWordWrap(dialog.IsWordWrap());
    // The options are kept as soon as they are chosen, not only when the
    // notepad goes.
    editor_->WriteCommonProfile();
  }
  host_.Invalidate(true);
  FocusEditor();
}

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
    case kOptions:
      RunOptions();
      break;
    case kFind:
      RunFind();
      break;
    case kFindNext:
      FindNext();
      break;
    case kReplace:
      RunReplace();
      break;
    case kKeyboard:
      RunKeyboard();
      break;
    case kPrint:
      PrintNotes();
      break;
    case kHelp:
      if (hostTab_) hostTab_->BeginHelpMode();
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
  const bool shift = Down(VK_SHIFT);
  switch (key) {
    case VK_TAB:
      if (hostTab_) hostTab_->MoveFocus(!shift, true);
      return true;
    case VK_F1:
      if (hostTab_) hostTab_->ShowItemHelp();
      return true;
    case VK_F3:
      FindNext();
      return true;
    case VK_F4:
      OnTabCommand(2, kKeyboard);
      return true;
    default:
      break;
  }
  if (!Down(VK_CONTROL) || Down(VK_MENU) || shift) return false;
  int command = 0;
  switch (key) {
    // Cut, copy and paste leave the focus where it is.
    case 'C':
      editor_->Copy();
      return true;
    case 'V':
      editor_->Paste();
      return true;
    case 'X':
      editor_->Cut();
      return true;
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
    case 'F':
      command = kFind;
      break;
    case 'R':
      command = kReplace;
      break;
    case 'T':
      command = kOptions;
      break;
    case 'W':
      editor_->SetWordWrap(!editor_->GetWordWrap());
      editor_->WriteCommonProfile();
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
