#pragma once
// The services every page and dialog of the shell shares: the research
// folder where the user's files live, the notes document, the print
// dispatch, the copy of a view's selection into the notes, the standard
// style of a text view, the program's message box and its skin, the
// screen border around the 800 x 600 area, counts in display digits, the
// key captions of the on-screen keyboards and the collation table.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "platform/dc.h"
#include "platform/window.h"
#include "shell/printrunner.h"
#include "skins/skin.h"

class KxAppPage;
class KxImage;
class KxMessageBox;
class KxParagraph;
class KxStaticCollect;
class KxSuperList;
class KxTabEdit;
class KxTabItem;
class KxTabStatic;
class KxTabView;
namespace shell {
class NotesDoc;
}

class KxTavelUtil {
 public:
  // The copy to the notes stops adding paragraphs once this many bytes went in.
  static constexpr int kNotesCopyLimit = 10000;
  // A paragraph of the selection is read in at most this many bytes.
  static constexpr int kSelectionRead = 11000;

  // `files` names the numbered data files; `notes` is the notes document
  // (none: nothing to save or copy into).
  KxTavelUtil(skins::Skin::DataFileName files, std::unique_ptr<shell::NotesDoc> notes);
  ~KxTavelUtil();
  KxTavelUtil(const KxTavelUtil&) = delete;
  KxTavelUtil& operator=(const KxTavelUtil&) = delete;

  // The research folder (a Linux path, any length) and a file in it.
  const std::string& GetResearchPath() const { return research_; }
  void SetResearchPath(std::string_view path) { research_ = path; }
  std::string ResearchFile(std::string_view name) const;

  shell::NotesDoc* GetNotesDoc() const { return notes_.get(); }
  void SetNotesEditor(KxTabItem* editor) { notesEditor_ = editor; }
  KxTabItem* GetNotesEditor() const { return notesEditor_; }
  const std::uint8_t* GetCollateTable() const;
  bool GetLineState() const { return lineState_ != 0; }
  // The captions of keyboard layout 0..6 (6 shows layout 2's; any other
  // number layout 0's): 165 records of two bytes, frozen.
  static std::unique_ptr<KxStaticCollect> GetKeyLabels(int layout);
  // The face they are drawn in (Persian), on the keyboards' 18-pixel keys:
  // the widest letter of every layout (ض) fits inside a key's frame. In the
  // 16-pixel hint face ض ص ش س ran over their keys' borders.
  static constexpr int kKeyLabelFont = 92;

  // The screen border for the screen's width (1024, 1152 or 1280; nothing
  // at 800, black elsewhere).
  void LoadBackgrounds();
  void DrawBackground(platform::DC* dc);
  int BackgroundWidth() const { return backgroundWidth_; }

  void BuildMessageBox();
  void RebuildMessageBox();
  KxMessageBox* GetMessageBox() const { return box_.get(); }
  // The message box's skin: its language is the box's.
  const skins::Skin* MessageBoxSkin() const { return boxSkin_.get(); }
  // What breaks a line of a message (format code n), for a message made of
  // several texts.
  static constexpr std::string_view kMessageLineBreak = "\\n\\000";
  // Shows language text `entry` with button set `set`; -1 when there is no
  // message box.
  int Message(int entry, int set);
  int Message(const char* text, int set);
  // Language text `entry` with its "%s" standing for `latin` (file names, a
  // folder), which the Persian and Arabic fonts cannot draw: it is shown on
  // a line of its own in the English font, a byte outside printable ASCII
  // as '?'. Give it a line's worth (NamesThatFit, TailThatFits).
  int Message(int entry, std::string_view latin, int set);
  // The text `entry` would show with `latin` in it.
  static std::string TextWith(int entry, std::string_view latin);
  // The same with "%s" standing for several lines of Latin text, each on a
  // line of its own.
  static std::string TextWith(int entry, const std::vector<std::string>& latinLines);
  // As many of `names` as one line of the box holds, ", ..." after them
  // when some are left out; the end of a path that is longer than a line.
  static std::string NamesThatFit(const std::vector<std::string>& names);
  // `names` on as many short lines as they take, up to `lines` (", ..."
  // after the last when some are left out): each line is drawn whole.
  static std::vector<std::string> NamesOnLines(const std::vector<std::string>& names, std::size_t lines);
  static std::string TailThatFits(std::string_view path);

  // Prints what `page` offers through the print dialog (a page with
  // nothing to print is told so and no dialog runs).
  void Print(KxAppPage& page, platform::Window* parent);
  // The header in front of every printed text: the page header templates,
  // then for a report the report header (English marks it left to right).
  std::string MakePrintHeader(const KxPrintSettings& settings, int kind, shell::PrintRunner& runner) const;
  // What the message after a printout to a file says: that it went to the
  // study folder and the file's name, or the file's whole path.
  std::string PrintedFileMessage(const std::string& file) const;
  static std::string HeaderTemplate();

  // Appends the selection of `view`, paragraph by paragraph in plain text,
  // to the notes; stops once 10000 bytes went in or the notes are full,
  // and says so.
  void CopyToNotes(KxTabView* view);
  // The same over any source of selected paragraphs: whether there is a
  // selection, then each paragraph in turn until `next` answers false.
  struct Selection {
    std::function<bool()> hasSelection;
    std::function<bool(std::string& parag)> next;
  };
  void CopyToNotes(const Selection& selection);

  // The count of the list (or of the source without one) in display
  // digits of the interface language (Arabic shapes in Arabic only), as
  // the item's text.
  void ShowNumber(KxSuperList* list, KxTabStatic* item, KxParagraph* source);
  static std::string NumberText(int count);
  // Skins the edit's history drop-down with five images (button, pressed
  // button, list track, thumb, list background): it takes the background's
  // size and opens under the edit, `position` pixels below its bottom
  // edge; `list` and `scroll` lie inside it.
  void SetupEdit(KxTabEdit* edit, KxImage* const images[5], const platform::RECT& list, const platform::RECT& scroll,
                 int position);
  void SetScrollColors(KxTabView* view, bool paragraphMode, bool alternative);

 private:
  skins::Skin::DataFileName files_;
  std::unique_ptr<skins::Skin> strips_, bands_;
  std::unique_ptr<skins::Skin> boxSkin_;
  std::unique_ptr<KxMessageBox> box_;
  KxTabItem* notesEditor_ = nullptr;
  std::unique_ptr<shell::NotesDoc> notes_;
  std::string research_;
  int backgroundWidth_ = 0;
  int lineState_ = 0;
};
