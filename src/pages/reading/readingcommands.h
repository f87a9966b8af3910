#pragma once
// The commands of the reading pages' buttons and keys (the lParam of
// WM_TAB_COMMAND). The book view, the text window, the full-screen reader,
// the footnote window, the book chooser and the book's brief share one
// numbering, so that a button means the same in each of them.
// Each window takes the names into its own scope (`using enum`), so they
// stand beside the pages' other constants without clashing.

namespace pages::reading {

enum ReadingCommand : int {
  kTextMin = 1,
  kTextMax = 2,
  kTitleMin = 3,
  kTitleMax = 4,
  kAdapt = 5,
  kLastLine = 101,
  kNextLine = 102,
  kToggleMark = 103,
  kNextMark = 104,
  kPrevMark = 105,
  kAddAnnotation = 106,
  kHighlight = 107,
  kAddBookmark = 108,
  kReturn = 109,
  kPrint = 110,
  kHelp = 111,
  kToNotes = 112,
  kOk = 113,
  kFullScreen = 114,
  kCloseFootnotes = 115,
  kNextTitle = 116,
  kPrevTitle = 117,
  kCloseLevel = 118,
  kOpenLevel = 119,
  kIndent = 120,
  kToggleNode = 121,
  kBookList = 122,
  kPaneLastLine = 123,
  kPaneNextLine = 124,
  kPaneToggleMark = 125,
  kPaneNextMark = 126,
  kPanePrevMark = 127,
  kAnnotations = 129,
  kHighlights = 130,
  kBrief = 131,
  kGoToView = 132,   // the text window's "Go to 'View'"
  kGoToAbout = 200,  // the brief's "Go to 'About'"
  // The text-and-commentary page: its commentary pane's tool row (as
  // 101-108 for the base text) and its layouts.
  kCommentaryLastLine = 201,
  kCommentaryNextLine = 202,
  kCommentaryToggleMark = 203,
  kCommentaryNextMark = 204,
  kCommentaryPrevMark = 205,
  kCommentaryAddAnnotation = 206,
  kCommentaryHighlight = 208,
  kCommentaryAddBookmark = 210,
  kBaseMaximise = 211,
  kBaseMinimise = 212,
  kCommentaryMaximise = 213,
  kCommentaryMinimise = 214,
};

}  // namespace pages::reading
