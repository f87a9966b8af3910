#pragma once
// What a text view knows about its text beyond the text itself: the user's
// marks (plain marks, bookmarks, annotation anchors) and highlights, the
// anchors that layout met, one record per laid-out paragraph and line, and
// the clickable rectangles of the last painting. It answers the view's
// position questions and extracts plain text. The owning view issues the
// ids; the marks travel between runs in the per-book marks file
// (kxmarksfile.h).
//
// Positions compare by paragraph, then absolute character (kxvpos.h). The
// three mark lists and the highlights are kept in that order; a mark list
// never holds two equal positions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxcolor.h"
#include "view/kxhilit.h"
#include "view/kxlineinfo.h"
#include "view/kxparaginfo.h"
#include "view/kxrectsense.h"
#include "view/kxviewcaret.h"
#include "view/kxvposid.h"
#include "foundation/language.h"

class KxParagraph;

namespace view {

// The eight next-id counters that head the marks file: plain mark,
// annotation anchor, highlight, bookmark, then four kept as they are.
using MarkCounters = std::array<std::int32_t, 8>;

// Bits of a type mask, and the record types of the marks file.
enum MarkType : int { kMarkPlain = 1, kMarkAnnot = 2, kMarkHilit = 4, kMarkBookmark = 16 };
constexpr int kAllMarkTypes = kMarkPlain | kMarkAnnot | kMarkHilit | kMarkBookmark;

// How a marks file load or save went.
enum class MarksFileResult {
  kOk,
  kMissing,     // load: no such file; nothing changed
  kUnreadable,  // load: the file exists but could not be read whole; nothing changed
  kMended,      // load: damaged; what could be read was taken, the file as it was is kept as "<file>.bad"
  kDamaged,     // load: damaged, and no copy of it could be kept: not to be written over
  kNotWritten,  // save: the old file (if any) is untouched
};

// Replaces the marks file at `path` (a program-style name) with `bytes`;
// with `unlessHeld`, a file that holds them already is read and left alone
// (a caller that knows the bytes changed skips the read). False, with a
// development report, when it could not be written (the old file stays).
bool WriteMarksFile(std::string_view path, std::string_view bytes, bool unlessHeld);

}  // namespace view

class KxVDataManager {
 public:
  KxVDataManager();
  KxVDataManager(const KxVDataManager&) = default;
  KxVDataManager& operator=(const KxVDataManager&) = default;
  virtual ~KxVDataManager();

  // Marks. The adds take the caret's paragraph, line and characters (not its
  // text offset); all refuse a position already in their list.
  bool AddMark(KxViewCaret caret, std::int32_t id) { return Changed(Insert(marks_, AsPosition(caret), id)); }
  bool AddBookmark(KxViewCaret caret, std::int32_t id) { return Changed(Insert(bookmarks_, AsPosition(caret), id)); }
  bool AddAnnotMark(KxViewCaret caret, std::int32_t id) { return Changed(Insert(annots_, AsPosition(caret), id)); }
  bool InsertMark(const KxVPos& pos, std::int32_t id) { return Changed(Insert(marks_, pos, id)); }
  bool InsertBookmark(const KxVPos& pos, std::int32_t id) { return Changed(Insert(bookmarks_, pos, id)); }
  bool InsertAnnotMark(const KxVPos& pos, std::int32_t id) { return Changed(Insert(annots_, pos, id)); }
  int FindMark(const KxVPos& pos) const { return Find(marks_, pos); }
  int FindBookmark(const KxVPos& pos) const { return Find(bookmarks_, pos); }
  int FindAnnotMark(const KxVPos& pos) const { return Find(annots_, pos); }
  bool GetBookmarkPos(std::int32_t id, KxViewCaret& caret) const { return PosOf(bookmarks_, id, caret); }
  bool GetAnnotMarkPos(std::int32_t id, KxViewCaret& caret) const { return PosOf(annots_, id, caret); }
  bool RemoveBookmark(std::int32_t id) { return Changed(RemoveId(bookmarks_, id)); }
  bool RemoveAnnotMark(std::int32_t id) { return Changed(RemoveId(annots_, id)); }
  // The id of the plain mark removed from the caret's position; 0 for none.
  std::int32_t RemoveMarkAt(KxViewCaret caret);
  // To the nearest plain mark strictly after (forward) or before the caret.
  bool StepMark(std::int32_t& id, KxViewCaret& caret, bool forward) const;
  bool FindAnchor(std::int32_t parag, std::int32_t id, KxVPos& pos) const;
  void AddAnchor(const KxVPos& pos, std::int32_t id) { anchors_.emplace_back(pos, id); }

  // Highlights; one with an unset end is not added.
  void AddHilit(KxVPos start, KxVPos end, KxColor colour, std::int32_t id);
  // True when a highlight covers the position: its colour, white where two overlap.
  bool HilitAtPos(KxVPos pos, KxColor& colour) const;
  static bool IsInHilit(const KxVPos& pos, const KxVPos& start, const KxVPos& end) { return pos >= start && pos < end; }
  bool GetHilitPos(std::int32_t id, KxViewCaret& caret) const;
  bool RemoveHilit(std::int32_t id);
  void RemoveHilitsByColor(KxColor colour);
  void ReplaceHilitColor(KxColor from, KxColor to);

  // Layout records.
  int InsertLineInfo(KxLineInfo line);
  int InsertParagInfo(const KxParagInfo& info);
  // The first line of the paragraph (first set) or the last one; -1 for none.
  int FindParagLine(std::int32_t parag, bool first) const;
  int FindLineInfo(std::int32_t parag, std::int32_t line) const;
  int FindLineInfo(const KxVPos& pos) const { return FindLineInfo(pos.parag, pos.line); }
  int FindLineInfo(const KxLineInfo& line) const { return FindLineInfo(line.parag, line.lineNo); }
  int FindParagInfo(const KxVPos& pos) const;
  // Of the position's paragraph, which must have been laid out.
  foundation::Language GetParagLanguage(const KxVPos& pos) const;
  int GetParagLeftMargin(const KxVPos& pos) const;
  int GetParagRightMargin(const KxVPos& pos) const;
  // Fill line and character in line from the absolute character, and back.
  void SetLineFromAbsolute(KxVPos& pos) const;
  void SetAbsoluteFromLine(KxVPos& pos) const;
  // Blanks before the position in its paragraph; -1 when it has no line.
  int CountWordsBefore(const KxVPos& pos) const;
  // Just after the n-th blank of the paragraph.
  KxVPos FindWordPos(std::int32_t parag, int n) const;
  // Frees the line records, the anchors and the paragraph records.
  void ClearLines();
  // Drops one paragraph's records, before it is laid out again.
  void RemoveParag(std::int32_t parag);
  virtual const KxLineInfo& GetLineInfo(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<KxParagInfo>& ParagInfos() const { return parags_; }

  // Sense rectangles.
  void AddSense(const KxRectSense& sense) { senses_.push_back(sense); }
  void ClearSenses() { senses_.clear(); }
  bool HitTestSense(int x, int y, std::int32_t& kind, std::int32_t& id) const;

  // Plain text of paragraph n between two positions into buffer (capacity
  // bytes, its NUL included); returns the bytes written before the NUL. The
  // text ends with CR LF; line-break codes become CR LF.
  int GetPlainText(std::int32_t n, char* buffer, int capacity, KxParagraph* source, KxVPos start, KxVPos end,
                   bool keepDiacritics, bool keepCodes) const;
  // The text of paragraph n between two positions as a reader sees it, for
  // a copy: its characters with their marks as the text has them; a blank
  // where the layout left a word's room (after a link or before a
  // quotation); '\n' where a line-break code stands, a block or a poem
  // line ends, '\t' between a verse's hemistichs, each only between two
  // pieces of text; a link that shows no letter or digit (a footnote's or
  // a commentary's sign) left out; no blank before a break or at the
  // paragraph's end; nothing the source puts before the paragraph's own
  // text (a page's caption, KxParagraph::GetParagTextStart). The word gaps
  // are read from the paragraph's line records: it must be laid out.
  // `language` is the paragraph's; a language code inside the text (a
  // quotation in the other language) starts a run in its language.
  struct CopyText {
    struct Run {
      std::size_t from;  // where in `text` the run starts
      foundation::Language language;
    };
    std::string text;
    std::vector<Run> runs;  // in order, the first from 0
  };
  CopyText GetCopyText(std::int32_t n, KxParagraph* source, KxVPos start, KxVPos end,
                       foundation::Language language) const;
  static bool IsLineBreakCode(int code);
  // Which characters GetPlainText drops without keepDiacritics: the view
  // installs its font manager's non-spacing test here.
  void SetNonSpacingTest(std::function<bool(int)> test) { isNonSpacing_ = std::move(test); }

  // The per-book marks file (kxmarksfile.cpp). Load leaves everything as it
  // was unless the file could be read; a damaged file (records of another
  // book or of no known type, marks at no place, a file far too large to be
  // a marks file) is kept beside itself before anything replaces it
  // (platform/damagedfiles.h).
  view::MarksFileResult Save(const view::MarkCounters& header, std::int16_t key, std::string_view path, int typeMask,
                             bool append) const;
  view::MarksFileResult Load(view::MarkCounters& header, std::int16_t key, std::string_view path, int typeMask,
                             bool append);
  // The same on bytes: the file that Save would write (append: over
  // `existing`), and a load from a file's content.
  std::string SaveBytes(const view::MarkCounters& header, std::int16_t key, int typeMask, std::string_view existing,
                        bool append) const;
  // True when every record was taken (a piece cut off at the end holds
  // none); false when a load took only part of a damaged file.
  bool LoadBytes(std::string_view bytes, view::MarkCounters& header, std::int16_t key, int typeMask, bool append);

  const std::vector<KxVPosId>& Marks() const { return marks_; }
  const std::vector<KxVPosId>& Anchors() const { return anchors_; }
  const std::vector<KxVPosId>& Bookmarks() const { return bookmarks_; }
  const std::vector<KxVPosId>& AnnotMarks() const { return annots_; }
  const std::vector<KxHilit>& Hilits() const { return hilits_; }
  const std::vector<KxRectSense>& Senses() const { return senses_; }
  // The lists for the view's own edits (filling in lines after a load).
  std::vector<KxVPosId>& MutableMarks() { return Changed(marks_); }
  std::vector<KxVPosId>& MutableBookmarks() { return Changed(bookmarks_); }
  std::vector<KxVPosId>& MutableAnnotMarks() { return Changed(annots_); }
  std::vector<KxHilit>& MutableHilits() { return Changed(hilits_); }
  void ClearMarks() { Changed(marks_).clear(); }
  void ClearBookmarks() { Changed(bookmarks_).clear(); }
  void ClearAnnotMarks() { Changed(annots_).clear(); }
  void ClearHilits() { Changed(hilits_).clear(); }
  // Moves on with every change of the marks, bookmarks, annotation marks
  // and highlights (and with every list handed out for editing), to a value
  // no other change in the program had: marks whose count has not moved are
  // as they were. A copy has its original's, as it has its marks.
  std::uint64_t MarksChangeCount() const { return changes_; }

 private:
  void NoteChange() { changes_ = ++lastChange_; }
  template <typename T>
  T& Changed(T& changed) {
    NoteChange();
    return changed;
  }
  bool Changed(bool changed) {
    if (changed) NoteChange();
    return changed;
  }
  static KxVPos AsPosition(const KxViewCaret& caret) {
    return {caret.parag, caret.line, caret.charInLine, caret.absChar};
  }
  static bool Insert(std::vector<KxVPosId>& list, const KxVPos& pos, std::int32_t id);
  static int Find(const std::vector<KxVPosId>& list, const KxVPos& pos);
  static bool PosOf(const std::vector<KxVPosId>& list, std::int32_t id, KxViewCaret& caret);
  static bool RemoveId(std::vector<KxVPosId>& list, std::int32_t id);
  // Adds many entries at once with the result of adding them one by one.
  static void MergeMarks(std::vector<KxVPosId>& list, std::vector<KxVPosId> added);
  void MergeHilits(std::vector<KxHilit> added);

  static inline std::uint64_t lastChange_ = 0;
  std::uint64_t changes_ = ++lastChange_;
  std::vector<KxVPosId> marks_;
  std::vector<KxVPosId> anchors_;
  std::vector<KxVPosId> bookmarks_;
  std::vector<KxVPosId> annots_;
  std::vector<KxHilit> hilits_;
  std::vector<KxParagInfo> parags_;
  std::vector<KxLineInfo> lines_;
  std::vector<KxRectSense> senses_;
  std::function<bool(int)> isNonSpacing_;
};
