/*
 * Extends the general file dialog with a pad of keys for choosing a file format, and refuses
 * certain names when saving. The choice lives in one variable shared by all dialogs of the run:
 * the constructor loads it from the profile, OnFormatChange updates it, and WindowProc writes it
 * back when the window is destroyed. The static getters read it without needing a dialog.
 */
#include "pages/notepad/kxtavelfiledlg.h"

#include <string>
#include <vector>

#include "controls/kxkeypad.h"
#include "data/kxtavlinfo.h"
#include "edit/typedname.h"
#include "platform/filename.h"
#include "platform/profile.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr const char* kSection = "FileDialog";
// The key's format and the file type GetFormat reports for it differ for this one key.
constexpr int kMlsKeyFormat = 4104, kMlsFileType = 4108;

// The format chosen last, for the whole run; 0 until a dialog read it.
int remembered = 0;

int Load() {
  // Kept as long long until the range check is done, so a huge stored number cannot be cut down to
  // one that looks valid.
  const long long stored = AppProfile().GetInt(kSection, "Format", KxTavelFileDlg::kFirstFormat);
  // A value outside the keys is taken as the first key.
  return stored >= KxTavelFileDlg::kFirstFormat && stored <= KxTavelFileDlg::kLastFormat ? static_cast<int>(stored)
                                                                                         : KxTavelFileDlg::kFirstFormat;
}

// Null when the skin table is missing; the dialog then works without the format pad. Without a
// provider the data file names are empty.
std::unique_ptr<skins::Skin> MakeSkin() {
  const skins::Table* table = skins::FindTable("notes_file_dialog");
  KxTavlInfo* provider = shell::Program::Get().provider;
  if (!table) return nullptr;
  return std::make_unique<skins::Skin>(*table, KxTvlLang::Program().GetLanguage(), [provider](int number) {
    return provider ? provider->GetDataFileName(number) : std::string();
  });
}

// The same three in every language, the patterns in Latin letters.
std::vector<std::string> Filters() {
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  return {KxFileDlg::TextOf(KxFileDlg::kTextAllFiles, language), KxFileDlg::TextOf(KxFileDlg::kTextTextFiles, language),
          KxFileDlg::TextOf(KxFileDlg::kTextCppFiles, language)};
}

}  // namespace

namespace pages {
// The skin is made in a class of its own so that it exists before the KxFileDlg constructor, which
// receives skin.get(), runs. As a base it must be initialized ahead of KxFileDlg.
NotesFileDlgSkin::NotesFileDlgSkin() : skin(MakeSkin()) {}
NotesFileDlgSkin::~NotesFileDlgSkin() = default;
}  // namespace pages

KxTavelFileDlg::KxTavelFileDlg(Window* parent, int open)
    : KxFileDlg(parent, "", Filters(), open, KxTvlLang::Program().GetLanguage(), skin.get(), "Open|Save Dialog",
                "OpenSaveDlg") {
  remembered = Load();
}

KxTavelFileDlg::~KxTavelFileDlg() {
  // The window has to go while this is still a KxTavelFileDlg. In the base destructor WM_DESTROY
  // would no longer reach the WindowProc below, and the format would not be saved.
  if (IsAlive()) DestroyWindow();
}

int KxTavelFileDlg::RememberedFormat() { return remembered ? remembered : Load(); }

// Translates 4104 to 4108 and returns other formats as they are. The remembered value stays 4104,
// so the same key is down in the next dialog.
int KxTavelFileDlg::GetFormat() {
  const int format = RememberedFormat();
  return format == kMlsKeyFormat ? kMlsFileType : format;
}

void KxTavelFileDlg::CreateControls() {
  KxFileDlg::CreateControls();
  const skins::Skin* look = Skin();
  // pad_ stays null here; OnFormatChange allows for that, and the remembered format remains in
  // force.
  if (!look) return;
  pad_ = std::make_unique<KxKeyPad>(look->Piece("formats.up"), look->Piece("formats.up"), look->Piece("formats.down"),
                                    84, foundation::Language::Persian, nullptr, KxColor(0, 0, 0),
                                    KxColor(255, 255, 255), false, 0, 0);
  const RECT pad = look->Place("formats");
  for (int k = 0; k < kKeys; ++k) {
    const RECT key = look->Place("format." + std::to_string(k), "formats");
    pad_->AddKey(key, nullptr, {-1, -1, 0, 0});
    pad_->AddToggleKey(k);
    pad_->EnableKey(k, true);
  }
  pad_->SetExclusive(true);
  pad_->SetMustSelect(true);
  pad_->Create(0, pad, this, 121);
  pad_->AddInform(this, 0xFFFF);
  // Putting the remembered key down is not a choice of the user's.
  initializing_ = true;
  // Key numbers count from 0, so the format kFirstFormat + 2 presses key 2. Load and
  // OnFormatChange keep the remembered value within the keys.
  pad_->PressKey(RememberedFormat() - kFirstFormat);
  initializing_ = false;
}

// Changes just the variable; the profile is written when the window is destroyed. A last key
// outside 0 to kKeys - 1 leaves the choice as it was.
void KxTavelFileDlg::OnFormatChange(int event) {
  if (initializing_ || !pad_) return;
  if (event != KxKeyPad::kToggleDown && event != KxKeyPad::kToggleUp) return;
  const int key = pad_->GetLastKey();
  if (key >= 0 && key < kKeys) remembered = kFirstFormat + key;
}

// True means the name is refused and the user has already been told. Length is checked first, so a
// name failing both tests gets that message; without a main dialog the second test is skipped.
// Without util a general bad-path text stands in for either reason.
bool KxTavelFileDlg::RefusesToSaveIn(const std::string& native) {
  int refusal = 0;
  if (!edit::FileNameFits(platform::FolderOf(native), platform::LeafOf(native)))
    refusal = shell::text::kNameTooLong;
  else if (const KxTavelDlg* main = shell::Program::Get().main; main && main->IsKeptNotesPath(ExactName(native)))
    refusal = shell::text::kNameOfKeptNotes;
  if (refusal == 0) return false;
  if (KxTavelUtil* util = shell::Program::Get().util)
    util->Message(refusal, KxMessageBox::kOk);
  else
    ShowMessage(TextOf(kTextBadPath, KxTvlLang::Program().GetLanguage()), kOk);
  return true;
}

LRESULT KxTavelFileDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYPAD_NOTIFY) {
    OnFormatChange(static_cast<int>(wParam));
    return 0;
  }
  // Runs however the dialog is closed, so a format chosen before a cancel is kept as well.
  // RememberedFormat is stored rather than GetFormat, because Load checks the value against the
  // range of the keys.
  if (msg == WM_DESTROY) AppProfile().WriteInt(kSection, "Format", RememberedFormat());
  return KxFileDlg::WindowProc(msg, wParam, lParam);
}
