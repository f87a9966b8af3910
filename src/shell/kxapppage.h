#pragma once
// What every content page and content dialog offers the shell: entering
// and leaving, its keys, its tab page, and the texts to print with the
// kind of report they make.
#include <optional>
#include <string>

class KxTabPage;

// Export kinds: what a page prints, the index of its report name.
enum KxExportKind : int {
  kExportAboutProgram = 0,
  kExportAboutMaker = 1,
  kExportAboutMakerOther = 2,
  kExportBookView = 3,
  kExportHighlights = 4,
  kExportAnnotations = 5,
  kExportBookmarks = 6,
  kExportSearchFirst = 7,  // 7..11 by the search page's list or view
  kExportSearchLast = 11,
  kExportDictionary = 12,
  kExportNotes = 13,
  kExportNothing = 14,  // the default: the page has nothing to print
  kExportCommentary = 15,
};

class KxAppPage {
 public:
  virtual ~KxAppPage() = default;
  virtual void OnPageEnter() {}
  virtual void OnPageLeave() {}
  // The kind of the page's report; hasSelection tells whether its active
  // view holds a selection.
  virtual int GetExportKind(int& hasSelection) {
    hasSelection = 0;
    return kExportNothing;
  }
  // The texts to print in two-letter markup, nothing when there is none:
  // all, the current page, pages first..last (last -1: to the end), the
  // selection. `footnotes` asks for the footnote lines of book text.
  virtual std::optional<std::string> GetAllText(int /*footnotes*/) { return std::nullopt; }
  virtual std::optional<std::string> GetPageText(int /*footnotes*/) { return std::nullopt; }
  virtual std::optional<std::string> GetRangeText(int /*first*/, int /*last*/, int /*footnotes*/) {
    return std::nullopt;
  }
  virtual KxTabPage* GetTabPage() { return nullptr; }
  virtual std::optional<std::string> GetSelText(int /*footnotes*/) { return std::nullopt; }
  // True when the page took the key (a virtual-key code).
  virtual bool OnPageKey(unsigned /*key*/) { return false; }
};
