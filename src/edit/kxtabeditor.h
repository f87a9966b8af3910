#pragma once
// The notepad's editor item (window type 17): its text, caret, selection,
// file name and file type live in the notes document, which lends its text
// block to the item while the notepad's page is shown; the item keeps the
// editor's display settings in the profile and offers the notepad's file
// operations through the window.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editoritem.h"
#include "edit/editor/notestypeloss.h"
#include "edit/notesdocument.h"

class KxTabEditor : public edit::EditorItem {
 public:
  KxTabEditor(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
              edit::NotesDocument* document, KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int id,
              int frameStyle, bool singleLine, KxColor background, KxColor text);
  ~KxTabEditor() override;

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override;
  int GetType() const override { return toolkit::kTypeEditor; }

  void SetLanguageLatin();
  void SetLanguageFarsi();
  bool GetModify() const;
  // The text the editor holds while its window is up (the notes' block is
  // lent to it then); nothing without a window.
  std::optional<std::string_view> ShownText() const;
  // Where that text's glyphs came from (edit::NotesOrigins); null without
  // a window.
  std::shared_ptr<const edit::NotesOrigins> ShownOrigins() const;
  // 1-based; (0, 0) without a window.
  void GetCaretPos(int& column, int& line) const;
  void GetColors(KxColor& text, KxColor& background) const;
  int GetFont() const { return st_.font; }
  bool GetWordWrap() const { return st_.wordWrap; }
  void SetWordWrap(bool on);
  std::string GetFileName(bool fullPath) const;

  // Need the window; false, nothing changed, without one or on failure.
  bool LoadFile(const char* name, int format, bool reverseLines);
  bool SaveFile(const char* name, int format, bool reverseLines);
  // Under the document's name and type, in the form the file was read in;
  // with edit::Unkept::Refused a save that would drop characters of the
  // file writes nothing (LastFileStatus WouldDrop, LastSaveUnkept).
  bool Save(edit::Unkept unkept = edit::Unkept::Dropped);
  void NewFile();
  // Why the last load or save failed (Ok after a success).
  edit::NotesFileStatus LastFileStatus() const;
  // Whether the file loaded last held NUL bytes, now blanks.
  bool LastFileHeldNul() const;
  // The characters the last paste could not take (KxEditor::LastPasteUnheld).
  std::u32string LastPasteUnheld() const;
  // What the notes' file seemed to be when its type could not read it whole
  // or its bytes read as text of another kind too (KxEditor::LookOfFile).
  edit::FileLook LookOfFile() const;
  // The characters of the file loaded last that the notes cannot give back,
  // and those of its file the last save could not keep (KxEditor's).
  std::u32string LastFileUnheld() const;
  std::u32string LastSaveUnkept() const;
  // Whether the file the notes came from was not read whole (edit::
  // ReadInPart): a save over it asks first.
  bool PartlyRead() const;
  // What a file of `fileType` would not hold of the text (edit::
  // NotesTypeLosses); nothing without a window.
  edit::NotesLosses TypeLosses(int fileType, bool reverseLines) const;

 private:
  void RecordFile(const std::string& name, int format, bool reverseLines, const std::string& known);

  edit::NotesDocument* document_;
  edit::NotesDocumentState docState_;
};
