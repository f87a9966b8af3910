#pragma once
// What the text window and the full-screen reader share: a modal,
// captionless window over one book that borrows the book view's per-book
// view items (their marks go back and forth) and its footnote source; a
// text tab whose second page adds a footnote pane under the text; the tool
// buttons and keys for lines, plain marks, annotations, highlights,
// bookmarks, printing and the notes; the auto-scroll timers; and the page
// texts for the print dispatch. The two differ in what they copy from the
// book view, how they close and what they do after a bookmark jump.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pages/reading/readingcommands.h"
#include "platform/dialog.h"
#include "shell/kxapppage.h"

class KxBookParag;
class KxItemBank;
class KxPavParag;
class KxTab;
class KxTabView;

namespace skins {
class Skin;
}

namespace pages {

class ReadingDialog : public platform::Dialog, public KxAppPage {
 public:
  using enum reading::ReadingCommand;
  // Line timers: text down, text up, footnotes down, footnotes up.
  enum Timer : std::uintptr_t { kTextDown = 101, kTextUp = 102, kNotesDown = 103, kNotesUp = 104 };

  // What tells the two windows' screens apart; both tables name their
  // pieces and places alike ("text", "pane.text", "pane.notes", "close",
  // "pane.next" ...).
  struct ButtonSpec {
    const char* name;  // the place; faces "<faces>.normal" ...
    const char* faces;
    int command, itemId, tip;
  };
  struct ScreenSpec {
    int width, height;
    const char* mainTab;
    const char* textTab;
    const char* views[3];  // text, text over the pane, footnotes
    const char* bars[3];
    int barSizes[3];
    const ButtonSpec* buttons;  // the main page's, before the text tab
    int buttonCount;
    const ButtonSpec* after;  // the main page's, after it
    int afterCount;
    const char* caption;  // shown over the text; null: no caption line
    bool allPaneMarks;    // the footnote view shows every mark image
    int noHeader[4];
  };
  ~ReadingDialog() override;

  int Book() const { return book_; }
  int Layout() const { return layout_; }
  // Shows another book (0..74); nothing for the current one or another
  // number. The view keeps what the book view's item of that book holds.
  void SelectBook(int book);

  KxTabView* TextView() const { return views_[layout_]; }
  // Who writes the books' marks files: told after every command, key and
  // view event the window handled, with the book shown and the view that
  // holds its marks while the window runs.
  void SetMarksKeeper(std::function<void(int book, KxTabView& holder)> keeper) { keepMarks_ = std::move(keeper); }
  KxTabView* FootnoteView() const { return footnoteView_; }
  KxTab* MainTab() const { return mainTab_.get(); }
  KxTab* TextTab() const { return textTab_; }

  // KxAppPage: the texts of the book for the print dispatch.
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetPageText(int footnotes) override;
  std::optional<std::string> GetRangeText(int first, int last, int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;
  // The text view takes the keyboard as the window opens.
  bool OnInitDialog() override;

 protected:
  // `textWidth` is the width the data provider lays its layout tokens out
  // for while the window runs (the text view's).
  ReadingDialog(KxItemBank* bank, KxTabView** bookViews, KxPavParag* footnotes, KxBookParag* source, int book,
                int layout, int textWidth, const char* tableName);

  void BuildScreen(const ScreenSpec& spec);

  // The screen: the skin, and the controls built from it by the window.
  skins::Skin& Skin() const { return *skin_; }
  KxItemBank* Bank() const { return bank_; }
  KxPavParag* Footnotes() const { return footnotes_; }
  KxBookParag* Source() const { return source_; }
  // The reader brings its own source and sets its book before it runs.
  void UseSource(KxBookParag* source) { source_ = source; }
  void SetBook(int book) { book_ = book >= 0 && book < 75 ? book : 0; }
  KxTabView** BookViews() const { return bookViews_; }
  // Set by the screen builder of each window.
  std::unique_ptr<KxTab> mainTab_;
  KxTab* textTab_ = nullptr;
  KxTabView* views_[2] = {};
  KxTabView* footnoteView_ = nullptr;

  // `view` takes what the window exchanges with the book view's item.
  virtual void TakeState(KxTabView& view, KxTabView& from) = 0;
  // The result of "Return (Esc)" and of the Esc key.
  virtual int ReturnResult() const = 0;
  // Command 132 ("Go to 'View'"): false when the window has none.
  virtual bool GoToView() { return false; }
  // A bookmark jump to `book`: whether the window switches even when the
  // book is its own.
  virtual bool SwitchForBookmark(int book) const { return book != book_; }

  // The window's creation: placed, the provider told, the text view fed
  // with the book and the book view's state, the tab's windows made.
  virtual int OnCreate();
  void OnDestroy();
  int OnButton(int event, int command);
  void OnViewEvent(int event, KxTabView* view);
  bool OnKey(unsigned key);
  // Focus to the text view (start from the first line of the item).
  void FocusText();
  void FocusNotes();

 private:
  void Command(int command);
  void OpenFootnotes(std::int32_t group);
  void CloseFootnotes();
  void AddAnnotation();
  void RunHighlight(bool manage);
  void AddBookmark();
  void BookmarkDialog(std::int32_t mark, bool existing);
  void ApplyBookmarkResult(int result);
  void ApplyDeletedBookmarks();
  void EditAnnotation(std::int32_t id);
  void ToggleMark(KxTabView* view);
  bool Address(int* section, int* page);
  KxTabView* BookItem(int book) const;
  void KeepMarks();

  std::function<void(int book, KxTabView& holder)> keepMarks_;
  KxItemBank* bank_;
  KxTabView** bookViews_;
  KxPavParag* footnotes_;
  KxBookParag* source_;
  std::unique_ptr<skins::Skin> skin_;
  int book_;
  int layout_;
  int textWidth_;
  int savedTextWidth_ = 0;
  bool widthSet_ = false;
  // Where the window was put: a move off its top edge comes back here.
  platform::RECT placed_{};
  // The window is still hidden when it is initialised, and a hidden view
  // takes no focus: the text view takes it when the window is first shown.
  bool focusOnShow_ = false;
};

}  // namespace pages
