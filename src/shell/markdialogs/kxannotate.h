#pragma once
// The annotation page: a captionless modal dialog that writes a new
// annotation at an anchor the reading window has just placed, edits the
// annotation behind an anchor, or lists every annotation of every book to
// read, edit, purge, print or copy them to the notes. It changes the
// address file only through the program's one annotation store and writes
// the texts of "TvAntDat.cdf" beside it through marks::WriteAnnotText. A
// save that fails keeps the dialog open with the text and says so.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marks/kxanotdata.h"
#include "platform/dialog.h"
#include "shell/kxapppage.h"

class KxAnnotParag;
class KxAnnotRows;
class KxDragFrame;
class KxItemBank;
class KxTavlInfo;
class KxTab;
class KxTabEditWin;
class KxTabView;
namespace skins {
class Skin;
}

class KxAnnotate : public platform::Dialog, public KxAppPage {
 public:
  enum Mode : int { kNew = 0, kList = 1, kEdit = 2 };
  static constexpr int kEndReturn = 8;
  static constexpr int kRefused = 11;
  static constexpr int kEditorWidth = 276, kListWidth = 518, kHeight = 254;

  // `store` answers the program's annotation store of the moment (the
  // research folder may move between two uses); the text file lies beside
  // its address file. Without a bank the page keeps one of its own.
  explicit KxAnnotate(std::function<KxAnnotParag*()> store, KxItemBank* bank = nullptr);
  ~KxAnnotate() override;

  int SetCurBook(std::int16_t book, KxTabView* view);
  int AddNew(std::int32_t markId, std::int16_t section, std::int16_t page);
  int EditAt(std::int32_t markId);
  int ShowAll();
  int GetCount();
  // Purges every annotation; the anchors in the views are the caller's.
  void ClearAll();
  void RebuildSkin();
  // Puts the texts back to back (the main window does it at the end of
  // every run, after the store wrote what it held).
  void CompactFiles();

  // The keyboard button and F4: run for the current editor. Empty, they do
  // nothing.
  std::function<void(platform::Window* parent, KxTabEditWin* editor)> openKeyboard;

  // Saves `text` as the current record's (the editor's text when none is
  // given): 1 saved, 0 nothing to save, kRefused when a file could not be
  // written (the message is shown, nothing changed).
  int SaveCurrent(std::optional<std::string> text = std::nullopt);
  int DeleteCurrent();
  int GoToAnnotation();
  // Heading and text of the current editor into the notes; false when the
  // notes could not take it (the capacity message is shown).
  bool CopyToNotes();
  // The export heading of the current record, "%s   %s   %s %s", in the
  // library's glyphs, as the notes take it.
  std::string Heading() const;
  // The heading of `record` from the library's names, for any record.
  static std::string HeadingOf(KxTavlInfo* provider, const KxAnotData& record, std::string_view pageLabel);
  // The heading as a printout takes it: the book's title and volume read in
  // its language, the page word and number in the interface's.
  std::string PrintHeading() const;

  Mode CurrentMode() const { return mode_; }
  int CurrentRow() const { return curRow_; }
  const KxAnotData& CurrentRecord() const { return record_; }
  KxTabEditWin* CurrentEditor() const;
  KxTabView* ListView() const { return list_; }
  std::string TextPath() const;

  // KxAppPage.
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  int Run();
  void CreateSkin();
  void CreateControls();
  void CreateEditPage();
  void CreateListPage();
  bool ShowText();
  void SelectRow(int row);
  void OnCommand(int command);
  void ListFocusColours(bool focused);
  int Message(int entry, int set);
  std::optional<std::string> ExportText(bool selectionOnly);
  void SaveAndClose();

  std::unique_ptr<KxItemBank> ownBank_;
  KxItemBank& bank_;
  std::function<KxAnnotParag*()> store_;
  std::unique_ptr<KxAnnotRows> rows_;
  KxAnotData record_;
  bool filed_ = false;  // mode 0: the record is in the store since the first save
  Mode mode_ = kNew;
  int page_ = 0;
  std::int16_t book_ = -1;
  KxTabView* bookView_ = nullptr;
  int curRow_ = 0;
  std::unique_ptr<skins::Skin> editorSkin_, listSkin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  std::array<KxTabEditWin*, 2> editors_{};
  KxTabView* list_ = nullptr;
};
