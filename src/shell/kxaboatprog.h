#pragma once
// The about-the-program dialog: who wrote the library's books and what
// each book is. The compilers' pane lists the authors (their biography,
// then the books of the one chosen); the books' pane lists the books (what
// the one chosen is about, then the books related to it). "Go to 'View'" ends the
// dialog with kGoToView and the book chosen (1-based); "About Tavel" opens
// the about box on the program. The lists and texts are the about sources
// over the library's data files; the mapping files that turn a row into a
// book are outside input too: a row or a byte that names no book keeps
// the dialog open without a result.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialog.h"
#include "shell/kxapppage.h"

class KxAboutDataPar;
class KxAboutMainList;
class KxAboutRelatList;
class KxItemBank;
class KxParagraph;
class KxTab;
class KxTabEdit;
class KxTabListBox;
class KxTabStatic;
class KxTabView;

namespace skins {
class Skin;
}

class KxAboatProg : public platform::Dialog, public KxAppPage {
 public:
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr int kGoToView = 20;
  enum Pane : int { kAuthors = 0, kBooks = 1 };
  enum Command : int {
    kAboutTavel = 1,
    kLastLine = 101,
    kNextLine = 102,
    kMark = 103,
    kNextMark = 104,
    kPrevMark = 105,
    kReturn = 109,
    kPrint = 110,
    kHelp = 111,
    kToNotes = 112,
    kGoTo = 132,
  };
  enum Timer : std::uintptr_t { kScrollDown = 101, kScrollUp = 102 };

  KxAboatProg(KxItemBank* bank, platform::Window* parent);
  ~KxAboatProg() override;

  // Presets the book to show (a 1-based row of the books list); call before
  // running the dialog.
  void SetSelBook(int book) { selBook_ = static_cast<std::int16_t>(book); }
  // The chosen book (1-based), read after kGoToView.
  int GetSelBook() const { return selBook_; }
  int Run();

  int CurrentPane() const { return pane_; }
  KxTab* PaneTab() const { return paneTab_; }
  KxTabListBox* MainListBox(int pane) const { return mainBoxes_[Index(pane)]; }
  KxTabListBox* RelatedListBox(int pane) const { return relBoxes_[Index(pane)]; }
  KxTabView* View(int pane) const { return views_[Index(pane)]; }
  KxTabStatic* Title(int pane) const { return titles_[Index(pane)]; }
  KxTabStatic* RelatedCount(int pane) const { return relCounts_[Index(pane)]; }
  KxTabEdit* RelatedRowEdit(int pane) const { return relRowEdits_[Index(pane)]; }
  // The edit over the main list, which shows the list's row.
  KxTabEdit* SearchEdit(int pane) const { return searchEdits_[Index(pane)]; }
  KxAboutRelatList* RelatedList(int pane) const { return relLists_[Index(pane)].get(); }
  const skins::Skin* Skin() const { return skin_.get(); }

  // The book of a row through the mapping files: from the byte at `row` of
  // `rowFile`, or, with a `firstFile`, the byte at related row + first - 1
  // of `rowFile`, where first is the byte at `row` of `firstFile`. Nothing
  // when a row is outside its list, a file cannot be read or a byte names
  // no book (1..75).
  static std::optional<int> BookOfRow(const std::string& rowFile, const std::string& firstFile, int row, int relatedRow,
                                      int relatedCount);
  // Every paragraph of `source` in print markup, each closed with the
  // markup's paragraph end; paragraphs of any length.
  static std::string PrintText(KxParagraph& source);
  // "Go to 'View'": ends with kGoToView when the chosen rows give a book.
  void GoToBook();

  // KxAppPage: the text shown in the current pane, or its selection.
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  static std::size_t Index(int pane) { return pane == kBooks ? 1 : 0; }
  void CreateDataSources();
  void CreateControls();
  void CreatePane(int pane);
  void SetupView(KxTabView* view);
  void OnListNotify(int event, KxTabListBox* box);
  void ApplyMainRow(int pane);
  void OnTabCommand(int event, int command);
  void OnTabChange(int event);
  void FocusView();
  std::string DataFile(int persian, int other) const;
  KxParagraph* PrintSource() const;

  KxItemBank* bank_;
  platform::Window* parent_;
  bool lastMain_ = true;
  bool busy_ = false;
  std::array<std::unique_ptr<KxAboutMainList>, 2> mainLists_;
  std::array<std::unique_ptr<KxAboutRelatList>, 2> relLists_;
  std::array<std::unique_ptr<KxAboutDataPar>, 2> texts_;
  std::unique_ptr<KxAboutDataPar> bookText_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<skins::Skin> faces_;
  std::unique_ptr<KxTab> tab_;
  KxTab* paneTab_ = nullptr;
  std::array<KxTabEdit*, 2> relRowEdits_{};
  std::array<KxTabEdit*, 2> searchEdits_{};
  std::array<KxTabListBox*, 2> mainBoxes_{};
  std::array<KxTabListBox*, 2> relBoxes_{};
  std::array<KxTabStatic*, 2> titles_{};
  std::array<KxTabStatic*, 2> relCounts_{};
  std::array<KxTabView*, 2> views_{};
  std::int16_t selBook_ = -1;
  std::int16_t pane_ = 0;
  // Where the dialog was put: a move off its top edge comes back here.
  platform::RECT placed_{};
  bool focusOnShow_ = false;
};
