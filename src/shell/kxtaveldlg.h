#pragma once
// The main window: shows the splash of the interface language, runs the
// staged start-up 200 ms later behind a progress bar, then covers the
// screen with the launcher of seven image buttons (about the program,
// library, options, help, about the maker, exit, minimise). It owns every
// program-wide object and deletes them in a fixed order when it goes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/inplacesave.h"
#include "shell/notesrecovery.h"
#include "shell/researchfolder.h"
#include "skins/skin.h"
#include "foundation/language.h"

class KxAnnotParag;
class KxBaseDlg;
class KxHelpDlg;
class KxClrAdrParag;
class KxClrTitlParag;
class KxItemBank;
class KxProgress;
class KxTab;
class KxTabButton;
class KxTavelPrint;
class KxTavelUtil;
class KxTavlFntMngr;
class KxTavlInfo;
class KxTempFile;
class KxToolTip;
class KxTvPrnAbort;
namespace controls {
class HelpContext;
}
namespace marks {
class BookMarkStore;
class MarkLibrary;
}  // namespace marks

class KxTavelDlg : public platform::Dialog {
 public:
  static constexpr std::uintptr_t kStartTimer = 381;
  // Unsaved notes are kept in the research folder this often while the
  // program runs, so that a run killed outright, with no signal to catch,
  // loses no more than the typing of the last interval.
  static constexpr std::uintptr_t kKeepNotesTimer = 382;
  static constexpr unsigned kKeepNotesEveryMs = 10000;
  // Posted to itself when a damaged marks file was kept aside, or one was
  // left alone unread, after the start: the user is told once the loop is
  // free.
  static constexpr platform::UINT kTellDamagedFiles = platform::WM_USER + 0x200;
  static constexpr int kProgressId = 100;
  // The launcher's commands (WM_TAB_COMMAND lParam).
  enum Command : int {
    kAboutMaker = 1,
    kExit = 2,
    kMinimise = 3,
    kOptions = 4,
    kLibrary = 5,
    kAboutProgram = 6,
    kHelpMode = 111,
  };
  // The seven buttons in the order they are added.
  enum ButtonIndex : int {
    kProgramButton,
    kLibraryButton,
    kOptionsButton,
    kHelpButton,
    kMakerButton,
    kExitButton,
    kMinimiseButton,
    kButtons
  };

  struct Options {
    std::string libraryFolder;                     // the folder that holds DATA
    std::optional<foundation::Language> language;  // chosen on the command line; none: the saved one
  };

  explicit KxTavelDlg(const Options& options);
  ~KxTavelDlg() override;

  // Why the program cannot start (the library, its fonts or the skins of
  // the start are missing or damaged); empty when it can.
  const std::string& StartError() const { return startError_; }
  // Whether the start was refused after the window came up (a screen
  // narrower than the program's 800 pixels): said in a box, and the run
  // ends as a failed start.
  bool StartRefused() const { return startRefused_; }
  // Runs the window modally: the program's main loop.
  int Run();
  // The exit check: true when the program may end now (asks about unsaved
  // notes and saves them).
  bool CanExit();
  // The desktop's close (WM_CLOSE, from its window manager): the exit check
  // as Alt+X runs it, over whatever dialog is open; when it agrees, every
  // dialog's loop ends and then the program. A close while the check asks
  // changes nothing.
  void OnCloseRequest();
  // The program must end now and nobody can answer (WM_ENDSESSION: a
  // termination signal, the window destroyed): unsaved notes are kept
  // (KeepUnsavedNotes), then every loop ends.
  void OnEndSession();
  // Unsaved notes into this run's recovery file (shell/notesrecovery.h;
  // made on the first keep, rewritten whole after), wherever the text is:
  // in the research folder, else in the second place; saved notes need none
  // and it goes. The path, empty when there was nothing to keep or it could
  // not be written anywhere. The keep at the interval is written `soon`
  // (NotesDoc::KeepUnsavedSoon): a write that failed is told at the next
  // interval, which keeps as a first keep does.
  std::string KeepUnsavedNotes(bool soon = false);
  // At the start: notes kept by a run that has ended are offered back,
  // naming the folder they are in (Yes: into the notepad, unsaved, and the
  // file becomes this run's kept copy; No: thrown away; Cancel: asked again
  // next time). Notes a running program keeps are not offered, nor a file
  // the notes are saved in (NotesDoc::NamesAsItsFile), nor one that could
  // not be taken back at an earlier start. Notes whose file was written
  // after they were kept come back untitled, and the user is told.
  void OfferKeptNotes();
  // At the start, after the offer: what the notes' file seems to be, when
  // its type could not read it whole or its bytes read as text of another
  // kind too (NotesDoc::LookOfFile), said as an open says it.
  void TellNotesFileLook();
  // The notes were saved (or gave way to other notes): this run's kept copy
  // of them goes now, not at the next interval, so that no crash meanwhile
  // offers the older text back.
  void NotesSaved();
  // Whether `path` (program-style or Linux) is a name kept notes take in
  // one of their places (shell::IsKeptNotesPath): no save of the notes may
  // take it.
  bool IsKeptNotesPath(const std::string& path) const;
  // At the start: a research folder without marks whose files an earlier
  // move took elsewhere (shell::FolderFilesWentTo) says where, and Yes takes
  // that folder.
  void FollowMovedFiles();
  // At the start, before the stores read the research folder: a move into
  // it cut short after it copied everything is finished, and a move this
  // profile remembers that never ended is undone (shell::SettleMoveInto).
  // What either left unproven is kept for TellSettledMoves.
  void SettleCutShortMoves(const std::string& research);
  // Tells the user once what settling the cut-short moves left: files in
  // the research folder that may be a dead move's (text 360, naming them),
  // the folder of a move taken back (361) or finished (308) that kept such
  // files, naming it,
  // and files a finished move left in its old folder (234, naming them).
  void TellSettledMoves();
  // Tells the user once of the damaged marks files kept aside since the last
  // telling (text 241, naming the copies), and of the marks files left alone
  // unread (text 245, naming them).
  void TellDamagedFiles();
  // Saves an end cut short while they wrote into a file, settled before the
  // start read any file (platform::SettleInterruptedSaves): told once the
  // screen is up, before the kept notes are offered (texts 362-364).
  void SetSettledSaves(std::vector<platform::SettledSave> settled) { settledSaves_ = std::move(settled); }
  void TellSettledSaves();
  void StartUp();
  // Creates every missing folder of `path` (for the user alone); true when
  // the folder exists and takes new files afterwards.
  static bool CreateDirectoryPath(const std::string& path);
  // $XDG_DATA_HOME/Zendar/ReSearch/Tavelon (~/.local/share when unset),
  // below the profile's home; empty without a home.
  static std::string DefaultResearchPath();
  // $XDG_STATE_HOME/Zendar/Tavelon (~/.local/state when unset), below the
  // profile's home: where notes are kept when the research folder cannot
  // take them (and their facts when the profile's folder cannot), and the
  // lock without a runtime folder of the user's. Empty without a home.
  static std::string DefaultSecondNotesPath();
  // Where unsaved notes are kept when the research folder cannot take them:
  // DefaultSecondNotesPath unless set; empty: nowhere else (a run that
  // leaves the user's files alone). The notes document hears of it, for the
  // store it keeps beside its copies (shell::NotesDoc::SecondNotesPlace).
  void SetSecondNotesFolder(std::string folder);
  // The run cannot tell whether another run of its profile is open (no
  // lock could be taken): it keeps no unsaved notes and takes none back,
  // so that it writes no kept notes' facts over another run's, and once
  // notes are typed the window says why (text 266).
  void KeepNoNotes() { keepNoNotes_ = true; }
  // The file of this run's kept notes; empty while there is none.
  const std::string& KeptNotesFile() const { return kept_.Path(); }

  bool IsStarting() const { return starting_; }
  bool ResearchUsable() const { return researchUsable_; }
  // The profile's folder was empty or relative, and the default is used.
  bool ResearchReplaced() const { return researchReplaced_; }
  bool ProfileSaves() const { return profileSaves_; }
  KxTavlInfo* Provider() const { return provider_.get(); }
  KxTavelUtil* Util() const { return util_.get(); }
  KxBaseDlg* PageHost() const { return host_.get(); }
  KxTab* TabStrip() const { return tab_.get(); }
  KxTabButton* Button(int index) const;
  KxItemBank* Bank() const { return bank_.get(); }
  // The program's help window, made at start-up unless shell::Parts gave
  // a context help of its own. On a language switch it takes the new
  // language's help file and skin (KxHelpDlg::SetLanguage).
  KxHelpDlg* HelpWindow() const { return help_.get(); }

  // The marks of the research folder, for the screens that show, clear or
  // move them; all null before the start-up made them.
  struct MarkStores {
    KxAnnotParag* annotations = nullptr;
    KxClrTitlParag* highlights = nullptr;
    KxClrAdrParag* highlightAddresses = nullptr;
    marks::BookMarkStore* bookmarks = nullptr;
  };
  MarkStores Marks() const;

  // Moves the program's files from `oldFolder` into the research folder
  // the utility object now holds, and points the stores at it. The stores
  // and the book views write what they hold first, so that it moves too,
  // and the page host is rebuilt on the new folder. The user's other files
  // stay; a file the new folder already has a name for stays and the user
  // is told. When a copy fails nothing is deleted and the old folder stays
  // in use (the utility object takes it back).
  shell::ResearchMove MoveResearchFolder(const std::string& oldFolder);
  // "Setup" value naming the folder of a move under way: written before
  // the first copy, gone with the same save that names the new folder (or
  // once the move failed). A start that finds it settles what a move cut
  // short left there (shell::SettleMoveInto).
  static constexpr const char* kMovingKey = "ReSearchMoving";

  // Deletes every stored setting but the section "Path" (any case) and
  // those below it. The page host drops its pages first, so that what they
  // write on the way is deleted too, and is built again afterwards.
  void ResetSettings();
  // Writes what the run holds for the next one (the interface language, the
  // research folder): at the end, and after a reset that took them.
  void KeepSettings();
  // The options command: runs the options dialog and, after OK, clears
  // the marks asked for, moves to the new research folder, resets the
  // settings, gives the typing shaper the new layout and rebuilds the
  // screens when anything they show changed.
  void RunOptions();
  // Rebuilds what depends on the fonts, the language and the settings: the
  // page host always; on a new language also the tooltips, the help
  // window, the message box.
  void ApplyLanguage(bool languageChanged);
  skins::Skin::DataFileName DataFiles() const;

  void OpenLibrary();
  void Minimise();
  // The about boxes, run modally: about the maker (command 1, key C), and
  // about the program (command 6, key A), whose "Go to 'View'" opens the
  // library at the book chosen there.
  void AboutMaker();
  void AboutProgram();

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void CheckStart();
  void Step(const char* name, int progress);
  void OnStartTimer();
  // This run's recovery file and what the profile keeps beside it go: the
  // notes were saved, or the run ends as the user agreed.
  void ForgetKeptNotes();
  // After a move: this run's kept notes, which stayed in `oldFolder` (the
  // move takes no file a run holds), are kept anew in the new folder and
  // then the old copy goes.
  void KeepNotesInNewFolder(const std::string& oldFolder);
  // Where kept notes go, in the order they are tried.
  std::vector<shell::KeptNotesPlace> NotesPlaces() const;
  // The copy of this run's notes that `old` holds goes, now that a newer
  // one is in `now`.
  void DropOlderCopy(shell::KeptNotesClaim& old, const shell::KeptNotesClaim& now);
  // Says, at an interval when no box is open, that the notes could be kept
  // nowhere (once a time they stop being kept): that the disk is full when
  // a place had no room for them.
  void TellNotesNotKept();
  // The body of CanExit: asks about unsaved notes and saves them.
  bool NotesLetExit();
  void CreateSkin();
  void CreateSharedImages();
  void CreateTabStrip();
  void OnTabCommand(platform::WPARAM event, platform::LPARAM command);
  void Paint();
  void ClearMarks(bool annotations, bool highlights, bool indexes, bool plainMarks);
  int HighlightAddressCount();

  bool starting_ = true;
  bool closing_ = false;              // an exit check is running
  bool ending_ = false;               // the run is ending without asking
  bool startRefused_ = false;         // the screen is too small to run on
  shell::KeptNotesClaim kept_;        // this run's recovery file
  std::string secondNotesFolder_;     // where notes go that the research folder cannot take
  bool keepNoNotes_ = false;          // KeepNoNotes
  bool keepFailed_ = false;           // the last keep of the notes could not be written
  bool tellNotKept_ = false;          // the user is yet to hear that the notes are kept nowhere
  bool notKeptForRoom_ = false;       // ... and a place refused them for want of room
  std::vector<std::string> damaged_;  // copies of damaged marks files not told of yet
  std::vector<std::string> unread_;   // marks files left alone unread, not told of yet
  // Saves the start settled, not told of yet.
  std::vector<platform::SettledSave> settledSaves_;
  // What the start's settling of cut-short moves left, not told of yet.
  std::vector<std::string> settledHere_;  // in the research folder
  // The folder of a move settled there, where files stayed, and whether it
  // was taken back (else finished).
  std::pair<std::string, bool> settledIn_;
  std::vector<std::string> settledBehind_;  // in the old folder of a finished move
  bool researchUsable_ = true;
  bool researchReplaced_ = false;
  bool profileSaves_ = true;
  foundation::Language language_ = foundation::Language::Persian;
  std::string library_;
  std::string startError_;
  std::unique_ptr<KxTavlInfo> provider_;
  std::unique_ptr<skins::Skin> splash_;
  std::unique_ptr<skins::Skin> shared_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxTavlFntMngr> fonts_;
  std::unique_ptr<KxProgress> progress_;
  std::unique_ptr<KxItemBank> bank_;
  std::unique_ptr<KxTvPrnAbort> printAbort_;
  std::unique_ptr<KxHelpDlg> help_;
  std::unique_ptr<controls::HelpContext> helpContext_;
  std::unique_ptr<KxTavelPrint> print_;
  std::unique_ptr<KxTempFile> temp_;
  std::unique_ptr<KxToolTip> toolTip_;
  std::unique_ptr<KxTab> tab_;
  std::array<KxTabButton*, kButtons> buttons_{};
  std::unique_ptr<KxTavelUtil> util_;
  std::unique_ptr<marks::MarkLibrary> markLibrary_;
  std::unique_ptr<KxAnnotParag> annotations_;
  std::unique_ptr<KxClrAdrParag> highlightAddresses_;
  std::unique_ptr<KxClrTitlParag> highlights_;
  std::unique_ptr<marks::BookMarkStore> bookmarks_;
  std::unique_ptr<KxBaseDlg> host_;
  platform::HCURSOR previousCursor_ = 0;
};
