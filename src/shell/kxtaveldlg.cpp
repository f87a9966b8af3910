#include "shell/kxtaveldlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <utility>

#include "shell/kxaboatprog.h"
#include "shell/kxaboutzendar.h"

#include "controls/helpcontext.h"
#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/devreport.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxfstream.h"
#include "foundation/kxplacement.h"
#include "foundation/kxtempfile.h"
#include "marks/annotfiles.h"
#include "marks/kxannotparag.h"
#include "marks/bookmarkstore.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "marks/tavlmarklibrary.h"
#include "platform/desktoprequests.h"
#include "platform/focus.h"
#include "platform/damagedfiles.h"
#include "platform/fileops.h"
#include "platform/filename.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/nocase.h"
#include "platform/paint.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "platform/userfolders.h"
#include "shell/kxbasedlg.h"
#include "shell/kxcursettings.h"
#include "shell/kxhelpdlg.h"
#include "shell/notesdoc.h"
#include "shell/notesfilemessage.h"
#include "shell/notesrecovery.h"
#include "shell/notessave.h"
#include "shell/program.h"
#include "shell/parts.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvprnabort.h"
#include "shell/kxtavlfntmngr.h"
#include "shell/kxtvllang.h"
#include "skins/sheetcheck.h"
#include "skins/skinregistry.h"
#include "toolkit/kxbutton.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabitem.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabwin.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtooltip.h"

using namespace platform;

namespace {

struct LauncherButton {
  const char* face;  // pieces "<face>.normal" and "<face>.hover" of the main screen; the first is its place
  int command;
  int itemId;
  int toolTip;  // language text
  bool focusOnHover;
};

// In the order they are added to the page, which is the Tab order.
constexpr LauncherButton kLauncher[KxTavelDlg::kButtons] = {
    {"program", KxTavelDlg::kAboutProgram, -1008, shell::text::kTipAboutProgram, true},
    {"library", KxTavelDlg::kLibrary, -1010, shell::text::kTipLibrary, true},
    {"options", KxTavelDlg::kOptions, -1007, shell::text::kTipOptions, true},
    {"help", KxTavelDlg::kHelpMode, -1000, shell::text::kTipHelp, true},
    {"maker", KxTavelDlg::kAboutMaker, 1003, shell::text::kTipAboutMaker, true},
    {"exit", KxTavelDlg::kExit, 1004, shell::text::kTipExit, true},
    {"minimise", KxTavelDlg::kMinimise, 1006, shell::text::kTipMinimise, false},
};

// A reason for the one line a refused start prints: its lines joined.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? std::string("; ") : std::string(1, c);
  }
  return out;
}

}  // namespace

KxTavelDlg::KxTavelDlg(const Options& options)
    : secondNotesFolder_(DefaultSecondNotesPath()), library_(options.libraryFolder) {
  std::string folder = library_;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  KxFStream::SetBaseFolder(folder);
  provider_ = std::make_unique<KxTavlInfo>(folder);
  shell::Program::Get().provider = provider_.get();
  shell::Program::Get().main = this;
  KxTvlLang& language = KxTvlLang::Program();
  language.LoadSaved();
  if (options.language) language.SetLanguage(*options.language);
  language_ = language.GetLanguage();
  toolkit::Services::Get().language = &language;
  CheckStart();
}

skins::Skin::DataFileName KxTavelDlg::DataFiles() const {
  KxTavlInfo* provider = provider_.get();
  return [provider](int number) { return provider->GetDataFileName(number); };
}

void KxTavelDlg::CheckStart() {
  if (!provider_->IsUsable()) {
    // The provider's reason names the library and the file already.
    startError_ = provider_->LoadError().empty() ? "The library in " + library_ + " cannot be read."
                                                 : OneLine(provider_->LoadError());
    return;
  }
  {
    KxTavlFntMngr probe(library_, *provider_);
    bool found = probe.OpenErabData();
    for (int i : {0, 1, 2, 3, 4}) found = found && !probe.GetEnglishFontFile(i).empty();
    for (int i : {0, 1, 2, 3, 4, 11, 12, 13, 14, 15}) found = found && !probe.GetFarsiFontFile(i).empty();
    if (!found || !probe.LastError().empty()) {
      startError_ = "The program's fonts in " + library_ + " are missing or damaged" +
                    (probe.LastError().empty() ? std::string(".") : ": " + OneLine(probe.LastError()));
      probe.FreeFonts();
      return;
    }
    probe.FreeFonts();
  }
  // Every sheet of every screen, not only the first screens': a screen built
  // over a sheet that cannot be read would show empty frames.
  if (const std::string fault = skins::CheckProgramSheets(DataFiles()); !fault.empty()) {
    startError_ = "The program's skins in " + library_ + " are missing or damaged (" + fault + ").";
    return;
  }
  splash_ = std::make_unique<skins::Skin>(*skins::FindTable("splash"), language_, DataFiles());
}

KxTavelDlg::~KxTavelDlg() {
  if (IsAlive()) DestroyWindow();
  platform::SetDamagedFileListener(nullptr);
  platform::SetRefusedFileListener(nullptr);
  {
    Profile::Batch batch(AppProfile());
    KeepSettings();
    toolkit::Services& services = toolkit::Services::Get();
    skin_.reset();
    shared_.reset();
    tab_.reset();
    host_.reset();
    services.toolTip = nullptr;
    shell::Program::Get().toolTip = nullptr;
    if (toolTip_ && toolTip_->IsAlive()) toolTip_->DestroyWindow();
    toolTip_.reset();
    if (shell::Program::Get().main == this) shell::Program::Get().main = nullptr;
    annotations_.reset();
    // The texts back to back, once the store wrote what it held.
    if (util_) marks::CompactAnnotFiles(util_->ResearchFile("TvAntDat.cdf"), util_->ResearchFile("TvAntAdr.cdf"));
    highlights_.reset();
    highlightAddresses_.reset();
    bookmarks_.reset();
    markLibrary_.reset();
    services.fonts = nullptr;
    shell::Program::Get().fonts = nullptr;
    if (fonts_) fonts_->FreeFonts();
    fonts_.reset();
    temp_.reset();
    // The print fonts go, then the print object, then its progress window.
    shell::Program::Get().print = nullptr;
    if (print_) print_->RemovePrintFonts();
    print_.reset();
    printAbort_.reset();
    services.help = nullptr;
    helpContext_.reset();
    help_.reset();
    shell::Program::Get().util = nullptr;
    util_.reset();
    progress_.reset();
    bank_.reset();
  }
  shell::Program::Get().provider = nullptr;
  shell::Program::Get().main = nullptr;
  provider_.reset();
}

void KxTavelDlg::KeepSettings() {
  Profile::Batch batch(AppProfile());
  AppProfile().WriteInt("Language", "Name", foundation::StoredLanguage(KxTvlLang::Program().GetLanguage()));
  if (util_) AppProfile().WriteString("Setup", "ReSearchPath", util_->GetResearchPath());
}

KxTabButton* KxTavelDlg::Button(int index) const {
  return index >= 0 && index < kButtons ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int KxTavelDlg::Run() {
  KxImage* picture = splash_ ? splash_->Bitmap() : nullptr;
  const RECT place = picture ? KxCenterRect(picture->GetWidth(), picture->GetHeight()) : KxCenterRect(480, 420);
  const int result = DoModal(nullptr, place, WS_POPUP);
  // A close or an end ended every loop with a quit; the main window's was
  // the last of them.
  platform::TakeQuitMessage();
  // An end the user agreed to leaves no notes to offer back; an end nobody
  // could answer (ending_) kept them on purpose.
  if (!ending_) ForgetKeptNotes();
  return result;
}

bool KxTavelDlg::OnInitDialog() {
  SetWindowText("Zendar library - Tavelon");
  // The desktop's close and end requests come to the main window.
  platform::SetSessionWindow(this);
  SetTimer(kStartTimer, 200);
  return false;
}

void KxTavelDlg::Step(const char* name, int progress) {
  if (progress >= 0 && progress_) progress_->SetPos(progress);
  if (const auto& told = shell::Parts::Get().onStartStep) told(name, progress);
}

std::string KxTavelDlg::DefaultResearchPath() {
  // The same home as the profile's: without one there is no default.
  const std::string data = DataHome();
  return data.empty() ? std::string() : data + "/Zendar/ReSearch/Tavelon";
}

std::string KxTavelDlg::DefaultSecondNotesPath() {
  const std::string state = StateHome();
  return state.empty() ? std::string() : state + "/Zendar/Tavelon";
}

void KxTavelDlg::SetSecondNotesFolder(std::string folder) {
  secondNotesFolder_ = std::move(folder);
  if (shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr) notes->SecondNotesPlace(secondNotesFolder_);
}

bool KxTavelDlg::CreateDirectoryPath(const std::string& path) {
  return CreatePrivateFolders(path) && FolderTakesFiles(path);
}

void KxTavelDlg::StartUp() {
  shell::Parts& parts = shell::Parts::Get();
  toolkit::Services& services = toolkit::Services::Get();
  // The stores and the book views read their files from here on: a damaged
  // one is kept aside, and the user hears of it once the screen is up.
  platform::SetDamagedFileListener([this](const std::string& copy) {
    damaged_.push_back(copy);
    if (!starting_ && damaged_.size() + unread_.size() == 1) PostMessage(kTellDamagedFiles, 0, 0);
  });
  // So is a file a store leaves alone unread (a pipe, a device, a file the
  // user may not read under a store's name).
  platform::SetRefusedFileListener([this](const std::string& path) {
    unread_.push_back(path);
    if (!starting_ && damaged_.size() + unread_.size() == 1) PostMessage(kTellDamagedFiles, 0, 0);
  });
  previousCursor_ = SetCursor(IDC_WAIT);
  // Fonts first: every screen after this measures text with them.
  fonts_ = std::make_unique<KxTavlFntMngr>(library_, *provider_);
  fonts_->OpenErabData();
  services.fonts = fonts_.get();
  shell::Program::Get().fonts = fonts_.get();
  Step("fonts", -1);

  // No caption: the font only has to exist in the interface's set.
  progress_ =
      std::make_unique<KxProgress>(4, 12, language_ == foundation::Language::English ? 0 : 90, KxColor(0, 20, 183),
                                   KxColor(242, 238, 206), KxColor(82, 78, 17), nullptr, 0, false, true, true);
  if (splash_)
    if (const skins::Place* place = splash_->Table().FindPlace("progress"))
      progress_->Create(0, place->rect, this, kProgressId);
  progress_->SetTextSpace(0, 0);
  progress_->SetRange(0, 100);
  Step("progress", 0);

  bank_ = std::make_unique<KxItemBank>();
  Step("bank", -1);
  shell::LoadSavedSettings();
  Step("settings", -1);
  profileSaves_ = AppProfile().CanSave();
  std::string research = AppProfile().GetString("Setup", "ReSearchPath", DefaultResearchPath());
  // An empty or relative folder would put the marks wherever the program
  // was started from: the default takes its place, and the user is told.
  researchReplaced_ = research.empty() || research[0] != '/';
  if (researchReplaced_) research = DefaultResearchPath();
  Step("research", -1);
  foundation::TheFarsi().SetKeyboard(KxCurKeyboard);
  Step("keyboard", 10);
  // The progress window first: the print object shows it for every job.
  printAbort_ = std::make_unique<KxTvPrnAbort>(this);
  print_ = std::make_unique<KxTavelPrint>(printAbort_.get(), DataFiles());
  print_->Init();
  print_->SetMainWindow(this);
  shell::Program::Get().print = print_.get();
  Step("print", 20);
  temp_ = std::make_unique<KxTempFile>("Tvl");
  Step("temp", 25);
  toolTip_ = std::make_unique<KxToolTip>(94, 0, language_);
  if (!toolTip_->IsAlive()) toolTip_->Create(this);
  services.toolTip = toolTip_.get();
  shell::Program::Get().toolTip = toolTip_.get();
  Step("tooltip", -1);
  CreateSkin();
  Step("skin", 35);
  // One help window for the run, the target of every tab's context help.
  if (parts.help) {
    services.help = parts.help;
  } else {
    help_ = std::make_unique<KxHelpDlg>(DataFiles(), *bank_, language_);
    helpContext_ = std::make_unique<controls::HelpContext>(*help_);
    services.help = helpContext_.get();
  }
  Step("help", 40);
  CreateTabStrip();
  Step("tabstrip", 45);
  util_ = std::make_unique<KxTavelUtil>(DataFiles(), parts.makeNotesDoc ? parts.makeNotesDoc() : nullptr);
  shell::Program::Get().util = util_.get();
  if (shell::NotesDoc* notes = util_->GetNotesDoc()) notes->SecondNotesPlace(secondNotesFolder_);
  util_->SetResearchPath(research);
  Step("util", 50);
  researchUsable_ = CreateDirectoryPath(research);
  if (researchUsable_) SettleCutShortMoves(research);
  Step("folder", -1);
  markLibrary_ = std::make_unique<marks::TavlMarkLibrary>(*provider_, *fonts_, KxConverter::Program());
  annotations_ = std::make_unique<KxAnnotParag>(util_->ResearchFile("TvAntAdr.cdf"), 146, markLibrary_.get());
  Step("annotations", 55);
  highlightAddresses_ = std::make_unique<KxClrAdrParag>(research, "HlA", 146, markLibrary_.get());
  highlights_ =
      std::make_unique<KxClrTitlParag>(util_->ResearchFile("HilitDat.cdf"), 1, 205, AppProfile(), markLibrary_.get());
  // A new category must not inherit the addresses of a removed one that
  // had its id.
  highlights_->SetNewIdHook([this](int id) { highlightAddresses_->RemoveFileOf(id); });
  Step("highlights", 60);
  bookmarks_ =
      std::make_unique<marks::BookMarkStore>(util_->ResearchFile("BokMrkDat.cdf"), AppProfile(), markLibrary_.get());
  shell::Program::Get().main = this;
  Step("bookmarks", 65);
  host_ = std::make_unique<KxBaseDlg>(
      *bank_, this, *util_, [this](int position) { Step("pagehost", position); }, parts.makePage);
  KxButton::SetButtonCursor(IDC_HAND);
  KxTabWin::SetHelpCursors(IDC_CROSS, IDC_HAND);
  KxTabWin::SetToolTipDelays(200, 8000, 200);
  Step("cursors", -1);
  tab_->CreateWindow(this);
  Step("tabwindow", 100);
  starting_ = false;
  progress_->DestroyWindow();
  progress_.reset();
  SetCursor(previousCursor_);
}

KxTavelDlg::MarkStores KxTavelDlg::Marks() const {
  return {annotations_.get(), highlights_.get(), highlightAddresses_.get(), bookmarks_.get()};
}

shell::ResearchMove KxTavelDlg::MoveResearchFolder(const std::string& oldFolder) {
  if (!util_) return {};
  const std::string newFolder = util_->GetResearchPath();
  // What is held in memory reaches the old folder first, or it would stay
  // behind: the book views write their marks there as the page host drops
  // them (into the new folder they would keep the old files from moving).
  util_->SetResearchPath(oldFolder);
  {
    // The views write their reading places as they go: one profile save.
    Profile::Batch batch(AppProfile());
    if (host_) host_->DropTabStrip();
  }
  util_->SetResearchPath(newFolder);
  // The lists loaded for a dialog are written and let go: kept, they would
  // later be written over a file of the new folder. The highlight and
  // bookmark stores write every change at once.
  if (annotations_) annotations_->SetLoaded(false);
  if (highlightAddresses_) highlightAddresses_->SetLoaded(false);

  // The settings name the new folder as soon as the files are there, before
  // any file leaves the old folder: a crash after that starts on the new
  // folder. Until then they remember the move, so that a crash before it
  // starts on the old folder with the new one's copies taken back.
  AppProfile().WriteString("Setup", kMovingKey, newFolder);
  auto keepPath = [&] {
    Profile::Batch batch(AppProfile());
    AppProfile().WriteString("Setup", "ReSearchPath", newFolder);
    AppProfile().DeleteValue("Setup", kMovingKey);
  };
  shell::ResearchMove move = shell::MoveResearchFiles(oldFolder, newFolder, keepPath);
  if (move.sameFolder) keepPath();
  if (move.copyFailed) AppProfile().DeleteValue("Setup", kMovingKey);
  const std::string folder = move.copyFailed ? oldFolder : newFolder;
  if (move.copyFailed) util_->SetResearchPath(oldFolder);
  if (annotations_) annotations_->SetPath(util_->ResearchFile("TvAntAdr.cdf").c_str());
  if (highlightAddresses_) highlightAddresses_->SetFolder(folder.c_str(), "HlA");
  if (highlights_) highlights_->SetPath(util_->ResearchFile("HilitDat.cdf").c_str());
  // The stores read the folder's files: when the new folder kept a file of
  // its own, that one is what they now show and change.
  if (bookmarks_) {
    bookmarks_->SetDataPath(util_->ResearchFile("BokMrkDat.cdf").c_str());
    bookmarks_->Load();
  }
  if (host_) {
    Profile::Batch batch(AppProfile());
    host_->Rebuild(false);
  }
  if (!move.copyFailed && !move.sameFolder) KeepNotesInNewFolder(oldFolder);
  if (move.copyFailed)
    util_->Message(shell::text::kStudyFilesNotCopied, KxMessageBox::kOk);
  else if (!move.leftBehind.empty())
    util_->Message(shell::text::kFilesLeftInOldStudyPath, KxTavelUtil::NamesThatFit(move.leftBehind),
                   KxMessageBox::kOk);
  return move;
}

void KxTavelDlg::KeepNotesInNewFolder(const std::string& oldFolder) {
  if (!kept_.Held() || kept_.Folder() != oldFolder) return;
  // Kept anew where the research now is (under a name no run holds there),
  // and then the old copy goes, unless it is all there is of them.
  shell::KeptNotesClaim old = std::move(kept_);
  kept_ = {};
  shell::NotesDoc* notes = util_->GetNotesDoc();
  if (KeepUnsavedNotes().empty() && notes && !notes->IsSaved()) {
    kept_ = std::move(old);
    return;
  }
  DropOlderCopy(old, kept_);
}

std::vector<shell::KeptNotesPlace> KxTavelDlg::NotesPlaces() const {
  std::vector<shell::KeptNotesPlace> places;
  if (util_) places.push_back({util_->GetResearchPath(), shell::kResearchNotesStem});
  if (!secondNotesFolder_.empty()) places.push_back({secondNotesFolder_, shell::kSecondPlaceNotesStem});
  return places;
}

void KxTavelDlg::DropOlderCopy(shell::KeptNotesClaim& old, const shell::KeptNotesClaim& now) {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  // Only the file this run wrote: a link or a folder that took its name
  // since is left alone. What the settings keep beside it goes with it,
  // unless the newer copy has the same name (in another folder) and they
  // are its own now.
  if (notes && old.NameIsOurs()) {
    if (platform::LeafOf(old.Path()) == platform::LeafOf(now.Path()))
      platform::DeleteFile(old.Path());
    else
      notes->ForgetKept(old.Path());
  }
  old.Release();
}

void KxTavelDlg::ResetSettings() {
  if (host_) host_->DropTabStrip();
  {
    Profile::Batch batch(AppProfile());
    for (const std::string& section : AppProfile().Sections()) {
      const std::string_view top = std::string_view(section).substr(0, section.find('\\'));
      if (!EqualsNoCase(top, "Path")) AppProfile().DeleteSection(section);
    }
  }
  if (host_) host_->Rebuild(false);
}

void KxTavelDlg::ApplyLanguage(bool languageChanged) {
  const HCURSOR previous = SetCursor(IDC_WAIT);
  // The fonts stay; what was measured with the old choice is measured again.
  if (fonts_) fonts_->ResetCache(foundation::CacheReset::KeepFonts);
  if (languageChanged) {
    const KxTvlLang& language = KxTvlLang::Program();
    if (toolTip_) toolTip_->SetLanguage(language.GetLanguage());
    // The launcher keeps the pictures of the language it started in; its
    // tooltips speak the new one.
    for (int i = 0; i < kButtons; ++i)
      if (KxTabButton* button = Button(i)) button->SetToolTip(language.Text(kLauncher[i].toolTip));
    if (tab_) tab_->RefreshToolTips();
    if (help_) help_->SetLanguage(language.GetLanguage());
    if (util_) util_->RebuildMessageBox();
  }
  if (host_) host_->Rebuild(languageChanged);
  SetCursor(previous);
}

void KxTavelDlg::CreateSharedImages() {
  if (const skins::Table* table = skins::FindTable("shared_buttons"))
    shared_ = std::make_unique<skins::Skin>(*table, language_, DataFiles());
}

void KxTavelDlg::CreateSkin() {
  CreateSharedImages();
  if (const skins::Table* table = skins::FindTable("main_screen"))
    skin_ = std::make_unique<skins::Skin>(*table, language_, DataFiles());
}

void KxTavelDlg::CreateTabStrip() {
  const RECT r = KxCenterRect(800, 600);
  tab_ = std::make_unique<KxTab>(bank_.get(), "TabMan", r.left, r.top, r.right, r.bottom, 32, -1, foundation::kBlack,
                                 KxColor(128, 128, 128));
  auto* page = new KxTabPage(-10, -10, -20, -20, skin_ ? skin_->Piece("background") : nullptr, nullptr, 0, nullptr);
  tab_->AddPage(page);
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Table* table = skin_ ? &skin_->Table() : skins::FindTable("main_screen");
  for (int i = 0; i < kButtons; ++i) {
    const LauncherButton& b = kLauncher[i];
    const std::string face = b.face;
    KxImage* normal = skin_ ? skin_->Piece(face + ".normal") : nullptr;
    KxImage* hover = skin_ ? skin_->Piece(face + ".hover") : nullptr;
    // The button covers its face on the picture (a piece's rectangle
    // includes its last row and column, a button's does not).
    const skins::Piece* place = table ? table->FindPiece(face + ".normal") : nullptr;
    const skins::Rect at = place ? place->rect : skins::Rect{0, 0, -1, -1};
    auto* button = new KxTabButton(bank_.get(), at.left, at.top, at.right + 1, at.bottom + 1, normal, hover, hover,
                                   b.command, b.itemId, language.Text(b.toolTip), b.focusOnHover, language_);
    button->AddListener(this, 3);
    page->AddItem(button);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
}

void KxTavelDlg::OnStartTimer() {
  KillTimer(kStartTimer);
  StartUp();
  if (GetSystemMetrics(SM_CXSCREEN) < 800) {
    startRefused_ = true;
    splash_.reset();
    EndDialog(IDCANCEL);
    // The message stands alone: the window that will not run is gone.
    ShowWindow(SW_HIDE);
    util_->Message(shell::text::kScreenTooSmall, KxMessageBox::kOk);
    return;
  }
  splash_.reset();
  Invalidate(true);
  ModifyStyle(0, WS_CAPTION | WS_SYSMENU);
  KxFitWindowToScreen(this, true);
  if (tab_) {
    tab_->CreateWindow(this);
    if (KxTabButton* library = Button(kLibraryButton)) library->SetFocus(true);
  }
  // Each said once, in the order the user can act on them.
  if (researchReplaced_ && researchUsable_) util_->Message(shell::text::kStudyPathReplaced, KxMessageBox::kOk);
  if (!researchUsable_) util_->Message(shell::text::kStudyPathUnusable, KxMessageBox::kOk);
  if (!profileSaves_) util_->Message(shell::text::kSettingsNotSaved, KxMessageBox::kOk);
  TellSettledMoves();
  FollowMovedFiles();
  TellDamagedFiles();
  TellSettledSaves();
  OfferKeptNotes();
  TellNotesFileLook();
  SetTimer(kKeepNotesTimer, kKeepNotesEveryMs);
}

void KxTavelDlg::SettleCutShortMoves(const std::string& research) {
  const auto keep = [this](shell::SettledMove& settled) {
    settledBehind_.insert(settledBehind_.end(), settled.leftBehind.begin(), settled.leftBehind.end());
  };
  shell::SettledMove here = shell::SettleMoveInto(research, shell::MoveSettling::FolderInUse);
  keep(here);
  settledHere_ = std::move(here.leftHere);
  const std::string moving = AppProfile().GetString("Setup", kMovingKey, "");
  if (moving.empty()) return;
  if (moving[0] == '/' && !shell::SameFolder(moving, research)) {
    shell::SettledMove there = shell::SettleMoveInto(moving, shell::MoveSettling::MoveRemembered);
    keep(there);
    // A move that had reached the settings was finished, not taken back.
    if (!there.leftHere.empty()) settledIn_ = {moving, there.undone};
  }
  AppProfile().DeleteValue("Setup", kMovingKey);
}

void KxTavelDlg::TellSettledMoves() {
  if (!util_) return;
  // Each is emptied before its message: a box that runs the loop never
  // tells it twice.
  if (std::vector<std::string> here = std::exchange(settledHere_, {}); !here.empty())
    util_->Message(shell::text::kMoveLeftFilesHere, KxTavelUtil::NamesThatFit(here), KxMessageBox::kOk);
  if (const auto [in, undone] = std::exchange(settledIn_, {}); !in.empty())
    util_->Message(undone ? shell::text::kMoveLeftFilesIn : shell::text::kFinishedMoveLeftFilesIn,
                   KxTavelUtil::TailThatFits(in), KxMessageBox::kOk);
  if (std::vector<std::string> behind = std::exchange(settledBehind_, {}); !behind.empty())
    util_->Message(shell::text::kFilesLeftInOldStudyPath, KxTavelUtil::NamesThatFit(behind), KxMessageBox::kOk);
}

void KxTavelDlg::TellSettledSaves() {
  if (!util_) return;
  using Outcome = platform::SettledSave::Outcome;
  std::vector<platform::SettledSave> settled = std::exchange(settledSaves_, {});
  // Each on stderr first, with why one was left as it is.
  for (const platform::SettledSave& save : settled)
    std::fprintf(stderr, "tavelon: a save the last end cut short: %s: %s%s\n",
                 save.file.empty() ? "(no file named)" : save.file.c_str(),
                 save.outcome == Outcome::Finished  ? "finished"
                 : save.outcome == Outcome::PutBack ? "its old text put back"
                                                    : "left as it is: ",
                 save.why.c_str());
  // The files by name, those finished first, then those given back their
  // old text; a save left as it was names the folder its copies stay in.
  for (const Outcome outcome : {Outcome::Finished, Outcome::PutBack}) {
    std::vector<std::string> names;
    for (const platform::SettledSave& save : settled)
      if (save.outcome == outcome) names.push_back(save.file.substr(save.file.find_last_of('/') + 1));
    if (!names.empty())
      util_->Message(outcome == Outcome::Finished ? shell::text::kCutSaveFinished : shell::text::kCutSavePutBack,
                     KxTavelUtil::NamesThatFit(names), KxMessageBox::kOk);
  }
  if (std::any_of(settled.begin(), settled.end(), [](const auto& s) { return s.outcome == Outcome::Unsettled; }))
    util_->Message(shell::text::kCutSaveLeft, KxTavelUtil::TailThatFits(platform::InPlaceSaveFolder()),
                   KxMessageBox::kOk);
}

void KxTavelDlg::FollowMovedFiles() {
  if (!util_ || !researchUsable_) return;
  const std::string old = util_->GetResearchPath();
  const std::string went = shell::FolderFilesWentTo(old);
  if (went.empty()) return;
  if (util_->Message(shell::text::kStudyFilesMovedTo, KxTavelUtil::TailThatFits(went), KxMessageBox::kYesNo) != IDYES)
    return;
  // Nothing is left to move: the stores and the pages take the folder, and
  // the settings name it.
  util_->SetResearchPath(went);
  MoveResearchFolder(old);
}

void KxTavelDlg::TellDamagedFiles() {
  if (!util_) return;
  // Each list is emptied before its message: files met while the box is
  // open are told after it.
  for (auto [files, entry] :
       {std::pair{&damaged_, shell::text::kMarksFileDamaged}, std::pair{&unread_, shell::text::kStudyFilesUnread}}) {
    if (files->empty()) continue;
    std::vector<std::string> names;
    for (const std::string& file : *files) names.push_back(platform::LeafOf(file));
    files->clear();
    util_->Message(entry, KxTavelUtil::NamesThatFit(names), KxMessageBox::kOk);
  }
}

bool KxTavelDlg::CanExit() {
  // One check at a time: a close from the desktop while Alt+X or the Exit
  // button asks (or while a close's own check asks) starts no other.
  if (closing_) return false;
  closing_ = true;
  const bool agreed = NotesLetExit();
  closing_ = false;
  return agreed;
}

bool KxTavelDlg::NotesLetExit() {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  if (!notes || notes->IsSaved()) return true;
  const int answer = util_->Message(shell::text::kNotesNotSaved, KxMessageBox::kYesNoCancel);
  if (answer == IDNO) return true;
  // Cancel, or no answer at all (the box could not be shown): stay. Yes:
  // the notepad's own save, with its questions; No to one of them, or a
  // save that failed, stays too.
  return answer == IDYES && shell::SaveNotes(*notes, shell::NotesSaveWay::UnderItsName, this).saved;
}

void KxTavelDlg::OnCloseRequest() {
  if (ending_) return;
  // A box open asks something else: its question and answer stay its own,
  // and the close goes unanswered.
  if (const KxMessageBox* box = util_ ? util_->GetMessageBox() : nullptr; box && box->IsAlive()) return;
  if (!CanExit() || ending_) return;
  EndDialog(0);
  platform::PostQuitMessage(0);
}

void KxTavelDlg::OnEndSession() {
  if (ending_) return;
  ending_ = true;
  KeepUnsavedNotes();
  EndDialog(0);
  platform::PostQuitMessage(0);
}

std::string KxTavelDlg::KeepUnsavedNotes(bool soon) {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  if (!notes) return {};
  if (notes->IsSaved()) {
    ForgetKeptNotes();
    return {};
  }
  if (keepNoNotes_) {
    if (!keepFailed_) {
      foundation::DevReport(
          "Notes Error : The unsaved notes are not kept: no lock tells whether another run "
          "uses the profile");
      tellNotKept_ = !ending_;
    }
    keepFailed_ = true;
    return {};
  }
  // Whether a place refused the notes for want of room: the user is told
  // the disk is full, not that no folder takes them.
  bool noRoom = false;
  const auto keep = [&](const std::string& path, bool inBackground) {
    if (inBackground ? notes->KeepUnsavedSoon(path) : notes->KeepUnsaved(path)) return true;
    noRoom = noRoom || notes->LastKeepStatus() == edit::NotesFileStatus::NoRoom;
    return false;
  };
  // This run's file again, while its name still holds it; a link or a
  // folder that took the name since is left alone.
  const bool tried = kept_.NameIsOurs();
  if (tried && keep(kept_.Path(), soon)) {
    keepFailed_ = tellNotKept_ = false;
    return kept_.Path();
  }
  // The first keep, a name taken from under the file, or a folder that
  // refused it (it became read-only or full; another name there would
  // fare no better): a name nothing holds, in the research folder, else
  // in the second place. A copy kept before stays until the new one is
  // whole.
  for (const shell::KeptNotesPlace& place : NotesPlaces()) {
    if (tried && place.folder == kept_.Folder()) continue;
    if (place.stem == shell::kSecondPlaceNotesStem && !CreatePrivateFolders(place.folder)) continue;
    shell::KeptNotesClaim claim = shell::KeptNotesClaim::New(place);
    if (!claim.Held()) continue;
    // A run's first keep at the interval is written away from the typing as
    // every later one is; a failure is told at the next interval, which
    // keeps elsewhere. Else the copy kept before goes only once the new
    // one is whole.
    const bool first = soon && !kept_.Held();
    if (!keep(claim.Path(), first)) continue;
    DropOlderCopy(kept_, claim);
    kept_ = std::move(claim);
    keepFailed_ = tellNotKept_ = false;
    return kept_.Path();
  }
  // Said once, not at every interval the folders keep refusing; the user
  // is told in the window too, unless the run ends without anyone to read
  // it.
  if (!keepFailed_) {
    std::string folders;
    for (const shell::KeptNotesPlace& place : NotesPlaces()) folders += "\nFolder : " + place.folder;
    foundation::DevReport("Notes Error : The unsaved notes could not be kept" + folders);
    tellNotKept_ = !ending_;
    notKeptForRoom_ = noRoom;
  }
  keepFailed_ = true;
  return {};
}

void KxTavelDlg::TellNotesNotKept() {
  // A box open asks something else: told at a later interval.
  if (!tellNotKept_ || !util_ || ending_) return;
  if (const KxMessageBox* box = util_->GetMessageBox(); box && box->IsAlive()) return;
  tellNotKept_ = false;
  util_->Message(keepNoNotes_      ? shell::text::kNotesNotKeptUnlocked
                 : notKeptForRoom_ ? shell::text::kNotesNotKeptDiskFull
                                   : shell::text::kNotesNotKept,
                 KxMessageBox::kOk);
}

void KxTavelDlg::NotesSaved() {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  if (notes && notes->IsSaved()) ForgetKeptNotes();
}

bool KxTavelDlg::IsKeptNotesPath(const std::string& path) const {
  const std::string native = platform::NativePath(path);
  for (const shell::KeptNotesPlace& place : NotesPlaces())
    if (shell::IsKeptNotesPath(place, native)) return true;
  return false;
}

void KxTavelDlg::ForgetKeptNotes() {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  // Only the file this run wrote: a link or a folder that took its name
  // since is left alone.
  if (notes && kept_.NameIsOurs()) notes->ForgetKept(kept_.Path());
  kept_.Release();
}

namespace {

// Kept notes that could not be taken back, said once (by their path, with
// the stamp they had then): a file changed since is offered again.
constexpr const char* kNotTakenBack = "KeptNotesNotTakenBack";

bool SaidNotTakenBack(const std::string& path) {
  const std::string stamp = AppProfile().GetString(kNotTakenBack, path, "");
  return !stamp.empty() && stamp == platform::FileStamp(path);
}

// What is said of files gone or changed since goes.
void ForgetChangedNotTakenBack() {
  Profile::Batch batch(AppProfile());
  for (const std::string& path : AppProfile().Keys(kNotTakenBack))
    if (!SaidNotTakenBack(path)) AppProfile().DeleteValue(kNotTakenBack, path);
}

}  // namespace

void KxTavelDlg::OfferKeptNotes() {
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  // Notes taken back go from the store once they are saved: a run that
  // writes no store leaves them for one that does.
  if (!notes || keepNoNotes_) return;
  // What runs that have ended left, the newest first (a copy an end could
  // not remove from a folder turned read-only is older than the one it
  // kept elsewhere), claimed before the question, so that no other start
  // asks about it meanwhile.
  struct Found {
    const shell::KeptNotesPlace* place;
    std::string path;
    std::int64_t written;
  };
  ForgetChangedNotTakenBack();
  const std::vector<shell::KeptNotesPlace> places = NotesPlaces();
  std::vector<Found> found;
  for (const shell::KeptNotesPlace& place : places)
    for (std::string& path : shell::RecoveryFiles(place)) {
      // A file the notes are saved in is the user's, whatever its name;
      // one that could not be taken back was said so once; another
      // profile's, in a research folder the two share, is its to offer
      // and to throw away.
      if (notes->NamesAsItsFile(path) || SaidNotTakenBack(path) || !notes->IsOwnKeptCopy(path)) continue;
      struct stat st {};
      const std::int64_t written =
          ::lstat(path.c_str(), &st) == 0 ? std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec : 0;
      found.push_back({&place, std::move(path), written});
    }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
  shell::KeptNotesClaim offered;
  bool elsewhere = false;
  for (const Found& f : found) {
    offered = shell::KeptNotesClaim::Existing(*f.place, f.path);
    elsewhere = f.place->stem == shell::kSecondPlaceNotesStem;
    if (offered.Held()) break;
  }
  if (!offered.Held()) return;
  // Notes the research folder could not take: where they are, first (the
  // question and a folder's name do not fit one box).
  if (elsewhere)
    util_->Message(shell::text::kNotesKeptElsewhere, KxTavelUtil::TailThatFits(offered.Folder()), KxMessageBox::kOk);
  switch (util_->Message(shell::text::kNotesKept, KxMessageBox::kYesNoCancel)) {
    case IDYES: {
      const shell::TakenBack taken = notes->TakeBackUnsaved(offered.Path());
      if (!taken) {
        // The file as it is, where it is, named, and why; it is not
        // offered again, nor thrown away.
        AppProfile().WriteString(kNotTakenBack, offered.Path(), platform::FileStamp(offered.Path()));
        util_->Message(shell::text::kKeptNotesNotTakenBack, KxTavelUtil::TailThatFits(offered.Path()),
                       KxMessageBox::kOk);
        util_->Message(shell::NotesFileMessage(taken.status, shell::NotesFileWay::Open), KxMessageBox::kCancelOnly);
        return;
      }
      // The file stays until the notes are on disk again: it is this run's
      // kept copy from now on, written again only when the text changes,
      // and it goes when they are saved.
      kept_ = std::move(offered);
      if (!taken.changedSince.empty())
        util_->Message(shell::text::kNotesOlderThanFile, KxTavelUtil::TailThatFits(taken.changedSince),
                       KxMessageBox::kOk);
      break;
    }
    case IDNO:
      // The file and what the settings keep beside it.
      notes->ForgetKept(offered.Path());
      break;
    default:
      break;
  }
}

void KxTavelDlg::TellNotesFileLook() {
  // The notes the start read (the profile's file, or the one kept notes
  // taken back name) say what their file seems to be, as an open of it
  // does: the writer hears it before a save asks about it.
  shell::NotesDoc* notes = util_ ? util_->GetNotesDoc() : nullptr;
  if (const int look = notes ? shell::NotesFileLookMessage(notes->LookOfFile()) : 0)
    util_->Message(look, KxMessageBox::kOk);
}

void KxTavelDlg::OpenLibrary() {
  if (host_) host_->Run();
}

void KxTavelDlg::Minimise() { RequestMinimize(); }

void KxTavelDlg::AboutMaker() {
  KxAboutZendar box(bank_.get(), this, KxAboutZendar::kMaker);
  box.Run();
}

void KxTavelDlg::AboutProgram() {
  int book = 0;
  {
    KxAboatProg about(bank_.get(), this);
    if (about.Run() == KxAboatProg::kGoToView) book = about.GetSelBook();
  }
  if (book > 0 && host_) {
    host_->SetOpenBook(book);
    OpenLibrary();
  }
}

void KxTavelDlg::OnTabCommand(WPARAM event, LPARAM command) {
  if (event != static_cast<WPARAM>(kButtonClick)) return;
  switch (static_cast<int>(command)) {
    case kAboutMaker:
      AboutMaker();
      break;
    case kExit:
      if (CanExit()) EndDialog(0);
      break;
    case kMinimise:
      Minimise();
      break;
    case kOptions:
      RunOptions();
      break;
    case kLibrary:
      OpenLibrary();
      break;
    case kAboutProgram:
      AboutProgram();
      break;
    case kHelpMode:
      if (tab_) tab_->BeginHelpMode();
      break;
    default:
      break;
  }
}

void KxTavelDlg::Paint() {
  PaintWith(*this, [this](DC* dc) {
    if (starting_) {
      if (KxImage* picture = splash_ ? splash_->Bitmap() : nullptr) picture->Draw(dc, 0, 0);
    } else if (util_) {
      util_->DrawBackground(dc);
    }
  });
}

LRESULT KxTavelDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kStartTimer) {
        OnStartTimer();
        return 0;
      }
      if (wParam == kKeepNotesTimer) {
        if (!ending_) KeepUnsavedNotes(true);
        TellNotesNotKept();
        return 0;
      }
      return Dialog::WindowProc(msg, wParam, lParam);
    case WM_SIZE:
      if (!starting_ && wParam == SIZE_RESTORED) KxFitWindowToScreen(this, true);
      return Dialog::WindowProc(msg, wParam, lParam);
    case WM_TAB_COMMAND:
      OnTabCommand(wParam, lParam);
      return 0;
    case WM_CLOSE:
      OnCloseRequest();
      return 0;
    case WM_ENDSESSION:
      OnEndSession();
      return 0;
    case kTellDamagedFiles:
      TellDamagedFiles();
      return 0;
    case WM_DESTROY: {
      if (platform::SessionWindow() == this) platform::SetSessionWindow(nullptr);
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (tab_) tab_->DestroyWindow();
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxTavelDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  if (starting_) return true;
  const bool alt = GetKeyState(VK_MENU) & 0x8000;
  const int key = static_cast<int>(msg.wParam);
  if (alt && key == 'X') {
    if (CanExit()) EndDialog(0);
    return true;
  }
  if (alt && key == VK_F4) return true;
  switch (key) {
    case VK_TAB:
      if (tab_) tab_->MoveFocus(!(GetKeyState(VK_SHIFT) & 0x8000), true);
      return true;
    case VK_ESCAPE:
      return true;
    case 'A':
      AboutProgram();
      return true;
    case 'C':
      AboutMaker();
      return true;
    case 'L':
      OpenLibrary();
      return true;
    case 'M':
      Minimise();
      return true;
    case 'O':
      RunOptions();
      return true;
    case VK_F1:
      if (tab_) tab_->ShowItemHelp();
      return true;
    default:
      return Dialog::PreTranslateMessage(msg);
  }
}
