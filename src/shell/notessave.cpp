#include "shell/notessave.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/atomicfile.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/notesdoc.h"
#include "shell/notesfilemessage.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "toolkit/kxmessagebox.h"

namespace shell {
namespace {

// The user's Yes to a question; any other answer, or a box that could not
// be shown, writes nothing.
bool SaysYes(KxTavelUtil* util, const char* question) {
  return util && util->Message(question, KxMessageBox::kYesNo) == platform::IDYES;
}

bool SaysYes(KxTavelUtil* util, int entry) { return SaysYes(util, KxTvlLang::Program().Text(entry)); }

// The same for a question that names characters (%s), every one, on lines
// of their own.
bool SaysYes(KxTavelUtil* util, int entry, std::u32string_view characters) {
  return util && util->Message(KxTavelUtil::TextWith(entry, CharacterNameLines(characters)).c_str(),
                               KxMessageBox::kYesNo) == platform::IDYES;
}

// The question before the notes go over a file their type did not read
// whole (NotesDoc::PartlyRead): by what the file seemed to be.
int ReplaceQuestion(edit::FileLook look) {
  const int question = NotesReplaceQuestion(look);
  return question ? question : text::kReplacePartlyRead;
}

// Whether the save may put the notes over their file as it is now: looked
// at before the first question, and again after the last answer, just
// before a write, since another program may write the file while a
// question is up (a save that asks nothing reads the file once). Text 325
// asks whenever the file is not as the notes read or wrote it, nor as it
// was when the user last said Yes to putting the notes over it.
class OverTheFile {
 public:
  OverTheFile(const NotesDoc& notes, KxTavelUtil* util) : notes_(notes), util_(util) {}

  bool Agreed() {
    if (looked_) return true;
    while (agreed_ ? notes_.FileNow() != *agreed_ : notes_.FileChangedSince()) {
      // The file as the question finds it: what a Yes agrees to.
      std::string asked = notes_.FileNow();
      if (!SaysYes(util_, text::kFileChangedSince)) return false;
      agreed_ = std::move(asked);
    }
    looked_ = true;
    return true;
  }

  // The answer `yes` to another question of the save: the file is looked
  // at again before the write.
  bool After(bool yes) {
    looked_ = false;
    return yes;
  }

 private:
  const NotesDoc& notes_;
  KxTavelUtil* util_;
  std::optional<std::string> agreed_;
  bool looked_ = false;  // no question was up since Agreed last looked
};

// Whether the save may replace the file `name` without the extended
// attributes (its access list among them) that the new file could not be
// given: asked, naming them (`over` told of the answer); nothing to ask
// when every one can be kept.
bool LetsAttributesGo(KxTavelUtil* util, const std::string& name, OverTheFile* over = nullptr) {
  const std::vector<std::string> unkept = platform::AttributesAReplacementLoses(name);
  if (unkept.empty()) return true;
  const bool yes = util && util->Message(text::kAttributesNotKept, KxTavelUtil::NamesThatFit(unkept),
                                         KxMessageBox::kYesNo) == platform::IDYES;
  return over ? over->After(yes) : yes;
}

}  // namespace

NotesSaveResult SaveNotes(NotesDoc& notes, NotesSaveWay way, platform::Window* parent) {
  KxTavelUtil* util = Program::Get().util;
  KxTavelDlg* main = Program::Get().main;
  NotesSaveResult result;
  const auto repaint = [parent] {
    if (parent) parent->Invalidate(true);
  };
  const auto cancel = [&] {
    repaint();
    result.cancelled = true;
    return result;
  };
  if (way == NotesSaveWay::UnderItsName && notes.GetFileName(false) == kUntitledNotes)
    way = NotesSaveWay::UnderANewName;
  if (way == NotesSaveWay::UnderItsName) {
    OverTheFile overTheFile(notes, util);
    // Whether to put the notes over the file at all comes first: over what
    // another program or run wrote since, then over what was not read, or
    // read as the chosen type though other programs read it otherwise.
    if (!overTheFile.Agreed() ||
        (notes.PartlyRead() && !overTheFile.After(SaysYes(util, ReplaceQuestion(notes.LookOfFile())))))
      return cancel();
    // Then what the file has beside its text that the new one cannot keep.
    if (!LetsAttributesGo(util, notes.GetFileName(true), &overTheFile)) return cancel();
    // Then the characters of the file that the save cannot keep, in text
    // the writer changed only in part, named before any is dropped. The
    // first write refuses to drop them and writes nothing if it would, so
    // that a save that keeps everything converts the notes once. The file
    // is looked at again after each answer, just before the write.
    if (!overTheFile.Agreed()) return cancel();
    result.saved = notes.Save(edit::Unkept::Refused);
    if (!result.saved && notes.LastFileStatus() == edit::NotesFileStatus::WouldDrop) {
      // Notes that no longer know part of their file are told what the
      // save writes otherwise than the file held, not that the file cannot
      // hold it; other notes what it writes instead of what it cannot hold.
      const bool yes = notes.ForgotWhatTheirFileHeld()
                           ? SaysYes(util, text::kSaveChangesForgotten, notes.LastSaveUnkept())
                           : SaysYes(util, UnkeptQuestion(notes.LastSaveUnkept()).c_str());
      if (!overTheFile.After(yes) || !overTheFile.Agreed()) return cancel();
      result.saved = notes.Save(edit::Unkept::Dropped);
    }
  } else {
    const auto& ask = Parts::Get().askNotesFile;
    const auto chosen = ask ? ask(parent) : std::nullopt;
    repaint();
    if (!chosen) return cancel();
    if (main && main->IsKeptNotesPath(chosen->first)) {
      if (util) util->Message(text::kNameOfKeptNotes, KxMessageBox::kOk);
      return cancel();
    }
    const bool reverse = NotesTypeReversesLines(chosen->second);
    if (const edit::NotesLosses losses = notes.TypeLosses(chosen->second, reverse);
        losses && !SaysYes(util, NotesLossQuestion(losses).c_str()))
      return cancel();
    if (!LetsAttributesGo(util, chosen->first)) return cancel();
    result.saved = notes.SaveAs(chosen->first, chosen->second, reverse);
  }
  repaint();
  if (!result.saved) {
    result.status = notes.LastFileStatus();
    if (result.status == edit::NotesFileStatus::Ok) result.status = edit::NotesFileStatus::WriteFailed;
    if (util) util->Message(NotesFileMessage(result.status, NotesFileWay::Save), KxMessageBox::kCancelOnly);
    return result;
  }
  if (main) main->NotesSaved();
  return result;
}

}  // namespace shell
