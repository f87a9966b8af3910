/*
 * Fills and empties five callback slots of the ReadingDialogs singleton, through which the
 * bookmark and highlight dialogs are opened and asked what was chosen or deleted. Each callback
 * looks up the main window, its stores and its item bank when it is called, so installing needs no
 * main window yet. When one of these is missing, the three opening callbacks answer
 * kDialogCancelled and the two queries answer a default result.
 */
#include "markdialogs.h"

#include <vector>

#include "marks/bookmarkstore.h"
#include "pages/reading/readingdialogs.h"
#include "shell/kxtaveldlg.h"
#include "shell/markdialogs/kxbookmarkdlg.h"
#include "shell/markdialogs/kxhighlightdlg.h"
#include "shell/program.h"

namespace {

marks::BookMarkStore* Bookmarks() {
  KxTavelDlg* main = shell::Program::Get().main;
  return main ? main->Marks().bookmarks : nullptr;
}

}  // namespace

void InstallMarkDialogs() {
  pages::ReadingDialogs& reading = pages::ReadingDialogs::Get();
  reading.bookmark = [](int book, std::int32_t mark, int page, int section, bool existing) {
    KxTavelDlg* main = shell::Program::Get().main;
    marks::BookMarkStore* store = Bookmarks();
    // A store can only have come from a main window, so once it is known to be there, main is not
    // null and can be asked for its bank.
    if (!store || !main->Bank()) return pages::kDialogCancelled;
    KxBookMarkDlg dialog(*main->Bank(), *store, main->Util(), main, main->DataFiles());
    dialog.SetCurBook(static_cast<std::int16_t>(book));
    return dialog.DoModalAt(mark, static_cast<std::int16_t>(page), static_cast<std::int16_t>(section),
                            existing ? 1 : 0);
  };
  reading.pickHighlight = [](KxTabView* view, int book, int section, int page) {
    KxTavelDlg* main = shell::Program::Get().main;
    // Without a main window the stores are empty, so the test below stops at them before main is
    // dereferenced.
    const KxTavelDlg::MarkStores marks = main ? main->Marks() : KxTavelDlg::MarkStores{};
    if (!marks.highlights || !marks.highlightAddresses || !main->Bank()) return pages::kDialogCancelled;
    KxHighlightDlg dialog(*main->Bank(), *marks.highlights, *marks.highlightAddresses, main->Util(), main,
                          main->DataFiles());
    return dialog.DoModalPick(view, static_cast<std::int16_t>(book), static_cast<std::int16_t>(section),
                              static_cast<std::int16_t>(page));
  };
  reading.manageHighlights = [](KxTabView* const* bookViews, KxTabView* view, int book, platform::Window* bookWindow) {
    KxTavelDlg* main = shell::Program::Get().main;
    const KxTavelDlg::MarkStores marks = main ? main->Marks() : KxTavelDlg::MarkStores{};
    if (!marks.highlights || !marks.highlightAddresses || !main->Bank()) return pages::kDialogCancelled;
    KxHighlightDlg dialog(*main->Bank(), *marks.highlights, *marks.highlightAddresses, main->Util(), main,
                          main->DataFiles());
    return dialog.DoModalManage(bookViews, view, static_cast<std::int16_t>(book), bookWindow);
  };
  reading.chosenBookmark = [] {
    // Mark 0 in book -1 stands for no choice, and GetCurrent's variables start from the same pair.
    KxBookMarkDelete chosen{0, -1};
    if (marks::BookMarkStore* store = Bookmarks()) {
      int book = -1, markId = 0;
      store->GetCurrent(book, markId);
      chosen = {markId, static_cast<std::int16_t>(book)};
    }
    return chosen;
  };
  reading.deletedBookmarks = [] {
    std::vector<KxBookMarkDelete> gone;
    if (marks::BookMarkStore* store = Bookmarks()) {
      // The first call passes no room and serves only to learn the count; the second fills the
      // vector sized from it.
      gone.resize(static_cast<std::size_t>(store->GetDeleted(0, nullptr)));
      store->GetDeleted(static_cast<int>(gone.size()), gone.data());
    }
    return gone;
  };
}

void RemoveMarkDialogs() {
  pages::ReadingDialogs& reading = pages::ReadingDialogs::Get();
  reading.bookmark = nullptr;
  reading.pickHighlight = nullptr;
  reading.manageHighlights = nullptr;
  reading.chosenBookmark = nullptr;
  reading.deletedBookmarks = nullptr;
}
