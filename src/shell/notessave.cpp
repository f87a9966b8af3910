#include "shell/notessave.h"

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

}  // namespace

NotesSaveResult SaveNotes(NotesDoc& notes, NotesSaveWay way, platform::Window* parent) {
  KxTavelUtil* util = Program::Get().util;
  KxTavelDlg* main = Program::Get().main;
  NotesSaveResult result;
  const auto repaint = [parent] {
    if (parent) parent->Invalidate(true);
  };
  if (way == NotesSaveWay::UnderItsName && notes.GetFileName(false) == kUntitledNotes)
    way = NotesSaveWay::UnderANewName;
  if (way == NotesSaveWay::UnderItsName) {
    if ((notes.PartlyRead() && !SaysYes(util, text::kReplacePartlyRead)) ||
        (notes.FileChangedSince() && !SaysYes(util, text::kFileChangedSince))) {
      repaint();
      result.cancelled = true;
      return result;
    }
    result.saved = notes.Save();
  } else {
    const auto& ask = Parts::Get().askNotesFile;
    const auto chosen = ask ? ask(parent) : std::nullopt;
    repaint();
    if (!chosen) {
      result.cancelled = true;
      return result;
    }
    if (main && main->IsKeptNotesPath(chosen->first)) {
      if (util) util->Message(text::kNameOfKeptNotes, KxMessageBox::kOk);
      result.cancelled = true;
      return result;
    }
    const bool reverse = NotesTypeReversesLines(chosen->second);
    if (const edit::NotesLosses losses = notes.TypeLosses(chosen->second, reverse);
        losses && !SaysYes(util, NotesLossQuestion(losses).c_str())) {
      repaint();
      result.cancelled = true;
      return result;
    }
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
