#pragma once
// The dialogs the reading windows open that come with later work: the
// annotation page, the highlight dialog and the bookmark dialog. Until
// each is installed its entry answers as a user who cancelled would, so a
// mark that a command placed for it is taken away again and nothing else
// changes.
#include <cstdint>
#include <functional>
#include <vector>

#include "marks/kxbookmarkdelete.h"
#include "platform/window.h"

class KxTabView;

namespace pages {

// Answers of the dialogs.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancelled = 2;
inline constexpr int kDialogNothing = 11;  // no annotation there, none at all
inline constexpr int kBookmarkGoTo = 16;   // go to the bookmark chosen there

struct ReadingDialogs {
  // A new annotation at `anchor` of `book`, shown in `view`.
  std::function<int(int book, KxTabView* view, std::int32_t anchor, int section, int page)> addAnnotation;
  std::function<int(int book, KxTabView* view, std::int32_t anchor)> editAnnotation;
  std::function<int(int book, KxTabView* view)> showAnnotations;
  // The highlight categories for the view's selection, or the manager.
  std::function<int(KxTabView* view, int book, int section, int page)> pickHighlight;
  std::function<int(KxTabView* const* bookViews, KxTabView* view, int book, platform::Window* parent)> manageHighlights;
  // The bookmark dialog for `mark` (existing: the mark was there before).
  std::function<int(int book, std::int32_t mark, int page, int section, bool existing)> bookmark;
  // After kBookmarkGoTo: the bookmark chosen; after any run: the bookmarks
  // it deleted.
  std::function<KxBookMarkDelete()> chosenBookmark;
  std::function<std::vector<KxBookMarkDelete>()> deletedBookmarks;

  static ReadingDialogs& Get();
};

}  // namespace pages
